// How often a word or a sentence must be typed again, in the drill and after an answer request.
#pragma once

struct RepeatCounts {
    int repeatWord = 0;
    int repeatSentence = 0;
    int requestRepeatWord = 0;
    int requestRepeatSentence = 0;
};

inline RepeatCounts repeatCounts;
