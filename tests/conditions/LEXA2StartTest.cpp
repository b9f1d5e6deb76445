// "次へ" of the conditions screen: the start key of every start option and source, the checks of a
// specified start item, the path mend, the reset of the run and the drill screen loaded or sent back.
#include "ConditionsScreenFixture.h"
#include "conditions/StartKey.h"
#include "conditions/WorkingStudyDb.h"
#include "drill/LEXA3.h"
#include "platform/Clock.h"
#include "platform/speech/AgentHost.h"
#include "study/speech/SpeechTexts.h"

#include <gtest/gtest.h>

#include <QSignalBlocker>

using platform::Forms;
using platform::fixedWidth;
using platform::mb::No;
using platform::mb::Yes;

namespace {

// Every case starts from one database, one lesson file and stored lesson-file conditions, with the
// screen opened on course 高校 and its opening messages cleared.
class StartingTheDrill : public ConditionsScreen {
protected:
    // The lesson lines and tables every case starts from, with the conditions screen on course 高校.
    LEXA2* openScreen()
    {
        createDb({.stdic = {{"apple"}, {"pear"}, {"plum"}},
                  .bdic = {{"012345"}, {"123456"}, {"612345"}}});
        // The lesson holds a comment line, a line starting with a three-digit number, a blank line
        // and a line with a six-digit sentence number, so each start-key form has a line to match.
        lesson("a.lxa", {"*comment line", "apple", "123   ･three digits", "", "012345･sentence", "pear"});
        storeConditions(STDIC, [this](PracticeConditions& c) {
            c.condMethod = "0";
            c.condMemoryMode = "5";
            c.lessonFolder = lessons;
            c.lessonFileName = "a.lxa";
        });
        LEXA2* f = open(course高校);
        dialogs->shown.clear();
        return f;
    }
    // Back to the conditions screen after a drill started, as the next case needs it.
    void back(LEXA2* f)
    {
        // Back as the learner goes: "レッスン変更 F7" answered Yes.
        if (Forms::isLoaded<LEXA3>()) {
            // The Yes answer is queued before the click, so the confirmation that the F7 button
            // raises is answered.
            dialogs->queueAnswer(platform::mb::Yes);
            Forms::get<LEXA3>()->Command1(6)->setValue(true);
        }
        settle();
        f->Show();
        f->LEXA2L();  // reads the lesson file again: the drill kept its own lines in the same slots
        dialogs->shown.clear();
        // Answers that were queued but never asked for are dropped, so they cannot answer a
        // question in the next case.
        dialogs->answers.clear();
    }
    void SetUp() override
    {
        ConditionsScreen::SetUp();
        // A fixed clock lets lastActivityTime be compared exactly with Clock::Now().
        platform::Clock::setFixedForTests(QDateTime(QDate(2024, 5, 6), QTime(9, 30, 0)));
    }
    void TearDown() override
    {
        ConditionsScreen::TearDown();
        platform::Clock::clearFixedForTests();
    }
    // A drill counts as running only when its screen is both loaded and visible.
    bool drillRuns() const { return Forms::isLoaded<LEXA3>() && Forms::get<LEXA3>()->Visible(); }

    platform::ScopedRecordingAgent agent;
};

TEST_F(StartingTheDrill, StartKeyByMethodStartOptionAndItem)
{
    struct Case {
        const char* name;
        const char* method;
        const char* mode;
        // The start-item box text, and the answer to any "continue anyway?" question.
        QString item;  // the text of the start-item box
        bool startFromBeginning;
        int answer;    // to a "無視して続けますか。" question
        QString startKey;
        // condStartItem after the click, trimmed, plus the first message ("" for none).
        QString startItem;     // condStartItem afterwards, trimmed
        bool started;
        QString message;       // the first message, "" for none
    };
    const QString notInLesson = "指定開始英語の nothing は a.lxa の中にありません。\r\n無視して続けますか。";
    const Case cases[] = {
        {"three digits", "0", "3", "123", false, Yes, "123   ･", "123   ･", true, ""},
        {"digit and more", "0", "3", "0123456789", false, Yes, "012345･", "012345･", true, ""},
        {"comment line", "0", "3", "*comment line", false, Yes, "*comment line", "*comment line", true, ""},
        {"empty item, blank line", "0", "3", "", false, Yes, "", "", true, ""},
        {"not in the lesson, Yes", "0", "3", "nothing", false, Yes, "nothing", "nothing", true, notInLesson},
        {"not in the lesson, No", "0", "3", "nothing", false, No, "nothing", "kept", false, notInLesson},
        {"sentence number and more", "4", "3", " 012345 more text ", false, Yes, "012345 more text",
         "012345 more text", true, ""},
        {"headword in the table", "2", "3", "pear", false, Yes, "pear", "pear", true, ""},
        {"not in the table, Yes", "2", "3", "orange", false, Yes, "orange", "orange", true,
         startItemNotInTableText("orange")},
        {"not in the table, No", "2", "3", "orange", false, No, "orange", "kept", false,
         startItemNotInTableText("orange")},
        {"最初から", "2", "1", "pear", false, Yes, "000000", "", true, ""},
        {"last first item", "2", "0", "", false, Yes, "apple", "kept", true, ""},
        {"last first item, from the beginning", "2", "0", "", true, Yes, "000000", "kept", true, ""},
        {"last final item", "2", "2", "", false, Yes, "pear", "kept", true, ""},
    };
    LEXA2* f = openScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeConditions& pc = practiceConditions;
        pc.condMethod = c.method;
        pc.condStartMode = c.mode;
        // Each case starts from the same values. "kept" shows whether condStartItem was rewritten.
        pc.condStartItem = fixedWidth("kept", 50);
        pc.lastRunFirstItem = fixedWidth("  apple", 50);
        pc.lastRunFinalItem = fixedWidth("pear", 50);
        f->startFromBeginning = c.startFromBeginning;
        // The box starts disabled, so a refused word-table start can be seen to enable it again.
        f->Combo1->setEnabled(false);
        f->Combo1->setText(c.item);
        if (!c.message.isEmpty())
            dialogs->queueAnswer(c.answer);
        f->Command1_Click();

        EXPECT_EQ(drillItems.startKey, c.startKey);
        EXPECT_EQ(platform::Trim(pc.condStartItem), c.startItem);
        // condStartItem keeps its 50-character width whatever was typed.
        EXPECT_EQ(pc.condStartItem.size(), 50);
        EXPECT_EQ(drillRuns(), c.started);
        EXPECT_EQ(f->Visible(), !c.started);
        if (c.started) {
            EXPECT_EQ(pc.runMethod, c.method);
        }
        const QStringList messages = dialogs->messages();
        if (c.message.isEmpty()) {
            // A case that expects no question may still show a message beginning with "最大読込数".
            EXPECT_TRUE(messages.isEmpty() || messages.first().startsWith("最大読込数")) << messages.join("|").toStdString();
        } else {
            EXPECT_EQ(messages.value(0), c.message);
        }
        // Start option 0 leaves startFromBeginning cleared, even in the case that set it.
        if (c.mode == QString("0")) {
            EXPECT_FALSE(f->startFromBeginning);
        }
        if (!c.started && QString(c.method) == "2") {
            EXPECT_TRUE(f->Combo1->isEnabled());
        }
        back(f);
    }
}

TEST_F(StartingTheDrill, TheStartLineOfTheConditionsCountsEveryLine)
{
    // The conditions screen keeps comment lines; its check finds "pear" on line 6 and a
    // sentence number on its own line, whatever follows it.
    EXPECT_EQ(lessonStartKey("123"), "123   ･");
    EXPECT_EQ(lessonStartKey("0123456789"), "012345･");
    EXPECT_EQ(lessonStartKey("apple"), "apple");
    std::vector<QString> lines(7);
    for (const auto& [i, text] : {std::pair{1, "*c"}, {2, "apple"}, {3, "123   ･x"}, {4, ""}, {5, "012345･y"}, {6, "pear"}})
        lines[size_t(i)] = fixedWidth(text, 60);
    EXPECT_EQ(lessonLineOfStartKey(lines, 6, "pear"), 6);
    EXPECT_EQ(lessonLineOfStartKey(lines, 6, "123   ･"), 3);
    EXPECT_EQ(lessonLineOfStartKey(lines, 6, "012345･"), 5);
    EXPECT_EQ(lessonLineOfStartKey(lines, 6, ""), 4);
    EXPECT_EQ(lessonLineOfStartKey(lines, 5, "pear"), 0);
}

TEST_F(StartingTheDrill, TheSpecialistCourseNeedsATableTheDatabaseHolds)
{
    LEXA2* f = openScreen();
    {
        // Option 2 is checked without running its change handler.
        const QSignalBlocker quiet(f->Option11(2));
        f->Option11(2)->setChecked(true);
    }
    f->startFromBeginning = true;
    for (const QString& name : {QString("   "), QString("Gone")}) {
        practiceConditions.specialistTableName = fixedWidth(name, 25);
        // The activity time is cleared, so the check below shows that a refused start never sets
        // it.
        sessionClock.lastActivityTime = {};
        dialogs->shown.clear();
        f->Command1_Click();
        EXPECT_EQ(dialogs->messages(), QStringList{name.trimmed().isEmpty() ? "専門辞書の指定ができていません。"
                                                                            : specialistTableMissingText("Gone")});
        EXPECT_FALSE(Forms::isLoaded<LEXA3>());
        EXPECT_FALSE(sessionClock.lastActivityTime.isValid());
        EXPECT_TRUE(f->startFromBeginning);  // a start that stops early leaves the flag for the next
    }
}

TEST_F(StartingTheDrill, TheLessonPathIsMendedAndAMissingFileStopsTheStart)
{
    LEXA2* f = openScreen();
    practiceConditions.condStartMode = "1";
    practiceConditions.lessonFilePath = "/" + lessons + "/a.lxa";  // a doubled separator after the root
    f->Command1_Click();
    EXPECT_EQ(practiceConditions.lessonFilePath, lessons + "/a.lxa");
    EXPECT_TRUE(drillRuns());
    back(f);

    drillState.reviewCounter = 4;
    // The doubled backslash is mended to a single one before the file is checked.
    practiceConditions.lessonFilePath = "C:\\\\gone.lxa";
    // The missing-file notice offers OK and Cancel, and OK is queued for it.
    dialogs->queueAnswer(platform::mb::OK);
    f->Command1_Click();
    EXPECT_EQ(practiceConditions.lessonFilePath, "C:\\gone.lxa");
    EXPECT_EQ(dialogs->messages(), QStringList{"C:\\gone.lxaは見つかりません。"});
    EXPECT_EQ(dialogs->shown.first().buttons, platform::mb::OKCancel);
    EXPECT_FALSE(Forms::isLoaded<LEXA3>());
    EXPECT_EQ(drillState.reviewCounter, 4);  // nothing of the run was reset
}

TEST_F(StartingTheDrill, TheRunIsResetEvenWhenTooFewItemsFollow)
{
    LEXA2* f = openScreen();
    practiceConditions.condMethod = "2";
    practiceConditions.condStartMode = "3";
    f->Combo1->setText("plum");  // the last headword: one item to practise
    // Nonzero counters, a ring entry, a lesson-change flag and a break time are set so that the
    // reset before the load is visible.
    drillState.reviewCounter = 5;
    drillState.practiceCounter = 7;
    drillState.reviewRing[3] = 9;
    drillState.lessonChange = true;
    sessionClock.休憩時間 = 100;
    f->Command1_Click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<LEXA3>());
    EXPECT_TRUE(f->Visible());
    EXPECT_TRUE(drillState.drillLoadFailed);
    // The too-few-items notice is the second message shown.
    EXPECT_EQ(dialogs->messages().value(1), "条件に合う英語が２個以上ありません。再度、条件設定をして下さい。");
    EXPECT_EQ(drillState.reviewCounter, 0);
    EXPECT_EQ(drillState.practiceCounter, 0);
    EXPECT_EQ(drillState.reviewRing[3], 0);
    EXPECT_FALSE(drillState.lessonChange);
    EXPECT_EQ(sessionClock.休憩時間, 0);
    // The reset stamps the fixed clock time, and the program is not ended.
    EXPECT_EQ(sessionClock.lastActivityTime, platform::Clock::Now());
    EXPECT_EQ(speechState.agentCharacter, nullptr);
    EXPECT_FALSE(drillMessagePane);
    EXPECT_EQ(programEnds, 0);
}

}  // namespace
