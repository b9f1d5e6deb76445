// Default instances, unloading and its cancel, End, modal shows and the resize event.
#include "support/FormsFixture.h"

#include "platform/controls/Controls.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace platform;

namespace {

struct Counts {
    int loads = 0;
    int queryUnloads = 0;
    int unloads = 0;
    int resizes = 0;
    int lastUnloadMode = -1;
    int cancelQuery = 0;
    int cancelUnload = 0;
};
Counts counts;

class SampleForm : public Form {
public:
    SampleForm()
    {
        Command1 = new CommandButton(this, QStringLiteral("閉じる"));
        connect(Command1, &CommandButton::Click, this, &SampleForm::Command1_Click);
    }
    void Form_Load() override
    {
        ++counts.loads;
        // A reference to the form from its own load handler reaches the instance being loaded.
        selfDuringLoad = Forms::get<SampleForm>();
    }
    void Form_Resize() override { ++counts.resizes; }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        ++counts.queryUnloads;
        counts.lastUnloadMode = UnloadMode;
        Cancel = counts.cancelQuery;
    }
    void Form_Unload(int& Cancel) override
    {
        ++counts.unloads;
        Cancel = counts.cancelUnload;
    }
    void Command1_Click()
    {
        Forms::Unload(this);
        // The form is still whole after its own unload, until its handler has returned.
        afterUnload = Caption() + QStringLiteral("!");
    }

    CommandButton* Command1;
    SampleForm* selfDuringLoad = nullptr;
    QString afterUnload;
};

class OtherForm : public Form {
public:
    void Form_Load() override { setCaption(QStringLiteral("other")); }
};

// Unloads itself and shows the next screen in the same handler, as a screen hand-over does.
class HandOverForm : public Form {
public:
    void handOver()
    {
        Forms::Unload(this);
        Forms::get<OtherForm>()->Show();
    }
};

// Finds in its load handler that it has nothing to show, unloads itself and shows another screen.
class GivesUpOnLoadForm : public Form {
public:
    void Form_Load() override
    {
        Forms::get<OtherForm>()->Show();
        Forms::Unload(this);
    }
};

class FormsTest : public FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        counts = {};
    }
    // Another screen stays shown, so that unloading the form under test does not end the program.
    void keepProgramRunning() { Forms::get<OtherForm>()->Show(); }

    // A yield runs the events waiting; when the learner closes the form meanwhile the loop is told to stop.
    void yieldRunsWaitingEventsAndSeesItsFormClosed(bool (*yield)(const Form*))
    {
        keepProgramRunning();
        SampleForm* f = Forms::get<SampleForm>();
        int ran = 0;
        QTimer::singleShot(0, [&] { ++ran; });
        EXPECT_TRUE(yield(f));
        EXPECT_EQ(ran, 1);
        QTimer::singleShot(0, [&] { Forms::Unload(f); });
        EXPECT_FALSE(yield(f));
    }
};

TEST_F(FormsTest, FirstReferenceLoadsOnceAndUnloadLetsTheNextReferenceLoadAgain)
{
    keepProgramRunning();
    EXPECT_FALSE(Forms::isLoaded<SampleForm>());
    SampleForm* first = Forms::get<SampleForm>();
    EXPECT_EQ(counts.loads, 1);
    EXPECT_EQ(first->selfDuringLoad, first);
    EXPECT_EQ(Forms::get<SampleForm>(), first);
    EXPECT_EQ(counts.loads, 1);
    EXPECT_TRUE(Forms::isLoaded<SampleForm>());

    first->setCaption(QStringLiteral("kept"));
    first->Show();
    first->Hide();
    EXPECT_FALSE(first->Visible());
    EXPECT_EQ(Forms::get<SampleForm>()->Caption(), QStringLiteral("kept"));  // hiding keeps the form

    QPointer<SampleForm> gone(first);
    EXPECT_TRUE(Forms::Unload<SampleForm>());
    EXPECT_FALSE(Forms::isLoaded<SampleForm>());
    settle();
    EXPECT_TRUE(gone.isNull());
    SampleForm* second = Forms::get<SampleForm>();
    EXPECT_EQ(counts.loads, 2);
    EXPECT_TRUE(second->Caption().isEmpty());
}

TEST_F(FormsTest, UnloadHandlersCanCancelFromCodeAndFromTheCloseBox)
{
    struct Case {
        int cancelQuery, cancelUnload;
        bool closeBox;
        bool unloaded;
        int unloadHandlerRuns;
    };
    keepProgramRunning();
    const Case cases[] = {
        {0, 0, false, true, 1}, {1, 0, false, false, 0}, {0, 1, false, false, 1},
        {0, 0, true, true, 1},  {1, 0, true, false, 0},  {0, 1, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cancelQuery << c.cancelUnload << c.closeBox);
        counts = {};
        counts.cancelQuery = c.cancelQuery;
        counts.cancelUnload = c.cancelUnload;
        SampleForm* f = Forms::get<SampleForm>();
        f->Show();
        if (c.closeBox)
            f->close();
        else
            Forms::Unload(f);
        EXPECT_EQ(counts.queryUnloads, 1);
        EXPECT_EQ(counts.unloads, c.unloadHandlerRuns);
        EXPECT_EQ(counts.lastUnloadMode, c.closeBox ? vbFormControlMenu : vbFormCode);
        EXPECT_EQ(Forms::isLoaded<SampleForm>(), !c.unloaded);
        EXPECT_EQ(f->Visible(), !c.unloaded);  // a cancelled close keeps the window up
        counts.cancelQuery = counts.cancelUnload = 0;
        Forms::Unload<SampleForm>();
        settle();
    }
}

TEST_F(FormsTest, UnloadInsideTheFormsOwnHandlerDestroysItAfterTheHandler)
{
    keepProgramRunning();
    QPointer<SampleForm> f(Forms::get<SampleForm>());
    f->Show();
    f->setCaption(QStringLiteral("drill"));
    f->Command1->click();
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(f->afterUnload, QStringLiteral("drill!"));
    EXPECT_FALSE(f->Visible());
    EXPECT_FALSE(Forms::isLoaded<SampleForm>());
    settle();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(counts.unloads, 1);
}

TEST_F(FormsTest, FormUnloadedByItsOwnLoadHandlerIsNeitherShownNorKept)
{
    QPointer<GivesUpOnLoadForm> f(Forms::get<GivesUpOnLoadForm>());
    ASSERT_FALSE(f.isNull());
    f->Show();  // the caller's next step after the reference does nothing
    EXPECT_FALSE(f->Visible());
    EXPECT_FALSE(Forms::isLoaded<GivesUpOnLoadForm>());
    EXPECT_TRUE(Forms::get<OtherForm>()->Visible());
    settle();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(FormsTest, LastFormUnloadedEndsTheProgramUnlessTheHandlerLoadsTheNextScreen)
{
    Forms::get<HandOverForm>()->handOver();
    settle();
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(Forms::isLoaded<OtherForm>());

    Forms::Unload<OtherForm>();
    EXPECT_EQ(programEnds, 0);  // decided once control is back in the event loop
    settle();
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(Forms::ended());
}

TEST_F(FormsTest, AHiddenFormKeepsTheProgramRunningUntilItIsUnloadedToo)
{
    // The conditions screen waits hidden while the drill runs: unloading the drill must not end
    // the program behind its back.
    SampleForm* hidden = Forms::get<SampleForm>();
    hidden->Show();
    hidden->Hide();
    Forms::get<OtherForm>()->Show();
    Forms::Unload<OtherForm>();
    settle();
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(Forms::isLoaded<SampleForm>());

    Forms::Unload(hidden);
    settle();
    EXPECT_EQ(programEnds, 1);
}

TEST_F(FormsTest, EndUnloadsEveryFormWithoutHandlersAndStopsEveryEntryPoint)
{
    SampleForm* f = Forms::get<SampleForm>();
    Forms::get<OtherForm>()->Show();
    f->Show();
    int ticks = 0;
    auto* timer = new Timer(f, 1, true);
    QObject::connect(timer, &Timer::Tick, [&] { ++ticks; });
    int clicks = 0;
    QObject::connect(f->Command1, &CommandButton::Click, [&] { ++clicks; });

    Forms::End();
    EXPECT_TRUE(Forms::ended());
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(counts.queryUnloads, 0);
    EXPECT_EQ(counts.unloads, 0);
    EXPECT_TRUE(Forms::loaded().isEmpty());
    EXPECT_FALSE(f->Visible());

    // Whatever still arrives does nothing: no button, timer or load handler runs.
    f->Command1->setValue(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ticks, 0);
    Forms::get<SampleForm>()->Show();
    EXPECT_EQ(counts.loads, 1);
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(platform::dialogs().MsgBox(QStringLiteral("終了しますか？"), mb::YesNo), mb::No);
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(FormsTest, ModalShowReturnsAtOnceInTestsAndWaitsForHideOtherwise)
{
    OtherForm* f = Forms::get<OtherForm>();
    f->Show(vbModal);
    EXPECT_TRUE(f->Visible());
    EXPECT_TRUE(f->isModal());
    f->Hide();
    f->Show();
    EXPECT_FALSE(f->isModal());  // a later modeless show is modeless
    f->Hide();

    Forms::setModalBlockingForTests(true);
    bool hiddenByTimer = false;
    QTimer::singleShot(0, f, [&] {
        hiddenByTimer = f->Visible();
        f->Hide();
    });
    f->Show(vbModal);
    EXPECT_TRUE(hiddenByTimer);  // Show returned only after the form had been shown and hidden
    EXPECT_FALSE(f->Visible());

    QPointer<OtherForm> guard(f);
    QTimer::singleShot(0, f, [&] { Forms::Unload(f); });
    f->Show(vbModal);  // returns when the form unloads
    EXPECT_FALSE(Forms::isLoaded<OtherForm>());
}

TEST_F(FormsTest, ResizeRunsOnEverySizeChangeAlsoFromTheFormsOwnCode)
{
    keepProgramRunning();
    SampleForm* f = Forms::get<SampleForm>();
    f->Move(0, 0, 6000, 4500);
    EXPECT_EQ(counts.resizes, 1);  // while hidden
    f->setWidth(6000);
    EXPECT_EQ(counts.resizes, 1);  // no change, no event
    f->Show();
    const int afterShow = counts.resizes;
    EXPECT_GE(afterShow, 2);
    f->setHeight(3000);
    EXPECT_EQ(counts.resizes, afterShow + 1);
    EXPECT_DOUBLE_EQ(f->Height(), 3000);
    EXPECT_DOUBLE_EQ(f->Width(), 6000);
}

TEST_F(FormsTest, AFixedBorderLetsOnlyTheFormsCodeSizeIt)
{
    OtherForm* f = Forms::get<OtherForm>();
    f->setFixedBorder(true);
    f->Move(0, 0, 6000, 4500);
    f->Show();
    const QSize placed = f->size();
    f->resize(placed - QSize(100, 50));  // as the window manager would for a dragged edge
    EXPECT_EQ(f->size(), placed);
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    f->setHeight(3000);
    EXPECT_DOUBLE_EQ(f->Height(), 3000);
    EXPECT_EQ(f->maximumSize(), f->size());
    f->setFixedBorder(false);
    const QSize smaller = f->size() - QSize(100, 50);
    f->resize(smaller);
    EXPECT_EQ(f->size(), smaller);
}

TEST_F(FormsTest, AHiddenFormsControlsTakeNoKeys)
{
    keepProgramRunning();
    SampleForm* f = Forms::get<SampleForm>();
    auto* box = new TextBox(f);
    int downs = 0;
    QObject::connect(box, &TextBox::KeyDown, [&](int&, int) { ++downs; });
    f->Show();
    QTest::keyClicks(box->editor(), "ab");
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(box->Text(), "ab");
    // Keys the window system still sends to a screen that another one has replaced go nowhere.
    f->Hide();
    QTest::keyClick(box->editor(), Qt::Key_F6);
    QTest::keyClicks(box->editor(), "c");
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(box->Text(), "ab");
}

TEST_F(FormsTest, WindowStateAndMousePointer)
{
    OtherForm* f = Forms::get<OtherForm>();
    f->Show();
    EXPECT_EQ(f->WindowState(), vbNormal);
    f->setWindowState(vbMaximized);
    EXPECT_EQ(f->WindowState(), vbMaximized);
    f->setWindowState(vbNormal);
    EXPECT_EQ(f->WindowState(), vbNormal);
    f->setMousePointer(vbHourglass);
    EXPECT_EQ(f->cursor().shape(), Qt::WaitCursor);
    f->setMousePointer(vbDefault);
    EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace

TEST_F(FormsTest, DoEventsRunsWaitingEventsAndTellsALoopWhenItsFormOrTheProgramIsGone)
{
    yieldRunsWaitingEventsAndSeesItsFormClosed(&Forms::DoEvents);
    settle();
    // A new instance of the same form is not the one the loop was working on.
    SampleForm* again = Forms::get<SampleForm>();
    EXPECT_TRUE(Forms::DoEvents(again));
    EXPECT_TRUE(Forms::DoEvents());

    QTimer::singleShot(0, [] { Forms::End(); });
    EXPECT_FALSE(Forms::DoEvents());
}

TEST_F(FormsTest, DoEventsWithoutInputRunsTimersAndTellsALoopWhenItsFormIsGone)
{
    yieldRunsWaitingEventsAndSeesItsFormClosed(&Forms::DoEventsWithoutInput);
}
