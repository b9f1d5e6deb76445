// The start screen's layout by screen height: three classes, the window, the sign-in panel and its
// controls in twips, and where the title strips land.
#include "startup/StartLayout.h"

#include <algorithm>
#include <cmath>

StartLayoutClass startLayoutClass(int screenHeight)
{
    if (screenHeight <= 600)
        return StartLayoutClass::Small;
    for (int listed : {1024, 1050, 1200, 1400, 1080})
        if (screenHeight == listed)
            return StartLayoutClass::Listed;
    return StartLayoutClass::Other;
}

double startNoticeFontSize(StartLayoutClass c)
{
    return c == StartLayoutClass::Listed ? 12 : 10;
}

double startNoticeWidth(StartLayoutClass c)
{
    return c == StartLayoutClass::Listed ? 5750 : 4650;
}

namespace {

// Room the fonts of this system need beyond the classes' own values.
void fitTexts(StartScreenLayout& l, const std::function<double(double, double)>& noticeHeight,
              const std::function<double(double, const QString&)>& captionWidth)
{
    const StartLayoutClass c = l.layoutClass;
    if (captionWidth) {
        const double needed = std::ceil(std::max(captionWidth(l.labelFontSize, QString::fromUtf16(startPasswordCaption)),
                                                 captionWidth(l.labelFontSize, QString::fromUtf16(startUserIdCaption))));
        if (needed > l.label2.width)
            l.label2.width = l.label1.width = needed;
    }
    const double boxGap = c == StartLayoutClass::Other ? 5 : 15;
    l.text2.left = l.label2.left + l.label2.width + boxGap;
    l.text1.left = l.label1.left + l.label1.width + boxGap;

    if (l.noticeTopSet) {
        const double below = l.noticeTop + noticeHeight(l.noticeFontSize, l.noticeWidth) + 100;
        if (below > l.label2.top) {
            const double down = below - l.label2.top;
            for (TwipsRect* r : {&l.label2, &l.label1, &l.text2, &l.text1})
                r->top += down;
        }
    }
    const double rowsBottom = std::max(l.label1.top + l.label1.height, l.text1.top + l.text1.height) + 120;
    if (rowsBottom > l.panel.height) {
        const double down = rowsBottom - l.panel.height;
        l.panel.height = rowsBottom;
        l.command1.top += down;
        l.command2.top += down;
    }
}

}  // namespace

StartScreenLayout layOutStart(const platform::ScreenInfo& s,
                              const std::function<double(double, double)>& noticeHeight,
                              const std::function<double(double, const QString&)>& captionWidth)
{
    StartScreenLayout l;
    const StartLayoutClass c = startLayoutClass(s.height);
    l.layoutClass = c;
    const double screenWidth = s.width * s.twipsPerPixelX;
    const double workHeight = (s.height - s.maximizedHeight + s.fullScreenHeight) * s.twipsPerPixelY;
    l.noticeFontSize = startNoticeFontSize(c);
    l.noticeWidth = startNoticeWidth(c);

    switch (c) {
    case StartLayoutClass::Small:
        l.window = {(screenWidth - 12000) / 2, 0, 12000, 8700};
        l.aboutBlanks = 56;
        l.pictureTopPixels = -70;
        l.panel = {3250, 5200, 5550, 1520};
        l.textFontSize = 10;
        l.labelFontSize = 12;
        l.command1 = {l.panel.left, l.panel.top + l.panel.height + 5, l.panel.width / 2, 600};
        l.noticeTopSet = true;
        l.noticeTop = 70;
        l.label2 = {1255, (l.panel.height - 540) / 2 + 280, l.panel.width / 4 + 110, 295};
        l.command2 = {l.command1.left + l.command1.width, l.command1.top, l.command1.width, 600};
        l.label1 = {l.label2.left, l.label2.top + 315, l.label2.width, 295};
        l.text2 = {l.label2.left + l.label2.width + 15, l.label2.top, 1200, 300};
        l.text1 = {l.label1.left + l.label1.width + 15, l.label1.top, 1200, 300};
        l.logoAt = {200, 100};
        l.bannerAt = {180, 520};
        break;
    case StartLayoutClass::Listed:
        l.window = {(screenWidth - 15500) / 2, (workHeight - 10500) / 2, 15500, 10500};
        l.aboutBlanks = 109;
        l.panel = {(15500 - 6400) / 2.0, 10500 / 4.0 + 2700, 6400, 1800};
        l.textFontSize = 12;
        l.labelFontSize = 14;
        l.command1 = {l.panel.left, l.panel.top + l.panel.height, l.panel.width / 2, 700};
        l.label2 = {1500, noticeHeight(l.noticeFontSize, l.noticeWidth) + 200, l.panel.width / 4 + 95, 370};
        l.command2 = {l.command1.left + l.command1.width - 5, l.command1.top, l.command1.width + 5, 700};
        l.label1 = {l.label2.left, l.label2.top + l.label2.height + 30, l.label2.width, l.label2.height};
        l.text2 = {l.label2.left + l.label2.width + 15, l.label2.top, 1400, l.label2.height};
        l.text1 = {l.label1.left + l.label1.width + 15, l.label1.top, 1400, l.label1.height};
        l.logoAt = {315, 100};
        l.bannerAt = {300, 570};
        break;
    case StartLayoutClass::Other: {
        const bool low = s.height <= 720;
        const double windowHeight = low ? 10000 : 10500;
        l.window = {(screenWidth - 15300) / 2, (workHeight - windowHeight) / 2, 15300, windowHeight};
        l.aboutBlanks = 111;
        l.panel = {(15300 - 5000) / 2.0, windowHeight / 4 + 2800, 5000, 1600};
        l.textFontSize = 10;
        l.labelFontSize = 12;
        l.command1 = {l.panel.left - 5, l.panel.top + l.panel.height + 5, l.panel.width / 2 + 10, 600};
        l.noticeTopSet = true;
        l.noticeTop = 90;
        l.label2 = {l.panel.width / 4 - 10, (l.panel.height - 540) / 2 + 280, l.panel.width / 4, 295};
        l.command2 = {l.command1.left + l.command1.width, l.command1.top, l.command1.width, 600};
        l.label1 = {l.label2.left, l.label2.top + 315, l.label2.width, 295};
        l.text2 = {l.label2.left + l.label2.width + 5, l.label2.top, 1200, 300};
        l.text1 = {l.label1.left + l.label1.width + 5, l.label1.top, 1200, 300};
        l.logoAt = {320, 100};
        l.bannerAt = low ? QPoint(300, 530) : QPoint(300, 570);
        break;
    }
    }
    l.noticeLeft = (l.panel.width - l.noticeWidth) / 2;
    fitTexts(l, noticeHeight, captionWidth);
    return l;
}

QSize startPictureCover(const platform::ScreenInfo& screen)
{
    const StartScreenLayout l = layOutStart(screen, [](double, double) { return 0.0; });
    return {int(std::lround(l.window.width / screen.twipsPerPixelX)),
            int(std::lround(l.window.height / screen.twipsPerPixelY)) - l.pictureTopPixels};
}
