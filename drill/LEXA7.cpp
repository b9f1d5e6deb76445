// The loading-progress window of the practice set. It meets the loaders only through the shared loading
// flags: it shows loadPosition out of loadMax, sets loadStop when it goes, and goes when loading is done.
#include "drill/LEXA7.h"

#include "drill/LEXA3.h"
#include "platform/forms/Forms.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"

using namespace platform;

LEXA7::LEXA7()
{
    setCaption(QStringLiteral("データ読込み中"));
    Move(0, 0, 4500, 1800);
    Label1 = new Label(this);
    Label1->Move(240, 120, 4000, 300);
    ProgressBar1 = new ProgressBar(this);
    ProgressBar1->Move(240, 480, 4000, 300);
    Command1 = new CommandButton(this, QStringLiteral("キャンセル"));
    Command1->Move(1560, 900, 1300, 380);
    Timer1 = new Timer(this, 500, false);

    connect(Command1, &CommandButton::Click, this, &LEXA7::Command1_Click);
    connect(Timer1, &Timer::Tick, this, &LEXA7::Timer1_Timer);
}

void LEXA7::Form_Load()
{
    Timer1->setEnabled(false);
    // Over the middle look-up pane of the drill screen, its numbers taken as they are.
    if (Forms::isLoaded<LEXA3>()) {
        const RichTextBox* pane = Forms::get<LEXA3>()->RichTextBox3(1);
        Move(pane->Left(), pane->Top());
    }
    Label1->setCaption({});
    const QString method = practiceConditions.condMethod;
    if (method == u"0" || method == u"1")
        Label1->setCaption(practiceConditions.lessonFileNow);
    Timer1->setInterval(500);
    Timer1->setEnabled(true);
    ProgressBar1->setMin(1);
    ProgressBar1->setMax(drillState.loadMax);
    ProgressBar1->setValue(100);
    Show(vbModeless);
    drillState.loadingShown = true;
}

void LEXA7::Timer1_Timer()
{
    raise();
    DrillState& st = drillState;
    if (st.loadPosition < ProgressBar1->Min() || st.loadPosition > ProgressBar1->Max())
        st.loadPosition = ProgressBar1->Min();
    ProgressBar1->setValue(st.loadPosition);
    if (st.loadPosition >= st.loadMax || st.loadStop)
        Forms::Unload(this);
}

void LEXA7::Command1_Click()
{
    Timer1->setEnabled(false);
    drillState.loadStop = true;
    Forms::Unload(this);
}

void LEXA7::Form_Unload(int& Cancel)
{
    (void)Cancel;
    Timer1->setEnabled(false);
    drillState.loadStop = true;
    drillState.loadingShown = false;
}
