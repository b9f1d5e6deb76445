// What the lesson-file maker keeps from one opening of its window to the next, for the rest of the run.
#pragma once

#include <QString>

struct LessonMakerKept {
    QString lessonPath;  // the lesson file last read or saved under a name ("上書き保存" writes it)
    QString scanPath;    // the scan file last read, or chosen when the window closed
    int pageNumber = 0;  // the page being printed
};

extern LessonMakerKept lessonMakerKept;
// Tests start from an empty state.
void resetLessonMakerKept();
