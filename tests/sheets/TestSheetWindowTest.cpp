// The test-sheet maker's window: opening from the statistics screen, its size and panel, the database
// it reads, the loading window, closing during a load and a drill saving meanwhile.
#include "TestSheetFixture.h"

#include "platform/db/Database.h"
#include "platform/text/VbText.h"
#include "statistics/LEXAstate.h"
#include "study/SharedTables.h"
#include "study/saving/SessionSave.h"

#include <QTimer>

using platform::Forms;

namespace {

TEST_F(TestSheetScreen, LoadsOnTheWorkingDatabaseWithItsDefaults)
{
    createDb();
    LEXATest* f = open();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Caption(), QStringLiteral("Lumora テスト問題作成　印刷"));
    EXPECT_TRUE(f->Option2(1)->Value());
    EXPECT_TRUE(f->Option1(2)->Value());
    EXPECT_TRUE(f->Option3(0)->Value());
    EXPECT_TRUE(f->Option4(0)->Value());
    EXPECT_FALSE(f->Text2->isEnabled());
    EXPECT_EQ(std::pair(f->Text2->Text(), f->Text3->Text()), std::pair(QStringLiteral("0"), QStringLiteral("10")));
    EXPECT_EQ(f->Label2->Caption(), QString());
    EXPECT_TRUE(f->Command1->isEnabled());
    EXPECT_EQ(f->tstDbPath, fx.path());
    EXPECT_EQ(f->tstCourse, QStringLiteral("高校"));
    // The four condition strings are built at load from the defaults: course 高校, no level range,
    // all memory states, words and idioms.
    EXPECT_EQ(f->tst中学高校 + f->tstレベル指定 + f->記憶状態S + f->単熟文レ,
              QStringLiteral("｢高校｣｢レベル指定しない｣｢すべて｣｢単語と熟語｣"));
    // Nothing is read at load, so no set tag exists yet.
    EXPECT_EQ(testSheetCarryOver.tstSetTag, QString());
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(TestSheetScreen, DatabaseDialogWhenTheWorkingFileIsMissing)
{
    createDb();
    // The working path names a file that does not exist, so opening the maker asks for a database.
    sessionData.dbFilePathDefault = tmp.filePath("none.mdb");
    Forms::get<StandInScreen>();

    // No file chosen: only this window closes.
    dialogs->queueText("");
    open();
    settle();
    EXPECT_FALSE(Forms::isLoaded<LEXATest>());
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(dialogs->shown.at(0).prompt, QStringLiteral("Lexaxxx.mdbデータベースの指定"));

    // A chosen file is named in the caption and read.
    dialogs->queueText(fx.path());
    LEXATest* f = open();
    // The chosen file is added to the caption after two spaces.
    EXPECT_EQ(f->Caption(), QStringLiteral("Lumora テスト問題作成　印刷  ") + fx.path());
    f->Command1->setValue(true);
    // Course 1, range 2 on the standard content matches abandon, ability, according to, Polish and
    // polish, giving 5.
    EXPECT_EQ(f->tstMatchCount, 5);
}

TEST_F(TestSheetScreen, ADatabaseThatCannotServeIsReportedOnceAndNothingIsRead)
{
    createDb();
    const QString damaged = tmp.filePath("damaged.mdb");
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file holds 4096 identical bytes and is not a database at all.
        file.write(QByteArray(4096, '\x5a'));
    }
    // This database has both word tables but no sentence table.
    const QString noSentences = tmp.filePath("words.mdb");
    {
        int err = 0;
        auto db = platform::DbEngine::CreateDatabase(noSentences, platform::ProgramSettings::studyDbPassword(), err);
        ASSERT_TRUE(db);
        ASSERT_TRUE(platform::DbEngine::executeSchema(*db, platform::schema::createWordTable(JTDIC)));
        ASSERT_TRUE(platform::DbEngine::executeSchema(*db, platform::schema::createWordTable(STDIC)));
        db->Close();
    }
    Forms::get<StandInScreen>();
    for (const QString& path : {damaged, noSentences}) {
        dialogs->shown.clear();
        sessionData.dbFilePathDefault = path;
        ProgressWatch watch;
        LEXATest* f = open();
        ASSERT_EQ(dialogs->messages().size(), 1) << path.toStdString();
        EXPECT_TRUE(dialogs->messages().first().contains(path));
        EXPECT_FALSE(f->Command1->isEnabled());
        EXPECT_FALSE(f->Command2->isEnabled());
        // selectTestItems is called directly, past the disabled buttons. Like the lesson choice
        // after it, it must neither show the loading window nor add a second message.
        f->selectTestItems();
        dialogs->queueText(lesson("one.lxa", {"apple"}));
        f->Option1(4)->setValue(true);
        EXPECT_EQ(watch.shown, 0);
        EXPECT_EQ(dialogs->messages().size(), 1);
        Forms::Unload(f);
        settle();
    }
}

TEST_F(TestSheetScreen, TheStatisticsMenuOpensTheMakerOnceSizedByTheStatisticsScreen)
{
    createDb();
    Forms::get<StandInScreen>();
    for (const platform::ScreenInfo& s : {platform::ScreenInfo{1024, 768, 715, 746, 15, 15},
                                           platform::ScreenInfo{800, 600, 547, 578, 15, 15}}) {
        platform::ScreenMetrics::overrideForTests(s);
        LEXAstate* statistics = Forms::get<LEXAstate>();
        // The second click of the menu only finds the loaded maker, so the course chosen in
        // between survives.
        statistics->menu3_Click();
        ASSERT_TRUE(Forms::isLoaded<LEXATest>());
        LEXATest* f = Forms::get<LEXATest>();
        f->Option2(0)->setValue(true);
        statistics->menu3_Click();  // already loaded: nothing more
        EXPECT_EQ(Forms::get<LEXATest>(), f);
        EXPECT_TRUE(f->Option2(0)->Value());

        // The maker takes 0.9 of the statistics screen's height on a 600-pixel-high screen and 0.8
        // otherwise.
        const double share = s.height == 600 ? 0.9 : 0.8;
        EXPECT_NEAR(f->Height(), statistics->Height() * share, 15) << s.height;
        EXPECT_NEAR(f->Width(), 12000, 15);
        // The maker is centred in twips at 15 per pixel. A 1024-pixel screen is 15360 twips, and
        // (15360 − 12000) / 2 = 1680. The tolerance of 15 is one such pixel.
        EXPECT_NEAR(f->Left(), (15.0 * s.width - f->Width()) / 2, 15);
        // Top lines up with the statistics screen's client area: its Top plus the part of its
        // Height outside ScaleHeight.
        EXPECT_NEAR(f->Top(), statistics->Top() + statistics->Height() - statistics->ScaleHeight(), 15);
        Forms::Unload(f);
        Forms::Unload(statistics);
        settle();
    }
}

TEST_F(TestSheetScreen, SettingsPanelStandsWhereItsLayoutPutsIt)
{
    createDb();
    LEXATest* f = open();
    // The figures of the layout, each within the pixel that twips round to.
    const std::vector<std::pair<double, double>> placed{
        {f->Frame2->Left(), 20},          {f->Frame5->Left(), 1050},      {f->Frame3->Left(), 3170},
        {f->Frame1->Left(), 5090},        {f->Option2(1)->Top(), 683},    {f->Option4(5)->Left(), 980},
        {f->Text1->Width(), 6450},        {f->Option1(4)->Left(), 4530},  {f->Command3->Left(), 7700},
        {f->Label2->Left(), 10000},
        // Rows keep their spacing where a frame's caption moved them down together.
        {f->Option4(2)->Top() - f->Option4(0)->Top(), 275}, {f->Option4(5)->Top() - f->Option4(1)->Top(), 550},
        {f->Option3(1)->Top() - f->Option3(0)->Top(), 305}, {f->Text2->Top() - f->Option3(0)->Top(), 565},
        {f->Command1->Top(), f->Frame2->Top() + f->Frame2->Height() + 50}, {f->Label2->Top(), f->Command1->Top() + 50}};
    // The tolerance of 30 twips allows for rounding to whole pixels.
    for (const auto& [actual, figure] : placed)
        EXPECT_NEAR(actual, figure, 30) << figure;
    // Every option and box stands inside its frame: below the line the frame draws under its caption
    // (this system's frames keep their contents below it), above its bottom line.
    for (platform::Frame* frame : {f->Frame2, f->Frame5, f->Frame3, f->Frame1}) {
        // All four frames share Frame2's height, and each visible direct child must lie within the
        // frame's contentsRect.
        EXPECT_EQ(frame->Height(), f->Frame2->Height());
        const QRect inside = frame->contentsRect();
        for (const QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(frame))
                continue;
            EXPECT_GE(w->geometry().top(), inside.top()) << frame->title().toStdString() << ": " << w->geometry().top();
            EXPECT_LE(w->geometry().bottom(), inside.bottom()) << frame->title().toStdString() << ": " << w->geometry().bottom();
        }
    }
    // Placements read back the control they follow, not the figure that was set.
    EXPECT_EQ(f->UpDown1->Left(), f->Text2->Left() + f->Text2->Width());
    EXPECT_EQ(f->UpDown2->Left(), f->Text3->Left() + f->Text3->Width());
    EXPECT_EQ(f->UpDown2->Top(), f->Text2->Top());
    // The sentence option stands 45 twips to the right of the option before it, measured from that
    // option's actual width.
    EXPECT_EQ(f->Option1(3)->Left(), f->Option1(2)->Left() + f->Option1(2)->Width() + 45);
}

TEST_F(TestSheetScreen, LoadingWindowNamesTheConditionsAndCreepsToJustUnderFull)
{
    createDb();
    LEXATest* f = open();
    // The conditions are set before the progress form is created, and its label shows them at
    // load.
    f->tst条件 = QStringLiteral("｢高校｣、｢レベル指定しない｣、｢すべて｣、｢単語と熟語｣");
    LEXATestProgress* p = Forms::get<LEXATestProgress>();
    EXPECT_EQ(p->Label1->Caption(), f->tst条件);
    EXPECT_EQ(p->Caption(), QStringLiteral("データ読み込み中"));
    EXPECT_EQ(p->Timer1->Interval(), 400);
    EXPECT_EQ(p->ProgressBar1->Value(), 0);
    for (int i = 0; i < 25; ++i)
        p->Timer1_Timer();
    // After 25 ticks of the timer the value creeps up to just under 10. Five more ticks leave it
    // exactly where it was, while the bar itself already shows its maximum.
    EXPECT_LT(p->barValue(), 10.0f);
    EXPECT_GT(p->barValue(), 9.99f);
    const float reached = p->barValue();
    for (int i = 0; i < 5; ++i)
        p->Timer1_Timer();
    EXPECT_EQ(p->barValue(), reached);
    EXPECT_EQ(p->ProgressBar1->Value(), p->ProgressBar1->Max());
}

TEST_F(TestSheetScreen, ClosingDuringALoadStopsItAndForgetsTheHalfReadSet)
{
    // Three thousand extra words, w0000 to w2999, make the read long enough to yield to the event
    // loop several times.
    StudyDbContent content = standardContent();
    for (int i = 0; i < 3000; ++i)
        content.stdic.push_back({QStringLiteral("w%1").arg(i, 4, 10, QChar('0'))});
    createDb(content);
    Forms::get<StandInScreen>();
    LEXATest* f = open();
    int yieldsBeforeClose = 0;
    QTimer closer;
    // At the third yield the close button is pressed while the read is still running.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (++yieldsBeforeClose == 3 && Forms::isLoaded<LEXATest>())
            Forms::get<LEXATest>()->Command3->setValue(true);
    });
    // A zero interval fires the timer on every pass of the event loop that the load allows. The
    // timer is stopped once Command1 returns.
    closer.start(0);
    f->Command1->setValue(true);
    closer.stop();
    settle();
    EXPECT_FALSE(Forms::isLoaded<LEXATest>());
    EXPECT_FALSE(Forms::isLoaded<LEXATestProgress>());
    // The set read halfway is dropped, not cached, so its tag stays empty.
    EXPECT_EQ(testSheetCarryOver.tstSetTag, QString());
    EXPECT_TRUE(dialogs->messages().isEmpty());

    f = open();
    f->Command1->setValue(true);
    // Reopening reads the whole set again: 3000 extra words plus the standard five.
    EXPECT_EQ(f->tstMatchCount, 3005);
}

TEST_F(TestSheetScreen, ADrillSavesToTheSameFileWhileTheMakerIsOpen)
{
    createDb();
    LEXATest* f = open();
    select(f, 1, 2);
    ASSERT_GT(f->tstPickCount, 0);

    // A drill of one item on the same file, saved as the drill saves.
    fillSharedTables();
    sessionData.historyFilePathDefault = tmp.filePath("LexaHistorytaro");
    sessionData.condFilePathDefault = tmp.filePath("LexaCondtaro");
    sessionData.wordTableName = STDIC;
    sessionClock.開始時刻 = platform::Clock::Now().addSecs(-600);
    practiceConditions.中高専 = QStringLiteral("1");
    drillItems.itemCount = 1;
    drillItems.文単熟[1] = QStringLiteral("1");
    drillItems.itemEnglish[1] = QStringLiteral("abandon").leftJustified(60, u' ');
    drillItems.startPos = 1;
    drillItems.curItem = 2;
    int err = 0;
    // The drill opens its own connection to the same file the maker reads.
    openPersonalDb(fx.path(), sessionData.dbLEXA12K, err);
    ASSERT_TRUE(sessionData.dbLEXA12K);
    sessionData.rsBDIC = sessionData.dbLEXA12K->OpenRecordset(BDIC);
    sessionData.rsBDIC->setIndex(fld文番);
    sessionData.rsTDIC = sessionData.dbLEXA12K->OpenRecordset(STDIC);
    sessionData.rsTDIC->setIndex(fld英語);
    const SaveOutcome saved = saveSessionResults();
    EXPECT_TRUE(saved.stored) << saved.dbErrNo;

    // The maker goes on reading its own connection afterwards.
    f->Option1(3)->setValue(true);
    f->Command1->setValue(true);
    EXPECT_EQ(f->tstMatchCount, 3);
}

}  // namespace
