// Feeds any text through the English voice's reading step, which looks around every number and word.
#include "fuzz/FuzzCheck.h"
#include "platform/speech/EnglishText.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString read = platform::englishReading(input);
    // Words are written out for signs and digits, never more than a few for each character read.
    check(read.size() <= 10 * input.size() + 16);
    // A text without a Latin letter or a digit is left as it is.
    const bool plain = std::none_of(input.begin(), input.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
    check(!plain || read == input);
    return 0;
}
