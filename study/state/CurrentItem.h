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

    // Number of list elements the last parse stored (synonyms or meanings of a word, parts of a
    // sentence), so that an empty element in the middle survives packing.
    int synonymCount = 0;
    int partCount = 0;

    // Working tables of the accepted-variant expansion of the sentence part being judged.
    static constexpr int maxSlots = 30;
    static constexpr int maxDesignated = 20;
    static constexpr int maxVariants = 100;
    static constexpr int maxSlotsPerVariant = 10;
    std::array<int, maxSlots + 1> altStart{};
    std::array<int, maxSlots + 1> altEnd{};
    std::array<QString, maxSlots + 1> altText;
    std::array<QString, maxDesignated + 1> 指定同意語;
    std::array<QString, maxVariants + 1> acceptedVariants;
    std::array<int, maxVariants + 1> variantShift{};
    std::array<std::array<int, maxSlotsPerVariant + 1>, maxVariants + 1> variantSlotEnds{};
    int variantCount = 0;

    QString typedAnswer;
    int judgeResult = 0;
    int diffStart = 0;
    int diffEnd = 0;
    bool answerPrefilled = false;
};

inline CurrentItem currentItem;
