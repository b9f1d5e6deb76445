// The text match of the Japanese locale: letter case, full-width and half-width forms, and hiragana and
// katakana count as equal. Folding is one UTF-16 unit for one, so a place found in the folded text is
// the same place in the original.
#pragma once

#include <QString>

namespace platform {

// The folded form of one unit: full-width ASCII and the ideographic space become their half-width
// forms, half-width katakana and punctuation their full-width forms, katakana hiragana, letters lower case.
// A half-width kana with a separate voicing mark folds unit by unit ("ｶﾞ" is "か゛", not "が").
char16_t textMatchFold(char16_t c);
QString textMatchFold(QStringView s);

// Index (0-based) of the first text match of `what` in `s` at or after `from`, or -1.
qsizetype textMatchIndexOf(const QString& s, const QString& what, qsizetype from = 0);

// The first text match of `key` replaced by `replacement`, again from the start, until no match is left.
// The text outside each match stays as it was. `replacement` must not match `key`.
QString textMatchReplaceAll(const QString& s, const QString& key, const QString& replacement);
// The same with units compared as they are (exact).
QString exactReplaceAll(const QString& s, const QString& key, const QString& replacement);

}  // namespace platform
