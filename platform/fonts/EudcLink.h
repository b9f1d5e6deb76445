// The per-user link of a private-character font to a typeface (the values under HKEY_CURRENT_USER
// "EUDC\932" on the original platform, kept in the per-user settings here) and the switch that makes
// the linked font draw the user-defined characters of the program's text.
#pragma once

#include <QString>

namespace platform {

class EudcLink {
public:
    // Settings key of a typeface's link: "EUDC/932/" + typeface.
    static QString key(const QString& typeface);
    // Reads a link as a registry read into a buffer of `bufferBytes`: false when there is none or when it
    // needs more bytes than the buffer (in code page 932, NUL included). The text ends at its first NUL.
    static bool read(const QString& typeface, QString& link, int bufferBytes = 255);
    // Stores the link up to its first NUL; false when the settings cannot be written.
    static bool write(const QString& typeface, const QString& link);
};

// On: loads the font file linked to `typeface` into the application's font database and makes it the
// last substitute of that typeface, so characters the typeface lacks are drawn from it. Off: takes the
// loaded font out again. Never fails loudly: a missing or unreadable file links nothing.
void EnableEUDC(bool on, const QString& typeface = QStringLiteral("ＭＳ ゴシック"));
// The family that EnableEUDC(true) loaded, "" while none is loaded.
QString eudcLoadedFamily();

}  // namespace platform
