// What the installer installs on each release it supports, and the command line of each step.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One step: the product's package file from the installer's own folder, or packages from the archive.
struct InstallStep {
    QString name;         // how the learner's messages name the step
    QString packageFile;  // a file name in the installer's folder, or ""
    QStringList packages; // archive package names
};

// The package file as the build named it ("lumora_1.0.0_amd64.deb").
QString productPackageFileName();

// The steps of a release in the order they run; empty for a release we do not install on. The name is
// compared exactly ("Debian GNU/Linux 12").
QList<InstallStep> installSequence(const QString& productName);

// The programs a step starts. Absolute paths, so that no search path decides which program runs.
struct StepPrograms {
    QString pkexec = QStringLiteral("/usr/bin/pkexec");
    QString env = QStringLiteral("/usr/bin/env");
    QString aptGet = QStringLiteral("/usr/bin/apt-get");
};

struct StepCommand {
    QString program;
    QStringList arguments;
};

// apt-get install of the step, behind the administrator prompt unless we already are root. pkexec
// clears the environment, so the non-interactive front end goes in through env. The package file is
// one argument whatever characters its folder holds.
StepCommand stepCommand(const InstallStep& step, const QString& setupFolder, bool asRoot, const StepPrograms& programs);

// The package file of a step in the installer's folder ("" for a step of archive packages only).
QString stepPackagePath(const InstallStep& step, const QString& setupFolder);
