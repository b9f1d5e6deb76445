// The scan pane's text: its change tracking, reading a scan data file into it, writing it back, and
// the offer to save a changed text when the window closes.
#include "lesson_maker/LEXALesson1.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/files/Cp932.h"
#include "platform/files/DesktopFolder.h"
#include "platform/forms/Forms.h"

#include <QFileInfo>

using namespace platform;

void LEXALesson1::RichTextBox1_Change()
{
    if (ignoreNextScanChange) {
        ignoreNextScanChange = false;
        scanTextChanged = false;
    } else {
        scanTextChanged = true;
    }
}

void LEXALesson1::menu1_Click()
{
    if (busy_)
        return;
    ignoreNextScanChange = true;
    showMessage(QString(), 12);
    desktopFolder = platform::desktopFolder();
    const QString path = dialogs().OpenFile(QStringLiteral("スキャンデータファイルの読込み"), desktopFolder,
                                            QStringLiteral("スキャンデータファイル (*.txt)"));
    if (path.isEmpty()) {
        // Nothing was read: the next edit of the pane is a change like any other.
        ignoreNextScanChange = false;
        return;
    }
    // A long text takes a moment: the message line says so before, and the commands wait.
    const bool longText = QFileInfo(path).size() >= longScanBytes;
    if (longText) {
        beginCommand();
        showMessage(QStringLiteral("◆ｽｷｬﾝﾃﾞｰﾀ読込み中◆　") + path);
        setMousePointer(vbHourglass);
        disableCommands();
        const Yield y = yieldDuringCommand();
        if (y == Yield::Gone)
            return;
        if (y == Yield::Stop) {
            ignoreNextScanChange = false;
            endLongRead();
            return;
        }
    }
    QString text;
    const TextFileResult read = readCp932Text(path, text);
    if (!read.ok()) {
        ignoreNextScanChange = false;
        if (longText && !endLongRead())
            return;
        dialogs().MsgBox(read.message + QStringLiteral("\r\nスキャンデータは読み込んでいません。"));
        return;
    }
    lessonMakerKept.scanPath = path;
    RichTextBox1->setText(QString());
    RichTextBox1->setText(text);
    if (longText && !endLongRead())
        return;
    showMessage(QStringLiteral("◆ｽｷｬﾝﾃﾞｰﾀ読込み完了◆　長＝") + QString::number(RichTextBox1->textLength())
                + QStringLiteral("  ") + lessonMakerKept.scanPath);
    showScanPath();
    menu2->setEnabled(true);
}

bool LEXALesson1::endLongRead()
{
    setMousePointer(vbDefault);
    enableCommands();
    if (Forms::ended() || unloading())
        return false;
    endCommand();
    return !unloading();
}

void LEXALesson1::menu2_Click()
{
    const QString& path = lessonMakerKept.scanPath;
    if (path.isEmpty())
        return;
    // After the window was opened again the pane shows its help text, not the file's.
    if (paneHoldsOnlyHelpText()
        && !confirmEmptyingOverwrite(QStringLiteral("スキャンデータ欄には説明文しかありません。"), path))
        return;
    if (RichTextBox1->textLength() == 0 && QFileInfo(path).size() > 0
        && !confirmEmptyingOverwrite(QStringLiteral("スキャンデータ欄は空です。"), path))
        return;
    // The file is overwritten, never made anew (a file deleted meanwhile is reported).
    TextFileResult written;
    if (!QFileInfo(path).isFile()) {
        written.error = TextFileError::NotFound;
        written.message = QStringLiteral("ファイル %1 が見つかりません。").arg(path);
    } else {
        written = writeCp932Text(path, RichTextBox1->Text());
    }
    if (!written.ok()) {
        dialogs().MsgBox(written.message + QStringLiteral("\r\nスキャンデータは保存していません。"));
        return;
    }
    showMessage(QStringLiteral("　◆　上書き完了　◆　"));
}

bool LEXALesson1::offerScanSave()
{
    if (!scanTextChanged)
        return true;
    desktopFolder = platform::desktopFolder();
    const QString& kept = lessonMakerKept.scanPath;
    const QString folder = kept.size() < 3 ? desktopFolder : QFileInfo(kept).absolutePath();
    const QString path = dialogs().SaveFile(QStringLiteral("スキャンファイルの保存"), folder, QStringLiteral("スキャンファイル (*.txt)"));
    if (path.isEmpty())
        return true;
    const TextFileResult written = writeCp932Text(path, RichTextBox1->Text());
    if (written.ok()) {
        // Only a file that was written becomes the one "上書き保存" writes.
        lessonMakerKept.scanPath = path;
        return true;
    }
    dialogs().MsgBox(written.message + QStringLiteral("\r\nスキャンデータを保存できなかったため、画面は閉じません。"));
    return false;
}
