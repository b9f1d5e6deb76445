// Practice conditions in their fixed-position record, and the condition history beside the database.
#include "study/records/ConditionsRecord.h"

#include "platform/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/text/VbText.h"
#include "study/records/FixedFields.h"
#include "study/state/PracticeConditions.h"
#include "study/state/RepeatCounts.h"
#include "study/state/SessionData.h"
#include "study/state/StatisticsCounters.h"

using platform::fixedWidth;
using platform::Mid;

namespace {

namespace shared = sharedConditionFields;
namespace record = conditionsRecordLayout;
// Fails the build if the condition line's specialist-table field is made narrower than a table
// name.
static_assert(conditionLineLayout::specialistTable.width >= specialistTableNameLength);

// The shared fields, as both the record and the condition line hold them.
QString sharedFields()
{
    // The order here is the field order of the shared block; makeConditionsRecord and
    // makeConditionHistoryLine both embed it, and applyConditionsRecord reads it back through the
    // sharedConditionFields positions, so a field added here must be added to that layout in the
    // same place.
    const PracticeConditions& c = practiceConditions;
    return fixedWidth(c.condFlag, shared::flag.width) + fixedWidth(c.condMethod, shared::method.width)
        + fixedWidth(c.condMaxReadWords, shared::maxReadWords.width)
        + fixedWidth(c.condMaxReadSentences, shared::maxReadSentences.width)
        + fixedWidth(c.condDrive, shared::drive.width) + fixedWidth(c.condStartMode, shared::startMode.width)
        + fixedWidth(c.condStartItem, shared::startItem.width)
        + fixedWidth(c.lastRunFirstItem, shared::firstItem.width)
        + fixedWidth(c.lastRunFinalItem, shared::finalItem.width)
        + fixedWidth(c.condMemoryMode, shared::memoryMode.width)
        + fixedWidth(c.condLevelFrom, shared::levelFrom.width) + fixedWidth(c.condLevelTo, shared::levelTo.width)
        + fixedWidth(c.condLevel2From, shared::level2From.width) + fixedWidth(c.condLevel2To, shared::level2To.width);
}

// Variable-length tail after the fixed part; applyConditionsRecord splits it at the first "|".
QString lessonTail()
{
    return practiceConditions.lessonFolder + u'|' + practiceConditions.lessonFileName;
}

// Values of a table with no conditions row yet. compareCase 0 with ignoreSpaces set is stored by
// makeConditionsRecord as 2, and the read counts are padded to their field widths as
// applyConditionsRecord would leave them.
void setNewTableConditions()
{
    PracticeConditions& c = practiceConditions;
    statisticsCounters.statsState = QStringLiteral("2");
    c.condFlag = QStringLiteral("0");
    c.condMethod = QStringLiteral("2");
    c.condMaxReadWords = fixedWidth(QStringLiteral("200"), shared::maxReadWords.width);
    c.condMaxReadSentences = fixedWidth(QStringLiteral("100"), shared::maxReadSentences.width);
    c.condDrive = QStringLiteral("c:");
    c.condStartMode = QStringLiteral("0");
    c.condStartItem = fixedWidth(QString(), shared::startItem.width);
    c.lastRunFirstItem = fixedWidth(QStringLiteral("- start -"), shared::firstItem.width);
    c.lastRunFinalItem = fixedWidth(QStringLiteral("-  end  -"), shared::finalItem.width);
    c.condMemoryMode = QStringLiteral("1");
    c.condLevelFrom = QStringLiteral("00");
    c.condLevelTo = QStringLiteral("10");
    c.condLevel2From = QStringLiteral("00");
    c.condLevel2To = QStringLiteral("99");
    c.targetTimeSentenceA = 0.5f;
    c.targetTimeSentenceB = 20;
    c.targetTimeWordA = 0.5f;
    c.targetTimeWordB = 10;
    c.reviewCycle = 3;
    repeatCounts.repeatWord = 2;
    repeatCounts.repeatSentence = 1;
    repeatCounts.requestRepeatWord = 2;
    repeatCounts.requestRepeatSentence = 1;
    c.compareCase = QStringLiteral("0");
    c.ignoreSpaces = true;
    c.lessonFolder = standardLessonFolder();
    c.lessonFileName = QStringLiteral(" ｼﾃｲﾅｼ ");
}

// number keeps fractions for the target times; wholeNumber casts to int for counts and digits.
// Both read the field by its position and width in the record.
float number(const QString& text, FieldAt field)
{
    return float(fieldNumber(text, field.position(), field.width));
}

int wholeNumber(const QString& text, FieldAt field)
{
    return static_cast<int>(fieldWholeNumber(text, field.position(), field.width));
}

// A read count as its own field holds it.
int readCount(const QString& count, FieldAt field)
{
    // The string holds only this field, so it is read from position 0 with the field's width.
    return wholeNumber(count, {0, field.width});
}

// A shared field of a stored record, blank-filled to its width when the record is short.
QString sharedField(const QString& stored, FieldAt field)
{
    // field.in(record::shared) moves the field's position within the shared block to its position
    // in the whole record; a record too short for the field yields blanks of the full width.
    return fixedWidth(Mid(stored, field.in(record::shared).position(), field.width), field.width);
}

}  // namespace

QString standardLessonFolder()
{
    // The learner's own lesson folder: beside the program, or in the per-user data folder when the
    // program's folder is read-only (where the demo lesson is delivered to).
    return platform::ProgramPaths::writable(QStringLiteral("\\Lumoraﾚｯｽﾝ"));
}

// The stored compare mode holds both settings: 0 or 1 with spaces compared, 2 or 3 with them
// ignored, e.g. compareCase 1 with ignoreSpaces becomes 3. The second test sees the result of the
// first, so a 0 turned into 2 is not changed again, and a value already 2 or 3 stays.
void makeConditionsRecord()
{
    PracticeConditions& c = practiceConditions;
    if (c.compareCase == u"0" && c.ignoreSpaces)
        c.compareCase = QStringLiteral("2");
    if (c.compareCase == u"1" && c.ignoreSpaces)
        c.compareCase = QStringLiteral("3");

    // Record layout: user ID, statistics state, the shared block, the four target times (the A
    // times with 2 decimals), review cycle, the four repeat counts, compare mode, then the lesson
    // tail.
    c.condRecord = fixedWidth(sessionData.UID, record::uid.width)
        + fixedWidth(statisticsCounters.statsState, record::state.width) + sharedFields()
        + fixedNumber(c.targetTimeSentenceA, record::targetSentenceA.width, 2)
        + fixedNumber(c.targetTimeSentenceB, record::targetSentenceB.width)
        + fixedNumber(c.targetTimeWordA, record::targetWordA.width, 2)
        + fixedNumber(c.targetTimeWordB, record::targetWordB.width)
        + fixedNumber(double(c.reviewCycle), record::reviewCycle.width)
        + fixedNumber(double(repeatCounts.repeatWord), record::repeatWord.width)
        + fixedNumber(double(repeatCounts.repeatSentence), record::repeatSentence.width)
        + fixedNumber(double(repeatCounts.requestRepeatWord), record::requestRepeatWord.width)
        + fixedNumber(double(repeatCounts.requestRepeatSentence), record::requestRepeatSentence.width)
        + fixedWidth(c.compareCase, record::compareMode.width) + lessonTail();
}

void applyConditionsRecord(const QString& stored)
{
    PracticeConditions& c = practiceConditions;
    c.condRecord = stored;
    c.condFlag = sharedField(stored, shared::flag);
    c.condMethod = sharedField(stored, shared::method);
    c.condMaxReadWords = sharedField(stored, shared::maxReadWords);
    c.condMaxReadSentences = sharedField(stored, shared::maxReadSentences);
    c.condDrive = sharedField(stored, shared::drive);
    c.condStartMode = sharedField(stored, shared::startMode);
    c.condStartItem = sharedField(stored, shared::startItem);
    c.lastRunFirstItem = sharedField(stored, shared::firstItem);
    c.lastRunFinalItem = sharedField(stored, shared::finalItem);
    c.condMemoryMode = sharedField(stored, shared::memoryMode);
    c.condLevelFrom = sharedField(stored, shared::levelFrom);
    c.condLevelTo = sharedField(stored, shared::levelTo);
    c.condLevel2From = sharedField(stored, shared::level2From);
    c.condLevel2To = sharedField(stored, shared::level2To);

    // The read limits are parsed from the padded strings just taken, so they must follow those
    // assignments.
    c.maxReadWords = readCount(c.condMaxReadWords, shared::maxReadWords);
    c.maxReadSentences = readCount(c.condMaxReadSentences, shared::maxReadSentences);
    c.targetTimeSentenceA = number(stored, record::targetSentenceA);
    c.targetTimeSentenceB = number(stored, record::targetSentenceB);
    c.targetTimeWordA = number(stored, record::targetWordA);
    c.targetTimeWordB = number(stored, record::targetWordB);
    c.reviewCycle = wholeNumber(stored, record::reviewCycle);
    repeatCounts.repeatWord = wholeNumber(stored, record::repeatWord);
    repeatCounts.repeatSentence = wholeNumber(stored, record::repeatSentence);
    repeatCounts.requestRepeatWord = wholeNumber(stored, record::requestRepeatWord);
    repeatCounts.requestRepeatSentence = wholeNumber(stored, record::requestRepeatSentence);
    // QString::number reduces the stored field to a bare number, which the test at the end
    // decodes.
    c.compareCase = QString::number(wholeNumber(stored, record::compareMode));

    // Everything after the fixed part is the tail. With "C:\L|a.txt" bar is 5, the folder is
    // "C:\L" and the file "a.txt". With no bar (0) or an empty folder (1) the file name is cleared
    // and the standard folder used.
    const QString tail = Mid(stored, record::lessonAt + 1);
    const qsizetype bar = platform::InStr(tail, QStringLiteral("|"));
    if (bar >= 2) {
        c.lessonFileName = Mid(tail, bar + 1);
        c.lessonFolder = platform::Left(tail, bar - 1);
    } else {
        c.lessonFileName.clear();
        c.lessonFolder = standardLessonFolder();
    }
    // Built after the lesson file name is set, from the padded field strings.
    c.lastRunSummary = c.condMethod + c.condStartMode + c.condStartItem + c.lessonFileName;

    // Decodes the stored digit: 0 and 1 keep their meaning with spaces compared; 2 becomes 0 and
    // any other value 1, both with spaces ignored. Example: 3 gives compareCase 1 and ignoreSpaces
    // true.
    if (c.compareCase == u"0" || c.compareCase == u"1") {
        c.ignoreSpaces = false;
    } else {
        c.ignoreSpaces = true;
        c.compareCase = c.compareCase == u"2" ? QStringLiteral("0") : QStringLiteral("1");
    }
}

void loadConditionsRecord(std::shared_ptr<platform::Recordset>& rs)
{
    // A missing recordset leaves the current conditions as they are.
    if (!rs)
        return;
    rs->Seek(QStringLiteral("="), conditionsRowKey);
    if (!rs->NoMatch()) {
        applyConditionsRecord(rs->text(fld発同日コ));
        return;
    }
    // No conditions row: one is added under conditionsRowKey with the new-table values and fixed
    // level, memory and count fields.
    rs->AddNew();
    rs->setField(fld英語, conditionsRowKey);
    setNewTableConditions();
    makeConditionsRecord();
    rs->setField(fld発同日コ, practiceConditions.condRecord);
    rs->setField(fldレベル, QStringLiteral("00"));
    rs->setField(fld記憶, QStringLiteral("0"));
    rs->setField(fld回数, QStringLiteral("00"));
    rs->Update();
    // Set here because this path does not go through applyConditionsRecord.
    practiceConditions.maxReadWords = readCount(practiceConditions.condMaxReadWords, shared::maxReadWords);
    practiceConditions.maxReadSentences = readCount(practiceConditions.condMaxReadSentences, shared::maxReadSentences);
    // Seeks again so both paths end with the recordset on the conditions row.
    rs->Seek(QStringLiteral("="), conditionsRowKey);
}

void makeConditionHistoryLine(QString& line)
{
    const PracticeConditions& c = practiceConditions;
    // Date, course, the same shared block as the record, the specialist table name and the lesson
    // tail; unlike the record it holds no user ID, state or target times.
    line = platform::Format(platform::Clock::Now(), QStringLiteral("yyyy/mm/dd"))
        + fixedWidth(c.中高専, conditionLineLayout::course.width) + sharedFields()
        + fixedWidth(c.specialistTableName, conditionLineLayout::specialistTable.width) + lessonTail();
}

QString storableHistoryLine(const QString& line)
{
    // Texts already reported in this process; each distinct text, which includes the folder or
    // file name, is shown at most once.
    static QStringList told;
    bool replaced = false;
    const QString stored = platform::cp932Storable(line, &replaced);
    if (!replaced)
        return stored;
    const PracticeConditions& c = practiceConditions;
    // The line as a whole needed replacing; the lesson names are converted on their own only to
    // find the cause. The folder is named first, then the file, else the conditions in general,
    // and the converted line is returned in every case.
    bool folderReplaced = false;
    bool fileReplaced = false;
    platform::cp932Storable(c.lessonFolder, &folderReplaced);
    platform::cp932Storable(c.lessonFileName, &fileReplaced);
    QString what;
    if (folderReplaced)
        what = QStringLiteral("レッスンフォルダ「%1」の名前").arg(c.lessonFolder);
    else if (fileReplaced)
        what = QStringLiteral("レッスンファイル「%1」の名前").arg(c.lessonFileName);
    else
        what = QStringLiteral("練習条件");
    if (!told.contains(what)) {
        told << what;
        platform::dialogs().MsgBox(what + QStringLiteral("には履歴ファイルに書けない文字があります。"
                                                         "履歴にはその文字を「?」に置き換えて記録しました。"),
                                   platform::mb::OKOnly | platform::mb::Information);
    }
    return stored;
}

bool appendConditionHistoryLine(const QString& line)
{
    // The earlier lines are carried as their bytes stand: one that does not decode stops nothing.
    return platform::appendCp932Lines(sessionData.condFilePathDefault, {line}, conditionHistoryLineLimit).ok();
}
