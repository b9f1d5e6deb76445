// The focus model: GotFocus / LostFocus only when a form's active control changes, run at once and
// nested; the key, mouse and focus events of the focusable controls; scripted modal forms.
#include "support/FormsFixture.h"
#include "support/QtPrinting.h"

#include "platform/ErrorState.h"
#include "platform/controls/Controls.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/RichTextBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace platform;

namespace {

// Shared by every control passed through logged(); the setup helper clears it, so only the events
// of the step under test remain.
QStringList eventLog;

// Logs "<name>.GotFocus" and "<name>.LostFocus" of a control.
template <class C>
C* logged(C* control, const QString& name)
{
    // The name is captured by value, so the handlers do not depend on the caller's string; they
    // stay connected for as long as the control exists.
    QObject::connect(control, &C::GotFocus, [name] { eventLog << name + ".GotFocus"; });
    QObject::connect(control, &C::LostFocus, [name] { eventLog << name + ".LostFocus"; });
    return control;
}

class FocusForm : public Form {
public:
    FocusForm()
    {
        Move(0, 0, 9000, 6000);
        Text1 = logged(new TextBox(this), "Text1");
        Text2 = logged(new TextBox(this), "Text2");
        RichTextBox5 = logged(new RichTextBox(this), "RichTextBox5");
        Command1 = logged(new CommandButton(this, QStringLiteral("次へ")), "Command1");
        Frame1 = new Frame(this);
        // Text3 is a child of Frame1, not of the form, so the cases that hide or disable the frame
        // reach it only through its parent.
        Text3 = logged(new TextBox(Frame1), "Text3");
        Text1->Move(150, 150, 3000, 300);
        Text2->Move(150, 600, 3000, 300);
        RichTextBox5->Move(150, 1050, 3000, 900);
        Command1->Move(150, 2100, 1500, 400);
        Frame1->Move(4500, 150, 3000, 1500);
        Text3->Move(150, 300, 2000, 300);
        // Every top-level control gets the same tab index 99; the Tab and Shift+Tab cases below
        // expect the order Text1, Text2, RichTextBox5 after this loop.
        for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, RichTextBox5, Command1, Frame1})
            control::setTabIndex(w, 99);
    }

    TextBox* Text1;
    TextBox* Text2;
    RichTextBox* RichTextBox5;
    CommandButton* Command1;
    Frame* Frame1;
    TextBox* Text3;
};

// Another window of the program, to take the activation away.
class OtherForm : public Form {
public:
    OtherForm()
    {
        // Placed at x 9000, exactly where FocusForm's width ends, so the two windows sit side by
        // side.
        Move(9000, 0, 4500, 3000);
        Text1 = new TextBox(this);
    }
    TextBox* Text1;
};

// A small modal dialog: a count typed into Text1, "OK" hides it, "キャンセル" unloads it.
class CountDialog : public Form {
public:
    CountDialog()
    {
        Text1 = new TextBox(this);
        Command1 = new CommandButton(this, QStringLiteral("OK"));
        Command2 = new CommandButton(this, QStringLiteral("キャンセル"));
        Text1->Move(150, 150, 1500, 300);
        // OK only hides the dialog, so it stays loaded and its Text1 can still be read after Show
        // returns, while キャンセル unloads it, which the scripted-modal test checks with isLoaded.
        connect(Command1, &CommandButton::Click, this, [this] { Hide(); });
        connect(Command2, &CommandButton::Click, this, [this] { Forms::Unload(this); });
    }
    TextBox* Text1;
    CommandButton* Command1;
    CommandButton* Command2;
};

QString nameOf(FocusForm* f, QWidget* w)
{
    // Frame1 is not listed, so a frame would read back as "other", and a null widget as "none".
    const std::pair<QWidget*, const char*> names[] = {{f->Text1, "Text1"},        {f->Text2, "Text2"},
                                                      {f->RichTextBox5, "RichTextBox5"}, {f->Command1, "Command1"},
                                                      {f->Text3, "Text3"}};
    for (const auto& [control, name] : names)
        if (control == w)
            return QString::fromLatin1(name);
    return w ? QStringLiteral("other") : QStringLiteral("none");
}

// Closes the pop-up menu or modal box that opens next, once it is up, and notes whether it had taken
// over (a pop-up is open, or the box is the active window).
void closeWhatOpens(bool* tookOver)
{
    // With a zero delay the lambda runs only once the event loop turns again, which happens inside
    // exec() or Popup(); processEvents lets pending show and activation events finish before the
    // check.
    QTimer::singleShot(0, [tookOver] {
        QCoreApplication::processEvents();
        // A pop-up counts as having taken over as soon as it exists, and a modal box only if it is
        // also the active window.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            *tookOver = true;
            popup->close();
        } else if (QWidget* box = QApplication::activeModalWidget()) {
            *tookOver = QApplication::activeWindow() == box;
            box->close();
        }
    });
}

class FocusTest : public FormsFixture {
protected:
    // The events raised by showing the form and moving focus to Text2 are cleared, so each case's
    // expectations cover only its own act.
    FocusForm* shownWithText2Active()
    {
        FocusForm* f = Forms::get<FocusForm>();
        f->Show();
        settle();
        f->Text2->SetFocus();
        settle();
        eventLog.clear();
        return f;
    }
};

TEST_F(FocusTest, OnlyAChangeOfTheActiveControlRaisesEventsAndTheyRunAtOnce)
{
    struct Case {
        const char* what;
        std::function<void(FocusForm*)> act;
        QStringList expected;  // right when act returns, and still after the event loop ran
        const char* activeAfter;
    };
    // The cases expecting an empty log are those where focus leaves the form or control and comes
    // back, such as a box, a pop-up menu, deactivation or a modal form, and none of them changes
    // the form's active control.
    const Case cases[] = {
        {"SetFocus on the active control", [](FocusForm* f) { f->Text2->SetFocus(); }, {}, "Text2"},
        {"SetFocus on another control",
         [](FocusForm* f) { f->Text1->SetFocus(); },
         {"Text2.LostFocus", "Text1.GotFocus"},
         "Text1"},
        {"a click into a text box",
         [](FocusForm* f) { QTest::mouseClick(f->Text1->editor(), Qt::LeftButton); },
         {"Text2.LostFocus", "Text1.GotFocus"},
         "Text1"},
        {"a click into a text box of an inactive window",
         [](FocusForm* f) {
             Forms::get<OtherForm>()->Show();
             QCoreApplication::processEvents();
             // FocusForm is inactive when the click lands, yet the click into Text3 inside the
             // frame still changes the form's active control at once.
             QTest::mouseClick(f->Text3->editor(), Qt::LeftButton);
         },
         {"Text2.LostFocus", "Text3.GotFocus"},
         "Text3"},
        {"a click into the active text box", [](FocusForm* f) { QTest::mouseClick(f->Text2->editor(), Qt::LeftButton); }, {}, "Text2"},
        {"Tab", [](FocusForm* f) { QTest::keyClick(f->Text2->editor(), Qt::Key_Tab); },
         {"Text2.LostFocus", "RichTextBox5.GotFocus"}, "RichTextBox5"},
        {"Shift+Tab",
         [](FocusForm* f) { QTest::keyClick(f->Text2->editor(), Qt::Key_Backtab, Qt::ShiftModifier); },
         {"Text2.LostFocus", "Text1.GotFocus"},
         "Text1"},
        {"a message box closing over the text box",
         [](FocusForm* f) {
             bool tookOver = false;
             closeWhatOpens(&tookOver);
             QMessageBox box(QMessageBox::Information, QStringLiteral("Lumora"), QStringLiteral("x"),
                             QMessageBox::Ok, f);
             // exec blocks until the timer set by closeWhatOpens closes the box, so tookOver is
             // already set when it is checked.
             box.exec();
             EXPECT_TRUE(tookOver);
         },
         {},
         "Text2"},
        {"a pop-up menu shown and closed",
         [](FocusForm* f) {
             auto* popMenu1 = new Menu(f, QStringLiteral("popMenu1"));
             new Menu(popMenu1, QStringLiteral("コピー"));
             bool tookOver = false;
             closeWhatOpens(&tookOver);
             // tookOver can be true right after this call only if Popup runs the event loop until
             // the menu closes.
             popMenu1->Popup();
             EXPECT_TRUE(tookOver);
         },
         {},
         "Text2"},
        {"the window deactivated and activated again",
         [](FocusForm* f) {
             Forms::get<OtherForm>()->Show();
             QCoreApplication::processEvents();
             EXPECT_EQ(QApplication::activeWindow(), Forms::get<OtherForm>());
             f->activateWindow();
             QCoreApplication::processEvents();
             EXPECT_EQ(QApplication::activeWindow(), f);
         },
         {},
         "Text2"},
        {"SetFocus on a control of an inactive window",
         [](FocusForm* f) {
             Forms::get<OtherForm>()->Show();
             QCoreApplication::processEvents();
             // SetFocus raises the events at once even while another window is active.
             f->Text1->SetFocus();
         },
         {"Text2.LostFocus", "Text1.GotFocus"},
         "Text1"},
        {"a scripted modal form closing over the text box",
         [this](FocusForm*) {
             // The script clicks OK, which hides the dialog, so Show(vbModal) returns and
             // FocusForm's active control never changes.
             modals->queue<CountDialog>([](CountDialog* d) {
                 d->Text1->SetFocus();
                 d->Command1->setValue(true);
             });
             Forms::get<CountDialog>()->Show(vbModal);
         },
         {},
         "Text2"},
    };
    // The log is checked right after act, which shows the events run synchronously, and again
    // after settle, which shows nothing arrives later; resetForTests unloads the forms so each
    // case starts from a fresh FocusForm.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FocusForm* f = shownWithText2Active();
        c.act(f);
        EXPECT_EQ(eventLog, c.expected);
        settle();
        EXPECT_EQ(eventLog, c.expected);
        EXPECT_EQ(nameOf(f, f->ActiveControl()), c.activeAfter);
        // Qt's own focus is on the active control once the form is active again.
        f->activateWindow();
        settle();
        EXPECT_EQ(nameOf(f, focus::activeControl(f)), c.activeAfter);
        // Qt focus may sit on a child of the active control, such as a text box's editor, so
        // either the control or one of its descendants must hold it.
        EXPECT_TRUE(f->ActiveControl()->isAncestorOf(f->focusWidget()) || f->ActiveControl() == f->focusWidget());
        Forms::resetForTests();
    }
}

TEST_F(FocusTest, SetFocusInsideGotFocusRunsNestedBeforeTheOuterSetFocusReturns)
{
    FocusForm* f = shownWithText2Active();
    f->Command1->SetFocus();
    eventLog.clear();
    // The drill's bounce: the answer box's handler moves the focus through a pane and back.
    bool bounce = true;
    QObject::connect(f->Text2, &TextBox::GotFocus, f, [&] {
        if (bounce) {
            bounce = false;
            f->RichTextBox5->SetFocus();
            f->Text2->SetFocus();
        }
        eventLog << "Text2.GotFocus returns";
    });
    f->Text2->SetFocus();
    eventLog << "SetFocus returns";
    // The outer SetFocus raises Command1.LostFocus and Text2.GotFocus, the two inner SetFocus
    // calls raise their pairs while that handler is still running, the inner handler returns
    // before the outer one, and only then does SetFocus return.
    EXPECT_EQ(eventLog, (QStringList{"Command1.LostFocus", "Text2.GotFocus", "Text2.LostFocus",
                                     "RichTextBox5.GotFocus", "RichTextBox5.LostFocus", "Text2.GotFocus",
                                     "Text2.GotFocus returns", "Text2.GotFocus returns", "SetFocus returns"}));
    EXPECT_EQ(f->ActiveControl(), f->Text2);
    // Qt focus lands on the text box's editor child, not on the TextBox itself.
    EXPECT_EQ(f->focusWidget(), f->Text2->editor());

    // A LostFocus handler that moves the focus elsewhere wins over the move that made it run.
    eventLog.clear();
    // ActiveControl already names Text1 while Text2.LostFocus runs, and moving focus from inside
    // the handler means Text1.GotFocus is never raised.
    QObject::connect(f->Text2, &TextBox::LostFocus, f, [&] {
        if (f->ActiveControl() == f->Text1)
            f->Command1->SetFocus();
    });
    f->Text1->SetFocus();
    EXPECT_EQ(eventLog, (QStringList{"Text2.LostFocus", "Command1.GotFocus"}));
    EXPECT_EQ(f->ActiveControl(), f->Command1);
    EXPECT_EQ(f->focusWidget(), f->Command1);
}

TEST_F(FocusTest, SetFocusOnAControlThatCannotTakeTheFocusRaisesError5AndNothingElse)
{
    struct Case {
        const char* what;
        std::function<QWidget*(FocusForm*)> target;  // makes the control unable to take the focus
    };
    const Case cases[] = {
        {"hidden", [](FocusForm* f) { f->Text1->setVisible(false); return f->Text1; }},
        {"in a hidden frame", [](FocusForm* f) { f->Frame1->setVisible(false); return f->Text3; }},
        {"disabled", [](FocusForm* f) { f->Command1->setEnabled(false); return f->Command1; }},
        {"in a disabled frame", [](FocusForm* f) { f->Frame1->setEnabled(false); return f->Text3; }},
        {"on a hidden form", [](FocusForm* f) { f->Hide(); return f->Text1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FocusForm* f = shownWithText2Active();
        QWidget* target = c.target(f);
        eventLog.clear();
        Err::Clear();
        // Every case returns a TextBox or a CommandButton, so any target that is not a TextBox is
        // cast to a CommandButton.
        if (auto* t = qobject_cast<TextBox*>(target))
            t->SetFocus();
        else
            static_cast<CommandButton*>(target)->SetFocus();
        // The refused call leaves the active control unchanged, and after settle no focus event
        // has been raised either.
        EXPECT_EQ(Err::Number(), errors::InvalidProcedureCall);
        EXPECT_EQ(f->ActiveControl(), f->Text2);
        settle();
        EXPECT_TRUE(eventLog.isEmpty()) << eventLog.join(", ").toStdString();
        // The reset discards the hidden or disabled state, so it does not carry over into the next
        // case.
        Forms::resetForTests();
    }
    Err::Clear();
}

TEST_F(FocusTest, FocusableControlsShareKeyMouseAndFocusEvents)
{
    FocusForm* f = shownWithText2Active();
    auto* grid = logged(new FlexGrid(f), "MSFlexGrid1");
    auto* picture = logged(new PictureBox(f), "Picture1");
    // A Qt focus policy is needed so that a click gives the picture box the focus like the other
    // controls.
    picture->setFocusPolicy(Qt::StrongFocus);  // a picture box that takes the focus
    for (QWidget* w : std::initializer_list<QWidget*>{grid, picture}) {
        w->setGeometry(400, 20, 120, 80);
        w->show();
    }
    QStringList events;
    // Connects the same four handlers for any control type and returns the mouse target, so each
    // Row can be built in a single expression.
    auto watch = [&](auto* control, const QString& name, QWidget* mouseTarget) {
        using C = std::remove_pointer_t<decltype(control)>;
        QObject::connect(control, &C::KeyDown, [&events, name](int& KeyCode, int Shift) {
            events << QStringLiteral("%1.KeyDown %2 %3").arg(name).arg(KeyCode).arg(Shift);
            // KeyCode is taken by reference; setting it to 0 for 'Q' consumes the key, so it is
            // never typed, while KeyUp still reports 81.
            if (KeyCode == 'Q')
                KeyCode = 0;
        });
        QObject::connect(control, &C::KeyUp, [&events, name](int& KeyCode, int) {
            events << QStringLiteral("%1.KeyUp %2").arg(name).arg(KeyCode);
        });
        QObject::connect(control, &C::MouseDown, [&events, name](int Button, int Shift, double X, double Y) {
            events << QStringLiteral("%1.MouseDown %2 %3 %4 %5").arg(name).arg(Button).arg(Shift).arg(X).arg(Y);
        });
        QObject::connect(control, &C::MouseUp, [&events, name](int Button, int, double, double) {
            events << QStringLiteral("%1.MouseUp %2").arg(name).arg(Button);
        });
        return mouseTarget;
    };
    struct Row {
        QString name;
        QWidget* mouseTarget;  // the widget Qt delivers the mouse to
    };
    const Row rows[] = {
        {"Text1", watch(f->Text1, "Text1", f->Text1->editor())},
        {"RichTextBox5", watch(f->RichTextBox5, "RichTextBox5", f->RichTextBox5->viewport())},
        {"Command1", watch(f->Command1, "Command1", f->Command1)},
        {"MSFlexGrid1", watch(grid, "MSFlexGrid1", grid->viewport())},
        {"Picture1", watch(picture, "Picture1", picture)},
    };
    // Each row starts with focus on Text2 or on the previous row's control, so its first left
    // click must change the active control.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name.toStdString());
        eventLog.clear();
        events.clear();
        // Clicks at 10, 4 pixels of the widget Qt gives the mouse: the focus moves first.
        const QPoint at(10, 4);
        QWidget* control = f->ActiveControl();
        QTest::mouseClick(r.mouseTarget, Qt::LeftButton, {}, at);
        ASSERT_NE(f->ActiveControl(), control);
        EXPECT_EQ(eventLog.last(), r.name + ".GotFocus");
        // A right click with Shift held is expected as Button 2 and Shift 1, against 1 and 0 for
        // the plain left click.
        QTest::mouseClick(r.mouseTarget, Qt::RightButton, Qt::ShiftModifier, at);
        // Keys go to whatever widget holds Qt focus, which for composite controls is an inner
        // child.
        QWidget* keys = QApplication::focusWidget();
        QTest::keyClick(keys, Qt::Key_Q);  // consumed by KeyDown
        QTest::keyClick(keys, Qt::Key_F5);
        // X and Y are measured from the control rather than from the widget that received the
        // mouse, and they are expected as that pixel offset times 15.
        const QPoint offset = r.mouseTarget->mapTo(f->ActiveControl(), at);  // X, Y are the control's
        EXPECT_EQ(events, (QStringList{
                              QStringLiteral("%1.MouseDown 1 0 %2 %3").arg(r.name).arg(offset.x() * 15).arg(offset.y() * 15),
                              r.name + ".MouseUp 1",
                              QStringLiteral("%1.MouseDown 2 1 %2 %3").arg(r.name).arg(offset.x() * 15).arg(offset.y() * 15),
                              r.name + ".MouseUp 2",
                              r.name + ".KeyDown 81 0",
                              r.name + ".KeyUp 81",
                              r.name + ".KeyDown 116 0",
                              r.name + ".KeyUp 116",
                          }));
    }
    // Text1 was the first row, and its Q was consumed by the KeyDown handler.
    EXPECT_TRUE(f->Text1->Text().isEmpty());  // the consumed Q was not typed

    // A pane's KeyPress may change the character typed.
    QObject::connect(f->RichTextBox5, &RichTextBox::KeyPress, [](int& KeyAscii) {
        if (KeyAscii == '~')
            KeyAscii = 0xFF5E;
    });
    f->RichTextBox5->SetFocus();
    QTest::keyClicks(f->RichTextBox5, QStringLiteral("a~"));
    EXPECT_EQ(f->RichTextBox5->Text(), QStringLiteral("a～"));
}

TEST_F(FocusTest, ScriptedModalFormsRunTheirScriptBeforeShowReturns)
{
    FocusForm* f = shownWithText2Active();
    // What the learner types and presses in the dialog has happened when the caller goes on.
    modals->queue<CountDialog>([](CountDialog* d) {
        QTest::keyClicks(d->Text1->editor(), QStringLiteral("3"));
        d->Command1->setValue(true);
    });
    modals->queue<CountDialog>([](CountDialog* d) { d->Command2->setValue(true); });
    CountDialog* d = Forms::get<CountDialog>();
    // The first script types 3 and presses OK, so Show returns with the dialog hidden and no
    // longer modal but still loaded.
    d->Show(vbModal);
    EXPECT_EQ(d->Text1->Text(), QStringLiteral("3"));
    EXPECT_FALSE(d->Visible());
    EXPECT_FALSE(d->isModal());

    OtherForm* other = Forms::get<OtherForm>();
    other->Show(vbModal);  // not the next scripted form: returns at once, the script stays queued
    EXPECT_TRUE(other->Visible());
    EXPECT_EQ(modals->pending(), 1u);
    // Hidden again, so the window does not stay up while the queued CountDialog script runs.
    other->Hide();

    d->Show(vbModal);  // キャンセル unloads it
    EXPECT_FALSE(Forms::isLoaded<CountDialog>());
    EXPECT_EQ(modals->pending(), 0u);
    // shown keeps one entry per modal Show in call order; the first is no longer shown because OK
    // hid it before Show returned.
    ASSERT_EQ(modals->shown.size(), 3);
    EXPECT_EQ(modals->shown[0].form, std::type_index(typeid(CountDialog)));
    EXPECT_TRUE(modals->shown[0].scripted);
    EXPECT_FALSE(modals->shown[0].stillShown);
    EXPECT_EQ(modals->shown[1].form, std::type_index(typeid(OtherForm)));
    EXPECT_FALSE(modals->shown[1].scripted);
    EXPECT_TRUE(modals->shown[1].stillShown);
    EXPECT_TRUE(modals->shown[2].scripted);
    settle();
    // Neither dialog took focus away from FocusForm's active control, so no focus events were
    // logged.
    EXPECT_TRUE(eventLog.isEmpty()) << eventLog.join(", ").toStdString();
    EXPECT_EQ(f->ActiveControl(), f->Text2);
}

}  // namespace
