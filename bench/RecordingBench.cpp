// Saving a recording of the listening play: how long the wave device takes to write one minute of
// recorded sound, and how long the encoder then takes to make the mp3 (the play goes on meanwhile).
#include "listening/RecordingSave.h"
#include "platform/audio/WaveRecorder.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace platform;

namespace {

constexpr int busRate = 22050;

// `seconds` of a tone, fed to the recorder in blocks of 10 ms as the bus delivers them.
void recordSeconds(ManualWaveSource& source, int seconds)
{
    std::vector<qint16> block(size_t(busRate / 100));
    for (int b = 0; b < seconds * 100; ++b) {
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = qint16(8000 * std::sin(2 * M_PI * 440 * double(b * block.size() + i) / busRate));
        source.feed(block.data(), qsizetype(block.size()));
    }
}

void BM_SaveAndConvertOneMinute(benchmark::State& state)
{
    QTemporaryDir desk;
    ManualWaveSource source(busRate);
    ScopedWaveSource use(source);
    int n = 0;
    double saveMs = 0, encodeMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mciSendString(QStringLiteral("open new type waveaudio alias xxxx"));
        mciSendString(QStringLiteral("set xxxx time format milliseconds channels 1 samplespersec 44100 "
                                     "bytespersec 88200 alignment 2 bitspersample 16"));
        mciSendString(QStringLiteral("record xxxx"));
        recordSeconds(source, 60);
        n = nextSaveNumber(desk.path(), n);
        const QString wavePath = recordingNames(desk.path(), n).wavePath;
        state.ResumeTiming();

        QElapsedTimer t;
        t.start();
        mciSendString(QStringLiteral("stop xxxx"));
        mciSendString(QStringLiteral("save xxxx \"%1\"").arg(wavePath));
        mciSendString(QStringLiteral("close xxxx"));
        saveMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        QEventLoop loop;
        QObject::connect(Mp3Conversion::convertToMp3(wavePath), &Mp3Conversion::finished, &loop, &QEventLoop::quit);
        loop.exec();
        encodeMs += double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["save_ms"] = saveMs / double(state.iterations());
    state.counters["encode_ms"] = encodeMs / double(state.iterations());
}
BENCHMARK(BM_SaveAndConvertOneMinute)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
