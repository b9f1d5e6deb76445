// The answer timer's seconds in its narrow gauge, shared by the drill and the review screen.
#pragma once

#include <QString>

namespace platform {
class PictureBox;
}

// Prints the seconds at the current position in the gauge's font; a figure wider than the gauge (three
// digits and more) is printed, centred, at the largest smaller size that shows it whole, the gauge
// keeping its place and width.
void printGaugeSeconds(platform::PictureBox& gauge, const QString& seconds);
