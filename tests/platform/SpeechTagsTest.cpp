// Speak texts split into what is spoken and what the balloon shows.
#include "platform/speech/SpeechTags.h"

#include <gtest/gtest.h>

using platform::parseSpeechText;

// Each case gives the raw text, the spoken and shown results, and the speed; a missing speed is
// compared as 0 through value_or.
TEST(SpeechTags, TextsToSpokenShownAndSpeed)
{
    struct Case {
        const char* text;
        const char* spoken;
        const char* shown;
        int speed;  // 0: none
    };
    // In a Map tag the first quoted text is spoken and the second is shown, text outside tags goes
    // to both, and Spd sets the speed; Ctx and unknown tags are dropped, but anything that is not
    // a complete, well-formed tag stays as literal text in both.
    const Case cases[] = {
        {"plain text", "plain text", "plain text", 0},
        {R"(\Map="Ann red"="Ann read"\)", "Ann red", "Ann read", 0},
        {R"(Say \Map="a"="b"\ now)", "Say a now", "Say b now", 0},
        {R"(\Map=""A" of B"="A of B"\)", "\"A\" of B", "A of B", 0},          // quotes inside the spoken text
        {R"(\Map="Time is up."=""\)", "Time is up.", "", 0},                   // empty shown text
        {R"(\Map=""="shown only"\)", "", "shown only", 0},
        {R"(\Spd=190\\Map="はい"="はい。"\)", "はい", "はい。", 190},
        {R"(\Ctx="E-mail"\Hello there.)", "Hello there.", "Hello there.", 0},  // context tag never spoken
        {R"(\Pau=500\go\Emp\ on)", "go on", "go on", 0},                        // unknown tags dropped
        {R"(\Map="no end)", R"(\Map="no end)", R"(\Map="no end)", 0},          // malformed: plain text
        {R"(\Map="a"="b)", R"(\Map="a"="b)", R"(\Map="a"="b)", 0},
        {R"(\Spd=fast\x)", R"(\Spd=fast\x)", R"(\Spd=fast\x)", 0},
        {R"(\Ctx=E-mail\x)", R"(\Ctx=E-mail\x)", R"(\Ctx=E-mail\x)", 0},
        {R"(C:\ path \)", R"(C:\ path \)", R"(C:\ path \)", 0},
        {"\\", "\\", "\\", 0},
        {R"(\Map)", R"(\Map)", R"(\Map)", 0},
        {"", "", "", 0},
    };
    for (const Case& c : cases) {
        // fromUtf8 is needed because some of the case literals hold Japanese text.
        const auto parsed = parseSpeechText(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.spokenText(), QString::fromUtf8(c.spoken)) << c.text;
        EXPECT_EQ(parsed.shownText(), QString::fromUtf8(c.shown)) << c.text;
        EXPECT_EQ(parsed.speed.value_or(0), c.speed) << c.text;
    }
}

// Plain text around a Map tag becomes its own pieces, each with the same spoken and shown text,
// and the tag becomes one piece between them.
TEST(SpeechTags, PiecesKeepTheirOrder)
{
    const auto parsed = parseSpeechText(QStringLiteral(R"(one \Map="two"="2"\ three)"));
    ASSERT_EQ(parsed.pieces.size(), 3);
    EXPECT_EQ(parsed.pieces[0], (platform::SpeechPiece{QStringLiteral("one "), QStringLiteral("one ")}));
    EXPECT_EQ(parsed.pieces[1], (platform::SpeechPiece{QStringLiteral("two"), QStringLiteral("2")}));
    EXPECT_EQ(parsed.pieces[2], (platform::SpeechPiece{QStringLiteral(" three"), QStringLiteral(" three")}));
}

TEST(SpeechTags, MapTagRoundTrips)
{
    // mapTag writes quotes inside the spoken text as they are; the parser still finds the right
    // closing quote, and the round trip gives back both texts.
    const QString tag = platform::mapTag(QStringLiteral("\"A\" and B"), QStringLiteral("A and B"));
    EXPECT_EQ(tag, QStringLiteral(R"(\Map=""A" and B"="A and B"\)"));
    const auto parsed = parseSpeechText(tag);
    EXPECT_EQ(parsed.spokenText(), QStringLiteral("\"A\" and B"));
    EXPECT_EQ(parsed.shownText(), QStringLiteral("A and B"));
}

// In each case, a quote directly followed by = or by a backslash comes back with a blank inserted
// between the two, so the pair cannot end the tag early; texts without such a pair come back
// unchanged.
TEST(SpeechTags, MapTagTextsCannotEndTheTagEarly)
{
    // Spoken and shown texts that hold the tag's own separators still give exactly one map piece.
    const struct {
        const char16_t* spoken;
        const char16_t* shown;
        const char16_t* spokenAfter;
        const char16_t* shownAfter;
    } cases[] = {
        {u"a\"=\"b", u"ab", u"a\" =\"b", u"ab"},
        {u"ends with \"=", u"x", u"ends with \" =", u"x"},
        {u"x", u"a\"\\b", u"x", u"a\" \\b"},
        {u"say \"hi\"", u"say \"hi\"", u"say \"hi\"", u"say \"hi\""},
        {u"", u"", u"", u""},
    };
    for (const auto& c : cases) {
        const auto parsed = parseSpeechText(platform::mapTag(QString::fromUtf16(c.spoken), QString::fromUtf16(c.shown)));
        // The assertion keeps pieces[0] below from being read when the parse produced no piece.
        ASSERT_EQ(parsed.pieces.size(), 1) << QString::fromUtf16(c.spoken).toStdString();
        EXPECT_EQ(parsed.pieces[0].spoken, QString::fromUtf16(c.spokenAfter));
        EXPECT_EQ(parsed.pieces[0].shown, QString::fromUtf16(c.shownAfter));
    }
}
