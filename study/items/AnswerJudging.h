// Judging a typed answer against the current item: codes, accepted variants and the differing stretch.
#pragma once

#include "study/items/AnswerBoxAccess.h"
#include "study/state/CurrentItem.h"

#include <QString>
#include <array>

// judgeCode values.
namespace judge {
inline constexpr int Exact = 1;
inline constexpr int Variant = 2;
inline constexpr int Wrong = 3;
inline constexpr int MissingFinalMark = 4;
inline constexpr int OtherFinalMark = 5;
}  // namespace judge

// What a judgement depends on besides the item: the compare mode and the contraction list.
struct CompareMode {
    bool caseInsensitive = true;
    bool ignoreSpaces = false;
    bool ignoreHyphens = false;
};
using ContractionList = std::array<QString, 186>;

// The judgement of the shared current item: `item` indexes the practice set (its kind decides word or
// sentence), `n` is the sub-question. Reads the compare mode of the practice conditions and the shared
// contraction list.
int judgeAnswer(int item, int n, const AnswerBoxAccess& box);
// The same on any item and settings; `typed` is the answer box's text.
int judgeTypedAnswer(CurrentItem& ci, bool sentence, int n, const QString& typed, const CompareMode& mode,
                     const ContractionList& contractions);

// The compare mode the practice conditions stand for.
CompareMode currentCompareMode();

// The text without any blank (and without "-" when `ignoreHyphens`).
QString stripBlanks(const QString& s, bool ignoreHyphens);
QString stripBlanks(const QString& s);

// Builds the accepted variants of sentence part `n` of the shared current item.
void 同意語展開(int n);
void expandVariants(CurrentItem& ci, int n, const ContractionList& contractions);
