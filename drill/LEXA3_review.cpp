// The review trigger: every finished item that counts goes into the review ring, and at every N-th one
// from the 2N-th on the review screen asks the N items of the cycle before.
#include "drill/LEXA3.h"

#include "platform/forms/Forms.h"
#include "review/LEXA4.h"
#include "review/ReviewRing.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"

using namespace platform;

void LEXA3::checkReviewCycle()
{
    DrillState& st = drillState;
    const int n = practiceConditions.reviewCycle;
    if (Frame1->Visible())
        fillCountGrid();
    st.reviewCounter = st.reviewCounter + 1;
    const int slot = reviewRingSlotOf(st.reviewCounter, n);
    if (slot >= 1 && slot < int(st.reviewRing.size()))
        st.reviewRing[size_t(slot)] = st.reviewItem;
    if (!reviewStartsAt(st.reviewCounter, n, st.reviewRing))
        return;

    Timer1->setEnabled(false);
    timeUpArmed = false;
    LEXA4* review = Forms::get<LEXA4>();
    if (Forms::ended())
        return;
    review->Show();
    const QString& course = practiceConditions.中高専;
    if (course == u"0")
        review->Label5->setCaption(QStringLiteral("中学"));
    else if (course == u"1")
        review->Label5->setCaption(QStringLiteral("高校"));
    else if (course == u"2")
        review->Label5->setCaption(QStringLiteral("専門"));
    Hide();
    review->REVIEW();
    if (Forms::ended())
        return;
    st.freshQuestion = false;
    review->Timer1->setEnabled(true);
}
