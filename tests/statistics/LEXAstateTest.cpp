// The statistics screen as the learner meets it: load, pages, the figures, the way on and the way out.
#include "statistics/LEXAstate.h"

#include "StatisticsScreenFixture.h"

#include "conditions/LEXA2.h"
#include "platform/Settings.h"
#include "platform/fonts/EudcLink.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/ProgramPaths.h"
#include "platform/forms/Forms.h"
#include "statistics/StatisticsLayout.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"
#include "support/StudyDbFixture.h"
#include "study/records/EudcFont.h"
#include "study/state/EudcFontLink.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::Forms;

class StatisticsScreen : public StatisticsScreenFixture {
protected:
    void SetUp() override
    {
        StatisticsScreenFixture::SetUp();
        platform::ScreenMetrics::overrideForTests({1024, 768, 715, 746, 15, 15});
        sessionData.dbFilePathDefault = folders.filePath(QStringLiteral("missing.db"));
    }

    // Loads the screen on a database that cannot be opened, answering its notice.
    LEXAstate* loadWithoutData()
    {
        LEXAstate* f = Forms::get<LEXAstate>();
        EXPECT_EQ(dialogs->messages().size(), 1);
        dialogs->shown.clear();
        return f;
    }

    static QList<double> plotted(platform::Chart* c)
    {
        QList<double> values;
        for (const QBarSet* set : c->series()->barSets())
            values << set->at(0);
        return values;
    }
};

TEST_F(StatisticsScreen, ControlsCarryTheirCaptions)
{
    LEXAstate* f = loadWithoutData();
    EXPECT_EQ(f->Caption(), QStringLiteral("先月までの状況と今月の状況"));
    ASSERT_EQ(f->TabStrip1->TabCount(), 4);
    const QStringList tabs{"中学", "高校", "専門", "中高専"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f->TabStrip1->TabCaption(i + 1), tabs[i]);
        EXPECT_EQ(f->Command1(i)->Caption(), QStringLiteral("次へ"));
        EXPECT_EQ(f->Command2(i)->Caption(), QStringLiteral("終了"));
        EXPECT_EQ(f->Command1(i)->parentWidget(), f->Picture1(i));
    }
    EXPECT_EQ(f->TabStrip1->FontSize(), 12);
    QStringList menus;
    for (QAction* a : f->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("\u3000     ◆テスト問題の作成と印刷"), QStringLiteral("\u3000\u3000\u3000 ◆レッスンファイル作成"),
                                  QStringLiteral("\u3000     ◆記憶状態の印刷"), QStringLiteral("\u3000\u3000   ◆記憶状態の調査・更新")}));
    EXPECT_EQ(f->menu14->Caption(), QStringLiteral("文"));
    EXPECT_EQ(f->Label1->parentWidget(), f->Picture1(0));
    EXPECT_TRUE(f->Label2->Caption().startsWith(QStringLiteral("（注）回数単熟高校DB，回数文高校DB　：中学ｺｰｽ")));
    for (int n = 1; n <= 18; ++n)
        EXPECT_EQ(f->chart(n)->parentWidget(), f->Picture1(statisticsChartPage(n))) << n;
    EXPECT_EQ(f->grid(4)->parentWidget(), f->Picture1(3));
    EXPECT_EQ(f->grid(1)->TextMatrix(3, 0), QStringLiteral("単熟・専門DB"));
}

TEST_F(StatisticsScreen, UnreadableStatisticsAreReportedAndLeftBlank)
{
    LEXAstate* f = Forms::get<LEXAstate>();
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages()[0].contains(QStringLiteral("学習の記録を読み込めなかった")));
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->grid(1)->TextMatrix(1, 1), QString());
    EXPECT_EQ(f->grid(3)->TextMatrix(4, 1), QString());
    EXPECT_TRUE(f->chart(1)->series()->barSets().isEmpty());
    // The course still chooses the page: 高校 by default.
    EXPECT_EQ(f->TabStrip1->SelectedIndex(), 2);
    EXPECT_EQ(frontPage(f), 1);
}

TEST_F(StatisticsScreen, LoadWithoutCourseRowShowsTheCountedStatesOnTheSeniorPage)
{
    StudyDbFixture fx;
    ASSERT_TRUE(fx.create({.jtdic = {{"apple", "01", "2"}, {"book", "01", "1"}, {"cat", "01", "0"}, {"dog", "01", "2"}},
                           .bdic = {{"012345", "1"}, {"512345", "2"}}}));
    sessionData.dbFilePathDefault = fx.path();
    LEXAstate* f = Forms::get<LEXAstate>();
    EXPECT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join(u'|').toStdString();
    EXPECT_EQ(f->TabStrip1->SelectedIndex(), 2);
    EXPECT_EQ(frontPage(f), 1);
    EXPECT_EQ(plotted(f->MSChart1), (QList<double>{2, 1, 1}));
    EXPECT_EQ(f->MSFlexGrid1->TextMatrix(1, 1), QStringLiteral("2"));
    EXPECT_EQ(f->MSFlexGrid1->TextMatrix(4, 2), QStringLiteral("1"));
    EXPECT_EQ(f->MSFlexGrid1->TextMatrix(5, 1), QStringLiteral("1"));
    EXPECT_EQ(f->MSFlexGrid2->TextMatrix(1, 1), QStringLiteral("0.00 時間"));

    bool courseRowFound = false;
    for (const SentenceRow& row : fx.sentenceRows())
        if (row.number == courseRowKey) {
            courseRowFound = true;
            EXPECT_EQ(row.state.toString(), QStringLiteral("1"));
        }
    EXPECT_TRUE(courseRowFound);
}

TEST_F(StatisticsScreen, DispAchieveFillsChartsGridsAndTheCoursePage)
{
    LEXAstate* f = loadWithoutData();
    f->figuresRead = true;  // as if the stored figures had been read
    statisticsCounters.記憶単熟専門 = {1234, 5, 0};
    statisticsCounters.時間中学 = {5400, 1800, 7200};
    statisticsCounters.回数中学 = {1, 2, 3};
    statisticsCounters.回数高校 = {10, 20, 30};
    statisticsCounters.回数専門 = {100, 200, 300};
    statisticsCounters.回数文高校 = {1200000, 0, 0};
    practiceConditions.中高専 = QStringLiteral("2");
    practiceConditions.specialistTableName = QString(25, u' ');
    f->DispAchieve();

    EXPECT_EQ(plotted(f->MSChart3), (QList<double>{1234, 5, 0}));
    EXPECT_EQ(plotted(f->MSChart7), (QList<double>{1.5, 0.5}));
    EXPECT_EQ(f->MSChart7->series()->barSets()[1]->label(), QStringLiteral("先月"));
    EXPECT_EQ(f->MSChart3->series()->barSets()[1]->label(), QStringLiteral("うろ"));
    EXPECT_EQ(f->MSChart7->RowLabel(), QStringLiteral("時間中学"));
    EXPECT_EQ(f->MSChart17->RowLabel(), QStringLiteral("回数文高校DB"));
    EXPECT_EQ(f->MSChart17->LegendFontSize(), 9);

    EXPECT_EQ(f->MSFlexGrid1->TextMatrix(3, 1), QStringLiteral("1,234"));
    EXPECT_EQ(f->MSFlexGrid2->TextMatrix(1, 1), QStringLiteral("1.50 時間"));
    EXPECT_EQ(f->MSFlexGrid2->TextMatrix(1, 3), QStringLiteral("2.00 時間"));
    EXPECT_EQ(f->MSFlexGrid3->TextMatrix(4, 2), QStringLiteral("222"));
    EXPECT_EQ(f->MSFlexGrid4->TextMatrix(5, 1), QStringLiteral("1,200,000"));
    EXPECT_EQ(f->MSFlexGrid4->TextMatrix(7, 1), QStringLiteral("1,200,000"));
    EXPECT_EQ(f->Text1->Text(), QString(25, u' '));

    EXPECT_EQ(f->TabStrip1->SelectedIndex(), 3);
    EXPECT_EQ(frontPage(f), 2);
    EXPECT_EQ(f->focusWidget(), f->Command1(2));

    // A second call with the same counters changes nothing.
    f->DispAchieve();
    EXPECT_EQ(f->MSFlexGrid4->TextMatrix(7, 1), QStringLiteral("1,200,000"));
    EXPECT_EQ(plotted(f->MSChart7), (QList<double>{1.5, 0.5}));
}

TEST_F(StatisticsScreen, RecountTabWinsOverTheCourseOnce)
{
    LEXAstate* f = loadWithoutData();
    practiceConditions.中高専 = QStringLiteral("0");
    struct Case {
        int recountTab;
        int selected;  // tab selected afterwards
    };
    f->TabStrip1->setSelectedIndex(4);
    const Case cases[] = {{0, 4}, {4, 4}, {2, 2}, {3, 3}, {1, 1}};
    for (const Case& c : cases) {
        f->recountDone = true;
        f->recountTab = c.recountTab;
        f->DispAchieve();
        EXPECT_EQ(f->TabStrip1->SelectedIndex(), c.selected) << c.recountTab;
        EXPECT_FALSE(f->recountDone);
    }
    f->DispAchieve();
    EXPECT_EQ(f->TabStrip1->SelectedIndex(), 1);
}

TEST_F(StatisticsScreen, TabClickBringsItsPageForward)
{
    LEXAstate* f = loadWithoutData();
    for (int tab : {4, 1, 3, 3, 2}) {
        f->TabStrip1->setSelectedIndex(tab);
        f->TabStrip1_Click();
        EXPECT_EQ(frontPage(f), tab - 1) << tab;
    }
}

TEST_F(StatisticsScreen, DisplayChangeLaysOutAgainOnlyInTheNormalState)
{
    LEXAstate* f = loadWithoutData();
    const double buttonTop = f->Command1(0)->Top();
    platform::ScreenMetrics::overrideForTests({1280, 1024, 971, 1002, 15, 15});
    f->setWindowState(platform::vbMinimized);
    platform::SysInfo::notifyDisplayChanged();
    EXPECT_EQ(f->Command1(0)->Top(), buttonTop);

    f->setWindowState(platform::vbNormal);
    platform::SysInfo::notifyDisplayChanged();
    EXPECT_NEAR(f->Command1(0)->Left(), 9605, 15);
    EXPECT_NEAR(f->Width(), 1280 * 15, 15);
    EXPECT_NE(f->Command1(0)->Top(), buttonTop);
}

TEST_F(StatisticsScreen, NextShowsTheConditionsScreenAndUnloads)
{
    LEXAstate* f = loadWithoutData();
    f->Command1(3)->setValue(true);
    EXPECT_TRUE(Forms::isLoaded<LEXA2>());
    EXPECT_TRUE(Forms::get<LEXA2>()->Visible());
    EXPECT_FALSE(Forms::isLoaded<LEXAstate>());
}

TEST_F(StatisticsScreen, ExitAndCloseBoxPutTheFontLinkBack)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        LEXAstate* f = loadWithoutData();
        const QString earlier = QStringLiteral("/home/learner/fonts/earlier.tte");
        eudcFontLink.eudcPreviousLink = earlier;
        eudcFontLink.eudcPreviousLength = int(earlier.size());
        platform::EudcLink::write(eudcTypeface, eudcFontFile());
        if (closeBox)
            f->close();
        else
            f->Command2(1)->setValue(true);
        EXPECT_FALSE(Forms::isLoaded<LEXAstate>());
        QString link;
        EXPECT_TRUE(platform::EudcLink::read(eudcTypeface, link));
        EXPECT_EQ(link, earlier);
        Forms::resetForTests();
    }
}

TEST_F(StatisticsScreen, ScreenIsDrawn)
{
    LEXAstate* f = loadWithoutData();
    statisticsCounters.記憶単熟高校 = {300, 200, 100};
    statisticsCounters.時間高校 = {36000, 18000, 0};
    f->DispAchieve();
    QApplication::processEvents();
    const QImage image = f->grab().toImage();
    ASSERT_FALSE(image.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 10);
    image.save(QDir::temp().filePath(QStringLiteral("lumora-statistics.png")));

    f->TabStrip1->setSelectedIndex(4);
    QApplication::processEvents();
    const QImage grids = f->grab().toImage();
    EXPECT_NE(grids, image);
    grids.save(QDir::temp().filePath(QStringLiteral("lumora-statistics-grids.png")));
}

}  // namespace
