// Packing, breaking and paging of the printed lesson list.
#include "lesson_maker/LessonPrint.h"

#include "platform/print/Printer.h"
#include "platform/text/VbText.h"
#include "study/lessons/LessonFile.h"

using namespace lessonprint;

namespace {

// Gothic is used for the page header and Mincho for the entries.
const QString mincho = QStringLiteral("ＭＳ 明朝");
const QString gothic = QStringLiteral("ＭＳ ゴシック");
// Put in front of what is left of an entry after it is broken, so the continuation stands indented
// on its new row.
const QString indent = QStringLiteral("    ");
const QString lineBreakMark = QStringLiteral("％");
// These marks are used on the second pass, after no "％" allowed a break.
const QString punctuationMarks = QStringLiteral("％ 。、,，");

}  // namespace

QString lessonPrintNumber(int i)
{
    // The number is formatted to five digits and its last three are kept. Example: 7 gives
    // "00007", which becomes "007".
    return platform::Right(platform::Format(double(i), QStringLiteral("00000")), 3);
}

QString sentenceQuestion(const QString& record)
{
    qsizetype bar = -1;
    for (qsizetype k = 0; k < record.size(); ++k) {
        if (record.at(k) == u'|' || record.at(k) == QChar(0xFF5C)) {
            bar = k;
            break;
        }
    }
    // The record is kept up to and including the first ASCII or full-width bar. Example: "abc|def"
    // gives "abc|". A record with no bar, or with a bar as its first character, is returned whole.
    return bar >= 1 ? record.left(bar + 1) : record;
}

QStringList makePrintLines(const QStringList& entries,
                           const std::function<std::optional<QString>(const QString& number)>& findRecord)
{
    QStringList lines;
    lines.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& entry = entries.at(i);
        QString text = entry;
        if (lessonLineKind(entry) == LessonLineKind::SentenceReference) {
            const QString number = referencedSentence(entry);
            const std::optional<QString> record = findRecord ? findRecord(number) : std::nullopt;
            // A reference becomes its number, "･", and the record's question. With no findRecord,
            // or no record found, " : NoMatch" stands in place of the question.
            text = number + QStringLiteral("･") + (record ? sentenceQuestion(*record) : QStringLiteral(" : NoMatch"));
        }
        // Every line starts with a three-digit number and a space, four characters that printLines
        // relies on when it breaks a line.
        lines << lessonPrintNumber(int(i + 1)) + QStringLiteral(" ") + text;
    }
    return lines;
}

QString lessonPrintTitle(const QString& lessonPath)
{
    const qsizetype cut = std::max(lessonPath.lastIndexOf(u'\\'), lessonPath.lastIndexOf(u'/'));
    // Keeps what follows the last backslash or slash. A path with neither gives an empty title.
    return cut < 0 ? QString() : lessonPath.mid(cut + 1);
}

QString lessonPageHeader(const QString& title, const QDate& date, int page)
{
    // The hyphens centre the title in 94 characters. Example: a 10-character title gives (94 - 10)
    // / 2 = 42 hyphens on each side. An 11-character title gives 41.5, which rounds to 42. Titles
    // of 94 characters or more get none.
    const long long n = std::max(0LL, platform::roundHalfEven((94.0 - double(title.size())) / 2.0));
    const QString hyphens(qsizetype(n), u'-');
    return hyphens + QStringLiteral(" ") + title + QStringLiteral("  ")
        + platform::Format(QDateTime(date, QTime(0, 0)), QStringLiteral("yy/mm/dd")) + QStringLiteral("  ﾍﾟｰｼﾞ ")
        + QString::number(page) + QStringLiteral("  ") + hyphens;
}

LessonListPrint::LessonListPrint(platform::Printer& printer, int& pageNumber, QString title, QDate date)
    : p_(printer), pageNumber_(pageNumber), title_(std::move(title)), date_(date)
{
}

// The page number is raised before the header prints. The font is left as Mincho 10 for the
// entries that follow.
bool LessonListPrint::printPageHeader()
{
    ++pageNumber_;
    p_.setFontName(gothic);
    p_.setFontSize(9);
    p_.CurrentX = headerX;
    p_.CurrentY = headerY;
    p_.Print(lessonPageHeader(title_, date_, pageNumber_));
    p_.setFontName(mincho);
    p_.setFontSize(10);
    return !p_.failed();
}

double LessonListPrint::widthOf(const QString& text) const
{
    // Widths are rounded to whole units before every comparison with a column or row limit.
    return double(platform::roundHalfEven(p_.TextWidth(text)));
}

bool LessonListPrint::print(const QString& text)
{
    p_.CurrentX = nextX_;
    p_.CurrentY = firstRow + rowPitch * row_;
    p_.Print(text, false);
    return !p_.failed();
}

void LessonListPrint::nextRow()
{
    ++row_;
    nextX_ = firstColumn;
    // After rowsPerPage rows a new page starts with its header. printLines checks the printer's
    // failure state after each step, which covers this header too.
    if (row_ > rowsPerPage - 1) {
        row_ = 0;
        p_.NewPage();
        printPageHeader();
    }
}

qsizetype LessonListPrint::lastBreak(const QString& text, const QString& marks) const
{
    // Scans from the end, so it returns the longest prefix that ends in a mark and still fits
    // before rowLimit from nextX_, or 0 when none does.
    for (qsizetype q = text.size(); q >= 1; --q)
        if (marks.contains(text.at(q - 1)) && nextX_ + widthOf(text.left(q)) <= rowLimit)
            return q;
    return 0;
}

LessonListPrint::Outcome LessonListPrint::printLines(QStringList lines, const std::function<bool()>& afterText)
{
    row_ = 0;
    nextX_ = firstColumn;
    breakAtPunctuation_ = false;
    qsizetype i = 0;
    while (i < lines.size()) {
        QString& t = lines[i];
        const double end = nextX_ + widthOf(t);
        bool handled = true;  // false: the same entry comes again with its text shortened or whole
        // An entry that ends within the first column moves the next one to columnWidth, and one
        // that ends within two columns moves it to 2 × columnWidth. Longer entries that still fit
        // end the row.
        if (end <= columnWidth) {
            print(t);
            nextX_ = columnWidth;
        } else if (end <= 2 * columnWidth) {
            print(t);
            nextX_ = 2 * columnWidth;
        } else if (end <= rowLimit) {
            print(t);
            nextRow();
        } else {
            handled = false;
            const auto breakAt = [&](qsizetype q) {
                print(t.left(q));
                nextRow();
                // The shortened remainder replaces the line in place, and since handled stays
                // false, the loop comes back to it.
                t = indent + t.mid(q);
            };
            // The first pass breaks at the last "％" that fits. If there is none, the entry moves
            // to a new row and the next try uses the punctuation marks.
            if (!breakAtPunctuation_) {
                if (const qsizetype q = lastBreak(t, lineBreakMark)) {
                    breakAt(q);
                } else {
                    nextRow();
                    breakAtPunctuation_ = true;
                }
            } else {
                const qsizetype q = lastBreak(t, punctuationMarks);
                // A break needs q ≥ 5, past the number and its space, so a row never holds only
                // the number.
                if (q >= 5) {
                    breakAt(q);
                    breakAtPunctuation_ = false;
                } else if (nextX_ == firstColumn) {
                    // Nothing breaks this text even on a whole row: cut it after the last character
                    // that fits (the number and a character at least), so that printing goes on.
                    qsizetype fit = 0;
                    while (fit < t.size() && nextX_ + widthOf(t.left(fit + 1)) <= rowLimit)
                        ++fit;
                    // Example: a row that fits only three characters still takes five (or the
                    // whole text if shorter), so each cut makes progress.
                    fit = std::max<qsizetype>(fit, std::min<qsizetype>(5, t.size()));
                    if (fit >= t.size()) {
                        print(t);
                        nextRow();
                        handled = true;
                    } else {
                        breakAt(fit);
                    }
                    breakAtPunctuation_ = false;
                } else {
                    nextRow();
                    // Not at the row start, the entry moves to a new row. A mark found before
                    // position 5 sends the retry back to the "％" pass. If no mark was found, the
                    // retry stays in the punctuation pass.
                    if (q >= 1)
                        breakAtPunctuation_ = false;
                }
            }
        }
        // Failure is checked after every step, including each partial print of a broken entry.
        if (p_.failed())
            return Outcome::PrinterFailed;
        if (handled)
            ++i;
        // afterText runs after every step, so a long entry broken over several rows yields several
        // times. A false return ends printing with the rest unprinted.
        if (afterText && !afterText())
            return Outcome::Stopped;
    }
    return Outcome::Done;
}
