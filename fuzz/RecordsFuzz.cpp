// Feeds arbitrary texts through the stored records (conditions, statistics, drill settings), the lesson
// lines and the code page 932 conversions.
#include "fuzz/FuzzCheck.h"
#include "platform/Clock.h"
#include "platform/files/Cp932.h"
#include "platform/text/VbText.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"
#include "study/lessons/LessonFile.h"
#include "study/records/ConditionsRecord.h"
#include "study/records/StatisticsRecord.h"
#include "study/saving/SessionSave.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool within(double v, double lowest, double highest)
{
    return std::isfinite(v) && v >= lowest && v <= highest;
}

// A loaded record builds a record of the same fixed part, which loads and builds to itself.
void conditionsRecord(const QString& record)
{
    applyConditionsRecord(record);
    const PracticeConditions& c = practiceConditions;
    check(within(c.maxReadWords, -9999, 99999) && within(c.maxReadSentences, -9999, 99999));
    for (float t : {c.targetTimeSentenceA, c.targetTimeWordA})
        check(within(t, -999, 9999));
    for (float t : {c.targetTimeSentenceB, c.targetTimeWordB})
        check(within(t, -9, 99));
    for (int n : {c.reviewCycle, repeatCounts.repeatWord, repeatCounts.repeatSentence, repeatCounts.requestRepeatWord,
                  repeatCounts.requestRepeatSentence})
        check(n >= 0 && n <= 9);
    check(c.compareCase == u"0" || c.compareCase == u"1");

    makeConditionsRecord();
    const QString made = c.condRecord;
    check(made.size() == conditionsFixedLength + c.lessonFolder.size() + 1 + c.lessonFileName.size());
    applyConditionsRecord(made);
    makeConditionsRecord();
    check(c.condRecord == made);
}

void statisticsRecord(const QString& record)
{
    applyStatisticsRecord(record);
    const StatisticsCounters& s = statisticsCounters;
    for (const auto* a : {&s.記憶単熟中学, &s.記憶文専門, &s.回数中学, &s.回数専門})
        for (long v : *a)
            check(v >= -9999 && v <= 99999);
    for (const auto* a : {&s.時間中学, &s.時間高校, &s.時間専門})
        for (long v : *a)
            check(v >= -99999999 && v <= 999999999);

    makeStatisticsRecord();
    const QString made = s.statsRecord;
    check(made.size() == statisticsRecordLength);
    check(applyStatisticsRecord(made));
    makeStatisticsRecord();
    check(s.statsRecord == made);
}

void drillSettingsRecord(const QString& record)
{
    AutoPlaySettings settings;
    applyDrillSettingsRecord(record, settings);
    check(within(settings.autoPlayCount, -999, 9999) && within(settings.autoPlayKeySpeed, -999, 9999)
          && within(settings.autoPlayEnterTime, -9999, 99999) && within(settings.timeUpSetting, 0, 9));
    const QString made = makeDrillSettingsRecord(settings);
    check(made.size() == 14);
    AutoPlaySettings again;
    applyDrillSettingsRecord(made, again);
    check(makeDrillSettingsRecord(again) == made);
}

void lessonLines(const QStringList& lines)
{
    const LessonEntriesRead read = lessonEntries(lines, 3);
    check(read.entries.size() <= 3);
    for (const QString& entry : read.entries)
        check(!entry.isEmpty() && platform::Trim(entry) == entry);
    for (const QString& line : lines) {
        const LessonLineKind kind = lessonLineKind(line);
        if (kind != LessonLineKind::SentenceReference)
            continue;
        const QString number = referencedSentence(line);
        check(number.size() == 6);
        const QString level = sentenceLevel(number);
        check(level.size() == 2 && level.front() == u'0');
        const QString course = sentenceCourse(number);
        check(course.isEmpty() || course == course中学 || course == course高校 || course == course専門);
    }
}

// Decoded text always encodes, and encodes to bytes that decode to the same text.
void cp932(const QByteArray& bytes, const QString& text)
{
    QString decoded;
    if (platform::decodeCp932(bytes, decoded)) {
        QByteArray encoded;
        check(platform::encodeCp932(decoded, encoded));
        QString again;
        check(platform::decodeCp932(encoded, again) && again == decoded);
    }
    bool replaced = false;
    const QString storable = platform::cp932Storable(text, &replaced);
    QByteArray encoded;
    check(platform::encodeCp932(storable, encoded));
    check(replaced == (storable != text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool prepared = [] {
        resetSharedState();
        platform::Clock::setFixedForTests(QDateTime(QDate(2026, 3, 7), QTime(9, 30)));
        return true;
    }();
    (void)prepared;
    sessionData.UID = QStringLiteral("000     ");
    practiceConditions.中高専.clear();  // no study time is added when a statistics record is built
    sessionClock.開始時刻 = platform::Clock::Now();
    sessionClock.休憩時間 = 0;

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    conditionsRecord(text);
    statisticsRecord(text);
    drillSettingsRecord(text);
    lessonLines(text.split(u'\n'));
    cp932(bytes, text);
    return 0;
}
