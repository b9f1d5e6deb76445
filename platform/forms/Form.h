// The base of every screen: a top-level window with twips geometry and the form events as handlers.
#pragma once

#include "platform/forms/Focus.h"

#include <QWidget>
#include <optional>

class QMenuBar;

namespace platform {

// Values of Show's `modal` argument, WindowState, MousePointer and Form_QueryUnload's UnloadMode.
inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;
inline constexpr int vbNormal = 0;
inline constexpr int vbMinimized = 1;
inline constexpr int vbMaximized = 2;
inline constexpr int vbDefault = 0;
inline constexpr int vbHourglass = 11;
inline constexpr int vbFormControlMenu = 0;  // the close box
inline constexpr int vbFormCode = 1;         // Unload from code
inline constexpr int vbAppWindows = 2;       // the session ends

class Forms;

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    QString Caption() const;
    void setCaption(const QString& caption);

    // Shows the form. A modal show returns when the form hides or unloads (at once while tests have
    // switched modal blocking off, see Forms::setModalBlockingForTests).
    void Show(int modal = vbModeless);
    // Hides the form; it stays loaded with all its state.
    void Hide();
    bool Visible() const { return isVisible(); }
    // Brings the window to the front of the other windows (0), or sends it behind them (1).
    void ZOrder(int position = 0);

    // Outer position and size in twips of the screen.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void Move(double left, std::optional<double> top = {}, std::optional<double> width = {},
              std::optional<double> height = {});
    // A fixed border: only the form's own code sizes it; the learner can neither drag its edges nor
    // maximise it (a form whose layout places every control for the size it gives itself).
    void setFixedBorder(bool fixed);
    // Inner (client) size in twips: below the menu bar, inside the frame.
    double ScaleWidth() const;
    double ScaleHeight() const;

    int WindowState() const;            // vbNormal, vbMinimized or vbMaximized
    void setWindowState(int state);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);  // vbHourglass or vbDefault
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // The form's menu bar, made on first use; its height moves the client area down.
    QMenuBar* menuBar();
    // Pixel offset of the client area (below the menu bar) from the widget's origin.
    QPoint clientOrigin() const;

    // The control that has the focus on this form, whether or not the form's window is active
    // (nullptr before any control had it); see platform/forms/Focus.h.
    QWidget* ActiveControl() const { return focus_.active.data(); }
    // The form's side of the focus model, kept here and changed by it alone.
    FocusState& focusState() { return focus_; }
    const FocusState& focusState() const { return focus_; }

    // True from the moment Forms::Unload decided to unload this form.
    bool unloading() const { return unloading_; }

    // Runs the preview of a key for a control of this form (KeyPreview); returns the key code as the
    // handler left it (0 = the key was consumed).
    int previewKeyDown(int keyCode, int shift);
    int previewKeyPress(int keyAscii);

    // Event handlers; the defaults do nothing.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }

signals:
    // Raised when the form hides or unloads; a modal Show waits for it.
    void Dismissed();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    friend class Forms;
    void reportResize();
    QSize frameExtra() const;
    void placeMenuBar();
    void resizeClient(int width, int height);

    FocusState focus_;
    QMenuBar* menuBar_ = nullptr;
    int menuOffset_ = 0;
    int mousePointer_ = vbDefault;
    bool keyPreview_ = false;
    bool fixedBorder_ = false;
    bool unloading_ = false;
    bool shownOnce_ = false;
    QSize reportedSize_;
    QSize pendingOuter_;
};

}  // namespace platform
