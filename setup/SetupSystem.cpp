// What the installer asks of the machine.
#include "setup/SetupSystem.h"

#include <QCoreApplication>
#include <unistd.h>

SetupSystem& setupSystem()
{
    static SetupSystem system;
    return system;
}

QString setupFolder()
{
    const QString& folder = setupSystem().setupFolder;
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

bool runningAsRoot()
{
    return setupSystem().asRoot.value_or(geteuid() == 0);
}

ScopedSetupSystem::ScopedSetupSystem(SetupSystem system)
    : saved(std::move(setupSystem()))
{
    setupSystem() = std::move(system);
}

ScopedSetupSystem::~ScopedSetupSystem()
{
    setupSystem() = std::move(saved);
}
