// Opening the study database and counting memory states.
#include "study/database/StudyDb.h"

#include "platform/ErrorState.h"
#include "platform/Settings.h"
#include "study/state/StatisticsCounters.h"

#include <cstdint>

// Stored codes map to count-array indexes in reverse: "0" (全然) gives 2, "1" (うろ覚え) gives 1 and "2"
// (完全) gives 0. The value is read as trimmed text and then as a number, so " 2 " and "2.0" both
// give 0. Text that is not a number, or any other number such as 0.5 or 3, gives -1.
int memoryStateIndex(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return -1;
    bool ok = false;
    const double v = stored.toString().trimmed().toDouble(&ok);
    if (!ok)
        return -1;
    if (v == 0)
        return 2;
    if (v == 1)
        return 1;
    if (v == 2)
        return 0;
    return -1;
}

// Only the first character counts. For example, 文番 "512" gives course高校 ("1") and "9xx" gives
// course専門. An empty 文番 yields a null QChar, which lies in no range, so the result is "".
QString sentenceCourse(const QString& sentenceNumber)
{
    const QChar c = sentenceNumber.isEmpty() ? QChar() : sentenceNumber.front();
    if (c >= QLatin1Char('0') && c <= QLatin1Char('4'))
        return course中学;
    if (c >= QLatin1Char('5') && c <= QLatin1Char('8'))
        return course高校;
    if (c == QLatin1Char('9'))
        return course専門;
    return {};
}

QString sentenceLevel(const QString& sentenceNumber)
{
    // For example, "3A01" gives "03". An empty 文番 gives "0".
    return QLatin1Char('0') + sentenceNumber.left(1);
}

bool isSpecialistTable(const QString& tableName)
{
    // The engine's own tables are ruled out first, by prefix and ignoring case. The three fixed
    // dictionaries are then matched by whole name, also ignoring case. An empty name is never a
    // specialist table.
    if (tableName.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive)
        || tableName.startsWith(QLatin1String("USys"), Qt::CaseInsensitive))
        return false;
    for (const QString& fixed : {JTDIC, STDIC, BDIC})
        if (tableName.compare(fixed, Qt::CaseInsensitive) == 0)
            return false;
    return !tableName.isEmpty();
}

QStringList specialistTableNames(const platform::Database& db)
{
    QStringList out;
    for (const QString& t : db.TableNames())
        if (isSpecialistTable(t))
            out << t;
    return out;
}

void openPersonalDb(const QString& path, std::shared_ptr<platform::Database>& db, int& errNo)
{
    // The keyed attempt comes first. If it opens nothing, errNo is overwritten by the plain
    // attempt's number, so errNo always ends as the number of the last attempt made. When both
    // attempts fail, `db` keeps whatever the caller passed in. The error state is cleared so that
    // neither failure reaches the caller.
    int first = 0;
    auto opened = platform::DbEngine::OpenDatabase(path, platform::ProgramSettings::studyDbPassword(), first);
    errNo = first;
    if (!opened) {
        int second = 0;
        opened = platform::DbEngine::OpenDatabase(path, QString(), second);
        errNo = second;
    }
    if (opened)
        db = std::move(opened);
    platform::Err::Clear();
}

int checkStudyDatabase(const QString& path)
{
    std::shared_ptr<platform::Database> db;
    int errNo = 0;
    openPersonalDb(path, db, errNo);
    // The page check runs only on a database that opened without an error number. A failed check
    // is reported as Damaged.
    if (errNo == 0 && db && !db->QuickCheck())
        errNo = platform::dberr::Damaged;
    if (db)
        db->Close();
    platform::Err::Clear();
    return errNo;
}

void withStudyTable(const QString& path, const QString& table, const std::function<void(platform::Recordset&)>& use)
{
    std::shared_ptr<platform::Database> db;
    int errNo = 0;
    openPersonalDb(path, db, errNo);
    // `use` runs only when both the database and the table open. Otherwise nothing happens and the
    // caller gets no error number.
    if (auto rs = db ? db->OpenRecordset(table) : nullptr)
        use(*rs);
    if (db)
        db->Close();
    platform::Err::Clear();
}

bool studyDbKeyRefused(const QString& path)
{
    int errNo = 0;
    // Only the keyed open is tried, with no plain retry. Only NotADatabase counts as refused, so a
    // file that opens but is Damaged, or any other error, returns false.
    const auto db = platform::DbEngine::OpenDatabase(path, platform::ProgramSettings::studyDbPassword(), errNo);
    if (db)
        db->Close();
    platform::Err::Clear();
    return errNo == platform::dberr::NotADatabase;
}

void countMemoryStates(const std::shared_ptr<platform::Recordset>& rs, int course)
{
    StatisticsCounters::States* counts = nullptr;
    // An unknown course returns here, before anything is cleared.
    switch (course) {
    case 0: counts = &statisticsCounters.記憶単熟中学; break;
    case 1: counts = &statisticsCounters.記憶単熟高校; break;
    case 2: counts = &statisticsCounters.記憶単熟専門; break;
    default: return;
    }
    // 32-bit counts: a table may hold more than 32767 items of one state.
    std::int32_t n[3] = {0, 0, 0};
    // The counts are zeroed before the null check. A missing recordset therefore leaves zeros
    // behind and raises ObjectNotSet.
    counts->fill(0);
    if (!rs) {
        platform::Err::Raise(platform::errors::ObjectNotSet, QStringLiteral("オブジェクト変数が設定されていません。"));
        return;
    }
    while (!rs->EOF_()) {
        // Rows come in index order, so the control rows keyed "zzzzz…" follow the items. The scan
        // stops at the first headword starting with "zzzz".
        if (rs->text(fld英語).left(4) == QLatin1String("zzzz"))
            break;
        const int i = memoryStateIndex(rs->field(fld記憶));
        // A row without a valid memory state is still passed over by MoveNext.
        if (i >= 0)
            ++n[i];
        rs->MoveNext();
    }
    for (int i = 0; i < 3; ++i)
        (*counts)[size_t(i)] = n[i];
}

void countSentenceStates(const std::shared_ptr<platform::Recordset>& rs)
{
    StatisticsCounters& s = statisticsCounters;
    StatisticsCounters::States* const arrays[] = {&s.記憶文中学, &s.記憶文高校, &s.記憶文専門};
    // There is one 64-bit count per course and state. Each is narrowed to long when stored.
    std::int64_t n[3][3] = {};
    for (StatisticsCounters::States* a : arrays)
        a->fill(0);
    if (!rs) {
        platform::Err::Raise(platform::errors::ObjectNotSet, QStringLiteral("オブジェクト変数が設定されていません。"));
        return;
    }
    while (!rs->EOF_()) {
        const QString number = rs->text(fld文番);
        // Both sentenceEndKey and the control rows begin with "zzz", so they end the scan.
        if (number.left(3) == QLatin1String("zzz"))
            break;
        const QString course = sentenceCourse(number);
        const int i = memoryStateIndex(rs->field(fld記憶));
        // For example, 文番 "712" with 記憶 "0" gives course "1" and index 2, so n[1][2] goes up by
        // one. A row that fails either test is skipped but still advanced.
        if (!course.isEmpty() && i >= 0)
            ++n[course.toInt()][i];
        rs->MoveNext();
    }
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 3; ++i)
            (*arrays[c])[size_t(i)] = static_cast<long>(n[c][i]);
}
