// The system's product name from the os-release files, read as data.
#include "setup/OsRelease.h"

QString readProductName(const QStringList& files, const ReadFile& read)
{
    for (const QString& path : files) {
        const std::optional<QByteArray> text = read(path);
        if (!text)
            continue;
        const std::optional<QHash<QString, QString>> values = parseOsRelease(*text);
        if (!values || !values->contains(QStringLiteral("NAME")) || !values->contains(QStringLiteral("VERSION_ID")))
            continue;
        return values->value(QStringLiteral("NAME")) + u' ' + values->value(QStringLiteral("VERSION_ID"));
    }
    return {};
}
