// The Japanese Windows font names the screens ask for, mapped to the Japanese fonts of this system, and
// the system's font configuration read ahead.
#pragma once

namespace platform {

// Maps "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝" and "ＭＳ Ｐ明朝" (and their ASCII spellings) to the IPA
// fonts once per process; call before the first window is created.
void installFontSubstitutions();

// Starts reading the system's font configuration on a thread of its own: call first thing in main, so
// that the reading runs while the application object starts and the first text finds it done.
void readFontConfigurationAhead();

}  // namespace platform
