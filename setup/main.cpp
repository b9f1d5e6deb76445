// LumoraSetup's entry point: the application object and the one window.
#include "platform/dialogs/Dialogs.h"
#include "setup/Form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoraSetup"));
    platform::setProgramTitle(QStringLiteral("LumoraSetup"));
    if (!startSetup())
        return 0;
    return app.exec();
}
