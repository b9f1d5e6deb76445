// The drill screen loading a practice run on fixture databases: start values, status panels, settings
// row, character and shared hooks, the loading window, too few items, and the failures that send the
// learner back to the conditions.
#include "DrillFixture.h"
#include "conditions/LEXA2.h"
#include "conditions/WorkingStudyDb.h"
#include "drill/DrillStart.h"
#include "drill/LEXA3.h"
#include "drill/LEXA7.h"
#include "platform/OsRelease.h"
#include "platform/speech/RecordingCharacter.h"
#include "study/items/AnswerBox.h"
#include "study/speech/SpeechTexts.h"

#include <gtest/gtest.h>

#include <QTimer>

using platform::Forms;

namespace {

const QString tooFewItems = QStringLiteral("条件に合う英語が２個以上ありません。再度、条件設定をして下さい。");

class DrillScreen : public DrillFixture {
protected:
    LEXA3* start()
    {
        // Asking Forms for the screen creates and loads it, so the practice run is read and set up
        // before this returns; each test fills its database and conditions first and reads the
        // load's results straight after.
        LEXA3* f = Forms::get<LEXA3>();
        return f;
    }
    // Unloads the drill screen; with no other screen loaded that ends the program, which the next
    // start in the same test must not inherit.
    void unload(LEXA3* f)
    {
        Forms::Unload(f);
        // Queued work from the unload runs before programEnds is read, so a program end that the
        // unload causes is counted and reset here.
        settle();
        if (programEnds > 0)
            Forms::resetForTests();
    }
    QStringList ops() const
    {
        QStringList out;
        // Each recorded character call becomes "op", or "op:text" when it carried text, which
        // gives the exact strings the first test compares; with no character the list is empty.
        if (auto* c = character())
            for (const auto& call : c->calls)
                out << call.op + (call.text.isEmpty() ? QString() : ":" + call.text);
        return out;
    }
};

TEST_F(DrillScreen, AWordTableRunStartsWithItsPanelsSettingsAndCharacter)
{
    // Five numbered words give five items, and the settings row stored under drillSettingsRowKey
    // is what the autoPlaySettings checks further down read back.
    createDb({.stdic = numberedWords(5), .bdic = {{drillSettingsRowKey, "2", "67", "00050100015001"}}});
    practiceConditions.reviewCycle = 3;
    practiceConditions.compareCase = "2";
    practiceConditions.ignoreSpaces = true;
    LEXA3* f = start();

    EXPECT_TRUE(f->Visible());
    EXPECT_FALSE(drillState.drillLoadFailed);
    EXPECT_TRUE(f->読み込み完了);
    EXPECT_FALSE(f->stayOnQuestion);
    EXPECT_TRUE(f->showCountReset);
    // Items count from 1: the first item is current and already marked as asked when the load
    // ends.
    EXPECT_EQ(drillItems.itemCount, 5);
    EXPECT_EQ(drillItems.curItem, 1);
    EXPECT_EQ(drillItems.POS1, 1);
    EXPECT_TRUE(drillItems.itemAsked[1]);
    EXPECT_EQ(f->Caption(), "単語熟語　順に");
    EXPECT_EQ(f->StatusBar1->PanelCount(), 8);
    EXPECT_EQ(f->StatusBar1->Panels(1).Text(), "復習は３問ごとに");
    // The start time shown is the fixture clock's time, the same value sessionClock.開始時刻 is
    // compared with below.
    EXPECT_EQ(f->StatusBar1->Panels(4).Text(), "開始時刻　09:30");
    EXPECT_EQ(f->StatusBar1->Panels(8).Text(), "");
    EXPECT_EQ(f->RichTextBox3(1)->Text(), "マウスでクリック又は選択した英語の説明を表示します。");
    EXPECT_EQ(f->MousePointer(), platform::vbDefault);
    EXPECT_TRUE(f->Command1(7)->isEnabled());
    EXPECT_EQ(f->Command1(7)->Caption(), "オート 日→英 F8");
    EXPECT_FALSE(f->Frame1->Visible());
    EXPECT_FALSE(f->RichTextBox6->Visible());
    // The load reports its count against the read limit of 200 even when every row matched.
    EXPECT_EQ(dialogs->messages(), QStringList{"最大読込数 200 のうち 5が練習条件を満足しました。"});

    // The stored compare mode "2" with blanks ignored is applied as its menu entry does.
    EXPECT_EQ(practiceConditions.compareCase, "0");
    EXPECT_TRUE(practiceConditions.ignoreHyphens);
    // The stored drill settings, with their time-up entry checked.
    EXPECT_EQ(autoPlaySettings.autoPlayCount, 5);
    EXPECT_EQ(autoPlaySettings.autoPlayEnterTime, 1500);
    // A time-up setting of 1 checks the second menu entry; the next test's cases show the same
    // offset of one for settings 0 and 2.
    EXPECT_EQ(autoPlaySettings.timeUpSetting, 1);
    EXPECT_TRUE(f->menuTimeUp2->Checked());
    EXPECT_FALSE(f->menuTimeUp3->Checked());
    // The expected code is derived from the host's product name, so this holds on any machine.
    EXPECT_EQ(sessionData.osVersion, osNameCode(platform::systemProductName()));
    EXPECT_EQ(sessionClock.開始時刻, platform::Clock::Now());
    // The run keeps its database and tables open.
    ASSERT_TRUE(sessionData.dbLEXA12K);
    EXPECT_TRUE(sessionData.dbLEXA12K->isOpen());
    EXPECT_EQ(sessionData.rsTDIC->tableName(), STDIC);
    // The look-up panel's first recordset is the run's own word table, so a look-up in column 1
    // moves the recordset the drill reads.
    EXPECT_EQ(lookUpPanel.rsLookup1, sessionData.rsTDIC);

    // The character: English voice, shown, balloon, placed, greeting.
    const QStringList calls = ops();
    // Asserting at least five calls stops the test before at() could read past the end of a
    // shorter list.
    ASSERT_GE(calls.size(), 5);
    EXPECT_EQ(calls.at(0), "TTSModeID:" + platform::ttsmode::English);
    EXPECT_EQ(calls.at(1), "Show");
    EXPECT_EQ(calls.at(2), "BalloonFontSize:24");
    // Only the op name of the move is checked, not its text.
    EXPECT_TRUE(calls.at(3).startsWith("MoveTo"));
    EXPECT_EQ(calls.at(4), "Speak:Hello!");
    // It and its balloon leave the panes and boxes free that the learner reads and types in.
    EXPECT_EQ(character()->keptClear,
              (QList<QWidget*>{f->RichTextBox1, f->VScroll1, f->RichTextBox5, f->RichTextBox2, f->RichTextBox4, f->Text2,
                               f->Text3(0), f->Text3(1), f->Text3(2)}));

    // What the shared procedures reach of the screen while it is loaded ...
    EXPECT_EQ(speechState.agentCharacter, character());
    // The message-pane hook exists only while the screen is loaded; it is asserted non-empty
    // before it is called.
    ASSERT_TRUE(drillMessagePane);
    drillMessagePane("正解：apple");
    EXPECT_EQ(f->RichTextBox5->Text(), "正解：apple");
    // Advancing the clock 180 seconds and refreshing the panels shows 3 minutes elapsed.
    platform::Clock::advanceForTests(180);
    updateTimePanels();
    EXPECT_EQ(f->StatusBar1->Panels(6).Text(), "経過時間  3分");

    // ... is gone with it.
    unload(f);
    EXPECT_EQ(speechState.agentCharacter, nullptr);
    EXPECT_FALSE(drillMessagePane);
    // The character stays recorded after the unload, so its hidden state can still be read.
    EXPECT_FALSE(character()->visible);
}

TEST_F(DrillScreen, TheSettingsRowMissingShortOrPresentChecksItsTimeUpEntry)
{
    struct Case {
        QVariant record;  // invalid: no row
        int timeUp;
        int checked;      // 1..3, 0 for none
    };
    // An unknown time-up digit calls no entry: the design's check stays.
    const Case cases[] = {{QVariant(), 2, 3}, {"0005010001500", 0, 1}, {"00050100015001", 1, 2}, {"00100050020007", 7, 3}};
    // No row gives time-up 2 with the third entry checked, the short record gives 0 with the
    // first, the full record gives 1 with the second, and 7 keeps the third.
    for (const Case& c : cases) {
        // Each case has its own database and a fresh screen, unloaded again before the next case
        // starts.
        StudyDbFixture db;
        std::vector<SentenceRow> rows;
        if (c.record.isValid())
            rows.push_back({drillSettingsRowKey, "2", "67", c.record});
        ASSERT_TRUE(db.create({.stdic = numberedWords(3), .bdic = rows}));
        // Pointing the default path at this case's file makes the next start read it.
        sessionData.dbFilePathDefault = db.path();
        LEXA3* f = start();
        EXPECT_EQ(autoPlaySettings.timeUpSetting, c.timeUp);
        const platform::Menu* entries[] = {f->menuTimeUp1, f->menuTimeUp2, f->menuTimeUp3};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(entries[i]->Checked(), c.checked == i + 1) << c.record.toString().toStdString();
        unload(f);
    }
}

TEST_F(DrillScreen, TooFewItemsReturnToTheConditionsWithTheRunsDatabaseClosed)
{
    // A single word gives one matching item, fewer than the two a run needs.
    createDb({.stdic = {{"alone"}}});
    LEXA3* f = start();
    EXPECT_TRUE(drillState.drillLoadFailed);
    EXPECT_FALSE(f->読み込み完了);
    EXPECT_EQ(dialogs->messages(), (QStringList{"最大読込数 200 のうち 1が練習条件を満足しました。", tooFewItems}));
    // The too-few message offers cancel, try again and continue.
    EXPECT_EQ(dialogs->shown.last().buttons, platform::mb::CancelTryAgainContinue);
    // The learner is sent back to the conditions screen, which is loaded and shown.
    ASSERT_TRUE(Forms::isLoaded<LEXA2>());
    EXPECT_TRUE(Forms::get<LEXA2>()->Visible());
    EXPECT_FALSE(sessionData.rsBDIC);
    EXPECT_FALSE(lookUpPanel.rsLookup1);
    // The run's recordsets are released and its database is closed, or never open.
    EXPECT_FALSE(sessionData.dbLEXA12K && sessionData.dbLEXA12K->isOpen());
    unload(f);
    EXPECT_EQ(speechState.agentCharacter, nullptr);
    EXPECT_FALSE(drillMessagePane);
    // The conditions screen is still loaded, so unloading the drill screen does not end the
    // program.
    EXPECT_EQ(programEnds, 0);
}

TEST_F(DrillScreen, AMissingSpecialistTableIsReportedAndTheRunDoesNotStart)
{
    createDb({.stdic = numberedWords(5)});
    practiceConditions.中高専 = course専門;
    practiceConditions.specialistTableName = "Gone";
    LEXA3* f = start();
    // Asserting at least two messages keeps the at() calls below inside the list.
    ASSERT_GE(dialogs->messages().size(), 2);
    EXPECT_EQ(dialogs->messages().at(0), specialistTableMissingText("Gone"));
    EXPECT_EQ(dialogs->messages().at(1), tooFewItems);
    EXPECT_TRUE(drillState.drillLoadFailed);
    EXPECT_EQ(programEnds, 0);
    unload(f);
}

TEST_F(DrillScreen, ALessonFileThatIsNotCodePage932IsReportedAndTheRunDoesNotStart)
{
    createDb({.stdic = numberedWords(5)});
    // Method "0" reads the items from a lesson file instead of the word table.
    practiceConditions.condMethod = "0";
    lesson("bad.lxa", {"w001", "w002"});
    QFile file(practiceConditions.lessonFilePath);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\x81\x7f\r\n");
    file.close();
    LEXA3* f = start();
    ASSERT_GE(dialogs->messages().size(), 2);
    // Only a phrase of the first message is checked, and the whole message is printed if it is
    // missing.
    EXPECT_TRUE(dialogs->messages().at(0).contains("シフトJISでない文字")) << dialogs->messages().at(0).toStdString();
    EXPECT_EQ(dialogs->messages().at(1), tooFewItems);
    EXPECT_TRUE(drillState.drillLoadFailed);
    unload(f);
}

TEST_F(DrillScreen, ALessonRunStartsAtItsStartLineWithTheLogAsAWordTableRunHasIt)
{
    // The sentence row keyed "012345" is what the lesson line "012345･question" matches.
    createDb({.stdic = numberedWords(5), .bdic = {{"012345"}}});
    practiceConditions.condMethod = "0";
    // The "*note" line is not an item, so the items are w001, 012345, w003 and w004; the start key
    // w003 is the third, which gives start line, start position and current item 3.
    lesson("a.lxa", {"*note", "w001", "012345･question", "w003", "w004"});
    drillItems.startKey = "w003";
    LEXA3* f = start();
    EXPECT_EQ(f->Caption(), practiceConditions.lessonFilePath);
    EXPECT_EQ(f->lessonStartLine, 3);
    EXPECT_EQ(drillItems.startPos, 3);
    EXPECT_EQ(drillItems.curItem, 3);
    // The sentence line is listed by its key alone, without the text after "･".
    EXPECT_EQ(englishOfItems(), (QStringList{"w001", "012345", "w003", "w004"}));
    // Element 1 (the conditions screen's preview line) shows as a blank row, and nothing else stands there.
    EXPECT_TRUE(f->RichTextBox1->Text().trimmed().isEmpty()) << f->RichTextBox1->Text().toStdString();
    EXPECT_TRUE(dialogs->messages().isEmpty());
    // A lesson this short loads without the loading window.
    EXPECT_FALSE(Forms::isLoaded<LEXA7>());
    unload(f);
}

// Lesson files of `lines` kept lines over a table that holds every one of them.
class LoadingWindow : public DrillScreen {
protected:
    void prepare(int lines)
    {
        // Each call writes a new database file name, so the second prepare in a test does not
        // reuse the first one's file.
        ++files;
        std::vector<WordRow> words;
        QStringList file{"*comment"};
        for (int i = 1; i <= lines; ++i) {
            const QString w = "a" + QString::number(i).rightJustified(4, u'0');
            words.push_back({w});
            file << w;
        }
        ASSERT_TRUE(fx.create({.stdic = words}, QString("LexaDB%1.mdb").arg(files)));
        sessionData.dbFilePathDefault = fx.path();
        practiceConditions.condMethod = "0";
        lesson("long.lxa", file);
        // The load position is reset to 0 so that the cancel test's handler does not act on the
        // previous run's position.
        drillState.loadPosition = 0;
    }
    int files = 0;
};

TEST_F(LoadingWindow, ShowsAboveAThousandLinesOnlyAndGoesWhenLoadingIsDone)
{
    // A lesson of exactly 1000 lines loads without the window; 1200 lines shows it.
    prepare(1000);
    LEXA3* f = start();
    EXPECT_FALSE(Forms::isLoaded<LEXA7>());
    EXPECT_FALSE(drillState.loadingShown);
    unload(f);

    prepare(1200);
    f = start();
    EXPECT_EQ(drillItems.itemCount, 1200);
    ASSERT_TRUE(Forms::isLoaded<LEXA7>());
    LEXA7* w = Forms::get<LEXA7>();
    EXPECT_TRUE(drillState.loadingShown);
    EXPECT_EQ(w->Label1->Caption(), "long.lxa");
    // The progress bar's maximum is the lesson's line count.
    EXPECT_EQ(w->ProgressBar1->Max(), 1200);
    // Loading has already finished inside start, so the window closes on its next tick.
    w->Timer1_Timer();  // the next tick finds loading done
    settle();
    EXPECT_FALSE(Forms::isLoaded<LEXA7>());
    EXPECT_FALSE(drillState.loadingShown);
    unload(f);
}

TEST_F(LoadingWindow, CancelAndTheCloseBoxStopLoadingAndTheRunStartsAtItsFirstItem)
{
    // The same stop is tried once with the window's cancel button and once with its close box.
    for (const bool closeBox : {false, true}) {
        prepare(1200);
        drillItems.startKey = "a1100";
        // Pressed as soon as loading has passed line 500.
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (drillState.loadPosition <= 500 || !Forms::isLoaded<LEXA7>())
                return;
            press.stop();
            LEXA7* w = Forms::get<LEXA7>();
            if (closeBox)
                Forms::Unload(w, platform::vbFormControlMenu);
            else
                w->Command1_Click();
        });
        press.start(0);
        LEXA3* f = start();
        // The stopped timer shows that the handler did press.
        EXPECT_FALSE(press.isActive());
        // The stop keeps the items read so far: the handler first acts at position 501, which
        // gives 501 items.
        EXPECT_EQ(drillItems.itemCount, 501) << closeBox;
        // The start key a1100 was never reached, so the run starts at its first item.
        EXPECT_EQ(drillItems.startPos, 1);
        EXPECT_EQ(drillItems.curItem, 1);
        EXPECT_TRUE(drillState.loadStop);
        EXPECT_FALSE(drillState.loadingShown);
        EXPECT_FALSE(Forms::isLoaded<LEXA7>());
        unload(f);
    }
}

TEST_F(DrillScreen, RandomRunsStartedAtDifferentTimesDrawDifferentOrders)
{
    createDb({.stdic = numberedWords(30)});
    // Method "3" draws the items in random order.
    practiceConditions.condMethod = "3";
    LEXA3* f = start();
    const QStringList first = englishOfItems();
    EXPECT_EQ(f->StatusBar1->Panels(8).Text(), "ランダム出題 ");
    EXPECT_EQ(f->Caption(), "単語熟語　ランダムに");
    unload(f);
    // The second run starts a minute later; both orders begin with w001 but differ after it.
    platform::Clock::advanceForTests(60);
    f = start();
    const QStringList second = englishOfItems();
    EXPECT_EQ(first.first(), "w001");
    EXPECT_EQ(second.first(), "w001");
    EXPECT_NE(first, second);
    unload(f);
}

TEST_F(DrillScreen, WithoutTheCharacterFileTheRunGoesOnWithoutSpeech)
{
    // With the host set this way, loading the character file fails and is reported.
    platform::AgentHost::instance().useRecordingCharacters(true, true);
    createDb({.stdic = numberedWords(3)});
    LEXA3* f = start();
    ASSERT_FALSE(dialogs->messages().isEmpty());
    EXPECT_TRUE(dialogs->messages().first().endsWith("PEEDY.acs: not found"));
    EXPECT_EQ(speechState.agentCharacter, nullptr);
    // The load still completes without speech.
    EXPECT_TRUE(f->読み込み完了);
    unload(f);
}

}  // namespace
