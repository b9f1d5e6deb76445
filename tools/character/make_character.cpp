// Writes Lumora's character file (our own drawing) to the path given, e.g.
//   build/tools/LumoraMakeCharacter resources/beside_program/PEEDY.acs
#include "platform/speech/CharacterFile.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output .acs file>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!platform::writeCharacterFile(out, platform::drawLumoraCharacter(QStringLiteral("peedy")))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
