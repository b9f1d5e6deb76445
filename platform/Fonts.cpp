// Font substitutions for the Windows font names the screens use, and the font configuration read ahead.
#include "platform/Fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <future>

namespace platform {

void installFontSubstitutions()
{
    struct Pair { const char16_t* windowsName; const char* family; };
    static const Pair pairs[] = {
        {u"ＭＳ ゴシック", "IPAGothic"},  {u"MS Gothic", "IPAGothic"},
        {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"MS PGothic", "IPAPGothic"},
        {u"ＭＳ 明朝", "IPAMincho"},     {u"MS Mincho", "IPAMincho"},
        {u"ＭＳ Ｐ明朝", "IPAPMincho"},   {u"MS PMincho", "IPAPMincho"},
    };
    for (const Pair& p : pairs) {
        const QString name = QString::fromUtf16(p.windowsName);
        if (!QFont::substitutes(name).contains(QLatin1String(p.family)))
            QFont::insertSubstitution(name, QLatin1String(p.family));
    }
}

void readFontConfigurationAhead()
{
    // Dozens of configuration files are parsed before the first font is found; the library keeps one
    // configuration for the process, which Qt's font database then takes as it stands. Joined at exit.
    static const std::future<void> reading = std::async(std::launch::async, [] { FcInit(); });
}

}  // namespace platform
