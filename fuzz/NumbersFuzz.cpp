// Feeds numbers and the text after them through the Japanese voice's number and counter readings.
#include "fuzz/FuzzCheck.h"
#include "platform/speech/JapaneseNumbers.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

namespace {

// Katakana, and the pause "、" between the groups of a long run of digits.
bool katakana(const QString& text)
{
    for (const QChar c : text)
        if ((c.unicode() < 0x30a0 || c.unicode() > 0x30ff) && c != u'、')
            return false;
    return true;
}

// The number as its caller hands it over: ASCII digits, and a point before decimals when it has any.
QString callersNumber(const QString& line)
{
    QString whole, decimals;
    bool point = false;
    for (const QChar c : line) {
        if (c == u'.' && !point)
            point = true;
        else if (c >= u'0' && c <= u'9')
            (point ? decimals : whole) += c;
    }
    if (whole.isEmpty())
        return {};
    return decimals.isEmpty() ? whole : whole + u'.' + decimals;
}

}  // namespace

// The input is split at "\n": the number, the text after it, and, when there is a third part, the
// number follows 月.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList parts = input.split(u'\n');

    // Any text: digits (full-width ones too) read in katakana, anything else not at all.
    const QString plain = platform::numberReading(parts.value(0));
    check(katakana(plain));

    const QString number = callersNumber(parts.value(0));
    if (number.isEmpty())
        return 0;
    check(!platform::numberReading(number.section(u'.', 0, 0)).isEmpty());
    const QString after = parts.value(1);
    const platform::CountedNumber read = platform::countedNumber(number, after, parts.size() > 2);
    check(!read.reading.isEmpty() && katakana(read.reading));
    check(read.counterLength >= 0 && read.counterLength <= after.size());
    return 0;
}
