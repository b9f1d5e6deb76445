// The manual drag: an application-wide filter follows the pointer with an outline of the dragged
// control until a button is released, then finds the drop target under the pointer.
#include "platform/controls/ManualDrag.h"

#include "platform/ScreenMetrics.h"
#include "platform/forms/Forms.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QRubberBand>
#include <QWidget>

#include <memory>

namespace platform {

namespace {

const char dropHandlerProperty[] = "lumoraDropHandler";

struct DropHolder : QObject {
    DropHandler handler;
};

class DragFollower : public QObject {
public:
    DragFollower(QWidget* source) : source_(source)
    {
        offset_ = source->mapFromGlobal(QCursor::pos());
        if (!source->rect().contains(offset_))
            offset_ = QPoint(0, 0);
        outline_ = std::make_unique<QRubberBand>(QRubberBand::Rectangle);
        outline_->setGeometry(QRect(source->mapToGlobal(QPoint(0, 0)), source->size()));
        outline_->show();
        qApp->installEventFilter(this);
    }
    ~DragFollower() override { qApp->removeEventFilter(this); }

    QWidget* source() const { return source_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        (void)watched;
        if (event->type() == QEvent::MouseMove) {
            const auto* m = static_cast<QMouseEvent*>(event);
            outline_->move(m->globalPosition().toPoint() - offset_);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            // The drop runs after the release has reached the control that was pressed.
            QMetaObject::invokeMethod(qApp, [at] { dropDraggedControl(at); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> source_;
    QPoint offset_;
    std::unique_ptr<QRubberBand> outline_;
};

std::unique_ptr<DragFollower>& current()
{
    static std::unique_ptr<DragFollower> follower;
    return follower;
}

DropHolder* dropHolderOf(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* holder = dynamic_cast<DropHolder*>(w->property(dropHandlerProperty).value<QObject*>()))
            return holder;
    return nullptr;
}

}  // namespace

void takeDrops(QWidget* target, DropHandler dropped)
{
    auto* holder = new DropHolder;
    holder->setParent(target);
    holder->handler = std::move(dropped);
    target->setProperty(dropHandlerProperty, QVariant::fromValue<QObject*>(holder));
}

void beginDrag(QWidget* source)
{
    current().reset();
    if (source)
        current() = std::make_unique<DragFollower>(source);
}

QWidget* draggedControl() { return current() ? current()->source() : nullptr; }

void dropDraggedControl(const QPoint& globalPos)
{
    std::unique_ptr<DragFollower> drag = std::move(current());
    if (!drag || !drag->source() || Forms::ended())
        return;
    QWidget* source = drag->source();
    drag.reset();
    QWidget* under = QApplication::widgetAt(globalPos);
    // The widget under the pointer, or the one of the control that takes drops there: the window system
    // may not report the top window under a pointer (offscreen).
    DropHolder* holder = dropHolderOf(under);
    QWidget* target = holder ? qobject_cast<QWidget*>(holder->parent()) : nullptr;
    if (!holder) {
        for (QWidget* w : QApplication::allWidgets()) {
            auto* h = dynamic_cast<DropHolder*>(w->property(dropHandlerProperty).value<QObject*>());
            if (h && w->isVisible() && w->rect().contains(w->mapFromGlobal(globalPos))) {
                holder = h;
                target = w;
                break;
            }
        }
    }
    if (!holder || !target)
        return;
    const QPoint p = target->mapFromGlobal(globalPos);
    holder->handler(source, ScreenMetrics::toTwipsX(p.x()), ScreenMetrics::toTwipsY(p.y()));
}

}  // namespace platform
