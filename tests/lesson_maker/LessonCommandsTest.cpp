// The lesson-file maker's lesson-file commands, removing repeats, shuffling and printing, as the
// learner runs them, and what closing the window does while a long command yields.
#include "LessonMakerFixture.h"

#include "conditions/ConditionsModel.h"
#include "platform/Clock.h"
#include "platform/files/Cp932.h"
#include "platform/forms/Forms.h"
#include "platform/print/RecordingPrinter.h"

#include <QProcess>
#include <QTimer>

namespace {

using platform::Forms;

// Adds a fixed clock and helpers to the shared fixture: one writes lesson files in code page 932,
// one reads a file through the read menu, one gets raw bytes back, and one builds numbered entry
// lists.
class LessonCommands : public LessonMakerFixture {
protected:
    // The clock is fixed only after the base set-up, so the date in printed page headers and the
    // elapsed times in progress lines are the same on every run.
    void SetUp() override
    {
        LessonMakerFixture::SetUp();
        platform::Clock::setFixedForTests(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    }
    // The fixed clock is cleared before the base tear-down, the reverse of SetUp's order, so no
    // later test inherits it.
    void TearDown() override
    {
        platform::Clock::clearFixedForTests();
        LessonMakerFixture::TearDown();
    }
    // Writes the lines under the lessons folder and returns the path. A failed write only marks
    // the test as failed; the path is still returned.
    QString lessonFile(const QString& name, const QStringList& lines)
    {
        const QString path = lessons + "/" + name;
        EXPECT_TRUE(platform::writeCp932Lines(path, lines).ok());
        return path;
    }
    // Queues `path` as the answer to the next file dialog and then triggers the read command. An
    // empty path stands for a cancelled dialog, as the failed-read test uses it.
    void readLesson(LEXALesson1* f, const QString& path)
    {
        dialogs->queueText(path);
        f->menu3->action()->trigger();
    }
    // A file that cannot be opened gives the marker "(missing)" instead of an empty array, so a
    // missing file never passes for an emptied one.
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // For example, numbered(3) gives w1, w2, w3. Two lists joined give every entry exactly twice,
    // which the de-duplication tests rely on.
    static QStringList numbered(int n, const QString& stem = "w")
    {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << stem + QString::number(i);
        return l;
    }
};

// Seven file lines become five entries: outer blanks are trimmed, and lines that are empty or all
// blanks are dropped. Lines starting with * or ! and sentence keys go in unchanged.
TEST_F(LessonCommands, ReadingTrimsDropsBlankLinesAndSavesBackUnchanged)
{
    LEXALesson1* f = open();
    const QString path = lessonFile("mixed.lxa", {"  apple  ", "", "   ", "*Lesson 1", "!skip me", "012345･彼は学生です。", "take part in "});
    readLesson(f, path);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].prompt, QStringLiteral("レッスンファイルの読込み"));
    EXPECT_EQ(dialogs->shown[0].folder, lessons);
    EXPECT_EQ(dialogs->shown[0].filter, QStringLiteral("Lumoraレッスンファイル (*.txt *.lxa)"));
    const QStringList expected{"apple", "*Lesson 1", "!skip me", QStringLiteral("012345･彼は学生です。"), "take part in"};
    EXPECT_EQ(entries(f), expected);
    EXPECT_EQ(f->list.insertCursor, 1);
    // The grid keeps five rows beyond the entries: 5 + 5 = 10.
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 10);
    EXPECT_EQ(column(f->MSHFlexGrid1, 1, 1, 5), expected);
    EXPECT_EQ(cell(f->MSHFlexGrid1, 1, 0), QStringLiteral("⇒⇒"));
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("　◆読込み完了◆　") + path);
    EXPECT_EQ(f->Text3->FontSize(), 10);
    EXPECT_EQ(f->Text4->Text(), path);
    EXPECT_TRUE(f->Menu4->Enabled());
    EXPECT_EQ(lessonMakerKept.lessonPath, path);

    // Overwriting writes each entry followed by CR LF in code page 932, so the file now holds the
    // trimmed list, not the lines first read.
    f->Menu4->action()->trigger();
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("　◆上書き保存完了◆　") + path);
    QString cp932;
    for (const QString& e : expected)
        cp932 += e + "\r\n";
    QByteArray want;
    ASSERT_TRUE(platform::encodeCp932(cp932, want));
    EXPECT_EQ(bytesOf(path), want);

    // The conditions screen reads the saved file; the test-sheet maker is not part of this build yet.
    QStringList keys;
    QString message;
    // The conditions model's own reader must accept the file this maker saves, sentence entry
    // included.
    ASSERT_TRUE(readLessonLines(path, keys, message));
    EXPECT_EQ(keys.size(), 5);
    EXPECT_EQ(keys[3].trimmed(), QStringLiteral("012345･彼は学生です。"));
}

// A file of exactly 30000 lines loads silently. With a blank line and one more entry, the extra
// line is refused with a message and the list still ends at w30000.
TEST_F(LessonCommands, TheListHoldsAtMost30000Entries)
{
    LEXALesson1* f = open();
    readLesson(f, lessonFile("full.lxa", numbered(30000)));
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(f->entryCount(), 30000);
    readLesson(f, lessonFile("over.lxa", numbered(30000) << "" << "w30001"));
    EXPECT_EQ(dialogs->messages(), QStringList({"レッスンファイルの上限を超えました"}));
    EXPECT_EQ(f->entryCount(), 30000);
    EXPECT_EQ(f->list.lessonEntries.last(), QStringLiteral("w30000"));

    // A short file after the long list: only its lines, the grid cut to them.
    readLesson(f, lessonFile("short.lxa", {"a", "b"}));
    EXPECT_EQ(entries(f), QStringList({"a", "b"}));
    EXPECT_EQ(f->list.insertCursor, 1);
    // A shorter read cuts the grid back to its entries plus five rows (2 + 5 = 7), so no old entry
    // is left in row 3.
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 7);
    EXPECT_EQ(cell(f->MSHFlexGrid1, 3, 1), QString());
}

// A file holding a NUL byte, a missing file and a folder each give one message. The list, the kept
// lesson path and the path box all stay as they were after the good read.
TEST_F(LessonCommands, AFailedReadLeavesEverythingAsItWas)
{
    LEXALesson1* f = open();
    const QString good = lessonFile("good.lxa", {"apple", "bank"});
    readLesson(f, good);
    QFile bad(lessons + "/binary.lxa");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray("apple\0bank", 10));
    bad.close();
    for (const QString& path : {lessons + "/binary.lxa", lessons + "/missing.lxa", lessons}) {
        dialogs->shown.clear();
        readLesson(f, path);
        EXPECT_EQ(dialogs->messages().size(), 1) << path.toStdString();
        EXPECT_EQ(entries(f), QStringList({"apple", "bank"}));
        EXPECT_EQ(lessonMakerKept.lessonPath, good);
        EXPECT_EQ(f->Text4->Text(), good);
    }
    // A cancelled dialog changes nothing either.
    dialogs->shown.clear();
    readLesson(f, QString());
    EXPECT_TRUE(dialogs->messages().isEmpty());
    EXPECT_EQ(entries(f).size(), 2);
}

TEST_F(LessonCommands, SavingUnderANameAndOverwriting)
{
    LEXALesson1* f = open();
    // An empty list: no dialog under a name.
    f->Menu5->action()->trigger();
    EXPECT_TRUE(dialogs->shown.isEmpty());

    enter(f, QStringLiteral("apple"));
    enter(f, QStringLiteral("*note"));
    // A file that cannot be written: reported, the path stays empty.
    dialogs->queueText(root.filePath("no/such/folder/x.lxa"));
    f->Menu5->action()->trigger();
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(lessonMakerKept.lessonPath.isEmpty());
    EXPECT_FALSE(f->Menu4->Enabled());

    const QString path = lessons + "/mine.lxa";
    dialogs->shown.clear();
    dialogs->queueText(path);
    f->Menu5->action()->trigger();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].prompt, QStringLiteral("名前をつけて保存"));
    EXPECT_EQ(dialogs->shown[0].folder, lessons);
    EXPECT_EQ(dialogs->shown[0].filter, QStringLiteral("Lumoraレッスンファイル (*.lxa)"));
    EXPECT_EQ(bytesOf(path), QByteArray("apple\r\n*note\r\n"));
    EXPECT_EQ(lessonMakerKept.lessonPath, path);
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("　◆名前をつけて保存完了◆：　") + path);
    EXPECT_EQ(f->Text4->Text(), path);
    EXPECT_TRUE(f->Menu4->Enabled());

    // Overwriting with an emptied list asks first and then leaves an empty file; a character code
    // page 932 lacks is reported.
    f->selFirstRow = 1;
    f->selLastRow = 2;
    f->Command1_Click();
    dialogs->shown.clear();
    // Answers the question asked before an emptied list overwrites the file; after Yes the file is
    // left with zero bytes.
    dialogs->queueAnswer(platform::mb::Yes);
    f->Menu4->action()->trigger();
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_EQ(bytesOf(path), QByteArray());
    // The cup character has no code page 932 form. The message names the first entry and the file
    // keeps its empty contents.
    enter(f, QStringLiteral("*café ☕"));
    dialogs->shown.clear();
    f->Menu4->action()->trigger();
    EXPECT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages()[0].contains(QStringLiteral("1 番目のエントリ")));
    EXPECT_EQ(bytesOf(path), QByteArray());
}

// With No, nothing is removed. With a single entry, only the question is shown, the message line
// is emptied and the cursor goes to 1.
TEST_F(LessonCommands, RemovingRepeats)
{
    LEXALesson1* f = open();
    // Answered No: nothing; one entry: the question, an emptied message line, and no more.
    f->list.replace({"a", "a"});
    dialogs->queueAnswer(platform::mb::No);
    f->Command2->setValue(true);
    EXPECT_EQ(f->entryCount(), 2);
    f->list.replace({"a"});
    f->Text3->setText("before");
    f->Command2->setValue(true);
    EXPECT_EQ(dialogs->messages().last(), QStringLiteral("エントリの重複をなくしますか。"));
    EXPECT_EQ(f->Text3->Text(), QString());
    EXPECT_EQ(f->list.insertCursor, 1);

    f->Text3->setText("x");
    QStringList lines;
    QObject::connect(f->Text3, &platform::TextBox::Change, [&] { lines << f->Text3->Text(); });
    // 1200 entries with 600 repeats. Progress lines come at 500 and 1000 and at the end, then the
    // count line: 1200 − 600 = 600 left. The fixed clock gives 0.0 seconds.
    QStringList list = numbered(600);
    list << numbered(600);
    f->list.replace(list);
    f->ReDisp();
    f->Command2->setValue(true);
    EXPECT_EQ(lines, QStringList({"", " 500 / 1200   0.0秒 ", " 1000 / 1200   0.0秒 ", " 1200 / 1200   0.0",
                                  "重複数 = 600  重複除去後  600"}));
    EXPECT_EQ(entries(f), numbered(600));
    // The cursor lands after the last entry (600 + 1 = 601), and the grid shows 600 + 5 = 605
    // rows.
    EXPECT_EQ(f->list.insertCursor, 601);
    EXPECT_EQ(f->MSHFlexGrid1->Rows(), 605);
    EXPECT_EQ(cell(f->MSHFlexGrid1, 601, 0), QStringLiteral("⇒⇒"));
    EXPECT_TRUE(f->Command2->Enabled());
    EXPECT_TRUE(f->Menu5->Enabled());
    // The commands come back enabled, but overwriting needs a lesson path and none was set here.
    EXPECT_FALSE(f->Menu4->Enabled());  // no lesson file yet
}

// The comments at positions 0 and 4 stay where they are. Comparing both lists sorted shows that
// the other entries were only permuted.
TEST_F(LessonCommands, ShufflingKeepsCommentsInPlace)
{
    LEXALesson1* f = open();
    const QStringList before{"*Lesson 1", "apple", "bank", "cat", "*words", "dog", "egg"};
    f->list.replace(before);
    // A fixed seed gives the same shuffle on every run.
    platform::Random::seed(7);
    f->Command3->setValue(true);
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("◆　並べ替え　終了　◆"));
    EXPECT_EQ(f->list.lessonEntries[0], before[0]);
    EXPECT_EQ(f->list.lessonEntries[4], before[4]);
    QStringList a = entries(f), b = before;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    // The cursor ends after the seventh entry: 7 + 1 = 8.
    EXPECT_EQ(f->list.insertCursor, 8);
    EXPECT_EQ(column(f->MSHFlexGrid1, 1, 1, 7), entries(f));
}

TEST_F(LessonCommands, PrintingOnTheRecordingPrinter)
{
    platform::ScopedPrinter scoped(std::make_unique<platform::RecordingPrinter>());
    auto& printer = static_cast<platform::RecordingPrinter&>(*scoped);
    LEXALesson1* f = open();
    lessonMakerKept.lessonPath = lessons + "/demo.lxa";

    // A cancelled printer dialog: nothing printed, nothing disabled.
    dialogs->queuePrinterAnswer(false);
    f->Command4->setValue(true);
    EXPECT_TRUE(printer.ops.isEmpty());
    EXPECT_EQ(f->Text3->Text(), QString());

    // An empty list gives the header alone.
    f->Command4->setValue(true);
    ASSERT_EQ(printer.texts().size(), 1);
    EXPECT_TRUE(printer.texts()[0].text.contains(QStringLiteral(" demo.lxa  26/12/14  ﾍﾟｰｼﾞ 1  ")));
    EXPECT_EQ(printer.count("EndDoc"), 1);
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("　◆　印刷完了　◆"));
    EXPECT_TRUE(f->Command4->Enabled());
    EXPECT_TRUE(f->Menu4->Enabled());

    // A sentence the database lacks.
    printer.ops.clear();
    f->list.replace({"apple", "123456･gone"});
    f->Command4->setValue(true);
    ASSERT_EQ(printer.texts().size(), 3);
    // The part before the dot is looked up as a sentence key. This database has no such key, so
    // the entry prints as the key followed by ": NoMatch".
    EXPECT_EQ(printer.texts()[2].text, QStringLiteral("002 123456･ : NoMatch"));

    // A printer error: the job is discarded, the learner told, the commands back.
    printer.ops.clear();
    // The printer fails from its fourth operation onward. The job is killed rather than ended, one
    // message is shown, and every command, pane and menu is enabled again.
    printer.failFromOp = 4;
    dialogs->shown.clear();
    f->Command4->setValue(true);
    EXPECT_EQ(printer.count("KillDoc"), 1);
    EXPECT_EQ(printer.count("EndDoc"), 0);
    EXPECT_EQ(dialogs->messages().size(), 1);
    for (QWidget* w : std::initializer_list<QWidget*>{f->Command1, f->Command2, f->Command3, f->Command4, f->RichTextBox1, f->MSHFlexGrid2})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(f->menu3->Enabled());
}

TEST_F(LessonCommands, PrintingToAPdfShowsTheHeaderAndTheEntries)
{
    const QString pdf = root.filePath("list.pdf");
    platform::ScopedPrinter scoped(platform::makePdfPrinter(pdf));
    StudyDbContent content = smallDictionary();
    // A single sentence row under key 012345, so the second entry prints its Japanese sentence.
    content.bdic = {{"012345", "0", "00", QStringLiteral("彼は学生です。|0030016He is a student.^|")}};
    LEXALesson1* f = open(content);
    lessonMakerKept.lessonPath = lessons + "/デモ.lxa";
    QStringList list{"apple", "012345･x", "*comment"};
    // Ninety-seven long entries make the list run past one page, so a second page header must
    // appear.
    for (int i = 4; i <= 100; ++i)
        list << QStringLiteral("entry%1 ").arg(i) + QString(80, u'x');
    f->list.replace(list);
    f->Command4->setValue(true);
    EXPECT_EQ(f->Text3->Text(), QStringLiteral("　◆　印刷完了　◆"));

    QProcess p;
    // Relies on the pdftotext tool being on the path, and waits up to a minute for it.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The layout of the extracted text widens the blanks, and the half-width middle dot comes back
    // as another dot.
    QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    // Both dot forms that extraction may return are mapped back to the half-width middle dot
    // before matching.
    text.replace(QChar(0x00B7), QChar(0xFF65)).replace(QChar(0x30FB), QChar(0xFF65));
    EXPECT_TRUE(text.contains(QStringLiteral("-- デモ.lxa 26/12/14 ﾍﾟｰｼﾞ 1 --"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("26/12/14 ﾍﾟｰｼﾞ 2 --")));
    EXPECT_TRUE(text.contains(QStringLiteral("001 apple")));
    EXPECT_TRUE(text.contains(QStringLiteral("002 012345･彼は学生です。|")));
    EXPECT_TRUE(text.contains(QStringLiteral("003 *comment")));
    EXPECT_TRUE(text.contains(QStringLiteral("080 entry80")));
    EXPECT_TRUE(text.contains(QStringLiteral("100 entry100")));
}

// 3000 entries, so the de-duplication runs long enough to yield. The zero-delay timer closes the
// window at the first event processing, and settle() lets the close finish before the form is
// checked as unloaded.
TEST_F(LessonCommands, ClosingWhileACommandYieldsStopsItFirst)
{
    LEXALesson1* f = open();
    QStringList list = numbered(1500);
    list << numbered(1500);
    f->list.replace(list);
    // The learner closes the window during the first yield of the de-duplication.
    QTimer::singleShot(0, f, [f] { f->close(); });
    f->Command2->setValue(true);
    settle();
    EXPECT_FALSE(Forms::isLoaded<LEXALesson1>());
}

// The entry, the selection and the delete queued in the timer run while the read is in progress.
// None of them changes the list, which ends as exactly the file's 50 lines.
TEST_F(LessonCommands, TheListTakesNoEditWhileAReadYields)
{
    LEXALesson1* f = open();
    const QString path = lessonFile("some.lxa", numbered(50));
    QTimer::singleShot(0, f, [f] {
        enter(f, QStringLiteral("apple"));
        f->selFirstRow = 1;
        f->selLastRow = 3;
        f->Command1_Click();
    });
    readLesson(f, path);
    EXPECT_EQ(entries(f), numbered(50));
}

// Closing during a 300-entry print kills the document instead of ending it and unloads the form.
TEST_F(LessonCommands, PrintingStoppedByClosingDiscardsTheJob)
{
    platform::ScopedPrinter scoped(std::make_unique<platform::RecordingPrinter>());
    auto& printer = static_cast<platform::RecordingPrinter&>(*scoped);
    LEXALesson1* f = open();
    f->list.replace(numbered(300));
    QTimer::singleShot(0, f, [f] { f->close(); });
    f->Command4->setValue(true);
    settle();
    EXPECT_EQ(printer.count("KillDoc"), 1);
    EXPECT_EQ(printer.count("EndDoc"), 0);
    EXPECT_FALSE(Forms::isLoaded<LEXALesson1>());
}

}  // namespace
