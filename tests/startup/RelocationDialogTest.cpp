// The relocation dialog as the learner meets it: "実行" on the real dialog, with the real progress box
// and message boxes, every question and message answered where it shows.
#include "StartupFixture.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/files/VerifiedCopyTesting.h"
#include "platform/forms/Forms.h"
#include "startup/AllocationFile.h"
#include "startup/LEXA11.h"
#include "startup/Relocation.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>

using platform::Forms;

namespace {

// How a box is answered: a key, or a click on the button of that caption.
struct Answer {
    Qt::Key key = Qt::Key_unknown;
    QString button = {};
};

// What a box showed, looked at when it had been up a while.
struct Seen {
    QString text;
    bool stillInFront = false;  // it was still the box that takes the keys
    // A progress box was there with it, shown or waiting to come up by itself (Qt's does after four
    // seconds, over the box).
    bool progressAround = false;
    bool wholeOnScreen = false;
};

class RelocationDialogTest : public StartupFixture {
protected:
    class OwnerScreen : public platform::Form {};

    void SetUp() override
    {
        StartupFixture::SetUp();
        platform::setDialogs(nullptr);  // the real boxes
        Forms::get<OwnerScreen>()->Show();
        source = data + "/LumoraPersonalData";
        QDir().mkpath(source + "/sub");
        for (int i = 0; i < 12; ++i)
            writeFile(source + QString("/sub/file%1").arg(i), "file");
        writeFile(source + "/LexaDB000.mdb", "database");
        ASSERT_TRUE(rewriteAllocationFile(source));
        target = root.filePath("usb");
        dest = target + "/LumoraPersonalData";
        QDir().mkpath(target);
    }
    void TearDown() override
    {
        platform::setReplaceHookForTests({});
        platform::clearRefusedWritesForTests();
        StartupFixture::TearDown();
    }
    // Each file takes a while, so that the copy outlasts the progress box's half second.
    static void slowCopy()
    {
        platform::setReplaceHookForTests([](const QString&, platform::ReplaceStep step) {
            if (step == platform::ReplaceStep::Created)
                QThread::msleep(60);
        });
    }

    // Opens the dialog, chooses `chosen` and clicks "実行"; each message box that comes up is left up
    // for longer than the progress box waits, looked at, and answered with the next of `answers`.
    QList<Seen> execute(const QString& chosen, QList<Answer> answers)
    {
        LEXA11* f = Forms::get<LEXA11>();
        f->Show();
        f->Text1->setText(chosen);
        QList<Seen> seen;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QProgressDialog* progress = progressOnScreen()) {
                progressSeen = true;
                if (cancelWhenProgressShows)
                    if (auto* cancel = progress->findChild<QPushButton*>())
                        QTest::mouseClick(cancel, Qt::LeftButton);
            }
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->property("looked at").toBool())
                return;
            box->setProperty("looked at", true);
            QTest::qWait(600);
            Seen s;
            s.text = box->text();
            s.stillInFront = QApplication::activeModalWidget() == box;
            const QWidgetList widgets = QApplication::allWidgets();
            s.progressAround = std::ranges::any_of(widgets, [](QWidget* w) { return qobject_cast<QProgressDialog*>(w) != nullptr; });
            s.wholeOnScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
            seen << s;
            if (answers.isEmpty()) {
                ADD_FAILURE() << "unexpected box: " << qPrintable(s.text);
                box->reject();
                return;
            }
            const Answer a = answers.takeFirst();
            if (a.button.isEmpty()) {
                QTest::keyClick(box, a.key);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == a.button)
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        poll.start();
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        poll.stop();
        settle();
        EXPECT_TRUE(answers.isEmpty()) << "boxes that never came: " << answers.size();
        return seen;
    }
    static QProgressDialog* progressOnScreen()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && progress->isVisible())
                return progress;
        return nullptr;
    }
    // Every box stayed in front, whole, with no progress box beside it; their texts.
    static QStringList answerable(const QList<Seen>& seen)
    {
        QStringList texts;
        for (const Seen& s : seen) {
            EXPECT_TRUE(s.stillInFront) << qPrintable(s.text);
            EXPECT_FALSE(s.progressAround) << qPrintable(s.text);
            EXPECT_TRUE(s.wholeOnScreen) << qPrintable(s.text);
            texts << s.text;
        }
        return texts;
    }

    QString source, target, dest;
    bool progressSeen = false;
    bool cancelWhenProgressShows = false;
};

const Answer yesKey{Qt::Key_Y};
const Answer noKey{Qt::Key_N};
const Answer enter{Qt::Key_Return};
const QString yes = QStringLiteral("はい(&Y)");
const QString no = QStringLiteral("いいえ(&N)");

TEST_F(RelocationDialogTest, ACopyOntoAFreeFolderShowsItsProgressAndThenItsMessage)
{
    slowCopy();
    const QStringList texts = answerable(execute(target, {enter}));
    EXPECT_EQ(texts, QStringList{dest + " に個人用ベータベースを配置しました。"});
    EXPECT_TRUE(progressSeen);
    EXPECT_EQ(allocated(), dest);
    EXPECT_EQ(QDir(dest + "/sub").count() - 2, 12u);
    EXPECT_FALSE(Forms::isLoaded<LEXA11>());
}

// The question about a folder that holds files is answered by key or mouse; yes moves the data there.
TEST_F(RelocationDialogTest, AFolderThatHoldsFilesIsAskedAboutAndAnswered)
{
    const QString question = dest + " にはすでにファイルがあります。上書きしますか。";
    struct Case {
        const char* name;
        Answer answer;
        bool moved;
    } cases[] = {
        {"y", yesKey, true},
        {"Enter", enter, true},
        {"a click on yes", {Qt::Key_unknown, yes}, true},
        {"n", noKey, false},
        {"a click on no", {Qt::Key_unknown, no}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(rewriteAllocationFile(source));
        QDir(dest).removeRecursively();
        QDir().mkpath(dest);
        QDir().mkpath(dest + "/sub");
        writeFile(dest + "/sub/file0", "older");
        writeFile(dest + "/mine", "mine");
        slowCopy();
        QList<Answer> answers{c.answer};
        if (c.moved)
            answers << Answer{Qt::Key_unknown, "OK"};
        const QStringList texts = answerable(execute(target, answers));
        QStringList expected{question};
        if (c.moved)
            expected << dest + " に個人用ベータベースを配置しました。";
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(allocated(), c.moved ? dest : source);
        EXPECT_EQ(contents(dest + "/sub/file0"), c.moved ? "file" : "older");
        EXPECT_EQ(contents(dest + "/mine"), "mine");
        EXPECT_FALSE(Forms::isLoaded<LEXA11>());
    }
}

// A stick that fills up during the copy: the progress box goes before the message comes, the message
// says the stick is full and what to do, and nothing of the copy stays on the stick.
TEST_F(RelocationDialogTest, AFullStickIsToldAsFullAndKeepsNothingOfTheCopy)
{
    int made = 0;
    QString failing;
    platform::setReplaceHookForTests([&](const QString& t, platform::ReplaceStep step) {
        if (step != platform::ReplaceStep::Created)
            return;
        QThread::msleep(60);
        if (++made == 11) {
            failing = t;
            platform::fillDiskForTests(t);
        }
    });
    const QStringList texts = answerable(execute(target, {enter}));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(progressSeen);
    EXPECT_TRUE(texts[0].startsWith(source + failing.mid(dest.size()) + " をコピーできませんでした。")) << qPrintable(texts[0]);
    EXPECT_TRUE(texts[0].contains("（エラー番号 61：データフォルダ（USBメモリなど）に空きがありません）")) << qPrintable(texts[0]);
    EXPECT_TRUE(texts[0].contains("要らないファイルを消すか、空きのあるものに替えてから、もう一度「実行」して下さい。"));
    EXPECT_FALSE(QFileInfo::exists(dest));
    EXPECT_EQ(allocated(), source);
    EXPECT_EQ(QDir(source + "/sub").count() - 2, 12u);
}

// "キャンセル" of the progress box stops the copy: no message, nothing of it left, the place as it was.
TEST_F(RelocationDialogTest, CancellingTheProgressBoxLeavesNothingOfTheCopy)
{
    slowCopy();
    cancelWhenProgressShows = true;
    EXPECT_TRUE(answerable(execute(target, {})).isEmpty());
    EXPECT_TRUE(progressSeen);
    EXPECT_FALSE(QFileInfo::exists(dest));
    EXPECT_EQ(allocated(), source);
    EXPECT_FALSE(Forms::isLoaded<LEXA11>());
}

TEST_F(RelocationDialogTest, TheSameFolderIsRefusedAndTheDialogStays)
{
    for (const Answer& a : {enter, Answer{Qt::Key_unknown, "OK"}}) {
        const QStringList texts = answerable(execute(data, {a}));
        EXPECT_EQ(texts, QStringList{"コピーできません。送り側と受け側のフォルダが同じです。"});
        EXPECT_TRUE(Forms::isLoaded<LEXA11>());
        EXPECT_EQ(allocated(), source);
    }
}

}  // namespace
