// The wave-audio recorder: a tap that only copies into a ring, a writer thread that streams the ring to a
// temporary file at the file's rate, and "save" that writes the wave file from it.
#include "platform/audio/WaveRecorder.h"

#include "platform/speech/AudioBus.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace platform {

namespace {

class AudioBusSource : public WaveSource {
public:
    int sampleRate() const override { return AudioBus::sampleRate; }
    int attach(Sink sink) override { return AudioBus::instance().addTap(std::move(sink)); }
    void detach(int id) override { AudioBus::instance().removeTap(id); }
};

WaveSource* gSourceOverride = nullptr;

WaveSource& currentSource()
{
    return gSourceOverride ? *gSourceOverride : audioBusSource();
}

// One writer, one reader, no lock: the bus's output thread never waits for the recorder.
class SampleRing {
public:
    // Indices are masked with capacity - 1, so capacity must stay a power of two. At the bus's
    // 22050 Hz, 524288 samples last about 23.8 s.
    static constexpr size_t capacity = size_t(1) << 19;  // about 24 s of the bus's audio

    // Copies what fits; returns how many samples did not.
    size_t push(const qint16* samples, size_t count)
    {
        // Only the tap thread moves head, so it reads its own value relaxed. Acquiring tail makes
        // the reader's finished copies visible before their slots are overwritten.
        const size_t head = m_head.load(std::memory_order_relaxed);
        const size_t tail = m_tail.load(std::memory_order_acquire);
        // head and tail only grow, and their unsigned difference is the fill level even after they
        // wrap. With 524000 samples held and 1000 offered, 288 are copied and 712 returned.
        const size_t n = std::min(count, capacity - (head - tail));
        for (size_t i = 0; i < n; ++i)
            m_buffer[(head + i) & (capacity - 1)] = samples[i];
        // Releasing head publishes the copied samples to pop.
        m_head.store(head + n, std::memory_order_release);
        return count - n;
    }

    // Takes every sample present at this moment and frees all their slots at once; returns 0 when
    // the ring is empty.
    size_t pop(std::vector<qint16>& out)
    {
        const size_t tail = m_tail.load(std::memory_order_relaxed);
        const size_t head = m_head.load(std::memory_order_acquire);
        out.resize(head - tail);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = m_buffer[(tail + i) & (capacity - 1)];
        m_tail.store(head, std::memory_order_release);
        return out.size();
    }

private:
    std::vector<qint16> m_buffer = std::vector<qint16>(capacity);
    std::atomic<size_t> m_head{0};
    std::atomic<size_t> m_tail{0};
};

// Linear interpolation from the source rate to the file's rate, carried across blocks (22050 Hz to
// 44100 Hz gives exactly two samples for one).
class Resampler {
public:
    void setRates(int in, int out)
    {
        m_in = in;
        m_out = out;
    }
    void run(const std::vector<qint16>& in, std::vector<qint16>& out)
    {
        // Each input sample x yields the points from the previous sample towards x, stepping the
        // phase by the input rate while it stays below the output rate. At 22050 to 44100 with
        // phase 0, x gives the previous sample and the midpoint, then the phase returns to 0.
        // Output therefore trails input by one sample.
        out.clear();
        for (qint16 x : in) {
            while (m_phase < m_out) {
                out.push_back(qint16(m_previous + (qint64(x) - m_previous) * m_phase / m_out));
                m_phase += m_in;
            }
            // The remainder carries into the next sample and the next block, so block boundaries
            // leave no seam.
            m_phase -= m_out;
            m_previous = x;
        }
    }

private:
    int m_in = 22050;
    int m_out = 44100;
    qint64 m_phase = 0;
    qint64 m_previous = 0;
};

struct WaveFormat {
    int channels = 1;
    int samplesPerSec = 44100;
    int bitsPerSample = 16;
    int blockAlign() const { return channels * bitsPerSample / 8; }
    int bytesPerSec() const { return samplesPerSec * blockAlign(); }
};

// Builds the 44-byte PCM header. The RIFF size counts everything after the first 8 bytes (36 +
// dataBytes), and the fmt chunk is 16 bytes. One second at the defaults gives dataBytes 88200,
// RIFF size 88236, block align 2 and 88200 bytes per second.
QByteArray waveHeader(const WaveFormat& f, quint32 dataBytes)
{
    QByteArray h(44, '\0');
    char* p = h.data();
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, p + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, p + at); };
    memcpy(p, "RIFF", 4);
    put32(4, 36 + dataBytes);
    memcpy(p + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, quint16(f.channels));
    put32(24, quint32(f.samplesPerSec));
    put32(28, quint32(f.bytesPerSec()));
    put16(32, quint16(f.blockAlign()));
    put16(34, quint16(f.bitsPerSample));
    memcpy(p + 36, "data", 4);
    put32(40, dataBytes);
    return h;
}

class WaveDevice {
public:
    explicit WaveDevice(WaveSource& source) : m_source(source)
    {
        // Opened without a name where the system allows it, so nothing is left behind after a crash.
        m_temp.setFileTemplate(QDir::tempPath() + QStringLiteral("/lumora-recording-XXXXXX.raw"));
        m_resampler.setRates(source.sampleRate(), m_format.samplesPerSec);
    }

    // Stopping first detaches the tap and drains it. The quit flag is set under the wake mutex so
    // the writer cannot miss it between its check and its wait. Joining keeps the thread from
    // running on a destroyed device.
    ~WaveDevice()
    {
        stop();
        {
            std::lock_guard lock(m_wakeMutex);
            m_quit = true;
        }
        m_wake.notify_all();
        if (m_writer.joinable())
            m_writer.join();
    }

    // The writer thread starts only once the temporary file is open; if opening fails, no thread
    // exists and the destructor's join is skipped.
    bool open()
    {
        if (!m_temp.open())
            return false;
        m_writer = std::thread([this] { writerLoop(); });
        return true;
    }

    // The consumer mutex keeps a drain from resampling while the rates are half changed. The bytes
    // already recorded and the resampler's phase are kept.
    int set(const WaveFormat& f)
    {
        std::lock_guard lock(m_consumerMutex);
        m_format = f;
        m_resampler.setRates(m_source.sampleRate(), f.samplesPerSec);
        return mcierr::None;
    }

    // A nonzero m_sink marks an attached tap, so a source returning id 0 would read as not
    // recording. A second record while attached does nothing.
    void record()
    {
        if (m_sink)
            return;
        m_sink = m_source.attach([this](const qint16* s, qsizetype n) {
            // The writer empties the ring every 50 ms; what would not fit after seconds of stall is lost
            // rather than holding up the sound.
            if (n > 0)
                m_ring.push(s, size_t(n));
        });
    }

    // Detaching before the drain means no sample can arrive after the last drain and stay behind
    // in the ring.
    void stop()
    {
        if (!m_sink)
            return;
        m_source.detach(m_sink);
        m_sink = 0;
        drain();
    }

    bool recording() const { return m_sink != 0; }

    // Drains first so the length counts everything heard. bytes / 2 is the sample count at the
    // file's rate, so 88200 bytes at 44100 Hz give 1000 ms.
    qint64 lengthMilliseconds()
    {
        drain();
        std::lock_guard lock(m_consumerMutex);
        return m_bytes / 2 * 1000 / m_format.samplesPerSec;
    }

    int save(const QString& path)
    {
        stop();
        std::lock_guard lock(m_consumerMutex);
        // The header stores 36 + m_bytes in 32 bits, so larger data cannot be described. An
        // earlier failed append also refuses the save.
        if (m_writeFailed || !m_temp.flush() || m_bytes > qint64(0xFFFFFFFFu - 36))
            return mcierr::FileNotSaved;
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return mcierr::FileNotSaved;
        // QSaveFile writes aside and replaces the file at path only on a successful commit.
        bool ok = out.write(waveHeader(m_format, quint32(m_bytes))) == 44 && m_temp.seek(0);
        for (qint64 left = m_bytes; ok && left > 0;) {
            // Reads at most 64 KiB per pass. An empty read ends the loop as a failure instead of
            // spinning on a short temporary file.
            const QByteArray chunk = m_temp.read(std::min<qint64>(left, 1 << 16));
            ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
            left -= chunk.size();
        }
        // Later samples go on at the end.
        ok = m_temp.seek(m_bytes) && ok;
        if (!ok) {
            // After cancelWriting, commit discards the partial output and reports failure.
            out.cancelWriting();
            out.commit();
            return mcierr::FileNotSaved;
        }
        return out.commit() ? mcierr::None : mcierr::FileNotSaved;
    }

private:
    // Everything the ring holds, at the file's rate, appended to the temporary file.
    void drain()
    {
        // The mutex serialises the writer thread with stop, status and save, which also drain.
        // m_in and m_out are members, so their storage is reused across drains.
        std::lock_guard lock(m_consumerMutex);
        if (m_ring.pop(m_in) == 0)
            return;
        m_resampler.run(m_in, m_out);
        for (qint16& s : m_out)
            s = qToLittleEndian(s);
        const qint64 bytes = qint64(m_out.size()) * 2;
        if (m_temp.write(reinterpret_cast<const char*>(m_out.data()), bytes) != bytes)
            m_writeFailed = true;
        // m_bytes is the data size that save writes into the header and reads back from the
        // temporary file.
        m_bytes += bytes;
    }

    void writerLoop()
    {
        std::unique_lock lock(m_wakeMutex);
        while (!m_quit) {
            // Wakes every 50 ms or when the destructor notifies. The wake mutex is released around
            // drain so the destructor can set the quit flag while a drain runs.
            m_wake.wait_for(lock, std::chrono::milliseconds(50));
            lock.unlock();
            drain();
            lock.lock();
        }
    }

    WaveSource& m_source;
    WaveFormat m_format;
    int m_sink = 0;
    SampleRing m_ring;

    std::mutex m_consumerMutex;  // the writer thread or a command, one at a time
    QTemporaryFile m_temp;
    Resampler m_resampler;
    std::vector<qint16> m_in, m_out;
    qint64 m_bytes = 0;
    bool m_writeFailed = false;

    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    std::thread m_writer;
};

std::map<QString, std::unique_ptr<WaveDevice>>& devices()
{
    // Holds one device per lowercased alias. Erasing an entry destroys the device, which stops it,
    // joins its writer and removes its temporary file.
    static std::map<QString, std::unique_ptr<WaveDevice>> open;
    return open;
}

// Words of a command; a double-quoted word keeps its blanks and loses its quotes.
QStringList commandWords(const QString& command)
{
    // For save x "my file.wav" the words are save, x and my file.wav. An empty pair of quotes
    // still yields an empty word, because a quote starts a word.
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (QChar c : command) {
        if (c == u'"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

int setFormat(WaveDevice& device, const QStringList& w)
{
    // Each set starts from the defaults, so keys left out return to 44100 Hz mono 16-bit rather
    // than keeping the previous set's values.
    WaveFormat f;
    int bytesPerSec = 0;
    int alignment = 0;
    for (qsizetype i = 2; i < w.size(); ++i) {
        const QString key = w[i].toLower();
        // "time format milliseconds" (or "ms") is checked and skipped; it changes nothing, since
        // lengths are reported in milliseconds anyway.
        if (key == u"time") {
            if (i + 2 >= w.size() || w[i + 1].toLower() != u"format")
                return mcierr::MissingParameter;
            const QString unit = w[i + 2].toLower();
            if (unit != u"milliseconds" && unit != u"ms")
                return mcierr::OutOfRange;
            i += 2;
            continue;
        }
        if (i + 1 >= w.size())
            return mcierr::MissingParameter;
        bool ok = false;
        const int v = w[++i].toInt(&ok);
        if (!ok)
            return mcierr::OutOfRange;
        if (key == u"channels")
            f.channels = v;
        else if (key == u"samplespersec")
            f.samplesPerSec = v;
        else if (key == u"bitspersample")
            f.bitsPerSample = v;
        else if (key == u"bytespersec")
            bytesPerSec = v;
        else if (key == u"alignment")
            alignment = v;
        else
            return mcierr::UnrecognizedKeyword;
    }
    // The recorder writes what it hears: one channel of 16-bit samples.
    if (f.channels != 1 || f.bitsPerSample != 16 || f.samplesPerSec < 8000 || f.samplesPerSec > 192000)
        return mcierr::OutOfRange;
    // bytespersec and alignment are only checked against the derived values, with zero meaning
    // left out. At 22050 Hz, bytespersec must be 44100 and alignment 2.
    if ((bytesPerSec && bytesPerSec != f.bytesPerSec()) || (alignment && alignment != f.blockAlign()))
        return mcierr::OutOfRange;
    return device.set(f);
}

int openDevice(const QStringList& w)
{
    // open new type waveaudio alias <a>
    QString alias;
    bool isNew = false;
    QString type;
    // Keywords may come in any order after open. type and alias are lowercased to match the
    // lowercased lookup in mciSendString.
    for (qsizetype i = 1; i < w.size(); ++i) {
        const QString key = w[i].toLower();
        if (key == u"new") {
            isNew = true;
        } else if (key == u"type" || key == u"alias") {
            if (i + 1 >= w.size())
                return mcierr::MissingParameter;
            (key == u"type" ? type : alias) = w[++i].toLower();
        } else {
            return mcierr::UnrecognizedKeyword;
        }
    }
    if (!isNew || alias.isEmpty())
        return mcierr::MissingParameter;
    // A command without type also fails here, since type stays empty.
    if (type != u"waveaudio")
        return mcierr::UnsupportedFunction;
    if (devices().count(alias))
        return mcierr::DuplicateAlias;
    // The device is stored only after its file opened and its writer started, so a failed open
    // leaves no entry under the alias.
    auto device = std::make_unique<WaveDevice>(currentSource());
    if (!device->open())
        return mcierr::CannotLoadDriver;
    devices()[alias] = std::move(device);
    return mcierr::None;
}

}  // namespace

WaveSource& audioBusSource()
{
    static AudioBusSource bus;
    return bus;
}

// Ids start at 1 and only grow, so none is 0 and none is reused after detach.
int ManualWaveSource::attach(Sink sink)
{
    std::lock_guard lock(m_mutex);
    m_sinks[m_next] = std::move(sink);
    return m_next++;
}

void ManualWaveSource::detach(int id)
{
    std::lock_guard lock(m_mutex);
    m_sinks.erase(id);
}

// Sinks run on the caller's thread with the mutex held. Detach therefore waits for a running feed,
// and no sink is called after detach returns.
void ManualWaveSource::feed(const qint16* samples, qsizetype count)
{
    std::lock_guard lock(m_mutex);
    for (auto& [id, sink] : m_sinks)
        sink(samples, count);
}

bool ManualWaveSource::attached() const
{
    std::lock_guard lock(m_mutex);
    return !m_sinks.empty();
}

// Keeps the override in force so the destructor can restore it; nested scopes unwind to the outer
// source.
ScopedWaveSource::ScopedWaveSource(WaveSource& source) : m_previous(gSourceOverride)
{
    gSourceOverride = &source;
}

ScopedWaveSource::~ScopedWaveSource()
{
    gSourceOverride = m_previous;
}

int mciSendString(const QString& command, QString* returnText)
{
    if (returnText)
        returnText->clear();
    const QStringList w = commandWords(command);
    if (w.isEmpty())
        return mcierr::UnrecognizedCommand;
    const QString verb = w[0].toLower();
    // open is handled before the alias lookup because its second word is not an alias. Every other
    // verb needs an open device named by its second word.
    if (verb == u"open")
        return openDevice(w);
    if (w.size() < 2)
        return mcierr::MissingParameter;
    const auto it = devices().find(w[1].toLower());
    if (it == devices().end())
        return mcierr::InvalidDeviceName;
    WaveDevice& device = *it->second;

    if (verb == u"set")
        return setFormat(device, w);
    if (verb == u"close") {
        devices().erase(it);
        return mcierr::None;
    }
    if (verb == u"save") {
        if (w.size() != 3)
            return mcierr::MissingParameter;
        return device.save(w[2]);
    }
    if (verb == u"status") {
        const QString what = w.size() > 2 ? w[2].toLower() : QString();
        if (what == u"mode") {
            if (returnText)
                *returnText = device.recording() ? QStringLiteral("recording") : QStringLiteral("stopped");
            return mcierr::None;
        }
        if (what == u"length") {
            if (returnText)
                *returnText = QString::number(device.lengthMilliseconds());
            return mcierr::None;
        }
        return mcierr::UnrecognizedKeyword;
    }
    // record and stop take no words after the alias; anything more is rejected before either runs,
    // and any other verb ends as UnrecognizedCommand.
    if (w.size() != 2)
        return mcierr::UnrecognizedKeyword;
    if (verb == u"record") {
        device.record();
        return mcierr::None;
    }
    if (verb == u"stop") {
        device.stop();
        return mcierr::None;
    }
    return mcierr::UnrecognizedCommand;
}

void closeAllWaveDevices()
{
    // Clearing the map destroys every device, discarding unsaved recordings together with their
    // temporary files.
    devices().clear();
}

}  // namespace platform
