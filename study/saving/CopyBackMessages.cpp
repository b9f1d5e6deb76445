// The texts of the copies between the working folder and the data folder.
#include "study/saving/CopyBackMessages.h"

#include "platform/files/VerifiedCopy.h"
#include "platform/text/VbText.h"

#include <QDir>

namespace copyerr = platform::copyerr;

namespace {

// Line break between the parts of a multi-line message (failure lists, advice, notes). Single-line
// sentences within one message are joined with no separator.
const QString crlf = QStringLiteral("\r\n");

// Paths are shown with the platform's separators, so on Windows the learner sees backslashes
// whatever form the caller passed.
QString native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

// Every time in these messages goes through this one format, so all notes show times alike.
QString shownTime(const QDateTime& t) { return platform::Format(t, QStringLiteral("yyyy/mm/dd hh:mm")); }

QString copyErrorMeaning(int error)
{
    // Each meaning begins with a full-width colon because copyFailureLine puts it directly after
    // the error number inside the brackets.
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
    // Numbers with no entry get an empty meaning, so the failure line shows only the number.
    default:
        return {};
    }
}

QString copyBackAdvice(const QStringList& failures)
{
    // The sentence saying the results wait safely in the working folder ends both kinds of advice.
    const QString safe = QStringLiteral("練習の結果は作業フォルダに安全に残っていて、そのときにコピーします。");
    // A full data folder is detected by searching the joined failure lines for the DiskFull
    // meaning that copyFailureLine embeds. Failures built another way are never matched. With the
    // default empty list the join is empty, so the general advice is returned.
    if (failures.join(QString()).contains(copyErrorMeaning(copyerr::DiskFull)))
        return QStringLiteral("データフォルダ（USBメモリなど）の要らないファイルを消すか、空きのあるものに替えてから、もう一度サインインして下さい。")
            + safe;
    return QStringLiteral("データフォルダ（USBメモリなど）を差し込んで書き込めるようにしてから、もう一度サインインして下さい。") + safe;
}

QString copyFailureLine(const QString& dataFile, int error, const QString& why)
{
    // Gives "path（エラー番号 N：meaning）", then CRLF and a full-width space that indents `why` on its
    // own line. A number with no meaning gives "path（エラー番号 N）".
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
    // Four wordings: behind (data folder put back) or changed by another computer, crossed with
    // which database is newer. Each template orders its arguments so every saved time sits beside
    // its own file. When the working one is newer, `kept` names the data folder's database;
    // otherwise it names this computer's.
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

QString otherDrillNotKept(const QDateTime& dataSaved)
{
    return QStringLiteral("データフォルダの学習データベースにはほかのパソコンでの練習（%1 保存）が入っていますが、"
                          "それを残しておくコピーを作れなかったので、置き換えていません。")
        .arg(shownTime(dataSaved));
}

QString damagedDataNotKept(const QString& data)
{
    return QStringLiteral("データフォルダの %1 は壊れていますが、それを残しておくコピーを作れなかったので、置き換えていません。")
        .arg(native(data));
}

QString damagedDataKept(const QString& kept)
{
    return QStringLiteral("データフォルダにあった学習データベースは壊れていました。壊れたファイルは %1 として残しました。")
        .arg(native(kept));
}

QString linesElsewhereText(const QDateTime& end, const QString& dataFolder, const QString& id)
{
    // An invalid `end` replaces the time with a phrase naming this computer's last drill.
    const QString when = end.isValid() ? shownTime(end) + QStringLiteral(" に終えた練習") : QStringLiteral("このパソコンの前回の練習");
    // %3 appears twice, so `id` completes both history file names.
    return QStringLiteral("%1の履歴の行（学習履歴と条件履歴）は作業フォルダに残っていなかったので、その練習を終えたときに %2 にあった"
                          "データフォルダ（別のUSBメモリなど）の LexaHistory%3 と LexaCond%3 にだけあります。")
        .arg(when, native(dataFolder), id);
}

// Without the base the merge cannot tell two drills' equal lines apart, and says so.
QString changesNote(const CopyBackChanges& changes)
{
    QString note;
    // Sentences are concatenated with no separator. When no field asks for a sentence, the result
    // stays empty, which callers take as nothing changed.
    if (changes.behind) {
        note = QStringLiteral("データフォルダ %1 の学習データには、このパソコンで前にコピーした練習の結果が入っていませんでした"
                              "（前の状態に戻されたか、別のデータフォルダかもしれません）。")
                   .arg(native(changes.dataFolder));
        // What became of the two databases is the conflict's to tell, and a failure's.
        if (changes.conflict.isEmpty() && changes.damaged.isEmpty() && !changes.failed)
            note += QStringLiteral("このパソコンの学習データをデータフォルダにコピーしました。");
    }
    // Order is fixed: damaged-database note, then the conflict, then where the lines are kept.
    note += changes.damaged + changes.conflict + changes.linesElsewhere;
    // One sentence per working history file whose lines were merged rather than written over.
    for (const QString& working : changes.lostLines)
        note += QStringLiteral("作業フォルダの %1 には、データフォルダからコピーした行の一部がなかったので、"
                               "上書きせずにデータフォルダの行と合わせました。")
                    .arg(native(working));
    // Without a base, equal lines were collapsed; the second sentence picks the reason. Either the
    // data folder's copy lacked the base (behind or baseNotHeld), or the record was missing or
    // unreadable.
    if ((changes.historiesMerged || !changes.conflict.isEmpty()) && changes.withoutBase)
        note += QStringLiteral("履歴ファイルには、データフォルダの行と作業フォルダの行を合わせて入れました。")
            + (changes.behind || changes.baseNotHeld ? QStringLiteral("データフォルダの履歴ファイルに前にコピーした時の行がなかったので、同じ内容の行は一つにしてあります。")
                              : QStringLiteral("前回コピーした時の記録が無いか読めなかったので、同じ内容の行は一つにしてあります。"));
    else if (changes.historiesMerged)
        note += changes.conflict.isEmpty() ? QStringLiteral("履歴ファイルには、ほかのパソコンでの練習の行も入れました。")
                                           : QStringLiteral("履歴ファイルには両方の練習の行を入れました。");
    return note;
}

QString lostDatabaseText(const QString& dataFolder, const QString& database)
{
    return QStringLiteral("データフォルダ %1 には、前回あった学習データベース %2 がありません。").arg(native(dataFolder), native(database));
}

// Appended after lostDatabaseText.
QString maybeAnotherDataFolder() { return QStringLiteral("（別のデータフォルダかもしれません。）"); }

QString damagedWorkingNotKept(const QString& working)
{
    return QStringLiteral("作業フォルダの学習データベース %1 が壊れていますが、それを残しておくコピーを作れなかったので、"
                          "どのファイルも置き換えていません。").arg(native(working));
}

QString damagedWorkingReplaced(const QString& working, const QString& data, const QDateTime& lastSave, const QString& kept)
{
    return QStringLiteral("作業フォルダの学習データベース %1 が壊れていたので、データフォルダの %2 を使います。"
                          "前回の練習（%3）の結果はその中にありません。壊れたファイルは %4 として残しました。")
        .arg(native(working), native(data), shownTime(lastSave), native(kept));
}

QString historiesNotCopied(const QString& message, const QStringList& failures)
{
    // Layout: caller's message, the sentence, then each failure on its own line.
    return message + crlf + QStringLiteral("履歴ファイルをデータフォルダにコピーできませんでした。作業フォルダの履歴ファイルはそのままにしてあります。")
        + crlf + failures.join(crlf);
}

QString carriedOver(const QString& dataFolder)
{
    return QStringLiteral("前回の練習の結果がデータフォルダ %1 にコピーされていなかったので、今コピーしました。").arg(native(dataFolder));
}

QString carryOverFailed(const QStringList& failures, const QString& workingFolder, const QString& changes)
{
    // Headline, the failures, the folder sign-in continues with, then advice. That advice is
    // chosen from the same failures, so a full data folder changes it.
    QString message = QStringLiteral("前回の練習の結果をデータフォルダにコピーできませんでした。") + crlf + failures.join(crlf) + crlf
        + QStringLiteral("作業フォルダ %1 の新しい学習データのままサインインします。").arg(native(workingFolder)) + crlf
        + copyBackAdvice(failures);
    // The changes note is added only when non-empty, so the message never ends in a bare CRLF.
    if (!changes.isEmpty())
        message += crlf + changes;
    return message;
}

QString standInNote(const QString& data, const QString& working, const QDateTime& saved)
{
    // Warns that drills done later on other computers may be missing from the working copy.
    return QStringLiteral("データフォルダの学習データベース %1 が壊れていたので、作業フォルダの %2（%3 保存）を使います。"
                          "それより後にほかのパソコンで練習した結果は入っていないことがあります。")
        .arg(native(data), native(working), shownTime(saved));
}

// Exactly one of standInKept or standInNotReplaced follows standInNote, depending on whether the
// damaged file could be kept.
QString standInKept(const QString& kept) { return QStringLiteral("壊れたファイルは %1 として残しました。").arg(native(kept)); }

QString standInNotReplaced() { return QStringLiteral("データフォルダの壊れたファイルは、置き換えられなかったのでそのままです。"); }
