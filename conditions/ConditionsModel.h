// The conditions screen's logic without widgets: lesson paths and lines, preview pages, number texts,
// the layout class and the drive of a lesson folder.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

inline constexpr int lessonLineLimit = 25000;
inline constexpr int lessonKeyWidth = 60;
// From this many lines on a lesson file is read under the busy pointer.
inline constexpr int lessonBusyLines = 1000;

// A path that holds a doubled separator right after its root ("C:\\x", "//x") keeps one.
QString mendLessonPath(const QString& path);
// The lesson folder (blanks around it dropped), a separator and the file name, mended.
QString lessonPathOf(const QString& folder, const QString& fileName);
// A lesson line in its 60-character slot: cut, or filled with blanks.
QString lessonKey(const QString& line);

// Reads the lines of a lesson file (at most 25,000, each in its 60-character slot). On failure
// `lines` is untouched and `message` says why, for the learner; an empty file gives no lines.
bool readLessonLines(const QString& path, QStringList& lines, QString& message);

// Lines of `fontSize` points that a box of `heightTwips` holds (one point is 20 twips).
int previewLinesPerPage(double heightTwips, double fontSize);
// The preview page from line `first`: `perPage` + 1 lines at most, each as stored with CR LF; the
// last line alone shows with the one before it.
QString lessonPage(const std::vector<QString>& itemKey, int lineCount, int first, int perPage);

// A number in its shortest decimal form (0.5, 20).
QString shortNumber(double value);
QString shortNumber(float value);

enum class LayoutClass { Small, Large, Standard };
// The conditions screen's layout class by the screen height in pixels.
LayoutClass layoutClassFor(int screenHeightPixels);

// The drive-list code for a stored lesson folder: the drive that holds it when it is an absolute
// folder of this machine; else the stored drive field when it names a drive of the list; else the
// learner's home.
QString lessonDriveFor(const QString& lessonFolder, const QString& storedDrive);
