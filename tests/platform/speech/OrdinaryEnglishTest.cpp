// Ordinary sentences of English textbooks, as the English voice is given them: contractions, dates and
// fractions (of a recipe, of a crowd), numbers after verbs, numbers to call and telephone numbers,
// dialogue lines, English and Japanese names and their possessive 's, "A or B" and "A and B", St., Mt.
// and Dr. A rule for a written form must leave every other line of the listing as it is.
#include "platform/speech/EnglishWordList.h"
#include "platform/speech/VoiceText.h"
#include "support/ReadingListing.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(OrdinaryEnglish, SentencesReadAsTheReviewedListing)
{
    ASSERT_TRUE(englishWordsLoaded()) << "the word list of wamerican is missing";
    expectReviewedListing(QStringLiteral(LUMORA_SOURCE_DIR "/tests/platform/speech/ordinary_english.txt"), [](const QString& text) {
        QString given;
        for (const VoicePart& part : voiceParts(text, QStringLiteral("en")))
            given += part.voice == u"en" ? part.text : QStringLiteral("[") + part.voice + QStringLiteral(": ") + part.text + QStringLiteral("]");
        return given;
    });
}
