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

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <iostream>

namespace {

const char* const listingPath = LUMORA_SOURCE_DIR "/tests/listening/ordinary_japanese.txt";

// What the voices are given for the box text `box` of a sentence record.
QString givenToTheVoices(const QString& box)
{
    QString speech = QString(box).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    prepareSentenceJapanese(speech);
    QStringList parts;
    for (const platform::VoicePart& part : platform::voiceParts(speech, QStringLiteral("ja")))
        parts << part.voice + u':' + part.text;
    return parts.join(QStringLiteral(" | "));
}

}  // namespace

TEST(OrdinaryJapanese, IsReadAsTheReviewedListing)
{
    ASSERT_TRUE(platform::kanjiReadingAvailable());
    QFile file(QString::fromUtf8(listingPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << listingPath;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    file.close();

    QStringList now;
    QString changes;
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(u'#')) {
            now << line;
            continue;
        }
        const QString box = line.section(u'\t', 0, 0);
        const QString current = box + u'\t' + givenToTheVoices(box);
        now << current;
        if (current != line)
            changes += QStringLiteral("- ") + line + QStringLiteral("\n+ ") + current + u'\n';
    }
    if (changes.isEmpty())
        return;
    if (qEnvironmentVariable("LUMORA_REWRITE_LISTINGS") == u"1") {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << listingPath;
        file.write(now.join(u'\n').toUtf8());
        std::cout << "rewritten: " << listingPath << '\n' << changes.toStdString();
        return;
    }
    ADD_FAILURE() << "read otherwise than the reviewed listing " << listingPath
                  << " (LUMORA_REWRITE_LISTINGS=1 writes it anew):\n"
                  << changes.toStdString();
}
