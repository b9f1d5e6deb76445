// The statistics screen: load sequence, page switching, the way on, and the charts and grids it fills.
#include "statistics/LEXAstate.h"

#include "conditions/LEXA2.h"
#include "sheets/LEXATest.h"
#include "platform/ErrorState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "statistics/Achievement.h"
#include "statistics/LEXA9.h"
#include "statistics/StatisticsLayout.h"
#include "study/SharedState.h"
#include "study/items/AnswerBox.h"
#include "study/records/EudcFont.h"
#include "study/records/StatisticsRecord.h"

#include <QFontMetricsF>

using platform::CommandButton;
using platform::Forms;

// Every control is created here once; sizes and positions come later from layoutControls.
LEXAstate::LEXAstate()
{
    setCaption(QStringLiteral("先月までの状況と今月の状況"));

    TabStrip1 = new platform::TabStrip(this);
    TabStrip1->setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    TabStrip1->setFontSize(12);
    // Tabs are added in page order, so 1-based tab n shows page n − 1 in TabStrip1_Click and
    // bringPageForward.
    for (const char16_t* caption : {u"中学", u"高校", u"専門", u"中高専"})
        TabStrip1->AddTab(QString::fromUtf16(caption));
    connect(TabStrip1, &platform::TabStrip::Click, this, &LEXAstate::TabStrip1_Click);

    // The pages must exist before showPage(0) and before the charts and grids are parented to
    // them.
    for (int i = 0; i < 4; ++i)
        Picture1.add(i, new platform::PictureBox(this));
    showPage(0);

    // Pointers to the named members let one loop fill both each MSChartN field and the charts
    // array that chart(n) reads.
    platform::Chart** chartMembers[18] = {&MSChart1,  &MSChart2,  &MSChart3,  &MSChart4,  &MSChart5,  &MSChart6,
                                          &MSChart7,  &MSChart8,  &MSChart9,  &MSChart10, &MSChart11, &MSChart12,
                                          &MSChart13, &MSChart14, &MSChart15, &MSChart16, &MSChart17, &MSChart18};
    // Each chart is parented to the page that statisticsChartPage gives for its number.
    for (int n = 1; n <= 18; ++n) {
        *chartMembers[n - 1] = new platform::Chart(Picture1(statisticsChartPage(n)));
        charts[n - 1] = *chartMembers[n - 1];
    }
    platform::FlexGrid** gridMembers[4] = {&MSFlexGrid1, &MSFlexGrid2, &MSFlexGrid3, &MSFlexGrid4};
    // All four grids and the specialist box are on page 3.
    for (int g = 1; g <= 4; ++g) {
        *gridMembers[g - 1] = new platform::FlexGrid(Picture1(3));
        grids[g - 1] = *gridMembers[g - 1];
    }
    Text1 = new platform::TextBox(Picture1(3));

    // Label1 is on page 0 and Label2 on page 1; layoutControls measures only Label1's caption to
    // size both notes.
    Label1 = new platform::Label(Picture1(0));
    Label1->setCaption(QStringLiteral("（注）回数単熟中学DB，回数文中学DB　：高校ｺｰｽや専門ｺｰｽのときもこのDBにｱｸｾｽすることがある。"));
    Label1->setWordWrap(true);
    Label2 = new platform::Label(Picture1(1));
    Label2->setCaption(QStringLiteral("（注）回数単熟高校DB，回数文高校DB　：中学ｺｰｽや専門ｺｰｽのときもこのDBにｱｸｾｽすることがある。"));
    Label2->setWordWrap(true);

    // Each page has its own pair of buttons, indexed like the pages; bringPageForward focuses
    // Command1 of the page it shows.
    for (int i = 0; i < 4; ++i) {
        Command1.add(i, new CommandButton(Picture1(i), QStringLiteral("次へ")));
        Command2.add(i, new CommandButton(Picture1(i), QStringLiteral("終了")));
    }
    // One handler serves each whole array; the Index is ignored, so every copy acts the same.
    Command1.on(&CommandButton::Click, this, &LEXAstate::Command1_Click);
    Command2.on(&CommandButton::Click, this, &LEXAstate::Command2_Click);

    SysInfo1 = new platform::SysInfo(this);
    connect(SysInfo1, &platform::SysInfo::DisplayChanged, this, &LEXAstate::SysInfo1_DisplayChanged);

    menu3 = new platform::Menu(this, QStringLiteral("　     ◆テスト問題の作成と印刷"));
    Menu5 = new platform::Menu(this, QStringLiteral("　　　 ◆レッスンファイル作成"));
    menu2 = new platform::Menu(this, QStringLiteral("　     ◆記憶状態の印刷"));
    menu1 = new platform::Menu(this, QStringLiteral("　　   ◆記憶状態の調査・更新"));
    // menu11 to menu14 hang under menu1, which has no handler of its own.
    menu11 = new platform::Menu(menu1, QStringLiteral("中学単熟"));
    menu12 = new platform::Menu(menu1, QStringLiteral("高校単熟"));
    menu13 = new platform::Menu(menu1, QStringLiteral("専門単熟"));
    menu14 = new platform::Menu(menu1, QStringLiteral("文"));
    connect(menu3, &platform::Menu::Click, this, &LEXAstate::menu3_Click);
    connect(Menu5, &platform::Menu::Click, this, &LEXAstate::Menu5_Click);
    connect(menu2, &platform::Menu::Click, this, &LEXAstate::menu2_Click);
    connect(menu11, &platform::Menu::Click, this, &LEXAstate::menu11_Click);
    connect(menu12, &platform::Menu::Click, this, &LEXAstate::menu12_Click);
    connect(menu13, &platform::Menu::Click, this, &LEXAstate::menu13_Click);
    connect(menu14, &platform::Menu::Click, this, &LEXAstate::menu14_Click);
}

void LEXAstate::Form_Load()
{
    // This is cleared so the first DispAchieve picks the course's page, not a recount tab.
    recountDone = false;
    // The layout is done before Show, so the form first appears at its computed size.
    layoutControls();
    Show(platform::vbModeless);

    loadCourseSetting();
    // rsBDIC is reset before reading, so afterwards its presence shows whether the statistics row
    // was reached.
    sessionData.rsBDIC.reset();
    const bool statisticsRead = refreshStatistics();
    // A statistics row that was reached but only partly read is shown as far as it goes (the records
    // layer has said so); a database that could not be opened leaves nothing to show.
    figuresRead = statisticsRead || (sessionData.dbErrNo == 0 && sessionData.rsBDIC);
    if (figuresRead) {
        DispAchieve();
    } else {
        // A database error number is preferred; otherwise the pending error number is reported.
        const int errorNumber = sessionData.dbErrNo != 0 ? sessionData.dbErrNo : platform::Err::Number();
        // Only the charts and grids are emptied and the page set; DispAchieve is not called, so
        // nothing shows until a recount fills the memory states.
        clearFigures();
        Text1->setText(practiceConditions.specialistTableName);
        // Passing false and 0 makes the page depend on the course setting alone.
        bringPageForward(achievementPage(false, 0, practiceConditions.中高専));
        platform::dialogs().MsgBox(QStringLiteral("学習の記録を読み込めなかったため、今月までの状況は表示していません。"
                                                  "（エラー番号 %1）\n学習データは変更していません。")
                                       .arg(errorNumber));
    }
    // The error state is cleared on both paths, so later error checks start from zero.
    platform::Err::Clear();
    setMousePointer(platform::vbDefault);
}

// Only the close box is handled here; Command2_Click restores the font itself before unloading.
void LEXAstate::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    (void)Cancel;
    // Leaving through the close box ends the program as "終了" does, so the font link goes back too.
    if (UnloadMode == platform::vbFormControlMenu)
        restoreEudcFont();
}

void LEXAstate::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // The recount's chooser goes with the screen it counts for, whichever way the screen is left.
    Forms::Unload<LEXA9>();
}

void LEXAstate::Command1_Click(int Index)
{
    (void)Index;
    Forms::get<LEXA2>()->Show(platform::vbModeless);
    Forms::Unload(this);
}

void LEXAstate::Command2_Click(int Index)
{
    (void)Index;
    // The font is restored first because Form_QueryUnload restores it only for the close box.
    restoreEudcFont();
    Forms::Unload(this);
}

void LEXAstate::menu3_Click()
{
    // The test-sheet maker shows itself when it loads; while it is loaded, nothing more happens.
    if (!Forms::isLoaded<LEXATest>())
        Forms::get<LEXATest>();
}

void LEXAstate::Menu5_Click()
{
    // Shows the lesson-file maker modeless; that screen is not built yet.
}

void LEXAstate::TabStrip1_Click()
{
    // SelectedIndex is 1-based; values outside 1 to 4 leave the page unchanged.
    const int tab = TabStrip1->SelectedIndex();
    if (tab >= 1 && tab <= 4)
        showPage(tab - 1);
}

// The page in front, and only it, is shown: the pages behind it would only cost their charts' layout.
void LEXAstate::showPage(int page)
{
    // The page is raised before the others are hidden, so exactly one page stays visible.
    Picture1(page)->ZOrder(0);
    for (int i = 0; i < 4; ++i)
        Picture1(i)->setVisible(i == page);
}

void LEXAstate::SysInfo1_DisplayChanged()
{
    // The relayout runs only in the normal window state.
    if (WindowState() == platform::vbNormal)
    layoutControls();
}

void LEXAstate::layoutControls()
{
    using platform::ScreenMetrics;
    const StatisticsScreenSize screen = atLeastMinimumScreen(
        {ScreenMetrics::GetSystemMetrics(platform::SM_CXSCREEN), ScreenMetrics::GetSystemMetrics(platform::SM_CYSCREEN),
         ScreenMetrics::GetSystemMetrics(platform::SM_CYFULLSCREEN),
         ScreenMetrics::GetSystemMetrics(platform::SM_CYMAXIMIZED), ScreenMetrics::TwipsPerPixelX(),
         ScreenMetrics::TwipsPerPixelY()});
    for (int g = 1; g <= 4; ++g)
        grid(g)->setFormatString(statisticsGridFormat(g));
    // The pixel width times twips per pixel gives twips; for example, 100 pixels at 15 twips per
    // pixel is 1500.
    const double columnText =
        QFontMetricsF(font()).horizontalAdvance(QString::fromUtf16(statisticsColumnText)) * screen.twipsPerPixelX;
    std::array<double, 4> rowHeights{};
    for (int g = 1; g <= 4; ++g)
        rowHeights[g - 1] = grid(g)->RowHeight(0);

    // The tab strip's client area is known only after it is moved, so the layout moves it through
    // this callback and reads the area back.
    auto placeTabStrip = [this](const TwipsRect& r) {
        TabStrip1->Move(r.left, r.top, r.width, r.height);
        return TwipsRect{TabStrip1->ClientLeft(), TabStrip1->ClientTop(), TabStrip1->ClientWidth(),
                         TabStrip1->ClientHeight()};
    };
    // The notes' text wrapped at their width, in their font.
    Label1->setFontSize(StatisticsLayout::noteFontSize);
    // The wrap width of 3400 twips is converted to pixels, and the huge height keeps the measured
    // text from being clipped; the height is converted back to twips below.
    const QRect wrapped = Label1->fontMetrics().boundingRect(QRect(0, 0, ScreenMetrics::toPixelsX(3400), 1 << 20),
                                                             Qt::TextWordWrap, Label1->Caption());
    const StatisticsLayout l = computeStatisticsLayout(screen, placeTabStrip, columnText, rowHeights,
                                                       ScreenMetrics::toTwipsY(wrapped.height()));
    Move(l.form.left, l.form.top, l.form.width, l.form.height);

    // The pages overlay one another, so all four share one rectangle and one button placement.
    for (int i = 0; i < 4; ++i) {
        Picture1(i)->Move(l.page.left, l.page.top, l.page.width, l.page.height);
        Command2(i)->Move(l.exitButton.left, l.exitButton.top, l.exitButton.width, l.exitButton.height);
        Command1(i)->Move(l.nextButton.left, l.nextButton.top, l.nextButton.width, l.nextButton.height);
        Command1(i)->setFontSize(StatisticsLayout::buttonFontSize);
        Command2(i)->setFontSize(StatisticsLayout::buttonFontSize);
    }
    // Both notes share one rectangle, since each sits on its own page.
    for (platform::Label* note : {Label1, Label2}) {
        note->Move(l.note.left, l.note.top, l.note.width, l.note.height);
        note->setFontSize(StatisticsLayout::noteFontSize);
    }
    for (int n = 1; n <= 18; ++n) {
        const TwipsRect& r = l.charts[n - 1];
        chart(n)->Move(r.left, r.top, r.width, r.height);
    }
    for (int g = 1; g <= 4; ++g) {
        // All four columns of every grid get the same width from the layout.
        for (int c = 0; c < 4; ++c)
            grid(g)->setColWidth(c, l.columnWidth);
        const TwipsRect& r = l.grids[g - 1];
        grid(g)->Move(r.left, r.top, r.width, r.height);
    }
    Text1->Move(l.specialistBox.left, l.specialistBox.top, l.specialistBox.width, l.specialistBox.height);
}

void LEXAstate::DispAchieve()
{
    Text1->setText(practiceConditions.specialistTableName);

    // All 18 rows are built even when only the memory-state charts are drawn.
    const auto rows = achievementCharts(statisticsCounters);
    for (int n = 1; n <= 18; ++n) {
        // Without figures read, only charts 1 to 6 are redrawn; the others keep the empty data
        // that clearFigures gave them.
        if (!figuresRead && !isMemoryStateChart(n))
            continue;
        const AchievementChart& row = rows[n - 1];
        platform::Chart* c = chart(n);
        c->setChartData(row.label, {row.values[0], row.values[1], row.values[2]});
        c->setLegendFontSize(9);
        // An empty label leaves that column's own label in place.
        for (int col = 1; col <= 3; ++col)
            if (!row.columnLabels[col - 1].isEmpty())
                c->setColumnLabel(col, row.columnLabels[col - 1]);
        // Only the two-column kinds change the column count; three-column charts are left as they
        // are.
        if (row.columnCount != 3)
            c->setColumnCount(row.columnCount);
    }

    MSFlexGrid2->setTopRow(2);

    for (const AchievementCell& cell : achievementCells(statisticsCounters)) {
        // Without figures read, only grid 1 (the memory states) is written.
        if (!figuresRead && cell.grid != memoryStateGrid)
            continue;
        int row = cell.row;
        int col = cell.col;
        // gridCellIndex turns the row and column into the flat index that setTextArray takes.
        grid(cell.grid)->setTextArray(gridCellIndex(*grid(cell.grid), row, col), cell.text);
    }

    // The flag is cleared after use, so the next call falls back to the course's page unless a
    // recount sets it again.
    bringPageForward(achievementPage(recountDone, recountTab, practiceConditions.中高専));
    recountDone = false;
}

void LEXAstate::bringPageForward(int page)
{
    // The -1 from achievementPage ends here with nothing changed.
    if (page < 0 || page > 3)
        return;
    TabStrip1->setSelectedIndex(page + 1);
    showPage(page);
    Command1(page)->SetFocus();
}

// Fixed rows and columns are skipped, so the grids keep their headings.
void LEXAstate::clearFigures()
{
    for (platform::Chart* c : charts)
        c->setChartData(QString(), {});
    for (platform::FlexGrid* g : grids)
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            for (int c = g->FixedCols(); c < g->Cols(); ++c)
                g->setTextMatrix(r, c, QString());
}
