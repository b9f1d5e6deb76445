// The printed practice record on the recording printer (and once as a PDF): blocks, wrapping, markup,
// page frames and the block that does not fit.
#include "platform/Clock.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/print/RecordingPrinter.h"
#include "study/SharedState.h"
#include "study/SharedTables.h"
#include "study/printing/PracticeRecordPrint.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::RecordingPrinter;

namespace {

constexpr double h = 210;  // 10.5 point lines

double lineY(int line) { return 850 + line * h; }

QString slot60(const QString& key) { return key.leftJustified(60, u' '); }

class PracticeRecordPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        fillSharedTables();
        sessionData.UID = QStringLiteral("taro    ");
        platform::Clock::setFixedForTests(QDateTime(QDate(2026, 5, 4), QTime(13, 5, 9)));
        auto owned = std::make_unique<RecordingPrinter>();
        rec = owned.get();
        installed = std::make_unique<platform::ScopedPrinter>(std::move(owned));
    }
    void TearDown() override
    {
        installed.reset();
        platform::Clock::clearFixedForTests();
    }

    static void queueWord(const QString& english, const QString& record, const QString& state, int times)
    {
        PrintQueue& q = printQueue;
        const int i = ++q.prCount;
        q.prEnglish[i] = slot60(english);
        q.prRecord[i] = record;
        q.prWhichTable[i] = QStringLiteral("1");
        q.prState[i] = state;
        q.prTimes[i] = times;
    }
    static void queueSentence(const QString& number, const QString& record, const QString& state, int times)
    {
        queueWord(number, record, state, times);
        printQueue.prWhichTable[printQueue.prCount] = QStringLiteral("B");
    }
    // A sentence answer part with no optional part (or the one given by its first and last character).
    static QString part(const QString& answer, int bracketStart = 0, int bracketEnd = 0)
    {
        return QStringLiteral("000") + QStringLiteral("%1").arg(answer.size(), 3, 10, QLatin1Char('0')) + answer
            + QStringLiteral("%1%2").arg(bracketStart, 2, 10, QLatin1Char('0')).arg(bracketEnd, 2, 10, QLatin1Char('0'))
            + QStringLiteral("^");
    }

    // Four sentence blocks of 18 rows: the fourth starts after line 57 and does not fit the 72 lines.
    static void queueTallBlocksHere()
    {
        QStringList lines;
        for (int n = 1; n <= 17; ++n)
            lines << QStringLiteral("q%1").arg(n);
        for (int i = 0; i < 4; ++i)
            queueSentence(QStringLiteral("01000%1").arg(i), lines.join(QStringLiteral("％")) + u'|' + part(QStringLiteral("A.")) + u'|',
                          QStringLiteral("1"), i);
    }

    // The text printed at (x, y) on `page`, or "<none>".
    QString textAt(double x, double y, int page = 1) const
    {
        QString found = QStringLiteral("<none>");
        for (const auto& op : rec->texts())
            if (op.page == page && op.x == x && op.y == y)
                found = found == u"<none>" ? op.text : found + op.text;
        return found;
    }

    platform::ScopedScriptedDialogs script;
    RecordingPrinter* rec = nullptr;
    std::unique_ptr<platform::ScopedPrinter> installed;
};

TEST_F(PracticeRecordPrintTest, EmptyQueuePrintsNothing)
{
    EXPECT_TRUE(printPracticeRecord());
    EXPECT_TRUE(rec->ops.isEmpty());
    EXPECT_TRUE(script->shown.isEmpty());
}

TEST_F(PracticeRecordPrintTest, WordEntryPrintsMeaningsEnglishAndCommentWithItsHeader)
{
    queueWord(QStringLiteral("record"), QStringLiteral("||100登録する^100記録^|note"), QStringLiteral("1"), 5);
    EXPECT_TRUE(printPracticeRecord());

    // Page frame: the top rule, the user and the date, time and page.
    ASSERT_GE(rec->lines().size(), 2);
    const auto top = rec->lines().first();
    EXPECT_EQ(std::tuple(top.x, top.y, top.x2, top.y2), std::tuple(1134.0, 850.0, 11340.0, 850.0));
    EXPECT_EQ(textAt(3118.5, 640), QStringLiteral(" UID= taro "));
    EXPECT_EQ(textAt(6237, 640), QStringLiteral("  2026/05/04  13:05:09  ページ  1   "));

    EXPECT_EQ(textAt(1984.5, lineY(1)), QStringLiteral("登録する　記録"));
    EXPECT_EQ(textAt(9639, lineY(1)), QStringLiteral(" 5回"));
    EXPECT_EQ(textAt(1134, lineY(1)), QStringLiteral("<none>"));
    EXPECT_EQ(textAt(1984.5, lineY(2)), QStringLiteral("record"));
    EXPECT_EQ(textAt(9639, lineY(2)), QStringLiteral("うろ覚え"));
    EXPECT_EQ(textAt(1134, lineY(3)), QStringLiteral("ｺﾒﾝﾄ"));
    EXPECT_EQ(textAt(1984.5, lineY(3)), QStringLiteral("note"));
    const auto separator = rec->lines().last();
    EXPECT_EQ(std::tuple(separator.x, separator.y, separator.x2), std::tuple(1134.0, 850 + 4.5 * h, 11340.0));
    for (const auto& op : rec->texts())
        EXPECT_EQ(std::pair(op.fontName, op.fontSize), std::pair(QStringLiteral("ＭＳ ゴシック"), 10.5));

    EXPECT_EQ(rec->count(QStringLiteral("EndDoc")), 1);
    EXPECT_EQ(printQueue.prCount, 0);
}

TEST_F(PracticeRecordPrintTest, SentenceEntryPrintsQuestionAnswerNumberAndState)
{
    queueSentence(QStringLiteral("012345"), QStringLiteral("私は学生です。|") + part(QStringLiteral("I am a student.")) + u'|',
                  QStringLiteral("0"), 3);
    EXPECT_TRUE(printPracticeRecord());

    EXPECT_EQ(textAt(1134, lineY(1)), QStringLiteral("問題"));
    EXPECT_EQ(textAt(1984.5, lineY(1)), QStringLiteral("私は学生です。"));
    EXPECT_EQ(textAt(9639, lineY(1)), QStringLiteral(" 3回"));
    EXPECT_EQ(textAt(1134, lineY(2)), QStringLiteral("正解"));
    EXPECT_EQ(textAt(1984.5, lineY(2)), QStringLiteral("I am a student."));
    EXPECT_EQ(textAt(9639, lineY(2)), slot60(QStringLiteral("012345")));
    EXPECT_EQ(textAt(1984.5, lineY(3)), QStringLiteral("<none>"));
    EXPECT_EQ(textAt(9639, lineY(3)).trimmed(), QStringLiteral("全然"));
    EXPECT_EQ(rec->lines().last().y, 850 + 4.5 * h);
}

TEST_F(PracticeRecordPrintTest, SentenceLinesPartsAndOptionalPart)
{
    queueSentence(QStringLiteral("500001"),
                  QStringLiteral("A％B|") + part(QStringLiteral("I do it now."), 6, 7) + part(QStringLiteral("Yes."))
                      + QStringLiteral("|c1％c2"),
                  QStringLiteral("2"), 0);
    EXPECT_TRUE(printPracticeRecord());
    const QStringList expected = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("I do (it) now."),
                                  QStringLiteral("Yes."), QStringLiteral("c1"), QStringLiteral("c2")};
    const QStringList labels = {QStringLiteral("問題"), QStringLiteral("<none>"), QStringLiteral("正解"),
                                QStringLiteral("<none>"), QStringLiteral("ｺﾒﾝﾄ"), QStringLiteral("<none>")};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(textAt(1984.5, lineY(r)), expected[r - 1]) << r;
        EXPECT_EQ(textAt(1134, lineY(r)), labels[r - 1]) << r;
    }
    EXPECT_EQ(textAt(9639, lineY(3)).trimmed(), QStringLiteral("完全"));
}

TEST_F(PracticeRecordPrintTest, MeaningsShareARowWhileTheyFit)
{
    const QString a(16, u'あ'), b(16, u'い'), c(5, u'う');
    queueWord(QStringLiteral("x"), QStringLiteral("||000") + a + QStringLiteral("^000") + b + QStringLiteral("^000") + c
                                       + QStringLiteral("^|"),
              QStringLiteral("2"), 1);
    EXPECT_TRUE(printPracticeRecord());
    EXPECT_EQ(textAt(1984.5, lineY(1)), a + QStringLiteral("　") + b);
    EXPECT_EQ(textAt(1984.5, lineY(2)), c);
    EXPECT_EQ(textAt(1984.5, lineY(3)), QStringLiteral("x"));
    EXPECT_EQ(textAt(9639, lineY(2)).trimmed(), QStringLiteral("完全"));
}

TEST_F(PracticeRecordPrintTest, BadKindIsReportedBadStateSkippedAndTheRestPrinted)
{
    queueWord(QStringLiteral("one"), QStringLiteral("||000一^|"), QStringLiteral("0"), 1);
    printQueue.prWhichTable[1] = QStringLiteral("X");
    queueWord(QStringLiteral("two"), QStringLiteral("||000二^|"), QStringLiteral("7"), 1);
    queueWord(QStringLiteral("three"), QStringLiteral("||000三^|"), QStringLiteral("0"), 1);
    EXPECT_TRUE(printPracticeRecord());
    EXPECT_EQ(script->messages(), QStringList{QStringLiteral("prWhichTable(1)=X")});
    EXPECT_EQ(textAt(1984.5, lineY(1)), QStringLiteral("三"));
    EXPECT_EQ(textAt(1984.5, lineY(2)), QStringLiteral("three"));
}

TEST_F(PracticeRecordPrintTest, BlockThatDoesNotFitIsVoidedAndPrintedWholeOnTheNextPage)
{
    queueTallBlocksHere();
    EXPECT_TRUE(printPracticeRecord());

    EXPECT_EQ(rec->count(QStringLiteral("NewPage")), 1);
    QList<double> voided;
    for (const auto& op : rec->texts())
        if (op.text.startsWith(u'#')) {
            EXPECT_EQ(op.text, QStringLiteral("#") + QString(90, u' ') + QStringLiteral("#"));
            EXPECT_EQ(op.x, 1);
            EXPECT_EQ(op.page, 1);
            voided << op.y;
        }
    ASSERT_EQ(voided.size(), 15);
    EXPECT_EQ(voided.first(), lineY(58));
    EXPECT_EQ(voided.last(), lineY(72));
    // Rows 58 to 72 of page 1 carry the fourth block's start, overprinted.
    EXPECT_EQ(textAt(1134, lineY(58)), QStringLiteral("問題"));
    EXPECT_TRUE(textAt(6237, 640, 2).contains(QStringLiteral("ページ  2 ")));
    EXPECT_EQ(textAt(1134, lineY(1), 2), QStringLiteral("問題"));
    EXPECT_EQ(textAt(1984.5, lineY(17), 2), QStringLiteral("q17"));
    EXPECT_EQ(textAt(1134, lineY(18), 2), QStringLiteral("正解"));
    EXPECT_EQ(rec->lines().last().y, 850 + 19.5 * h);
    EXPECT_EQ(rec->lines().last().page, 2);
}

TEST_F(PracticeRecordPrintTest, TwoPageRecordAsPdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.pdf"));
    installed.reset();
    installed = std::make_unique<platform::ScopedPrinter>(platform::makePdfPrinter(path));
    queueTallBlocksHere();
    EXPECT_TRUE(printPracticeRecord());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count(pageObject), 2);
}

TEST_F(PracticeRecordPrintTest, EntryLongerThanABlockIsCutAtTwentyRowsAndTheQueueGoesOn)
{
    QStringList comment;
    for (int n = 1; n <= 25; ++n)
        comment << QStringLiteral("c%1").arg(n);
    queueWord(QStringLiteral("long"), QStringLiteral("||000長い^|") + comment.join(QStringLiteral("％")), QStringLiteral("0"), 1);
    queueWord(QStringLiteral("next"), QStringLiteral("||000次^|"), QStringLiteral("0"), 1);
    EXPECT_TRUE(printPracticeRecord());
    EXPECT_EQ(textAt(1984.5, lineY(20)), QStringLiteral("c18"));
    EXPECT_EQ(rec->lines()[1].y, 850 + 21.5 * h);
    EXPECT_EQ(textAt(1984.5, lineY(22)), QStringLiteral("次"));
    EXPECT_EQ(printQueue.prCount, 0);
}

TEST_F(PracticeRecordPrintTest, PrinterFailureEndsThePrintingAndKeepsTheQueue)
{
    queueWord(QStringLiteral("record"), QStringLiteral("||100登録する^|"), QStringLiteral("1"), 5);
    rec->failFromOp = 4;
    EXPECT_FALSE(printPracticeRecord());
    EXPECT_EQ(printQueue.prCount, 1);
}

TEST_F(PracticeRecordPrintTest, MarkedLinePrintsUnderlineAndBold)
{
    struct Case {
        QString line;
        QStringList pieces;  // text and "u"/"b" flags, "plain|u" etc.
        int messages;
    };
    const Case cases[] = {
        {QStringLiteral("a[b]c{d}e"), {"a", "b u", "c", "d b", "e"}, 0},
        {QStringLiteral("[abc]"), {"abc u"}, 0},
        {QStringLiteral("x％y"), {"x％y"}, 0},
        {QStringLiteral("a]b"), {}, 1},
        {QStringLiteral("a[b"), {"a", "b u"}, 1},
        {QStringLiteral("[a{b}c]"), {"a u"}, 2},
        {QString(), {}, 0},
    };
    for (const Case& c : cases) {
        rec->ops.clear();
        script->shown.clear();
        rec->CurrentX = 1984.5;
        rec->CurrentY = 1060;
        printMarkedLine(c.line);
        QStringList got;
        for (const auto& op : rec->texts())
            got << op.text + (op.underline ? " u" : "") + (op.bold ? " b" : "");
        EXPECT_EQ(got, c.pieces) << c.line.toStdString();
        EXPECT_EQ(script->messages().size(), c.messages) << c.line.toStdString();
        for (const QString& m : script->messages())
            EXPECT_EQ(m, QStringLiteral("下線高輝度エラー"));
        EXPECT_FALSE(rec->FontBold() || rec->FontUnderline());
    }
    // The pieces follow each other on one line.
    rec->ops.clear();
    printMarkedLine(QStringLiteral("ab[cd]"));
    ASSERT_EQ(rec->texts().size(), 2);
    EXPECT_EQ(rec->texts()[1].x, rec->texts()[0].x + 2 * 105);
}

TEST_F(PracticeRecordPrintTest, WrapBreaksAtTheRulesOfTheLastFittingCharacter)
{
    // 70 half-width characters (7350 twips) fit the 7371 twips of the text column, 71 do not.
    const QString a65(65, u'a'), a69(69, u'a'), a80(80, u'a');
    struct Case {
        const char* what;
        QString line;
        QStringList rows;
    };
    const Case cases[] = {
        {"fits", QStringLiteral("short"), {QStringLiteral("short")}},
        {"cut before the blank inside a word", a65 + QStringLiteral(" bbbbbbbbbb"), {a65, QStringLiteral(" bbbbbbbbbb")}},
        {"period keeps the following blank", a69 + QStringLiteral(". yy"), {a69 + QStringLiteral(". "), QStringLiteral("yy")}},
        {"underline carried over", u'[' + a80 + u']', {u'[' + a69 + u']', u'[' + QString(11, u'a') + u']'}},
        {"bold carried over", u'{' + a80 + u'}', {u'{' + a69 + u'}', u'{' + QString(11, u'a') + u'}'}},
        {"empty pair after the cut dropped", u'[' + a69 + u']', {u'[' + a69 + u']'}},
        {"leading blank is no break point", u' ' + a80, {u' ' + a69, QString(11, u'a')}},
        {"marks before the cut move down", a65 + QStringLiteral("aaaa[bb]"), {a69, QStringLiteral("[bb]")}},
    };
    for (const Case& c : cases) {
        PrintRows source, target;
        int sourceCount = 1, targetCount = 0;
        source[1] = c.line;
        const double width = 7371;
        wrapPrintLines(source, sourceCount, target, targetCount, width);
        QStringList rows;
        for (int i = 1; i <= targetCount; ++i)
            rows << target[i];
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

TEST_F(PracticeRecordPrintTest, WrapAppendsAfterExistingRowsAndCountsRowsPastTheBlock)
{
    PrintRows source, target;
    target[1] = QStringLiteral("kept");
    int targetCount = 1, sourceCount = 2;
    source[1] = QStringLiteral("one");
    source[2] = QString(20 * 70, u'x');
    const double width = 7371;
    wrapPrintLines(source, sourceCount, target, targetCount, width);
    EXPECT_EQ(targetCount, 22);
    EXPECT_EQ(target[1], QStringLiteral("kept"));
    EXPECT_EQ(target[2], QStringLiteral("one"));
    EXPECT_EQ(target[20], QString(70, u'x'));
}

}  // namespace
