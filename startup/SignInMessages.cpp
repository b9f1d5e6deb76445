// The sign-in's texts.
#include "startup/SignInMessages.h"

#include "platform/text/VbText.h"
#include "study/saving/WorkingCopies.h"

#include <QDir>

namespace {

const QString crlf = QStringLiteral("\r\n");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

}  // namespace

QString userIdTooLongMessage(const QString& userIdBox)
{
    return QStringLiteral("ユーザーＩＤ ") + quoted(userIdBox) + QStringLiteral(" は長すぎます。8文字以下にして下さい。");
}

QString userIdNotAllowedMessage(const QString& userIdBox)
{
    return QStringLiteral("ユーザーＩＤ ") + quoted(userIdBox)
        + QStringLiteral(" は使えません。半角の英字、数字、「-」と「_」で8文字以下にして下さい。");
}

QString databaseNotOpenedMessage(const QString& path, int errNo, const QString& damagedLine)
{
    QString message = QStringLiteral("ユーザーIDを入れ直してください。") + crlf + path
        + (damagedLine.isEmpty() ? QStringLiteral(" : not found    Err.Number=") : QStringLiteral(" : damaged    Err.Number="))
        + platform::Str(errNo);
    if (!damagedLine.isEmpty())
        message += crlf + damagedLine;
    return message;
}

QString signedInElsewhereMessage(const QString& id)
{
    return QStringLiteral("ユーザーID ") + quoted(id) + QStringLiteral(" は、このパソコンで動いているもう一つの Lumora でサインインしています。")
        + crlf + QStringLiteral("そちらを終了してから、もう一度サインインして下さい。");
}

QString noFileLocksMessage(const QString& workingFolder)
{
    return QStringLiteral("作業フォルダ %1 はファイルをロックできない場所なので、同じ学習者が二つの Lumora で同時に"
                          "サインインしても止められません。")
               .arg(native(workingFolder))
        + crlf + QStringLiteral("Lumora を同時に二つ起動しないで下さい。");
}

QString lockUnusableMessage(const QString& lockPath, const QString& workingFolder, bool missing, bool isFolder)
{
    const QString what = missing
        ? QStringLiteral("作業フォルダ %1 に書き込めるようにしてから、もう一度サインインして下さい。").arg(native(workingFolder))
        : isFolder ? QStringLiteral("同じ名前のフォルダがあります。そのフォルダを別の場所に移すか削除してから、もう一度サインインして下さい。")
                   : QStringLiteral("そのファイルを削除してから（削除できないときは管理者に頼んで下さい）、もう一度サインインして下さい。");
    return QStringLiteral("サインイン中の印にするファイル %1 を開くことも作り直すこともできないので、サインインできません。").arg(lockPath)
        + crlf + what + crlf + QStringLiteral("学習データは変更していません。");
}

QString unregisteredMessage(const QString& userIdBox)
{
    return QStringLiteral("ユーザーID ") + quoted(userIdBox) + QStringLiteral(" は未登録です。");
}

QString unregisteredLostLine(const QString& lostNote, const QString& workingFolder)
{
    return lostNote + QStringLiteral("データフォルダ（USBメモリなど）が前と同じものか確かめて下さい。") + crlf
        + QStringLiteral("作業フォルダ %1 の学習データは変更していません。").arg(native(workingFolder));
}

QString dataFolderGoneMessage(const QString& dataFolder, const QString& workingFolder)
{
    return QStringLiteral("データフォルダ %1 が見つからないので、作業フォルダ %2 の新しい学習データのままサインインします。")
               .arg(native(dataFolder), native(workingFolder))
        + crlf + QStringLiteral("前回の練習の結果は、次にデータフォルダが使えるときにコピーします。");
}

QString workingCopyInUseMessage(const QString& workingCopy)
{
    return workingCopy + QStringLiteral(" が誤って使用中になっています。消去しました。");
}

QString copyInFailedMessage(const QString& source, const QString& workingFolder)
{
    return QStringLiteral("%1 を作業フォルダ %2 にコピーできませんでした。").arg(source, workingFolder) + crlf
        + QStringLiteral("サインインを中止しました。学習データは変更していません。");
}

QString workingCopyMissingMessage(const QString& workingCopy)
{
    return QStringLiteral("ユーザーIDを入れ直してください。") + crlf + workingCopy + QStringLiteral(" : not found");
}

QString passwordQuestion(const QString& passwordBox) { return QStringLiteral("パスワードは「") + passwordBox + QStringLiteral("」です。"); }

QString wrongPasswordMessage() { return QStringLiteral("パスワードを入れ直してください。"); }

QString logonRowUnreadableMessage(const QString& workingCopy)
{
    return QStringLiteral("個人データベース %1 のパスワードの行を読み込めません。").arg(workingCopy);
}

QString passwordNotStoredLine() { return QStringLiteral("パスワードを登録できませんでした。"); }

QString tableUnopenableMessage(const QString& workingCopy, int errNo)
{
    return QStringLiteral("個人データベース %1 の表 BDIC を開けません。（エラー番号 %2）").arg(workingCopy).arg(errNo) + crlf
        + QStringLiteral("学習データは変更していません。");
}

QString backupNotUpdatedMessage(const QString& database, const QString& backup)
{
    return QStringLiteral("%1 に読めない部分があるため、バックアップ %2 を更新しませんでした。").arg(database, backup);
}

QString keptLinesNotCopiedMessage(const QStringList& failures, const QStringList& waitingDrills, const QString& workingFolder)
{
    QString message = QStringLiteral("学習データベースに残っていた練習の履歴の行を、データフォルダの履歴ファイルに書き込めませんでした。") + crlf
        + failures.join(crlf) + crlf;
    if (!waitingDrills.isEmpty())
        message += QStringLiteral("次に終えた練習の行は作業フォルダ %1 の履歴ファイルにあります：%2")
                       .arg(QDir::toNativeSeparators(workingFolder), waitingDrills.join(QStringLiteral("、")))
            + crlf;
    return message + copyBackAdvice(failures);
}
