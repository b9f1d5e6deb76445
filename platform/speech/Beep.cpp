// The system beep.
#include "platform/speech/Beep.h"

#include "platform/speech/AudioBus.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {
std::function<void()> gBeepForTests;
}

// Tests use this hook to count beeps: when a function is set, it runs in place of the tone and
// nothing is queued.
void Beep()
{
    if (gBeepForTests) {
        gBeepForTests();
        return;
    }
    // 22050 * 18 / 100 gives 3969 samples. The envelope rises linearly over the first 60 samples,
    // then decays as exp(-18 t) under an 880 Hz sine of peak 9000.
    constexpr int rate = AudioBus::sampleRate;
    constexpr int count = rate * 18 / 100;  // 180 ms
    std::vector<qint16> tone(count);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        const double envelope = std::exp(-t * 18.0) * std::min(1.0, i / 60.0);
        tone[size_t(i)] = qint16(9000 * envelope * std::sin(2 * std::numbers::pi * 880 * t));
    }
    // Pushing under keepAlways means a later dropBefore never discards the beep.
    AudioBus::instance().push(AudioBus::keepAlways, std::move(tone));
}

void setBeepForTests(std::function<void()> beep)
{
    gBeepForTests = std::move(beep);
}

}  // namespace platform
