// Letters and abbreviations: a capital A that is the letter, and the abbreviations of the table
// (spelt, or read as the words they stand for).
#pragma once

#include "platform/speech/EnglishScan.h"

namespace platform::english {

class LetterReader : public EnglishReader {
public:
    using EnglishReader::EnglishReader;

    bool letterA(QStringView w, qsizetype end);
    bool abbreviation();

private:
    bool jointAt(qsizetype k, bool letterAfter) const;
    bool letterAndJointBefore(qsizetype k) const;
};

}  // namespace platform::english
