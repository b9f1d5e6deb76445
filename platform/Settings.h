// Settings: the values the product ships beside the program, and the per-user values that stand in
// for the registry.
#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// "Lumora.ini" beside the program (read only). Secrets live here, never in the code.
class ProgramSettings {
public:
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
