// Reading a lesson file: the one checked reader that the conditions screen, the drill, the test-sheet
// maker and the lesson-file maker share.
#pragma once

#include <QString>
#include <QStringList>

// Reads every line of a lesson file as it stands (code page 932, any line end). A file that is
// missing, a folder, unreadable, binary (it holds a NUL byte) or not code page 932 is refused:
// `lines` is left untouched and `message` tells the learner why. An empty file gives no lines.
bool readLessonFile(const QString& path, QStringList& lines, QString& message);
