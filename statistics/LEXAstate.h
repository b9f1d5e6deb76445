// The statistics screen: the learner's progress on four tab pages, and the way on to the other screens.
#pragma once

#include "platform/controls/Chart.h"
#include "platform/controls/Controls.h"
#include "platform/controls/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/print/Printer.h"

#include <array>

class LEXAstate : public platform::Form {
    Q_OBJECT
public:
    LEXAstate();

    platform::TabStrip* TabStrip1 = nullptr;
    platform::ControlArray<platform::PictureBox> Picture1;
    platform::Chart *MSChart1, *MSChart2, *MSChart3, *MSChart4, *MSChart5, *MSChart6, *MSChart7, *MSChart8,
        *MSChart9, *MSChart10, *MSChart11, *MSChart12, *MSChart13, *MSChart14, *MSChart15, *MSChart16,
        *MSChart17, *MSChart18;
    platform::FlexGrid *MSFlexGrid1, *MSFlexGrid2, *MSFlexGrid3, *MSFlexGrid4;
    platform::TextBox* Text1 = nullptr;
    platform::Label* Label1 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::ControlArray<platform::CommandButton> Command1;  // "次へ", one per page
    platform::ControlArray<platform::CommandButton> Command2;  // "終了", one per page
    platform::SysInfo* SysInfo1 = nullptr;
    platform::CommonDialog CommonDialog1{QStringLiteral("記憶状態")};  // printer dialog of the statistics page
    platform::Menu *menu3, *Menu5, *menu2, *menu1, *menu11, *menu12, *menu13, *menu14;

    // Chart n (1 to 18) and grid n (1 to 4).
    platform::Chart* chart(int n) const { return charts[n - 1]; }
    platform::FlexGrid* grid(int n) const { return grids[n - 1]; }

    // Fills the charts, the grids and the specialist-table box from the shared counters and brings the
    // page of the course, or of the recount, to the front.
    void DispAchieve();

    // Set by the recount menus before they call DispAchieve: the tab (1 to 3) to bring forward.
    bool recountDone = false;
    int recountTab = 0;
    // False when the stored statistics could not be read at load: the screen then shows only what a
    // recount counts (the memory states), and nothing is printed.
    bool figuresRead = false;

    // Selects tab page + 1, brings the page (0 to 3) to the front and gives its "次へ" the focus.
    void bringPageForward(int page);

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

    void Command1_Click(int Index);
    void Command2_Click(int Index);
    void menu3_Click();
    void Menu5_Click();
    void menu2_Click();
    void menu11_Click();
    void menu12_Click();
    void menu13_Click();
    void menu14_Click();
    void TabStrip1_Click();
    void SysInfo1_DisplayChanged();

private:
    void layoutControls();
    void showPage(int page);
    void clearFigures();
    void recountWordTable(const QString& table, int course, int tab);
    // The normal pointer back, then the learner told why nothing was counted.
    void recountFailed(const QString& message);

    std::array<platform::Chart*, 18> charts{};
    std::array<platform::FlexGrid*, 4> grids{};
};
