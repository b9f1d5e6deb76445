// The Windows font names of the screens resolve to the installed Japanese fonts.
#include "platform/Fonts.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

TEST(Fonts, WindowsNamesResolveToIpaFonts)
{
    platform::installFontSubstitutions();
    struct Case { const char16_t* name; const char* family; };
    const Case cases[] = {
        {u"ＭＳ ゴシック", "IPAGothic"}, {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"ＭＳ 明朝", "IPAMincho"},
    };
    for (const Case& c : cases) {
        const QFont font(QString::fromUtf16(c.name), 12);
        EXPECT_EQ(QFontInfo(font).family(), QLatin1String(c.family)) << c.family;
    }
}
