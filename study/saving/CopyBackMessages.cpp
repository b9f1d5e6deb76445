// The texts of the copies between the working folder and the data folder.
#include "study/saving/CopyBackMessages.h"

#include "platform/files/VerifiedCopy.h"
#include "platform/text/VbText.h"

#include <QDir>

namespace copyerr = platform::copyerr;

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString shownTime(const QDateTime& t) { return platform::Format(t, QStringLiteral("yyyy/mm/dd hh:mm")); }

}  // namespace

QString copyErrorMeaning(int error)
{
    switch (error) {
    case copyerr::PermissionDenied:
        return QStringLiteral("：書き込みが許可されていないか、ファイルが使用中です");
    case copyerr::PathNotFound:
        return QStringLiteral("：フォルダが見つかりません。USBメモリなどが抜かれているかもしれません");
    case copyerr::VerifyFailed:
        return QStringLiteral("：書き込んだ内容を読み返すと違っていました");
    case copyerr::FileNotFound:
        return QStringLiteral("：ファイルが見つかりません");
    case copyerr::DiskFull:
        return QStringLiteral("：データフォルダ（USBメモリなど）に空きがありません");
    default:
        return {};
    }
}

QString copyBackAdvice(const QStringList& failures)
{
    const QString safe = QStringLiteral("練習の結果は作業フォルダに安全に残っていて、そのときにコピーします。");
    if (failures.join(QString()).contains(copyErrorMeaning(copyerr::DiskFull)))
        return QStringLiteral("データフォルダ（USBメモリなど）の要らないファイルを消すか、空きのあるものに替えてから、もう一度サインインして下さい。")
            + safe;
    return QStringLiteral("データフォルダ（USBメモリなど）を差し込んで書き込めるようにしてから、もう一度サインインして下さい。") + safe;
}

QString copyFailureLine(const QString& dataFile, int error, const QString& why)
{
    return QStringLiteral("%1（エラー番号 %2%3）\r\n　").arg(native(dataFile)).arg(error).arg(copyErrorMeaning(error)) + why;
}

QString stillInWorking(const QString& working)
{
    return QStringLiteral("新しい内容は %1 に残っています。").arg(native(working));
}

QString damagedNotCopied(const QString& working)
{
    return QStringLiteral("作業フォルダの %1 が壊れていて読めないので、コピーしていません。").arg(native(working));
}

QString keptApartNote(bool behind, bool workingIsNewer, const QString& kept, const QString& goesOn, const QDateTime& workingSaved,
                      const QDateTime& dataSaved)
{
    if (behind)
        return workingIsNewer
            ? QStringLiteral("データフォルダにあった学習データベース（%1 保存）は %2 として残しました。このパソコンの練習（%3 保存）は %4 にあり、"
                             "こちらで続けます。")
                  .arg(shownTime(dataSaved), native(kept), shownTime(workingSaved), native(goesOn))
            : QStringLiteral("このパソコンの学習データベース（%1 保存）は %2 として残しました。データフォルダにあった新しい方の %3（%4 保存）で"
                             "続けます。")
                  .arg(shownTime(workingSaved), native(kept), native(goesOn), shownTime(dataSaved));
    return workingIsNewer
        ? QStringLiteral("データフォルダの学習データベースにはこのパソコンにない練習（%1 保存）が入っていたので、"
                         "%2 として残しました。このパソコンの練習（%3 保存）は %4 にあり、こちらで続けます。")
              .arg(shownTime(dataSaved), native(kept), shownTime(workingSaved), native(goesOn))
        : QStringLiteral("このパソコンの前回の練習（%1 保存）は、データフォルダの学習データベースにほかのパソコンでの"
                         "新しい練習（%2 保存）が入っていたので、%3 として残しました。新しい方の %4 で続けます。")
              .arg(shownTime(workingSaved), shownTime(dataSaved), native(kept), native(goesOn));
}
