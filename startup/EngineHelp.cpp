// The database engine's help: where its library and our registration program live, the steps for
// registering by hand, and the automatic registration.
#include "startup/EngineHelp.h"

#include "platform/Settings.h"
#include "platform/db/SqlCipherApi.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/ProgramPaths.h"
#include "startup/FileCopy.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

using platform::dialogs;
using platform::ProgramPaths;

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString registrarName = QStringLiteral("LumoraRegisterEngine");
const QString engineSettingKey = QStringLiteral("engine/sqlcipher_library");

// Quoting keeps a path with blanks as one argument in the command the learner types.
QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

bool isExecutableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

void registrationFailed()
{
    dialogs().MsgBox(QStringLiteral("登録に失敗しました。手動で登録して下さい。"));
}

}  // namespace

// The shared library lives under the per-user data folder. Its delivered copy and the first
// registrar sit beside the program, and the second registrar sits in a fixed system folder.
// registerEngineAutomatically tries the two registrars in that order.
EngineHelpPaths engineHelpPaths()
{
    EngineHelpPaths p;
    p.engineLibraryName = QStringLiteral("libsqlcipher.so.0");
    p.sharedLibrary = ProgramPaths::userDataFolder() + QStringLiteral("/engine/") + p.engineLibraryName;
    p.shippedLibrary = ProgramPaths::shipped(QStringLiteral("\\") + p.engineLibraryName);
    p.registrarFirst = ProgramPaths::shipped(QStringLiteral("\\") + registrarName);
    p.registrarSecond = QStringLiteral("/usr/libexec/lumora/") + registrarName;
    return p;
}

// The command shown to the learner always names the first registrar, with the shared library as
// its only argument.
QString manualRegistrationCommand(const EngineHelpPaths& paths)
{
    return quoted(paths.registrarFirst) + QLatin1Char(' ') + quoted(paths.sharedLibrary);
}

QString engineHelpText(const EngineHelpPaths& paths)
{
    return QStringLiteral("アプリケーションの一覧から「端末」（ターミナル）を開く") + crlf
           + QStringLiteral("端末のコマンド行（$ の後）に") + crlf + manualRegistrationCommand(paths) + crlf
           + QStringLiteral("を入力して（又はコピー・貼り付けして）Enter キーを押して下さい。");
}

// Output and errors go to the null device, so the detached process writes nothing to this
// program's streams. The result is its process id, or 0 when it could not start, and
// registerEngineAutomatically reads 0 as failure.
qint64 startDetachedProcess(const QString& program, const QStringList& arguments)
{
    qint64 pid = 0;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached(&pid) ? pid : 0;
}

void registerEngineAutomatically(const EngineHelpPaths& paths, const StartDetached& start)
{
    // The library is looked for once more after one copy; a copy that does not help ends the search.
    if (!QFileInfo(paths.sharedLibrary).isFile()) {
        dialogs().MsgBox(paths.sharedLibrary + QStringLiteral(" が見つかりません。"));
        // The folder is made first so the copy has somewhere to go. The file is checked again
        // after the copy, so a copy that reports no error but leaves no file still ends the
        // search.
        QDir().mkpath(QFileInfo(paths.sharedLibrary).absolutePath());
        if (copyFileOver(paths.shippedLibrary, paths.sharedLibrary) != copyerr::None
            || !QFileInfo(paths.sharedLibrary).isFile()) {
            registrationFailed();
            return;
        }
    }
    QString why;
    // Loading shows the library works before any registrar is started; the reason in `why` is not
    // shown to the learner.
    if (!platform::sqlcipher::load(paths.sharedLibrary, &why)) {
        registrationFailed();
        return;
    }
    // The registrar beside the program wins over the system one, and a file that exists but cannot
    // be executed is passed over.
    QString registrar;
    if (isExecutableFile(paths.registrarFirst)) {
        registrar = paths.registrarFirst;
    } else if (isExecutableFile(paths.registrarSecond)) {
        registrar = paths.registrarSecond;
    } else {
        dialogs().MsgBox(registrarName + QStringLiteral(" が ") + QFileInfo(paths.registrarSecond).absolutePath()
                         + QStringLiteral(" にありません。手動で登録して下さい。"));
        return;
    }
    // `start` is passed in so the way the process starts can be replaced. A non-zero id counts as
    // success, and the learner is asked to run the program again.
    if (start(registrar, {paths.sharedLibrary}) != 0)
        dialogs().MsgBox(QStringLiteral("正常に登録しました。終了後再度実行して下さい。"));
    else
        registrationFailed();
}

int recordEngineLibrary(const QString& library, QString& why)
{
    // The absolute path is what gets checked and stored, so the stored value does not depend on
    // the working folder. The result is 0 on success and 1 on any failure, with `why` saying what
    // failed.
    const QString path = QFileInfo(library).absoluteFilePath();
    if (!QFileInfo(path).isFile()) {
        why = path + QStringLiteral(" が見つかりません。");
        return 1;
    }
    if (!platform::sqlcipher::load(path, &why))
        return 1;
    // The setting is written only after the library has loaded, so a library that fails to load is
    // never recorded.
    if (!platform::UserSettings::setValue(engineSettingKey, path)) {
        why = platform::UserSettings::filePath() + QStringLiteral(" に書き込めません。");
        return 1;
    }
    return 0;
}
