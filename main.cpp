// Lumora's entry point: the application object, fonts and the first screen.
#include "platform/Fonts.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumora"));
    platform::installFontSubstitutions();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Lumora"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
