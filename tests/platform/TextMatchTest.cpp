// The text match of the Japanese locale: width, case and kana type ignored, places kept.
#include "platform/text/TextMatch.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <random>

using namespace platform;

// Each case shows the folds: full-width ASCII to plain ASCII, upper to lower case, katakana of
// either width to hiragana, a half-width voiced mark to its own standalone mark, half-width
// punctuation to full-width, the katakana iteration marks to hiragana ones, and the full-width yen
// sign to U+00A5.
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
        // Folding keeps the length unit for unit, which lets an index found in the folded text
        // point at the same place in the original.
        EXPECT_EQ(textMatchFold(in).size(), in.size());
    }
}

TEST(TextMatch, FindsAndReplacesAtTheOriginalPlaces)
{
    // The ASCII key matches the full-width parenthesis, and the index is the place in the original
    // text.
    EXPECT_EQ(textMatchIndexOf(QStringLiteral("あいう（え）"), QStringLiteral("(")), 3);
    // Searching from index 1 skips the match at 0 and finds the one at 3.
    EXPECT_EQ(textMatchIndexOf(QStringLiteral("(a)(b)"), QStringLiteral("（"), 1), 3);
    // A start past the only match, or past the end of the text, gives -1.
    EXPECT_EQ(textMatchIndexOf(QStringLiteral("abc"), QStringLiteral("B"), 2), -1);
    EXPECT_EQ(textMatchIndexOf(QStringLiteral("abc"), QStringLiteral("c"), 9), -1);
    // Only the matched stretch changes; the text around it keeps its own widths.
    EXPECT_EQ(textMatchReplaceAll(QStringLiteral("ＡＢ( )のカナ（　）の"), QStringLiteral("（　）の"), QStringLiteral("括弧の")),
              QStringLiteral("ＡＢ括弧のカナ括弧の"));
    // A half-width katakana word matches its hiragana spelling and is replaced as a whole.
    EXPECT_EQ(textMatchReplaceAll(QStringLiteral("ﾃｽﾄ"), QStringLiteral("てすと"), QStringLiteral("試験")), QStringLiteral("試験"));
}

// Replacing in one pass gives what replacing the first occurrence again and again from the start gives,
// also where a replacement completes a new occurrence with the text before or after it.
TEST(TextMatch, ReplacingInOnePassIsReplacingTheFirstAgainAndAgain)
{
    // Reference result: replace the first match from the start, again and again; when 100 steps do
    // not end it, ended is set to false, as with key "b" and replacement "bba", which recreates a
    // "b" at index 0 every time.
    const auto fromTheStart = [](QString s, const QString& key, const QString& replacement, bool folded, bool* ended) {
        const auto fold = [&](const QString& t) { return folded ? textMatchFold(t) : t; };
        for (int step = 0; step < 100; ++step) {
            const qsizetype at = fold(s).indexOf(fold(key));
            if (at < 0)
                return s;
            // Replacing key.size() units is right in the folded case too, because folding keeps
            // lengths.
            s.replace(at, key.size(), replacement);
        }
        *ended = false;
        return s;
    };
    const QStringList keys{QStringLiteral("ab"), QStringLiteral("ba"), QStringLiteral("aa"), QStringLiteral("aba"), QStringLiteral("b"), QStringLiteral("ＡＢ")};
    const QStringList replacements{QString(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("ba"), QStringLiteral("bba"), QStringLiteral("Ａ")};
    // The units include an upper-case A and a full-width b, so folding changes what matches.
    const QString units = QStringLiteral("abAｂ");
    // A fixed seed makes every run draw the same texts.
    std::mt19937 random(75);
    int compared = 0;
    for (int n = 0; n < 4000; ++n) {
        QString s;
        // Each text is 0 to 11 units long.
        for (int k = int(random() % 12); k > 0; --k)
            s += units[qsizetype(random() % 4)];
        const QString& key = keys[qsizetype(random() % keys.size())];
        const QString& replacement = replacements[qsizetype(random() % replacements.size())];
        for (const bool folded : {false, true}) {
            bool ended = true;
            const QString expected = fromTheStart(s, key, replacement, folded, &ended);
            // Pairs whose reference never ends have no expected result and are left out.
            if (!ended)
                continue;
            ++compared;
            // The exact and folded variants are each compared against the same step-by-step
            // reference.
            EXPECT_EQ(folded ? textMatchReplaceAll(s, key, replacement) : exactReplaceAll(s, key, replacement), expected)
                << s.toStdString() << " " << key.toStdString() << " → " << replacement.toStdString() << (folded ? " (text match)" : "");
        }
    }
    // Out of 8000 attempts, more than 6000 must have been compared, so skipped pairs cannot hollow
    // out the test.
    EXPECT_GT(compared, 6000);
}
