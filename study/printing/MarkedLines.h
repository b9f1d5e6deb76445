// Marked-up lines on any drawing surface: "[...]" underlined and "{...}" bold, and the helpers that the
// line breakers of the printed pages share (where a line stops fitting, marks closed at a break).
#pragma once

#include "platform/print/DrawingSurface.h"

#include <QString>

// Prints one line at the surface's current position with "[...]" underlined and "{...}" bold; the marks
// themselves are not printed. Each ill-paired mark is reported once with "下線高輝度エラー". A line that
// ends with a closing mark ends without a line end.
void printMarkedLine(const QString& line, platform::DrawingSurface& target);

namespace markedlines {

bool isMarkChar(QChar c);
// The first length n, from `from` on, at which the first n characters of `s` are wider than `width` on
// the target; the length of `s` when no shorter head is too wide.
qsizetype firstOverflow(const QString& s, double width, const platform::DrawingSurface& target, qsizetype from);
// A line cut inside "[...]" or "{...}" closes the mark at its end and the rest opens it again.
void closeOpenMark(QString& head, QString& rest);

}  // namespace markedlines
