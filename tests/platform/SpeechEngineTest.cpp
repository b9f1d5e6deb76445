// The speech engine against real utterances, heard through a tap on the silent audio bus.
#include "platform/speech/AudioBus.h"
#include "platform/speech/Beep.h"
#include "platform/speech/CharacterFile.h"
#include "platform/speech/CharacterWindow.h"
#include "platform/speech/SpeakingCharacter.h"
#include "platform/speech/SpeechEngine.h"
#include "support/Voices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

using namespace platform;

namespace {

// Polls done until it holds, returning false once more than millis (15 seconds by default) have
// passed; it processes Qt events between polls so queued signals and timers can run, then sleeps 5
// ms to avoid a busy spin.
bool waitUntil(const std::function<bool()>& done, int millis = 15000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > millis)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return true;
}

// Counts the audible samples the bus outputs.
class Listener {
public:
    // Registers a tap on the shared audio bus and keeps its id so the destructor can remove
    // exactly this tap; every sample that is not zero adds one to audible.
    Listener()
    {
        id = AudioBus::instance().addTap([this](const qint16* s, qsizetype n) {
            for (qsizetype i = 0; i < n; ++i)
                if (s[i] != 0)
                    ++audible;
        });
    }
    ~Listener() { AudioBus::instance().removeTap(id); }
    // Atomic, so the test thread can read the count while the tap adds to it.
    std::atomic<long> audible{0};

private:
    int id;
};

// Needs the English voice; TearDown stops the engine so speech left by a failing test cannot reach
// the next one.
class Engine : public VoiceFixture {
protected:
    Engine() : VoiceFixture({QStringLiteral("en")}) {}
    void TearDown() override { SpeechEngine::instance().stop(); }

    // Builds a request at 300 words per minute whose onStart records +number and whose onEnd
    // records -number; both take the mutex because the callbacks and the test's reads of events
    // may run on different threads.
    SpeechEngine::Request request(const QString& text, int number)
    {
        SpeechEngine::Request r;
        r.spoken = text;
        r.wordsPerMinute = 300;
        r.onStart = [this, number] {
            std::lock_guard lock(mutex);
            events.push_back(number);
        };
        r.onEnd = [this, number] {
            std::lock_guard lock(mutex);
            events.push_back(-number);
        };
        return r;
    }
    // Returns a copy taken under the lock, so the caller can compare it while callbacks keep
    // appending.
    std::vector<int> eventsSoFar()
    {
        std::lock_guard lock(mutex);
        return events;
    }

    std::mutex mutex;
    std::vector<int> events;  // +n started, -n ended
};

}  // namespace

TEST_F(Engine, SpeaksRequestsInOrder)
{
    SpeechEngine& e = SpeechEngine::instance();
    e.speak(request(QStringLiteral("one"), 1));
    e.speak(request(QStringLiteral(""), 2));  // nothing to say still passes through the queue in its turn
    e.speak(request(QStringLiteral("three"), 3));
    // The engine counts as busy as soon as requests are queued, before any of them has started.
    EXPECT_TRUE(e.busy());
    ASSERT_TRUE(waitUntil([&] { return !e.busy(); }));
    // Each utterance ends before the next one starts, and the empty text still gets its start and
    // end in order.
    EXPECT_EQ(eventsSoFar(), (std::vector<int>{1, -1, 2, -2, 3, -3}));
}

// Whoever waits for busy() to turn false may tear down what onEnd uses: the engine stays busy until the
// last onEnd has returned.
TEST_F(Engine, BusyUntilTheLastOnEndHasReturned)
{
    SpeechEngine& e = SpeechEngine::instance();
    // The flag is shared, so the lambda holding a copy of the pointer keeps it alive for as long
    // as the engine holds the request.
    const auto returned = std::make_shared<std::atomic<bool>>(false);
    SpeechEngine::Request r = request(QStringLiteral("one"), 1);
    r.onEnd = [returned] {
        // The 300 ms pause leaves a wide gap in which busy() turning false too early would be
        // caught.
        QThread::msleep(300);
        *returned = true;
    };
    e.speak(r);
    ASSERT_TRUE(waitUntil([&] { return !e.busy(); }));
    EXPECT_TRUE(*returned);
}

// A stop() while an onEnd runs drops what is queued but not the running onEnd: busy() stays true until
// it has returned.
TEST_F(Engine, BusyUntilARunningOnEndHasReturnedWhenStopped)
{
    SpeechEngine& e = SpeechEngine::instance();
    const auto entered = std::make_shared<std::atomic<bool>>(false);
    const auto returned = std::make_shared<std::atomic<bool>>(false);
    SpeechEngine::Request r = request(QStringLiteral("one"), 1);
    r.onEnd = [entered, returned] {
        *entered = true;
        QThread::msleep(300);
        *returned = true;
    };
    e.speak(r);
    e.speak(request(QStringLiteral("two"), 2));
    // Stop is called only once onEnd has started, so it lands while a callback is running.
    ASSERT_TRUE(waitUntil([&] { return entered->load(); }));
    e.stop();
    // busy() must still be true right after stop(), because the onEnd that was entered has not
    // returned yet.
    EXPECT_TRUE(e.busy());
    ASSERT_TRUE(waitUntil([&] { return !e.busy(); }));
    EXPECT_TRUE(*returned);
    const std::vector<int> events = eventsSoFar();
    EXPECT_EQ(std::count(events.begin(), events.end(), -2), 0);  // the queued utterance was dropped
}

TEST_F(Engine, StopEndsTheUtteranceAndEmptiesTheQueue)
{
    Listener ear;
    SpeechEngine& e = SpeechEngine::instance();
    e.speak(request(QStringLiteral("This sentence is long enough to be cut off in the middle of its words."), 1));
    e.speak(request(QStringLiteral("queued"), 2));
    e.speak(request(QStringLiteral("also queued"), 3));
    // Waiting for the first audible sample makes sure stop() cuts into speech that is playing, not
    // one that is still queued.
    ASSERT_TRUE(waitUntil([&] { return ear.audible > 0; }));
    e.stop();
    // Unlike a stop during onEnd, nothing is left running here, so busy() is false at once.
    EXPECT_FALSE(e.busy());
    QThread::msleep(60);  // a block already handed to the output may finish
    const long afterStop = ear.audible;
    // During the 400 ms after the grace period the count must not grow: no more speech reaches the
    // bus.
    QThread::msleep(400);
    EXPECT_EQ(ear.audible, afterStop);
    // Only the start of utterance 1 is recorded: the cut utterance gets no end event, and the two
    // queued ones never start.
    EXPECT_EQ(eventsSoFar(), std::vector<int>{1});

    // After a stop the engine accepts new requests and runs them normally.
    e.speak(request(QStringLiteral("next"), 4));
    ASSERT_TRUE(waitUntil([&] { return !e.busy(); }));
    EXPECT_EQ(eventsSoFar(), (std::vector<int>{1, 4, -4}));
}

TEST_F(Engine, PlaysInRealTimeWithoutASoundDevice)
{
    Listener ear;
    SpeechEngine& e = SpeechEngine::instance();
    QElapsedTimer t;
    t.start();
    e.speak(request(QStringLiteral("one two three four five six"), 1));
    ASSERT_TRUE(waitUntil([&] { return !e.busy(); }));
    // Audible samples divided by the bus rate gives the seconds of sound that were heard.
    const double heardSeconds = double(ear.audible) / AudioBus::sampleRate;
    // The pacer cannot finish before the audible part of the audio has had its time.
    EXPECT_GE(t.elapsed() / 1000.0 + 0.05, heardSeconds);
    // At least 0.3 seconds must have been audible, so a near-silent run cannot pass the timing
    // check.
    EXPECT_GT(heardSeconds, 0.3);
}

TEST(SpeechVoices, EnglishAndJapaneseModesProduceSamples)
{
    // Asks the bus for its silent output, so the test runs without a sound device while taps still
    // receive samples.
    AudioBus::preferSilence(true);
    const struct {
        // The mode is held by reference to the ttsmode constants, which outlive the case table.
        const QString& mode;
        const char* voice;
        QString text;
    } cases[] = {
        {ttsmode::English, "en", QStringLiteral(R"(\Map="Ann red"="Ann read"\)")},
        {ttsmode::Japanese, "ja", QStringLiteral(R"(\Spd=190\\Map="こんにちは"="こんにちは。"\)")},
    };
    SpeakingCharacter character(QStringLiteral("peedy"), drawLumoraCharacter(QStringLiteral("peedy")));
    character.Show();
    QString missing;
    for (const auto& c : cases) {
        // A case whose voice is not installed is noted and passed over, so the installed voices
        // are still tested before the skip below.
        if (!SpeechEngine::instance().hasVoice(QString::fromLatin1(c.voice))) {
            missing += QString::fromLatin1(c.voice) + u' ';
            continue;
        }
        Listener ear;
        character.setTTSModeID(c.mode);
        // Speak queues at once and reports Queued, and the character reports speaking before any
        // audio has come out.
        EXPECT_EQ(character.Speak(c.text), speakStatus::Queued);
        EXPECT_TRUE(character.isSpeaking());
        ASSERT_TRUE(waitUntil([&] { return ear.audible > 0; })) << c.voice;
        ASSERT_TRUE(waitUntil([&] { return !character.isSpeaking(); })) << c.voice;
    }
    // The skip is reported only after every available voice has run its case.
    if (!missing.isEmpty())
        GTEST_SKIP() << "voice not installed: " << missing.toStdString();
}

TEST(SpeechVoices, BalloonShowsTheShownTextWhileSpeaking)
{
    AudioBus::preferSilence(true);
    if (!SpeechEngine::instance().hasVoice(QStringLiteral("en")))
        GTEST_SKIP() << "no English voice installed";
    SpeakingCharacter character(QStringLiteral("peedy"), drawLumoraCharacter(QStringLiteral("peedy")));
    character.Show();
    character.Speak(QStringLiteral(R"(\Map="Ann red"="Ann read"\)"));
    // The balloon shows the Map tag's shown text, "Ann read", not the spoken text.
    ASSERT_TRUE(waitUntil([&] { return character.window()->balloonVisible(); }));
    EXPECT_EQ(character.window()->balloonText(), u"Ann read");
    character.Stop();
    // One pass of the event loop runs after Stop before the balloon and speaking state are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(character.window()->balloonVisible());
    EXPECT_FALSE(character.isSpeaking());
}

TEST(SpeechBeep, BeepIsATonePacedOnTheBus)
{
    AudioBus::preferSilence(true);
    Listener ear;
    platform::Beep();
    // Both conditions are needed: sound must have started and the bus must have drained, so the
    // full tone has been counted; the limit is 5 seconds.
    ASSERT_TRUE(waitUntil([&] { return ear.audible > 0 && AudioBus::instance().drained(); }, 5000));
    const double seconds = double(ear.audible) / AudioBus::sampleRate;
    // The tone's audible length must fall between 0.1 and 0.3 seconds.
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 0.3);
}
