// Ordinary textbook Japanese as the listening play reads it aloud, held in a reviewed listing
// (ordinary_japanese.txt beside this file): a new reading rule that changes how any of these sentences
// is read shows as changed lines, to be looked at and, when they read better, written into the listing
// with LUMORA_REWRITE_LISTINGS=1 (git then shows the difference).
//
// A line of the listing: the box text of a sentence record ("\n" for a line break), a tab, and what the
// voices are given for it, part after part: "ja:" with the kana the Japanese voice reads, "en:" with
// the words of the English voice, parts separated by " | ". Lines that begin with "#" are comments.
#include "listening/JapaneseReadAloud.h"

#include "platform/speech/KanjiReading.h"
#include "platform/speech/VoiceText.h"
#include "support/ReadingListing.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(OrdinaryJapanese, IsReadAsTheReviewedListing)
{
    ASSERT_TRUE(platform::kanjiReadingAvailable());
    // What the voices are given for the box text of a sentence record.
    expectReviewedListing(QStringLiteral(LUMORA_SOURCE_DIR "/tests/listening/ordinary_japanese.txt"), [](const QString& box) {
        QString speech = QString(box).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
        prepareSentenceJapanese(speech);
        QStringList parts;
        for (const platform::VoicePart& part : platform::voiceParts(speech, QStringLiteral("ja")))
            parts << part.voice + u':' + part.text;
        return parts.join(QStringLiteral(" | "));
    });
}
