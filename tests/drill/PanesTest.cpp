// The text panes of the drill screen: their keys (with and without the automatic play), the right
// button's pop-up menu and its "コピー", and what the character reads out when an item is finished.
#include "DrillRun.h"

#include "platform/controls/ControlEvents.h"
#include "platform/speech/SpeechTags.h"
#include "study/state/AutoPlaySettings.h"
#include "support/QtPrinting.h"
#include "support/SpeechTables.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Line break used inside pane texts: a selection that spans two rows is copied with it between
// them.
const QString crlf = QStringLiteral("\r\n");

// Each test here starts with a drill of two words, "apple" asking りんご and then "bird" asking 鳥, so
// there is always a next question to move on to.
class Panes : public DrillRun {
protected:
    void SetUp() override
    {
        DrillRun::SetUp();
        runWords({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
                  {"bird", "01", "0", "00", wordRecord("", {}, {{"鳥"}})}});
    }
    void TearDown() override
    {
        // Parameterised cases switch automatic play on, and clearing it here keeps one case's
        // setting from reaching the next test.
        autoPlaySettings.autoPlayOn = false;
        DrillRun::TearDown();
    }
    // Right-clicks `pane`; while the pop-up is open, notes its items' enabled states and chooses `choice`
    // (or closes it when empty).
    QMap<QString, bool> rightClick(RichTextBox* pane, const QString& choice = {})
    {
        QMap<QString, bool> items;
        bool opened = false;
        // The zero-delay timer fires from the event loop that keeps running while the pop-up is
        // open, so the menu is inspected while it is shown; processEvents first lets it finish
        // appearing.
        QTimer::singleShot(0, [&] {
            QCoreApplication::processEvents();
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // With no active pop-up, opened stays false and the expectation after the click fails.
            if (!popup)
                return;
            opened = true;
            QAction* chosen = nullptr;
            for (QAction* a : popup->actions()) {
                // Items are keyed by their caption, so the returned map holds one entry per
                // distinct caption.
                items[a->text()] = a->isEnabled();
                if (a->text() == choice)
                    chosen = a;
            }
            // The menu is closed before the chosen action fires, so the click returns and the
            // action's handler runs as if the item had been picked.
            popup->close();
            if (chosen)
                chosen->trigger();
        });
        QTest::mouseClick(pane->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_TRUE(opened);
        return items;
    }
};

struct PaneKey {
    const char* name;
    const char* pane;  // "1", "3", "4" or "5"
    bool autoPlay;
    // Handed to the pane's key handler by reference; a handler that takes the key sets it to 0.
    int key;
    int codeAfter;     // what is left of the key code for the pane
    bool toAnswerBox;  // the answer box has the focus afterwards
};

class PaneKeys : public Panes, public ::testing::WithParamInterface<PaneKey> {};

}  // namespace

TEST_P(PaneKeys, ReachThePaneOrAreCleared)
{
    const PaneKey& c = GetParam();
    // Pane "3" is the indexed RichTextBox3 at index 1, and any other name falls through to
    // RichTextBox5.
    RichTextBox* pane = c.pane == std::string("1")   ? f->RichTextBox1
                        : c.pane == std::string("3") ? f->RichTextBox3(1)
                        : c.pane == std::string("4") ? f->RichTextBox4
                                                     : f->RichTextBox5;
    pane->SetFocus();
    // Focus must start in the pane, or the answer-box check below could not tell whether the key
    // moved it.
    ASSERT_EQ(f->ActiveControl(), pane);
    autoPlaySettings.autoPlayOn = c.autoPlay;
    int code = c.key;
    // RichTextBox3's handler takes the control index first, matching the pane chosen above.
    if (pane == f->RichTextBox1)
        f->RichTextBox1_KeyDown(code, 0);
    else if (pane == f->RichTextBox4)
        f->RichTextBox4_KeyDown(code, 0);
    else if (pane == f->RichTextBox5)
        f->RichTextBox5_KeyDown(code, 0);
    else
        f->RichTextBox3_KeyDown(1, code, 0);
    // A code equal to the key means the key went on to the pane; 0 means the handler swallowed it.
    EXPECT_EQ(code, c.codeAfter);
    EXPECT_EQ(f->ActiveControl() == f->Text2, c.toAnswerBox);
}

// vbKeyF1 + 10 is F11 and vbKeyF1 + 5 is F6. In this table arrow keys pass through, while Enter
// and function keys are swallowed, except in the question pane during automatic play and F11 in
// the message pane during play. For example, QuestionEnter gives 0 with the focus on Text2, while
// QuestionEnterDuringPlay leaves vbKeyReturn and keeps the focus in the pane.
INSTANTIATE_TEST_SUITE_P(
    Table, PaneKeys,
    ::testing::Values(PaneKey{"LogUp", "1", false, vbKeyUp, vbKeyUp, false},
                      PaneKey{"LogDownDuringPlay", "1", true, vbKeyDown, vbKeyDown, false},
                      PaneKey{"LogEnter", "1", false, vbKeyReturn, 0, true},
                      PaneKey{"LogEnterDuringPlay", "1", true, vbKeyReturn, 0, true},
                      PaneKey{"LogF11", "1", false, vbKeyF1 + 10, 0, false},
                      PaneKey{"LogF6", "1", false, vbKeyF1 + 5, 0, false},
                      PaneKey{"EntryUp", "3", false, vbKeyUp, vbKeyUp, false},
                      PaneKey{"EntryF11", "3", false, vbKeyF1 + 10, 0, false},
                      PaneKey{"EntryEnterDuringPlay", "3", true, vbKeyReturn, 0, true},
                      PaneKey{"EntryF6DuringPlay", "3", true, vbKeyF1 + 5, 0, false},
                      PaneKey{"QuestionDown", "4", false, vbKeyDown, vbKeyDown, false},
                      PaneKey{"QuestionF11", "4", false, vbKeyF1 + 10, 0, false},
                      PaneKey{"QuestionEnter", "4", false, vbKeyReturn, 0, true},
                      PaneKey{"QuestionEnterDuringPlay", "4", true, vbKeyReturn, vbKeyReturn, false},
                      PaneKey{"QuestionF6DuringPlay", "4", true, vbKeyF1 + 5, vbKeyF1 + 5, false},
                      PaneKey{"MessageEnter", "5", false, vbKeyReturn, 0, true},
                      PaneKey{"MessageF6", "5", false, vbKeyF1 + 5, 0, false},
                      PaneKey{"MessageF11DuringPlay", "5", true, vbKeyF1 + 10, vbKeyF1 + 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Panes, KeysTypedIntoAPaneAreKeptFromItAndEnterGoesBackToTheAnswer)
{
    f->RichTextBox4->SetFocus();
    QTest::keyClick(f->RichTextBox4, Qt::Key_F6);  // no drill button: no end question
    // Typed letters must not reach the question pane, so its text still reads the question
    // afterwards.
    QTest::keyClicks(f->RichTextBox4, "xy");
    EXPECT_EQ(question(), "りんご");
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // Enter only returns the focus to the answer box; the question is neither answered nor
    // skipped.
    QTest::keyClick(f->RichTextBox4, Qt::Key_Return);
    EXPECT_EQ(activeControl(), "Text2");
    EXPECT_EQ(question(), "りんご");  // the same question, nothing answered
}

TEST_F(Panes, NothingIsTypedIntoTheAnswerPane)
{
    // Answering fills the answer pane, RichTextBox2, so there is text the keys below could alter.
    answer("apple");
    const QString shown = answers();
    ASSERT_TRUE(shown.startsWith("apple"));
    f->RichTextBox2->SetFocus();
    // The clipboard gets text so that Ctrl+V would have something to insert if the pane let it
    // through.
    QGuiApplication::clipboard()->setText("pasted");
    QTest::keyClicks(f->RichTextBox2, "xyz");
    for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space, Qt::Key_Tab, Qt::Key_F1, Qt::Key_F5})
        QTest::keyClick(f->RichTextBox2, k);
    QTest::keyClick(f->RichTextBox2, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(f->RichTextBox2, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(answers(), shown);
    EXPECT_EQ(activeControl(), "RichTextBox2");
    // The refused keys leave the drill working: moving on still reaches the second word.
    moveOn();
    EXPECT_EQ(question(), "鳥");
}

TEST_F(Panes, NothingIsPastedOrDroppedIntoAPane)
{
    answer("apple");
    ASSERT_TRUE(answers().startsWith("apple"));
    QGuiApplication::clipboard()->setText("PASTED");
    // Only desktops with a selection clipboard get the middle-button text; elsewhere the middle
    // click has nothing of its own to paste.
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText("PRIMARY", QClipboard::Selection);
    // All five panes, including the indexed RichTextBox3(1), must refuse every way in.
    for (RichTextBox* pane : {f->RichTextBox1, f->RichTextBox2, f->RichTextBox3(1), f->RichTextBox4, f->RichTextBox5}) {
        const QString shown = pane->Text();
        // The middle button pastes the selection where the desktop has one; the clipboard's paste and a
        // drop go the same way into the box.
        QTest::mouseClick(pane->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
        pane->paste();
        QMimeData dropped;
        dropped.setText("DROPPED");
        // The drop is sent even though the enter should be refused, so the text check also covers
        // a drop that arrives anyway.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QCoreApplication::sendEvent(pane->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QCoreApplication::sendEvent(pane->viewport(), &drop);
        EXPECT_FALSE(enter.isAccepted());
        EXPECT_EQ(pane->Text(), shown) << pane->objectName().toStdString();
    }
}

TEST_F(Panes, PopUpOffersOnlyCopyAndCopiesTheSelection)
{
    // Items enabled by someone before are disabled again on the first right click.
    f->popMenu11->setEnabled(true);
    f->popMenu13->setEnabled(true);
    const QMap<QString, bool> items = rightClick(f->RichTextBox4);
    // Only コピー is enabled; cut and paste stay listed but disabled.
    EXPECT_EQ(items, (QMap<QString, bool>{{"切取り", false}, {"コピー", true}, {"貼付け", false}}));

    QClipboard* clipboard = QGuiApplication::clipboard();
    f->RichTextBox5->setText("apple pie" + crlf + "tart");
    f->RichTextBox5->SetFocus();
    // In "apple pie\r\ntart", start 6 is the "p" of "pie", and 9 characters cover "pie", the CR LF
    // pair and "tart".
    f->RichTextBox5->setSelStart(6);
    f->RichTextBox5->setSelLength(9);
    rightClick(f->RichTextBox5, "コピー");
    EXPECT_EQ(clipboard->text(), "pie" + crlf + "tart");  // plain text

    // Nothing selected: the clipboard is left empty.
    f->RichTextBox5->setSelLength(0);
    rightClick(f->RichTextBox5, "コピー");
    EXPECT_EQ(clipboard->text(), "");

    // The answer box's selection is copied when it is the active control.
    f->Text2->SetFocus();
    f->Text2->setText("apple");
    f->Text2->setSelStart(1);
    f->Text2->setSelLength(3);
    // popMenu12's handler, called directly, copies from Text2 as the active control: start 1 and
    // length 3 of "apple" give "ppl".
    f->popMenu12_Click();
    EXPECT_EQ(clipboard->text(), "ppl");
}

namespace {

// One item, finished by a correct answer, and the strings the character is expected to read out
// for it, in order.
struct Spoken {
    const char* name;
    bool sentence;
    QString english;
    QString record;
    QString typed;
    QStringList spoken;
};

class FinishedItemSpeech : public DrillRun, public ::testing::WithParamInterface<Spoken> {
protected:
    ScopedSpeechTables tables;
};

// Builds one expected utterance: the context tag, then mapTag pairing the text spoken with the
// text shown.
QString tagged(const QString& spoken, const QString& shown)
{
    return QStringLiteral("\\Ctx=\"E-mail\"\\") + mapTag(spoken, shown);
}
// For text that is spoken just as it is shown.
QString tagged(const QString& both) { return tagged(both, both); }

}  // namespace

TEST_P(FinishedItemSpeech, IsReadOutTwice)
{
    const Spoken& c = GetParam();
    // A one-item drill answered with the typed text, which must finish the item.
    runItem(c.sentence, c.english, c.record);
    answer(c.typed);
    ASSERT_TRUE(drillState.学習完了);
    // The whole list is read out twice, so two strings a, b are expected as a, b, a, b.
    EXPECT_EQ(character()->spoken(), c.spoken + c.spoken);
}

// Expected here: the English of a word's comment up to its Japanese ("take care of", not "look at"
// after ％×); "colonel" spoken as "kernel" with its comment dropped; nothing for a one-letter word;
// a gap sentence read with the answer filled in.
INSTANTIATE_TEST_SUITE_P(
    Items, FinishedItemSpeech,
    ::testing::Values(
        Spoken{"WordAndTheEnglishOfItsComment", false, "look after",
               wordRecord("", {}, {{"世話をする"}}, "take care of 同じ意味％×look at"), "look after",
               {tagged("look after"), tagged("take care of")}},
        Spoken{"WordOfThePronunciationTableWithoutItsComment", false, "colonel",
               wordRecord("", {}, {{"大佐"}}, "an army officer 陸軍の将校"), "colonel", {tagged("kernel", "colonel")}},
        Spoken{"OneLetterWordIsSilent", false, "I", wordRecord("", {}, {{"私は"}}), "I", {}},
        Spoken{"SentenceWithItsGapFilled", true, "500001",
               sentenceRecord("彼は毎日学校へ行く。％He (go) to school every day.", {{"goes"}}), "goes",
               {tagged("He goes to school every day.")}},
        Spoken{"SentenceAndItsAnswer", true, "500001", sentenceRecord("彼は走る。", {{"He runs."}}, "run fast 速く走る"),
               "He runs.", {tagged("He runs."), tagged("run fast")}}),
    [](const auto& info) { return std::string(info.param.name); });
