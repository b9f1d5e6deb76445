// Every text of the review screen and its repeat-count dialog fits its control, on displays from
// 640 × 480 to 3840 × 2160.
#include "ReviewScreenFixture.h"

#include "review/LEXA6.h"
#include "support/TextFit.h"

using namespace platform;

namespace {

using ReviewTextFit = TextFitAt<ReviewScreen>;

TEST_P(ReviewTextFit, EveryTextFitsItsControl)
{
    const QString where = this->where({});
    LEXA4* review = showScreen();
    for (const char* course : {"中学", "高校", "専門"}) {
        review->Label5->setCaption(QString::fromUtf8(course));
        review->Text3->setText("look up");
        review->Text2->setText("I have lived here for ten years.");
        expectEveryTextFits(*review, where + "review screen, " + course);
    }

    emit review->menu1->action()->triggered();
    LEXA6* dialog = Forms::get<LEXA6>();
    expectEveryTextFits(*dialog, where + "repeat-count dialog");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReviewTextFit, ::testing::ValuesIn(textFitScreens), textFitScreenName);

}  // namespace
