// The installer's only window: its load handler asks, checks the release and runs the steps.
#pragma once

#include "platform/forms/Form.h"
#include "setup/InstallSteps.h"

class Form1 : public platform::Form {
    Q_OBJECT
public:
    Form1();

    void Form_Load() override;

private:
    // Runs one step to its end; false, after telling the user, when the sequence must stop.
    bool runInstallStep(const InstallStep& step);
};

// The message for a step that ended with a non-zero status.
QString stepFailedMessage(const InstallStep& step, int exitCode, bool asRoot);

// LumoraSetup's start: loads Form1, whose load handler does the work. True when the empty window is
// left open (a step stopped the sequence) and the event loop must run until the user closes it.
bool startSetup();
