// Names: months and weekdays (alone, short, or two joined as a range), and Roman numerals after a
// name or a title.
#pragma once

#include "platform/speech/EnglishScan.h"

namespace platform::english {

class NameReader : public EnglishReader {
public:
    using EnglishReader::EnglishReader;

    bool nameRange(qsizetype end);
    bool month(QStringView w, qsizetype end);
    bool roman(QStringView w, qsizetype end);

private:
    std::pair<QStringView, qsizetype> dayOrMonthAt(qsizetype k) const;
    bool regnal() const;
};

}  // namespace platform::english
