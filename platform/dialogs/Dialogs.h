// Message boxes, input boxes and file, folder and printer dialogs go through this one service, so tests
// can script every answer and no test ever waits on a modal box.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QFileDialog;
class QWidget;

namespace platform {

// Buttons and answers with the values the screens compare against.
namespace mb {
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int CancelTryAgainContinue = 6;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
inline constexpr int TryAgain = 10;
inline constexpr int Continue = 11;
}  // namespace mb

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows the program's title; returns mb::OK, mb::Yes, ...
    virtual int MsgBox(const QString& prompt, int buttons = mb::OKOnly) = 0;
    // Returns the typed text, or "" when cancelled. `password` hides what is typed.
    virtual QString InputBox(const QString& prompt, const QString& defaultText = {}, bool password = false) = 0;
    // "" when cancelled. Filter in Qt form ("Lesson (*.lxa *.txt)").
    virtual QString OpenFile(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString SaveFile(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString BrowseFolder(const QString& caption, const QString& startFolder) = 0;
    // The printer dialog; false when cancelled. The chosen printer is kept by the printer layer.
    virtual bool PrinterDialog(QWidget* parent) = 0;
};

// The service in use (real dialogs unless a test installed its own).
Dialogs& dialogs();
void setDialogs(std::unique_ptr<Dialogs> d);
// The window title every box carries.
QString programTitle();
// Another program of the product (the installer) carries its own title.
void setProgramTitle(const QString& title);
// What a box answers when it cannot be shown because the program has ended: Cancel, or No where
// there is no Cancel, never Yes.
int dismissedAnswer(int buttons);
// The extension a save dialog gives a name typed without one: the first pattern of the filter
// ("Lesson (*.lxa)" gives "lxa"), "" when the filter names none.
QString saveDefaultSuffix(const QString& filter);
// Gives the detail columns of Qt's own file dialog (size, type, date) the width of what they show, and
// the dialog the width of its columns as far as the screen allows.
void fitFileDialogColumns(QFileDialog& dialog);
// Moves a shown dialog wholly onto its screen's free area, title bar included (the title of a folder
// dialog is its instruction). Qt centres a dialog over its owner and keeps only its inner part on the
// screen; the window manager's frame comes on top of that. While the window manager has not told the
// dialog's frame yet, its owner's frame stands for it.
void keepWhollyOnScreen(QWidget& dialog);

}  // namespace platform
