// The end of a drill on a fixture database: derived states, the statistics changes in the stored record,
// case-twin rows and missing rows, the save offered again, the copies back to the data folder, F6, F7 and
// the close box, and the power-off of an automatic end (only ever recorded).
#include "DrillRun.h"

#include "conditions/LEXA2.h"
#include "listening/AutoEnd.h"
#include "listening/LEXAEJ.h"
#include "drill/WriteBack.h"
#include "platform/files/Cp932.h"
#include "platform/files/VerifiedCopy.h"
#include "platform/files/VerifiedCopyTesting.h"
#include "platform/power/Power.h"
#include "study/records/StatisticsRecord.h"
#include "study/saving/WorkingCopies.h"
#include "study/state/AutoEndSettings.h"
#include "study/state/StatisticsCounters.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using platform::mb::No;
using platform::mb::Yes;

namespace {

CurrentItem::PartTexts parts(const QString& states)
{
    CurrentItem::PartTexts out;
    for (int i = 0; i < states.size(); ++i)
        out[size_t(i + 1)] = states.mid(i, 1);
    return out;
}

TEST(DerivedItemState, FollowsTheKindOfItem)
{
    struct Case {
        bool sentence;
        const char* states;
        const char* expected;
        const char* messages;
    } cases[] = {
        {true, "02", "0", ""},      // one part 全然 makes a sentence 全然
        {true, "22", "2", ""},      // 完全 only when every part is
        {true, "12", "1", ""},
        {false, "02", "1", ""},     // a word with 全然 and 完全 meanings is うろ覚え
        {false, "00", "0", ""},
        {false, "22", "2", ""},
        {false, "0x", "0", "Stop38"},
        {true, "x", "1", "Stop34,Stop36"},
        {false, "", "1", "Stop39 0 0 0,Stop3A"},  // a word without meanings
    };
    for (const Case& c : cases) {
        const QString states = QString::fromLatin1(c.states);
        QString texts(states.size(), u'あ');
        const DerivedItemState d = deriveItemState(c.sentence, parts(texts), parts(states));
        EXPECT_EQ(d.state, QString::fromLatin1(c.expected)) << c.states;
        EXPECT_EQ(d.messages.join(u','), QString::fromLatin1(c.messages)) << c.states;
    }
}

TEST(DerivedItemState, ChangeArraysFollowCourseKindAndLevel)
{
    StatisticsCounters c;
    struct Case {
        QString course, kind;
        StatisticsCounters::States* expected;
    } cases[] = {
        {"0", "1", &c.記憶単熟中学増}, {"0", "2", &c.記憶単熟高校増}, {"1", "1", &c.記憶単熟高校増},
        {"1", "2", &c.記憶単熟中学増}, {"2", "1", &c.記憶単熟専門増}, {"2", "2", &c.記憶単熟高校増},
        {"2", "3", &c.記憶単熟中学増}, {"0", "3", nullptr},              {"1", "B", nullptr},
    };
    for (const Case& k : cases)
        EXPECT_EQ(wordChangeArray(c, k.course, k.kind), k.expected) << k.course.toStdString() << k.kind.toStdString();
    EXPECT_EQ(&sentenceChangeArray(c, "04"), &c.記憶文中学増);
    EXPECT_EQ(&sentenceChangeArray(c, "05"), &c.記憶文高校増);
    EXPECT_EQ(&sentenceChangeArray(c, "09"), &c.記憶文専門増);
}

class DrillEnd : public DrillRun {
protected:
    void SetUp() override
    {
        DrillRun::SetUp();
        data = tmp.filePath("data");
        QDir().mkpath(data);
        SessionData& s = sessionData;
        s.UID = "000     ";
        s.wordTableName = "STDIC";
        s.dbPath = data;
        historyWorking = tmp.filePath("LexaHistory000");
        condWorking = tmp.filePath("LexaCond000");
        s.historyFilePathDefault = historyWorking;
        s.condFilePathDefault = condWorking;
        s.historyFilePath = data + "/LexaHistory000";
        s.condFilePath = data + "/LexaCond000";
    }
    // After createDb: the working folder is the fixture's, and the data folder holds an older copy.
    void placeFiles()
    {
        SessionData& s = sessionData;
        s.dbPathDefault = QFileInfo(fx.path()).path();
        s.dbFilePath = data + "/LexaDB000.mdb";
        ASSERT_TRUE(QFile::copy(fx.path(), s.dbFilePath));
        ASSERT_TRUE(platform::writeCp932Lines(historyWorking, {"earlier line"}).ok());
        // As the sign-in leaves it: the working copies came from the data folder's files as they are.
        for (LearnerFile file : {LearnerFile::Database, LearnerFile::History, LearnerFile::Conditions})
            noteDataFolderCopy(file);
    }
    // Another connection that writes a row and keeps its transaction open: a save cannot write until
    // it rolls back.
    std::shared_ptr<platform::Database> holdWriteLock()
    {
        auto blocker = fx.open();
        EXPECT_TRUE(blocker->BeginTrans());
        auto rs = blocker->OpenRecordset(BDIC);
        EXPECT_TRUE(rs->AddNew() && rs->setField(fld文番, "999998") && rs->Update());
        return blocker;
    }
    LEXA3* words(const std::vector<WordRow>& rows)
    {
        createDb({.stdic = rows});
        placeFiles();
        practiceConditions.condMethod = "2";
        LEXA3* screen = run();
        statisticsCounters.記憶単熟高校 = {3, 4, 5};
        statisticsCounters.記憶単熟中学 = {0, 0, 0};
        return screen;
    }
    // F6 answered Yes (the dialogs answer Yes unless told otherwise).
    void pressEnd() { f->Command1(5)->setValue(true); }

    // A row of the data folder's copy, or of the working copy.
    static QStringList row(const QString& path, const QString& table, const QString& keyField, const QString& key)
    {
        int errNo = 0;
        auto db = platform::DbEngine::OpenDatabase(path, platform::ProgramSettings::studyDbPassword(), errNo);
        if (!db)
            return {"unreadable"};
        auto rs = db->OpenRecordset(table);
        rs->setIndex(keyField);
        rs->Seek("=", key);
        if (rs->NoMatch())
            return {"missing"};
        QStringList out;
        for (const QString& field : {fld記憶, fld回数, table == BDIC ? fld問正コ : fld発同日コ})
            out << rs->text(field);
        if (table != BDIC)
            out << rs->text(fld英語);
        return out;
    }
    // The stored statistics record of a database, applied to fresh counters.
    static StatisticsCounters storedStatistics(const QString& path)
    {
        const QStringList r = row(path, BDIC, fld文番, statisticsRowKey);
        statisticsCounters = {};
        EXPECT_TRUE(applyStatisticsRecord(r.value(2)));
        return statisticsCounters;
    }
    QStringList historyLines(const QString& path) const
    {
        QStringList lines;
        platform::readCp932Lines(path, lines);
        return lines;
    }

    QString data, historyWorking, condWorking;
    platform::ScopedRecordingPower power;
};

TEST_F(DrillEnd, F6StoresTheItemsTheStatisticsAndTheHistoryAndCopiesThemBack)
{
    words({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
           {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})}});
    answer("apple");  // 全然 → うろ覚え
    moveOn();
    pressEnd();

    EXPECT_EQ(dialogs->messages().first(), "終了しますか？");
    EXPECT_EQ(programEnds, 1);
    const QStringList apple = row(sessionData.dbFilePath, STDIC, fld英語, "apple");
    EXPECT_EQ(apple.mid(0, 2), QStringList({"1", "01"}));
    EXPECT_TRUE(apple.value(2).contains("101りんご^")) << apple.value(2).toStdString();
    // The change of this run is in the stored counts: 全然 5 → 4, うろ覚え 4 → 5.
    const StatisticsCounters stored = storedStatistics(sessionData.dbFilePath);
    EXPECT_EQ(stored.記憶単熟高校, (StatisticsCounters::States{3, 5, 4}));
    // One more history line, copied to the data folder; the working history and conditions removed.
    const QStringList lines = historyLines(sessionData.historyFilePath);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.first(), "earlier line");
    EXPECT_FALSE(QFileInfo::exists(historyWorking));
    EXPECT_FALSE(QFileInfo::exists(condWorking));
    EXPECT_TRUE(QFileInfo::exists(sessionData.condFilePath));
    EXPECT_EQ(power.recorder.powerOffs, 0);
}

TEST_F(DrillEnd, AFolderNameTheHistoryCannotHoldIsKeptWithQuestionMarksAndToldOnce)
{
    words({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
           {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})}});
    practiceConditions.lessonFolder = lessons + "/Café";
    pressEnd();
    const QStringList history = historyLines(sessionData.historyFilePath);
    ASSERT_EQ(history.size(), 2);
    EXPECT_TRUE(history.last().contains("Caf?")) << history.last().toStdString();
    QStringList conditions;
    ASSERT_TRUE(platform::readCp932Lines(sessionData.condFilePath, conditions).ok());
    ASSERT_EQ(conditions.size(), 1);
    EXPECT_TRUE(conditions.first().contains("Caf?"));
    int told = 0;
    for (const QString& m : dialogs->messages())
        told += m.contains("「?」に置き換えて") && m.contains("Café");
    EXPECT_EQ(told, 1);
}

TEST_F(DrillEnd, CaseTwinsAreWrittenToTheirOwnRowAndAMissingRowIsNotCounted)
{
    words({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
           {"Apple", "01", "0", "00", wordRecord("", {}, {{"アップル社"}})},
           {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})}});
    // Every item asked and raised to 完全 in memory; "bear" vanished from the table meanwhile.
    for (int i = 1; i <= drillItems.itemCount; ++i) {
        drillItems.itemAsked[size_t(i)] = true;
        drillItems.itemRecord[size_t(i)].replace("|000", "|203");
        drillItems.itemPracticeCount[size_t(i)] = 3;
    }
    {
        auto db = fx.open();
        auto rs = db->OpenRecordset(STDIC);
        rs->setIndex(fld英語);
        rs->Seek("=", "bear");
        ASSERT_FALSE(rs->NoMatch());
        rs->Delete();
    }
    pressEnd();

    EXPECT_EQ(row(sessionData.dbFilePath, STDIC, fld英語, "apple").mid(0, 2), QStringList({"2", "03"}));
    EXPECT_TRUE(dialogs->messages().contains("No Match rsTDIC :##bear##"));
    const QString capitalised = [&] {
        int errNo = 0;
        auto db = platform::DbEngine::OpenDatabase(sessionData.dbFilePath, platform::ProgramSettings::studyDbPassword(), errNo);
        auto rs = db->OpenRecordset(STDIC);
        rs->setIndex(fld英語);
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            if (rs->text(fld英語) == "Apple")
                return rs->text(fld記憶) + rs->text(fld発同日コ);
        return QString();
    }();
    EXPECT_TRUE(capitalised.startsWith("2") && capitalised.contains("アップル社")) << capitalised.toStdString();
    // Two items 全然 → 完全 counted; bear's change was not.
    EXPECT_EQ(storedStatistics(sessionData.dbFilePath).記憶単熟高校, (StatisticsCounters::States{5, 4, 3}));
}

TEST_F(DrillEnd, AMissingSentenceRowIsPassedOverAndTheOthersStored)
{
    createDb({.bdic = {{"500001", "0", "00", sentenceRecord("問1", {{"I am."}})},
                       {"500002", "0", "00", sentenceRecord("問2", {{"You are."}})}}});
    placeFiles();
    practiceConditions.condMethod = "4";
    run();
    for (int i = 1; i <= 2; ++i) {
        drillItems.itemAsked[size_t(i)] = true;
        drillItems.itemRecord[size_t(i)].replace("|000", "|002");
    }
    {
        auto db = fx.open();
        auto rs = db->OpenRecordset(BDIC);
        rs->setIndex(fld文番);
        rs->Seek("=", "500001");
        rs->Delete();
    }
    pressEnd();
    EXPECT_EQ(row(sessionData.dbFilePath, BDIC, fld文番, "500001").first(), "missing");
    EXPECT_EQ(row(sessionData.dbFilePath, BDIC, fld文番, "500002").first(), "2");
    EXPECT_EQ(programEnds, 1);
}

TEST_F(DrillEnd, AFailedSaveIsOfferedAgainAndStoredOnce)
{
    words({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
           {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})}});
    answer("apple");
    moveOn();
    // The lock is held until the learner is asked whether to try again.
    auto blocker = holdWriteLock();
    int asked = 0;
    dialogs->onShown = [&](const platform::ScriptedDialogs::Shown& box) {
        if (box.prompt.contains("もう一度保存しますか")) {
            ++asked;
            blocker->Rollback();
        }
    };
    pressEnd();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(row(sessionData.dbFilePath, STDIC, fld英語, "apple").first(), "1");
    EXPECT_EQ(storedStatistics(sessionData.dbFilePath).記憶単熟高校, (StatisticsCounters::States{3, 5, 4}));
    EXPECT_EQ(historyLines(sessionData.historyFilePath).size(), 2);
}

TEST_F(DrillEnd, ASaveGivenUpLeavesEverythingAsItWasAndDeletesNothing)
{
    words({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
           {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})}});
    answer("apple");
    moveOn();
    auto blocker = holdWriteLock();
    autoEndSettings.autoEndAction = "MShut";
    dialogs->queueAnswer(Yes);  // 終了しますか？
    dialogs->queueAnswer(No);   // try again?
    f->Command1(5)->setValue(true);
    blocker->Rollback();

    EXPECT_EQ(row(fx.path(), STDIC, fld英語, "apple").first(), "0");
    EXPECT_EQ(drillItems.itemState[1], "0");
    EXPECT_EQ(statisticsCounters.記憶単熟高校, (StatisticsCounters::States{3, 4, 5}));
    EXPECT_EQ(historyLines(historyWorking), QStringList({"earlier line"}));
    EXPECT_TRUE(QFileInfo::exists(historyWorking));
    EXPECT_EQ(power.recorder.powerOffs, 0);
    EXPECT_EQ(programEnds, 1);
}

TEST_F(DrillEnd, PowerOffOnlyForAStoredShutEndWithEveryCopyMade)
{
    struct Case {
        const char* mode;
        bool dataFolderGone;
        int powerOffs;
    } cases[] = {{"MShut", false, 1}, {"RShut", false, 1}, {"MEnd", false, 0}, {"", false, 0}, {"MShut", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        power.recorder.powerOffs = 0;
        words({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
               {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})}});
        if (c.dataFolderGone)
            QDir(data).removeRecursively();
        autoEndSettings.autoEndAction = c.mode;
        dialogs->shown.clear();
        pressEnd();
        EXPECT_EQ(power.recorder.powerOffs, c.powerOffs);
        // A copy that failed is named, and the working copies stay.
        EXPECT_EQ(QFileInfo::exists(historyWorking), c.dataFolderGone);
        if (c.dataFolderGone) {
            EXPECT_TRUE(dialogs->messages().last().contains("コピーできませんでした"));
        }
        settle();
        platform::Forms::resetForTests();
        QFile::remove(fx.path());
        QDir().mkpath(data);
        QFile::remove(sessionData.dbFilePath);
    }
}

// From the save until every file is back in the data folder the working copies count as the newer ones:
// a copy-back that fails leaves the marker for the next sign-in. The copies keep the data folder's modes.
TEST_F(DrillEnd, TheMarkerOfNewerWorkingCopiesStaysUntilEveryFileIsBack)
{
    auto modeOf = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    struct Case {
        const char* name;
        bool historyRefused;
    } cases[] = {{"every file copied", false}, {"the history refused", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        words({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
               {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})}});
        ASSERT_TRUE(platform::writeCp932Lines(sessionData.historyFilePath, {"earlier line"}).ok());
        for (const QString& path : {sessionData.dbFilePath, sessionData.historyFilePath})
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        if (c.historyRefused)
            platform::refuseWritesForTests(sessionData.historyFilePath);
        answer("apple");
        moveOn();
        dialogs->shown.clear();
        pressEnd();

        EXPECT_EQ(QFileInfo::exists(copyBackMarkerPath()), c.historyRefused);
        EXPECT_EQ(dialogs->messages().last().contains("コピーできませんでした"), c.historyRefused);
        // And what to do: the results wait in the working folder.
        EXPECT_EQ(dialogs->messages().last().endsWith(copyBackAdvice()), c.historyRefused);
        EXPECT_EQ(row(sessionData.dbFilePath, STDIC, fld英語, "apple").first(), "1");
        EXPECT_EQ(modeOf(sessionData.dbFilePath), 0600);
        EXPECT_EQ(modeOf(sessionData.historyFilePath), 0600);
        EXPECT_EQ(historyLines(sessionData.historyFilePath).size(), c.historyRefused ? 1 : 2);
        platform::clearRefusedWritesForTests();
        settle();
        platform::Forms::resetForTests();
        QFile::remove(fx.path());
        QFile::remove(copyBackMarkerPath());
        QDir(data).removeRecursively();
        QDir().mkpath(data);
    }
}

// A kept copy the learner was not told of is named at the drill's end, and only once it has been shown
// is it listed as told, so that a kill in between names it again rather than never.
TEST_F(DrillEnd, AKeptCopyIsShownBeforeItIsListedAsTold)
{
    words({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
           {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})}});
    const QString kept = data + "/LexaDB000.mdb.unmerged-saved-20261201-0900";
    ASSERT_TRUE(QFile::copy(sessionData.dbFilePath, kept));
    bool shownFirst = false, listed = false;
    platform::setReplaceHookForTests([&](const QString& target, platform::ReplaceStep step) {
        if (target == data + "/LexaKeptTold000" && step == platform::ReplaceStep::Created) {
            listed = true;
            shownFirst = dialogs->messages().join("|").contains(kept + " ");
        }
    });
    answer("apple");
    moveOn();
    pressEnd();
    platform::setReplaceHookForTests({});
    EXPECT_TRUE(listed);
    EXPECT_TRUE(shownFirst) << qPrintable(dialogs->messages().join("|"));
    // The names; below each, a line of its drills.
    QStringList toldList = historyLines(data + "/LexaKeptTold000");
    toldList.removeIf([](const QString& line) { return line.startsWith('\t'); });
    EXPECT_EQ(toldList, QStringList{"LexaDB000.mdb.unmerged-saved-20261201-0900"});
}

TEST_F(DrillEnd, F7SavesKeepsTheWorkingFilesAndReturnsToTheConditions)
{
    words({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
           {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})}});
    answer("apple");
    moveOn();
    f->Command1(6)->setValue(true);
    settle();
    EXPECT_EQ(dialogs->messages().first(), "このレッスンファイルを終了して別のレッスンファイルに変更しますか");
    EXPECT_EQ(programEnds, 0);
    EXPECT_FALSE(platform::Forms::isLoaded<LEXA3>());
    EXPECT_TRUE(platform::Forms::get<LEXA2>()->isVisible());
    EXPECT_EQ(row(sessionData.dbFilePath, STDIC, fld英語, "apple").first(), "1");
    EXPECT_TRUE(QFileInfo::exists(historyWorking));
    EXPECT_EQ(historyLines(sessionData.historyFilePath).size(), 2);
}

TEST_F(DrillEnd, TheCloseBoxAsksFirst)
{
    words({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
           {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})}});
    answer("apple");
    moveOn();
    dialogs->queueAnswer(No);
    platform::Forms::Unload(f);
    EXPECT_TRUE(platform::Forms::isLoaded<LEXA3>());
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(row(sessionData.dbFilePath, STDIC, fld英語, "apple").first(), "0");

    dialogs->queueAnswer(Yes);
    platform::Forms::Unload(f);
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(row(sessionData.dbFilePath, STDIC, fld英語, "apple").first(), "1");
    EXPECT_EQ(dialogs->messages().count("終了しますか？"), 2);
}

}  // namespace

// F10, an automatic end by records set in the listening play, and the drill's end once the play has closed.
TEST_F(DrillEnd, AnAutomaticEndByRecordsStoresTheDrillAndPowersOffOnlyForShut)
{
    for (const char* mode : {"REnd", "RShut"}) {
        SCOPED_TRACE(mode);
        const bool shut = QByteArray(mode) == "RShut";
        power.recorder.powerOffs = 0;
        programEnds = 0;
        listeningPlayState = {};
        words({{"apple", "01", "0", "00", wordRecord("", {}, {{"\uE000りんご"}})},
               {"bear", "01", "0", "00", wordRecord("", {}, {{"\uE000くま"}})}});
        modals->queue<LEXAEJ>([&](LEXAEJ* play) {
            modals->queue<AutoEnd>([&](AutoEnd* d) {
                QTest::mouseClick((shut ? d->Text3 : d->Text4)->editor(), Qt::LeftButton);
                d->Command1->setValue(true);
            });
            play->menu1->action()->trigger();
            for (int i = 0; i < 5 && platform::Forms::isLoaded<LEXAEJ>(); ++i) {
                play->ejTimer1_Timer();  // English
                if (i == 0)
                    play->Command2->setValue(true);  // "知っている" on apple
                play->ejTimer1_Timer();  // Japanese
                play->ejTimer2_Timer();
            }
        });
        dialogs->shown.clear();
        key(Qt::Key_F10);
        settle();
        EXPECT_FALSE(platform::Forms::isLoaded<LEXAEJ>());
        EXPECT_EQ(autoEndSettings.autoEndAction, QString::fromLatin1(mode));
        EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(" / ").toStdString();
        EXPECT_EQ(programEnds, 1);
        EXPECT_EQ(power.recorder.powerOffs, shut ? 1 : 0);
        // The raise is stored in the data folder's copy.
        EXPECT_EQ(row(sessionData.dbFilePath, STDIC, fld英語, "apple").first(), "1");
        settle();
        platform::Forms::resetForTests();
        QFile::remove(fx.path());
        QFile::remove(sessionData.dbFilePath);
        autoEndSettings = {};
    }
}
