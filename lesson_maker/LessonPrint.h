// The lesson list on paper: numbered entries packed into three columns of 7 cm, long entries broken at
// a line-break or punctuation mark and continued indented, 78 rows a page under a header line.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {
class Printer;
}

namespace lessonprint {
inline constexpr double columnWidth = 3969;  // Int(21 / 3 × 567)
inline constexpr double firstColumn = 100;
inline constexpr double rowLimit = 11340;    // 3 × 3969 − 567
inline constexpr double firstRow = 567;
inline constexpr double rowPitch = 200;
inline constexpr int rowsPerPage = 78;
inline constexpr double headerX = 100, headerY = 200;
}  // namespace lessonprint

// The three-digit number of entry i: its last three digits ("001", ..., entry 1000 "000").
QString lessonPrintNumber(int i);
// The question of a sentence record up to and including its first "|" (or "｜") when that stands at
// the second place or later; otherwise the whole record.
QString sentenceQuestion(const QString& record);
// The printed text of every entry: its number, a blank, then the entry, or for a sentence reference
// its sentence number, "･" and the question (" : NoMatch" when `findRecord` finds no sentence).
QStringList makePrintLines(const QStringList& entries,
                           const std::function<std::optional<QString>(const QString& number)>& findRecord);
// The file-name part of a lesson file's path: the text after its last separator ("" when none).
QString lessonPrintTitle(const QString& lessonPath);
// The header line of page `page`: hyphens, the title, the date "yy/mm/dd" and "ﾍﾟｰｼﾞ n", centred on 94
// characters; a title too long for hyphens gets none.
QString lessonPageHeader(const QString& title, const QDate& date, int page);

// One printing of the list on a printer.
class LessonListPrint {
public:
    LessonListPrint(platform::Printer& printer, int& pageNumber, QString title, QDate date);

    // Raises the page number and prints the header in "ＭＳ ゴシック" 9 pt, then goes back to
    // "ＭＳ 明朝" 10 pt; false when the printer failed.
    bool printPageHeader();

    enum class Outcome { Done, Stopped, PrinterFailed };
    // Prints the texts from the first row of the current page on; `afterText` runs after each text
    // handled and stops the printing when it returns false.
    Outcome printLines(QStringList lines, const std::function<bool()>& afterText = {});

private:
    double widthOf(const QString& text) const;
    bool print(const QString& text);
    void nextRow();
    // The last position p of `text` holding one of `marks` whose first p characters fit the row.
    qsizetype lastBreak(const QString& text, const QString& marks) const;

    platform::Printer& p_;
    int& pageNumber_;
    QString title_;
    QDate date_;
    int row_ = 0;
    double nextX_ = lessonprint::firstColumn;
    bool breakAtPunctuation_ = false;
};
