// Relocating the learner's data folder: the access code, the destination, the whole-folder copy and
// the rewrite of the allocation file.
#include "startup/Relocation.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "startup/AllocationFile.h"
#include "startup/FileCopy.h"
#include "study/saving/CopyBackMessages.h"

#include <QDir>
#include <QFileInfo>

#include <sodium.h>

using platform::dialogs;
namespace mb = platform::mb;

namespace {

// Compares the UTF-8 bytes of the two texts. Texts of different byte lengths fail at once; texts
// of equal length go through sodium_memcmp, which takes the same time wherever the bytes differ.
bool sameText(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return x.size() == y.size() && sodium_memcmp(x.constData(), y.constData(), size_t(x.size())) == 0;
}

}  // namespace

bool relocationCodeAccepted(const QString& answer, const QString& accessCode)
{
    if (answer.isEmpty() || accessCode.isEmpty())
        return false;
    // For example, code "Lexa" gives "LexA". A last character with no case, such as "7", comes
    // back unchanged, so both comparisons test the same text.
    QString otherCase = accessCode;
    QChar& last = otherCase[otherCase.size() - 1];
    last = last.isUpper() ? last.toLower() : last.toUpper();
    // Both comparisons always run, because sameText is evaluated before the || with the earlier
    // result, whichever of the two matches.
    bool accepted = sameText(answer, accessCode);
    accepted = sameText(answer, otherCase) || accepted;
    return accepted;
}

QString relocationDestination(const QString& chosenFolder)
{
    // For example, "E:\" becomes "E:\LumoraPersonalData" directly; a folder without a trailing
    // separator goes through join, which adds one separator.
    if (chosenFolder.endsWith(u'\\') || chosenFolder.endsWith(u'/'))
        return chosenFolder + QStringLiteral("LumoraPersonalData");
    return platform::ProgramPaths::join(chosenFolder, QStringLiteral("\\LumoraPersonalData"));
}

QString relocationCopyFailedText(const TreeCopyResult& copied, const QString& source)
{
    const QString crlf = QStringLiteral("\r\n");
    // The message is built in this order: the failed path, the error number and its meaning, the
    // system's reason, the unchanged place, then advice. Only full disks and permission, path or
    // verify errors get advice.
    QString text = QDir::toNativeSeparators(copied.failedPath)
        + (copied.folderNotMade ? QStringLiteral(" を作れませんでした。") : QStringLiteral(" をコピーできませんでした。"));
    text += crlf + QStringLiteral("（エラー番号 %1%2）").arg(copied.error).arg(copyErrorMeaning(copied.error));
    const bool full = copied.error == copyerr::DiskFull;
    // The system reason is left out when it is zero or when the disk is full.
    if (copied.cause != 0 && !full)
        text += crlf + QStringLiteral("システムからの理由：") + qt_error_string(copied.cause);
    text += crlf + QStringLiteral("配置場所は %1 のままです。").arg(QDir::toNativeSeparators(source));
    if (full)
        text += crlf + QStringLiteral("コピー先（USBメモリなど）の要らないファイルを消すか、空きのあるものに替えてから、もう一度「実行」して下さい。");
    else if (copied.error == copyerr::PermissionDenied || copied.error == copyerr::PathNotFound || copied.error == copyerr::VerifyFailed)
        text += crlf + QStringLiteral("コピー先（USBメモリなど）を差し込んで書き込めるようにしてから、もう一度「実行」して下さい。");
    return text;
}

RelocationResult relocatePersonalData(const QString& chosenFolder, const CopyProgress& progress)
{
    RelocationResult r;
    if (chosenFolder.isEmpty())
        return r;
    r.destination = relocationDestination(chosenFolder);
    QStringList lines;
    // The first line of the allocation file is the current place. An unreadable or empty file
    // stops here before any check or copy.
    if (!platform::readCp932Lines(allocationFilePath(), lines).ok() || lines.isEmpty()) {
        r.outcome = RelocationOutcome::Unchanged;
        return r;
    }
    const QString source = lines.first();
    if (platform::ProgramPaths::sameFolder(r.destination, source)) {
        dialogs().MsgBox(QStringLiteral("コピーできません。送り側と受け側のフォルダが同じです。"));
        r.outcome = RelocationOutcome::SameFolder;
        return r;
    }
    if (platform::ProgramPaths::isWithin(r.destination, source)) {
        dialogs().MsgBox(QStringLiteral("コピーできません。受け側のフォルダが送り側のフォルダの中にあります。"));
        r.outcome = RelocationOutcome::InsideSource;
        return r;
    }
    // The history line is written before the copy, so a failed history write stops with nothing
    // copied.
    if (!appendAllocationHistory(r.destination)) {
        r.outcome = RelocationOutcome::Unchanged;
        return r;
    }
    // This is set before the overwrite question, so answering No also returns CopyFailed.
    r.outcome = RelocationOutcome::CopyFailed;
    // Hidden and system entries count as well, so a folder that shows nothing in a listing can
    // still ask.
    if (!QDir(r.destination).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        && dialogs().MsgBox(r.destination + QStringLiteral(" にはすでにファイルがあります。上書きしますか。"), mb::YesNo) != mb::Yes)
        return r;
    const TreeCopyResult copied = copyFolderTree(source, r.destination, progress);
    if (!copied.ok) {
        // A cancelled copy gets no message; a source file that could not be read gets its own
        // message instead of the general one.
        if (copied.unreadable)
            dialogs().MsgBox(copied.failedPath
                             + QStringLiteral(" が壊れていて読めないので、%1 にある同じ名前のファイルを置き換えませんでした。配置場所は %2 のままです。")
                                   .arg(r.destination, source));
        else if (!copied.cancelled)
            dialogs().MsgBox(relocationCopyFailedText(copied, source));
        return r;
    }
    // The allocation file is rewritten only after a full copy. While this rewrite fails, the old
    // place stays in use even though the copy exists.
    if (!rewriteAllocationFile(r.destination)) {
        dialogs().MsgBox(QStringLiteral("個人データは %1 にコピーしましたが、配置ファイル %2 を書き換えられませんでした。")
                             .arg(r.destination, allocationFilePath())
                         + QStringLiteral("\r\n配置場所は %1 のままです。").arg(source));
        r.outcome = RelocationOutcome::RewriteFailed;
        return r;
    }
    dialogs().MsgBox(r.destination + QStringLiteral(" に個人用ベータベースを配置しました。"));
    r.outcome = RelocationOutcome::Relocated;
    return r;
}
