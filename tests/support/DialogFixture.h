// A clean forms runtime for a dialog that a screen opens: the shared records reset and a stand-in owner
// screen shown, so that closing the dialog leaves a form loaded and does not end the program.
#pragma once

#include "study/SharedState.h"
#include "support/FormsFixture.h"

class DialogFixture : public FormsFixture {
protected:
    class OwnerScreen : public platform::Form {};

    void SetUp() override
    {
        FormsFixture::SetUp();
        resetSharedState();
        platform::Forms::get<OwnerScreen>()->Show();
    }
    void TearDown() override
    {
        EXPECT_EQ(programEnds, 0);
        resetSharedState();
        FormsFixture::TearDown();
    }
};
