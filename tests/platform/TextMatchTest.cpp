// The text match of the Japanese locale: width, case and kana type ignored, places kept.
#include "platform/text/TextMatch.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(TextMatch, FoldsWidthCaseAndKanaUnitForUnit)
{
    const struct {
        const char16_t* in;
        const char16_t* folded;
    } cases[] = {
        {u"（　）＜＞ＡＢｃ１", u"( )<>abc1"},
        {u"カタカナ ひらがな ｶﾀｶﾅ", u"かたかな ひらがな かたかな"},
        {u"ｶﾞ｡｢｣､･ー", u"か゛。「」、・ー"},
        {u"〔〕漢字ヽヾ￥", u"〔〕漢字ゝゞ\u00A5"},
        {u"ÀÉ", u"àé"},
    };
    for (const auto& c : cases) {
        const QString in = QString::fromUtf16(c.in);
        EXPECT_EQ(textMatchFold(in), QString::fromUtf16(c.folded)) << in.toStdString();
        EXPECT_EQ(textMatchFold(in).size(), in.size());
    }
}

TEST(TextMatch, FindsAndReplacesAtTheOriginalPlaces)
{
    EXPECT_EQ(textMatchIndexOf(QStringLiteral("あいう（え）"), QStringLiteral("(")), 3);
    EXPECT_EQ(textMatchIndexOf(QStringLiteral("(a)(b)"), QStringLiteral("（"), 1), 3);
    EXPECT_EQ(textMatchIndexOf(QStringLiteral("abc"), QStringLiteral("B"), 2), -1);
    EXPECT_EQ(textMatchIndexOf(QStringLiteral("abc"), QStringLiteral("c"), 9), -1);
    // Only the matched stretch changes; the text around it keeps its own widths.
    EXPECT_EQ(textMatchReplaceAll(QStringLiteral("ＡＢ( )のカナ（　）の"), QStringLiteral("（　）の"), QStringLiteral("括弧の")),
              QStringLiteral("ＡＢ括弧のカナ括弧の"));
    EXPECT_EQ(textMatchReplaceAll(QStringLiteral("ﾃｽﾄ"), QStringLiteral("てすと"), QStringLiteral("試験")), QStringLiteral("試験"));
}
