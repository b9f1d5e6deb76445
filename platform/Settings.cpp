// The shipped settings beside the program and the learner's own settings file.
#include "platform/Settings.h"

#include "platform/files/ProgramPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::unique_ptr<QSettings>& shippedSettings()
{
    static std::unique_ptr<QSettings> s;
    if (!s)
        s = std::make_unique<QSettings>(ProgramSettings::filePath(), QSettings::IniFormat);
    return s;
}

QSettings userFile()
{
    return QSettings(UserSettings::filePath(), QSettings::IniFormat);
}

// The settings file for a write. A missing file is made owner-only first: QSettings would create it
// readable by everyone, and keeps the mode of a file it replaces.
QSettings userFileForWriting()
{
    const QByteArray path = QFile::encodeName(UserSettings::filePath());
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
    return userFile();
}

}  // namespace

QString ProgramSettings::filePath()
{
    return ProgramPaths::shipped(QStringLiteral("\\Lumora.ini"));
}

KeySetting ProgramSettings::studyDbPasswordState()
{
    const QFileInfo info(filePath());
    if (!info.exists())
        return KeySetting::Missing;
    QFile file(info.filePath());
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return KeySetting::Unreadable;
    const QString password = studyDbPassword();
    if (shippedSettings()->status() != QSettings::NoError)
        return KeySetting::Unreadable;
    return password.isEmpty() ? KeySetting::NoPassword : KeySetting::Ok;
}

QString ProgramSettings::value(const QString& key, const QString& fallback)
{
    // The file as it is now: Qt keeps what it once read of a file, also after the file changed or went.
    if (!QFileInfo(filePath()).isFile())
        return fallback;
    QSettings& settings = *shippedSettings();
    settings.sync();
    return settings.value(key, fallback).toString();
}

QString ProgramSettings::studyDbPassword()
{
    return value(QStringLiteral("database/password"));
}

QString ProgramSettings::relocationAccessCode()
{
    return value(QStringLiteral("relocation/access_code"));
}

void ProgramSettings::reload()
{
    shippedSettings().reset();
}

QString UserSettings::filePath()
{
    return ProgramPaths::userDataFolder() + QStringLiteral("/user.ini");
}

bool UserSettings::contains(const QString& key)
{
    QSettings s = userFile();
    return s.contains(key);
}

QVariant UserSettings::value(const QString& key, const QVariant& fallback)
{
    QSettings s = userFile();
    return s.value(key, fallback);
}

bool UserSettings::setValue(const QString& key, const QVariant& v)
{
    QSettings s = userFileForWriting();
    if (!s.isWritable())
        return false;
    s.setValue(key, v);
    s.sync();
    return s.status() == QSettings::NoError;
}

bool UserSettings::remove(const QString& key)
{
    QSettings s = userFileForWriting();
    if (!s.isWritable())
        return false;
    s.remove(key);
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace platform
