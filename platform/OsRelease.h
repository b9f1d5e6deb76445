// The operating system's own description of itself, from the os-release files, read as data: quotes and
// escapes are undone, nothing is expanded and nothing is run.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

// The assignments of one os-release file. Empty when the text is malformed: a line that is not
// KEY=value, an unterminated quote, an unquoted blank inside a value, a NUL or invalid UTF-8.
// Blank lines and "#" comments are skipped; a key given twice keeps its last value.
std::optional<QHash<QString, QString>> parseOsRelease(const QByteArray& text);

// Reads a whole file; empty when it is missing or cannot be read.
using ReadFile = std::function<std::optional<QByteArray>(const QString& path)>;
std::optional<QByteArray> readWholeFile(const QString& path);

// Where the system keeps its os-release file, in the order they are tried.
inline const QStringList osReleaseFiles{QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")};

// The system's product name as it shows it (PRETTY_NAME, such as "Debian GNU/Linux 12 (bookworm)") from
// the first file that gives one; "" when none does.
QString systemProductName(const QStringList& files = osReleaseFiles, const ReadFile& read = readWholeFile);

}  // namespace platform
