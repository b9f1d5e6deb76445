// The item being asked, as split from its record, and the result of judging the typed answer.
#pragma once

#include <QString>
#include <array>

struct CurrentItem {
    static constexpr int maxParts = 20;
    using PartTexts = std::array<QString, maxParts + 1>;
    using PartNumbers = std::array<int, maxParts + 1>;

    PartTexts 正;          // answer part texts (sentence items)
    PartTexts 同;          // synonyms (word items) or mark information (sentence items)
    PartTexts jpMeaning;
    PartTexts 記;          // memoryState per sub-question
    PartNumbers 小問回数{};  // practice count per meaning
    PartNumbers hintLen{};
    PartNumbers bracketStart{};
    PartNumbers bracketEnd{};
    QString questionText;
    QString curAnswer;
    QString curPron;
    QString pronNote;
    QString curComment;

    QString typedAnswer;
    int judgeResult = 0;
    int diffStart = 0;
    int diffEnd = 0;
    bool answerPrefilled = false;
};

inline CurrentItem currentItem;
