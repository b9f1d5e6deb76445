// The one audio output of the program, on the sound device or paced into silence.
#include "platform/speech/AudioBus.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace platform {

namespace {

// The constructor reads this only once, when the bus is first built, so setting it later leaves
// that bus as it was.
std::atomic<bool> gPreferSilence{false};

// Mono 16-bit, so a sample is two bytes, as readData and setBufferSize count them.
QAudioFormat busFormat()
{
    QAudioFormat f;
    f.setSampleRate(AudioBus::sampleRate);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

// The sound device pulls from the bus; between utterances it gets silence so the stream never stalls.
class PullDevice : public QIODevice {
public:
    explicit PullDevice(AudioBus* bus) : m_bus(bus) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    // Always reports data available so the sink keeps pulling; readData pads any shortfall with
    // silence.
    qint64 bytesAvailable() const override { return 1 << 20; }

protected:
    qint64 readData(char* data, qint64 maxlen) override
    {
        // maxlen is halved to whole samples, so an odd last byte is left unread.
        const qsizetype count = qsizetype(maxlen / 2);
        if (count <= 0)
            return 0;
        std::vector<qint16> block;
        std::vector<std::function<void()>> markers;
        m_bus->takeBlock(count, block, markers);
        // Zero-filling makes every read return exactly count samples, even when the queue is
        // empty.
        block.resize(size_t(count), 0);
        std::copy(block.begin(), block.end(), reinterpret_cast<qint16*>(data));
        // Taps and markers run on the audio thread after the samples have been copied out, outside
        // the bus lock.
        m_bus->feedTaps(block.data(), count);
        for (auto& m : markers)
            m();
        return count * 2;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    AudioBus* m_bus;
};

}  // namespace

// The sink and the device it pulls from live on a thread of their own, so a busy window never starves
// the sound.
struct AudioBus::Device {
    QThread thread;
    QObject* context = nullptr;
    QAudioSink* sink = nullptr;
    PullDevice* io = nullptr;

    // The sink and the pull device are deleted on their own thread, and the caller waits until
    // that is done. A second call returns at once because the thread has stopped.
    void stop()
    {
        if (!thread.isRunning())
            return;
        QMetaObject::invokeMethod(
            context,
            [this] {
                if (sink)
                    sink->stop();
                delete sink;
                delete io;
                sink = nullptr;
                io = nullptr;
            },
            Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
        delete context;
        context = nullptr;
    }
};

AudioBus& AudioBus::instance()
{
    // Never destroyed: output threads may still run while the process ends.
    static AudioBus* bus = new AudioBus;
    return *bus;
}

void AudioBus::preferSilence(bool on)
{
    gPreferSilence = on;
}

AudioBus::AudioBus()
{
    QCoreApplication* app = QCoreApplication::instance();
    // The bus falls back to the pacer when silence is preferred, there is no application object,
    // there is no default output, or the output cannot take the format.
    if (!gPreferSilence && app) {
        const QAudioDevice out = QMediaDevices::defaultAudioOutput();
        if (!out.isNull() && out.isFormatSupported(busFormat())) {
            m_device = std::make_unique<Device>();
            Device* d = m_device.get();
            d->thread.setObjectName(QStringLiteral("LumoraAudio"));
            d->context = new QObject;
            d->context->moveToThread(&d->thread);
            d->thread.start();
            // The blocking call means the constructor returns only once the sink has started.
            QMetaObject::invokeMethod(
                d->context,
                [d, out, this] {
                    d->io = new PullDevice(this);
                    d->sink = new QAudioSink(out, busFormat());
                    d->sink->setBufferSize(sampleRate / 10 * 2);  // about 100 ms
                    d->sink->start(d->io);
                },
                Qt::BlockingQueuedConnection);
            // The device is stopped while the application still runs, because the bus itself is
            // never destroyed.
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [d] { d->stop(); });
        }
    }
    if (!m_device)
        m_pacer = std::thread([this] { paceLoop(); });
}

AudioBus::~AudioBus()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_pacer.joinable())
        m_pacer.join();
    if (m_device)
        m_device->stop();
}

void AudioBus::push(quint64 generation, std::vector<qint16> samples)
{
    // Empty pushes are dropped, and so is anything of a generation below the last dropBefore.
    if (samples.empty())
        return;
    {
        std::lock_guard lock(m_mutex);
        if (generation < m_minGeneration)
            return;
        m_items.push_back({generation, std::move(samples), 0, {}});
    }
    m_wake.notify_all();
}

void AudioBus::pushMarker(quint64 generation, std::function<void()> marker)
{
    {
        std::lock_guard lock(m_mutex);
        if (generation < m_minGeneration)
            return;
        m_items.push_back({generation, {}, 0, std::move(marker)});
    }
    m_wake.notify_all();
}

void AudioBus::dropBefore(quint64 generation)
{
    std::lock_guard lock(m_mutex);
    // Example: after dropBefore(5), queued items of generations 0 to 4 are erased and later pushes
    // of generation 4 are ignored. A lower value afterwards cannot lower the bar.
    m_minGeneration = std::max(m_minGeneration, generation);
    std::erase_if(m_items, [&](const Item& i) { return i.generation < m_minGeneration; });
}

// Only the queue is checked, so samples already taken may still be playing.
bool AudioBus::drained() const
{
    std::lock_guard lock(m_mutex);
    return m_items.empty();
}

// Example: with a queue of 300 samples, a marker and 500 samples, a 400-sample request takes the
// 300, hands out the marker, and takes 100 of the next item, leaving its offset at 100. Markers
// are handed out, not run, so they run without the lock held.
void AudioBus::takeBlock(qsizetype maxSamples, std::vector<qint16>& out, std::vector<std::function<void()>>& markers)
{
    std::lock_guard lock(m_mutex);
    while (!m_items.empty() && qsizetype(out.size()) < maxSamples) {
        Item& item = m_items.front();
        if (item.marker) {
            markers.push_back(std::move(item.marker));
            m_items.pop_front();
            continue;
        }
        const qsizetype take = std::min<qsizetype>(maxSamples - qsizetype(out.size()),
                                                   qsizetype(item.samples.size()) - item.offset);
        out.insert(out.end(), item.samples.begin() + item.offset, item.samples.begin() + item.offset + take);
        item.offset += take;
        if (item.offset >= qsizetype(item.samples.size()))
            m_items.pop_front();
    }
    // A marker right behind the last sample taken belongs to this block.
    while (!m_items.empty() && m_items.front().marker) {
        markers.push_back(std::move(m_items.front().marker));
        m_items.pop_front();
    }
}

int AudioBus::addTap(Tap tap)
{
    int id;
    {
        std::lock_guard lock(m_tapMutex);
        id = m_nextTap++;
        m_taps[id] = std::move(tap);
    }
    {
        std::lock_guard lock(m_mutex);
        // The count is also kept under m_mutex so the pacer's wait can see it. The notify wakes a
        // pacer asleep on an empty queue, so the tap starts hearing silence.
        ++m_tapCount;
    }
    m_wake.notify_all();
    return id;
}

void AudioBus::removeTap(int id)
{
    bool removed;
    {
        std::lock_guard lock(m_tapMutex);
        removed = m_taps.erase(id) > 0;
    }
    // Only an id that was actually removed lowers the count, so an unknown id leaves it as it was.
    if (removed) {
        std::lock_guard lock(m_mutex);
        --m_tapCount;
    }
}

bool AudioBus::hasTaps() const
{
    std::lock_guard lock(m_mutex);
    return m_tapCount > 0;
}

void AudioBus::feedTaps(const qint16* samples, qsizetype count)
{
    std::lock_guard lock(m_tapMutex);
    // Taps run in id order while m_tapMutex is held.
    for (auto& [id, tap] : m_taps)
        tap(samples, count);
}

// Without a device, this thread takes 20 ms blocks and sleeps for their length, so markers and
// taps run about when the audio would have been heard.
void AudioBus::paceLoop()
{
    using clock = std::chrono::steady_clock;
    constexpr qsizetype blockSamples = sampleRate / 50;  // 20 ms
    auto due = clock::now();
    for (;;) {
        bool tapped;
        {
            // A tap hears real time, silence included; otherwise the pacer sleeps until audio comes.
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_quit || !m_items.empty() || m_tapCount > 0; });
            if (m_quit)
                return;
            tapped = m_tapCount > 0;
        }
        std::vector<qint16> block;
        std::vector<std::function<void()>> markers;
        takeBlock(blockSamples, block, markers);
        // With nothing queued and no tap, the schedule restarts from now, so later audio is not
        // rushed out to catch up.
        if (block.empty() && markers.empty() && !tapped) {
            due = clock::now();
            continue;
        }
        const auto now = clock::now();
        // When the schedule is more than 100 ms behind, it resets to now instead of bursting
        // through the backlog.
        if (due < now - std::chrono::milliseconds(100))
            due = now;
        // A tap always gets a full 20 ms block, padded with silence.
        if (tapped && block.size() < size_t(blockSamples))
            block.resize(size_t(blockSamples), 0);
        if (!block.empty())
            feedTaps(block.data(), qsizetype(block.size()));
        for (auto& m : markers)
            m();
        // Example: a full block of sampleRate / 50 samples adds 20000 µs, while a block carrying
        // only markers adds nothing.
        due += std::chrono::microseconds(qint64(block.size()) * 1000000 / sampleRate);
        std::this_thread::sleep_until(due);
    }
}

}  // namespace platform
