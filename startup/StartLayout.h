// The start screen's layout by screen height: three classes, the window, the sign-in panel and its
// controls in twips, and where the title strips land.
#pragma once

#include "platform/ScreenMetrics.h"
#include "platform/forms/TwipsRect.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

enum class StartLayoutClass { Small, Listed, Other };

StartLayoutClass startLayoutClass(int screenHeight);

struct StartScreenLayout {
    StartLayoutClass layoutClass = StartLayoutClass::Other;
    TwipsRect window;         // twips of the screen
    int aboutBlanks = 0;      // blanks after the about entry's label
    int pictureTopPixels = 0; // Picture1 starts this many pixels below the client area's top (or above)
    TwipsRect panel;          // Frame2, in twips of Picture1
    double textFontSize = 0;  // Text1, Text2
    double labelFontSize = 0; // Label1, Label2
    double noticeFontSize = 0;
    double noticeWidth = 0, noticeLeft = 0;
    bool noticeTopSet = false;  // the listed class leaves the notice's top as it was
    double noticeTop = 0;
    TwipsRect command1, command2;  // in twips of Picture1
    TwipsRect label1, label2, text1, text2;  // in twips of Frame2
    QPoint logoAt, bannerAt;  // pixels of Picture1's image
};

// The notice's font size and width of each class, which the notice's wrapped height depends on.
double startNoticeFontSize(StartLayoutClass c);
double startNoticeWidth(StartLayoutClass c);

// The two row captions of the panel.
inline constexpr char16_t startPasswordCaption[] = u"パスワード";
inline constexpr char16_t startUserIdCaption[] = u"ユーザーＩＤ";

// Every value of the layout for the screen given. `noticeHeight` gives the height in twips of the
// notice wrapped at a width and font size (the listed class places the password row below it);
// `captionWidth`, when given, the width in twips of a caption on one line at a font size.
// The classes' own values hold where the texts fit in them. Where they do not (this system's fonts
// are larger than those the values were made for), the row captions get the width they need and the
// boxes move right with them, the rows move below the notice, and the panel grows down to hold its
// rows, with the buttons below it.
StartScreenLayout layOutStart(const platform::ScreenInfo& screen,
                              const std::function<double(double fontSize, double width)>& noticeHeight,
                              const std::function<double(double fontSize, const QString& caption)>& captionWidth = {});

// The size in pixels of the title picture's box on a screen as the layout places it before the window
// is first shown (the client area as large as the window asked for; the menu bar not taken off).
QSize startPictureCover(const platform::ScreenInfo& screen);
