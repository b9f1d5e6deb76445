// Reading a lesson file: the one checked reader that the conditions screen, the drill, the test-sheet
// maker and the lesson-file maker share.
#pragma once

#include <QString>
#include <QStringList>

// Reads every line of a lesson file as it stands (code page 932, any line end). A file that is
// missing, a folder, unreadable, binary (it holds a NUL byte) or not code page 932 is refused:
// `lines` is left untouched and `message` tells the learner why. An empty file gives no lines.
bool readLessonFile(const QString& path, QStringList& lines, QString& message);

// The kinds of line a lesson file holds, told apart by the line's own characters.
enum class LessonLineKind {
    Comment,            // first character "*": for the person who edits the list
    Skipped,            // first character "!": kept in the file, not practised by the drill
    SentenceReference,  // seventh character "･": characters 1 to 6 are a sentence number of BDIC
    Headword,           // any other non-blank line: an English word or idiom
    Blank,              // nothing but blanks
};
LessonLineKind lessonLineKind(const QString& line);
// The sentence number of a sentence reference (its first six characters).
QString referencedSentence(const QString& line);

// The lesson-file maker's capacity: a list holds at most this many entries.
inline constexpr int lessonListCapacity = 30000;

// The entries of a lesson file as the lesson-file maker reads them: every line trimmed of blanks,
// blank lines dropped, at most `capacity` entries. `more` tells whether non-blank lines were left over.
struct LessonEntriesRead {
    QStringList entries;
    bool more = false;
};
LessonEntriesRead lessonEntries(const QStringList& lines, int capacity = lessonListCapacity);

// Writes a lesson list: each entry trimmed of blanks and ended with CR LF (the last one too), in code
// page 932. Nothing is written, and an earlier file stays whole, when a character cannot be held in
// code page 932 (the message names the entry by its number) or the file cannot be written.
bool writeLessonFile(const QString& path, const QStringList& entries, QString& message);
