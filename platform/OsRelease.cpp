// Reading the operating system's product name from os-release.
#include "platform/OsRelease.h"

#include <QFile>
#include <QStringList>

namespace platform {

QString prettyNameOf(const QString& osReleaseText)
{
    const QStringList lines = osReleaseText.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (!line.startsWith(QLatin1String("PRETTY_NAME=")))
            continue;
        QString value = line.mid(12);
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        QString out;
        for (int i = 0; i < value.size(); ++i) {
            if (value.at(i) == u'\\' && i + 1 < value.size())
                ++i;
            out += value.at(i);
        }
        return out;
    }
    return {};
}

QString systemProductName()
{
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile f(QString::fromLatin1(path));
        if (f.open(QIODevice::ReadOnly)) {
            const QString name = prettyNameOf(QString::fromUtf8(f.readAll()));
            if (!name.isEmpty())
                return name;
        }
    }
    return {};
}

}  // namespace platform
