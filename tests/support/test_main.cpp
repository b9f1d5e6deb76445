// Test entry point: a Qt application on the offscreen platform with the program's fonts and Qt's Japanese
// texts, then every GoogleTest case.
#include <gtest/gtest.h>

#include "platform/Fonts.h"
#include "platform/QtTranslations.h"
#include "platform/power/Power.h"
#include "study/state/DrillItems.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    // Qt's own texts as the program shows them.
    platform::installQtTranslations();
    // The program's practice set, which its conditions screen would size.
    drillItems.ensureSized();
    // No test may power the machine off: every request of every test is only recorded.
    platform::RecordingPower noPowerOff;
    platform::setPowerControl(&noPowerOff);
    return RUN_ALL_TESTS();
}
