// Loading the practice set of a run: the study database kept open for the run, the course's word tables,
// the lesson file or a range of a table, the shuffle, and then the first item or the way back to the
// conditions screen.
#include "drill/LEXA3.h"

#include "conditions/LEXA2.h"
#include "conditions/WorkingStudyDb.h"
#include "drill/DrillStart.h"
#include "drill/LEXA7.h"
#include "drill/PracticeSet.h"
#include "platform/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"
#include "study/lessons/LessonFile.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/LookUpPanel.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionClock.h"
#include "study/state/SessionData.h"

#include <algorithm>

using namespace platform;

namespace {

// The loaders' turns of the message loop and the progress window, on the drill screen.
class ScreenLoading : public LoadingScreen {
public:
    explicit ScreenLoading(const LEXA3* form) : form_(form) {}
    bool yield() override { return Forms::DoEvents(form_); }
    void showProgress() override
    {
        // A window left from an earlier loading goes first, so that this one starts afresh.
        Forms::Unload<LEXA7>();
        Forms::get<LEXA7>();
    }

private:
    const LEXA3* form_;
};

// One read transaction over the whole loading: the tables are read under one lock instead of one per
// seek, which a lesson file of thousands of lines feels.
class ReadTogether {
public:
    explicit ReadTogether(platform::Database* db) : db_(db && db->isOpen() && db->BeginTrans() ? db : nullptr) {}
    ~ReadTogether()
    {
        if (db_ && db_->isOpen())
            db_->CommitTrans();
    }
    ReadTogether(const ReadTogether&) = delete;
    ReadTogether& operator=(const ReadTogether&) = delete;

private:
    platform::Database* db_;
};

const QString tooFewItems = QStringLiteral("条件に合う英語が２個以上ありません。再度、条件設定をして下さい。");

}  // namespace

void LEXA3::LEXA3L()
{
    DrillItems& d = drillItems;
    PracticeConditions& c = practiceConditions;
    SessionData& s = sessionData;

    std::fill(d.itemReadAloud.begin(), d.itemReadAloud.end(), QString());
    読み込み完了 = false;
    drillState.loadStop = false;
    Show(vbModeless);
    setMousePointer(vbHourglass);
    Picture1->Cls();
    Picture1->setScaleHeight(100);
    Picture1->setDrawMode(vbNotXorPen);
    Timer1->setInterval(1000);

    switch (compareMenuFor(c.compareCase, c.ignoreSpaces)) {
    case 41: menu41_Click(); break;
    case 42: menu42_Click(); break;
    case 43: menu43_Click(); break;
    default: menu44_Click(); break;
    }
    StatusBar1->Panels(1).setText(reviewPanelText(c.reviewCycle));

    s.dbLEXA12K.reset();
    openPersonalDb(s.dbFilePathDefault, s.dbLEXA12K, s.dbErrNo);
    s.rsBDIC = s.dbLEXA12K ? s.dbLEXA12K->OpenRecordset(BDIC) : nullptr;
    if (s.rsBDIC)
        s.rsBDIC->setIndex(fld文番);
    Label3(0)->setCaption(QStringLiteral("中学"));
    Label3(1)->setCaption(QStringLiteral("高校"));
    Label3(2)->setCaption(QStringLiteral("専門"));
    const QString missing = openCourseTables(c.中高専);
    enableLookUpColumns();
    sessionClock.lastActivityTime = Clock::Now();
    d.itemCount = 0;

    const QString method = c.condMethod;
    QString order;
    {
        ReadTogether reading(s.dbLEXA12K.get());
        if (!missing.isEmpty()) {
            // Without the course's own table there is nothing to practise: the set stays empty.
            dialogs().MsgBox(specialistTableMissingText(missing), mb::OKOnly);
        } else if (method == u"0" || method == u"1") {
            lessonPath();
            if (!alive())
                return;
            if (method == u"1")
                order = QStringLiteral("ランダム出題 ");
        } else if (method == u"2" || method == u"3") {
            loadWordTable();
            if (!alive())
                return;
            setCaption(method == u"2" ? QStringLiteral("単語熟語　順に") : QStringLiteral("単語熟語　ランダムに"));
            if (method == u"3") {
                shuffleAfterStart();
                order = QStringLiteral("ランダム出題 ");
            }
        } else if (method == u"4" || method == u"5") {
            loadSentenceTable();
            if (!alive())
                return;
            setCaption(method == u"4" ? QStringLiteral("例文　順に") : QStringLiteral("例文　ランダムに"));
            if (method == u"5") {
                shuffleAfterStart();
                order = QStringLiteral("ランダム出題 ");
            }
        }
    }
    StatusBar1->Panels(8).setText(order);
    finishLoading();
}

void LEXA3::lessonPath()
{
    DrillItems& d = drillItems;
    DrillState& st = drillState;
    const PracticeConditions& c = practiceConditions;

    buttonsAutoPlayOn();
    setCaption(c.lessonFilePath);
    QStringList lines;
    QString problem;
    // A file that went away or is not code page 932 gives no lines, so the run does not start.
    if (!readLessonFile(Trim(c.lessonFilePath), lines, problem))
        dialogs().MsgBox(problem, mb::OKOnly);
    st.loadMax = storeLessonLines(lines);
    const int count = st.loadMax;
    lessonStartLine = lessonStartLineOf(count, d.startKey);
    d.startPos = lessonStartLine;

    ScreenLoading loading(this);
    if (count > 1000)
        loading.showProgress();
    if (matchLessonLines(loading, count, lessonStartLine) == LoadOutcome::Abandoned)
        return;
    // The log pane keeps the practice log's view: the matching's time is no line of the log.
    buttonsAutoPlayOff();
    if (c.condMethod == u"1")
        shuffleAfterStart();
}

void LEXA3::loadWordTable()
{
    DrillItems& d = drillItems;
    d.startPos = 1;
    buttonsAutoPlayOn();
    Command1(7)->setEnabled(false);
    ScreenLoading loading(this);
    if (readWordRange(loading) == LoadOutcome::Abandoned)
        return;
    d.startPos = 1;
    dialogs().MsgBox(QStringLiteral("最大読込数 ") + QString::number(practiceConditions.maxReadWords)
                         + QStringLiteral(" のうち ") + QString::number(d.itemCount)
                         + QStringLiteral("が練習条件を満足しました。"),
                     mb::OKOnly);
    buttonsAutoPlayOff();
}

void LEXA3::loadSentenceTable()
{
    drillItems.startPos = 1;
    buttonsAutoPlayOn();
    ScreenLoading loading(this);
    if (readSentenceRange(loading) == LoadOutcome::Abandoned)
        return;
    buttonsAutoPlayOff();
}

void LEXA3::filterLoadedItem(int& keep, int& position) { ::filterLoadedItem(keep, position); }

void LEXA3::shuffleAfterStart() { ::shuffleAfterStart(); }

void LEXA3::finishLoading()
{
    DrillItems& d = drillItems;
    if (d.itemCount >= 2) {
        drillState.drillLoadFailed = false;
        drillState.FK次小問 = false;
        読み込み完了 = true;
        d.curItem = d.startPos;
        d.POS1 = 1;
        stayOnQuestion = false;
        // The start item is current before the answer box takes the focus, so that the step this runs
        // asks the start item and not what the last run left.
        d.itemAsked[size_t(d.curItem)] = true;
        goToQuestion(d.curItem);
        RichTextBox5->SetFocus();
        Text2->SetFocus();
        if (!alive())
            return;
        showCountReset = true;
        setMousePointer(vbDefault);
        return;
    }
    // The answer is not used: every button leads back to the conditions.
    dialogs().MsgBox(tooFewItems, mb::CancelTryAgainContinue);
    drillState.drillLoadFailed = true;
    closeRunDatabase();
    if (Forms::ended())
        return;
    LEXA2* conditions = Forms::get<LEXA2>();
    conditions->Show(vbModeless);
    conditions->LEXA2L();
}

void LEXA3::closeRunDatabase()
{
    SessionData& s = sessionData;
    if (s.dbLEXA12K)
        s.dbLEXA12K->Close();
    s.rsBDIC.reset();
    s.rsTDIC.reset();
    s.rsTDIC2.reset();
    s.rsTDIC3.reset();
    lookUpPanel.rsLookup0.reset();
    lookUpPanel.rsLookup1.reset();
    lookUpPanel.rsLookup2.reset();
}
