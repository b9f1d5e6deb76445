// A recorded listening play heard back: the real character speaks items of the demo data while the recording panel
// records, the saved mp3 is decoded, and each Japanese phase is compared with the engine's own
// renderings of what should be said there (は as "wa", "～" a pause, not a name) and of what should not.
#include "drill/DrillRun.h"
#include "listening/LEXAEJ.h"
#include "listening/RecordingSave.h"
#include "listening/WaveFiles.h"
#include "tools/demo/DemoData.h"

#include "platform/audio/Mp3Encoder.h"
#include "platform/audio/WaveRecorder.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/ProgramPaths.h"
#include "platform/forms/Forms.h"
#include "platform/speech/AgentHost.h"
#include "platform/speech/AudioBus.h"
#include "platform/speech/SpeechEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <array>
#include <atomic>
#include <cmath>
#include <vector>

using namespace platform;

namespace {

constexpr int rate = AudioBus::sampleRate;
constexpr int frame = rate / 100;  // 10 ms

// The recording at the bus's rate (the recorder writes twice as many samples per second).
std::vector<double> atBusRate(const std::vector<qint16>& recorded)
{
    std::vector<double> out(recorded.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = (double(recorded[2 * i]) + recorded[2 * i + 1]) / 2;
    return out;
}

// The level of each 10 ms of a recording.
std::vector<double> levels(const std::vector<double>& s)
{
    std::vector<double> out(s.size() / frame);
    for (size_t f = 0; f < out.size(); ++f) {
        double sum = 0;
        for (size_t i = f * frame; i < (f + 1) * frame; ++i)
            sum += s[i] * s[i];
        out[f] = std::sqrt(sum / frame);
    }
    return out;
}

// The sound as a crude spectrogram: every 10 ms, the log energy of the next 20 ms in twelve bands from
// 200 Hz to 5 kHz. Two syntheses of one text differ a little sample by sample (and the mp3 more), but
// not here; two texts that sound different do.
constexpr int bands = 12;
using Spectrogram = std::vector<std::array<double, bands>>;

Spectrogram spectrogram(const std::vector<double>& s)
{
    Spectrogram out;
    for (size_t start = 0; start + 2 * frame <= s.size(); start += frame) {
        std::array<double, bands> row{};
        for (int band = 0; band < bands; ++band) {
            const double w = 2 * M_PI * 200 * std::pow(25.0, band / double(bands - 1)) / rate;
            double re = 0, im = 0;
            for (int i = 0; i < 2 * frame; ++i) {
                re += s[start + size_t(i)] * std::cos(w * i);
                im += s[start + size_t(i)] * std::sin(w * i);
            }
            row[size_t(band)] = std::log1p(re * re + im * im);
        }
        out.push_back(row);
    }
    return out;
}

// How alike the heard frames from `at` on are to the frames [from, to) of a rendering (1 the same).
double likeness(const Spectrogram& heard, size_t at, const Spectrogram& said, size_t from, size_t to)
{
    to = std::min(to, said.size());
    if (at + to > heard.size() || from >= to)
        return 0;
    double mh = 0, ms = 0;
    const double n = double(to - from) * bands;
    for (size_t f = from; f < to; ++f)
        for (int b = 0; b < bands; ++b) {
            mh += heard[at + f][size_t(b)] / n;
            ms += said[f][size_t(b)] / n;
        }
    double hs = 0, hh = 0, ss = 0;
    for (size_t f = from; f < to; ++f)
        for (int b = 0; b < bands; ++b) {
            const double x = heard[at + f][size_t(b)] - mh, y = said[f][size_t(b)] - ms;
            hs += x * y;
            hh += x * x;
            ss += y * y;
        }
    return hh > 0 && ss > 0 ? hs / std::sqrt(hh * ss) : 0;
}

// Where between the frames `from` and `to` of the recording a rendering fits best.
size_t bestPlace(const Spectrogram& heard, size_t from, size_t to, const Spectrogram& said)
{
    size_t place = from;
    double best = -2;
    for (size_t at = from; at + said.size() <= std::min(to, heard.size()); ++at)
        if (const double l = likeness(heard, at, said, 0, said.size()); l > best) {
            best = l;
            place = at;
        }
    return place;
}

Spectrogram render(const QString& text, const QString& voice = QStringLiteral("ja"))
{
    SpeechEngine::Request r;
    r.spoken = text;
    r.voice = voice;
    r.wordsPerMinute = 190;
    const std::vector<qint16> s = SpeechEngine::instance().render(r);
    return spectrogram({s.begin(), s.end()});
}

// The frames where two renderings that start alike sound different.
std::pair<size_t, size_t> differingFrames(const Spectrogram& a, const Spectrogram& b)
{
    size_t first = std::min(a.size(), b.size()), last = 0;
    for (size_t f = 0; f < std::min(a.size(), b.size()); ++f) {
        double d = 0;
        for (int band = 0; band < bands; ++band)
            d += std::abs(a[f][size_t(band)] - b[f][size_t(band)]);
        if (d > 12) {
            first = std::min(first, f);
            last = f;
        }
    }
    return {first, last + 1};
}

// Rows of the demo data: the words of its 高校 table and its sentences (numbered into the 高校 range the
// drill fixture practises), picked by headword or number.
std::vector<WordRow> demoWordRows(const QStringList& headwords)
{
    DemoDatabase db;
    QString error;
    EXPECT_TRUE(makeDemoDatabase(standardDemoContent(), db, error)) << error.toStdString();
    std::vector<WordRow> rows;
    for (const QString& h : headwords)
        for (const DemoWordRow& r : db.wordTables.at(1).rows)
            if (r.english == h)
                rows.push_back({r.english, r.level, r.state, r.count, r.record, r.readAloud});
    EXPECT_EQ(rows.size(), size_t(headwords.size()));
    return rows;
}

std::vector<SentenceRow> demoSentenceRows(const QStringList& numbers)
{
    DemoDatabase db;
    QString error;
    EXPECT_TRUE(makeDemoDatabase(standardDemoContent(), db, error)) << error.toStdString();
    std::vector<SentenceRow> rows;
    for (const QString& n : numbers)
        for (const DemoSentenceRow& r : db.sentences)
            if (r.number == n)
                rows.push_back({QStringLiteral("5%1").arg(rows.size() + 1, 5, 10, QChar(u'0')), r.state, r.count, r.record, r.readAloud});
    EXPECT_EQ(rows.size(), size_t(numbers.size()));
    return rows;
}

struct PhaseStart {
    double seconds;  // since the recording started, in the audio bus's time
    int phase;       // +1 English, -1 Japanese
    QString jpSpeechText;
};

class RecordedPlay : public DrillRun {
protected:
    static void SetUpTestSuite() { AudioBus::preferSilence(true); }
    void SetUp() override
    {
        DrillRun::SetUp();
        if (!QFileInfo(mp3EncoderProgram()).isExecutable())
            GTEST_SKIP() << "lame is not installed";
        if (!SpeechEngine::instance().hasVoice(QStringLiteral("ja")) || !SpeechEngine::instance().hasVoice(QStringLiteral("en")))
            GTEST_SKIP() << "the Japanese or English voice is not installed";
        listeningPlayState = {};
        desk = tmp.filePath(QStringLiteral("desk"));
        QDir().mkpath(desk);
        overrideDesktopFolderForTests(desk);
        savedTmp = qgetenv("TMPDIR");
        QDir().mkpath(tmp.filePath(QStringLiteral("tmp")));
        qputenv("TMPDIR", tmp.filePath(QStringLiteral("tmp")).toLocal8Bit());
        // The real character, with its voice on the audio bus that the recorder hears.
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/PEEDY.acs"),
                    ProgramPaths::shipped(QStringLiteral("\\PEEDY.acs")));
        AgentHost::instance().unloadAll();
        AgentHost::instance().useRecordingCharacters(false);
    }
    void TearDown() override
    {
        if (AgentCharacter* c = AgentHost::instance().Characters(QStringLiteral("peedy")))
            c->Stop();
        closeAllWaveDevices();
        Mp3Conversion::waitForRunningConversions();
        overrideDesktopFolderForTests({});
        qputenv("TMPDIR", savedTmp);
        DrillRun::TearDown();
    }

    // Records the play from its load until the Japanese phase of the last item has ended, then saves,
    // decodes the mp3 and checks its level phase by phase; returns what was heard and the phase starts.
    Spectrogram recordPlay(std::vector<PhaseStart>& starts)
    {
        e = Forms::get<LEXAEJ>();
        e->Show();
        e->menu2->action()->trigger();
        // Times are taken from the audio bus, whose output the recorder writes: a loaded machine that
        // falls behind the wall clock shifts neither the phases nor the recording against each other.
        std::atomic<qint64> played{0};
        const int tap = AudioBus::instance().addTap([&played](const qint16*, qsizetype n) { played += n; });
        e->Command20->setValue(true);
        const qint64 origin = played.load();
        const auto now = [&] { return double(played.load() - origin) / rate; };
        QElapsedTimer clock;
        clock.start();
        int phase = e->playPhase;
        bool lastJapaneseSeen = false;
        // The play runs on its own timer; each phase start is noted as it comes.
        while (clock.elapsed() < 90000) {
            QTest::qWait(2);
            if (e->playPhase == phase)
                continue;
            phase = e->playPhase;
            starts.push_back({now(), phase, e->jpSpeechText});
            if (lastJapaneseSeen)
                break;
            lastJapaneseSeen = phase < 0 && e->playItem == drillItems.itemCount;
        }
        QTest::qWait(300);
        AudioBus::instance().removeTap(tap);
        e->Command22->setValue(true);
        QElapsedTimer wait;
        wait.start();
        while (Mp3Conversion::anyRunning() && wait.elapsed() < 60000)
            QTest::qWait(20);
        const QString mp3 = desk + QStringLiteral("/lumora-1.mp3");
        const QString decoded = tmp.filePath(QStringLiteral("decoded.wav"));
        EXPECT_EQ(QProcess::execute(mp3EncoderProgram(), {QStringLiteral("--quiet"), QStringLiteral("--decode"), mp3, decoded}), 0);
        const auto wave = readWave(decoded);
        EXPECT_TRUE(wave && wave->rate == 44100 && wave->channels == 1);
        const std::vector<double> recording = wave ? atBusRate(wave->samples) : std::vector<double>{};
        expectSpeechInJapanesePhasesAndSilenceBetween(recording, starts);
        return spectrogram(recording);
    }

    // Each Japanese phase: speech in it, silence at its end, before the next English phase.
    void expectSpeechInJapanesePhasesAndSilenceBetween(const std::vector<double>& heard, const std::vector<PhaseStart>& starts)
    {
        const std::vector<double> heardLevels = levels(heard);
        const auto loudest = [&](double from, double to) {
            double m = 0;
            for (size_t f = size_t(std::max(0.0, from) * 100); f < size_t(to * 100) && f < heardLevels.size(); ++f)
                m = std::max(m, heardLevels[f]);
            return m;
        };
        for (size_t i = 0; i + 1 < starts.size(); ++i) {
            if (starts[i].phase > 0)
                continue;
            const double from = starts[i].seconds, to = starts[i + 1].seconds;
            EXPECT_GT(loudest(from, to), 1000) << "no speech in the Japanese phase at " << from << " s";
            EXPECT_LT(loudest(to - 0.25, to - 0.05), 100) << "still speaking when the phase ended at " << to << " s";
        }
    }

    LEXAEJ* e = nullptr;
    QString desk;
    QByteArray savedTmp;
};

// The Japanese phase of `item` (1-based among the played items): where its utterance lies in the
// recording, between its start and the next phase.
const PhaseStart* japanesePhase(const std::vector<PhaseStart>& starts, int item, double& until)
{
    int seen = 0;
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        if (starts[i].phase < 0 && ++seen == item) {
            until = starts[i + 1].seconds;
            return &starts[i];
        }
    return nullptr;
}

}  // namespace

TEST_F(RecordedPlay, SentencesSayWaForTheParticle)
{
    // 私は中学生です。 and 今日は何曜日ですか。, with their read-aloud texts in kana.
    runSentences(demoSentenceRows({QStringLiteral("010001"), QStringLiteral("010014")}));
    std::vector<PhaseStart> starts;
    const Spectrogram heard = recordPlay(starts);
    ASSERT_GE(starts.size(), 5u);

    const struct {
        const char16_t* said;    // as the play gives it
        const char16_t* withHa;  // the same with "ha" for は (katakana the analyser leaves as it is)
    } sentences[] = {{u"わたしはちゅうがくせいです。", u"ワタシハちゅうがくせいです。"},
                     {u"きょうはなんようびですか。", u"キョーハナンヨーびデスカ。"}};
    for (int item = 1; item <= 2; ++item) {
        double until = 0;
        const PhaseStart* p = japanesePhase(starts, item, until);
        ASSERT_TRUE(p) << item;
        EXPECT_EQ(p->jpSpeechText, QString::fromUtf16(sentences[item - 1].said));
        const Spectrogram right = render(p->jpSpeechText);
        const Spectrogram wrong = render(QString::fromUtf16(sentences[item - 1].withHa));
        const size_t place = bestPlace(heard, size_t((p->seconds - 0.2) * 100), size_t((until + 0.2) * 100), right);
        const double whole = likeness(heard, place, right, 0, right.size());
        EXPECT_GT(whole, 0.75) << item << ": " << whole;
        // Where "wa" and "ha" sound different, the recording is the "wa".
        const auto [from, to] = differingFrames(right, wrong);
        ASSERT_LT(from, to) << item;
        const double wa = likeness(heard, place, right, from, to), ha = likeness(heard, place, wrong, from, to);
        EXPECT_GT(wa - ha, 0.2) << item << ": wa " << wa << ", ha " << ha << ", whole " << whole;
    }
}

TEST_F(RecordedPlay, WordsAreReadInContextAndPauseAtTheWaveDash)
{
    // 認める/入ることを許す and ～する限りでは/～まで.
    runWords(demoWordRows({QStringLiteral("as far as"), QStringLiteral("admit")}));
    std::vector<PhaseStart> starts;
    const Spectrogram heard = recordPlay(starts);
    ASSERT_GE(starts.size(), 5u);

    const struct {
        QString said;      // as the play gives it
        QString asRead;    // as a teacher reads it
        QString misread;   // the symbols named, or the verb read without its context
        QString misreadVoice;
    } words[] = {{QStringLiteral("認める、入ることを許す"), QStringLiteral("ミトメル、ハイルコトヲユルス"),
                  QStringLiteral("ミトメル、イルコトヲユルス"), QStringLiteral("ja")},
                 {QStringLiteral("・・する限りでは、・・まで"), QStringLiteral("するかぎりでわ、まで"),
                  QStringLiteral("Japanese letter Japanese letter するかぎりでわ、Japanese letter Japanese letter まで"),
                  QStringLiteral("en")}};  // in the order of the headwords, as the drill asks them
    for (int item = 1; item <= 2; ++item) {
        double until = 0;
        const PhaseStart* p = japanesePhase(starts, item, until);
        ASSERT_TRUE(p) << item;
        EXPECT_EQ(p->jpSpeechText, words[item - 1].said) << p->jpSpeechText.toStdString();
        const Spectrogram right = render(words[item - 1].asRead);
        const Spectrogram wrong = render(words[item - 1].misread, words[item - 1].misreadVoice);
        const size_t from = size_t((p->seconds - 0.2) * 100), to = size_t((until + 0.2) * 100);
        const double asRead = likeness(heard, bestPlace(heard, from, to, right), right, 0, right.size());
        const double misread = likeness(heard, bestPlace(heard, from, to, wrong), wrong, 0, wrong.size());
        EXPECT_GT(asRead, 0.85) << item << ": " << asRead;
        EXPECT_GT(asRead - misread, 0.1) << item << ": as read " << asRead << ", misread " << misread;
    }
}
