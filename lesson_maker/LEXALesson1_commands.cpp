// The lesson-file commands (read, overwrite, save under a name), removing repeated entries, shuffling,
// and the switching of the screen's commands while a long command runs.
#include "lesson_maker/LEXALesson1.h"

#include "platform/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"
#include "study/lessons/LessonFile.h"
#include "study/records/ConditionsRecord.h"

#include <QFileInfo>

using namespace platform;

namespace {

// Reading accepts both ".txt" and ".lxa", while "名前をつけて保存" offers ".lxa" only.
const QString lessonFilter = QStringLiteral("Lumoraレッスンファイル (*.txt *.lxa)");
const QString lessonSaveFilter = QStringLiteral("Lumoraレッスンファイル (*.lxa)");

// The line reads done, count and the elapsed time with one decimal; with 12 seconds the time reads
// 12.0. The final line drops the trailing "秒 ".
QString progressLine(int done, int count, double elapsed, bool final)
{
    return Str(done) + QStringLiteral(" /") + Str(count) + QStringLiteral("   ") + Format(elapsed, QStringLiteral("###0.0"))
        + (final ? QString() : QStringLiteral("秒 "));
}

}  // namespace

// The lesson grid and the entry box stay enabled. DoEvents lets the disabled state show before the
// long work starts.
void LEXALesson1::disableCommands()
{
    for (CommandButton* b : {Command1, Command2, Command3, Command4})
        b->setEnabled(false);
    for (Menu* m : {menu0, menu1, menu2, menu10, menu3, Menu4, Menu5})
        m->setEnabled(false);
    RichTextBox1->setEnabled(false);
    MSHFlexGrid2->setEnabled(false);
    MSHFlexGrid3->setEnabled(false);
    Forms::DoEvents(this);
}

// "上書き保存" for the scan text and for the lesson file come back only when there is a path for them
// to write.
void LEXALesson1::enableCommands()
{
    for (CommandButton* b : {Command1, Command2, Command3, Command4})
        b->setEnabled(true);
    for (Menu* m : {menu0, menu1, menu10, menu3, Menu5})
        m->setEnabled(true);
    menu2->setEnabled(!lessonMakerKept.scanPath.isEmpty());
    Menu4->setEnabled(!lessonMakerKept.lessonPath.isEmpty());
    RichTextBox1->setEnabled(true);
    MSHFlexGrid2->setEnabled(true);
    MSHFlexGrid3->setEnabled(true);
    Forms::DoEvents(this);
}

void LEXALesson1::showLessonPath()
{
    Text4->setText(lessonMakerKept.lessonPath);
    Text4->setSelStart(int(Text4->Text().size()));
    Text4->SetFocus();
}

void LEXALesson1::menu10_Click()
{
    showMessage(QString());
}

// A busy_ guard is used here and in every other command handler, so a second command cannot start
// while one yields.
void LEXALesson1::menu3_Click()
{
    if (busy_)
        return;
    showMessage(QString(), 10);
    const QString path = dialogs().OpenFile(QStringLiteral("レッスンファイルの読込み"), standardLessonFolder(), lessonFilter);
    if (path.isEmpty())
        return;
    QStringList lines;
    QString message;
    if (!readLessonFile(path, lines, message)) {
        dialogs().MsgBox(message);
        return;
    }
    const LessonEntriesRead read = lessonEntries(lines);
    // Over the limit the learner is told, but the entries that were read are still loaded.
    if (read.more)
        dialogs().MsgBox(QStringLiteral("レッスンファイルの上限を超えました"));
    if (Forms::ended())
        return;
    lessonMakerKept.lessonPath = path;

    beginCommand();
    const int n = int(read.entries.size());
    // Cutting the grid to two rows first drops the earlier list's rows before it grows to n + 5.
    MSHFlexGrid1->setRows(2);
    MSHFlexGrid1->setRows(n + 5);
    for (int i = 1; i <= n; ++i) {
        setCellText(MSHFlexGrid1, i, 0, QString::number(i));
        setCellText(MSHFlexGrid1, i, 1, read.entries.at(i - 1));
        const Yield y = yieldDuringCommand();
        // The window is gone, so nothing further is touched, endCommand included.
        if (y == Yield::Gone)
            return;
        if (y == Yield::Stop)
            break;  // the rows left are drawn at once below
    }
    // The list takes all entries even after a Stop; ReDisp then redraws every row.
    list.replace(read.entries);
    ReDisp();
    showMessage(QStringLiteral("　◆読込み完了◆　") + lessonMakerKept.lessonPath);
    showLessonPath();
    // showLessonPath gave Text4 the focus; it goes back to the scan pane for picking words.
    RichTextBox1->SetFocus();
    Menu4->setEnabled(true);
    endCommand();
}

void LEXALesson1::Menu4_Click()
{
    if (busy_ || lessonMakerKept.lessonPath.isEmpty())
        return;
    // After the window was opened again the list is empty while the path names the earlier file.
    if (entryCount() == 0 && QFileInfo(lessonMakerKept.lessonPath).size() > 0
        && !confirmEmptyingOverwrite(QStringLiteral("レッスンファイルの一覧は空です。"), lessonMakerKept.lessonPath))
        return;
    showMessage(QString(), 10);
    QString message;
    if (!writeLessonFile(lessonMakerKept.lessonPath, list.lessonEntries, message)) {
        dialogs().MsgBox(message);
        return;
    }
    showMessage(QStringLiteral("　◆上書き保存完了◆　") + lessonMakerKept.lessonPath);
}

// The new path is kept only after the write succeeds, so a failed save leaves "上書き保存" aimed at the
// earlier file.
void LEXALesson1::Menu5_Click()
{
    if (busy_ || entryCount() == 0)
        return;
    showMessage(QString(), 10);
    const QString path = dialogs().SaveFile(QStringLiteral("名前をつけて保存"), standardLessonFolder(), lessonSaveFilter);
    if (path.isEmpty())
        return;
    QString message;
    if (!writeLessonFile(path, list.lessonEntries, message)) {
        dialogs().MsgBox(message);
        return;
    }
    lessonMakerKept.lessonPath = path;
    showMessage(QStringLiteral("　◆名前をつけて保存完了◆：　") + lessonMakerKept.lessonPath);
    showLessonPath();
    Menu4->setEnabled(true);
}

void LEXALesson1::Command2_Click()
{
    if (busy_)
        return;
    if (dialogs().MsgBox(QStringLiteral("エントリの重複をなくしますか。"), mb::YesNo) != mb::Yes)
        return;
    showMessage(QString(), 12);
    const double start = Clock::Timer();
    const int count = entryCount();
    // With fewer than two entries there can be no repeat, so the command ends before it is marked
    // busy. The message line has already been cleared at size 12.
    if (count < 2)
        return;

    beginCommand();
    disableCommands();
    bool gone = false;
    // The callback gets the progress index and returns true to go on; a Stop or Gone returns
    // false. gone records a closed window so nothing runs after the call.
    const LessonList::Removal removal = list.removeRepeats([&](int i) {
        showMessage(progressLine(i, count, Clock::Timer() - start, false));
        const Yield y = yieldDuringCommand();
        gone = y == Yield::Gone;
        return y == Yield::Go;
    });
    if (gone)
        return;
    // When stopped early the grid is not redrawn, but the commands still come back. Example: 10
    // entries with 3 repeats set the rows to 7, then 12.
    if (removal.done) {
        showMessage(progressLine(count, count, Clock::Timer() - start, true));
        if (!Forms::DoEvents(this))
            return;
        MSHFlexGrid1->setRows(entryCount());
        MSHFlexGrid1->setRows(entryCount() + 5);
        showMessage(QStringLiteral("重複数 =") + Str(removal.removed) + QStringLiteral("  重複除去後 ") + Str(entryCount()));
        ReDisp();
    }
    enableCommands();
    Menu5->setEnabled(true);
    Menu4->setEnabled(!lessonMakerKept.lessonPath.isEmpty());
    endCommand();
}

void LEXALesson1::Command3_Click()
{
    if (busy_)
        return;
    if (dialogs().MsgBox(QStringLiteral("レッスンファイルのエントリを順不同に並べ変えますか。"), mb::YesNo) != mb::Yes)
        return;
    // The program's one generator, never seeded here: a fresh run shuffles a list the same way.
    list.shuffle(&Random::Rnd);
    ReDisp();
    showMessage(QStringLiteral("◆　並べ替え　終了　◆"));
}
