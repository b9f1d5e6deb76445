// Reading the os-release files as data.
#include "platform/OsRelease.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace platform {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// One value in the shell's quoting, without any expansion. Empty when it is malformed.
std::optional<QString> unquote(const QString& raw)
{
    QString value;
    enum class In { Plain, Double, Single } in = In::Plain;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        switch (in) {
        case In::Plain:
            if (c == u'"') {
                in = In::Double;
            } else if (c == u'\'') {
                in = In::Single;
            } else if (c == u'\\') {
                if (++i == raw.size())
                    return std::nullopt;
                value += raw.at(i);
            } else if (isBlank(c)) {
                // Only blanks or a comment may follow; a second word would be a command to the shell.
                const QString rest = raw.mid(i).trimmed();
                if (!rest.isEmpty() && !rest.startsWith(u'#'))
                    return std::nullopt;
                return value;
            } else {
                value += c;
            }
            break;
        case In::Double:
            if (c == u'"') {
                in = In::Plain;
            } else if (c == u'\\' && i + 1 < raw.size() && QStringLiteral("$`\"\\").contains(raw.at(i + 1))) {
                value += raw.at(++i);
            } else {
                value += c;
            }
            break;
        case In::Single:
            if (c == u'\'')
                in = In::Plain;
            else
                value += c;
            break;
        }
    }
    if (in != In::Plain)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<QHash<QString, QString>> parseOsRelease(const QByteArray& text)
{
    if (text.contains('\0'))
        return std::nullopt;
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decode(text);
    if (decode.hasError())
        return std::nullopt;

    static const QRegularExpression assignment(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)=(.*)$"));
    QHash<QString, QString> values;
    for (QString line : decoded.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        while (!line.isEmpty() && isBlank(line.front()))
            line.remove(0, 1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch m = assignment.match(line);
        if (!m.hasMatch())
            return std::nullopt;
        const std::optional<QString> value = unquote(m.captured(2));
        if (!value)
            return std::nullopt;
        values.insert(m.captured(1), *value);
    }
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
