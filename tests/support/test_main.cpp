// Test entry point: a Qt application on the offscreen platform, then every GoogleTest case.
#include <gtest/gtest.h>

#include "platform/Fonts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    platform::installFontSubstitutions();
    return RUN_ALL_TESTS();
}
