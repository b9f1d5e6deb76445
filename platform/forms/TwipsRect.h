// A control's place in its container, in twips, as the screens' layout functions compute it.
#pragma once

struct TwipsRect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsRect&) const = default;
};
