// Tests of what the voices make of a text: a fixture that keeps the audio bus silent and skips a test
// whose voice is not installed, and the engine's phonemes of a text through the reading path.
#pragma once

#include "platform/speech/AudioBus.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/speech/VoiceText.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <utility>

// The phonemes the voices make of a text given to the speaking character in `voice`, part after part.
inline QString said(const QString& text, const QString& voice)
{
    QString phonemes;
    for (const platform::VoicePart& part : platform::voiceParts(text, voice))
        phonemes += platform::SpeechEngine::instance().phonemesOf(part.text, part.voice);
    return phonemes;
}

struct EnglishCase {
    const char16_t* text;
    const char16_t* asRead;  // what the English voice is to say for it
};

// Each text, given to the character in English, is said as its words are.
template <std::size_t N>
void expectEnglishReadAs(const EnglishCase (&cases)[N])
{
    const QString en = QStringLiteral("en");
    for (const EnglishCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        QString given;
        for (const platform::VoicePart& part : platform::voiceParts(text, en))
            given += part.text;
        EXPECT_EQ(said(text, en).toStdString(), platform::SpeechEngine::instance().phonemesOf(QString::fromUtf16(c.asRead), en).toStdString())
            << text.toStdString() << " given as: " << given.toStdString();
    }
}

inline bool hasKanji(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF) || (c.unicode() >= 0xF900 && c.unicode() <= 0xFAFF);
    });
}

// Each test runs with the audio bus silent, and is skipped when one of `voices` ("ja", "en") is missing.
class VoiceFixture : public ::testing::Test {
protected:
    explicit VoiceFixture(QStringList voices) : m_voices(std::move(voices)) {}

    static void SetUpTestSuite() { platform::AudioBus::preferSilence(true); }
    void SetUp() override
    {
        for (const QString& voice : m_voices)
            if (!platform::SpeechEngine::instance().hasVoice(voice))
                GTEST_SKIP() << "voice not installed: " << voice.toStdString();
    }

private:
    QStringList m_voices;
};
