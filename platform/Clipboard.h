// The clipboard's text, as the screens' copy and paste commands use it.
#pragma once

#include <QString>

namespace platform {

class Clipboard {
public:
    // The text on the clipboard, "" when it holds none.
    static QString GetText();
    static void SetText(const QString& text);
    // Empties the clipboard, also when another program put its text there.
    static void Clear();
};

}  // namespace platform
