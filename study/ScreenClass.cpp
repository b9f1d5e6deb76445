// The screen-height class of the drill, review and listening layouts.
#include "study/ScreenClass.h"

int screenClass(long long h)
{
    if (h == 480 || h < 576)
        return 640;
    if (h == 600 || h == 576)
        return 800;
    switch (h) {
    case 1024: case 1050: case 1200: case 1400: case 1080: case 1536:
        return 1280;
    default:
        return 1024;
    }
}
