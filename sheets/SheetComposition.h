// The text of a test sheet: item records split as the sheet shows them, the numbered question lines
// with their underlined answer fields, the answer entries and the display lines of the question block.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The most answer parts of a sentence that a sheet shows.
inline constexpr int maxSheetAnswerParts = 9;
// Blanks between the brackets of an answer field.
inline constexpr int answerFieldWidth = 80;

// The numeric value of the leading digits of a text (blanks around it aside), 0 when it has none.
int leadingNumber(const QString& s);
// `s` repeated `n` times, "" when n is below 1.
QString Rep(const QString& s, int n);
// Position (from 0) of the separator "|" or "^" at or after `from`, found as the record readers find
// them: the full-width "｜" and "＾" count too. -1 when there is none.
qsizetype findRecordSeparator(const QString& text, QChar separator, qsizetype from);

// A sentence record as the sheet takes it.
struct SheetSentence {
    QString question;
    QStringList answers;  // at most 9
    QList<int> hintLengths;
    QStringList markInfos;
    QList<int> markStarts, markEnds;
    QString written;  // the parts one after the other as the answer entry writes them
};
SheetSentence splitSentenceForSheet(const QString& record);

// A word record as the sheet takes it: the synonyms joined with " = " and the meanings with blanks.
struct SheetWord {
    QString synonyms;
    QString meanings;
};
SheetWord splitWordForSheet(const QString& record);

// "1 " .. "9 ", "10", "11": the number in front of a question.
QString questionPrefix(int number);
// "％％[" + the first `hintLength` characters of the answer + blanks up to 80 + "]".
QString answerField(int hintLength, const QString& answer);
// Question lines split at "％" into display lines, continuation lines indented by four blanks, and an
// empty line after each question.
QStringList sheetDisplayLines(const QStringList& questions);
