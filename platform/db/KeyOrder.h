// The order of index keys: letter case and trailing blanks are not significant, letters sort after
// digits, punctuation and other scripts, and "z" sorts after every other letter, so that the
// control-row keys made of "z" follow every headword and sentence number.
#pragma once

#include <QStringView>

namespace platform {

// The collation's name as the schema's indexes name it.
inline constexpr const char* kKeyCollation = "STUDYKEY";

// <0, 0 or >0. Accents are a secondary difference: "resume" and "résumé" are neighbours, not equal.
int compareKeys(QStringView a, QStringView b);
// The same order on UTF-8 text, as the engine hands it to the collation.
int compareKeysUtf8(const char* a, int aLen, const char* b, int bLen);

}  // namespace platform
