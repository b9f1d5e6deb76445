// The wave-audio recorder, driven by device command strings ("open new type waveaudio alias x",
// "set x ...", "record x", "stop x", "save x \"path\"", "close x"). It records what the program plays on
// the audio bus in real time, silences included, and streams it to a temporary file until it is saved
// as a PCM wave file.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <map>
#include <mutex>

namespace platform {

// Return codes of the device commands: 0 when the command was carried out.
namespace mcierr {
inline constexpr int None = 0;
inline constexpr int UnrecognizedKeyword = 259;  // a word the command does not take
inline constexpr int UnrecognizedCommand = 261;  // not a command of this device
inline constexpr int InvalidDeviceName = 263;    // no device open under that alias
inline constexpr int CannotLoadDriver = 266;     // no temporary file for the samples
inline constexpr int MissingParameter = 273;     // a word needs a value
inline constexpr int UnsupportedFunction = 274;  // a device type other than waveaudio
inline constexpr int OutOfRange = 282;           // a format the recorder cannot write
inline constexpr int FileNotSaved = 286;         // the wave file could not be written
inline constexpr int DuplicateAlias = 289;       // a device is already open under that alias
}  // namespace mcierr

// What the recorder hears: mono signed 16-bit blocks at sampleRate(), delivered on any thread.
class WaveSource {
public:
    using Sink = std::function<void(const qint16* samples, qsizetype count)>;
    virtual ~WaveSource() = default;
    virtual int sampleRate() const = 0;
    virtual int attach(Sink sink) = 0;
    // Once this returns, the sink is not called again.
    virtual void detach(int id) = 0;
};

// The audio bus (22050 Hz): everything the program plays, silence included while attached.
WaveSource& audioBusSource();

// For tests: blocks handed in by feed(), delivered at once on the caller's thread.
class ManualWaveSource : public WaveSource {
public:
    explicit ManualWaveSource(int sampleRate = 22050) : m_rate(sampleRate) {}
    int sampleRate() const override { return m_rate; }
    int attach(Sink sink) override;
    void detach(int id) override;
    void feed(const qint16* samples, qsizetype count);
    bool attached() const;

private:
    int m_rate;
    mutable std::mutex m_mutex;
    std::map<int, Sink> m_sinks;
    int m_next = 1;
};

// Devices opened while this lives hear `source` instead of the audio bus.
class ScopedWaveSource {
public:
    explicit ScopedWaveSource(WaveSource& source);
    ~ScopedWaveSource();
    ScopedWaveSource(const ScopedWaveSource&) = delete;
    ScopedWaveSource& operator=(const ScopedWaveSource&) = delete;

private:
    WaveSource* m_previous;
};

// Carries out one device command; `returnText` receives the answer of "status" ("recording",
// "stopped"; the length in milliseconds). Commands:
//   open new type waveaudio alias <a>
//   set <a> [time format milliseconds] [channels 1] [samplespersec n] [bytespersec n] [alignment n]
//           [bitspersample 16]
//   record <a> | stop <a> | close <a> | save <a> "<path>" | status <a> mode | status <a> length
// "record" after "stop" goes on with the same recording; "save" writes everything recorded so far
// (it stops a running recording first) and keeps it until "close", which discards it.
int mciSendString(const QString& command, QString* returnText = nullptr);

// Closes every device (the program's end): recordings not saved are discarded.
void closeAllWaveDevices();

}  // namespace platform
