// Recounting memory states from the statistics screen's menus and the specialist-table chooser: what
// is counted, what stays, the tab the learner is shown, and databases or tables that cannot be read.
#include "StatisticsScreenFixture.h"

#include "conditions/LEXA2.h"
#include "conditions/WorkingStudyDb.h"
#include "platform/text/VbText.h"
#include "statistics/LEXA9.h"
#include "statistics/MemoryRecount.h"
#include "study/database/StudyDb.h"

#include <QBarSeries>
#include <QtTest/QTest>

namespace {

using platform::Forms;
using States = StatisticsCounters::States;
namespace mb = platform::mb;

const QString marlith = QStringLiteral("Marlith");

// Builds a word row whose second field is always "01"; the state goes in as given, so a blank
// string (egg), an out-of-range "7" (fig) and a null QVariant (hat) can be tried. The expected 中学
// count of 1, 1, 2 shows that none of the three is counted.
WordRow word(const char* headword, QVariant state) { return {QString::fromUtf8(headword), QStringLiteral("01"), state}; }
SentenceRow sentence(const char* number, QVariant state) { return {QString::fromUtf8(number), state}; }

// 中学: 1 完全, 1 うろ覚え, 2 全然 before the first "zzzz" headword; 高校 empty; Marlith 2, 1, 0;
// sentences 中学 0, 1, 1, 高校 1, 0, 1, 専門 0, 1, 0. The course is 中学 with Marlith chosen.
StudyDbContent learnerData()
{
    // No high-school word rows are given, so the 高校 recount finds an empty table and gives 0, 0,
    // 0. The last BDIC row is the course row keyed by courseRowKey rather than a sentence.
    return {.jtdic = {word("apple", "2"), word("book", "1"), word("cat", "0"), word("dog", "0"), word("egg", QString()),
                      word("fig", "7"), word("hat", QVariant()), word("zzzz", "2"), word("ZZZZZ", "2")},
            .bdic = {sentence("012345", "0"), sentence("412345", "1"), sentence("512345", "2"), sentence("812345", "0"),
                     sentence("912345", "1"), sentence("A12345", "2"), {courseRowKey, QStringLiteral("0"), {}, marlith}},
            .specialist = {{marlith, {word("alpha", "2"), word("beta", "2"), word("gamma", "1")}}}};
}

// Fixture for the recount menus; its subclass Chooser reuses loadMarked, watch and seenBoxes for
// the specialist-table chooser.
class Recount : public StatisticsScreenFixture {
protected:
    // Every memory-state array set to 9, 9, 9 and the time and practice figures drawn, so that what a
    // recount changes stands out.
    LEXAstate* loadMarked()
    {
        LEXAstate* f = loadOn(learnerData());
        markCounts();
        // Nonzero time and count figures fill the grids that timeAndCountCells reads, so a recount
        // that redrew them wrongly would show.
        statisticsCounters.時間中学 = {5400, 1800, 7200};
        statisticsCounters.回数高校 = {10, 20, 30};
        // Redraws the screen so that the grids show the 9s and these figures before any recount
        // runs.
        f->DispAchieve();
        return f;
    }
    static void markCounts()
    {
        // Writes through the pointers from arrays(), so the shared counters are reset in place and
        // each case can start again from 9, 9, 9.
        for (States* a : arrays())
            *a = {9, 9, 9};
    }
    static std::array<States*, 6> arrays()
    {
        StatisticsCounters& c = statisticsCounters;
        // The order is words 中学, 高校, 専門, then sentences 中学, 高校, 専門; Case::expected follows the
        // same order index by index.
        return {&c.記憶単熟中学, &c.記憶単熟高校, &c.記憶単熟専門, &c.記憶文中学, &c.記憶文高校, &c.記憶文専門};
    }
    static QStringList timeAndCountCells(LEXAstate* f)
    {
        QStringList cells;
        // Grids 2 to 4 only, rows from 1 and columns 1 to 3, which skips the header row and label
        // column. Grid 1 is left out because a recount redraws it.
        for (int g = 2; g <= 4; ++g)
            for (int r = 1; r < f->grid(g)->Rows(); ++r)
                for (int c = 1; c <= 3; ++c)
                    cells << f->grid(g)->TextMatrix(r, c);
        return cells;
    }
    // At each box: the tab selected, whether the screen takes input, and its pointer.
    struct Seen {
        QString prompt;
        int tab;
        bool enabled;
        int pointer;
    };
    void watch(LEXAstate* f)
    {
        QList<Seen>* seen = &seenBoxes;
        // Records the screen's state at the moment each box appears, so the tab and pointer shown
        // during a recount can be checked, not just the state afterwards. The pointer to the
        // member stays valid for the fixture's life; each call replaces any earlier callback.
        dialogs->onShown = [f, seen](const platform::ScriptedDialogs::Shown& box) {
            seen->append({box.prompt, f->TabStrip1->SelectedIndex(), f->isEnabled(), f->MousePointer()});
        };
    }
    // True when there is no database handle or it is no longer open, which every path through a
    // recount is expected to leave behind.
    static bool dbClosed() { return !sessionData.dbLEXA12K || !sessionData.dbLEXA12K->isOpen(); }

    QList<Seen> seenBoxes;
};

TEST_F(Recount, EachMenuCountsItsTableOnlyAndShowsItsTab)
{
    struct Case {
        const char* what;
        void (LEXAstate::*menu)();
        int tabBefore;
        std::array<States, 6> expected;  // 9, 9, 9 where the menu counts nothing
        int pointerAtQuestion;           // the word tables show the hourglass before they ask
        int tabAtMessage;
        // The word menus end on tab 4 whatever tab they started on, while the sentence menu ends
        // on the tab it started from.
        int tabAfter;
    };
    const States marked{9, 9, 9};
    // The tab at the message is the word table's own tab (1 for 中学, 2 for 高校); the sentence menu
    // keeps tab 2 or 4 as it was.
    const Case cases[] = {
        {"中学単熟", &LEXAstate::menu11_Click, 2, {States{1, 1, 2}, marked, marked, marked, marked, marked}, platform::vbHourglass, 1, 4},
        {"高校単熟, empty table", &LEXAstate::menu12_Click, 1, {marked, States{0, 0, 0}, marked, marked, marked, marked}, platform::vbHourglass, 2, 4},
        {"文 from 高校", &LEXAstate::menu14_Click, 2,
         {marked, marked, marked, States{0, 1, 1}, States{1, 0, 1}, States{0, 1, 0}}, platform::vbDefault, 2, 2},
        {"文 from 中高専", &LEXAstate::menu14_Click, 4,
         {marked, marked, marked, States{0, 1, 1}, States{1, 0, 1}, States{0, 1, 0}}, platform::vbDefault, 4, 4},
    };
    LEXAstate* f = loadMarked();
    watch(f);
    // Taken once before the loop, so every case is compared with the screen and file as they were
    // before any recount.
    const QStringList figures = timeAndCountCells(f);
    const QByteArray file = fileBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        markCounts();
        f->TabStrip1->setSelectedIndex(c.tabBefore);
        // The click handler is called after the index is set, as a learner's click does both.
        f->TabStrip1_Click();
        seenBoxes.clear();
        // Both records are cleared so that index 0 is this case's question; no answer is queued,
        // and the recount goes ahead.
        dialogs->shown.clear();
        (f->*c.menu)();

        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(*arrays()[size_t(i)], c.expected[size_t(i)]) << i;
        // Exactly two boxes: the yes/no question, then the done message.
        ASSERT_EQ(seenBoxes.size(), 2);
        EXPECT_EQ(seenBoxes[0].prompt, recountQuestionText);
        EXPECT_EQ(dialogs->shown[0].buttons, mb::YesNo);
        EXPECT_EQ(seenBoxes[0].pointer, c.pointerAtQuestion);
        EXPECT_EQ(seenBoxes[1].prompt, recountDoneText);
        EXPECT_EQ(seenBoxes[1].tab, c.tabAtMessage);
        EXPECT_TRUE(seenBoxes[1].enabled);
        EXPECT_EQ(f->TabStrip1->SelectedIndex(), c.tabAfter);
        // frontPage is zero-based, one less than the tab index.
        EXPECT_EQ(frontPage(f), c.tabAfter - 1);
        EXPECT_FALSE(f->recountDone);
        EXPECT_TRUE(f->isEnabled());
        EXPECT_EQ(f->MousePointer(), platform::vbDefault);
        EXPECT_TRUE(dbClosed());
        // The new counts are drawn; study time and practice counts stay as they were.
        EXPECT_EQ(f->grid(1)->TextMatrix(1, 3), QString::number(c.expected[0][2]));
        EXPECT_EQ(timeAndCountCells(f), figures);
    }
    // A recount lives in memory only, until the next drill stores it.
    EXPECT_EQ(fileBytes(), file);
}

TEST_F(Recount, AnsweringNoChangesNothing)
{
    LEXAstate* f = loadMarked();
    const QByteArray file = fileBytes();
    for (auto menu : {&LEXAstate::menu11_Click, &LEXAstate::menu12_Click, &LEXAstate::menu14_Click}) {
        f->TabStrip1->setSelectedIndex(2);
        dialogs->shown.clear();
        // The queued No is used by this menu's question only, so it is queued again for each menu.
        dialogs->queueAnswer(mb::No);
        {
            // No database is touched: even a locked one gives no message.
            ExclusiveDbLock lock(db.path(), platform::ProgramSettings::studyDbPassword());
            (f->*menu)();
        }
        // Only the question appears; no failure message follows, even with the database locked, so
        // it was never opened.
        EXPECT_EQ(dialogs->messages(), QStringList{recountQuestionText});
        for (States* a : arrays())
            EXPECT_EQ(*a, (States{9, 9, 9}));
        // Tab 2 stays, unlike the yes answer, where the word menus move to another tab.
        EXPECT_EQ(f->TabStrip1->SelectedIndex(), 2);
        EXPECT_EQ(f->MousePointer(), platform::vbDefault);
    }
    EXPECT_EQ(fileBytes(), file);
}

// A database that cannot be opened, a table that is missing and a table that cannot be read are each
// reported with their error number; the figures, the tab and the screen stay as they were.
TEST_F(Recount, DatabaseOrTableThatCannotBeReadIsReportedAndChangesNothing)
{
    LEXAstate* f = loadMarked();
    {
        std::shared_ptr<platform::Database> d = db.open();
        // STDIC is replaced by a table with only an 英語 column and one row, so the 高校 recount has a
        // row without a 記憶 field; BDIC is dropped outright. The 中学 word table is left intact for
        // the locked cases.
        ASSERT_TRUE(platform::DbEngine::executeSchema(*d, QStringLiteral("DROP TABLE \"STDIC\"")));
        ASSERT_TRUE(platform::DbEngine::executeSchema(
            *d, QStringLiteral("CREATE TABLE \"STDIC\" (\"英語\" TEXT); CREATE INDEX \"STDIC_英語\" ON \"STDIC\" (\"英語\")")));
        auto rs = d->OpenRecordset(STDIC);
        rs->AddNew();
        rs->setField(fld英語, QStringLiteral("apple"));
        ASSERT_TRUE(rs->Update());
        ASSERT_TRUE(platform::DbEngine::executeSchema(*d, QStringLiteral("DROP TABLE \"BDIC\"")));
        d->Close();
    }
    // Read after the schema changes, so the final comparison sees only what the recounts did.
    const QByteArray file = fileBytes();
    struct Case {
        const char* what;
        void (LEXAstate::*menu)();
        bool locked;
        QString table;  // "" for the database
        int errNo;
    };
    const Case cases[] = {
        {"中学単熟, locked", &LEXAstate::menu11_Click, true, QString(), platform::dberr::Locked},
        {"文, locked", &LEXAstate::menu14_Click, true, QString(), platform::dberr::Locked},
        {"高校単熟, no 記憶 field", &LEXAstate::menu12_Click, false, STDIC, platform::dberr::ItemNotFound},
        {"文, no table", &LEXAstate::menu14_Click, false, BDIC, platform::dberr::NoSuchTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f->TabStrip1->setSelectedIndex(2);
        dialogs->shown.clear();
        {
            std::unique_ptr<ExclusiveDbLock> lock;
            // The lock lives only in this block, so it is released after the menu call and the
            // next case starts unlocked.
            if (c.locked)
                lock = std::make_unique<ExclusiveDbLock>(db.path(), platform::ProgramSettings::studyDbPassword());
            (f->*c.menu)();
        }
        // The question comes first and the failure second; the failure text carries the table
        // name, or none for the database, and the error number.
        ASSERT_EQ(dialogs->messages().size(), 2);
        EXPECT_EQ(dialogs->messages()[1], recountFailedText(c.table, c.errNo));
        for (States* a : arrays())
            EXPECT_EQ(*a, (States{9, 9, 9}));
        // The memory grid still shows 9, so a failure does not redraw the screen.
        EXPECT_EQ(f->grid(1)->TextMatrix(1, 1), QStringLiteral("9"));
        EXPECT_EQ(f->TabStrip1->SelectedIndex(), 2);
        EXPECT_TRUE(f->isEnabled());
        EXPECT_EQ(f->MousePointer(), platform::vbDefault);
        EXPECT_TRUE(dbClosed());
        EXPECT_FALSE(f->recountDone);
    }
    EXPECT_EQ(fileBytes(), file);
}

TEST_F(Recount, ScreenLoadedWithoutFiguresGetsOnlyTheMemoryStates)
{
    ASSERT_TRUE(db.create(learnerData()));
    sessionData.dbFilePathDefault = db.path();
    LEXAstate* f = nullptr;
    {
        // Locked at sign-in: the screen shows blanks and says so.
        ExclusiveDbLock lock(db.path(), platform::ProgramSettings::studyDbPassword());
        // The screen is loaded while the lock is held, so its figures are never read.
        f = Forms::get<LEXAstate>();
    }
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_FALSE(f->figuresRead);
    f->menu11_Click();
    // The recount still fills the memory grid: "1" is the one 完全 中学 word.
    EXPECT_EQ(f->grid(1)->TextMatrix(1, 1), QStringLiteral("1"));
    // The time and count grids stay blank rather than showing zeros, since they were never read.
    EXPECT_EQ(f->grid(2)->TextMatrix(1, 1), QString());
    EXPECT_EQ(f->grid(3)->TextMatrix(4, 1), QString());
    EXPECT_FALSE(f->chart(1)->series()->barSets().isEmpty());
    // Chart 1 gets bar sets from the recount; chart 7 stays empty.
    EXPECT_TRUE(f->chart(7)->series()->barSets().isEmpty());
}

class Chooser : public Recount {
protected:
    LEXA9* open(LEXAstate* f)
    {
        // Opening the chooser goes through the statistics screen's menu, as the learner would.
        f->menu13_Click();
        EXPECT_TRUE(Forms::isLoaded<LEXA9>());
        return Forms::get<LEXA9>();
    }
    static QStringList listed(LEXA9* d)
    {
        QStringList out;
        for (int i = 0; i < d->Combo2->ListCount(); ++i)
            out << d->Combo2->List(i);
        return out;
    }
};

TEST_F(Chooser, ListsSpecialistTablesByExactNamesThatFitTheField)
{
    const QString name25(25, u'm');
    const QString name26(26, u'n');
    StudyDbContent content = learnerData();
    // Tables whose names start with USys or MSys are left out, but usysB is kept because its case
    // differs. The 26-character name is longer than the 25-character field. The expected list
    // keeps the order in which the remaining tables were added.
    for (const QString& t : {QStringLiteral("USysA"), QStringLiteral("usysB"), QStringLiteral("MSysC"), name26, name25})
        content.specialist.push_back({t, {}});
    LEXAstate* f = loadOn(content);
    LEXA9* d = open(f);
    EXPECT_EQ(listed(d), (QStringList{marlith, QStringLiteral("usysB"), name25}));
    EXPECT_EQ(d->Caption(), QStringLiteral("専門ＤＢの指定"));
    EXPECT_EQ(d->Label1->Caption(), QStringLiteral("専門ＤＢを選択して下さい。"));
    EXPECT_TRUE(d->isVisible());
    // The chooser has no parent and is not modal, so the statistics screen stays enabled beside
    // it.
    EXPECT_EQ(d->parentWidget(), nullptr);
    EXPECT_FALSE(d->isModal());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(dbClosed());

    // Keys typed into the box change nothing: the choice is made with the mouse.
    const QString before = d->Combo2->Text();
    QTest::keyClicks(d->Combo2, "x");
    QTest::keyClick(d->Combo2, Qt::Key_Down);
    EXPECT_EQ(d->Combo2->Text(), before);
}

TEST_F(Chooser, PreselectsTheStoredNameOrTheFirstTable)
{
    struct Case {
        const char* what;
        QString stored;
        QString shown;
    };
    const QString gone = platform::fixedWidth(QStringLiteral("Gone"), 25);
    const Case cases[] = {
        {"blank", QString(25, u' '), marlith},
        {"stored", platform::fixedWidth(marlith, 25), platform::fixedWidth(marlith, 25)},
        {"no longer in the database", gone, gone},
    };
    LEXAstate* f = loadOn(learnerData());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        practiceConditions.specialistTableName = c.stored;
        EXPECT_EQ(open(f)->Combo2->Text(), c.shown);
        // Unloaded after each case, so the next open loads afresh and preselects again; a chooser
        // that is only hidden keeps its text.
        Forms::Unload<LEXA9>();
    }
}

TEST_F(Chooser, OkStoresTheNameAndRecountsOnYes)
{
    struct Case {
        const char* what;
        QString chosen;
        int answer;  // to the question, when it is asked
        QStringList messages;
        States counted;
        int tabAfter;
    };
    const QString question = recountQuestionText;
    const Case cases[] = {
        {"yes", marlith, mb::Yes, {question, recountDoneText}, {2, 1, 0}, 4},
        {"no", marlith, mb::No, {question}, {9, 9, 9}, 1},
        {"not found", QStringLiteral("Gone"), mb::Yes, {specialistTableMissingText(QStringLiteral("Gone"))}, {9, 9, 9}, 1},
        {"empty name", QString(), mb::Yes, {QStringLiteral("専門単熟DB  が見つかりません。「中学／高校／専門の選択」で指定し直してください。")},
         {9, 9, 9}, 1},
    };
    LEXAstate* f = loadMarked();
    watch(f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        markCounts();
        f->TabStrip1->setSelectedIndex(1);
        LEXA9* d = open(f);
        d->Combo2->setText(c.chosen);
        seenBoxes.clear();
        dialogs->shown.clear();
        // Where the table is not found or the name is empty the question is never asked, and the
        // queued answer goes unused.
        dialogs->answers = {c.answer};
        d->Command1->setValue(true);

        // The chosen name is stored padded to 25 characters in every case, even when the table is
        // missing or the name is empty.
        EXPECT_EQ(practiceConditions.specialistTableName, platform::fixedWidth(c.chosen, 25));
        EXPECT_EQ(dialogs->messages(), c.messages);
        EXPECT_EQ(statisticsCounters.記憶単熟専門, c.counted);
        EXPECT_EQ(statisticsCounters.記憶単熟中学, (States{9, 9, 9}));
        if (c.messages.size() == 2) {
            EXPECT_EQ(seenBoxes[1].tab, 3);  // the 専門 charts first, then the grids
        }
        EXPECT_EQ(f->TabStrip1->SelectedIndex(), c.tabAfter);
        // OK hides the chooser but leaves it loaded.
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(Forms::isLoaded<LEXA9>());
        EXPECT_TRUE(dbClosed());
        EXPECT_EQ(f->MousePointer(), platform::vbDefault);
        // The statistics screen shows the new name with its next redisplay.
        f->DispAchieve();
        EXPECT_EQ(f->Text1->Text(), platform::fixedWidth(c.chosen, 25));
    }
}

TEST_F(Chooser, TableThatCannotBeReadIsReportedAndCountsNothing)
{
    StudyDbContent content = learnerData();
    LEXAstate* f = loadOn(content);
    {
        std::shared_ptr<platform::Database> d = db.open();
        ASSERT_TRUE(platform::DbEngine::executeSchema(
            *d, QStringLiteral("CREATE TABLE \"Broken\" (\"英語\" TEXT); CREATE INDEX \"Broken_英語\" ON \"Broken\" (\"英語\")")));
        // Broken gets a row with 英語 only, so the recount finds no 記憶 field.
        auto rs = d->OpenRecordset(QStringLiteral("Broken"));
        rs->AddNew();
        rs->setField(fld英語, QStringLiteral("apple"));
        ASSERT_TRUE(rs->Update());
        d->Close();
    }
    markCounts();
    LEXA9* d = open(f);
    d->Combo2->setText(QStringLiteral("Broken"));
    dialogs->shown.clear();
    // The click handler is called directly; the question is answered by the default, and the
    // failure follows as the second message.
    d->Command1_Click();
    ASSERT_EQ(dialogs->messages().size(), 2);
    EXPECT_EQ(dialogs->messages()[1], recountFailedText(QStringLiteral("Broken"), platform::dberr::ItemNotFound));
    EXPECT_EQ(statisticsCounters.記憶単熟専門, (States{9, 9, 9}));

    // A locked database: the chooser lists nothing and says why.
    Forms::Unload<LEXA9>();
    dialogs->shown.clear();
    {
        ExclusiveDbLock lock(db.path(), platform::ProgramSettings::studyDbPassword());
        d = open(f);
    }
    EXPECT_EQ(d->Combo2->ListCount(), 0);
    ASSERT_EQ(dialogs->messages().size(), 1);
    // The failure message uses the error number that the failed open left in sessionData.
    EXPECT_EQ(dialogs->messages()[0], recountFailedText(QString(), sessionData.dbErrNo));
    EXPECT_TRUE(dbClosed());
}

TEST_F(Chooser, CancelHidesAndKeepsTheListTheCloseBoxUnloads)
{
    LEXAstate* f = loadMarked();
    f->TabStrip1->setSelectedIndex(2);
    LEXA9* d = open(f);
    d->Combo2->setText(QStringLiteral("x"));
    // Cancel hides the chooser, stores nothing and counts nothing, whatever text the box holds.
    d->Command2->setValue(true);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(Forms::isLoaded<LEXA9>());
    EXPECT_EQ(statisticsCounters.記憶単熟専門, (States{9, 9, 9}));
    EXPECT_EQ(f->TabStrip1->SelectedIndex(), 2);
    EXPECT_TRUE(f->recountDone);  // until the next redisplay
    EXPECT_EQ(practiceConditions.specialistTableName, platform::fixedWidth(marlith, 25));

    // A table added meanwhile is not listed until the chooser is loaded afresh.
    {
        std::shared_ptr<platform::Database> d2 = db.open();
        ASSERT_TRUE(platform::DbEngine::executeSchema(*d2, platform::schema::createWordTable(QStringLiteral("Zoology"))));
        d2->Close();
    }
    // The hidden chooser is shown again rather than loaded anew: it is the same object, with the
    // same list and text.
    EXPECT_EQ(open(f), d);
    EXPECT_EQ(listed(d), QStringList{marlith});
    EXPECT_EQ(d->Combo2->Text(), QStringLiteral("x"));

    d->close();  // the close box
    // Lets the queued close events run before the forms are checked.
    settle();
    EXPECT_FALSE(Forms::isLoaded<LEXA9>());
    EXPECT_TRUE(Forms::isLoaded<LEXAstate>());
    EXPECT_EQ(programEnds, 0);
    // Only a fresh load after the close box reads the table list again and finds Zoology.
    EXPECT_EQ(listed(open(f)), (QStringList{marlith, QStringLiteral("Zoology")}));
}

TEST_F(Chooser, GoesWithTheStatisticsScreen)
{
    struct Case {
        const char* what;
        bool hidden;
        std::function<void(LEXAstate*)> leave;
        int programEnds;
    };
    const Case cases[] = {
        {"次へ with it open", false, [](LEXAstate* f) { f->Command1(0)->setValue(true); }, 0},
        {"終了 with it hidden", true, [](LEXAstate* f) { f->Command2(2)->setValue(true); }, 1},
        {"close box with it open", false, [](LEXAstate* f) { f->close(); }, 1},
    };
    ASSERT_TRUE(db.create(learnerData()));
    sessionData.dbFilePathDefault = db.path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no forms loaded and no program end counted.
        Forms::resetForTests();
        programEnds = 0;
        LEXAstate* f = Forms::get<LEXAstate>();
        LEXA9* d = open(f);
        if (c.hidden)
            d->Command2_Click();
        c.leave(f);
        settle();
        EXPECT_FALSE(Forms::isLoaded<LEXA9>());
        EXPECT_FALSE(Forms::isLoaded<LEXAstate>());
        // The next screen, LEXA2, is loaded exactly when the program does not end.
        EXPECT_EQ(Forms::isLoaded<LEXA2>(), c.programEnds == 0);
        EXPECT_EQ(programEnds, c.programEnds);
    }
}

}  // namespace
