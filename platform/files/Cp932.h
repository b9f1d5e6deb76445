// Text files in the Japanese Windows code page 932 (Windows-31J), read and written by whole lines.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

enum class TextFileError {
    None,
    NotFound,       // the file does not exist
    NotAFile,       // a folder or another non-regular file
    ReadFailed,     // cannot be opened or read (permission, lock)
    WriteFailed,    // cannot be created, written or replaced
    BadBytes,       // a byte sequence that code page 932 does not decode
    Unencodable,    // a character that code page 932 cannot hold
};

struct TextFileResult {
    TextFileError error = TextFileError::None;
    int line = 0;          // 1-based line of the first bad byte sequence or character
    QString message;       // for the learner-facing message of the caller
    bool ok() const { return error == TextFileError::None; }
};

// Strict conversions: "～" is U+FF5E, "･" U+FF65; the NEC and IBM extensions round-trip.
bool decodeCp932(const QByteArray& bytes, QString& text);
bool encodeCp932(const QString& text, QByteArray& bytes);
// The byte after `characters` characters of code page 932 bytes from byte `from` (a lead byte begins a
// character of two), or -1 where the bytes end first. No conversion: bytes that do not decode still
// count so.
qsizetype cp932CharactersEnd(const QByteArray& bytes, qsizetype from, qsizetype characters);
// The text with every character that code page 932 cannot hold replaced by "?" (a character outside the
// basic plane counts as one); `replaced` tells whether any was.
QString cp932Storable(const QString& text, bool* replaced = nullptr);

// Lines end at CR LF or a lone CR (or LF); a last line without a line end counts; no empty line is added
// for a final line end. Nothing is returned as text when a byte sequence is bad.
TextFileResult readCp932Lines(const QString& path, QStringList& lines);
// Each line is written with CR LF. Written to a new file beside the target and then moved over it, so a
// failure leaves any earlier file as it was. Nothing is written when a character cannot be encoded.
TextFileResult writeCp932Lines(const QString& path, const QStringList& lines);
// Appends lines (each with CR LF), creating the file when missing. The whole file is rewritten through a
// new file, so a failed append leaves the earlier lines as they were; a last line without its line end
// gets one first. The earlier lines are carried as their bytes stand, so one that does not decode never
// stops an append. With `keepAtMost` above 0 the oldest lines are dropped so that the file holds at
// most `keepAtMost` lines afterwards, the newest of them (a file edited by hand to more keeps its last).
TextFileResult appendCp932Lines(const QString& path, const QStringList& lines, int keepAtMost = 0);

// Lines as their bytes stand, split as readCp932Lines splits a file, and joined again, each with CR LF.
QList<QByteArray> splitLines(const QByteArray& bytes);
QByteArray joinLines(const QList<QByteArray>& lines);
// A text file's lines as their bytes stand, split as readCp932Lines splits them, and lines written so,
// each with CR LF, through a new file as writeCp932Lines writes.
TextFileResult readLineBytes(const QString& path, QList<QByteArray>& lines);
TextFileResult writeLineBytes(const QString& path, const QList<QByteArray>& lines);

// A whole file as one text, line ends kept as they stand (scanned text read and written whole).
TextFileResult readCp932Text(const QString& path, QString& text);
TextFileResult writeCp932Text(const QString& path, const QString& text);

}  // namespace platform
