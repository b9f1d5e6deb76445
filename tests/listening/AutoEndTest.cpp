// The automatic end: the arrows' rules, the countdown on a fake clock, and the dialog as the listening
// screen shows it modally.
#include "listening/AutoEnd.h"
#include "listening/AutoEndRules.h"

#include "platform/Clock.h"
#include "platform/forms/Forms.h"
#include "support/DialogFixture.h"
#include "support/TextFit.h"

#include <QTest>
#include <functional>

using namespace platform;

namespace {

// Runs of one arrow from a start value: each press's result in turn.
std::vector<int> run(int value, int increment, const std::vector<char>& presses,
                     int (*up)(int, int&), int (*down)(int, int&))
{
    // The increment is passed by reference, so if an arrow changes it, the new step carries into
    // the next press of the same run.
    std::vector<int> seen;
    for (char p : presses) {
        // Any press other than 'u' counts as a down press.
        value = p == 'u' ? up(value, increment) : down(value, increment);
        seen.push_back(value);
    }
    return seen;
}

}  // namespace

TEST(AutoEndRules, ArrowsStepAsTheirFieldsDo)
{
    // Records: from the standard 5 up gives 50; 90 up 100 then 200; down from 200 gives 100 then 90.
    EXPECT_EQ(run(5, 10, {'u'}, autoEndRecordsUp, autoEndRecordsDown), std::vector<int>({50}));
    EXPECT_EQ(run(90, 10, {'u', 'u', 'd', 'd'}, autoEndRecordsUp, autoEndRecordsDown),
              std::vector<int>({100, 200, 100, 90}));
    // From 60, one down lands on 50 and the next stays at 50, so 50 is this field's floor.
    EXPECT_EQ(run(60, 10, {'d', 'd'}, autoEndRecordsUp, autoEndRecordsDown), std::vector<int>({50, 50}));
    // Records to repeat: from 10 down 8, 6, 6; up from 6: 8, 10, 15, 20; above 10 the load's step of 1.
    EXPECT_EQ(run(10, 1, {'d', 'd', 'd'}, autoEndRepeatUp, autoEndRepeatDown), std::vector<int>({8, 6, 6}));
    EXPECT_EQ(run(6, 1, {'u', 'u', 'u', 'u'}, autoEndRepeatUp, autoEndRepeatDown),
              std::vector<int>({8, 10, 15, 20}));
    // Up from 15 reached 20 in a step of 5, but down from 20 takes the increment of 1 and gives
    // 19, so the two directions do not mirror each other.
    EXPECT_EQ(run(20, 1, {'d'}, autoEndRepeatUp, autoEndRepeatDown), std::vector<int>({19}));
    // Minutes: 5, 10, ...; never below 5.
    EXPECT_EQ(autoEndMinutesUp(2), 5);
    EXPECT_EQ(autoEndMinutesUp(5), 10);
    EXPECT_EQ(autoEndMinutesDown(10), 5);
    // Down from 2 rises to 5 rather than falling, because 5 is the floor.
    EXPECT_EQ(autoEndMinutesDown(2), 5);
    // The arrows stop at the 16-bit top.
    int increment = 100;
    // 32765 plus a step of 5 would be 32770, so it is clamped to 32767, the largest signed 16-bit
    // value.
    EXPECT_EQ(autoEndMinutesUp(32765), 32767);
    EXPECT_EQ(autoEndRecordsUp(32700, increment), 32767);
    // A field already at the top stays there when up is pressed.
    EXPECT_EQ(autoEndRepeatUp(32767, increment), 32767);
}

TEST(AutoEndRules, FieldValuesAreTheirLeadingNumberWithinSixteenBits)
{
    // Empty text and text with no leading digit both read as 0.
    EXPECT_EQ(autoEndFieldValue(""), 0);
    EXPECT_EQ(autoEndFieldValue("abc"), 0);
    EXPECT_EQ(autoEndFieldValue("12abc"), 12);
    // 40000 is above the 16-bit top and is clamped to 32767, while the minus sign of "-5" is kept.
    EXPECT_EQ(autoEndFieldValue("40000"), 32767);
    EXPECT_EQ(autoEndFieldValue("-5"), -5);
}

TEST(AutoEndRules, CountdownCaptionsAndTheirEnd)
{
    // Elapsed is in seconds: 2 minutes with 119 seconds gone shows 0.0 but has not ended, and at
    // 120 (2 × 60) it ends, so the caption rounds down while the end test is exact. 10 minutes at
    // 90 seconds shows 8.5, and record modes show count minus played (5 − 4 = 1).
    const struct {
        const char* mode;
        int count;
        std::int64_t elapsed;
        int played;
        const char* caption;
        bool end;
    } cases[] = {
        {"MShut", 2, 0, 0, "あと 2.0 分でシャットダウン", false},
        {"MShut", 2, 119, 0, "あと 0.0 分でシャットダウン", false},
        {"MShut", 2, 120, 0, "あと 0.0 分でシャットダウン", true},
        {"MEnd", 10, 90, 0, "あと 8.5 分でLumora終了", false},
        // Long limits: 16 bits would overflow count × 60 and end at once.
        {"MEnd", 600, 60, 0, "あと 599.0 分でLumora終了", false},
        {"MEnd", 547, 547 * 60 - 1, 0, "あと 0.0 分でLumora終了", false},
        {"REnd", 5, 0, 0, "あと 5 レコードでLumora終了", false},
        {"REnd", 5, 0, 4, "あと 1 レコードでLumora終了", false},
        {"RShut", 5, 0, 5, "あと 0 レコードでシャットダウン", true},
        {"", 5, 9999, 99, "", false},
    };
    for (const auto& c : cases) {
        // The trace labels each failure with its mode, elapsed time and played count, because
        // several rows share a mode.
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.elapsed) + " " + std::to_string(c.played));
        AutoEndSettings s;
        s.autoEndAction = QString::fromLatin1(c.mode);
        s.autoEndCount = c.count;
        const AutoEndTick tick = autoEndTick(s, c.elapsed, c.played);
        EXPECT_EQ(tick.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(tick.limitReached, c.end);
    }
    // Both Shut modes end the drill and shut down, both End modes end it without shutting down,
    // and an empty mode does not end the drill.
    for (const char* mode : {"MShut", "RShut"})
        EXPECT_TRUE(autoEndEndsDrill(mode) && autoEndShutsDown(mode)) << mode;
    for (const char* mode : {"MEnd", "REnd"})
        EXPECT_TRUE(autoEndEndsDrill(mode) && !autoEndShutsDown(mode)) << mode;
    EXPECT_FALSE(autoEndEndsDrill(""));
}

namespace {

// The listening screen as the dialog sees it: what it was asked to do.
struct RecordingScreen : AutoEndScreen {
    // Each override only records the call, so a test can count how often the dialog started or
    // stopped the countdown and gave back the recording menu.
    QDateTime startTime;
    int started = 0, stopped = 0, recordingMenuEnabled = 0;
    void setAutoEndStartTime(const QDateTime& t) override { startTime = t; }
    void startAutoEndCountdown() override { ++started; }
    void stopAutoEndCountdown() override { ++stopped; }
    void enableRecordingMenu() override { ++recordingMenuEnabled; }
};

class AutoEndDialog : public DialogFixture {
protected:
    void TearDown() override
    {
        // The fixed clock is cleared so that a time set by one test does not reach the next.
        Clock::clearFixedForTests();
        DialogFixture::TearDown();
    }
    // Shows the dialog modally and runs `act` in it, as the learner would.
    void open(const std::function<void(AutoEnd*)>& act)
    {
        // The action is queued before the modal Show, and pending() at zero afterwards confirms
        // that the dialog consumed it.
        modals->queue<AutoEnd>([&](AutoEnd* f) { act(f); });
        AutoEnd* dialog = Forms::get<AutoEnd>();
        // The recorder is attached before Show so that every call the dialog makes on its screen
        // lands here.
        dialog->screen = &screen;
        dialog->Show(vbModal);
        EXPECT_EQ(modals->pending(), 0u);
    }
    QStringList fields(AutoEnd* f)
    {
        // Text5 is the repeat count and Text1 to Text4 are the mode fields, so one comparison
        // checks all five.
        return {f->Text1->Text(), f->Text2->Text(), f->Text3->Text(), f->Text4->Text(), f->Text5->Text()};
    }
    RecordingScreen screen;
};

}  // namespace

TEST_F(AutoEndDialog, ClicksAndArrowsChooseOneModeField)
{
    open([&](AutoEnd* f) {
        // At opening only the repeat field holds a value; clicking a mode field fills it with its
        // start value and empties the other mode fields.
        EXPECT_EQ(fields(f), QStringList({"", "", "", "", "10"}));
        QTest::mouseClick(f->Text1->editor(), Qt::LeftButton);
        EXPECT_EQ(fields(f), QStringList({"2", "", "", "", "10"}));
        QTest::mouseClick(f->Text4->editor(), Qt::LeftButton);
        EXPECT_EQ(fields(f), QStringList({"", "", "", "5", "10"}));
        // Starting empty, the third field steps as if from the standard 5 and reaches 50.
        f->UpDown3->pressUp();  // an arrow chooses its own field
        EXPECT_EQ(fields(f), QStringList({"", "", "50", "", "10"}));
        f->UpDown3->pressUp();
        f->UpDown3->pressUp();
        f->UpDown3->pressUp();
        f->UpDown3->pressUp();
        f->UpDown3->pressUp();
        f->UpDown3->pressUp();
        // Seven ups in all: 50, 60, 70, 80, 90, 100, 200; the two downs then give 100 and 90.
        EXPECT_EQ(f->Text3->Text(), "200");
        f->UpDown3->pressDown();
        f->UpDown3->pressDown();
        EXPECT_EQ(f->Text3->Text(), "90");
        f->UpDown5->pressDown();  // the repeat window leaves the mode alone
        EXPECT_EQ(fields(f), QStringList({"", "", "90", "", "8"}));
        // Mode fields take no typing; the repeat field does.
        QTest::keyClicks(f->Text3->editor(), "7");
        EXPECT_EQ(f->Text3->Text(), "90");
        // The field is cleared first so the typed digits replace the 8 instead of being appended;
        // 40000 is accepted as typed and only becomes 32767 in the saved settings.
        f->Text5->setText(QString());
        QTest::keyClicks(f->Text5->editor(), "40000");
        EXPECT_EQ(f->Text5->Text(), "40000");
        // Command1 is the 実行 button, as the case names of a later test show.
        f->Command1->setValue(true);
    });
    EXPECT_EQ(autoEndSettings.autoEndAction, "RShut");
    EXPECT_EQ(autoEndSettings.autoEndCount, 90);
    EXPECT_EQ(autoEndSettings.repeatRecordCount, 32767);
    EXPECT_EQ(screen.started, 1);
    EXPECT_FALSE(screen.startTime.isValid());  // only the minute modes start the clock
    EXPECT_EQ(screen.recordingMenuEnabled, 0);  // stays off while the countdown runs
    EXPECT_FALSE(Forms::isLoaded<AutoEnd>());
}

TEST_F(AutoEndDialog, AMinuteModeStartsTheMinutesNow)
{
    // The clock is fixed so that the start time can be compared exactly.
    const QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(20, 0, 0));
    Clock::setFixedForTests(now);
    open([&](AutoEnd* f) {
        // From empty, two ups give 5 and then 10, as the minute rule climbs in fives.
        f->UpDown2->pressUp();
        f->UpDown2->pressUp();
        f->Command1->setValue(true);
    });
    EXPECT_EQ(autoEndSettings.autoEndAction, "MEnd");
    EXPECT_EQ(autoEndSettings.autoEndCount, 10);
    // The repeat count keeps its opening 10 because its field was never touched.
    EXPECT_EQ(autoEndSettings.repeatRecordCount, 10);
    EXPECT_EQ(screen.startTime, now);
    EXPECT_EQ(screen.started, 1);
}

TEST_F(AutoEndDialog, EachWayOutWithoutAModeGivesTheRecordingMenuBack)
{
    const struct {
        const char* name;
        std::function<void(AutoEnd*)> act;
        const char* modeAfter;  // from "REnd" before the dialog
        int stopped;
    } cases[] = {
        {"実行 with no field", [](AutoEnd* f) { f->Command1->setValue(true); }, "", 0},
        {"中止", [](AutoEnd* f) {
             QTest::mouseClick(f->Text2->editor(), Qt::LeftButton);
             f->Command2->setValue(true);
         }, "", 1},
        {"close box", [](AutoEnd* f) { f->close(); }, "REnd", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder and the REnd mode are reset for each row, so each row shows whether its way
        // out clears the mode.
        screen = RecordingScreen();
        autoEndSettings.autoEndAction = QStringLiteral("REnd");
        open(c.act);
        EXPECT_EQ(autoEndSettings.autoEndAction, QString::fromLatin1(c.modeAfter));
        EXPECT_EQ(screen.recordingMenuEnabled, 1);
        // Only 中止, pressed after a mode was chosen, stops the countdown; every way out gives the
        // menu back once and starts nothing.
        EXPECT_EQ(screen.stopped, c.stopped);
        EXPECT_EQ(screen.started, 0);
        EXPECT_FALSE(Forms::isLoaded<AutoEnd>());
    }
}

TEST_F(AutoEndDialog, EveryTextFits)
{
    AutoEnd* f = Forms::get<AutoEnd>();
    // The dialog is shown without a modal loop so its texts can be measured directly, then
    // unloaded so that Forms no longer holds it.
    f->Show();
    expectEveryTextFits(*f, "automatic end");
    Forms::Unload(f);
}
