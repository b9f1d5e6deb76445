// Whether every text of a form can be read whole: captions and values fit their controls, no control
// lies under another or outside its container, and the menu bar shows every entry.
#pragma once

#include "platform/ScreenMetrics.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>

class QWidget;

// One line per problem found among the visible controls of `form`, empty when every text fits:
// - a label, option button, check box, command button or frame whose caption is wider or taller than
//   the room the control gives it (wrapped as the control wraps it);
// - a single-line text box whose value is wider than its box, or whose font is taller than its box;
// - one of those controls lying partly outside its container, under its frame's caption, or
//   overlapping another visible control (more than one pixel each way, which rounding twips allows);
// - a menu bar that folds entries away behind its extension button.
// Hidden controls and pages are not looked at: show each page of a screen and check again.
QStringList textFitProblems(const QWidget& form);

// Adds a test failure for each problem, headed by `where` (the screen and the screen size, say).
void expectEveryTextFits(const QWidget& form, const QString& where);

// The displays every screen's texts are checked on, from the smallest to a 4K one; a parameterised
// test takes them with ::testing::ValuesIn(textFitScreens) and names its cases with textFitScreenName.
struct TextFitScreen {
    int width, height;
};
inline constexpr TextFitScreen textFitScreens[] = {{640, 480},  {800, 600},   {1024, 768},
                                                   {1366, 768}, {1920, 1080}, {3840, 2160}};
std::string textFitScreenName(const ::testing::TestParamInfo<TextFitScreen>& info);
// As the window system reports such a display without panels: the caption and frame of a window.
platform::ScreenInfo textFitScreenInfo(const TextFitScreen& s);

// A screen fixture run once for each of textFitScreens: the display is set before the fixture's own
// set-up, so its screens lay out for it. `where(name)` heads the problems ("1024x768 drill screen").
template <class Fixture>
class TextFitAt : public Fixture, public ::testing::WithParamInterface<TextFitScreen> {
protected:
    void SetUp() override
    {
        this->screen = textFitScreenInfo(GetParam());
        Fixture::SetUp();
    }
    QString where(const QString& name) const
    {
        return QStringLiteral("%1x%2 %3").arg(GetParam().width).arg(GetParam().height).arg(name);
    }
};
