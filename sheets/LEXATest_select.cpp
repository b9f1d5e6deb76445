// The test-sheet maker's selection: loading the candidate set (from the cache, a table or the lesson
// file), the level and memory filter, the count line and the random draw.
#include "sheets/LEXATest.h"

#include "platform/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"
#include "sheets/LEXATestProgress.h"
#include "sheets/TestCandidates.h"
#include "study/lessons/LessonFile.h"

#include <QPointer>

using namespace platform;

// A false result means the window is closing; each loader below then stops and reports Stopped.
bool LEXATest::yieldToEvents() { return Forms::DoEvents(this); }

void LEXATest::holdChoices(bool hold)
{
    // The calls nest as a counter: only the step from 0 to 1 disables the controls and only the
    // step from 1 to 0 enables them, so an inner hold and release leave the outer hold in force.
    choicesHeld += hold ? 1 : -1;
    if ((hold && choicesHeld != 1) || (!hold && choicesHeld != 0))
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Frame3, Frame5})
        w->setEnabled(!hold);
    // Even when released, both buttons stay disabled while the tables are not open.
    Command1->setEnabled(!hold && tablesOpen);
    Command2->setEnabled(!hold && tablesOpen);
}

// Fetching the form brings up the progress window, and its Form_Load reads tst条件, so the summary
// has to be set before this call.
void LEXATest::showProgress() { Forms::get<LEXATestProgress>(); }

void LEXATest::hideProgress() { Forms::Unload<LEXATestProgress>(); }

void LEXATest::selectTestItems()
{
    if (tstBusy || tstRangeBusy || !tablesOpen)
        return;
    // The summary is written before loading because the progress window shows it while the set is
    // read.
    tst条件 = conditionSummary();
    holdChoices(true);
    tstBusy = true;
    const LoadOutcome loaded = loadCandidateSet();
    // This leaves the choices held and tstBusy set, since the window is going away.
    if (loaded == LoadOutcome::Stopped)
        return;  // the window closed meanwhile: nothing of it may be touched
    holdChoices(false);
    // An unreadable lesson file has already been reported by its loader, so only an empty set that
    // was read in full gets the no-match message here.
    if (loaded == LoadOutcome::Unreadable || tstCount() < 1) {
        if (loaded == LoadOutcome::Done)
            dialogs().MsgBox(noMatchMessage, mb::OKOnly);
        tstBusy = false;
        return;
    }

    tstMatchList.clear();
    tstMatchCount = 0;
    // Indices are 1-based; matchesConditions reads candidate index − 1.
    for (int i = 1; i <= tstCount(); ++i) {
        bool passes = false;
        matchesConditions(passes, i);
        if (passes) {
            ++tstMatchCount;
            tstMatchList << testSheetCarryOver.candidates[size_t(i - 1)].key;
        }
    }
    if (tstMatchCount < 1) {
        dialogs().MsgBox(noMatchMessage, mb::OKOnly);
        tstBusy = false;
        return;
    }
    Label2->setCaption(QStringLiteral("対象数：") + Str(tstMatchCount));
    tstAnswers.clear();
    tstPick.clear();
    Random::Randomize();
    // An empty draw is taken to mean that the yield reported the window closing.
    tstPick = drawTestItems(tstMatchList, [this] { return yieldToEvents(); });
    if (tstPick.isEmpty())
        return;  // closed while drawing
    tstPickCount = int(tstPick.size());
    // The guard detects the window being deleted while composeSheet processes events.
    QPointer<LEXATest> alive(this);
    composeSheet();
    if (!alive || alive->unloading())
        return;  // closed while composing
    tstBusy = false;
}

void LEXATest::matchesConditions(bool& result, int& index)
{
    const TestCandidate& c = testSheetCarryOver.candidates.at(size_t(index - 1));
    // The level range filters only while the level label is the "on" label; the memory state
    // always takes part.
    result = ::matchesConditions(c, tstレベル指定 == levelLabelOn, tstLevelFrom, tstLevelTo, tstMemory);
}

LEXATest::LoadOutcome LEXATest::loadCandidateSet()
{
    const CandidateSetChoice choice = candidateSetChoice(tstCourse, tstRange);
    // A set already held for the same tag and database is reused without reading anything.
    if (choice.source == CandidateSource::None || testSheetCarryOver.holds(choice.tag, tstDbPath))
        return LoadOutcome::Done;
    if (choice.source == CandidateSource::LessonFile)
        return loadLessonCandidates();

    // A set read only in part (the window closed meanwhile) must never be taken for the whole set.
    testSheetCarryOver.forget();
    showProgress();
    std::vector<TestCandidate> read;
    // The sentence set is read from BDIC and every other table-based set from Testrs1st.
    platform::Recordset& table = choice.source == CandidateSource::Sentences ? *testrsBDIC : *Testrs1st;
    if (!readTableCandidates(table, choice, read, [this] { return yieldToEvents(); }))
        return LoadOutcome::Stopped;
    hideProgress();
    testSheetCarryOver.tstSetTag = choice.tag;
    testSheetCarryOver.setDatabase = tstDbPath;
    testSheetCarryOver.candidates = std::move(read);
    return LoadOutcome::Done;
}

LEXATest::LoadOutcome LEXATest::loadLessonCandidates()
{
    if (!tablesOpen)
        return LoadOutcome::Unreadable;
    単熟文レ = lessonRangeLabel;
    tst条件 = conditionSummary();
    // The path comes from the carry-over; Text1 shows it only once the file has been read.
    const QString path = testSheetCarryOver.tstLessonPath;
    QStringList lines;
    QString message;
    if (!readLessonFile(path, lines, message)) {
        dialogs().MsgBox(message, mb::OKOnly | mb::Exclamation);
        return LoadOutcome::Unreadable;
    }
    Text1->setText(path);
    holdChoices(true);
    if (!yieldToEvents())
        return LoadOutcome::Stopped;
    showProgress();
    // A lesson file always uses the full level range, 0 to 10.
    tstLevelFrom = 0;
    tstLevelTo = 10;
    std::vector<TestCandidate> read;
    testSheetCarryOver.forget();
    if (!readLessonCandidates(lines, *testrsBDIC, *Testrs1st, *Testrs2nd, read, [this] { return yieldToEvents(); }))
        return LoadOutcome::Stopped;
    hideProgress();
    // The lesson set is tagged as range 4, so a later load with the same course and database
    // reuses it.
    testSheetCarryOver.tstSetTag = candidateSetChoice(tstCourse, 4).tag;
    testSheetCarryOver.setDatabase = tstDbPath;
    testSheetCarryOver.candidates = std::move(read);
    holdChoices(false);
    tstRangeBusy = false;
    // tstRangeBusy is cleared first because selectTestItems returns at once while it is set.
    selectTestItems();
    return LoadOutcome::Done;
}
