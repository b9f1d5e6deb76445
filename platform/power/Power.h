// Powering the computer off at the end of a drill whose automatic end asks for it. The program asks the
// login manager for its normal power-off (never a forced one); tests replace it with a recorder, and the
// test entry point installs one before any test runs, so no test can power anything off.
#pragma once

namespace platform {

class PowerControl {
public:
    virtual ~PowerControl() = default;
    // Asks for the power-off; false when the request could not be made (the program then just ends).
    virtual bool powerOff() = 0;
};

// The power control in use: the login manager's unless a test installed another.
PowerControl& power();
// Installs `control` (nullptr: the system's again); the caller keeps it alive while installed.
void setPowerControl(PowerControl* control);

// Counts the requests and does nothing else.
class RecordingPower : public PowerControl {
public:
    bool powerOff() override
    {
        ++powerOffs;
        return true;
    }
    int powerOffs = 0;
};

// A recorder installed for the life of the object; the one before comes back after it.
class ScopedRecordingPower {
public:
    ScopedRecordingPower();
    ~ScopedRecordingPower();
    ScopedRecordingPower(const ScopedRecordingPower&) = delete;
    ScopedRecordingPower& operator=(const ScopedRecordingPower&) = delete;
    RecordingPower recorder;

private:
    PowerControl* previous_;
};

}  // namespace platform
