// Numbers as a teacher reads them: years and decades, times, dates, fractions, ranges, telephone
// numbers and numbers to call, round ordinals, and a day of the month beside its name.
#pragma once

#include "platform/speech/EnglishScan.h"

namespace platform::english {

class NumberReader : public EnglishReader {
public:
    using EnglishReader::EnglishReader;

    void number();

private:
    struct Fraction {
        int numerator = 0;  // 0: no fraction
        int denominator = 0;
        qsizetype end = 0;
    };

    bool roundOrdinal(qsizetype end);
    bool phoneWordBefore(qsizetype k) const;
    QStringView wordBefore(qsizetype k) const;
    bool afterNumberWords() const;
    bool serviceNumber(qsizetype end);
    bool hourNamedAfter(qsizetype k) const;
    bool clock(qsizetype end);
    bool eraAfter(qsizetype k) const;
    bool countedRangeAfter(qsizetype k) const;
    bool yearContext(qsizetype end) const;
    bool year(qsizetype end);
    bool decade(qsizetype end);
    Fraction properFractionAt(qsizetype k) const;
    static QString fractionPart(int denominator);
    bool mixedNumber(qsizetype end);
    bool fractionOf(qsizetype end);
    bool dashedDate(qsizetype end);
    bool hyphenated(qsizetype end);
    qsizetype rangeTo(qsizetype at) const;
    QString dayOrdinal(qsizetype end) const;
    void counted();
};

}  // namespace platform::english
