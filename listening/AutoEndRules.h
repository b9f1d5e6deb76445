// The automatic end of the listening play without windows: the arrows' step rules of its dialog and the
// countdown's caption and end test.
#pragma once

#include "study/state/AutoEndSettings.h"

#include <QString>
#include <cstdint>

// The arrows count in 16 bits and stop at its top.
inline constexpr int autoEndFieldMax = 32767;

// A field's text as the arrows and "実行" read it: its leading number (0 when there is none), held to
// the 16-bit range (a typed repeat count above it counts as 32767).
int autoEndFieldValue(const QString& text);

// The minute fields: 5, 10, 15, ...
int autoEndMinutesUp(int value);
int autoEndMinutesDown(int value);
// The record fields: 50, 60, ... 100, 200, 300, ...; `increment` is the up-down's own, kept between clicks.
int autoEndRecordsUp(int value, int& increment);
int autoEndRecordsDown(int value, int& increment);
// The records to repeat: ... 6, 8, 10, 15, 20, ...; `increment` as above (1 when the dialog opens).
int autoEndRepeatUp(int value, int& increment);
int autoEndRepeatDown(int value, int& increment);

// One countdown tick: the caption of the countdown button and whether the limit is reached. Minutes
// are compared in 64 bits, so long limits never end the play early. An empty mode shows nothing new.
struct AutoEndTick {
    QString caption;  // empty: leave the caption as it is
    bool limitReached = false;
};
AutoEndTick autoEndTick(const AutoEndSettings& settings, std::int64_t elapsedSeconds, int playedCount);

// The drill's reading of a mode once the listening screen has closed: end the drill with saving, and
// then shut the computer down.
bool autoEndEndsDrill(const QString& mode);
bool autoEndShutsDown(const QString& mode);
