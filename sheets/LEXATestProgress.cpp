// The loading window of the test-sheet maker.
#include "sheets/LEXATestProgress.h"

#include "platform/forms/Forms.h"
#include "sheets/LEXATest.h"

#include <cmath>

using namespace platform;

namespace {
// With this scale a maximum of 10 shows as 1000 and each 0.4 step as 40, so the whole-number bar
// moves on every tick.
constexpr int barScale = 100;  // bar units per unit of the kept value
}

LEXATestProgress::LEXATestProgress()
{
    setCaption(QStringLiteral("データ読み込み中"));
    Label1 = new Label(this);
    Label1->Move(60, 60, 6945, 615);
    Label1->setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    Label1->setFontSize(12);
    Label1->setWordWrap(true);
    ProgressBar1 = new ProgressBar(this);
    ProgressBar1->Move(60, 810, 6945, 165);
    ProgressBar1->setMin(0);
    ProgressBar1->setTextVisible(false);
    Timer1 = new Timer(this);
    connect(Timer1, &Timer::Tick, this, &LEXATestProgress::Timer1_Timer);
}

void LEXATestProgress::Form_Load()
{
    // The maker is fetched only when it is already loaded; without it the caption stays empty and
    // the window keeps its own position.
    LEXATest* maker = Forms::isLoaded<LEXATest>() ? Forms::get<LEXATest>() : nullptr;
    Label1->setCaption(maker ? maker->tst条件 : QString());
    Show(vbModeless);
    // The client area as designed: 7095 × 1080 twips.
    const double width = 7095 + (Width() - ScaleWidth());
    const double height = 1080 + (Height() - ScaleHeight());
    // For example, a maker at Left 1000 and Width 12000 with a 7200-wide window gives a left of
    // (13000 − 7200) / 2 = 2900.
    const double left = maker ? (maker->Left() + maker->Width() - width) / 2 : Left();
    const double top = maker ? (maker->Top() + maker->Height()) / 2 : Top();
    Move(left, top, width, height);
    Timer1->setInterval(400);
    maximum = 10;
    showValue();
}

void LEXATestProgress::Timer1_Timer()
{
    // Each tick brings the window to the front again.
    ZOrder(0);
    // The value is only taken while it stays strictly below the maximum, so the kept value never
    // reaches it however long the load runs.
    const float next = value + 0.4f;
    if (maximum > next)
        value = next;
    showValue();
}

void LEXATestProgress::showValue()
{
    // The maximum is set before the value, so the value is never checked against an older maximum.
    ProgressBar1->setMax(int(std::lround(maximum * barScale)));
    ProgressBar1->setValue(int(std::lround(value * barScale)));
}
