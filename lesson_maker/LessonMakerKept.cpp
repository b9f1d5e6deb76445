// The lesson-file maker's fields that outlive its window.
#include "lesson_maker/LessonMakerKept.h"

LessonMakerKept lessonMakerKept;

void resetLessonMakerKept()
{
    lessonMakerKept = LessonMakerKept();
}
