// The compare-mode and time-up-sound menus of the drill screen.
#include "drill/LEXA3.h"

#include "study/state/AutoPlaySettings.h"
#include "study/state/PracticeConditions.h"

namespace {

void setCompareMode(const QString& compareCase, bool ignoreBlanks)
{
    practiceConditions.compareCase = compareCase;
    practiceConditions.ignoreSpaces = ignoreBlanks;
    practiceConditions.ignoreHyphens = ignoreBlanks;
}

}  // namespace

void LEXA3::menu41_Click() { setCompareMode(QStringLiteral("0"), false); }
void LEXA3::menu42_Click() { setCompareMode(QStringLiteral("1"), false); }
void LEXA3::menu43_Click() { setCompareMode(QStringLiteral("0"), true); }
void LEXA3::menu44_Click() { setCompareMode(QStringLiteral("1"), true); }

void LEXA3::menuTimeUp1_Click()
{
    autoPlaySettings.timeUpSetting = 0;
    menuTimeUp1->setChecked(true);
    menuTimeUp2->setChecked(false);
    menuTimeUp3->setChecked(false);
}

void LEXA3::menuTimeUp2_Click()
{
    autoPlaySettings.timeUpSetting = 1;
    menuTimeUp1->setChecked(false);
    menuTimeUp2->setChecked(true);
    menuTimeUp3->setChecked(false);
}

void LEXA3::menuTimeUp3_Click()
{
    autoPlaySettings.timeUpSetting = 2;
    menuTimeUp1->setChecked(false);
    menuTimeUp2->setChecked(false);
    menuTimeUp3->setChecked(true);
}
