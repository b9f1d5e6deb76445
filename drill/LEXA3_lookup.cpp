// The drill screen's word look-up panel: type-ahead in the three columns, the arrows, the word picked
// from a pane or the answer box, the keys of the look-up boxes, and the focus return during the
// automatic play.
#include "drill/LEXA3.h"

#include "drill_aids/DrillLookUp.h"
#include "platform/controls/ControlEvents.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/items/CommentDisplay.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/DrillState.h"
#include "study/state/LookUpPanel.h"
#include "study/state/PracticeConditions.h"

using namespace platform;

namespace {

// The practice run's recordset on the column's word table (none for column 2 outside the 専門 course).
std::shared_ptr<Recordset>& columnTable(int index)
{
    LookUpPanel& p = lookUpPanel;
    return index == 0 ? p.rsLookup0 : index == 1 ? p.rsLookup1 : p.rsLookup2;
}

// Column 2 works only in the 専門 course.
bool columnWorks(int index)
{
    return index >= 0 && index <= 2 && (index != 2 || practiceConditions.中高専 == course専門);
}

// A look-up moves the recordset the word loader walks between its turns of the message loop: nothing
// until the practice set is loaded.
bool panelReady(const LEXA3& f) { return f.読み込み完了; }

void stepColumn(LEXA3& f, int index, LookUpStep step)
{
    if (!columnWorks(index) || !panelReady(f))
        return;
    f.suppressLookUp = true;
    const QString text = f.Text3(index)->Text();
    if (isSearchableLookUpText(text)) {
        std::shared_ptr<Recordset>& rs = columnTable(index);
        if (rs && stepDrillLookUp(*rs, text, step))
            if (const auto row = readLookUpRow(*rs))
                f.Text3(index)->setText(row->headword);
        f.showLookUpEntry(index, rs);
    }
    f.suppressLookUp = false;
}

}  // namespace

// A column that looks nothing up (the 専門 one outside its course, where the layout all but closes it)
// takes nothing in its box or arrows, so that nothing is typed where nothing is looked up.
void LEXA3::enableLookUpColumns()
{
    for (int i = 0; i <= 2; ++i) {
        Text3(i)->setEnabled(columnWorks(i));
        UpDown1(i)->setEnabled(columnWorks(i));
    }
}

void LEXA3::Text3_Change(int Index)
{
    if (!columnWorks(Index) || suppressLookUp || !panelReady(*this))
        return;
    if (!isSearchableLookUpText(Text3(Index)->Text()))
        return;
    seekLookUp(Index, columnTable(Index));
}

void LEXA3::seekLookUp(int index, std::shared_ptr<Recordset>& rs)
{
    if (rs)
        seekLookUpHeadword(*rs, Text3(index)->Text());
    showLookUpEntry(index, rs);
}

void LEXA3::showLookUpEntry(int index, std::shared_ptr<Recordset>& rs)
{
    RichTextBox* pane = RichTextBox3(index);
    const std::optional<LookUpRow> row = rs ? readLookUpRow(*rs) : std::nullopt;
    if (!row) {
        // No current row to read (nothing found, a table holding only its control rows): the box's text.
        clearFormatting(*pane);
        pane->setText(lookUpNotFoundLine(Text3(index)->Text()));
        return;
    }
    const std::optional<QString> entry = drillLookUpEntry(*row);
    dispComment(*pane, entry.value_or(row->record), QStringLiteral("top"));
    if (!drillState.reviewMode)
        Text3(index)->SetFocus();
}

void LEXA3::UpDown1_UpClick(int Index) { stepColumn(*this, Index, LookUpStep::Previous); }
void LEXA3::UpDown1_DownClick(int Index) { stepColumn(*this, Index, LookUpStep::Next); }

void LEXA3::lookUpWordAt(QWidget* source)
{
    if (!panelReady(*this))
        return;
    stayOnQuestion = true;
    std::optional<QString> word;
    if (auto* pane = qobject_cast<RichTextBox*>(source))
        word = pickLookUpWord(pane->Text(), pane->SelStart(), pane->SelLength());
    else if (auto* box = qobject_cast<TextBox*>(source))
        word = pickLookUpWord(box->Text(), box->SelStart(), box->SelLength());
    if (!word)
        return;
    const QString course = practiceConditions.中高専;
    const double code = Val(course);
    if (code != 0 && code != 1 && code != 2) {
        dialogs().MsgBox(QStringLiteral("中高専=") + course, mb::OKOnly);
        return;
    }
    Text3(0)->setText(*word);
    Text3(1)->setText(*word);
    if (code == 2)
        Text3(2)->setText(*word);
}

void LEXA3::Text3_KeyDown(int Index, int& KeyCode, int Shift)
{
    if (autoPlaySettings.autoPlayOn || Index < 0 || Index > 2)
        return;
    TextBox* box = Text3(Index);
    if (isTildeKey(KeyCode, Shift)) {
        insertTilde(*box, KeyCode);
        box->SetFocus();
    } else if (KeyCode == vbKeyReturn) {
        Text2->SetFocus();
    }
}

void LEXA3::Text3_KeyPress(int, int& KeyAscii)
{
    if (autoPlaySettings.autoPlayOn)
        return;
    if (KeyAscii == vbKeyReturn || KeyAscii == u'~')
        KeyAscii = 0;
}

void LEXA3::Text3_MouseUp(int, int, int, double, double) { keepAnswerFocus(); }

void LEXA3::RichTextBox1_MouseUp(int, int, double, double)
{
    lookUpWordAt(RichTextBox1);
    keepAnswerFocus();
}

void LEXA3::RichTextBox2_MouseUp(int, int, double, double)
{
    lookUpWordAt(RichTextBox2);
    keepAnswerFocus();
}

void LEXA3::RichTextBox3_MouseUp(int Index, int, int, double, double)
{
    if (Index < 0 || Index > 2)
        return;
    lookUpWordAt(RichTextBox3(Index));
    keepAnswerFocus();
}

void LEXA3::RichTextBox4_MouseUp(int, int, double, double)
{
    lookUpWordAt(RichTextBox4);
    keepAnswerFocus();
}

void LEXA3::RichTextBox5_MouseUp(int, int, double, double)
{
    lookUpWordAt(RichTextBox5);
    keepAnswerFocus();
}

void LEXA3::keepAnswerFocus()
{
    if (!autoPlaySettings.autoPlayOn)
        return;
    if (ap確認中) {
        Text2->SetFocus();
        RichTextBox2->SetFocus();
    } else {
        RichTextBox2->SetFocus();
        Text2->SetFocus();
    }
}

void LEXA3::connectLookUpPanel()
{
    connect(RichTextBox1, &RichTextBox::MouseUp, this, &LEXA3::RichTextBox1_MouseUp);
    connect(RichTextBox2, &RichTextBox::MouseUp, this, &LEXA3::RichTextBox2_MouseUp);
    RichTextBox3.on(&RichTextBox::MouseUp, this, &LEXA3::RichTextBox3_MouseUp);
    connect(RichTextBox4, &RichTextBox::MouseUp, this, &LEXA3::RichTextBox4_MouseUp);
    connect(RichTextBox5, &RichTextBox::MouseUp, this, &LEXA3::RichTextBox5_MouseUp);
}
