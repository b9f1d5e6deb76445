// Reading the os-release files as data.
#include "platform/OsRelease.h"

#include "platform/OsReleaseText.h"

#include <QFile>

namespace platform {

std::optional<QHash<QString, QString>> parseOsRelease(const QByteArray& text)
{
    const std::optional<std::map<std::string, std::string>> parsed =
        parseOsReleaseText(std::string_view(text.constData(), size_t(text.size())));
    if (!parsed)
        return std::nullopt;
    QHash<QString, QString> values;
    for (const auto& [key, value] : *parsed)
        values.insert(QString::fromStdString(key), QString::fromStdString(value));
    return values;
}

std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An os-release file is a few hundred bytes; a larger one is not one.
    const QByteArray text = file.read(64 * 1024);
    if (file.error() != QFileDevice::NoError || !file.atEnd())
        return std::nullopt;
    return text;
}

QString systemProductName(const QStringList& files, const ReadFile& read)
{
    for (const QString& path : files) {
        const std::optional<QByteArray> text = read(path);
        if (!text)
            continue;
        const std::optional<QHash<QString, QString>> values = parseOsRelease(*text);
        if (values && !values->value(QStringLiteral("PRETTY_NAME")).isEmpty())
            return values->value(QStringLiteral("PRETTY_NAME"));
    }
    return {};
}

}  // namespace platform
