// The system's product name from the os-release files, read as data: quotes and escapes are undone,
// nothing is expanded and nothing is run.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The assignments of one os-release file. Empty when the text is malformed: a line that is not
// KEY=value, an unterminated quote, an unquoted blank inside a value, a NUL or invalid UTF-8.
// Blank lines and "#" comments are skipped; a key given twice keeps its last value.
std::optional<QHash<QString, QString>> parseOsRelease(const QByteArray& text);

// Reads a whole file; empty when it is missing or cannot be read.
using ReadFile = std::function<std::optional<QByteArray>(const QString& path)>;
std::optional<QByteArray> readWholeFile(const QString& path);

// NAME, a blank and VERSION_ID ("Debian GNU/Linux 12") from the first file that gives both keys,
// trying the files in order; "" when none does.
QString readProductName(const QStringList& files, const ReadFile& read);
