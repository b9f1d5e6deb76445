// Printing the lesson list ("印刷"): the printer dialog, the header of each page and the entries.
#include "lesson_maker/LEXALesson1.h"
#include "lesson_maker/LessonPrint.h"

#include "platform/Clock.h"
#include "platform/ErrorState.h"
#include "platform/db/Database.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "study/database/StudyDb.h"

using namespace platform;

namespace {

void tellPrinterFailed()
{
    // The error number shown is printerr::PrinterFailed, whatever failed.
    dialogs().MsgBox(QStringLiteral("印刷中にプリンタのエラーが起きたため、印刷を中止しました。（エラー番号 %1）")
                         .arg(printerr::PrinterFailed));
}

}  // namespace

void LEXALesson1::Command4_Click()
{
    if (busy_)
        return;
    // The page header shows the lesson file's name without its folder.
    const QString title = lessonPrintTitle(lessonMakerKept.lessonPath);
    showMessage(QString());
    if (!CommonDialog2.ShowPrinter(this)) {
        Err::Clear();
        return;
    }
    Printer& p = printer();
    beginCommand();
    // LessonListPrint holds this counter by reference and raises it before each header, so the
    // first page prints as 1.
    lessonMakerKept.pageNumber = 0;
    LessonListPrint sheet(p, lessonMakerKept.pageNumber, title, Clock::Now().date());
    if (!sheet.printPageHeader()) {
        p.KillDoc();
        Err::Clear();
        tellPrinterFailed();
        endCommand();
        return;
    }
    disableCommands();
    // If the program ended or the window is unloading, the document is discarded, and endCommand
    // and enableCommands are not run.
    if (Forms::ended() || unloading()) {
        p.KillDoc();
        return;
    }
    showMessage(QStringLiteral("　◇　印刷中　◇"));

    // Every sentence is looked up before the first entry prints, so nothing reads the database
    // while printing yields.
    const QStringList lines = makePrintLines(list.lessonEntries, [this](const QString& number) -> std::optional<QString> {
        if (!dictRsBDIC)
            return std::nullopt;
        dictRsBDIC->Seek(QStringLiteral("="), number);
        if (dictRsBDIC->NoMatch())
            return std::nullopt;
        return dictRsBDIC->text(fld問正コ);
    });
    Err::Clear();

    bool gone = false;
    // The callback returns true only for Yield::Go. Any other answer ends printing with
    // Outcome::Stopped, and Gone also marks the window as gone.
    const LessonListPrint::Outcome outcome = sheet.printLines(lines, [this, &gone] {
        const Yield y = yieldDuringCommand();
        gone = y == Yield::Gone;
        return y == Yield::Go;
    });
    // When the window is gone, only the document is discarded, and the commands and menus are left
    // untouched.
    if (gone) {
        p.KillDoc();
        return;
    }
    // EndDoc can still fail after every line printed. A stopped run is discarded silently, and a
    // printer failure is discarded and reported.
    if (outcome == LessonListPrint::Outcome::Done) {
        p.EndDoc();
        if (p.failed())
            tellPrinterFailed();
        else
            showMessage(QStringLiteral("　◆　印刷完了　◆"));
    } else {
        p.KillDoc();
        if (outcome == LessonListPrint::Outcome::PrinterFailed)
            tellPrinterFailed();
    }
    Err::Clear();
    enableCommands();
    Menu5->setEnabled(true);
    // Menu4 is enabled only when a lesson path is known.
    Menu4->setEnabled(!lessonMakerKept.lessonPath.isEmpty());
    endCommand();
}
