// The printed practice record: the entries queued during a drill as blocks of labels, marked-up text
// and a small header, on numbered pages that never split a block.
#pragma once

#include <QString>
#include <array>

// A column of one printed block, rows numbered from 1.
inline constexpr int printBlockRows = 20;
using PrintRows = std::array<QString, printBlockRows + 1>;

// Positions in twips from the top left of the printable area.
namespace printlayout {
inline constexpr double labelX = 1134;
inline constexpr double textX = 1134 + 850.5;
inline constexpr double headerX = 9639;
inline constexpr double ruleLeft = 1134;
inline constexpr double ruleRight = 11340;
inline constexpr double topY = 850;
inline constexpr double textWidth = 7371;
inline constexpr double pageHeight = 15138.9;
}  // namespace printlayout

// Prints PrintQueue entries 1..prCount on the printer in use and sets prCount to 0. Returns false when
// the printer failed (the queue is then kept); an empty queue prints nothing and starts no document.
bool printPracticeRecord();

// Moves source rows 1..sourceCount into the target after its targetCount rows, broken into pieces no
// wider than maxWidth on the printer; the source rows are consumed. Pieces past row 20 are counted but
// not kept, so a count above 20 tells the caller the text did not fit.
void wrapPrintLines(PrintRows& source, int& sourceCount, PrintRows& target, int& targetCount,
                    const double& maxWidth);

// Prints one line at the printer's current position, "[...]" underlined and "{...}" bold; ill-paired
// marks are reported with "下線高輝度エラー".
void printMarkedLine(const QString& line);

// The rule and the heading (user ID, date and time, page number) at the top of a new page; the page
// number goes up by 1 and the line counter back to 0.
void printPageFrame(const double& leftX, const double& rightX, const double& topY, const int& lineHeight,
                    int& lineCounter, int& pageNumber);
