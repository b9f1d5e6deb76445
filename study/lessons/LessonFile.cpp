// The checked reader of lesson files.
#include "study/lessons/LessonFile.h"

#include "platform/files/Cp932.h"
#include "platform/text/VbText.h"

#include <QFile>
#include <QFileInfo>

// The checks run in order: exists, is a file, opens, no NUL byte, then decoding. The first failure
// sets `message`, and `lines` is assigned only after every check has passed.
bool readLessonFile(const QString& path, QStringList& lines, QString& message)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!info.exists()) {
        message = path + QStringLiteral("は見つかりません。");
        return false;
    }
    if (!info.isFile()) {
        message = QStringLiteral("「") + name + QStringLiteral("」はレッスンファイルではありません（フォルダです）。");
        return false;
    }
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("レッスンファイル「") + name + QStringLiteral("」を読み込めません。");
        return false;
    }
    // Only the first 65536 bytes are searched for a NUL byte.
    if (probe.peek(65536).contains('\0')) {
        message = QStringLiteral("「") + name + QStringLiteral("」はテキストのレッスンファイルではありません。");
        return false;
    }
    probe.close();
    QStringList read;
    const platform::TextFileResult r = platform::readCp932Lines(path, read);
    if (!r.ok()) {
        // A decoding failure names the offending line by the number the reader reports.
        if (r.error == platform::TextFileError::BadBytes)
            message = QStringLiteral("レッスンファイル「") + name + QStringLiteral("」の ") + QString::number(r.line)
                + QStringLiteral(" 行目にシフトJISでない文字があります。読み込みを中止しました。");
        else
            message = QStringLiteral("レッスンファイル「") + name + QStringLiteral("」を読み込めません。");
        return false;
    }
    lines = read;
    return true;
}

LessonLineKind lessonLineKind(const QString& line)
{
    // The "*" and "!" tests come first, so a commented or skipped line is never taken as a
    // sentence reference even if it has "･" at position 7.
    if (line.startsWith(u'*'))
        return LessonLineKind::Comment;
    if (line.startsWith(u'!'))
        return LessonLineKind::Skipped;
    if (line.size() >= 7 && line.at(6) == QChar(0xFF65))
        return LessonLineKind::SentenceReference;
    if (platform::Trim(line).isEmpty())
        return LessonLineKind::Blank;
    return LessonLineKind::Headword;
}

QString referencedSentence(const QString& line)
{
    // The line's length and digits are not checked.
    return line.left(6);
}

LessonEntriesRead lessonEntries(const QStringList& lines, int capacity)
{
    LessonEntriesRead read;
    for (const QString& line : lines) {
        const QString entry = platform::Trim(line);
        if (entry.isEmpty())
            continue;
        // The cap is checked only when another non-blank line arrives. With capacity 2 and lines
        // "a", "b", "", `more` stays false.
        if (read.entries.size() >= capacity) {
            read.more = true;
            break;
        }
        read.entries << entry;
    }
    return read;
}

bool writeLessonFile(const QString& path, const QStringList& entries, QString& message)
{
    QStringList lines;
    lines.reserve(entries.size());
    // Blank entries are kept as empty lines; only lessonEntries drops them.
    for (const QString& entry : entries)
        lines << platform::Trim(entry);
    const platform::TextFileResult r = platform::writeCp932Lines(path, lines);
    if (r.ok())
        return true;
    const QString name = QFileInfo(path).fileName();
    // The reported line is 1-based and is range-checked before it is used to index `lines`.
    if (r.error == platform::TextFileError::Unencodable && r.line >= 1 && r.line <= lines.size())
        message = QStringLiteral("%1 番目のエントリ「%2」にシフトJISで書けない文字があるため、レッスンファイル「%3」を保存しませんでした。")
                      .arg(r.line)
                      .arg(lines.at(r.line - 1), name);
    else
        message = QStringLiteral("レッスンファイル「%1」を保存できませんでした。（%2）").arg(name, r.message);
    return false;
}
