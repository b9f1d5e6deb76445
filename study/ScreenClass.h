// The screen-height class of the drill, review and listening layouts.
#pragma once

// 640, 800, 1024 or 1280 for a screen height in pixels: below 576 (and 480) 640; 576 and 600 800; the
// heights 1024, 1050, 1080, 1200, 1400 and 1536 1280; every other height 1024.
int screenClass(long long screenHeightPixels);

// The screen as the screens' layouts read it: sizes in pixels, and the twips in one pixel across and down.
struct LayoutScreenSize {
    long long cxScreen = 0;      // SM_CXSCREEN: screen width
    long long cyScreen = 0;      // SM_CYSCREEN: screen height
    long long cyFullScreen = 0;  // SM_CYFULLSCREEN: client height of a full-screen window
    long long cyMaximized = 0;   // SM_CYMAXIMIZED: height of a maximized window
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
};
