// Tests of what the voices make of a text: a fixture that keeps the audio bus silent and skips a test
// whose voice is not installed, and the engine's phonemes of a text through the reading path.
#pragma once

#include "platform/speech/AudioBus.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/speech/VoiceText.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

// The phonemes the voices make of a text given to the speaking character in `voice`, part after part.
inline QString said(const QString& text, const QString& voice)
{
    QString phonemes;
    for (const platform::VoicePart& part : platform::voiceParts(text, voice))
        phonemes += platform::SpeechEngine::instance().phonemesOf(part.text, part.voice);
    return phonemes;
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
