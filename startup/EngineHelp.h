// The database engine's help: where its library and our registration program live, the steps for
// registering by hand, and the automatic registration.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

struct EngineHelpPaths {
    QString engineLibraryName;  // "libsqlcipher.so.0"
    QString sharedLibrary;      // the library in the engine's shared folder, as searched and copied to
    QString shippedLibrary;     // the copy shipped beside the program
    QString registrarFirst;     // our registration program beside the program
    QString registrarSecond;    // ... or where an installed system keeps it
};

EngineHelpPaths engineHelpPaths();
// The command that registers the shared library by hand (program and argument quoted).
QString manualRegistrationCommand(const EngineHelpPaths& paths);
// The four pieces of the help text, joined by CR LF.
QString engineHelpText(const EngineHelpPaths& paths);

// Starts a program without a shell and without waiting; returns its process id, 0 when it did not start.
using StartDetached = std::function<qint64(const QString& program, const QStringList& arguments)>;
qint64 startDetachedProcess(const QString& program, const QStringList& arguments);

// The automatic registration after the learner's Yes: finds (or copies) the library, checks that it
// loads as the engine, starts the registration program and tells the learner how it went. The
// program ends afterwards whatever happened.
void registerEngineAutomatically(const EngineHelpPaths& paths, const StartDetached& start);

// What the registration program does: records `library` as the engine to load once it loads as one.
// Returns 0, or 1 with `why` set.
int recordEngineLibrary(const QString& library, QString& why);
