// The practice set of the run as parallel arrays; positions 1..itemCount are used, 0 is not.
#pragma once

#include <QString>
#include <vector>

struct DrillItems {
    static constexpr int maxItems = 25000;

    std::vector<QString> itemKey = std::vector<QString>(maxItems + 1);      // lesson lines / keys (60 chars)
    std::vector<bool> itemAsked = std::vector<bool>(maxItems + 1);
    std::vector<QString> itemEnglish = std::vector<QString>(maxItems + 1);  // headword or 文番 in 60 chars
    std::vector<QString> itemRecord = std::vector<QString>(maxItems + 1);   // wordRecord / sentenceRecord
    std::vector<QString> 文単熟 = std::vector<QString>(maxItems + 1);        // itemKind "B", "1".."3"
    std::vector<QString> itemLevel = std::vector<QString>(maxItems + 1);    // two characters
    std::vector<QString> itemState = std::vector<QString>(maxItems + 1);    // memoryState digit
    std::vector<int> itemPracticeCount = std::vector<int>(maxItems + 1);
    std::vector<QString> itemReadAloud = std::vector<QString>(maxItems + 1);
    int itemCount = 0;
    int curItem = 0;
    int POS1 = 0;       // the current sub-question
    int startPos = 0;
    QString startKey;
    int lessonLineCount = 0;
};

inline DrillItems drillItems;
