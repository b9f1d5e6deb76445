// The sign-in's message about the key setting "Lumora.ini".
#include "startup/KeySetting.h"

#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>

using platform::KeySetting;
using platform::ProgramSettings;

// Empty when the setting is Ok; otherwise four parts joined by CR LF: what is wrong, the settings
// file's path, why the study database could not be opened (data unchanged), and what to do.
QString keySettingMessage()
{
    const KeySetting state = ProgramSettings::studyDbPasswordState();
    if (state == KeySetting::Ok)
        return {};
    const QString path = ProgramSettings::filePath();
    const QString folder = QFileInfo(path).absolutePath();
    QString what;
    QString todo;
    switch (state) {
    // Only this case names the program folder, taken from the settings file's own path.
    case KeySetting::Missing:
        what = QStringLiteral("設定ファイル Lumora.ini が見つかりません。");
        todo = QStringLiteral("Lumora.ini をプログラムのフォルダ %1 に戻すか、Lumora をインストールし直してから、"
                              "もう一度サインインしてください。").arg(folder);
        break;
    case KeySetting::Unreadable:
        what = QStringLiteral("設定ファイル Lumora.ini を読み込めません。");
        todo = QStringLiteral("Lumora.ini が読み取りのできるファイルかを確かめるか、Lumora をインストールし直してから、"
                              "もう一度サインインしてください。");
        break;
    // Every state other than Ok, Missing and Unreadable lands here, with the text for a file that
    // lacks the password.
    default:
        what = QStringLiteral("設定ファイル Lumora.ini に学習データベースのパスワード（[database] の password）がありません。");
        todo = QStringLiteral("Lumora をインストールし直して Lumora.ini を元に戻してから、もう一度サインインしてください。");
        break;
    }
    const QString crlf = QStringLiteral("\r\n");
    return what + crlf + path + crlf
        + QStringLiteral("学習データベースはこのファイルにあるパスワードで開くため、開けませんでした。学習データは変更していません。")
        + crlf + todo;
}

// Four lines joined by CR LF: the refusal naming `database` with native separators, the settings
// file's path, the note that the backup fails too, and what to do.
QString keyRefusedMessage(const QString& database)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("設定ファイル Lumora.ini のパスワード（[database] の password）では学習データベース %1 を開けません。")
               .arg(QDir::toNativeSeparators(database))
        + crlf + ProgramSettings::filePath() + crlf
        + QStringLiteral("バックアップも同じく開けないので、Lumora.ini のパスワードが変わったものと思われます。学習データは変更していません。")
        + crlf + QStringLiteral("Lumora.ini を元に戻すか、Lumora をインストールし直してから、もう一度サインインしてください。");
}
