// Linking the program's private-character font at sign-in and putting the earlier link back at the end.
#pragma once

#include <QString>

// The typeface the font is linked to.
inline const QString eudcTypeface = QStringLiteral("ＭＳ ゴシック");

// The program's folder and "\LexaGaiji.tte".
QString eudcFontFile();
// Remembers the earlier link (eudcFontLink) and links the program's font in its place.
void registerEudcFont();
// Puts the remembered link back when there is one worth restoring.
void restoreEudcFont();
// Switches the user-defined characters on again.
void enableEudc();
