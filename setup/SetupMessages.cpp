// The installer's texts.
#include "setup/SetupMessages.h"

#include "setup/AptLock.h"
#include "setup/PackageCheck.h"
#include "setup/SetupEvent.h"
#include "setup/SetupText.h"

#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iterator>

namespace {

// Ends most failure messages after a blank line. failuresInTurn recognises it there and drops it
// from the first of two messages.
constexpr std::string_view stopping = "インストールを中止します。";
constexpr std::string_view copyAgain =
    "何もインストールしていません。リリースフォルダーをもう一度まるごとコピーしてから、LumoraSetup を起動してください。";

// A holder for which waitsWithoutLimit holds is named as "another <holder>". No holder gives a
// generic "another program", and any other holder is put in brackets after those words.
std::string otherProgram(const std::string& holder)
{
    if (waitsWithoutLimit(holder))
        return "もう一つの " + holder + " ";
    return holder.empty() ? "ほかのプログラム" : withArgs("ほかのプログラム（%1）", {holder});
}

// "5 分" for whole minutes, else seconds.
std::string durationText(int seconds)
{
    // 300 gives "5 分" and 90 gives "90 秒". Zero gives "0 秒", because only positive whole minutes
    // are shown as minutes.
    return seconds > 0 && seconds % 60 == 0 ? std::to_string(seconds / 60) + " 分" : std::to_string(seconds) + " 秒";
}

std::string manualCommandOffer(const ManualInstall& manual)
{
    // The command stands alone on its own line, so wholeParts treats it as a command line and
    // keeps its words whole.
    return withArgs("端末で次のコマンドを実行してインストールすることもできます：\n%1\n%2", {manual.command, manualCommandHow(manual)});
}

// The step failed: after what failed it (apt, dpkg or PackageKit), its own words when it gave any.
std::string failedMessage(const std::vector<InstallStep>& steps, int step, Elevation route, std::string_view after,
                          std::string_view source, const std::string& words, const std::string& command = {})
{
    // "after" is the exit code in brackets on the apt/dpkg route and empty on the PackageKit
    // route. The source's own words get their own section only when there are any.
    std::string text = withArgs("%1に失敗しました。%2\n", {stepWhat(steps, step, route, command), after});
    if (!words.empty())
        text += withArgs("\n%1 の説明：\n%2\n", {source, words});
    return text + '\n' + std::string(stopping);
}

// Who asks for which password when a command is typed as this system allows.
std::string passwordHow(const ManualInstall& manual)
{
    // withSudo decides between the user's own password through sudo and root's password through
    // su, matching the two forms finishingCommand writes.
    return manual.withSudo ? "sudo があなたのパスワードを尋ねます。"
                           : "このユーザーは sudo を使えないため、su が root（管理者）のパスワードを尋ねます。";
}

// What is left unfinished is finished by LumoraSetup started again, or by the command typed as this
// system allows; on the PackageKit route dpkg's journal only by the command (the daemon's repair reads
// no journal, and apt refuses every other transaction until it is written back).
std::string finishingAdvice(const ManualInstall& manual, std::string_view them, bool daemonCannot)
{
    // With daemonCannot, the only way offered is the typed command, and a restart follows it.
    // Otherwise starting LumoraSetup again is offered first, with the command as an alternative.
    if (daemonCannot)
        return withArgs("このシステムでインストールに使う PackageKit のデーモンでは、%1を仕上げられません。"
                        "端末で次のコマンドを実行して仕上げてから、もう一度 LumoraSetup を起動してください：\n%2",
                        {them, finishingCommand(manual)});
    return withArgs("もう一度 LumoraSetup を起動すると、%1を先に仕上げてから続けます（失敗の原因が残っていれば、それを取り除いてから起動してください）。"
                    "端末で次のコマンドを実行して仕上げることもできます：\n%2",
                    {them, finishingCommand(manual)});
}

// What to do about a folder that could not be written, as far as the system's reason tells.
std::string writeAdvice(int errorNumber)
{
    // Groups errno values by what the learner can check: no space or quota, no permission, a
    // read-only disk, or a missing folder. Any other errno gets only the advice to start again.
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return "このフォルダーのあるディスクの空き領域を確かめてから、もう一度 LumoraSetup を起動してください。";
    case EACCES:
    case EPERM:
        return "このフォルダーにファイルを作る権限があるかを確かめてから、もう一度 LumoraSetup を起動してください。";
    case EROFS:
        return "このフォルダーのあるディスクが読み取り専用になっていないかを確かめてから、もう一度 LumoraSetup を起動してください。";
    case ENOENT:
    case ENOTDIR:
        return "このフォルダーがあるかを確かめてから、もう一度 LumoraSetup を起動してください。";
    default:
        return "もう一度 LumoraSetup を起動してください。";
    }
}

// SHA256SUMS is at fault: the fault, and that nothing is installed without the check.
std::string listFaultMessage(const std::string& fault)
{
    // The list's fault comes first, then why nothing is installed, then copyAgain.
    return withArgs("%1\nパッケージファイルが壊れていないかを確かめられないため、インストールしません。\n\n%2", {fault, copyAgain});
}

}  // namespace

std::string stepShortName(int step)
{
    // Used only for steps outside the list. Any number that is neither repair step, updateStep
    // included, is named the package lists' update.
    if (step == leftoverRepairStep)
        return "失敗した手順がやり残したパッケージの設定";
    return step == repairStep ? "中断されたインストールの仕上げ" : "パッケージ一覧の更新";
}

std::string stepWhat(const std::vector<InstallStep>& steps, int step, Elevation route, const std::string& command)
{
    // Negative steps and numbers past the list are named by stepShortName. The how in brackets is
    // "PackageKit" on that route, otherwise the command the route runs, and a given command
    // replaces it (for example apt-get -f install after dpkg).
    if (step < 0 || size_t(step) >= steps.size()) {
        const bool packageKit = route == Elevation::PackageKit;
        const bool repair = step == repairStep || step == leftoverRepairStep;
        const char* how = repair ? (packageKit ? "PackageKit" : "dpkg --configure -a")
                                 : (packageKit ? "PackageKit" : "apt-get update");
        return withArgs("%1（%2）", {stepShortName(step), command.empty() ? std::string(how) : command});
    }
    const InstallStep& s = steps[size_t(step)];
    // Shown counting from one: step 0 of three steps reads "手順 1/3".
    return withArgs("手順 %1/%2「%3」（%4）のインストール",
                    {std::to_string(step + 1), std::to_string(steps.size()), s.name, stepItems(s)});
}

// A path as a message shows it. A folder name that is no UTF-8 most often comes from a zip made on
// Japanese Windows, so it is shown as code page 932 reads it (the name the learner gave it there);
// a name that is not that either (EUC-JP, Latin-1) is shown with all its bytes outside ASCII written
// "\xNN", readable and exact where replacement characters would show only boxes (a part of it that
// happens to be UTF-8 would be a guess, often in a wrong script).
std::string shownPath(const std::string& path)
{
    std::string text;
    std::size_t begin = 0;
    // Each "/"-separated name is judged on its own, so one non-UTF-8 folder does not change how
    // the others show. The <= lets a trailing empty name through, so "a/" comes back as "a/" and
    // "" as "".
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        // Tried in turn: valid UTF-8 as it is, then CP932 through g_convert (which returns null
        // when the bytes are not CP932), then the escaped bytes.
        if (g_utf8_validate(name.data(), gssize(name.size()), nullptr)) {
            text += name;
        } else if (gchar* shown = g_convert(name.data(), gssize(name.size()), "UTF-8", "CP932", nullptr, nullptr, nullptr)) {
            text += shown;
            g_free(shown);
        } else {
            text += bytesEscaped(name);
        }
        // A "/" is added only where one was found, never after the last name.
        if (end < path.size())
            text += '/';
        begin = end + 1;
    }
    return text;
}

std::string missingFileMessage(const std::string& fileName, const std::string& folder)
{
    return withArgs("%1 が、LumoraSetup のフォルダー\n%2\nにありません。\n\n"
                    "リリースフォルダーをまるごとコピーしてから、もう一度 LumoraSetup を起動してください。",
                    {fileName, folder});
}

std::string damagedPackageMessage(const std::string& fileName, const std::string& folder)
{
    return withArgs("パッケージファイル %1 が壊れています。\n"
                    "リリースフォルダー\n%2\nの %3 に記された SHA-256 と一致しません（コピーが途中で切れたか、中身が変わったか、別のファイルです）。\n\n%4",
                    {fileName, folder, checksumFileName, copyAgain});
}

std::string unreadablePackageMessage(const std::string& fileName, const std::string& folder, const std::string& why)
{
    return withArgs("パッケージファイル %1 を読めませんでした。（%3）\nリリースフォルダー\n%2\nにあるファイルです。\n\n%4",
                    {fileName, folder, why, copyAgain});
}

std::string checksumListMessage(const std::string& fileName, const std::string& folder, const std::string& why)
{
    // An empty why means the list was read but has no line for the file; otherwise why gives the
    // reason reading it failed.
    const std::string fault =
        why.empty() ? withArgs("リリースフォルダー\n%1\nの %2 に、パッケージファイル %3 の SHA-256 が記されていません（空のファイルか、別のファイルの一覧です）。",
                               {folder, checksumFileName, fileName})
                    : withArgs("リリースフォルダー\n%1\nの %2 を読めませんでした。（%3）", {folder, checksumFileName, why});
    return listFaultMessage(fault);
}

std::string contradictoryListMessage(const std::string& fileName, const std::string& folder)
{
    return listFaultMessage(withArgs("リリースフォルダー\n%1\nの %2 には、パッケージファイル %3 の行がいくつもあり、"
                                     "記された SHA-256 が互いに食い違っています。",
                                     {folder, checksumFileName, fileName}));
}

std::string packageCopyFailedMessage(const std::string& folder, const std::string& why, int errorNumber)
{
    // errorNumber picks the advice through writeAdvice, so ENOSPC, for example, ends the message
    // with a request to check the disk's free space.
    return withArgs("確かめたパッケージファイルを作業用のフォルダー\n%1\nにコピーできませんでした。（%2）\n\n"
                    "インストールには、確かめたものと同じ内容のこのコピーを使います。何もインストールしていません。\n\n%3",
                    {folder, why, writeAdvice(errorNumber)});
}

std::string workFolderFailedMessage(const std::string& base, const std::string& why, int errorNumber)
{
    // Like packageCopyFailedMessage, the advice depends only on errorNumber, and any unlisted
    // value gets the plain "start again".
    return withArgs("LumoraSetup の作業用のフォルダーを\n%1\nの中に作れませんでした。（%2）\n"
                    "このフォルダーに、インストールするパッケージファイルのコピーを置きます。\n\n"
                    "何もインストールしていません。\n\n%3",
                    {base, why, writeAdvice(errorNumber)});
}

std::string stepFailedMessage(const std::vector<InstallStep>& steps, int step, int exitCode, const std::string& aptReason,
                              const std::string& command)
{
    // The finishing runs dpkg, then apt for what dpkg leaves (its command named then).
    const bool dpkgSays = (step == repairStep || step == leftoverRepairStep) && command.empty();
    // Always the apt/dpkg route. For a repair step with no command, the words are dpkg's. With a
    // command (the apt run after dpkg), or for any other step, they are apt's.
    return failedMessage(steps, step, Elevation::Root, withArgs("（終了コード %1）", {std::to_string(exitCode)}),
                         dpkgSays ? "dpkg" : "apt", aptReason, command);
}

std::string stepKilledMessage(const std::vector<InstallStep>& steps, int step, int signal)
{
    return withArgs("%1が途中で止まりました。（シグナル %2）\n\n%3", {stepWhat(steps, step), std::to_string(signal), stopping});
}

std::string stepCannotStartMessage(const std::vector<InstallStep>& steps, int step, const std::string& missing)
{
    return withArgs("%1を始められません。\n見つからないもの：%2\n\n%3", {stepWhat(steps, step), missing, stopping});
}

std::string lockWaitText(const std::string& holder, int secondsLeft)
{
    // A negative secondsLeft shows no limit, for a wait without one.
    std::string text = otherProgram(holder) + "がパッケージをインストールしています。終わるのを待っています…";
    if (secondsLeft >= 0)
        text += withArgs("（あと最長 %1 秒）", {std::to_string(secondsLeft)});
    return text;
}

std::string lockOutputLine(const std::string& holder, int tries)
{
    return withArgs("［ロック待ち］%1が apt を使っています（%2 回試しました）", {otherProgram(holder), std::to_string(tries)});
}

std::string queuedText(const std::string& other)
{
    // With another installer's name, the message says which window to close. An empty name gives
    // the generic PackageKit queue text.
    if (!other.empty())
        return withArgs("もう一つの %1 がインストールを終えるのを待っています…（PackageKit は一度に一つずつインストールします。"
                        "そちらのウィンドウが閉じれば、こちらが始まります）",
                        {other});
    return "PackageKit がほかのプログラムのインストールを終えるのを待っています…（PackageKit は一度に一つずつインストールします）";
}

std::string daemonLetGoNote(bool freed)
{
    // freed tells whether the daemon already ended. Without it, the learner is told how the
    // command fails meanwhile and to wait for the daemon to end on its own.
    if (freed)
        return "（PackageKit のデーモンには、終了して dpkg のロックを放してもらいました。上のコマンドはすぐに実行できます）";
    return "PackageKit のデーモン（packagekitd）が dpkg のロックをまだ放していません。"
           "コマンドが「dpkg frontend lock was locked by another process」などと言って失敗したときは、"
           "デーモンが自分で終了するまで（長くて 5 分ほど）待ってから、もう一度実行してください。";
}

std::string cancelledMessage(const std::vector<InstallStep>& steps, int step, Elevation route)
{
    return withArgs("待つのをやめて、インストールを中止しました。\n%1から後は行っていません。\n\n"
                    "ほかのプログラムがパッケージのインストールを終えてから、もう一度 LumoraSetup を起動してください。",
                    {stepWhat(steps, step, route)});
}

std::string lockTimeoutMessage(const std::vector<InstallStep>& steps, int step, int seconds, const std::string& holder,
                               Elevation route)
{
    // The seconds pass through durationText, so a limit of 300 reads as 5 minutes.
    return withArgs("%1が %2のあいだ apt を使い続けていたため、%3を始められませんでした。\n\n"
                    "そのプログラムが終わってから、もう一度 LumoraSetup を起動してください。\n\n%4",
                    {otherProgram(holder), durationText(seconds), stepWhat(steps, step, route), stopping});
}

std::string elevationCancelledMessage(int exitCode)
{
    return withArgs("管理者の認証が取り消されたため、インストールを始められませんでした。（pkexec 終了コード %1）\n\n%2",
                    {std::to_string(exitCode), stopping});
}

std::string elevationRefusedMessage(int exitCode)
{
    return withArgs("管理者の認証が認められなかったため、インストールを始められませんでした。（pkexec 終了コード %1）\n\n%2",
                    {std::to_string(exitCode), stopping});
}

std::string elevationFailedMessage(int exitCode, const std::string& pkexecWords, const ManualInstall& manual)
{
    // Empty pkexec words still get their section, as "(none)", and the typed command is offered
    // after.
    return withArgs("管理者の権限を得られなかったため、インストールを始められませんでした。（pkexec 終了コード %1）\n"
                    "\npkexec の説明：\n%2\n\n%3",
                    {std::to_string(exitCode), pkexecWords.empty() ? std::string("（なし）") : pkexecWords,
                     manualCommandOffer(manual)});
}

std::string packageKitRefusedMessage(const std::vector<InstallStep>& steps, int step, const ManualInstall& manual)
{
    return withArgs("管理者の認証が認められなかったため、%1を始められませんでした。\n\n%2\n\n%3",
                    {stepWhat(steps, step, Elevation::PackageKit), manualCommandOffer(manual), stopping});
}

std::string packageKitFailedMessage(const std::vector<InstallStep>& steps, int step, const std::string& details)
{
    // The empty after leaves no exit code in brackets. PackageKit's details are shown as its own
    // words when there are any.
    return failedMessage(steps, step, Elevation::PackageKit, "", "PackageKit", details);
}

std::string finishingCommand(const ManualInstall& manual)
{
    // Package names are letters, digits, "+-.:" only: nothing in them needs quoting.
    const std::string reinstall = manual.halfInstalled.empty() ? "" : " --reinstall " + joined(manual.halfInstalled, " ");
    // Halfinstalled packages {"a", "b"} with sudo and no update give "sudo dpkg --configure -a &&
    // sudo apt-get -f install --reinstall a b". The su form puts the whole chain in one
    // single-quoted argument, so a single su asks for root's password only once.
    if (manual.readsListsFirst)
        return manual.withSudo ? "sudo dpkg --configure -a && sudo apt-get update && sudo apt-get -f install" + reinstall
                               : "su - -c 'dpkg --configure -a && apt-get update && apt-get -f install" + reinstall + "'";
    return manual.withSudo ? "sudo dpkg --configure -a && sudo apt-get -f install" + reinstall
                           : "su - -c 'dpkg --configure -a && apt-get -f install" + reinstall + "'";
}

namespace {

bool isCommandLine(std::string_view line)
{
    // Lines beginning like finishingCommand's and manual commands are treated as commands, and
    // each of their words is kept whole.
    return line.starts_with("sudo ") || line.starts_with("su - -c ") || line.starts_with("cd ");
}

bool isAsciiWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Where a word wider than a line is cut first, and then a piece of it still too wide: after each "/",
// then after the other characters a plain shell word holds besides letters and digits.
constexpr std::string_view wordCuts[] = {"/", "-_.+,:=@"};

// The word [start, end) kept whole where it fits a line, else in pieces cut at wordCuts[level] and after.
void addWhole(std::vector<std::pair<size_t, size_t>>& parts, std::string_view message, size_t start, size_t end,
              const std::function<bool(std::string_view)>& fits, size_t level = 0)
{
    // A piece that fits is kept as one part, whatever level it was cut at.
    if (fits(message.substr(start, end - start))) {
        parts.emplace_back(start, end);
        return;
    }
    // Too wide for any cut: the label breaks it where it can (between two characters at least).
    if (level == std::size(wordCuts))
        return;
    size_t from = start;
    // The last character is never a cut point, since cutting there would give the same range
    // again. Example: "/usr/lib/x" too wide is tried as "/", "usr/", "lib/" and "x" at the next
    // level.
    for (size_t at = start; at + 1 < end; ++at) {
        if (wordCuts[level].find(message[at]) != std::string_view::npos) {
            addWhole(parts, message, from, at + 1, fits, level + 1);
            from = at + 1;
        }
    }
    addWhole(parts, message, from, end, fits, level + 1);
}

}  // namespace

// Returns the [start, end) ranges of message that should not be broken inside, each as small as
// fits allows. Ranges are in message order.
std::vector<std::pair<size_t, size_t>> wholeParts(const std::string& message, const std::function<bool(std::string_view)>& fits)
{
    std::vector<std::pair<size_t, size_t>> parts;
    for (size_t line = 0; line < message.size();) {
        const size_t lineEnd = std::min(message.find('\n', line), message.size());
        // On a command line every space-separated word is a range. On other lines only option
        // words are.
        if (isCommandLine(std::string_view(message).substr(line, lineEnd - line))) {
            for (size_t at = line; at < lineEnd;) {
                // find_first_not_of gives npos when only spaces are left; npos is past lineEnd, so
                // the loop ends.
                const size_t start = message.find_first_not_of(' ', at);
                if (start >= lineEnd)
                    break;
                const size_t end = std::min(message.find(' ', start), lineEnd);
                addWhole(parts, message, start, end, fits);
                at = end;
            }
        } else {
            // An option ("--audit", "-a") begins a word, after a blank or a bracket: not a hyphen inside
            // one ("apt-get").
            for (size_t at = line; at < lineEnd; ++at) {
                // A hyphen after a letter, a digit or another hyphen is inside a word or is the
                // second of "--", so it starts nothing.
                if (message[at] != '-' || (at > line && (isAsciiWordChar(message[at - 1]) || message[at - 1] == '-')))
                    continue;
                // The option's dashes are one or two, and a word character must follow them. A
                // lone "-" or "--" before a blank is skipped.
                size_t end = at + (at + 1 < lineEnd && message[at + 1] == '-' ? 2 : 1);
                if (end == lineEnd || !isAsciiWordChar(message[end]))
                    continue;
                // Example: in "apt-get -f install" the hyphen of apt-get is skipped, and "-f" (8
                // to 10) becomes one range.
                while (end < lineEnd && (isAsciiWordChar(message[end]) || message[end] == '-'))
                    ++end;
                addWhole(parts, message, at, end, fits);
                // Resumes just after the option, once the loop's own ++at has run.
                at = end - 1;
            }
        }
        // For a last line with no line break, lineEnd is the message's size and line goes past it,
        // which ends the loop.
        line = lineEnd + 1;
    }
    return parts;
}

std::string unconfiguredPackagesNote(size_t count, const ManualInstall& manual, bool journalLeft, bool daemonCannot)
{
    std::string note = "インストールが途中で止まったため、";
    // Either part can appear alone. With both, the journal sentence takes "も" (also), otherwise
    // "が".
    if (count > 0)
        note += withArgs("インストールの済んでいないパッケージが %1 個あります（dpkg --audit）。", {std::to_string(count)});
    if (journalLeft)
        note += withArgs("dpkg の作業記録（%1）%2書き戻されないまま残っています（apt はこれが片付くまで何もインストールしません）。",
                         {dpkgJournalFolder, count > 0 ? "も" : "が"});
    return note + '\n' + finishingAdvice(manual, "それら", daemonCannot);
}

std::string unknownLeftoversNote(const std::string& statusFile, const std::string& why, const ManualInstall& manual)
{
    // The dpkg status could not be read, so what is left is unknown. finishingAdvice is called
    // with daemonCannot false, so restarting is offered as well as the command.
    return withArgs("インストールが途中で止まったため、インストールの済んでいないパッケージが残っているかもしれません。"
                    "dpkg の記録 %1 を読めなかったため、確かめられませんでした。（%2）\n%3",
                    {statusFile, why, finishingAdvice(manual, "残っているもの", false)});
}

std::string workLeftMessage(const std::vector<InstallStep>& steps, int step, Elevation route)
{
    // On the PackageKit route the daemon reported success and its own repair cannot go further. On
    // the other route the finishing simply ended with work left.
    if (route == Elevation::PackageKit)
        return withArgs("%1は成功したと答えましたが、dpkg の記録にはまだ済んでいない作業が残っています。"
                        "PackageKit のデーモンの修復では、これを仕上げられません。\n\n%2",
                        {stepWhat(steps, step, route), stopping});
    return withArgs("%1を終えましたが、dpkg の記録にはまだ済んでいない作業が残っています。\n\n%2",
                    {stepWhat(steps, step, route), stopping});
}

std::string packageKitCannotFinishMessage(size_t count, const ManualInstall& manual)
{
    // The count in brackets is left out when no half-installed packages were counted.
    const std::string packages = count > 0 ? withArgs("（インストールの済んでいないパッケージ %1 個）", {std::to_string(count)}) : "";
    return withArgs("前のインストールが途中で止まったため、dpkg の作業記録（%1）が書き戻されないまま残っています%2。"
                    "apt はこれが片付くまで何もインストールしません。\n"
                    "このシステムでインストールに使う PackageKit のデーモンでは、これを仕上げられないため、何もインストールしていません。\n\n"
                    "端末で次のコマンドを実行して仕上げてから、もう一度 LumoraSetup を起動してください。%3",
                    {dpkgJournalFolder, packages, passwordHow(manual)});
}

std::string failuresInTurn(const std::string& first, const std::string& then)
{
    const std::string ending = "\n\n" + std::string(stopping);
    // The ending is dropped only when it closes the first message after a blank line. Example:
    // "A\n\n" plus stopping, followed by "B", gives "A\n\nB".
    const bool ends = first.size() >= ending.size() && first.compare(first.size() - ending.size(), ending.size(), ending) == 0;
    return (ends ? first.substr(0, first.size() - ending.size()) : first) + "\n\n" + then;
}

std::string packageKitStoppedMessage(const std::vector<InstallStep>& steps, int step)
{
    return withArgs("インストールの手順を実行する PackageKit のデーモン（packagekitd）が、%1の途中で止まりました。\n\n%2",
                    {stepWhat(steps, step, Elevation::PackageKit), stopping});
}

std::string helperEndedMessage(const std::string& helperName, int exitCode, bool killed, const std::string& words)
{
    // With killed, exitCode is shown as the signal that stopped the helper, otherwise as its exit
    // code.
    std::string text = withArgs(killed ? "インストールの手順を実行する %1 が途中で止まりました。（シグナル %2）\n"
                                       : "インストールの手順を実行する %1 が途中で終了しました。（終了コード %2）\n",
                                {helperName, std::to_string(exitCode)});
    // The helper's own words, when any, stand between the reason and stopping.
    if (!words.empty())
        text += "\n" + words + "\n";
    return text + '\n' + std::string(stopping);
}

std::string manualCommandHow(const ManualInstall& manual)
{
    std::string how = passwordHow(manual);
    // readsListsFirst matches the apt-get update that finishingCommand inserts on systems with no
    // package lists yet.
    if (manual.readsListsFirst)
        how += "パッケージ一覧がまだないため、先に一覧を読み込みます（apt-get update）。";
    return how;
}

std::string manualInstallText(const ManualInstall& manual)
{
    // The route with neither pkexec nor PackageKit: only the typed command is left. The command
    // itself is not part of this text.
    return "このシステムには、管理者の認証に使う pkexec（パッケージ pkexec）も PackageKit もありません。\n"
           "端末で次のコマンドを実行してインストールしてください。\n" + manualCommandHow(manual);
}

std::string manualCommandCopiedText(const ManualInstall& manual)
{
    // The same text with a note that the command is now on the clipboard.
    return manualInstallText(manual) + "\n\nコマンドをコピーしました。端末に貼り付けて実行してください。";
}
