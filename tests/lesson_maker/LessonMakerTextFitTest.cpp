// Every text of the lesson-file maker can be read whole at the screen sizes learners have: the
// buttons, frames and boxes of each band, with a list, matches and a message shown.
#include "LessonMakerFixture.h"
#include "support/TextFit.h"

#include <gtest/gtest.h>

namespace {

using LessonMakerAtSize = TextFitAt<LessonMakerFixture>;

// The problems of the screen that are not deliberate: "重複除去" and "順不同に並べ替え" stand on the
// window over the lesson frame's upper edge by design, and the path box shows the end of a path longer
// than itself (the caret is put after its last character).
QStringList problemsOf(const LEXALesson1& f)
{
    QStringList out;
    for (const QString& p : textFitProblems(f)) {
        const bool overFrame = p.startsWith(QStringLiteral("Frame \"レッスンファイル\" and CommandButton \"重複除去\""))
            || p.startsWith(QStringLiteral("Frame \"レッスンファイル\" and CommandButton \"順不同に並べ替え\""));
        const bool longPath = p.startsWith(QStringLiteral("TextBox"))
            && p.contains(QStringLiteral(" in \"レッスンファイル\": its value is"));
        if (!overFrame && !longPath)
            out << p;
    }
    return out;
}

TEST_P(LessonMakerAtSize, EveryTextFitsItsControl)
{
    const QString where = this->where(QStringLiteral("lesson-file maker"));
    LEXALesson1* f = open();
    settle();
    EXPECT_EQ(problemsOf(*f), QStringList()) << where.toStdString() << ", help texts";

    enter(f, "take part in");
    enter(f, "*Lesson 1");
    f->lookUpHeadwords("japan");
    f->Text4->setText(program + "/Lumoraﾚｯｽﾝ/デモ中学基本.lxa");
    settle();
    EXPECT_EQ(problemsOf(*f), QStringList()) << where.toStdString() << ", a list and matches";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LessonMakerAtSize, ::testing::ValuesIn(textFitScreens), textFitScreenName);

}  // namespace
