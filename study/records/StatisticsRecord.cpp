// Course row, statistics record and the monthly roll-over of study time and practice counts.
#include "study/records/StatisticsRecord.h"

#include "platform/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/records/FixedFields.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionClock.h"
#include "study/state/SessionData.h"
#include "study/state/StatisticsCounters.h"

#include <cmath>
#include <limits>

using platform::Mid;

namespace {

using Array = std::array<long, 3>;

struct StatsField {
    Array StatisticsCounters::*array;
    int width;
};

// The eighteen fields of one block, in record order.
const StatsField blockFields[] = {
    {&StatisticsCounters::記憶単熟中学, 5}, {&StatisticsCounters::記憶単熟高校, 5},
    {&StatisticsCounters::記憶単熟専門, 5}, {&StatisticsCounters::記憶文中学, 5},
    {&StatisticsCounters::記憶文高校, 5},   {&StatisticsCounters::記憶文専門, 5},
    {&StatisticsCounters::時間中学, 9},     {&StatisticsCounters::時間高校, 9},
    {&StatisticsCounters::時間専門, 9},     {&StatisticsCounters::回数単熟中学, 5},
    {&StatisticsCounters::回数単熟高校, 5}, {&StatisticsCounters::回数単熟専門, 5},
    {&StatisticsCounters::回数文中学, 5},   {&StatisticsCounters::回数文高校, 5},
    {&StatisticsCounters::回数文専門, 5},   {&StatisticsCounters::回数中学, 5},
    {&StatisticsCounters::回数高校, 5},     {&StatisticsCounters::回数専門, 5},
};
// The position (from 1) after the learner's ID and the state.
constexpr int blockStart = statisticsRecordLayout::state.end() + 1;
constexpr int blockLength = 102;

// The twelve arrays that run by period.
Array StatisticsCounters::* const periodArrays[] = {
    &StatisticsCounters::時間中学,     &StatisticsCounters::時間高校,     &StatisticsCounters::時間専門,
    &StatisticsCounters::回数単熟中学, &StatisticsCounters::回数単熟高校, &StatisticsCounters::回数単熟専門,
    &StatisticsCounters::回数文中学,   &StatisticsCounters::回数文高校,   &StatisticsCounters::回数文専門,
    &StatisticsCounters::回数中学,     &StatisticsCounters::回数高校,     &StatisticsCounters::回数専門,
};

QDateTime storedTime(const QString& record, int datePos, int timePos)
{
    const QDate date = QDate::fromString(Mid(record, datePos, stampFields::day.width), QStringLiteral("yyyy/MM/dd"));
    const QTime time = QTime::fromString(Mid(record, timePos, stampFields::time.width), QStringLiteral("HH:mm"));
    return date.isValid() ? QDateTime(date, time.isValid() ? time : QTime(0, 0)) : QDateTime();
}

bool openStudyDb()
{
    openPersonalDb(sessionData.dbFilePathDefault, sessionData.dbLEXA12K, sessionData.dbErrNo);
    return sessionData.dbErrNo == 0 && sessionData.dbLEXA12K && sessionData.dbLEXA12K->isOpen();
}

void closeStudyDb()
{
    if (sessionData.dbLEXA12K)
        sessionData.dbLEXA12K->Close();
}

std::shared_ptr<platform::Recordset> openIndexed(const QString& table, const QString& index)
{
    auto rs = sessionData.dbLEXA12K->OpenRecordset(table);
    if (rs && !rs->setIndex(index))
        rs.reset();
    return rs;
}

void recountWordTable(const QString& table, int course)
{
    sessionData.rsTDIC = openIndexed(table, fld英語);
    if (sessionData.rsTDIC)
        countMemoryStates(sessionData.rsTDIC, course);
}

void recountSentences()
{
    sessionData.rsBDIC = openIndexed(BDIC, fld文番);
    if (sessionData.rsBDIC)
        countSentenceStates(sessionData.rsBDIC);
}

// A full recount of a database whose statistics were never stored; false when it has no table
// recountSpecialistTable, whose 専門 counts then keep their values. The sentences are counted all the
// same, so that the row a drill's save creates later holds them.
bool recountAll()
{
    const QString tables[] = {JTDIC, STDIC};
    for (int course = 0; course < 2; ++course) {
        if (sessionData.dbLEXA12K->hasTable(tables[course]))
            recountWordTable(tables[course], course);
    }
    const bool specialist = sessionData.dbLEXA12K->hasTable(recountSpecialistTable);
    if (specialist)
        recountWordTable(recountSpecialistTable, 2);
    recountSentences();
    return specialist;
}

}  // namespace

int monthsBetween(const QDateTime& from, const QDateTime& to)
{
    return (to.date().year() - from.date().year()) * 12 + to.date().month() - from.date().month();
}

void rollStatisticsMonths(int months)
{
    if (months <= 0)
        return;
    for (auto member : periodArrays) {
        Array& a = statisticsCounters.*member;
        a[2] += a[0];
        a[1] = months == 1 ? a[0] : 0;
        a[0] = 0;
    }
}

bool setNewStatisticsRowFields(platform::Recordset& rs, const QString& record)
{
    return rs.setField(fld記憶, QStringLiteral("0")) && rs.setField(fld回数, QStringLiteral("00"))
        && rs.setField(fld問正コ, record);
}

bool applyStatisticsRecord(const QString& record)
{
    StatisticsCounters& s = statisticsCounters;
    s.statsRecord = record;
    s.statsState = Mid(record, statisticsRecordLayout::state.position(), statisticsRecordLayout::state.width);
    for (int i = 0; i < 3; ++i) {
        int pos = blockStart + blockLength * i;
        for (const StatsField& f : blockFields) {
            (s.*f.array)[i] = static_cast<long>(fieldWholeNumber(record, pos, f.width));
            pos += f.width;
        }
    }
    s.前回の開始時刻 = storedTime(record, 316, 326);
    s.前回の終了時刻 = lastSavedWorkEnd(record);
    return record.size() >= statisticsRecordLength && s.前回の開始時刻.isValid();
}

QDateTime lastSavedWorkEnd(const QString& record)
{
    return storedTime(record, 331, 341);
}

void makeStatisticsRecord()
{
    SessionClock& clock = sessionClock;
    StatisticsCounters& s = statisticsCounters;
    clock.終了時刻 = platform::Clock::Now();
    const double worked = clock.開始時刻.isValid() ? double(platform::Clock::secondsBetween(clock.開始時刻, clock.終了時刻)) : 0;
    const double seconds = std::round(worked - double(clock.休憩時間));
    if (seconds < 0) {
        platform::dialogs().MsgBox(QStringLiteral("DateDiff(\"s\", 開始時刻, 終了時刻 ) - 休憩時間 < 0"));
        clock.終了時刻 = clock.開始時刻;
        clock.休憩時間 = 0;
    } else {
        const long add = static_cast<long>(std::min(seconds, double(std::numeric_limits<qint32>::max())));
        const QString& course = practiceConditions.中高専;
        if (course == u"0")
            s.時間中学[0] += add;
        else if (course == u"1")
            s.時間高校[0] += add;
        else if (course == u"2")
            s.時間専門[0] += add;
    }
    s.statsState = QStringLiteral("2");
    s.statsRecord = statisticsRecordOf(sessionData.UID, s, clock.開始時刻, clock.終了時刻);
}

QString statisticsRecordOf(const QString& uid, const StatisticsCounters& s, const QDateTime& start,
                           const QDateTime& end)
{
    QString record = platform::fixedWidth(uid, statisticsRecordLayout::uid.width) + QStringLiteral("2");
    for (int i = 0; i < 3; ++i)
        for (const StatsField& f : blockFields)
            record += fixedCount((s.*f.array)[i], f.width);
    for (const QDateTime& t : {start, end})
        record += platform::fixedWidth(platform::Format(t, QStringLiteral("yyyy/mm/dd")), stampFields::day.width)
            + platform::fixedWidth(platform::Format(t, QStringLiteral("hh:mm")), stampFields::time.width);
    return record;
}

bool loadCourseSetting()
{
    if (!openStudyDb())
        return false;
    sessionData.rsBDIC = openIndexed(BDIC, fld文番);
    auto& rs = sessionData.rsBDIC;
    if (!rs) {
        closeStudyDb();
        return false;
    }
    rs->Seek(QStringLiteral("="), courseRowKey);
    if (rs->NoMatch()) {
        rs->AddNew();
        rs->setField(fld文番, courseRowKey);
        rs->setField(fld記憶, QStringLiteral("1"));
        rs->setField(fld回数, QStringLiteral("00"));
        rs->setField(fld問正コ, QString(""));
        practiceConditions.中高専 = QStringLiteral("1");
        rs->Update();
        practiceConditions.specialistTableName = platform::Space(specialistTableNameLength);
    } else {
        practiceConditions.中高専 = platform::Left(platform::Trim(rs->text(fld記憶)), 1);
        const QVariant table = rs->field(fld問正コ);
        if (table.isValid())
            practiceConditions.specialistTableName = platform::fixedWidth(table.toString(), specialistTableNameLength);
    }
    closeStudyDb();
    return true;
}

bool refreshStatistics()
{
    if (!openStudyDb())
        return false;
    sessionData.rsBDIC = openIndexed(BDIC, fld文番);
    if (!sessionData.rsBDIC) {
        closeStudyDb();
        return false;
    }
    sessionData.rsBDIC->Seek(QStringLiteral("="), statisticsRowKey);
    bool ok = true;
    if (sessionData.rsBDIC->NoMatch()) {
        // Without the table the row is not created: the next load counts again.
        ok = recountAll();
        if (ok)
            makeStatisticsRecord();
        auto& rs = sessionData.rsBDIC;
        ok = ok && rs && rs->AddNew() && rs->setField(fld文番, statisticsRowKey)
            && setNewStatisticsRowFields(*rs, statisticsCounters.statsRecord) && rs->Update();
    } else {
        const bool whole = applyStatisticsRecord(sessionData.rsBDIC->text(fld問正コ));
        if (!whole) {
            // The figures that could be read are shown; the next saved drill writes the record whole again.
            platform::dialogs().MsgBox(QStringLiteral("統計データの一部が読めませんでした。読めた分だけを表示します。"),
                                       platform::mb::Exclamation);
            ok = false;
        }
        // A record read in part still moves on to the new month when its stored month could be read, so
        // that last month's figures are never saved again as this month's.
        const QDateTime& stored = statisticsCounters.前回の開始時刻;
        const int months = stored.isValid() ? monthsBetween(stored, platform::Clock::Now()) : 0;
        if (months > 0) {
            sessionData.monthChanged = true;
            rollStatisticsMonths(months);
            if (whole) {
                makeStatisticsRecord();
                auto& rs = sessionData.rsBDIC;
                ok = rs->Edit() && rs->setField(fld問正コ, statisticsCounters.statsRecord) && rs->Update();
            }
        }
    }
    closeStudyDb();
    return ok;
}
