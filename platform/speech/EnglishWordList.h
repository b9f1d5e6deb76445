// The system's English word list (Debian's wamerican, some 100,000 words, proper names included), read
// once on a thread of its own: English words and names are not respelt as romaji.
#pragma once

#include <QStringView>

namespace platform {

// Starts reading the system's English word list on a thread of its own, if it is not read yet.
void startReadingEnglishWords();
// Waits until the word list is read; false when it is not installed.
bool englishWordsLoaded();
// The word is in the list, in any case; waits until the list is read.
bool isEnglishWord(QStringView word);

}  // namespace platform
