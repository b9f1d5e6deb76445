// Scan data files in the lesson-file maker: reading into the pane, overwriting, change tracking and the
// offer to save a changed text when the window closes.
#include "LessonMakerFixture.h"

#include "platform/files/Cp932.h"
#include "platform/forms/Forms.h"
#include "support/TestFiles.h"

#include <QTimer>

namespace {

using platform::Forms;

class ScanFiles : public LessonMakerFixture {
protected:
    // Writes the bytes under root's "scans" folder, the folder that a save dialog is expected to
    // open in after a read from there.
    QString scanFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = root.filePath("scans/" + name);
        writeFile(path, bytes);
        return path;
    }
    // Queues the path as the next file-dialog answer and then triggers menu1; the cases use an
    // empty path as a cancelled dialog.
    void read(LEXALesson1* f, const QString& path)
    {
        dialogs->queueText(path);
        f->menu1->action()->trigger();
    }
    // Moves the caret to the end first, so the typed characters are appended and count as an edit.
    static void type(LEXALesson1* f, const QString& text)
    {
        f->RichTextBox1->setSelStart(int(f->RichTextBox1->Text().size()));
        QTest::keyClicks(f->RichTextBox1, text);
    }
    QList<platform::ScriptedDialogs::Shown> saveDialogs() { return shownOf("SaveFile"); }
};

// Closing offers a save only after an edit. The dialog opens on the desktop unless a file was
// read, in which case it opens in that file's folder. The saved name becomes the kept scan path.
// An overwrite does not clear the changed state, so closing still asks.
TEST_F(ScanFiles, ClosingOffersToSaveOnlyAChangedText)
{
    const QString file = scanFile("page.txt", "They take part in it.\r\nSecond line");
    struct Case {
        const char* name;
        std::function<void(LEXALesson1*)> steps;
        const char* dialogFolder;  // nullptr: no dialog; "desktop" or "scans"
    } cases[] = {
        {"no change", [](LEXALesson1*) {}, nullptr},
        {"typed text", [](LEXALesson1* f) { type(f, "typed"); }, "desktop"},
        {"read then edit", [&](LEXALesson1* f) { read(f, file); type(f, " more"); }, "scans"},
        {"a cancelled read, then an edit", [&](LEXALesson1* f) { read(f, QString()); type(f, "x"); }, "desktop"},
        {"an overwrite, then closing", [&](LEXALesson1* f) { read(f, file); type(f, "!"); f->menu2_Click(); }, "scans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetLessonMakerKept();
        dialogs->shown.clear();
        const QString saved = desktop + "/saved.txt";
        QFile::remove(saved);
        LEXALesson1* f = open();
        c.steps(f);
        const QString text = f->RichTextBox1->Text();
        // The name is queued in every case; in the unchanged case it must go unused and no save
        // dialog may appear.
        dialogs->queueText(saved);
        ASSERT_TRUE(Forms::Unload(f));
        if (!c.dialogFolder) {
            EXPECT_TRUE(saveDialogs().isEmpty());
        } else {
            ASSERT_EQ(saveDialogs().size(), 1);
            EXPECT_EQ(saveDialogs()[0].prompt, QStringLiteral("スキャンファイルの保存"));
            EXPECT_EQ(saveDialogs()[0].filter, QStringLiteral("スキャンファイル (*.txt)"));
            EXPECT_EQ(saveDialogs()[0].folder, c.dialogFolder == std::string("desktop") ? desktop : root.filePath("scans"));
            QString written;
            // The saved file, read back as code page 932, must equal the pane's text as it stood
            // before closing.
            ASSERT_TRUE(platform::readCp932Text(saved, written).ok());
            EXPECT_EQ(written, text);
            EXPECT_EQ(lessonMakerKept.scanPath, saved);
        }
        settle();
        Forms::resetForTests();
        // Removed before the next case because open copies the database there, and QFile::copy
        // does not replace an existing file.
        QFile::remove(working + "/LexaDB000");
        dialogs->answers.clear();
    }
}

TEST_F(ScanFiles, ReadingShowsTheTextItsLengthAndThePath)
{
    LEXALesson1* f = open();
    const QString file = scanFile("page.txt", "Line one\r\nline two");
    read(f, file);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].prompt, QStringLiteral("スキャンデータファイルの読込み"));
    EXPECT_EQ(dialogs->shown[0].folder, desktop);
    EXPECT_EQ(f->RichTextBox1->Text(), QStringLiteral("Line one\r\nline two"));
    // The length 18 counts CR and LF separately: 8 + 2 + 8.
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("◆ｽｷｬﾝﾃﾞｰﾀ読込み完了◆　長＝18  ") + file);
    EXPECT_EQ(f->Text3->FontSize(), 12);
    EXPECT_EQ(f->Frame2->Caption(), QStringLiteral("スキャンデータ　") + file);
    EXPECT_TRUE(f->menu2->Enabled());
    EXPECT_EQ(lessonMakerKept.scanPath, file);

    const QString empty = scanFile("empty.txt", "");
    read(f, empty);
    EXPECT_EQ(f->RichTextBox1->Text(), QString());
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("◆ｽｷｬﾝﾃﾞｰﾀ読込み完了◆　長＝0  ") + empty);

    // Overwriting writes the pane back as it stands and keeps the text counted as changed.
    type(f, "new text");
    f->menu2_Click();
    EXPECT_EQ(readFile(empty), QByteArray("new text"));
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("　◆　上書き完了　◆　"));
    EXPECT_TRUE(f->scanTextChanged);
}

TEST_F(ScanFiles, ALongTextSaysItIsReadingAndTheCommandsWait)
{
    LEXALesson1* f = open();
    QByteArray bytes;
    // The file is grown to at least longScanBytes so that the read shows its "reading" text and
    // disables the commands.
    while (bytes.size() < LEXALesson1::longScanBytes)
        bytes += "They take part in it as well.\r\n";
    const QString file = scanFile("long.txt", bytes);
    QString during;
    bool commandsDuring = true;
    // The zero-delay timer fires while the read is under way and records Text3 and the enabled
    // state. commandsDuring starts true, so a timer that never fires fails the test.
    QTimer::singleShot(0, f, [&] {
        during = f->Text3->Text();
        commandsDuring = f->menu0->Enabled() || f->Command2->Enabled() || f->RichTextBox1->isEnabled();
    });
    read(f, file);
    EXPECT_EQ(during, QStringLiteral("◆ｽｷｬﾝﾃﾞｰﾀ読込み中◆　") + file);
    EXPECT_FALSE(commandsDuring);
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("◆ｽｷｬﾝﾃﾞｰﾀ読込み完了◆　長＝%1  ").arg(bytes.size()) + file);
    EXPECT_EQ(f->RichTextBox1->textLength(), bytes.size());
    EXPECT_TRUE(f->menu0->Enabled() && f->menu2->Enabled() && f->RichTextBox1->isEnabled());
    EXPECT_EQ(lessonMakerKept.scanPath, file);

    // Closing while it reads: nothing is read and the window closes.
    const QString other = scanFile("other.txt", bytes);
    // Closing while the second file is being read leaves the screen unloaded and the first path
    // kept.
    QTimer::singleShot(0, f, [f] { f->close(); });
    read(f, other);
    settle();
    EXPECT_FALSE(Forms::isLoaded<LEXALesson1>());
    EXPECT_EQ(lessonMakerKept.scanPath, file);
}

TEST_F(ScanFiles, ACancelledReadChangesNothingAndTheNextEditCounts)
{
    LEXALesson1* f = open();
    const QString pane = f->RichTextBox1->Text();
    // A cancelled dialog leaves the pane, the path, the caption and menu2 as they were, and does
    // not set ignoreNextScanChange, so the next keystroke marks the text as changed.
    read(f, QString());
    EXPECT_EQ(f->RichTextBox1->Text(), pane);
    EXPECT_TRUE(lessonMakerKept.scanPath.isEmpty());
    EXPECT_EQ(f->Frame2->Caption(), QStringLiteral("スキャンデータ"));
    EXPECT_FALSE(f->menu2->Enabled());
    EXPECT_FALSE(f->ignoreNextScanChange);
    type(f, "x");
    EXPECT_TRUE(f->scanTextChanged);
}

TEST_F(ScanFiles, AnUnreadableFileIsReportedAndChangesNothing)
{
    LEXALesson1* f = open();
    const QString good = scanFile("good.txt", "good text");
    read(f, good);
    f->scanTextChanged = false;
    const QString pane = f->RichTextBox1->Text();
    // The three failures are bytes that do not decode, a missing file and a folder. Each gives
    // exactly one message and leaves everything as it was after good.txt was read.
    for (const QString& bad : {scanFile("bad.txt", QByteArray("ok\r\n\x82\xFF")), root.filePath("missing.txt"), root.filePath("scans")}) {
        dialogs->shown.clear();
        read(f, bad);
        EXPECT_EQ(dialogs->messages().size(), 1) << bad.toStdString();
        EXPECT_EQ(f->RichTextBox1->Text(), pane);
        EXPECT_EQ(lessonMakerKept.scanPath, good);
        EXPECT_EQ(f->Frame2->Caption(), QStringLiteral("スキャンデータ　") + good);
        EXPECT_TRUE(f->menu2->Enabled());
        EXPECT_FALSE(f->ignoreNextScanChange);
        EXPECT_FALSE(f->scanTextChanged);
    }
}

TEST_F(ScanFiles, AFailedSaveIsReportedAndClosingKeepsTheText)
{
    LEXALesson1* f = open();
    const QString file = scanFile("page.txt", "text");
    read(f, file);
    type(f, " edited");
    // With the file gone, the overwrite reports one message, shows no completion text and does not
    // create the file again.
    QFile::remove(file);
    dialogs->shown.clear();
    f->menu2_Click();
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_NE(f->Text3->Text(), QStringLiteral("　◆　上書き完了　◆　"));
    EXPECT_FALSE(QFile::exists(file));

    // At closing: a name that cannot be written keeps the window and its text, and "上書き保存" still
    // writes the file the caption names.
    dialogs->queueText(root.filePath("no/such/folder/page.txt"));
    EXPECT_FALSE(Forms::Unload(f));
    EXPECT_TRUE(Forms::isLoaded<LEXALesson1>());
    EXPECT_EQ(f->RichTextBox1->Text(), QStringLiteral("text edited"));
    // dictDb is still set, which shows that the failed close did not tear the screen down.
    EXPECT_TRUE(f->dictDb);
    EXPECT_EQ(dialogs->messages().size(), 2);
    EXPECT_EQ(lessonMakerKept.scanPath, file);
    EXPECT_EQ(f->Frame2->Caption(), QStringLiteral("スキャンデータ　") + file);

    // Characters code page 932 cannot hold are reported too.
    f->RichTextBox1->setSelText(QStringLiteral(" ☕"));
    dialogs->queueText(desktop + "/out.txt");
    EXPECT_FALSE(Forms::Unload(f));
    EXPECT_FALSE(QFile::exists(desktop + "/out.txt"));
}

TEST_F(ScanFiles, ThePathsOutliveTheWindow)
{
    LEXALesson1* f = open();
    const QString file = scanFile("page.txt", "text");
    read(f, file);
    // Clearing the flag lets this close pass without a save dialog.
    f->scanTextChanged = false;
    ASSERT_TRUE(Forms::Unload(f));
    settle();
    Forms::resetForTests();
    LEXALesson1* again = Forms::get<LEXALesson1>();
    EXPECT_EQ(lessonMakerKept.scanPath, file);
    EXPECT_FALSE(again->menu2->Enabled());  // until the commands are enabled again

    // A cancelled save at closing keeps the path; a saved one takes the new name.
    again->Show();
    type(again, "x");
    // An empty name cancels the save, but Unload still returns true and the screen closes; only a
    // name that is saved replaces lessonMakerKept.scanPath.
    dialogs->queueText(QString());
    ASSERT_TRUE(Forms::Unload(again));
    EXPECT_EQ(lessonMakerKept.scanPath, file);
    settle();
    Forms::resetForTests();
    again = Forms::get<LEXALesson1>();
    again->Show();
    type(again, "y");
    dialogs->queueText(desktop + "/new.txt");
    ASSERT_TRUE(Forms::Unload(again));
    EXPECT_EQ(lessonMakerKept.scanPath, desktop + "/new.txt");
}

}  // namespace
