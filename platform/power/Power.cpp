// The system's orderly power-off through the service manager (which asks the login manager, with its
// authorisation and other sessions' inhibitors), and the test recorder's installation.
#include "platform/power/Power.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

class LoginManagerPower : public PowerControl {
public:
    bool powerOff() override
    {
        // The normal request: never --force, so running services and other sessions are respected.
        const QString systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
        if (systemctl.isEmpty())
            return false;
        return QProcess::startDetached(systemctl, {QStringLiteral("poweroff")});
    }
};

PowerControl*& installed()
{
    static PowerControl* control = nullptr;
    return control;
}

}  // namespace

PowerControl& power()
{
    static LoginManagerPower system;
    PowerControl* control = installed();
    return control ? *control : system;
}

void setPowerControl(PowerControl* control) { installed() = control; }

ScopedRecordingPower::ScopedRecordingPower() : previous_(installed()) { installed() = &recorder; }

ScopedRecordingPower::~ScopedRecordingPower() { installed() = previous_; }

}  // namespace platform
