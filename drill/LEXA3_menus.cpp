// The compare-mode, time-up-sound, order and repeat-count menus of the drill screen, and the compare
// panel of its status bar.
#include "drill/LEXA3.h"

#include "drill/LEXA5.h"
#include "drill/Reshuffle.h"
#include "platform/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "study/items/AnswerBox.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionClock.h"

using namespace platform;

// Handles the drill screen's compare-mode, time-up-sound, reorder and repeat-count menus.
// setCompareMode turns a menu entry from 1 to 4 into the conditions' case and blank flags, the
// menu checks and the status-bar text. The four entry handlers call it, and a click on panel 3
// reads the current flags to pick the next entry, cycling 1→2→3→4→1. menu2_Click and menu1_Click
// stamp the last-activity time both before and after their dialogs.
void LEXA3::setCompareMode(int entry)
{
    // Entries 3 and 4 ignore spaces and hyphens together; entries 1 and 3 store compareCase "0",
    // entries 2 and 4 store "1".
    const bool ignoreBlanks = entry >= 3;
    practiceConditions.compareCase = (entry == 1 || entry == 3) ? QStringLiteral("0") : QStringLiteral("1");
    practiceConditions.ignoreSpaces = ignoreBlanks;
    practiceConditions.ignoreHyphens = ignoreBlanks;
    const std::array<Menu*, 4> entries{menu41, menu42, menu43, menu44};
    for (int i = 0; i < 4; ++i)
        entries[size_t(i)]->setChecked(i + 1 == entry);
    static const char16_t* const panel[] = {u"比較方法 ABCDE＝abcde", u"比較方法 ABCDE≠abcde",
                                            u"比較方法 A-BCDE＝ab  c  de", u"比較方法 A-BCDE＝AB  C  DE"};
    // The entry must be 1 to 4, since it indexes this table at entry - 1.
    StatusBar1->Panels(3).setText(QString::fromUtf16(panel[entry - 1]));
}

void LEXA3::menu41_Click() { setCompareMode(1); }
void LEXA3::menu42_Click() { setCompareMode(2); }
void LEXA3::menu43_Click() { setCompareMode(3); }
void LEXA3::menu44_Click() { setCompareMode(4); }

void LEXA3::StatusBar1_PanelClick(int Index)
{
    if (Index != 3)
        return;
    const PracticeConditions& c = practiceConditions;
    // Example: entry 2 leaves compareCase "1" with spaces kept, so the click picks menu43, which
    // is entry 3.
    if (c.compareCase == u"0")
        c.ignoreSpaces ? menu44_Click() : menu42_Click();
    else if (c.compareCase == u"1")
        c.ignoreSpaces ? menu41_Click() : menu43_Click();
}

void LEXA3::menuTimeUp1_Click()
{
    autoPlaySettings.timeUpSetting = 0;
    menuTimeUp1->setChecked(true);
    menuTimeUp2->setChecked(false);
    menuTimeUp3->setChecked(false);
}

void LEXA3::menuTimeUp2_Click()
{
    autoPlaySettings.timeUpSetting = 1;
    menuTimeUp1->setChecked(false);
    menuTimeUp2->setChecked(true);
    menuTimeUp3->setChecked(false);
}

void LEXA3::menuTimeUp3_Click()
{
    autoPlaySettings.timeUpSetting = 2;
    menuTimeUp1->setChecked(false);
    menuTimeUp2->setChecked(false);
    menuTimeUp3->setChecked(true);
}

void LEXA3::menu2_Click()
{
    sessionClock.lastActivityTime = Clock::Now();
    const int answer = dialogs().MsgBox(QStringLiteral("問題の出題を順不同にしますか？"), mb::YesNo);
    updateTimePanels();
    sessionClock.lastActivityTime = Clock::Now();
    Random::Randomize();
    // The generator is reseeded whatever the answer; a No, or a screen closed during the dialog,
    // then changes nothing.
    if (answer != mb::Yes || !alive())
        return;
    StatusBar1->Panels(8).setText(QStringLiteral("順不同出題"));
    DrillItems& d = drillItems;
    // A start item that is already the last leaves nothing after it to reorder.
    if (d.itemCount == d.startPos)
        return;
    reshuffleItems(d, d.startPos, [] { return Random::Rnd(); });
    // The reshuffled run restarts at the start item, and the review ring and test flags are
    // cleared with it.
    d.curItem = d.startPos;
    if (!goToCurrentItem())
        return;
    RichTextBox6->setText({});
    showQuestion();
    startAnswerTimer();
    drillState.reviewRing.fill(0);
    うろテスト中 = false;
    完全テスト中 = false;
}

void LEXA3::menu1_Click()
{
    sessionClock.lastActivityTime = Clock::Now();
    Forms::get<LEXA5>()->Show(vbModal);
    // A program ended while the modal dialog was open skips the panel update.
    if (Forms::ended())
        return;
    updateTimePanels();
    sessionClock.lastActivityTime = Clock::Now();
}
