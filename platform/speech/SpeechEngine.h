// The speech engine (libespeak-ng) on one worker thread that owns it; requests are spoken in order into
// the audio bus.
#pragma once

#include <QString>
#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class SpeechEngine {
public:
    struct Request {
        QString spoken;
        QString voice = QStringLiteral("en");  // "en" or "ja"
        int wordsPerMinute = defaultSpeed;
        std::function<void()> onStart;  // run on the output thread when the utterance reaches the output
        std::function<void()> onEnd;    // likewise after its last sample; not run when stopped
    };

    static constexpr int defaultSpeed = 175;
    // Takes each block of synthesised samples; false ends the utterance.
    using Sink = std::function<bool(std::vector<qint16>)>;

    static SpeechEngine& instance();

    // False when the engine could not be started (its data is missing); Speak then queues nothing.
    bool available();
    // Whether the engine has the voice; asks the worker and waits for the answer.
    bool hasVoice(const QString& voice);
    // Queues one utterance; returns at once.
    void speak(Request request);
    // Ends the utterance being spoken and drops every queued one, audio already synthesised included.
    void stop();
    // True while an utterance is queued, synthesised, not yet fully output, or its onEnd still running
    // (also when stop() came while it ran).
    bool busy() const;
    // The utterance synthesised at once, as the voice speaks it (voiceText), into samples at the audio
    // bus's rate; nothing is output and the queue is not touched.
    std::vector<qint16> render(const Request& request);
    // The engine's phonemes of `text` exactly as given, clause after clause separated by "|": what the
    // voice ("en" or "ja") would say, names of symbols included.
    QString phonemesOf(const QString& text, const QString& voice);

    ~SpeechEngine();
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

private:
    SpeechEngine();
    void run();
    void runOnWorker(const std::function<void()>& job);
    void synthesise(const Request& request, quint64 generation);
    void synthesiseInto(const Request& request, const Sink& sink);

    struct Task {
        quint64 generation = 0;
        bool isSpeech = false;
        Request request;
        std::function<void()> job;
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    quint64 m_generation = 1;
    int m_outstanding = 0;
    int m_endsRunning = 0;  // onEnd calls that have not returned, stopped or not
    bool m_quit = false;
    int m_initResult = 0;  // sample rate, or below 0 when the engine failed; 0 while starting
    QString m_currentVoice;
    std::thread m_worker;
};

}  // namespace platform
