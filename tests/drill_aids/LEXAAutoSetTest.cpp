// The automatic play's settings dialog shown modally, as the drill's menu shows it.
#include "drill_aids/AutoPlayValues.h"
#include "drill_aids/LEXAAutoSet.h"

#include "support/DialogFixture.h"
#include "support/TextFit.h"

#include <QTest>
#include <functional>

using namespace platform;

namespace {

// Presses up "up" times and only then down "down" times, so clicks(u, 1, 1) climbs first and then
// comes back.
void clicks(UpDown* u, int up, int down = 0)
{
    for (int i = 0; i < up; ++i)
        u->pressUp();
    for (int i = 0; i < down; ++i)
        u->pressDown();
}

class AutoPlaySettingsDialog : public DialogFixture {};

}  // namespace

TEST_F(AutoPlaySettingsDialog, Table)
{
    // Stored settings: a question count and two times in milliseconds, shown as seconds (50 shows
    // as "0.05").
    struct Values {
        int count, keySpeed, enterTime;
    };
    const struct Case {
        const char* name;
        Values opened;
        std::function<void(LEXAAutoSet*)> act;
        QStringList shown;  // Text1, Text2, Text3 before the closing button
        int countStep;      // UpDown1's step then
        // True presses Command1 and false Command2; only the first stores what the boxes hold, as
        // the キャンセル row keeps 20, 60 and 3000.
        bool ok;
        // In the damaged rows out-of-range values are shown clamped (0 as 5, 99999 as 9999); OK
        // stores the clamped values and Cancel keeps the damaged ones.
        Values after;
    } cases[] = {
        {"standard settings", {10, 50, 2000}, [](LEXAAutoSet*) {}, {"10", "0.05", "2.0"}, 1, true, {10, 50, 2000}},
        {"99 up to 100, 101, 111", {99, 50, 2000},
         [](LEXAAutoSet* f) {
             // 99 steps by 1 to 100 and to 101; at 101 the step becomes 10, so the third press
             // gives 111.
             clicks(f->UpDown1, 1);
             EXPECT_EQ(f->Text1->Text(), "100");
             clicks(f->UpDown1, 1);
             EXPECT_EQ(f->Text1->Text(), "101");
             clicks(f->UpDown1, 1);
         },
         {"111", "0.05", "2.0"}, 10, true, {111, 50, 2000}},
        {"991 reaches 1001, then steps of 100", {990, 50, 2000},
         [](LEXAAutoSet* f) {
             // 990 plus 1 gives 991, where the step is 10, giving 1001, where it becomes 100, so
             // the last press gives 1101.
             clicks(f->UpDown1, 1);
             EXPECT_EQ(f->Text1->Text(), "991");
             clicks(f->UpDown1, 1);
             EXPECT_EQ(f->Text1->Text(), "1001");
             clicks(f->UpDown1, 1);
         },
         {"1101", "0.05", "2.0"}, 100, true, {1101, 50, 2000}},
        {"opened on 500 the first click moves by 1", {500, 50, 2000},
         [](LEXAAutoSet* f) {
             // Opened on 500 the step is still 1; at 501 it becomes 10, so the second press gives
             // 511.
             clicks(f->UpDown1, 1);
             EXPECT_EQ(f->Text1->Text(), "501");
             clicks(f->UpDown1, 1);
         },
         {"511", "0.05", "2.0"}, 10, true, {511, 50, 2000}},
        {"down from 110 keeps step 10 at 100", {109, 50, 2000},
         [](LEXAAutoSet* f) {
             // 109 up to 110, down 10 to 100 with the step still 10, down to 90 where it falls
             // back to 1, and then 89.
             clicks(f->UpDown1, 1, 1);
             EXPECT_EQ(f->Text1->Text(), "100");
             EXPECT_EQ(f->UpDown1->Increment(), 10);
             clicks(f->UpDown1, 0, 2);
         },
         {"89", "0.05", "2.0"}, 1, true, {89, 50, 2000}},
        {"down from 1100 reaches 1000 with step 10", {1099, 50, 2000},
         [](LEXAAutoSet* f) {
             // 1099 up to 1100 and one press down to 1000, where the step is 10, so the last press
             // gives 990.
             clicks(f->UpDown1, 1, 1);
             EXPECT_EQ(f->Text1->Text(), "1000");
             clicks(f->UpDown1, 0, 1);
         },
         {"990", "0.05", "2.0"}, 10, true, {990, 50, 2000}},
        {"key speed in 0.01 s and Enter time in 0.1 s, stopping at the ends", {10, 20, 1100},
         [](LEXAAutoSet* f) {
             // Key speed stops at 10 ms ("0.01") instead of reaching 0, then ten steps of 10 give
             // 110; Enter time stops at 1000 ms, then three steps of 100 give 1300.
             clicks(f->UpDown2, 0, 2);
             EXPECT_EQ(f->Text2->Text(), "0.01");
             clicks(f->UpDown2, 10);
             clicks(f->UpDown3, 0, 2);
             EXPECT_EQ(f->Text3->Text(), "1.0");
             clicks(f->UpDown3, 3);
         },
         {"10", "0.11", "1.3"}, 1, true, {10, 110, 1300}},
        {"the top ends", {9999, 1000, 20000},
         [](LEXAAutoSet* f) {
             // Every value is already at its top (9999, 1000 ms, 20000 ms), so a press up changes
             // nothing.
             clicks(f->UpDown1, 1);
             clicks(f->UpDown2, 1);
             clicks(f->UpDown3, 1);
         },
         {"9999", "1.0", "20.0"}, 1, true, {9999, 1000, 20000}},
        {"typed keys change nothing", {10, 125, 2000},
         [](LEXAAutoSet* f) {
             // Typing, Delete and Backspace at both ends are expected to leave each box's text as
             // it was.
             for (TextBox* box : {f->Text1, f->Text2, f->Text3}) {
                 box->setSelStart(0);
                 QTest::keyClicks(box->editor(), "123");
                 QTest::keyClick(box->editor(), Qt::Key_Delete);
                 QTest::keyClick(box->editor(), Qt::Key_End);
                 QTest::keyClick(box->editor(), Qt::Key_Backspace);
             }
         },
         {"10", "0.125", "2.0"}, 1, true, {10, 125, 2000}},
        {"a click in a box shows its value again", {10, 50, 2000},
         [](LEXAAutoSet* f) {
             // The click is expected to replace the stray "x" with the stored value's text.
             for (TextBox* box : {f->Text1, f->Text2, f->Text3}) {
                 box->setText("x");
                 QTest::mouseClick(box->editor(), Qt::LeftButton);
             }
         },
         {"10", "0.05", "2.0"}, 1, true, {10, 50, 2000}},
        {"キャンセル after changes", {20, 60, 3000},
         [](LEXAAutoSet* f) {
             // The boxes show 23 and 0.04 and Command5 restores "2.0", yet Cancel stores none of
             // it.
             clicks(f->UpDown1, 3);
             clicks(f->UpDown2, 0, 2);
             f->Command5->setValue(true);
         },
         {"23", "0.04", "2.0"}, 1, false, {20, 60, 3000}},
        {"ＯＫ after 標準値に戻す", {300, 300, 9000},
         [](LEXAAutoSet* f) {
             // All three reset buttons together bring the boxes back to 10, 0.05 and 2.0, which OK
             // then stores.
             f->Command3->setValue(true);
             f->Command4->setValue(true);
             f->Command5->setValue(true);
         },
         {"10", "0.05", "2.0"}, 1, true, {10, 50, 2000}},
        {"a damaged row holding 0", {0, 0, 0}, [](LEXAAutoSet*) {}, {"5", "0.01", "1.0"}, 1, true, {5, 10, 1000}},
        {"a damaged row holding 99999", {99999, 99999, 99999}, [](LEXAAutoSet*) {}, {"9999", "1.0", "20.0"}, 1,
         false, {99999, 99999, 99999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        autoPlaySettings.autoPlayCount = c.opened.count;
        autoPlaySettings.autoPlayKeySpeed = c.opened.keySpeed;
        autoPlaySettings.autoPlayEnterTime = c.opened.enterTime;
        // Queued before the modal Show, which returns only after the dialog closes; the handler
        // acts on the open dialog and closes it.
        modals->queue<LEXAAutoSet>([&c](LEXAAutoSet* f) {
            c.act(f);
            EXPECT_EQ(QStringList({f->Text1->Text(), f->Text2->Text(), f->Text3->Text()}), c.shown);
            EXPECT_EQ(f->UpDown1->Increment(), c.countStep);
            EXPECT_EQ(f->UpDown2->Increment(), 10);
            EXPECT_EQ(f->UpDown3->Increment(), 100);
            (c.ok ? f->Command1 : f->Command2)->setValue(true);
        });
        Forms::get<LEXAAutoSet>()->Show(vbModal);
        EXPECT_EQ(modals->pending(), 0u);
        EXPECT_FALSE(Forms::isLoaded<LEXAAutoSet>());
        EXPECT_EQ(autoPlaySettings.autoPlayCount, c.after.count);
        EXPECT_EQ(autoPlaySettings.autoPlayKeySpeed, c.after.keySpeed);
        EXPECT_EQ(autoPlaySettings.autoPlayEnterTime, c.after.enterTime);
        settle();
    }
}

// Closing by the close box discards a change: the count pressed up from 30 is still 30 afterwards.
TEST_F(AutoPlaySettingsDialog, CaptionsAndTheCloseBoxChangeNothing)
{
    autoPlaySettings.autoPlayCount = 30;
    LEXAAutoSet* f = Forms::get<LEXAAutoSet>();
    EXPECT_EQ(f->Caption(), QStringLiteral("オート日→英 の設定"));
    EXPECT_EQ(f->Frame1->Caption(), QStringLiteral("１回のオートプレイの問題数"));
    EXPECT_EQ(f->Frame2->Caption(), QStringLiteral("キー入力スピード（秒／1文字）"));
    EXPECT_EQ(f->Frame3->Caption(), QStringLiteral("Enterキー入力時間(秒)"));
    for (CommandButton* b : {f->Command3, f->Command4, f->Command5})
        EXPECT_EQ(b->Caption(), QStringLiteral("標準値に戻す"));
    f->UpDown1->pressUp();
    f->Show();
    expectEveryTextFits(*f, "automatic-play settings");
    f->close();
    settle();
    EXPECT_FALSE(Forms::isLoaded<LEXAAutoSet>());
    EXPECT_EQ(autoPlaySettings.autoPlayCount, 30);
}

// Milliseconds become seconds text with at least one decimal; the count's next step comes from a
// value and the current step, and at 100 a step of 1 stays 1 while 10 stays 10.
TEST(AutoPlayValues, SecondsAndCountSteps)
{
    const std::pair<int, const char*> seconds[] = {{50, "0.05"}, {10, "0.01"},  {125, "0.125"},
                                                   {1000, "1.0"}, {2000, "2.0"}, {20000, "20.0"}};
    for (const auto& [ms, text] : seconds)
        EXPECT_EQ(autoPlaySecondsText(ms), QString::fromLatin1(text)) << ms;
    const struct {
        int value, current, step;
    } steps[] = {{99, 10, 1}, {100, 1, 1}, {100, 10, 10}, {101, 1, 10}, {1000, 100, 10}, {1001, 10, 100}};
    for (const auto& s : steps)
        EXPECT_EQ(autoPlayCountStep(s.value, s.current), s.step) << s.value << " " << s.current;
}
