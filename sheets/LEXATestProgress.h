// The small window that names the conditions being loaded while the test-sheet maker reads a set, with
// a bar that creeps on by the clock rather than by the records read.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/forms/Form.h"

class LEXATestProgress : public platform::Form {
    Q_OBJECT
public:
    LEXATestProgress();

    platform::Label* Label1;
    platform::ProgressBar* ProgressBar1;
    platform::Timer* Timer1;

    // The bar's value and maximum as the window keeps them (single precision, steps of 0.4); the bar on
    // screen shows them scaled, since a progress bar counts in whole numbers.
    float barValue() const { return value; }

    void Form_Load() override;
    void Timer1_Timer();

private:
    void showValue();
    float value = 0;
    float maximum = 10;
};
