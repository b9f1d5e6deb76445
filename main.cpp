// Lumora's entry point: the application object, fonts and the first screen.
#include "platform/Fonts.h"
#include "platform/forms/Forms.h"
#include "startup/LEXA1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumora"));
    platform::installFontSubstitutions();
    platform::Forms::get<LEXA1>();
    if (platform::Forms::ended() || platform::Forms::loaded().isEmpty())
        return 0;
    return app.exec();
}
