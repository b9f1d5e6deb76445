// Speech latency: how long Speak takes to return, and from its return to the first audible block.
#include "listening/JapaneseReadAloud.h"
#include "platform/speech/AudioBus.h"
#include "platform/speech/CharacterFile.h"
#include "platform/speech/EnglishText.h"
#include "platform/speech/KanjiReading.h"
#include "platform/speech/SpeakingCharacter.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/speech/VoiceText.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

const QString englishSentence = QStringLiteral("I have read the book that my friend gave me yesterday.");
const QString japaneseSentence = QStringLiteral(R"(\Spd=190\\Map="私は昨日、友達にもらった本を読みました。"="私は昨日友達にもらった本を読みました。"\)");

SpeakingCharacter& character()
{
    static SpeakingCharacter c(QStringLiteral("peedy"), drawLumoraCharacter(QStringLiteral("peedy")));
    return c;
}

void speakToFirstAudio(benchmark::State& state, const QString& mode, const QString& text)
{
    SpeakingCharacter& c = character();
    c.setTTSModeID(mode);
    std::atomic<qint64> firstAudio{0};
    const int tap = AudioBus::instance().addTap([&](const qint16* s, qsizetype n) {
        if (firstAudio.load() != 0)
            return;
        for (qsizetype i = 0; i < n; ++i)
            if (s[i] != 0) {
                firstAudio = Clock::now().time_since_epoch().count();
                return;
            }
    });
    for (auto _ : state) {
        firstAudio = 0;
        c.Speak(text);
        const auto returned = Clock::now();
        while (firstAudio.load() == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        const auto heard = Clock::time_point(Clock::duration(firstAudio.load()));
        state.SetIterationTime(std::chrono::duration<double>(heard - returned).count());
        c.Stop();
    }
    AudioBus::instance().removeTap(tap);
}

void BM_SpeakReturns(benchmark::State& state)
{
    SpeakingCharacter& c = character();
    c.setTTSModeID(ttsmode::English);
    for (auto _ : state) {
        c.Speak(englishSentence);
        state.PauseTiming();
        c.Stop();
        state.ResumeTiming();
    }
}

void BM_FirstAudioEnglishTenWords(benchmark::State& state)
{
    speakToFirstAudio(state, ttsmode::English, englishSentence);
}

void BM_FirstAudioJapanese(benchmark::State& state)
{
    speakToFirstAudio(state, ttsmode::Japanese, japaneseSentence);
}

// The reading path alone: what the Japanese voice is given for a question with numbers and counters.
void BM_JapaneseVoiceText(benchmark::State& state)
{
    const QString question = QStringLiteral("次の日本文を英語にしなさい。私の誕生日は５月３日です。犬を２匹飼っていて、"
                                            "年に１回、１０人の友達と３日間旅行します。");
    for (auto _ : state)
        benchmark::DoNotOptimize(voiceParts(question, QStringLiteral("ja")));
}

// An English sentence of the kind a teacher's item holds, with a year, money, a time, a month's
// abbreviation, a unit, an abbreviation and a Roman numeral.
const QString englishWithNumbers = QStringLiteral(
    "Henry VIII was born in 1491, and on Dec. 25 at 7:00 a.m. we paid $1.50 for 3 km vs. 5 km by bus.");

// The English step alone (englishReading), per sentence: beside BM_JapaneseVoiceText, what it adds to
// the English voice's reading path.
void BM_EnglishReading(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(englishReading(englishWithNumbers));
}

// The whole English reading path (voiceParts), for the same sentence and for one without numbers.
void BM_EnglishVoiceText(benchmark::State& state)
{
    const QString& sentence = state.range(0) ? englishWithNumbers : englishSentence;
    for (auto _ : state)
        benchmark::DoNotOptimize(voiceParts(sentence, QStringLiteral("en")));
}

// A run of digits as long as the argument: read in short groups, its time grows in proportion to its
// length (the figure per digit stays about the same from 1,000 to 4,000 digits).
void BM_JapaneseLongNumber(benchmark::State& state)
{
    QString digits;
    for (int i = 0; i < state.range(0); ++i)
        digits += QChar(char16_t(u'0' + (i * 7 + 3) % 10));
    for (auto _ : state)
        benchmark::DoNotOptimize(voiceParts(digits, QStringLiteral("ja")));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A Japanese line of 16,000 characters (一日中雨 over and over), with a "。" after every four characters
// (argument 1) and without any (0): read in pieces, both take a time in proportion to their length.
void BM_JapaneseLongLine(benchmark::State& state)
{
    QString line;
    while (line.size() < 16000)
        line += state.range(0) ? QStringLiteral("一日中雨。") : QStringLiteral("一日中雨");
    line.truncate(16000);
    for (auto _ : state)
        benchmark::DoNotOptimize(voiceParts(line, QStringLiteral("ja")));
    state.SetItemsProcessed(state.iterations() * line.size());
}

// Lines of one form over and over for the listening play: plain Japanese (0), choices in brackets (1:
// 答えは(C)です。), words the rules replace (2: 彼の, 来る, 行った), answer marks (3), 形 and 後 after a
// word (4: 釣鐘形, 過去形, 晴れ後くもり), and English and numbers inside Japanese (5: Tom vs. Ken, Yes, I
// do., No.1, 第1文型).
const QString listeningForms[] = {QStringLiteral("私は毎日学校で勉強します。"), QStringLiteral("答えは(C)です。"),
                                  QStringLiteral("彼の友達が来る。駅へ行った。"), QStringLiteral("(1) ○ (2) × (3) △ ○×クイズ "),
                                  QStringLiteral("釣鐘形と過去形、晴れ後くもり。"),
                                  QStringLiteral("Tom vs. Kenの試合。Yes, I do.と答えます。No.1の第1文型。")};

// The form of the first argument over and over, as long as the second; with `voice` through the
// Japanese voice's reading (voiceParts) after the rules.
void listeningLongLine(benchmark::State& state, bool voice)
{
    const QString& form = listeningForms[state.range(0)];
    QString line;
    while (line.size() < state.range(1))
        line += form;
    line.truncate(state.range(1));
    for (auto _ : state) {
        QString speech = line;
        prepareSentenceJapanese(speech);
        if (voice)
            benchmark::DoNotOptimize(voiceParts(speech, QStringLiteral("ja")));
        benchmark::DoNotOptimize(speech);
    }
    state.SetItemsProcessed(state.iterations() * line.size());
}

// The listening play's reading rules on such a line: a time in proportion to the line's length.
void BM_ListeningRulesLongLine(benchmark::State& state)
{
    listeningLongLine(state, false);
}

// The same lines through the rules and the Japanese voice's reading: the analyser's part too takes a
// time in proportion to the line's length.
void BM_ListeningVoiceLongLine(benchmark::State& state)
{
    listeningLongLine(state, true);
}

// The texts of the reviewed listing of 形 after some 420 dictionary nouns and terms, each read by the
// analyser: what telling a word of Chinese reading from a native one costs.
void BM_FormAfterDictionaryNouns(benchmark::State& state)
{
    QFile listing(QStringLiteral(LUMORA_SOURCE_DIR "/tests/platform/speech/form_after_nouns.txt"));
    if (!listing.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the listing tests/platform/speech/form_after_nouns.txt is missing");
        return;
    }
    QStringList texts;
    for (const QString& line : QString::fromUtf8(listing.readAll()).split(u'\n'))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            texts << line.section(u'\t', 0, 0);
    for (auto _ : state)
        for (const QString& text : texts)
            benchmark::DoNotOptimize(japaneseReading(text));
    state.SetItemsProcessed(state.iterations() * texts.size());
}

}  // namespace

BENCHMARK(BM_FormAfterDictionaryNouns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JapaneseVoiceText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnglishReading)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnglishVoiceText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JapaneseLongNumber)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListeningRulesLongLine)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {64000, 256000}})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListeningVoiceLongLine)->ArgsProduct({{0, 3, 4, 5}, {64000, 256000}})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JapaneseLongLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SpeakReturns)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_FirstAudioEnglishTenWords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_FirstAudioJapanese)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!SpeechEngine::instance().available()) {
        std::fprintf(stderr, "speech engine not available\n");
        return 1;
    }
    std::printf("audio output: %s\n", AudioBus::instance().hasDevice() ? "sound device" : "silent (no device)");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
