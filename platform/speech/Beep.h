// The system beep ("ポン"): a short tone on the audio bus, heard and recorded like speech.
#pragma once

#include <functional>

namespace platform {

void Beep();
// Tests count beeps instead of sounding them; an empty function restores the tone.
void setBeepForTests(std::function<void()> beep);

}  // namespace platform
