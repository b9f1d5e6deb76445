// The listening screen's side of the automatic end: the dialog opened from its menu, the countdown panel
// with its cancel button, and the end itself, which closes the screen with the mode still set so that the
// drill ends (and the program or the computer after it).
#include "listening/LEXAEJ.h"

#include "listening/AutoEnd.h"
#include "listening/AutoEndRules.h"
#include "platform/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "study/state/AutoEndSettings.h"

#include <QPointer>
#include <QTimer>

using namespace platform;

void LEXAEJ::menu1_Click()
{
    playedCount = 0;
    AutoEnd* dialog = Forms::get<AutoEnd>();
    dialog->screen = this;
    dialog->Move(100, 100);
    menu2->setEnabled(false);
    // The play goes on while the dialog is open.
    QPointer<LEXAEJ> self(this);
    ++boxesOpen_;
    dialog->Show(vbModal);
    if (!self)
        return;
    --boxesOpen_;
    if (Forms::isLoaded<AutoEnd>())
        Forms::Unload<AutoEnd>();
    runDueAutoEnd();
}

void LEXAEJ::setAutoEndStartTime(const QDateTime& t)
{
    StartTime = t;
}

void LEXAEJ::startAutoEndCountdown()
{
    ejTimer2->setInterval(5000);
    ejTimer2->setEnabled(true);
    menu1->setEnabled(false);
    ejTimer2_Timer();
}

void LEXAEJ::stopAutoEndCountdown()
{
    ejTimer2->setEnabled(false);
}

void LEXAEJ::enableRecordingMenu()
{
    menu2->setEnabled(true);
}

void LEXAEJ::ejTimer2_Timer()
{
    Frame1->setVisible(true);
    Frame1->raise();
    const std::int64_t elapsed = StartTime.isValid() ? StartTime.secsTo(Clock::Now()) : 0;
    const AutoEndTick tick = autoEndTick(autoEndSettings, elapsed, playedCount);
    if (!tick.caption.isEmpty())
        Command5->setCaption(tick.caption);
    if (tick.limitReached)
        executeAutoEnd();
}

void LEXAEJ::executeAutoEnd()
{
    // Inside a box of this screen (the dialog, a message) the screen closes once the box has.
    if (boxesOpen_ > 0) {
        autoEndDue_ = true;
        return;
    }
    autoEndDue_ = false;
    ejTimer2->setEnabled(false);
    Forms::Unload(this);
}

void LEXAEJ::runDueAutoEnd()
{
    if (autoEndDue_ && boxesOpen_ == 0 && !unloading() && !Forms::ended())
        executeAutoEnd();
}

void LEXAEJ::ownMessage(const QString& prompt)
{
    QPointer<LEXAEJ> self(this);
    ++boxesOpen_;
    dialogs().MsgBox(prompt);
    if (!self)
        return;
    --boxesOpen_;
    // After the handler that showed the box has finished.
    if (autoEndDue_)
        QTimer::singleShot(0, this, &LEXAEJ::runDueAutoEnd);
}

void LEXAEJ::Command4_Click()
{
    ejTimer2->setEnabled(false);
    Frame1->setVisible(false);
    menu1->setEnabled(true);
    autoEndSettings.autoEndAction.clear();
    autoEndDue_ = false;
    menu2->setEnabled(true);
}
