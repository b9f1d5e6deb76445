// The practice set of the run as parallel arrays; positions 1..itemCount are used, 0 is not.
#pragma once

#include <QString>
#include <vector>

struct DrillItems {
    static constexpr int maxItems = 25000;

    // A practice set with room for maxItems items.
    DrillItems() { ensureSized(); }
    // One without the room yet: the program's own set, which the conditions screen sizes when it first
    // loads, so that the start screen does not wait for 25,000 entries of each array.
    struct Unsized {};
    explicit DrillItems(Unsized) {}
    void ensureSized()
    {
        if (!itemKey.empty())
            return;
        for (auto* texts : {&itemKey, &itemEnglish, &itemRecord, &文単熟, &itemLevel, &itemState, &itemReadAloud})
            texts->resize(maxItems + 1);
        itemAsked.resize(maxItems + 1);
        itemPracticeCount.resize(maxItems + 1);
    }

    std::vector<QString> itemKey;       // lesson lines / keys (60 chars)
    std::vector<bool> itemAsked;
    std::vector<QString> itemEnglish;   // headword or 文番 in 60 chars
    std::vector<QString> itemRecord;    // wordRecord / sentenceRecord
    std::vector<QString> 文単熟;         // itemKind "B", "1".."3"
    std::vector<QString> itemLevel;     // two characters
    std::vector<QString> itemState;     // memoryState digit
    std::vector<int> itemPracticeCount;
    std::vector<QString> itemReadAloud;
    int itemCount = 0;
    int curItem = 0;
    int POS1 = 0;       // the current sub-question
    int startPos = 0;
    QString startKey;
    int lessonLineCount = 0;
};

inline DrillItems drillItems{DrillItems::Unsized{}};
