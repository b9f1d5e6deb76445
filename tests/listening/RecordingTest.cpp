// Recording what the listening play says and saving it as "lumora-N.mp3": the recorder's device commands
// on a hand-fed source and on the real audio bus, the numbering, and the conversion with the real encoder
// and with stand-ins.
#include "StandInEncoder.h"
#include "WaveFiles.h"
#include "listening/RecordingSave.h"

#include "platform/Settings.h"
#include "platform/audio/Mp3Encoder.h"
#include "platform/audio/WaveRecorder.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/ProgramPaths.h"
#include "platform/speech/AudioBus.h"
#include "platform/speech/CharacterFile.h"
#include "platform/speech/CharacterWindow.h"
#include "platform/speech/SpeakingCharacter.h"
#include "platform/speech/SpeechEngine.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using platform::mciSendString;

namespace {

// The one format set on the recorder here is 16-bit mono at 44100 Hz: two bytes a sample and 88200
// bytes a second. The saved headers and file sizes below are checked against it.
const QString setUpCommand = QStringLiteral(
    "set xxxx time format milliseconds channels 1 samplespersec 44100 bytespersec 88200 alignment 2 bitspersample 16");

// rate only spaces the sine. The fed samples themselves count at 22050 a second, as the tests
// show: 22050 fed give a length of 1000 ms and 44100 saved samples.
std::vector<qint16> tone(int samples, double amplitude, double hz = 440, int rate = 22050)
{
    std::vector<qint16> s(size_t(samples), 0);
    for (int i = 0; i < samples; ++i)
        s[size_t(i)] = qint16(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
    return s;
}

// Runs a local event loop until finished arrives or millis pass, since the outcome comes only by
// signal. On timeout it records a failure and returns a default outcome, so the caller's checks
// fail instead of hanging.
Mp3Outcome waitForConversion(Mp3Conversion* c, int millis = 30000)
{
    std::optional<Mp3Outcome> result;
    QEventLoop loop;
    QObject::connect(c, &Mp3Conversion::finished, &loop, [&](const Mp3Outcome& o) {
        result = o;
        loop.quit();
    });
    QTimer::singleShot(millis, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(result.has_value()) << "the conversion did not end";
    return result.value_or(Mp3Outcome{});
}

class Recording : public ::testing::Test {
protected:
    // Set once for the whole suite, before any test opens the recorder.
    static void SetUpTestSuite() { platform::AudioBus::preferSilence(true); }

    // Builds program, user, tmp and the desktop folder inside root, and points the desktop folder
    // and program paths there. Settings, recordings and temporaries then all land under root.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("program"));
        QDir(root.path()).mkpath(QStringLiteral("user"));
        QDir(root.path()).mkpath(QStringLiteral("tmp"));
        QDir(root.path()).mkpath(desktop);
        platform::overrideDesktopFolderForTests(desk());
        platform::ProgramPaths::overrideForTests(root.filePath(QStringLiteral("program")),
                                                 root.filePath(QStringLiteral("user")));
        // The recorder's temporary files go to a folder of this test alone.
        savedTmp = qgetenv("TMPDIR");
        // The old value, read just before, is put back in TearDown.
        qputenv("TMPDIR", root.filePath(QStringLiteral("tmp")).toLocal8Bit());
    }
    // Devices are closed and running conversions awaited before anything is restored, so restoring
    // comes after all recorder and encoder work on these folders.
    void TearDown() override
    {
        platform::closeAllWaveDevices();
        Mp3Conversion::waitForRunningConversions();
        // Flushes objects scheduled with deleteLater, which would otherwise wait for an event
        // loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qputenv("TMPDIR", savedTmp);
        platform::ProgramPaths::clearOverride();
        platform::overrideDesktopFolderForTests({});
    }

    QString desk() const { return root.filePath(desktop); }
    QStringList deskFiles() const { return QDir(desk()).entryList(QDir::Files, QDir::Name); }
    // Files of the temporary folder this process holds open (named or not), with their sizes.
    std::vector<qint64> tmpFiles() const
    {
        // Relies on /proc/self/fd. A descriptor whose link target lies in tmp counts even after
        // its file was unlinked. Files still named in tmp are added after, so a file both open and
        // named is counted twice.
        std::vector<qint64> sizes;
        const QString tmp = root.filePath(QStringLiteral("tmp"));
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
            if (fd.symLinkTarget().startsWith(tmp))
                sizes.push_back(fd.size());
        for (const QFileInfo& f : QDir(tmp).entryInfoList(QDir::Files))
            sizes.push_back(f.size());
        return sizes;
    }

    // Gives only the return code; any answer text is dropped.
    static int mci(const QString& command) { return mciSendString(command); }

    // Hands samples to the manual source as if the bus had delivered them; the device's mode
    // decides whether they are kept.
    void feed(const std::vector<qint16>& s) { source.feed(s.data(), qsizetype(s.size())); }

    // One opening of the recorder: open, record the stretches (the odd ones while paused), save as the
    // next number, close. Returns the wave path.
    QString recordAndSave(int& saveCount, const std::vector<std::vector<qint16>>& stretches)
    {
        EXPECT_EQ(mci(QStringLiteral("open new type waveaudio alias xxxx")), 0);
        EXPECT_EQ(mci(setUpCommand), 0);
        for (size_t i = 0; i < stretches.size(); ++i) {
            // Even stretches follow record and odd ones follow stop, so the second of three
            // stretches is fed while paused and left out of the file.
            EXPECT_EQ(mci(i % 2 ? QStringLiteral("stop xxxx") : QStringLiteral("record xxxx")), 0);
            feed(stretches[i]);
        }
        // The number is chosen after recording, from the last one used and the files on the
        // desktop. The device is then stopped before the save.
        saveCount = nextSaveNumber(desk(), saveCount);
        const QString wavePath = recordingNames(desk(), saveCount).wavePath;
        EXPECT_EQ(mci(QStringLiteral("stop xxxx")), 0);
        // The path is quoted because the desktop folder's name holds a space.
        EXPECT_EQ(mci(QStringLiteral("save xxxx \"%1\"").arg(wavePath)), 0);
        EXPECT_EQ(mci(QStringLiteral("close xxxx")), 0);
        return wavePath;
    }

    // A stand-in encoder: a shell script of the test, started as a program like the real one.
    void useStandIn(const QString& body) { useStandInEncoder(root.filePath(QStringLiteral("program/stand-in-lame")), body); }

    QTemporaryDir root;
    // A space and non-ASCII characters in the name test the quoting and encoding of every path
    // built from it.
    QString desktop = QStringLiteral("デスク トップ");
    QByteArray savedTmp;
    platform::ManualWaveSource source;
    // Declared after source, so it is built after it and destroyed before it.
    platform::ScopedWaveSource useSource{source};
};

}  // namespace

TEST_F(Recording, PauseLeavesAGapAndLameMakesTheMp3)
{
    if (!QFileInfo(platform::mp3EncoderProgram()).isExecutable())
        GTEST_SKIP() << "lame is not installed";
    // lumora-1.mp3 takes number 1 and lumora-3, with no extension, still takes 3; both must come
    // through unchanged.
    writeFile(desk() + QStringLiteral("/lumora-1.mp3"), "learner's own 1");
    writeFile(desk() + QStringLiteral("/lumora-3"), "learner's own 3");

    // 0.6 s recorded, 1 s loud while paused, 0.4 s louder recorded: one second in the file.
    int saveCount = 0;
    const QString wavePath =
        recordAndSave(saveCount, {tone(13230, 6000), tone(22050, 30000), tone(8820, 12000, 660)});
    // Number 1 is taken, so the first save is 2.
    EXPECT_EQ(saveCount, 2);
    EXPECT_EQ(QFileInfo(wavePath).fileName(), QStringLiteral("lumora-2.wav"));
    const auto wave = readWave(wavePath);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->rate, 44100);
    EXPECT_EQ(wave->bits, 16);
    // 13230 + 8820 = 22050 fed samples make one second: 44100 saved samples, 88200 bytes after the
    // 44-byte header. The 22050 paused samples are absent.
    EXPECT_EQ(wave->samples.size(), size_t(44100));
    EXPECT_EQ(QFileInfo(wavePath).size(), 44 + 88200);

    const Mp3Outcome outcome = waitForConversion(Mp3Conversion::convertToMp3(wavePath));
    EXPECT_EQ(outcome.kind, Mp3Outcome::Saved);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.message.isEmpty());
    EXPECT_EQ(outcome.mp3Path, recordingNames(desk(), 2).mp3Path);
    // The wave is gone after conversion, and the learner's files are untouched.
    EXPECT_EQ(deskFiles(), (QStringList{"lumora-1.mp3", "lumora-2.mp3", "lumora-3"}));
    // The mp3 carries the BlaBla comment tag that the encoder is given.
    EXPECT_TRUE(readFile(outcome.mp3Path).contains("BlaBla"));

    const QString decoded = root.filePath(QStringLiteral("decoded.wav"));
    // The same encoder decodes the mp3 back to a wave for measuring.
    ASSERT_EQ(QProcess::execute(platform::mp3EncoderProgram(),
                                {QStringLiteral("--quiet"), QStringLiteral("--decode"), outcome.mp3Path, decoded}),
              0);
    const auto mp3 = readWave(decoded);
    ASSERT_TRUE(mp3);
    // One MPEG frame of 1152 samples is allowed for the length the encoder adds or drops.
    EXPECT_NEAR(double(mp3->samples.size()), 44100.0, 1152.0);
    // The two recorded stretches at their own loudness; nothing of the paused one.
    const double first = rms(mp3->samples, 4000, 22000);
    // min keeps the window inside a decoded file shorter than 42000.
    const double second = rms(mp3->samples, 31000, std::min<size_t>(mp3->samples.size(), 42000));
    EXPECT_NEAR(first, 6000 / std::sqrt(2.0), 600);
    EXPECT_NEAR(second, 12000 / std::sqrt(2.0), 1200);

    // A second opening of the recorder in the same run: the next free number, 3 being taken.
    const QString second4 = recordAndSave(saveCount, {tone(4410, 8000)});
    // After 2, number 3 is held by lumora-3, so the next save is 4.
    EXPECT_EQ(saveCount, 4);
    EXPECT_EQ(waitForConversion(Mp3Conversion::convertToMp3(second4)).kind, Mp3Outcome::Saved);
    EXPECT_EQ(deskFiles(), (QStringList{"lumora-1.mp3", "lumora-2.mp3", "lumora-3", "lumora-4.mp3"}));
    EXPECT_EQ(readFile(desk() + QStringLiteral("/lumora-1.mp3")), "learner's own 1");
    EXPECT_EQ(readFile(desk() + QStringLiteral("/lumora-3")), "learner's own 3");
    // No recorder temporary is left open or on disk.
    EXPECT_TRUE(tmpFiles().empty());
}

TEST_F(Recording, StopWithoutSaveWritesNothing)
{
    ASSERT_EQ(mci(QStringLiteral("open new type waveaudio alias xxxx")), 0);
    ASSERT_EQ(mci(setUpCommand), 0);
    ASSERT_EQ(mci(QStringLiteral("record xxxx")), 0);
    feed(tone(22050, 8000));
    QString length;
    EXPECT_EQ(mciSendString(QStringLiteral("status xxxx length"), &length), 0);
    // 22050 fed samples are 1000 ms.
    EXPECT_EQ(length, u"1000");
    // One file of 88200 bytes, that is 44100 samples of two bytes. Since tmpFiles counts an open,
    // named file twice, a single entry means it is one or the other.
    EXPECT_EQ(tmpFiles(), std::vector<qint64>{88200});  // the samples are in a temporary file
    EXPECT_EQ(mci(QStringLiteral("stop xxxx")), 0);
    EXPECT_EQ(mci(QStringLiteral("close xxxx")), 0);
    // Closing detaches the source.
    EXPECT_FALSE(source.attached());
    EXPECT_TRUE(deskFiles().isEmpty());
    EXPECT_TRUE(tmpFiles().empty());
    // The alias no longer exists after close.
    EXPECT_EQ(mci(QStringLiteral("record xxxx")), platform::mcierr::InvalidDeviceName);
}

TEST_F(Recording, DeviceCommandsAnswerAsExpected)
{
    QString answer;
    ASSERT_EQ(mci(QStringLiteral("open new type waveaudio alias xxxx")), 0);
    const struct {
        QString command;
        int code;
    } cases[] = {
        {QStringLiteral("open new type waveaudio alias XXXX"), platform::mcierr::DuplicateAlias},
        {QStringLiteral("open new type cdaudio alias other"), platform::mcierr::UnsupportedFunction},
        {QStringLiteral("record nobody"), platform::mcierr::InvalidDeviceName},
        {QStringLiteral("rewind xxxx"), platform::mcierr::UnrecognizedCommand},
        {QStringLiteral("set xxxx channels 2"), platform::mcierr::OutOfRange},
        {QStringLiteral("set xxxx bitspersample 8"), platform::mcierr::OutOfRange},
        {QStringLiteral("set xxxx samplespersec 44100 bytespersec 44100"), platform::mcierr::OutOfRange},
        {QStringLiteral("set xxxx volume 3"), platform::mcierr::UnrecognizedKeyword},
        {QStringLiteral("set xxxx samplespersec"), platform::mcierr::MissingParameter},
        {setUpCommand, 0},
        {QStringLiteral("save xxxx \"%1/no such folder/lumora-1.wav\"").arg(QDir::tempPath()), platform::mcierr::FileNotSaved},
    };
    // XXXX collides with the open xxxx, so alias names match regardless of case. bytespersec 44100
    // with 44100 samples a second is refused, while setUpCommand's 88200 passes after the refused
    // sets. A save to a missing folder then fails.
    for (const auto& c : cases)
        EXPECT_EQ(mci(c.command), c.code) << c.command.toStdString();

    // A device that is open but not yet recording reports stopped.
    EXPECT_EQ(mciSendString(QStringLiteral("status xxxx mode"), &answer), 0);
    EXPECT_EQ(answer, u"stopped");
    EXPECT_EQ(mci(QStringLiteral("record xxxx")), 0);
    EXPECT_EQ(mciSendString(QStringLiteral("status xxxx mode"), &answer), 0);
    EXPECT_EQ(answer, u"recording");
    feed(tone(11025, 8000));
    EXPECT_EQ(mciSendString(QStringLiteral("status xxxx length"), &answer), 0);
    // 11025 fed samples are 500 ms.
    EXPECT_EQ(answer, u"500");

    // A save that could not be written keeps the recording for another try.
    const QString missing = desk() + QStringLiteral("/gone/lumora-1.wav");
    EXPECT_EQ(mci(QStringLiteral("save xxxx \"%1\"").arg(missing)), platform::mcierr::FileNotSaved);
    EXPECT_FALSE(QFileInfo::exists(missing));
    const QString wavePath = desk() + QStringLiteral("/lumora-1.wav");
    EXPECT_EQ(mci(QStringLiteral("save xxxx \"%1\"").arg(wavePath)), 0);
    const auto wave = readWave(wavePath);
    ASSERT_TRUE(wave);
    // Saved after the failed try: 11025 fed samples, 22050 at 44100 Hz.
    EXPECT_EQ(wave->samples.size(), size_t(22050));
}

TEST_F(Recording, StandInEncoders)
{
    const struct {
        const char* name;
        QString script;  // empty: no program at all
        Mp3Outcome::Kind kind;
        int exitCode;
        QString message;
    } cases[] = {
        {"missing", {}, Mp3Outcome::StartFailed, -1, QStringLiteral("ShellExecuteEx Error")},
        {"exit 1", QStringLiteral("printf half > \"$last.mp3\"; exit 1"), Mp3Outcome::EncoderFailed, 1,
         QStringLiteral("mp3 に変換できませんでした。録音は lumora-%1.wav としてデスクトップに残してあります。")},
        {"no mp3", QStringLiteral("exit 0"), Mp3Outcome::EncoderFailed, 0,
         QStringLiteral("mp3 に変換できませんでした。録音は lumora-%1.wav としてデスクトップに残してあります。")},
        {"empty mp3", QStringLiteral(": > \"$last.mp3\""), Mp3Outcome::EncoderFailed, 0,
         QStringLiteral("mp3 に変換できませんでした。録音は lumora-%1.wav としてデスクトップに残してあります。")},
    };
    // Shared by all cases, so each case saves under the next number, 1 to 4, and its message names
    // that number.
    int saveCount = 0;
    for (const auto& c : cases) {
        // An empty script means no program: the setting points at a path where none exists, and
        // the start itself fails with exit code -1.
        if (c.script.isEmpty())
            platform::UserSettings::setValue(QStringLiteral("encoder/mp3_program"), root.filePath(QStringLiteral("none/lame")));
        else
            useStandIn(c.script);
        const QString wavePath = recordAndSave(saveCount, {tone(2205, 8000)});
        const Mp3Outcome o = waitForConversion(Mp3Conversion::convertToMp3(wavePath));
        EXPECT_EQ(o.kind, c.kind) << c.name;
        EXPECT_EQ(o.exitCode, c.exitCode) << c.name;
        // Only messages holding %1 get the case's number.
        EXPECT_EQ(o.message, c.message.contains(u"%1") ? c.message.arg(saveCount) : c.message) << c.name;
        EXPECT_EQ(o.keptWavePath, wavePath) << c.name;
        // The recording is back under its wave name, whole; no encoder input or broken mp3 is left.
        const auto wave = readWave(wavePath);
        ASSERT_TRUE(wave) << c.name;
        // 2205 fed samples give 4410 saved.
        EXPECT_EQ(wave->samples.size(), size_t(4410)) << c.name;
        const RecordingNames names = recordingNames(desk(), saveCount);
        EXPECT_FALSE(QFileInfo::exists(names.encoderInput)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(names.mp3Path)) << c.name;
    }
    // Each kept wave file took its number: the next save goes on after them.
    EXPECT_EQ(nextSaveNumber(desk(), 0), 5);
}

TEST_F(Recording, EncoderGetsItsArgumentsAsAListAndRunsWhileThePlayGoesOn)
{
    useStandIn(QStringLiteral("sleep 1\nprintf '%s\\n' \"$@\" > \"$last.args\"\nprintf mp3 > \"$last.mp3\""));
    int saveCount = 0;
    const QString wavePath = recordAndSave(saveCount, {tone(2205, 8000)});

    int ticks = 0;
    QTimer play;
    QObject::connect(&play, &QTimer::timeout, [&] { ++ticks; });
    play.start(50);
    QElapsedTimer started;
    started.start();
    Mp3Conversion* conversion = Mp3Conversion::convertToMp3(wavePath);
    EXPECT_LT(started.elapsed(), 500);
    EXPECT_TRUE(Mp3Conversion::anyRunning());
    const Mp3Outcome o = waitForConversion(conversion);
    // A 50 ms timer would tick about 20 times over the encoder's second; 10 leaves slack.
    EXPECT_GE(ticks, 10);  // the event loop went on for the second the encoder took
    EXPECT_FALSE(Mp3Conversion::anyRunning());

    EXPECT_EQ(o.kind, Mp3Outcome::Saved);
    const RecordingNames names = recordingNames(desk(), 1);
    EXPECT_EQ(QString::fromUtf8(readFile(names.encoderInput + QStringLiteral(".args"))).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"--tt", "Lumora", "--ta", "Lumora", "--ty", "1", "--tc", "BlaBla", "-h", names.encoderInput}));
    // On success the encoder input and the wave are removed, and only the mp3 stays.
    EXPECT_FALSE(QFileInfo::exists(names.encoderInput));
    EXPECT_FALSE(QFileInfo::exists(names.wavePath));
    EXPECT_TRUE(QFileInfo::exists(names.mp3Path));
}

TEST_F(Recording, ProgramEndWaitsForARunningConversion)
{
    useStandIn(QStringLiteral("sleep 1\nprintf mp3 > \"$last.mp3\""));
    int saveCount = 0;
    const QString wavePath = recordAndSave(saveCount, {tone(2205, 8000)});
    Mp3Conversion::convertToMp3(wavePath);
    Mp3Conversion::waitForRunningConversions();
    EXPECT_FALSE(Mp3Conversion::anyRunning());
    EXPECT_EQ(deskFiles(), QStringList{"lumora-1.mp3"});
}

TEST_F(Recording, RealUtteranceThroughTheBusIsHeard)
{
    if (!platform::SpeechEngine::instance().hasVoice(QStringLiteral("en")))
        GTEST_SKIP() << "no English voice installed";
    // The bus replaces the manual source while bus lives; it is declared later, so it is destroyed
    // before the fixture's own.
    platform::ScopedWaveSource bus(platform::audioBusSource());
    ASSERT_EQ(mci(QStringLiteral("open new type waveaudio alias xxxx")), 0);
    ASSERT_EQ(mci(setUpCommand), 0);
    QElapsedTimer clock;
    // Started before record, so elapsed covers the whole recording.
    clock.start();
    ASSERT_EQ(mci(QStringLiteral("record xxxx")), 0);
    platform::SpeakingCharacter peedy(QStringLiteral("peedy"), platform::drawLumoraCharacter(QStringLiteral("peedy")));
    peedy.Show();
    ASSERT_EQ(peedy.Speak(QStringLiteral("This is what the recorder hears.")), platform::speakStatus::Queued);
    QElapsedTimer wait;
    wait.start();
    while (peedy.isSpeaking() && wait.elapsed() < 15000) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    ASSERT_FALSE(peedy.isSpeaking());
    QThread::msleep(300);  // silence after the utterance is recorded too
    ASSERT_EQ(mci(QStringLiteral("stop xxxx")), 0);
    const double elapsed = clock.elapsed() / 1000.0;
    const QString wavePath = desk() + QStringLiteral("/lumora-1.wav");
    ASSERT_EQ(mci(QStringLiteral("save xxxx \"%1\"").arg(wavePath)), 0);
    ASSERT_EQ(mci(QStringLiteral("close xxxx")), 0);

    const auto wave = readWave(wavePath);
    ASSERT_TRUE(wave);
    const double seconds = double(wave->samples.size()) / 44100;
    EXPECT_NEAR(seconds, elapsed, 0.3);  // real time, silences included
    long loud = 0;
    for (qint16 s : wave->samples)
        if (std::abs(s) > 1000)
            ++loud;
    // More than a tenth of a second of samples above 1000 shows the speech reached the file.
    EXPECT_GT(loud, 44100 / 10);
    // The last 0.1 s lies inside the 300 ms pause and must be near silence.
    EXPECT_LT(rms(wave->samples, wave->samples.size() - 44100 / 10, wave->samples.size()), 50.0);
}

TEST_F(Recording, ThePanelAndTheMessagesNameWhereRecordingsGo)
{
    // The second caption line is appended to both forms.
    const QString caption2 = QStringLiteral("\r\nステレオミキサを有効にしてから使用して下さい。");
    EXPECT_EQ(recordingPanelCaption(desk()), QStringLiteral("録音してデスクトップ上の lumora-xxx.mp3 に保存します。") + caption2);
    // Without a desktop folder the recordings go to the home folder.
    const QString home = QDir::homePath();
    EXPECT_EQ(recordingPanelCaption(home),
              QStringLiteral("録音してホームフォルダ（%1）の lumora-xxx.mp3 に保存します。").arg(home) + caption2);

    useStandIn(QStringLiteral("exit 1"));
    // The wave lies outside the desktop, so the failure message names that folder instead.
    const QString elsewhere = root.filePath(QStringLiteral("user"));
    const RecordingNames names = recordingNames(elsewhere, 3);
    writeFile(names.wavePath, "wave");
    const Mp3Outcome o = waitForConversion(Mp3Conversion::convertToMp3(names.wavePath));
    EXPECT_EQ(o.message, QStringLiteral("mp3 に変換できませんでした。録音は lumora-3.wav としてフォルダ（%1）に残してあります。").arg(elsewhere));
}

TEST_F(Recording, NoWaveToConvertIsReportedAndTouchesNothing)
{
    // No wave file; then a wave file whose encoder-input name another file took meanwhile.
    const RecordingNames names = recordingNames(desk(), 7);
    // Nothing exists at number 7, so the outcome is NoWave.
    Mp3Outcome o = waitForConversion(Mp3Conversion::convertToMp3(names.wavePath));
    EXPECT_EQ(o.kind, Mp3Outcome::NoWave);
    EXPECT_EQ(o.message, QStringLiteral("録音を lumora-7.wav に保存できませんでした。"));

    writeFile(names.wavePath, "wave");
    // The encoder input name is already held by the learner's file, so conversion fails and the
    // wave is kept.
    writeFile(names.encoderInput, "learner's own");
    o = waitForConversion(Mp3Conversion::convertToMp3(names.wavePath));
    EXPECT_EQ(o.kind, Mp3Outcome::EncoderFailed);
    EXPECT_EQ(o.keptWavePath, names.wavePath);
    EXPECT_EQ(o.message, QStringLiteral("mp3 に変換できませんでした。録音は lumora-7.wav としてデスクトップに残してあります。"));
    // Neither file is overwritten or removed.
    EXPECT_EQ(readFile(names.encoderInput), "learner's own");
    EXPECT_EQ(readFile(names.wavePath), "wave");
}
