// What the installer asks of the machine: the os-release files, its own folder, whether it runs as
// root, and the programs and runner of the steps. Tests put fixtures and stand-in programs here.
#pragma once

#include "setup/InstallSteps.h"
#include "setup/OsRelease.h"
#include "setup/StepRunner.h"

#include <functional>

struct SetupSystem {
    QStringList osReleaseFiles{QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")};
    ReadFile readFile = readWholeFile;
    QString setupFolder;  // "" = the folder of the running program
    std::optional<bool> asRoot;  // unset = the effective user is root
    StepPrograms programs;
    std::function<StepOutcome(const StepCommand&)> run = runStep;
};

SetupSystem& setupSystem();
QString setupFolder();
bool runningAsRoot();

// Installs a SetupSystem for the scope of a test and puts the machine's back afterwards.
class ScopedSetupSystem {
public:
    explicit ScopedSetupSystem(SetupSystem system);
    ~ScopedSetupSystem();
    ScopedSetupSystem(const ScopedSetupSystem&) = delete;
    ScopedSetupSystem& operator=(const ScopedSetupSystem&) = delete;
private:
    SetupSystem saved;
};
