// The private-character font link found at sign-in, kept until the program puts it back at the end.
#pragma once

#include <QString>

struct EudcFontLink {
    QString eudcPreviousLink = QString(QChar(0));  // text up to its first NUL; one NUL when none was read
    int eudcPreviousLength = 0;                    // characters of the earlier link; 0: nothing to put back
};

inline EudcFontLink eudcFontLink;
