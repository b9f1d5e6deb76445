// The Japanese Windows font names the screens ask for, mapped to the Japanese fonts of this system.
#pragma once

namespace platform {

// Maps "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝" and "ＭＳ Ｐ明朝" (and their ASCII spellings) to the IPA
// fonts once per process; call before the first window is created.
void installFontSubstitutions();

}  // namespace platform
