// The one audio output of the program: played on the sound device, or paced in real time into silence
// when there is none; everything it outputs can be tapped (the listening play records from it).
#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class AudioBus {
public:
    static constexpr int sampleRate = 22050;  // mono, signed 16-bit
    // Audio of this generation is never dropped by dropBefore (the beep).
    static constexpr quint64 keepAlways = ~quint64(0);

    using Tap = std::function<void(const qint16* samples, qsizetype count)>;

    static AudioBus& instance();
    // Before the first use: play into silence even when a sound device exists (tests, benchmarks).
    static void preferSilence(bool on);

    // Queues samples, or a notification that runs on the output thread when the output reaches it.
    void push(quint64 generation, std::vector<qint16> samples);
    void pushMarker(quint64 generation, std::function<void()> marker);
    // Drops everything queued by older generations and ignores their later pushes.
    void dropBefore(quint64 generation);
    // True when nothing waits to be output.
    bool drained() const;
    bool hasDevice() const { return m_device != nullptr; }

    // Taps are called on the output thread with every block output, silence included while a tap is
    // attached.
    int addTap(Tap tap);
    void removeTap(int id);

    ~AudioBus();
    AudioBus(const AudioBus&) = delete;
    AudioBus& operator=(const AudioBus&) = delete;

    // Takes up to maxSamples for output: samples into `out`, markers reached into `markers`.
    void takeBlock(qsizetype maxSamples, std::vector<qint16>& out, std::vector<std::function<void()>>& markers);
    void feedTaps(const qint16* samples, qsizetype count);
    bool hasTaps() const;

    struct Device;

private:
    AudioBus();
    void paceLoop();

    struct Item {
        quint64 generation = 0;
        std::vector<qint16> samples;  // empty for a marker
        qsizetype offset = 0;
        std::function<void()> marker;
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Item> m_items;
    quint64 m_minGeneration = 0;
    int m_tapCount = 0;
    bool m_quit = false;

    mutable std::mutex m_tapMutex;
    std::map<int, Tap> m_taps;
    int m_nextTap = 1;

    std::unique_ptr<Device> m_device;
    std::thread m_pacer;
};

}  // namespace platform
