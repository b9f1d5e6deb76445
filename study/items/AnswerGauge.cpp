// The answer timer's seconds printed whole in its narrow gauge.
#include "study/items/AnswerGauge.h"

#include "platform/controls/PictureBox.h"

#include <algorithm>

using platform::PictureBox;

void printGaugeSeconds(PictureBox& gauge, const QString& seconds)
{
    // A pixel clear at either side, so that no digit touches the gauge's edge.
    const double pixel = gauge.ScaleWidth() / std::max(1, gauge.width());
    const double room = gauge.ScaleWidth() - 2 * pixel;
    if (gauge.TextWidth(seconds) > room) {
        double points = gauge.FontSize();
        while (points > 4 && gauge.TextWidth(seconds) > room) {
            points -= 0.5;
            gauge.setFontSize(points);
        }
        gauge.setCurrentX((gauge.ScaleWidth() - gauge.TextWidth(seconds)) / 2);
    }
    gauge.Print(seconds);
}
