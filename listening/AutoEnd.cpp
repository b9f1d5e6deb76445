// The automatic-end dialog: at most one mode field holds a value, set by a click or its arrows; "実行"
// starts the countdown on the listening screen, "中止" clears it.
#include "listening/AutoEnd.h"

#include "listening/AutoEndRules.h"
#include "platform/forms/Forms.h"
#include "platform/Clock.h"
#include "study/state/AutoEndSettings.h"

using namespace platform;

namespace {

// Rows are spaced 540 apart from 240, so the five rows start at 240, 780, 1320, 1860 and 2400.
constexpr double rowTop = 240;
constexpr double rowStep = 540;

// Lays one row out left to right: the number box, its arrows right after it (240 + 900 = 1140),
// then the label from 1560.
void placeRow(int row, TextBox* box, UpDown* upDown, Label* label)
{
    const double top = rowTop + row * rowStep;
    box->setAlignment(vbRightJustify);
    box->Move(240, top, 900, 375);
    upDown->Move(1140, top, 255, 375);
    label->Move(1560, top + 45, 3600, 330);
}

}  // namespace

AutoEnd::AutoEnd()
{
    setCaption(QStringLiteral("AutoEnd"));
    // Each entry binds references to the member pointers, so the loop creates and stores all five
    // boxes, up-downs and labels in one pass. The last value gives each up-down its starting
    // increment.
    const struct {
        TextBox*& box;
        UpDown*& upDown;
        Label*& label;
        const char* text;
        int increment;
    } rows[] = {
        {Text1, UpDown1, Label1, "分後にシャットダウンする。", 5},
        {Text2, UpDown2, Label2, "分後にLumoraを終了する。", 5},
        {Text3, UpDown3, Label3, "レコードでシャットダウンする。", 10},
        {Text4, UpDown4, Label4, "レコードでLumoraを終了する。", 10},
        {Text5, UpDown5, Label5, "レコードを繰り返す", 1},
    };
    int row = 0;
    for (const auto& r : rows) {
        r.box = new TextBox(this);
        r.upDown = new UpDown(this);
        r.upDown->setIncrement(r.increment);
        r.label = new Label(this, QString::fromUtf8(r.text));
        placeRow(row++, r.box, r.upDown, r.label);
    }
    Command1 = new CommandButton(this, QStringLiteral("実行"));
    Command2 = new CommandButton(this, QStringLiteral("中止"));
    // The buttons go 120 below where a sixth row would start: 240 + 5 × 540 + 120 = 2760, and the
    // form is 2760 + 450 + 840 = 4050 high.
    const double buttonsTop = rowTop + 5 * rowStep + 120;
    Command1->Move(840, buttonsTop, 1500, 450);
    Command2->Move(2880, buttonsTop, 1500, 450);
    Move(0, 0, 5400, buttonsTop + 450 + 840);

    // The mode fields take values from clicks and arrows only.
    for (TextBox* field : modeFields())
        connect(field, &TextBox::KeyPress, this, [](int& KeyAscii) { KeyAscii = 0; });
    // Only the four mode fields react to clicks; Text5 is changed by its arrows or by typing,
    // since it is not among modeFields().
    connect(Text1, &TextBox::Click, this, &AutoEnd::Text1_Click);
    connect(Text2, &TextBox::Click, this, &AutoEnd::Text2_Click);
    connect(Text3, &TextBox::Click, this, &AutoEnd::Text3_Click);
    connect(Text4, &TextBox::Click, this, &AutoEnd::Text4_Click);
    connect(Text5, &TextBox::Click, this, &AutoEnd::Text5_Click);
    connect(UpDown1, &UpDown::UpClick, this, &AutoEnd::UpDown1_UpClick);
    connect(UpDown1, &UpDown::DownClick, this, &AutoEnd::UpDown1_DownClick);
    connect(UpDown2, &UpDown::UpClick, this, &AutoEnd::UpDown2_UpClick);
    connect(UpDown2, &UpDown::DownClick, this, &AutoEnd::UpDown2_DownClick);
    connect(UpDown3, &UpDown::UpClick, this, &AutoEnd::UpDown3_UpClick);
    connect(UpDown3, &UpDown::DownClick, this, &AutoEnd::UpDown3_DownClick);
    connect(UpDown4, &UpDown::UpClick, this, &AutoEnd::UpDown4_UpClick);
    connect(UpDown4, &UpDown::DownClick, this, &AutoEnd::UpDown4_DownClick);
    connect(UpDown5, &UpDown::UpClick, this, &AutoEnd::UpDown5_UpClick);
    connect(UpDown5, &UpDown::DownClick, this, &AutoEnd::UpDown5_DownClick);
    connect(Command1, &CommandButton::Click, this, &AutoEnd::Command1_Click);
    connect(Command2, &CommandButton::Click, this, &AutoEnd::Command2_Click);
}

void AutoEnd::Form_Load()
{
    // The dialog opens with no mode chosen, so "実行" without a click clears the action; the repeat
    // count starts at 10.
    clearModeFields();
    Text5->setText(QStringLiteral("10"));
}

void AutoEnd::Form_QueryUnload(int&, int)
{
    // Closed by its close box: the recording menu comes back as with "中止", the mode stays as it was.
    if (!closingByButton_ && screen)
        screen->enableRecordingMenu();
}

void AutoEnd::clearModeFields()
{
    for (TextBox* field : modeFields())
        field->setText(QString());
}

void AutoEnd::writeModeField(TextBox* field, int value)
{
    // Emptying all four first keeps at most one mode field filled, which Command1_Click relies on
    // when it takes the first non-empty one.
    clearModeFields();
    field->setText(QString::number(value));
}

// A click starts below the arrows' floors, so the first up arrow jumps to the floor: a minute
// field goes 2 → 5, a record field 5 → 50.
void AutoEnd::Text1_Click() { writeModeField(Text1, 2); }
void AutoEnd::Text2_Click() { writeModeField(Text2, 2); }
void AutoEnd::Text3_Click() { writeModeField(Text3, 5); }
void AutoEnd::Text4_Click() { writeModeField(Text4, 5); }

void AutoEnd::stepModeField(TextBox* field, int (*rule)(int))
{
    // An empty field reads 0, so an arrow on an unchosen minute field starts it at 5, whether up
    // or down.
    stepValue = autoEndFieldValue(field->Text());
    writeModeField(field, rule(stepValue));
}

void AutoEnd::stepCountField(TextBox* field, UpDown* upDown, int (*rule)(int, int&), bool choosesMode)
{
    stepValue = autoEndFieldValue(field->Text());
    // The rule may change the increment, and writing it back keeps it for the next click. From
    // 100, up gives 200 with increment 100; down from 200 gives 100; down again drops the
    // increment to 10 and gives 90.
    int increment = upDown->Increment();
    const int value = rule(stepValue, increment);
    upDown->setIncrement(increment);
    // Only record fields choose a mode; the repeat field is written alone, so a chosen mode stays
    // filled.
    if (choosesMode)
        writeModeField(field, value);
    else
        field->setText(QString::number(value));
}

void AutoEnd::UpDown1_UpClick() { stepModeField(Text1, autoEndMinutesUp); }
void AutoEnd::UpDown1_DownClick() { stepModeField(Text1, autoEndMinutesDown); }
void AutoEnd::UpDown2_UpClick() { stepModeField(Text2, autoEndMinutesUp); }
void AutoEnd::UpDown2_DownClick() { stepModeField(Text2, autoEndMinutesDown); }
void AutoEnd::UpDown3_UpClick() { stepCountField(Text3, UpDown3, autoEndRecordsUp, true); }
void AutoEnd::UpDown3_DownClick() { stepCountField(Text3, UpDown3, autoEndRecordsDown, true); }
void AutoEnd::UpDown4_UpClick() { stepCountField(Text4, UpDown4, autoEndRecordsUp, true); }
void AutoEnd::UpDown4_DownClick() { stepCountField(Text4, UpDown4, autoEndRecordsDown, true); }
// The records to repeat leave the mode fields alone.
void AutoEnd::UpDown5_UpClick() { stepCountField(Text5, UpDown5, autoEndRepeatUp, false); }
void AutoEnd::UpDown5_DownClick() { stepCountField(Text5, UpDown5, autoEndRepeatDown, false); }

void AutoEnd::Command1_Click()
{
    // Listed in the same order as modeFields(), so the index of the first filled field names its
    // mode.
    static const char* const modes[] = {"MShut", "MEnd", "RShut", "REnd"};
    TextBox* chosen = nullptr;
    QString mode;
    int index = 0;
    for (TextBox* field : modeFields()) {
        if (!field->Text().isEmpty()) {
            chosen = field;
            mode = QString::fromLatin1(modes[index]);
            break;
        }
        ++index;
    }
    // Set before either Unload, so Form_QueryUnload leaves the recording menu to this handler.
    closingByButton_ = true;
    if (!chosen) {
        autoEndSettings.autoEndAction.clear();
        // Nothing chosen: the recording menu comes back, as with "中止".
        if (screen)
            screen->enableRecordingMenu();
        Forms::Unload(this);
        return;
    }
    // Indexes 0 and 1 are the minute modes, which count from now; the record modes count played
    // records instead.
    if (index < 2 && screen)
        screen->setAutoEndStartTime(Clock::Now());
    autoEndSettings.autoEndAction = mode;
    autoEndSettings.autoEndCount = autoEndFieldValue(chosen->Text());
    autoEndSettings.repeatRecordCount = autoEndFieldValue(Text5->Text());
    // All settings are written first, because the countdown's first tick comes at once.
    if (screen)
        screen->startAutoEndCountdown();
    Forms::Unload(this);
}

void AutoEnd::Command2_Click()
{
    // Unlike "実行" with nothing chosen, this also empties the fields and stops a countdown already
    // running; Text5 keeps its value.
    autoEndSettings.autoEndAction.clear();
    clearModeFields();
    closingByButton_ = true;
    if (screen) {
        screen->stopAutoEndCountdown();
        screen->enableRecordingMenu();
    }
    Forms::Unload(this);
}
