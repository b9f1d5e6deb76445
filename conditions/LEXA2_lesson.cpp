// The conditions screen's lesson-file choice: drive, folder and file lists, the name box, the reading
// of the file and its paged preview, the source labels and the specialist-table box.
#include "conditions/ConditionsModel.h"
#include "conditions/LEXA2.h"
#include "conditions/LEXA8.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/ProgramPaths.h"
#include "platform/forms/Forms.h"
#include "platform/text/VbText.h"
#include "study/records/ConditionsRecord.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"

#include <QFileInfo>
#include <QSignalBlocker>

using namespace platform;

// Reads through readLessonLines; on failure it shows the message that call filled and returns
// false, so callers can stop before anything is stored.
bool LEXA2::loadLessonLines(const QString& path, QStringList& lines)
{
    QString message;
    if (readLessonLines(path, lines, message))
        return true;
    dialogs().MsgBox(message, mb::OKOnly | mb::Exclamation);
    return false;
}

void LEXA2::storeLessonLines(const QStringList& lines)
{
    const int n = int(lines.size());
    // The hourglass is set only for files of at least lessonBusyLines lines, but the default
    // pointer is restored after the loop in every case.
    if (n >= lessonBusyLines)
        setMousePointer(vbHourglass);
    for (int i = 0; i < n; ++i) {
        drillItems.itemKey[size_t(i + 1)] = lines.at(i);
        drillItems.itemAsked[size_t(i + 1)] = false;
    }
    setMousePointer(vbDefault);
    drillItems.lessonLineCount = n;
    drillState.logCount = 1;
    {
        // An empty file leaves nothing to scroll; the bar cannot go below its minimum of 1.
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setMax(std::max(n, VScroll1->Min()));
        // The blocker keeps setMax and setValue from firing VScroll1_Change, so the first page is
        // drawn once, by the call below.
        VScroll1->setValue(VScroll1->Min());
    }
    showLessonPage(drillState.logCount);
}

bool LEXA2::readLessonFile(const QString& path)
{
    QStringList lines;
    if (!loadLessonLines(path, lines))
        return false;
    storeLessonLines(lines);
    return true;
}

// Clears the box, takes the page length from its height and font size, and has lessonPage build
// that many lines starting at line first.
void LEXA2::showLessonPage(int first)
{
    lessonPreview.clear();
    RichTextBox1->setText({});
    const int perPage = previewLinesPerPage(RichTextBox1->Height(), RichTextBox1->FontSize());
    lessonPreview = lessonPage(drillItems.itemKey, drillItems.lessonLineCount, first, perPage);
    RichTextBox1->setText(lessonPreview);
}

void LEXA2::VScroll1_Change() { showLessonPage(VScroll1->Value()); }

void LEXA2::Command4_Click()
{
    // The drive that holds the standard lesson folder (the home drive for an installed copy).
    const QString folder = standardLessonFolder();
    // A folder string of two characters or fewer is not passed to driveOfFolder; the fixed drive
    // "/:" is used instead.
    Drive1->setDrive(folder.size() > 2 ? DriveListBox::driveOfFolder(folder) : QStringLiteral("/:"));
    Dir1->setPath(folder);
}

// Each change passes down one level: a new drive resets the folder list, and a new folder resets
// the file list.
void LEXA2::Drive1_Change() { Dir1->setPath(DriveListBox::folderOfDrive(Drive1->Drive())); }

void LEXA2::Dir1_Change() { File1->setPath(Dir1->Path()); }

void LEXA2::File1_Click()
{
    PracticeConditions& c = practiceConditions;
    const QString name = File1->FileName();
    if (name.isEmpty())
        return;
    c.lessonFilePath = mendLessonPath(Dir1->Path() + u'/' + name);
    c.lessonFolder = Dir1->Path();
    c.condDrive = DriveListBox::driveOfFolder(c.lessonFolder);
    // When the box already shows this name, a trailing blank is added so the text still changes
    // and Text2_Change runs; that handler trims it off.
    Text2->setText(Text2->Text() != name ? name : name + u' ');
    Text2->setEnabled(true);
    Text2->SetFocus();
}

void LEXA2::Text2_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    // Zeroing the key swallows it, so the box cannot be typed in and only takes names set by code.
    KeyCode = 0;
}

void LEXA2::Text2_KeyPress(int& KeyAscii) { KeyAscii = 0; }

void LEXA2::Text2_Change()
{
    PracticeConditions& c = practiceConditions;
    if (c.fillingForm)
        return;
    Option5(0)->setValue(true);
    c.lessonFileNow = Trim(Text2->Text());
    const QString path = File1->Path() + u'/' + c.lessonFileNow;
    if (c.lessonFileNow.isEmpty() || !QFileInfo::exists(path))
        return;
    // A file that cannot be read changes nothing, neither the lines nor the start option.
    QStringList lines;
    if (!loadLessonLines(path, lines))
        return;
    // A file other than the last run's switches the start option to Option6(1) before its lines
    // are stored.
    if (Trim(c.lessonFileName) != c.lessonFileNow)
        Option6(1)->setValue(true);
    storeLessonLines(lines);
    // This is a string comparison, so single-digit methods "2" and above disable the box, while
    // "0" and "1" leave it enabled.
    if (c.condMethod >= u"2")
        Text2->setEnabled(false);
}

void LEXA2::Label4_Click() { Option5(0)->setValue(true); }
void LEXA2::Label6_Click() { Option5(2)->setValue(true); }
void LEXA2::Label8_Click() { Option5(4)->setValue(true); }

void LEXA2::Text18_Click()
{
    Option11(2)->setValue(true);
    // LEXA8 is shown modally unless it is both loaded and already visible.
    if (!Forms::isLoaded<LEXA8>() || !Forms::get<LEXA8>()->Visible())
        Forms::get<LEXA8>()->Show(vbModal);
}

void LEXA2::Text18_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    KeyCode = 0;
}

void LEXA2::Text18_KeyPress(int& KeyAscii) { KeyAscii = 0; }
