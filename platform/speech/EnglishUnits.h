// Units and money: a unit after a number or after "per", and an amount of money with its currency.
#pragma once

#include "platform/speech/EnglishScan.h"

namespace platform::english {

class UnitReader : public EnglishReader {
public:
    using EnglishReader::EnglishReader;

    bool perUnit(QStringView w, qsizetype end);
    FoundUnit unitAt(qsizetype k) const;
    const Currency* currencyAt(qsizetype k) const;
    void amount(const Currency& c);

private:
    bool moneyNounAt(qsizetype k) const;
};

}  // namespace platform::english
