// The conditions screen's choices on real widgets: method and start option against the last run,
// the start-item list, the past conditions and the value boxes.
#include "ConditionsScreenFixture.h"
#include "conditions/LEXA2.h"
#include "platform/Settings.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/text/VbText.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"
#include "study/records/ConditionsRecord.h"
#include "support/FormsFixture.h"
#include "support/StudyDbFixture.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <functional>

using platform::Forms;
using platform::fixedWidth;

namespace {

// The history file path points into tmp even when no file exists there. Messages shown while the
// screen opens are cleared, so each check sees only the messages of its own steps.
class ConditionChoices : public ConditionsScreen {
protected:
    QString historyPath() const { return tmp.filePath("LexaCondtest"); }
    LEXA2* open(const QString& course)
    {
        sessionData.condFilePathDefault = historyPath();
        LEXA2* f = ConditionsScreen::open(course);
        dialogs->shown.clear();
        return f;
    }
    static QStringList items(platform::ComboBox* box)
    {
        QStringList list;
        for (int i = 0; i < box->ListCount(); ++i)
            list << box->List(i);
        return list;
    }
    // Headwords w0000, w0001 and so on, padded to four digits. For example, 250 rows run from
    // w0000 to w0249, and text order matches number order.
    static std::vector<WordRow> words(int count)
    {
        std::vector<WordRow> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({QStringLiteral("w%1").arg(i, 4, 10, QChar(u'0'))});
        return rows;
    }

};

// The notice shown when "same start as last time" or "continue after the last run's end" is chosen
// but the lesson file or the selection method differs from the last run.
const QString fileRule = QStringLiteral("開始英語の指定が\r\n「・前回と同じ英語から」、「・前回の最後に続けて」の場合は\r\n"
                                        "前回と「同じレッスンファイル」、「同じ練習対象の選択方法」でなければなりません。");

}  // namespace

// The last run used a word-table method and started at its first item; each row changes the method
// and then the start option and names what the learner is told and where the run will start.
TEST_F(ConditionChoices, MethodAndStartOptionAgainstTheLastRun)
{
    createDb({.stdic = words(5)});
    lesson("a.lxa", {"apple", "book"});
    storeConditions(STDIC, [this](PracticeConditions& c) {
        // Stored last run: method 2 (word table) with start option 0.
        c.condMethod = "2";
        c.condStartMode = "0";
        c.lessonFolder = lessons;
        c.lessonFileName = "a.lxa";
    });
    // Case fields: method is the Option5 index, start is the Option6 index, then the expected
    // messages and the expected startFromBeginning.
    struct Case { int method; int start; QStringList messages; bool fromBeginning; };
    const Case cases[] = {
        {3, 0, {}, false},
        {3, 2, {}, false},
        {4, 2, {fileRule + "\r\n今回は最初から実行します。"}, true},
        {0, 0, {fileRule + "\r\n今回は最初から実行します。"}, true},
        {2, 1, {}, false},
    };
    LEXA2* f = open("1");
    for (const Case& c : cases) {
        // Back to the last run's own method and start option before each choice.
        f->Option5(2)->setValue(true);
        f->Option6(0)->setValue(true);
        dialogs->shown.clear();
        f->Option5(c.method)->setValue(true);
        // Methods 2 and 3 share the word table source, and integer division groups them. For
        // example, 3/2 = 1 keeps the source, while 4/2 = 2 and 0/2 = 0 switch to another source.
        if (c.method / 2 != 1) {
            EXPECT_TRUE(f->Option6(1)->Value()) << c.method;  // another source starts from the beginning
            EXPECT_EQ(f->Combo1->Text(), "");
        }
        dialogs->shown.clear();
        f->Option6(c.start)->setValue(true);
        EXPECT_EQ(dialogs->messages(), c.messages) << c.method << "/" << c.start;
        EXPECT_EQ(f->startFromBeginning, c.fromBeginning) << c.method << "/" << c.start;
        // None of these start options is the start-item option (3), so the start-item box stays
        // disabled throughout.
        EXPECT_FALSE(f->Combo1->Enabled());
    }
}

TEST_F(ConditionChoices, LessonFileRulesAndTheRandomNotice)
{
    createDb({.stdic = words(3)});
    lesson("a.lxa", {"apple"});
    lesson("b.lxa", {"book"});
    storeConditions(STDIC, [this](PracticeConditions& c) {
        // Stored last run: lesson file method 0 with start option 2.
        c.condMethod = "0";
        c.condStartMode = "2";
        c.lessonFolder = lessons;
        c.lessonFileName = "a.lxa";
    });
    LEXA2* f = open("1");
    EXPECT_TRUE(f->Option6(2)->Value());
    EXPECT_FALSE(f->startFromBeginning);
    // Text2 is enabled while the stored lesson-file method is active.
    EXPECT_TRUE(f->Text2->Enabled());

    // "ランダムに" of the lesson file while "最初から" is not selected.
    f->Option5(1)->setValue(true);
    // Choosing method 1 forces start option 1 and says so.
    EXPECT_EQ(dialogs->messages(), QStringList{"開始英語の指定を「最初から」に設定します。"});
    EXPECT_TRUE(f->Option6(1)->Value());
    dialogs->shown.clear();
    f->Option5(3)->setValue(true);
    EXPECT_TRUE(dialogs->messages().isEmpty());
    // After the switch to word-table method 3, Text2 and RichTextBox1 go off.
    EXPECT_FALSE(f->Text2->Enabled());
    EXPECT_FALSE(f->RichTextBox1->isEnabled());

    // Back to the lesson file, now another file than the last run's.
    f->Option5(0)->setValue(true);
    // The current file now differs from the stored a.lxa. The mismatch message puts a space before
    // its line break and names both files.
    practiceConditions.lessonFileNow = "b.lxa";
    dialogs->shown.clear();
    f->Option6(0)->setValue(true);
    EXPECT_EQ(dialogs->messages(), QStringList{fileRule + " \r\na.lxa≠b.lxa\r\n今回は最初から実行します。"});
    EXPECT_TRUE(f->startFromBeginning);
    // Choosing start option 1 clears the flag that the mismatch set.
    f->Option6(1)->setValue(true);
    EXPECT_FALSE(f->startFromBeginning);
}

TEST_F(ConditionChoices, StoredLessonRunWhoseFileIsGoneWarnsAtOnce)
{
    createDb({.stdic = words(3)});
    storeConditions(STDIC, [this](PracticeConditions& c) {
        c.condMethod = "0";
        c.condStartMode = "0";
        c.lessonFolder = lessons;
        c.lessonFileName = "gone.lxa";
    });
    // The fixture's own open keeps the messages raised while the screen loads. No current file is
    // set, so nothing follows the "≠".
    LEXA2* f = ConditionsScreen::open("1");
    EXPECT_TRUE(dialogs->messages().contains(fileRule + " \r\ngone.lxa≠\r\n今回は最初から実行します。"));
    EXPECT_TRUE(f->startFromBeginning);
}

TEST_F(ConditionChoices, StartListsOfTheSources)
{
    // Two sentence rows and 250 word rows, so the word list has enough rows for several start
    // entries.
    createDb({.stdic = words(250),
              .bdic = {{"012345", "0", "00", "Hows|x|"}, {"512345", "0", "00", "abcdefghijkl|x|"}}});
    lesson("a.lxa", {"* comment", "*", "apple", "012345･How are you going today friend"});
    storeConditions(STDIC, [this](PracticeConditions& c) {
        c.condMethod = "2";
        c.condStartMode = "1";
        c.lessonFolder = lessons;
        c.lessonFileName = "a.lxa";
    });
    LEXA2* f = open("1");
    f->Option6(3)->setValue(true);
    EXPECT_TRUE(f->Combo1->Enabled());
    // The word list offers every hundredth headword: 250 rows give w0000, w0100 and w0200, and the
    // box shows the first of them.
    EXPECT_EQ(items(f->Combo1), QStringList({"w0000", "w0100", "w0200"}));
    EXPECT_EQ(f->Combo1->Text(), "w0000");
    EXPECT_EQ(f->MousePointer(), platform::vbDefault);

    f->Option5(4)->setValue(true);  // another source: from the beginning, box emptied
    EXPECT_TRUE(f->Option6(1)->Value());
    EXPECT_EQ(f->Combo1->Text(), "");
    f->Option6(3)->setValue(true);
    // Of the two sentence rows, only 512345 is listed, with its text cut short.
    EXPECT_EQ(items(f->Combo1), QStringList{"512345･abcdefghij"});

    f->Option5(0)->setValue(true);
    f->Option6(3)->setValue(true);
    // Lesson lines are listed in file order, including the lines that begin with "*", and the long
    // sentence line is cut. The box shows "apple", passing over the two "*" lines.
    EXPECT_EQ(items(f->Combo1), QStringList({"* comment", "*", "apple", "012345･How are you going "}));
    EXPECT_EQ(f->Combo1->Text(), "apple");
}

// A sentence entry is wider than the box at every layout: the list opens wide enough to show the
// longest whole, the box keeping its width and place and showing its text from the start.
TEST_F(ConditionChoices, TheStartListOpensAsWideAsItsLongestEntry)
{
    std::vector<SentenceRow> sentences;
    // The 51 rows 510000 to 510050 are all short except the last, which is a long sentence.
    for (int i = 0; i <= 50; ++i)
        sentences.push_back({QStringLiteral("5100%1").arg(i, 2, 10, QChar(u'0')), "0", "00",
                             i == 50 ? QStringLiteral("彼は試験に合格するために一生懸命勉強した。|x|") : QStringLiteral("Hi.|x|")});
    createDb({.bdic = sentences});
    const QList<platform::ScreenInfo> screens = {
        {800, 600, 560, 580, 15, 15}, {1366, 768, 728, 748, 15, 15}, {1920, 1080, 1040, 1060, 15, 15}};
    // The first layout is set before the screen opens. Each loop pass then switches the metrics
    // and announces the change so the form lays itself out again.
    platform::ScreenMetrics::overrideForTests(screens[0]);
    LEXA2* f = open("1");
    f->Option5(4)->setValue(true);
    f->Option6(3)->setValue(true);
    // Only 510000 and 510050 are listed, so the long sentence is entry index 1, which is measured
    // below.
    ASSERT_EQ(items(f->Combo1), QStringList({"510000･Hi.|", "510050･彼は試験に合格するた"}));
    f->Combo1->setText(items(f->Combo1).last());
    QAbstractItemView* list = f->Combo1->view();
    for (const platform::ScreenInfo& s : screens) {
        platform::ScreenMetrics::overrideForTests(s);
        platform::SysInfo::notifyDisplayChanged();
        const QRect box = f->Combo1->geometry();
        const int longest = list->sizeHintForIndex(list->model()->index(1, 0)).width();
        // Precondition: the entry must be wider than the box, or the width checks below would
        // prove nothing.
        ASSERT_GT(longest, box.width()) << s.height;
        f->Combo1->showPopup();
        ASSERT_TRUE(list->isVisible()) << s.height;
        EXPECT_GE(list->viewport()->width(), longest) << s.height;
        EXPECT_GE(list->window()->width(), box.width()) << s.height;
        f->Combo1->hidePopup();
        // Opening and closing the list leaves the box's place and size unchanged, and its text is
        // scrolled back to the start.
        EXPECT_EQ(f->Combo1->geometry(), box) << s.height;
        EXPECT_EQ(f->Combo1->lineEdit()->cursorPosition(), 0) << s.height;
    }
}

TEST_F(ConditionChoices, TheLastRunsStartItemShowsWholeOnOneLine)
{
    createDb({.stdic = words(3), .bdic = {{"510001", "0", "00", QStringLiteral("彼は試験に合格するために一生懸命勉強した。|x|")}}});
    storeConditions(STDIC, [](PracticeConditions& c) {
        c.condMethod = "4";
        c.condStartMode = "3";
        // The stored start item is padded to the 50-character record width.
        c.condStartItem = fixedWidth(QStringLiteral("510001･彼は試験に合格するた"), 50);
    });
    const QList<platform::ScreenInfo> screens = {
        {800, 600, 560, 580, 15, 15}, {1366, 768, 728, 748, 15, 15}, {1920, 1080, 1040, 1060, 15, 15}};
    platform::ScreenMetrics::overrideForTests(screens[0]);
    LEXA2* f = open("1");
    // The label shows a leading space and a cut form of the stored item.
    ASSERT_EQ(f->Label11->Caption(), QStringLiteral(" 510001･彼は試験に"));
    for (const platform::ScreenInfo& s : screens) {
        platform::ScreenMetrics::overrideForTests(s);
        platform::SysInfo::notifyDisplayChanged();
        const QRect place = f->Label11->geometry();
        const QFont shown = f->Label11->shownFont();
        // At every layout the caption fits the label's contents width and its line height fits
        // within one pixel. The font is never shrunk below 60% of the label's own font.
        EXPECT_LE(QFontMetricsF(shown).horizontalAdvance(f->Label11->Caption()), f->Label11->contentsRect().width())
            << s.height;
        EXPECT_LE(QFontMetricsF(shown).height(), place.height() + 1) << s.height;
        EXPECT_GE(shown.pointSizeF(), f->Label11->font().pointSizeF() * 0.6) << s.height;
        // Only the drawn font shrinks: the label's own font stays equal to Label14's.
        EXPECT_EQ(f->Label11->font(), f->Label14->font()) << s.height;
    }
    // A caption that fits is drawn in the label's own font.
    f->Label11->setCaption(QStringLiteral(" 5"));
    EXPECT_EQ(f->Label11->shownFont(), f->Label11->font());
}

TEST_F(ConditionChoices, LastRunStartItemIsOfferedAgain)
{
    createDb({.stdic = words(250)});
    storeConditions(STDIC, [](PracticeConditions& c) {
        c.condMethod = "3";
        c.condStartMode = "3";
        c.condStartItem = fixedWidth("w0150", 50);
    });
    LEXA2* f = open("1");
    // w0150 is not one of the hundredth entries, yet the box shows it. Switching start options
    // away and back keeps it, and the list still holds only its three entries.
    EXPECT_EQ(f->Combo1->Text(), "w0150");
    f->Option6(1)->setValue(true);
    f->Option6(3)->setValue(true);
    EXPECT_EQ(f->Combo1->Text(), "w0150");
    EXPECT_EQ(items(f->Combo1).size(), 3);
    // A method change of the same source rebuilds the list and shows its first entry.
    f->Option5(2)->setValue(true);
    EXPECT_EQ(f->Combo1->Text(), "w0000");
}

TEST_F(ConditionChoices, MissingSpecialistTableFallsBackToTheSeniorCourse)
{
    createDb({.stdic = words(3)});
    storeConditions(STDIC, [](PracticeConditions& c) { c.condMethod = "2"; });
    LEXA2* f = open("1");
    // After opening, the course switches to 2 with a table name that the database lacks.
    // fillStartList then reports this, selects Option11(1) and falls back to course "1".
    practiceConditions.中高専 = "2";
    practiceConditions.specialistTableName = fixedWidth("Medicine", 25);
    dialogs->shown.clear();
    f->fillStartList();
    ASSERT_FALSE(dialogs->messages().isEmpty());
    EXPECT_EQ(dialogs->messages().first(),
              "専門単熟DB Medicine が見つかりません。「中学／高校／専門の選択」で指定し直してください。");
    EXPECT_TRUE(f->Option11(1)->Value());
    EXPECT_EQ(practiceConditions.中高専, "1");
}

namespace {

// Builds one history line in a fixed-width layout. It has the date, course and method characters,
// a fixed run of characters, the start character, three 50-wide items, more fixed digits, a
// 25-wide specialist name, and finally a path whose file name follows "|".
QString historyLine(const QString& date, QChar course, QChar method, QChar start, const QString& first = {},
                    const QString& specialist = {})
{
    return date + course + u'0' + method + QStringLiteral("200  100  c:") + start + fixedWidth("item of twelve+", 50)
        + fixedWidth(first, 50) + fixedWidth("last", 50) + "2" + "0107" + "0099" + fixedWidth(specialist, 25)
        + "C:\\L|unit.lxa";
}

}  // namespace

TEST_F(ConditionChoices, PastConditionsFillTheLastRunColumn)
{
    createDb({.stdic = words(3)});
    storeConditions(STDIC, [](PracticeConditions& c) {
        c.condMethod = "2";
        c.lastRunFirstItem = fixedWidth("stored first item", 50);
        c.lastRunFinalItem = fixedWidth("stored last", 50);
    });
    ASSERT_TRUE(platform::writeCp932Lines(historyPath(),
                                          {historyLine("2026/11/01", u'2', u'4', u'3', "012345", "Medicine"),
                                           historyLine("2026/11/02", u'0', u'0', u'1'),
                                           historyLine("2026/11/03", u'1', u'3', u'0', "zebra crossing")})
                    .ok());
    LEXA2* f = open("1");
    f->readConditions();
    // Entries are numbered from 001 in file order, and the course character is shown as 専, 中 or 高
    // for '2', '0' or '1'. The box shows the last entry.
    EXPECT_EQ(items(f->Combo2), QStringList({"001　2026/11/01専", "002　2026/11/02中", "003　2026/11/03高"}));
    EXPECT_EQ(f->Combo2->Text(), "003　2026/11/03高");
    // The stored first item is cut to 11 characters.
    EXPECT_EQ(f->Label14->Caption(), "stored firs");

    // Choosing the first history line fills every control from that line. This includes course
    // option 2, method option 4, start option 3 and the padded specialist name. showingHistory is
    // false again once the fill is done.
    f->Combo2->setListIndex(0);
    EXPECT_TRUE(f->Option10(2)->Value());
    EXPECT_EQ(f->Text17->Text(), "Medicine" + QString(17, u' '));
    EXPECT_EQ(f->Frame2->Caption(), "001　2026/11/01専");
    EXPECT_TRUE(f->Option1(4)->Value());
    EXPECT_EQ(f->Label17->Caption(), "012345     ");
    EXPECT_EQ(f->Label14->Caption(), "");
    EXPECT_TRUE(f->Option2(3)->Value());
    EXPECT_EQ(f->Label11->Caption(), " item of twel");
    EXPECT_TRUE(f->Option3(2)->Value());
    EXPECT_EQ(f->Text4->Text(), "1");
    EXPECT_EQ(f->Text5->Text(), "7");
    EXPECT_FALSE(f->showingHistory);

    // Empty fields in the second line empty the boxes that the first line filled.
    f->Combo2->setListIndex(1);
    EXPECT_EQ(f->Text1->Text(), "unit.lxa");
    EXPECT_EQ(f->Text17->Text(), "");
    EXPECT_EQ(f->Label11->Caption(), "");

    // A 前回 method option clicked by the learner shows the stored conditions' items again.
    f->Option1(5)->setValue(true);
    EXPECT_EQ(f->Label17->Caption(), " stored firs");
    EXPECT_EQ(f->Label19->Caption(), " stored last");

    // A key typed into the history box is swallowed by setting it to 0.
    int key = 'a';
    f->Combo2_KeyPress(key);
    EXPECT_EQ(key, 0);

    // When the history file is gone, the box shows its placeholder text, but the three entries
    // from the earlier read stay in the list.
    QFile::remove(historyPath());
    f->readConditions();
    EXPECT_EQ(f->Combo2->Text(), "過去の練習条件");
    EXPECT_EQ(f->Combo2->ListCount(), 3);
}

TEST_F(ConditionChoices, ValueBoxesCheckEveryKeystroke)
{
    createDb({.stdic = words(3)});
    storeConditions(STDIC, [](PracticeConditions&) {});
    LEXA2* f = open("1");
    f->show();
    PracticeConditions& c = practiceConditions;

    f->Text9->setText({});
    f->Text9->SetFocus();
    // Each keystroke is checked as it arrives. Typing 25000 ends at 24990, and the number and the
    // condition string follow at once.
    QTest::keyClicks(f->Text9->editor(), "25000");
    EXPECT_EQ(f->Text9->Text(), "24990");
    EXPECT_EQ(c.maxReadWords, 24990);
    EXPECT_EQ(c.condMaxReadWords, "24990");
    f->Text9->setText("0150");
    // The spin step depends on the value: 100 at 150 words, and 10 at 10 sentences.
    EXPECT_EQ(f->UpDown5->Increment(), 100);
    // Leading zeros go at lost focus ("0150" becomes "150"), and a sentence count of 5 is raised
    // to 10.
    f->Text9_LostFocus();
    EXPECT_EQ(f->Text9->Text(), "150");
    f->Text10->setText("5");
    f->Text10_LostFocus();
    EXPECT_EQ(f->Text10->Text(), "10");
    EXPECT_EQ(c.maxReadSentences, 10);
    EXPECT_EQ(f->UpDown6->Increment(), 10);

    // An emptied level-to box becomes 9. Levels are stored as two digits, such as "09" and "03".
    f->Text7->setText({});
    EXPECT_EQ(f->Text7->Text(), "9");
    EXPECT_EQ(c.condLevelTo, "09");
    f->Text6->setText("3");
    EXPECT_EQ(c.condLevelFrom, "03");

    // 3.5 becomes a review cycle of 4. For 10, the box shows 4 again. Command3 sets 3 and moves
    // UpDown1 with it.
    f->Text8->setText("3.5");
    EXPECT_EQ(c.reviewCycle, 4);
    f->Text8->setText("10");
    EXPECT_EQ(f->Text8->Text(), "4");
    f->Command3->click();
    EXPECT_EQ(c.reviewCycle, 3);
    EXPECT_EQ(f->UpDown1->Value(), 3);

    // Typing 0.05 shows 0.5.
    f->Text11->setText("0.05");
    EXPECT_EQ(f->Text11->Text(), "0.5");
    f->Text11->setText("0.333");
    EXPECT_FLOAT_EQ(c.targetTimeSentenceA, 0.33f);  // brought to hundredths through the hidden buddy
    EXPECT_EQ(f->Text11->Text(), "0.33");
    // One spin step up from the word A time of 0.5 gives 0.55.
    f->UpDown9->pressUp();
    EXPECT_FLOAT_EQ(c.targetTimeWordA, 0.55f);
    EXPECT_EQ(f->Text13->Text(), "0.55");
    // Typing 0.5 into Text12 shows 20.
    f->Text12->setText("0.5");
    EXPECT_EQ(f->Text12->Text(), "20");
    f->Text14->setText("99");
    EXPECT_FLOAT_EQ(c.targetTimeWordB, 99);

    // Command2 puts all four target times back to 0.5, 20, 0.5 and 10, in both the conditions and
    // the boxes.
    f->Command2->click();
    EXPECT_FLOAT_EQ(c.targetTimeSentenceA, 0.5f);
    EXPECT_FLOAT_EQ(c.targetTimeSentenceB, 20);
    EXPECT_FLOAT_EQ(c.targetTimeWordA, 0.5f);
    EXPECT_FLOAT_EQ(c.targetTimeWordB, 10);
    EXPECT_EQ(f->Text11->Text(), "0.5");
    EXPECT_EQ(f->Text14->Text(), "10");

    f->Option7(5)->setValue(true);
    EXPECT_EQ(c.condMemoryMode, "5");
}

// The spin buttons move on from what their box shows: the stored conditions, what was typed, and
// nothing past either end.
TEST_F(ConditionChoices, SpinButtonsMoveOnFromTheValueShown)
{
    createDb({.stdic = words(3)});
    storeConditions(STDIC, [](PracticeConditions& c) {
        c.condLevelFrom = "05";
        c.condLevelTo = "08";
        // The stored strings keep their record padding, such as "1000 ", and the spin buttons must
        // still read them as numbers.
        c.condMaxReadWords = "1000 ";
        c.condMaxReadSentences = "100  ";
        c.reviewCycle = 5;
    });
    LEXA2* f = open("1");
    PracticeConditions& c = practiceConditions;
    // Typing key by key runs the same per-keystroke checks that a learner triggers.
    auto type = [](platform::TextBox* box, const char* keys) {
        box->setText({});
        box->SetFocus();
        QTest::keyClicks(box->editor(), keys);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        platform::TextBox* box;
        const char* shown;
    } steps[] = {
        {"level from, stored 5", [&] { f->UpDown3->pressUp(); }, f->Text6, "6"},
        {"level to, stored 08", [&] { f->UpDown4->pressUp(); }, f->Text7, "9"},
        {"words, stored 1000", [&] { f->UpDown5->pressUp(); }, f->Text9, "1100"},
        {"sentences, typed 500", [&] { type(f->Text10, "500"); f->UpDown6->pressDown(); }, f->Text10, "400"},
        {"review cycle, stored 5", [&] { f->UpDown1->pressDown(); }, f->Text8, "4"},
        {"level to at the top", [&] { f->Text7->setText("10"); f->UpDown4->pressUp(); }, f->Text7, "10"},
        {"level from at the bottom", [&] { f->Text6->setText("0"); f->UpDown3->pressDown(); }, f->Text6, "0"},
        {"words typed past the spin range: up stays", [&] { type(f->Text9, "20000"); f->UpDown5->pressUp(); }, f->Text9, "20000"},
        {"... down comes back into it", [&] { f->UpDown5->pressDown(); }, f->Text9, "15000"},
        {"A of sentences at 10", [&] { f->Text11->setText("10"); f->UpDown7->pressUp(); }, f->Text11, "10"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(s.box->Text(), s.shown);
    }
    // The conditions record what the boxes show last, such as level-from "00" after the bottom
    // step and 15000 words.
    EXPECT_EQ(c.condLevelFrom, "00");
    EXPECT_EQ(c.condLevelTo, "10");
    EXPECT_EQ(c.maxReadWords, 15000);
    EXPECT_EQ(c.maxReadSentences, 400);
    EXPECT_EQ(c.reviewCycle, 4);
    EXPECT_FLOAT_EQ(c.targetTimeSentenceA, 10);
}
