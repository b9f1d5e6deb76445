// The lesson-file maker opened again after an earlier opening read a lesson file and a scan file: the
// files "上書き保存" would write are in view, and an overwrite with an empty list or with only the pane's
// help text asks first, No being the default.
#include "LessonMakerFixture.h"

#include "platform/files/Cp932.h"
#include "platform/forms/Forms.h"
#include "support/TestFiles.h"

#include <QTextCursor>

namespace {

using platform::Forms;
namespace mb = platform::mb;

const QByteArray lessonBytes = "apple\r\ntake part in\r\n*note\r\n";
const QByteArray scanBytes = "They take part in it.\r\nSecond line";

class ReopenedOverwrite : public LessonMakerFixture {
protected:
    // The first opening reads both files and closes; the returned screen is the second opening.
    LEXALesson1* reopenAfterReading()
    {
        writeFile(lessonPath, lessonBytes);
        writeFile(scanPath, scanBytes);
        LEXALesson1* f = open();
        dialogs->queueText(lessonPath);
        f->menu3->action()->trigger();
        dialogs->queueText(scanPath);
        f->menu1->action()->trigger();
        dialogs->queueText(QString());  // the offer to save the scan text at closing is cancelled
        EXPECT_TRUE(Forms::Unload(f));
        settle();
        Forms::resetForTests();
        dialogs->shown.clear();
        LEXALesson1* again = Forms::get<LEXALesson1>();
        again->Show();
        return again;
    }
    QList<platform::ScriptedDialogs::Shown> questions() { return shownOf("MsgBox"); }

    QString lessonPath = root.filePath("lessons/long.lxa");
    QString scanPath = root.filePath("scans/page.txt");
};

TEST_F(ReopenedOverwrite, TheFilesAnOverwriteWritesAreNamed)
{
    LEXALesson1* f = reopenAfterReading();
    EXPECT_TRUE(entries(f).isEmpty());
    EXPECT_EQ(f->Text4->Text(), lessonPath);
    EXPECT_EQ(f->Frame2->Caption(), QStringLiteral("スキャンデータ　") + scanPath);
    EXPECT_FALSE(f->Menu4->Enabled());
    EXPECT_FALSE(f->menu2->Enabled());
}

TEST_F(ReopenedOverwrite, EmptyingAFileAsksFirst)
{
    const QString helpText = [this] {
        LEXALesson1* f = open();
        const QString text = f->RichTextBox1->Text();
        Forms::Unload(f);
        settle();
        Forms::resetForTests();
        QFile::remove(working + "/LexaDB000");
        return text;
    }();
    QByteArray helpBytes;
    ASSERT_TRUE(platform::encodeCp932(helpText, helpBytes));

    const auto emptyPane = [](LEXALesson1* f) {
        f->RichTextBox1->selectAll();
        f->RichTextBox1->textCursor().removeSelectedText();
    };
    const auto typeInPane = [](LEXALesson1* f) {
        f->RichTextBox1->setText(QString());
        QTest::keyClicks(f->RichTextBox1, "new page");
    };
    struct Case {
        const char* name;
        bool lessonMenu;
        std::function<void(LEXALesson1*)> before;
        int answer;           // the answer to the question; 0: no question is expected
        QByteArray expected;  // the file afterwards
    } cases[] = {
        {"empty list, No", true, {}, mb::No, lessonBytes},
        {"empty list, Yes", true, {}, mb::Yes, QByteArray()},
        {"a new list", true, [](LEXALesson1* f) { enter(f, "bank"); }, 0, "bank\r\n"},
        {"help text, No", false, {}, mb::No, scanBytes},
        {"help text, Yes", false, {}, mb::Yes, helpBytes},
        {"empty pane, No", false, emptyPane, mb::No, scanBytes},
        {"empty pane, Yes", false, emptyPane, mb::Yes, QByteArray()},
        {"a new text", false, typeInPane, 0, "new page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetLessonMakerKept();
        dialogs->answers.clear();
        LEXALesson1* f = reopenAfterReading();
        if (c.before)
            c.before(f);
        dialogs->shown.clear();
        // As printing or "重複除去" leave it: "上書き保存" enabled for a kept path.
        f->enableCommands();
        if (c.answer)
            dialogs->queueAnswer(c.answer);
        (c.lessonMenu ? f->Menu4 : f->menu2)->action()->trigger();
        const QString path = c.lessonMenu ? lessonPath : scanPath;
        if (c.answer) {
            ASSERT_EQ(questions().size(), 1);
            EXPECT_TRUE(questions()[0].prompt.contains(path));
            EXPECT_EQ(questions()[0].buttons & (mb::YesNo | mb::DefaultButton2), mb::YesNo | mb::DefaultButton2);
        } else {
            EXPECT_TRUE(questions().isEmpty());
        }
        EXPECT_EQ(readFile(path), c.expected);
        f->scanTextChanged = false;
        closeAndReset(f);
        QFile::remove(working + "/LexaDB000");
    }
}

}  // namespace
