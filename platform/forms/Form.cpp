// Form: twips geometry of a top-level window, show and hide, and the form events.
#include "platform/forms/Form.h"

#include "platform/ScreenMetrics.h"
#include "platform/controls/ControlEvents.h"
#include "platform/forms/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace platform {

void registerLiveForm(Form* f);
void unregisterLiveForm(Form* f);

namespace {
QPointer<Form>& lastActiveForm()
{
    static QPointer<Form> f;
    return f;
}
}  // namespace

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    registerLiveForm(this);
}

Form::~Form() { unregisterLiveForm(this); }

QString Form::Caption() const { return windowTitle(); }
void Form::setCaption(const QString& caption) { setWindowTitle(caption); }

void Form::Show(int modal)
{
    if (Forms::ended() || unloading_)
        return;
    if (!isVisible())
        setWindowModality(modal == vbModal ? Qt::ApplicationModal : Qt::NonModal);
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise();
    activateWindow();
    if (modal != vbModal)
        return;
    QPointer<Form> self(this);
    if (!Forms::modalBlocking()) {
        if (const auto script = Forms::modalScript())
            script(this);
        if (self && !unloading_ && !isVisible())
            setWindowModality(Qt::NonModal);
        return;
    }
    QEventLoop loop;
    connect(this, &Form::Dismissed, &loop, &QEventLoop::quit);
    if (self && isVisible() && !unloading_)
        loop.exec(QEventLoop::DialogExec);
    if (self && !unloading_)
        setWindowModality(Qt::NonModal);
}

void Form::Hide() { hide(); }

void Form::ZOrder(int position)
{
    // The offscreen platform of the tests has no stacking of windows.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    if (position == 0)
        raise();
    else
        lower();
}

QSize Form::frameExtra() const
{
    const QRect outer = frameGeometry();
    return QSize(outer.width() - width(), outer.height() - height());
}

double Form::Left() const { return ScreenMetrics::toTwipsX(frameGeometry().x()); }
double Form::Top() const { return ScreenMetrics::toTwipsY(frameGeometry().y()); }
double Form::Width() const { return ScreenMetrics::toTwipsX(frameGeometry().width()); }
double Form::Height() const { return ScreenMetrics::toTwipsY(frameGeometry().height()); }
void Form::setLeft(double twips) { Move(twips); }
void Form::setTop(double twips) { Move(Left(), twips); }
void Form::setWidth(double twips) { Move(Left(), Top(), twips); }
void Form::setHeight(double twips) { Move(Left(), Top(), Width(), twips); }

void Form::Move(double left, std::optional<double> top, std::optional<double> width, std::optional<double> height)
{
    const QSize extra = frameExtra();
    const int x = ScreenMetrics::toPixelsX(left);
    const int y = top ? ScreenMetrics::toPixelsY(*top) : frameGeometry().y();
    QWidget::move(x, y);
    if (width || height) {
        const int w = width ? ScreenMetrics::toPixelsX(*width) - extra.width() : QWidget::width();
        const int h = height ? ScreenMetrics::toPixelsY(*height) - extra.height() : QWidget::height();
        resizeClient(qMax(1, w), qMax(1, h));
        // The frame is known only once the window is shown; the outer size asked for is then restored.
        if (!shownOnce_)
            pendingOuter_ = QSize(qMax(1, w) + extra.width(), qMax(1, h) + extra.height());
        reportResize();
    }
}

void Form::setFixedBorder(bool fixed)
{
    fixedBorder_ = fixed;
    if (fixed) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void Form::resizeClient(int width, int height)
{
    // The window manager takes equal least and greatest sizes as a window it may not resize.
    if (fixedBorder_)
        setFixedSize(width, height);
    else
        resize(width, height);
}

double Form::ScaleWidth() const { return ScreenMetrics::toTwipsX(QWidget::width()); }
double Form::ScaleHeight() const { return ScreenMetrics::toTwipsY(QWidget::height() - clientOrigin().y()); }

int Form::WindowState() const
{
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized)
        return vbMinimized;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return vbMaximized;
    return vbNormal;
}

void Form::setWindowState(int state)
{
    Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == vbMinimized)
        s |= Qt::WindowMinimized;
    else if (state == vbMaximized)
        s |= Qt::WindowMaximized;
    QWidget::setWindowState(s);
}

void Form::setMousePointer(int pointer)
{
    mousePointer_ = pointer;
    if (pointer == vbHourglass)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

QMenuBar* Form::menuBar()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        placeMenuBar();
    }
    return menuBar_;
}

QPoint Form::clientOrigin() const { return QPoint(0, menuOffset_); }

void Form::placeMenuBar()
{
    if (!menuBar_)
        return;
    const int h = menuBar_->isHidden() ? 0 : menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, QWidget::width(), h);
    menuBar_->raise();
    if (h == menuOffset_)
        return;
    // Controls are placed in client coordinates: shift those already placed when the bar's height
    // changes (its items were added after them, or its font changed).
    const int delta = h - menuOffset_;
    menuOffset_ = h;
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w != menuBar_ && !w->isWindow())
            w->move(w->x(), w->y() + delta);
    }
}

int Form::previewKeyDown(int keyCode, int shift)
{
    if (keyPreview_ && !Forms::ended())
        Form_KeyDown(keyCode, shift);
    return keyCode;
}

int Form::previewKeyPress(int keyAscii)
{
    if (keyPreview_ && !Forms::ended())
        Form_KeyPress(keyAscii);
    return keyAscii;
}

void Form::reportResize()
{
    if (size() == reportedSize_ || unloading_)
        return;
    reportedSize_ = size();
    placeMenuBar();
    Form_Resize();
}

void Form::closeEvent(QCloseEvent* e)
{
    // The close box: the unload handlers decide; the form is never just hidden by it.
    e->ignore();
    if (!unloading_)
        Forms::Unload(this, vbFormControlMenu);
}

void Form::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    reportResize();
}

void Form::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (pendingOuter_.isValid()) {
        const QSize extra = frameExtra();
        if (!extra.isNull())
            resizeClient(qMax(1, pendingOuter_.width() - extra.width()), qMax(1, pendingOuter_.height() - extra.height()));
        pendingOuter_ = QSize();
    }
    placeMenuBar();
    if (!shownOnce_) {
        // The first show raises Resize even when the size was set (and reported) before.
        shownOnce_ = true;
        reportedSize_ = QSize();
    }
    reportResize();
}

void Form::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (!e->spontaneous())
        emit Dismissed();
}

void Form::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && lastActiveForm() != this) {
        // Activate runs when this form takes over from another form, not when the program regains focus.
        lastActiveForm() = this;
        if (!Forms::ended() && !unloading_)
            Form_Activate();
    }
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // Keys of controls reach the form's handler through their preview; this is for keys that arrive
    // while no control of the form has the focus, or from a widget that does not preview.
    QWidget* fw = focusWidget();
    const bool fromPreviewingControl = fw && fw != this && fw->property(previewsKeysProperty).toBool();
    if (fromPreviewingControl || Forms::ended()) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (!fw || fw == this || keyPreview_) {
        int code = vbKeyCode(e);
        const int shift = vbShift(e->modifiers());
        Form_KeyDown(code, shift);
        if (code == 0) {
            e->accept();
            return;
        }
        int ascii = vbKeyAscii(e);
        if (ascii)
            Form_KeyPress(ascii);
    }
    QWidget::keyPressEvent(e);
}

bool Form::event(QEvent* e)
{
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::FontChange)
        placeMenuBar();
    return QWidget::event(e);
}

}  // namespace platform
