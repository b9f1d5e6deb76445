// The statistics row of a demo learner with a few months of practice behind them.
#include "tools/demo/DemoData.h"

#include "study/database/StudyDb.h"
#include "study/records/StatisticsRecord.h"
#include "study/state/StatisticsCounters.h"

namespace {

// Items practised in a course, by period (this month, last month, the months before): words of the
// course's own table and sentences of its range. Study time follows from them.
struct CoursePractice {
    StatisticsCounters::Months words, sentences;
};

constexpr long secondsPerWord = 22;
constexpr long secondsPerSentence = 75;

}  // namespace

QString demoStatisticsRecord(const DemoDatabase& db, const QString& uid, const QDateTime& now)
{
    StatisticsCounters s;
    // Memory states as the tables hold them: the word tables in course order, the sentences by range.
    StatisticsCounters::States* const wordStates[] = {&s.記憶単熟中学, &s.記憶単熟高校, &s.記憶単熟専門};
    for (const DemoWordTableRows& table : db.wordTables) {
        const int course = table.name == JTDIC ? 0 : table.name == STDIC ? 1 : table.name == demoSpecialistTable ? 2 : -1;
        if (course < 0)
            continue;
        for (const DemoWordRow& row : table.rows)
            if (const int i = memoryStateIndex(row.state); i >= 0)
                ++(*wordStates[course])[size_t(i)];
    }
    StatisticsCounters::States* const sentenceStates[] = {&s.記憶文中学, &s.記憶文高校, &s.記憶文専門};
    for (const DemoSentenceRow& row : db.sentences) {
        const QString course = sentenceCourse(row.number);
        if (const int i = memoryStateIndex(row.state); !course.isEmpty() && i >= 0)
            ++(*sentenceStates[course.toInt()])[size_t(i)];
    }

    // Mostly 高校, some 中学 review, a little 専門; this month is under way.
    const CoursePractice practice[] = {
        {{86, 240, 610}, {12, 35, 90}},
        {{150, 320, 520}, {20, 48, 75}},
        {{24, 60, 95}, {3, 8, 12}},
    };
    StatisticsCounters::Months* const times[] = {&s.時間中学, &s.時間高校, &s.時間専門};
    StatisticsCounters::Months* const courseCounts[] = {&s.回数中学, &s.回数高校, &s.回数専門};
    StatisticsCounters::Months* const wordCounts[] = {&s.回数単熟中学, &s.回数単熟高校, &s.回数単熟専門};
    StatisticsCounters::Months* const sentenceCounts[] = {&s.回数文中学, &s.回数文高校, &s.回数文専門};
    for (size_t c = 0; c < 3; ++c) {
        const CoursePractice& p = practice[c];
        for (size_t i = 0; i < 3; ++i) {
            (*wordCounts[c])[i] = p.words[i];
            (*sentenceCounts[c])[i] = p.sentences[i];
            (*courseCounts[c])[i] = p.words[i] + p.sentences[i];
            (*times[c])[i] = p.words[i] * secondsPerWord + p.sentences[i] * secondsPerSentence;
        }
    }
    // The last work ended twenty minutes ago, after half an hour.
    return statisticsRecordOf(uid, s, now.addSecs(-50 * 60), now.addSecs(-20 * 60));
}
