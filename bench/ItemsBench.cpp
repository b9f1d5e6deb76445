// Speed of splitting item records and of judging typed answers.
#include "study/SharedTables.h"
#include "study/items/AnswerJudging.h"
#include "study/items/ItemRecords.h"

#include <benchmark/benchmark.h>

namespace {

const QString wordRecord = QStringLiteral("ァre′cord|register^enroll^note down^|005登録する^112記録^201レコード^|"
                                          "[record] は名詞と動詞でアクセントが違う。％{re′cord} 名詞");
// "record" padded with spaces to 60 characters.
const QString key = QStringLiteral("record").leftJustified(60, u' ');

// Ten non-overlapping free-text slots: the largest variant table (capped at 100 variants).
QString tenSlotSentence()
{
    // 20 letters, 19 spaces and a period: 40 characters, written below as "040".
    QString answer = QStringLiteral("a b c d e f g h i j k l m n o p q r s t.");
    QString marks = QStringLiteral("00000010");
    for (int i = 0; i < 10; ++i) {
        // Slot starts 4i + 1 as two digits, "01" for i = 0 up to "37" for i = 9; each slot appends
        // start, start, "03xyz", e.g. "010103xyz".
        const QString at = QString::number(4 * i + 1).rightJustified(2, u'0');
        marks += at + at + QStringLiteral("03xyz");
    }
    return QStringLiteral("英訳しなさい。|000") + QString::number(answer.size()).rightJustified(3, u'0') + answer
        + marks + QStringLiteral("^|comment");
}

const QString typicalSentence =
    QStringLiteral("私は学生です。|000015I am a student.000001000105001^042016He is very tall.00000001071002so^|");

const ContractionList& contractions()
{
    // The static's initialiser runs fillSharedTables once, on the first call only; later calls
    // return the filled list straight away.
    static const bool filled = (fillSharedTables(), true);
    (void)filled;
    return sharedTables.contractionList;
}

void parseWord(benchmark::State& state)
{
    CurrentItem item;
    QString answer;
    for (auto _ : state) {
        parseItemRecordInto(item, wordRecord, key, QStringLiteral("1"), answer);
        // Reading a field of the parsed item keeps the parse from being optimised away.
        benchmark::DoNotOptimize(item.jpMeaning[3]);
    }
}
BENCHMARK(parseWord);

void parseSentence(benchmark::State& state)
{
    CurrentItem item;
    QString answer;
    const QString record = tenSlotSentence();
    for (auto _ : state) {
        parseItemRecordInto(item, record, QStringLiteral("000001"), QStringLiteral("B"), answer);
        benchmark::DoNotOptimize(item.正[1]);
    }
}
BENCHMARK(parseSentence);

void judgeWrongTenSlots(benchmark::State& state)
{
    CurrentItem item;
    QString answer;
    parseItemRecordInto(item, tenSlotSentence(), QStringLiteral("000001"), QStringLiteral("B"), answer);
    const CompareMode mode{true, true, true};
    // Differs from the record's answer only in its last letter, "u" for "t".
    const QString typed = QStringLiteral("a b c d e f g h i j k l m n o p q r s u.");
    for (auto _ : state)
        benchmark::DoNotOptimize(judgeTypedAnswer(item, true, 1, typed, mode, contractions()));
    // The number of variants the ten-slot parse produced.
    state.counters["variants"] = item.variantCount;
}
BENCHMARK(judgeWrongTenSlots)->Unit(benchmark::kMicrosecond);

void judgeTypicalSentence(benchmark::State& state)
{
    CurrentItem item;
    QString answer;
    parseItemRecordInto(item, typicalSentence, QStringLiteral("000001"), QStringLiteral("B"), answer);
    const CompareMode mode{true, true, true};
    // Two letters transposed.
    const QString typed = QStringLiteral("I am a studnet.");
    for (auto _ : state)
        benchmark::DoNotOptimize(judgeTypedAnswer(item, true, 1, typed, mode, contractions()));
}
BENCHMARK(judgeTypicalSentence)->Unit(benchmark::kMicrosecond);

void judgeTypicalWord(benchmark::State& state)
{
    CurrentItem item;
    // Here the parse writes its answer into the item's own curAnswer, not a separate string.
    parseItemRecordInto(item, wordRecord, key, QStringLiteral("1"), item.curAnswer);
    const CompareMode mode{true, true, true};
    for (auto _ : state)
        benchmark::DoNotOptimize(judgeTypedAnswer(item, false, 1, QStringLiteral("recrod"), mode, contractions()));
}
BENCHMARK(judgeTypicalWord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
