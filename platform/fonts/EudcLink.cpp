// Private-character font link kept in the per-user settings and applied through Qt's font database.
#include "platform/fonts/EudcLink.h"

#include "platform/Settings.h"
#include "platform/files/Cp932.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

// The one private-character font now loaded; an id of -1 means none, and loading another replaces
// it.
struct LoadedFont {
    int id = -1;
    QString path;
    QString family;
    QString typeface;
    QString defaultFamily;  // the application's font, which falls back to the private characters too
};

LoadedFont loaded;

// Cuts the text at its first NUL, as a C string read from a buffer would end.
QString upToNul(const QString& s)
{
    const qsizetype nul = s.indexOf(QChar(0));
    return nul < 0 ? s : s.left(nul);
}

// Takes the private-character font out of the substitutes of `family`, keeping the others.
void removeSubstitute(const QString& family)
{
    // Both the lower-case and the given spelling are removed, and the remaining substitutes are
    // put back after the family's whole list is cleared.
    QStringList substitutes = QFont::substitutes(family);
    substitutes.removeAll(loaded.family.toLower());
    substitutes.removeAll(loaded.family);
    QFont::removeSubstitutions(family);
    if (!substitutes.isEmpty())
        QFont::insertSubstitutions(family, substitutes);
}

// Undoes EnableEUDC in reverse: substitutions first, then the font itself, then resets the record
// to id -1.
void unload()
{
    if (loaded.id < 0)
        return;
    removeSubstitute(loaded.typeface);
    if (!loaded.defaultFamily.isEmpty())
        removeSubstitute(loaded.defaultFamily);
    QFontDatabase::removeApplicationFont(loaded.id);
    loaded = {};
}

}  // namespace

QString EudcLink::key(const QString& typeface)
{
    return QStringLiteral("EUDC/932/") + typeface;
}

bool EudcLink::read(const QString& typeface, QString& link, int bufferBytes)
{
    if (!UserSettings::contains(key(typeface)))
        return false;
    const QString value = UserSettings::value(key(typeface)).toString();
    QByteArray bytes;
    if (!encodeCp932(value, bytes))
        bytes = value.toUtf8();
    // The size counts the whole value before NUL truncation, in code page 932 or else UTF-8, plus
    // one NUL: with the default 255, a 254-byte value fits and a 255-byte one does not.
    if (bytes.size() + 1 > bufferBytes)
        return false;
    link = upToNul(value);
    return true;
}

bool EudcLink::write(const QString& typeface, const QString& link)
{
    return UserSettings::setValue(key(typeface), upToNul(link));
}

void EnableEUDC(bool on, const QString& typeface)
{
    if (!on) {
        unload();
        return;
    }
    QString path;
    if (!EudcLink::read(typeface, path) || !QFileInfo(path).isFile()) {
        unload();
        return;
    }
    // The same file already linked to the same typeface is left loaded rather than reloaded.
    if (loaded.id >= 0 && loaded.path == path && loaded.typeface == typeface)
        return;
    unload();
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A font that loads but names no family is removed again; the record stays empty because
    // unload ran before.
    if (id < 0 || families.isEmpty()) {
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
        return;
    }
    loaded = {id, path, families.first(), typeface, {}};
    QFont::insertSubstitution(typeface, loaded.family);
    // Panes in the application's own font show the private characters as well, not empty boxes.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        loaded.defaultFamily = QGuiApplication::font().family();
        // When the application font is the typeface itself its substitute is already in place, so
        // defaultFamily is cleared and unload removes it only once.
        if (loaded.defaultFamily != typeface)
            QFont::insertSubstitution(loaded.defaultFamily, loaded.family);
        else
            loaded.defaultFamily.clear();
    }
}

QString eudcLoadedFamily()
{
    return loaded.family;
}

}  // namespace platform
