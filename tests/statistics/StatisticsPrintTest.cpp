// The printed statistics: the charts by the selected tab, the heading, the four ruled tables with their
// right-aligned figures, the dialog's cancel, a failing printer, and the page as a PDF file.
#include "StatisticsScreenFixture.h"

#include "platform/Clock.h"
#include "platform/ErrorState.h"
#include "platform/print/RecordingPrinter.h"
#include "platform/text/VbText.h"
#include "statistics/StatisticsPrint.h"
#include "study/database/StudyDb.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using platform::RecordingPrinter;

class StatisticsPrint : public StatisticsScreenFixture {
protected:
    void SetUp() override
    {
        StatisticsScreenFixture::SetUp();
        platform::Clock::setFixedForTests(QDateTime(QDate(2024, 5, 1), QTime(9, 5, 3)));
    }
    void TearDown() override
    {
        platform::Clock::clearFixedForTests();
        StatisticsScreenFixture::TearDown();
    }

    LEXAstate* loadLearner()
    {
        LEXAstate* f = loadOn({.specialist = {{QStringLiteral("Marlith"), {}}}});
        sessionData.UID = QStringLiteral("000     ");
        practiceConditions.specialistTableName = platform::fixedWidth(QStringLiteral("Marlith"), 25);
        StatisticsCounters& c = statisticsCounters;
        c.記憶単熟中学 = {0, 12, 3456};
        c.時間中学 = {0, 5400, 3600};
        c.回数中学 = {20000, 1, 0};
        c.回数高校 = {20000, 2, 0};
        c.回数専門 = {20000, 3, 0};
        c.回数文専門 = {7, 0, 0};
        f->DispAchieve();
        return f;
    }

    // The texts printed on row y, by the x where each ends (its right edge).
    QMap<double, QString> row(double y) const
    {
        QMap<double, QString> out;
        for (const RecordingPrinter::Op& op : rec->texts())
            if (op.y == y)
                out.insert(op.x + RecordingPrinter::widthOf(op.text, op.fontSize), op.text);
        return out;
    }

    platform::ScopedPrinter installed{std::make_unique<RecordingPrinter>()};
    RecordingPrinter* rec = static_cast<RecordingPrinter*>(&*installed);
};

TEST(StatisticsPrintLayout, UpperBlockFollowsTheTabLowerBlockIsAlwaysSenior)
{
    const std::array<int, 12> junior{1, 4, 7, 10, 13, 16, 2, 5, 8, 11, 14, 17};
    const std::array<int, 12> specialist{3, 6, 9, 12, 15, 18, 2, 5, 8, 11, 14, 17};
    for (int tab : {1, 2, 4})
        EXPECT_EQ(printedCharts(tab), junior) << tab;
    EXPECT_EQ(printedCharts(3), specialist);
    EXPECT_EQ(printedCellX(0), 800);
    EXPECT_EQ(printedCellX(5), 7800);
    const StatisticsPageLayout first = statisticsPageLayout(160);
    EXPECT_EQ(printedCellY(5, first), 3100);
    EXPECT_EQ(printedCellY(11, first), 8100);
}

// The rows take their height from the line of the font, the tables keep ending at 15850 and the charts
// give up the room the rows take.
TEST(StatisticsPrintLayout, RowsHoldTheirLineWithRoomAndThePageKeepsItsFoot)
{
    struct Case {
        double line;
        int pitch, tableTop, cellHeight, textOffset;
    } cases[] = {
        {160, 200, 10900, 2500, 20},   // the page's first measures
        {200, 240, 9940, 2260, 20},    // the recording printer's 10 points
        {201.6, 250, 9700, 2200, 24},  // IPA明朝 10 points at 1200 dpi
        {290, 330, 7780, 1720, 20},    // a font with a tall line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const StatisticsPageLayout l = statisticsPageLayout(c.line);
        EXPECT_EQ(l.rowPitch, c.pitch);
        EXPECT_EQ(l.tableTop, c.tableTop);
        EXPECT_EQ(l.cellHeight, c.cellHeight);
        EXPECT_EQ(l.textOffset, c.textOffset);
        EXPECT_EQ(l.tableTop + 24 * l.rowPitch + 3 * 50, 15850);
        EXPECT_LE(600 + 4 * l.cellHeight + 300, l.tableTop);
    }
}

// With the font the page is printed in, every line stands clear of the rules above and below it.
TEST(StatisticsPrintLayout, PrintedLineStandsClearOfTheRules)
{
    QTemporaryDir dir;
    auto p = platform::makePdfPrinter(dir.filePath(QStringLiteral("rows.pdf")));
    p->setFontName(statisticsprint::fontName);
    p->setFontSize(statisticsprint::fontSize);
    const double line = p->TextHeight();
    ASSERT_GT(line, 150);
    const StatisticsPageLayout l = statisticsPageLayout(line);
    const double ruleHalf = 7.5;  // half the printer's rule of about a quarter of a millimetre
    EXPECT_GE(l.textOffset, ruleHalf + 10) << line;
    EXPECT_GE(l.rowPitch - l.textOffset - line, ruleHalf + 10) << line;
    EXPECT_LE(statisticsprint::pageBottom, p->ScaleHeight());
}

TEST_F(StatisticsPrint, PageHoldsChartsHeadingAndTables)
{
    LEXAstate* f = loadLearner();
    QGuiApplication::clipboard()->setText(QStringLiteral("the learner's own clipboard"));
    for (int tab : {3, 1}) {
        SCOPED_TRACE(tab);
        rec->ops.clear();
        f->TabStrip1->setSelectedIndex(tab);
        f->menu2_Click();

        EXPECT_EQ(dialogs->shown.last().kind, QStringLiteral("PrinterDialog"));
        const QList<RecordingPrinter::Op> charts = rec->charts();
        ASSERT_EQ(charts.size(), 12);
        // The recorder's line of 200 twips: rows 240 apart from 9940, cells 2260 high.
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(charts[i].chart, f->chart(printedCharts(tab)[size_t(i)])) << i;
            EXPECT_EQ(charts[i].x, 800 + 3500 * (i % 3)) << i;
            EXPECT_EQ(charts[i].y, 600 + 2260 * (i / 3)) << i;
            EXPECT_EQ(charts[i].x2 - charts[i].x, 3500);
            EXPECT_EQ(charts[i].y2 - charts[i].y, 2260);
        }
        EXPECT_EQ(rec->count(QStringLiteral("EndDoc")), 1);
        EXPECT_EQ(rec->count(QStringLiteral("NewPage")), 0);
        // Named by what it prints and the day, so that a test sheet printed to a file takes another.
        EXPECT_EQ(rec->ofKind(QStringLiteral("Begin")).value(0).text, QStringLiteral("Lumora_記憶状態_2024-05-01"));
        EXPECT_EQ(rec->ops.last().kind, QStringLiteral("EndDoc"));
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the learner's own clipboard"));

    const RecordingPrinter::Op heading = rec->texts().first();
    EXPECT_EQ(heading.text, QStringLiteral("―― 2024/05/01 9:05:03―― UID=000     "));
    EXPECT_EQ(heading.x, 4000);
    EXPECT_EQ(heading.y, 500);
    for (const RecordingPrinter::Op& op : rec->texts()) {
        EXPECT_EQ(op.fontName, QStringLiteral("ＭＳ 明朝"));
        EXPECT_EQ(op.fontSize, 10);
    }

    // Every text ends 100 twips left of its column line, its line 20 below the row's top rule.
    using Row = QMap<double, QString>;
    EXPECT_EQ(row(9960), (Row{{4300, "記憶・ＤＢ別"}, {5800, "完全"}, {7300, "うろ覚え"}, {8800, "全然"}}));
    EXPECT_EQ(row(10200), (Row{{4300, "単熟･中学ＤＢ"}, {5800, "0"}, {7300, "12"}, {8800, "3,456"}}));
    EXPECT_EQ(row(10680).last(), QStringLiteral("Marlith                  "));
    EXPECT_EQ(row(11690), (Row{{4300, "時間コース別"}, {5800, "今月"}, {7300, "先月"}, {8800, "先月まで"}}));
    EXPECT_EQ(row(11930), (Row{{4300, "中学コース"}, {5800, "0.00 時間"}, {7300, "1.50 時間"}, {8800, "1.00 時間"}}));
    EXPECT_EQ(row(13660), (Row{{4300, "合　　計  "}, {5800, "60,000"}, {7300, "6"}, {8800, "0"}}));
    EXPECT_EQ(row(15390).value(4300), QStringLiteral("文･専門ＤＢ"));
    EXPECT_EQ(row(15630), (Row{{4300, "合　　計  "}, {5800, "7"}, {7300, "0"}, {8800, "0"}}));
    // The specialist table's name stands left-aligned right of the first table.
    for (const RecordingPrinter::Op& op : rec->texts()) {
        if (op.text.startsWith(QStringLiteral("Marlith"))) {
            EXPECT_EQ(op.x, 8950);
        }
    }

    // Rules: rows + 1 across and five down for each table, framing exactly its rows.
    struct Span {
        double top, bottom;
    };
    const Span spans[] = {{9940, 11620}, {11670, 12630}, {12680, 13880}, {13930, 15850}};
    const QList<RecordingPrinter::Op> lines = rec->lines();
    ASSERT_EQ(lines.size(), 8 + 5 + 6 + 9 + 4 * 5);
    int at = 0;
    for (const Span& s : spans) {
        const int across = int((s.bottom - s.top) / 240) + 1;
        for (int i = 0; i < across; ++i, ++at) {
            EXPECT_EQ(lines[at].y, s.top + 240 * i);
            EXPECT_EQ(lines[at].x, 2900);
            EXPECT_EQ(lines[at].x2, 8900);
        }
        for (int x : {2900, 4400, 5900, 7400, 8900}) {
            EXPECT_EQ(lines[at].x, x);
            EXPECT_EQ(lines[at].y, s.top);
            EXPECT_EQ(lines[at].y2, s.bottom);
            ++at;
        }
    }
}

TEST_F(StatisticsPrint, CancelPrintsNothingAndSaysNothing)
{
    LEXAstate* f = loadLearner();
    dialogs->queuePrinterAnswer(false);
    f->menu2_Click();
    EXPECT_TRUE(rec->ops.isEmpty());
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(platform::Err::Number(), 0);
}

TEST_F(StatisticsPrint, FailingPrinterAbandonsThePageAndSaysSo)
{
    LEXAstate* f = loadLearner();
    rec->failFromOp = 5;  // the fourth chart
    f->menu2_Click();
    EXPECT_EQ(rec->charts().size(), 4);
    EXPECT_TRUE(rec->texts().isEmpty());
    EXPECT_EQ(rec->count(QStringLiteral("EndDoc")), 0);
    EXPECT_EQ(rec->ops.last().kind, QStringLiteral("KillDoc"));
    EXPECT_EQ(dialogs->messages(),
              QStringList{QStringLiteral("記憶状態を印刷できませんでした。ページは印刷されていません。（エラー番号 482）")});
    EXPECT_FALSE(rec->documentStarted());
}

TEST_F(StatisticsPrint, MissingFiguresAreNotPrintedAsZeros)
{
    LEXAstate* f = loadLearner();
    f->figuresRead = false;
    f->menu2_Click();
    EXPECT_TRUE(rec->ops.isEmpty());
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].kind, QStringLiteral("MsgBox"));
}

TEST_F(StatisticsPrint, OnePagePdfReadsBack)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    LEXAstate* f = loadLearner();
    const QString path = folders.filePath(QStringLiteral("statistics.pdf"));
    platform::setPrinter(platform::makePdfPrinter(path));  // until the fixture's scope ends
    f->menu2_Click();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();

    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(text.count(u'\f'), 1);  // one page
    // Text extraction gives the half-width middle dot as "·" and blanks as it likes.
    auto plain = [](QString s) {
        s.replace(u'･', u'·');
        s.remove(QRegularExpression(QStringLiteral("[\\s\u3000]")));
        return s;
    };
    const QString found = plain(text);
    for (const char* label : {"UID=000", "記憶・ＤＢ別", "単熟･中学ＤＢ", "単熟･高校ＤＢ", "単熟･専門ＤＢ", "文･中学ＤＢ",
                              "文･高校ＤＢ", "文･専門ＤＢ", "時間コース別", "中学コース", "高校コース", "専門コース",
                              "回数コース別", "合　　計  ", "回数･ＤＢ別", "1.50 時間", "60,000", "Marlith",
                              // the charts are drawings with their own texts
                              "記憶単熟中学", "回数文高校DB"})
        EXPECT_TRUE(found.contains(plain(QString::fromUtf8(label)))) << label << "\n" << text.toStdString();
}

}  // namespace
