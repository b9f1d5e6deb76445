// The button sets of the drill screen: which of the buttons F1 to F11 can be pressed while the practice
// set loads or the automatic play runs, and while a question or its answers are on display.
#include "drill/LEXA3.h"

using namespace platform;

namespace {

const QString autoPlayCaption = QStringLiteral("オート 日→英 F8");
const QString stopAutoPlayCaption = QStringLiteral("ｵｰﾄﾌﾟﾚｲ中止");

}  // namespace

void LEXA3::buttonsAutoPlayOn()
{
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 10})
        Command1(i)->setEnabled(false);
    Command1(7)->setCaption(stopAutoPlayCaption);
}

void LEXA3::buttonsAutoPlayOff()
{
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10})
        Command1(i)->setEnabled(true);
    Command1(7)->setCaption(autoPlayCaption);
}

void LEXA3::enableStepButtons()
{
    for (int i : {1, 2, 10})
        Command1(i)->setEnabled(true);
}

void LEXA3::disableStepButtons()
{
    for (int i : {1, 2, 10})
        Command1(i)->setEnabled(false);
}
