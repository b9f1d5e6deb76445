// Settings: the values the product ships beside the program, and the per-user values that stand in
// for the registry.
#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// Whether the study-database password can be had from "Lumora.ini".
enum class KeySetting {
    Ok,
    Missing,     // no file beside the program
    Unreadable,  // a folder, no read permission, or not an ini file
    NoPassword,  // read, but without [database] password
};

// "Lumora.ini" beside the program (read only). Secrets live here, never in the code. Each value is read
// from the file as it is at the time, so a file put back is found without a restart.
class ProgramSettings {
public:
    static QString filePath();
    static KeySetting studyDbPasswordState();
    static QString studyDbPassword();       // key [database] password
    static QString relocationAccessCode();  // key [relocation] access_code
    static QString value(const QString& key, const QString& fallback = {});
    static void reload();                   // re-read after tests change the program folder
};

// Per-user settings file (in the per-user data folder, "user.ini"). Keys use "/" between groups,
// e.g. "EUDC/932/ＭＳ ゴシック". Writes go to disk at once.
class UserSettings {
public:
    static bool contains(const QString& key);
    static QVariant value(const QString& key, const QVariant& fallback = {});
    static bool setValue(const QString& key, const QVariant& v);  // false when it cannot be stored
    static bool remove(const QString& key);
    static QString filePath();
};

}  // namespace platform
