// The answer timer on a still clock: the number and bar, time over, the one time-up signal and its
// arming, the silent setting, a target of a second or less, and a click into the empty answer box.
#include "DrillRun.h"

#include "platform/Clock.h"
#include "study/state/AutoPlaySettings.h"
#include "support/GaugePixels.h"

using platform::Clock;

namespace {

class AnswerTimer : public DrillRun {
protected:
    // "apple": 0.5 × 5 + 10 = 12.5 s with the standard coefficients.
    void apple()
    {
        runWords({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})},
                  {"bear", "01", "0", "00", wordRecord("", {}, {{"くま"}})}});
        ASSERT_TRUE(f->Timer1->Enabled());
        autoPlaySettings.timeUpSetting = 2;
    }
    void tickAfter(int seconds)
    {
        Clock::advanceForTests(seconds);
        f->Timer1_Timer();
    }
    int timeUpSignals() const
    {
        int n = 0;
        for (const QString& s : character()->spoken())
            n += s.contains(QStringLiteral("Time is up."));
        return n;
    }
    // Whether the bar covers the picture's pixel at this height (0 top, 1 bottom), away from the number.
    bool barAt(double fromTop) const
    {
        const QImage image = f->Picture1->Image().toImage();
        const QColor c = image.pixelColor(1, std::min(image.height() - 1, int(fromTop * image.height())));
        return c.blue() > 200 && c.red() < 100;
    }
};

TEST_F(AnswerTimer, CountsUpToTheTargetAndSignalsOnce)
{
    apple();
    EXPECT_FLOAT_EQ(f->targetTime, 12.5f);
    tickAfter(0);
    EXPECT_FALSE(f->timeUpArmed);
    EXPECT_FALSE(barAt(0.95));

    tickAfter(5);
    EXPECT_TRUE(f->timeUpArmed);
    EXPECT_FALSE(f->timeOver);
    EXPECT_TRUE(barAt(0.95));
    EXPECT_FALSE(barAt(0.2));

    tickAfter(8);  // 13 s
    EXPECT_TRUE(f->timeOver);
    EXPECT_FALSE(f->timeUpArmed);
    EXPECT_TRUE(barAt(0.05));
    tickAfter(1);
    EXPECT_TRUE(f->timeOver);
    EXPECT_EQ(timeUpSignals(), 1);
}

TEST_F(AnswerTimer, SilentSettingBehavesAlikeWithoutSound)
{
    apple();
    autoPlaySettings.timeUpSetting = 0;
    tickAfter(1);
    tickAfter(20);
    EXPECT_TRUE(f->timeOver);
    EXPECT_FALSE(f->timeUpArmed);
    EXPECT_EQ(timeUpSignals(), 0);
}

TEST_F(AnswerTimer, ATargetOfOneSecondNeverArms)
{
    practiceConditions.targetTimeWordA = 0;
    practiceConditions.targetTimeWordB = 1;
    apple();
    tickAfter(1);
    EXPECT_TRUE(f->timeOver);
    EXPECT_FALSE(f->timeUpArmed);
    EXPECT_TRUE(barAt(0.05));
    EXPECT_EQ(timeUpSignals(), 0);
}

TEST_F(AnswerTimer, ArmingCarriesOverToTheNextQuestion)
{
    apple();
    f->timeUpArmed = true;
    f->startAnswerTimer();
    tickAfter(30);
    EXPECT_EQ(timeUpSignals(), 1);
}

TEST_F(AnswerTimer, AClickIntoTheEmptyBoxRecomputesFromTheSameStart)
{
    apple();
    tickAfter(1);
    tickAfter(20);
    ASSERT_EQ(timeUpSignals(), 1);
    const QDateTime start = drillState.questionStartTime;
    practiceConditions.targetTimeWordB = 40;
    f->Timer1->setEnabled(false);
    f->Text2->setText({});
    f->Text2_Click();
    EXPECT_FLOAT_EQ(f->targetTime, 42.5f);
    EXPECT_EQ(drillState.questionStartTime, start);
    EXPECT_TRUE(f->Timer1->Enabled());
    tickAfter(1);
    EXPECT_FALSE(f->timeOver);
    EXPECT_EQ(timeUpSignals(), 1);
}

TEST_F(AnswerTimer, SecondsUnderTheBarReadWholeInWhite)
{
    apple();
    f->targetTime = 1e6f;  // a bar lower than a pixel: the seconds on their own
    tickAfter(17);
    f->Timer1_Timer();  // the first tick centres the number by the design font
    const QImage plain = gaugeImage(*f->Picture1);
    f->targetTime = 17;  // the same second at the target: the full bar
    f->Timer1_Timer();
    ASSERT_TRUE(f->timeOver);
    const GaugeInversion g = compareGaugeInversion(plain, gaugeImage(*f->Picture1));
    EXPECT_GT(g.inkPixels, 10);
    EXPECT_GT(g.whitePixels, 10);
    EXPECT_LE(g.worstDifference, 2);
}

// Past 99 seconds the figure is printed smaller, whole and clear of both edges, in the same strip.
TEST_F(AnswerTimer, FiguresOfThreeDigitsShowWholeInTheSameStrip)
{
    apple();
    f->targetTime = 1e6f;  // a bar lower than a pixel: the seconds on their own
    f->Timer1_Timer();     // the design font's tick over
    platform::PictureBox& gauge = *f->Picture1;
    const QRect strip = gauge.geometry();
    const double pixel = gauge.ScaleWidth() / gauge.width();
    int shown = 0;
    for (const int seconds : {99, 100, 999}) {
        tickAfter(seconds - shown);
        shown = seconds;
        const QString figure = QString::number(seconds);
        const GaugeFigure g = gaugeFigure(gaugeImage(gauge));
        EXPECT_GT(g.left, 0) << seconds;
        EXPECT_LT(g.right, gauge.width() - 1) << seconds;
        // Every digit inked: the ink spans most of the figure's width at the size it was printed.
        EXPECT_GE(g.right - g.left + 1, 0.7 * gauge.TextWidth(figure) / pixel) << seconds;
        if (seconds < 100)
            EXPECT_EQ(gauge.FontSize(), 13);
        else
            EXPECT_LT(gauge.FontSize(), 13) << seconds;
    }
    EXPECT_EQ(gauge.geometry(), strip);
}

}  // namespace
