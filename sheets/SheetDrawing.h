// Drawing a test sheet on any surface (the preview page or the printer): the line breaker with its
// indent and its marks closed and reopened, the page header, and the page geometry in twips.
#pragma once

#include "platform/print/DrawingSurface.h"

#include <QDate>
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
}  // namespace sheetpage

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
