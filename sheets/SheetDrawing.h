// Drawing a test sheet on any surface (the preview page or the printer): the line breaker with its
// indent and its marks closed and reopened, the page header, and the page geometry in twips.
#pragma once

#include "platform/print/DrawingSurface.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace sheetpage {
inline constexpr double pageHeight = 29.7 * 567;  // A4, as the sheet is laid out
inline constexpr double ruleLeft = 567;
inline constexpr double ruleRight = 10773;
inline constexpr double questionX = 1134;
inline constexpr double questionWidth = 9639;
inline constexpr double answerX = 0.5 * 567;
inline constexpr int lineHeight = 200;  // the pitch of the question block
inline constexpr double questionsTop = 4 * lineHeight;
inline constexpr double printedAnswerWidth = 19.5 * 567;
inline constexpr double printedAnswerPitch = 300;
}  // namespace sheetpage

// The answer block of a sheet as it is drawn, and the room the printout's block takes above the foot.
struct SheetAnswerBlock {
    int lines = 0;
    double top = 0;       // where its first line stands on its page
    double reserved = 0;  // question lines reaching into this room send the answers to a page of their own
};
struct SheetPlace {
    int page = 0;  // from 0
    double y = 0;
};
// Where every line of a sheet stands: the question lines from `questionsTop` at `lineHeight`, a line
// that would pass the foot starting a new page; then the answer block, on the last question page or on
// a page of its own, its lines `textHeight` apart and continuing at the top of a new page past the foot.
struct SheetPages {
    QList<SheetPlace> questions;
    QList<SheetPlace> answers;
    int count = 1;
};
SheetPages layOutSheetPages(int questionLines, const SheetAnswerBlock& answers, double textHeight, double foot);
// The line of the printout's answer block.
QString printedAnswerLine(const QString& answers);

// Breaks each source line into lines no wider than `width` on the target (see the rules in the source);
// continuation lines start with four blanks, and a mark pair cut by a break is closed at the end of the
// line and opened again on the next. Every line always moves on.
QStringList wrapSheetLines(const QStringList& source, double width, const platform::DrawingSurface& target);

// What the header of a sheet names.
struct SheetHeader {
    QString uid;
    QDate date;
    QString course, level, memory, range;  // the labels of the choices
    int levelFrom = 0, levelTo = 10;
    int matchCount = 0;
    QString secondLine;  // the lesson file when the sheet was drawn from one, else ""
};
// " UID= ..." with the date, the choices and 対象数.
QString sheetHeaderFirstLine(const SheetHeader& h);
// The rule at 1 cm and the two centred header lines above it; leaves the font size at 10.
void printSheetHeader(const SheetHeader& h, platform::DrawingSurface& target);
