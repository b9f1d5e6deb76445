// Raising a control's mouse events with the button, Shift mask and position in twips.
#pragma once

#include "platform/ScreenMetrics.h"
#include "platform/controls/ControlEvents.h"

#include <QMouseEvent>

namespace platform {

template <class W, class Sig>
void emitMouseEvent(W* w, QMouseEvent* e, Sig sig)
{
    const QPointF p = e->position();
    const Qt::MouseButtons b = e->type() == QEvent::MouseMove ? e->buttons() : Qt::MouseButtons(e->button());
    emit(w->*sig)(vbButton(b), vbShift(e->modifiers()), ScreenMetrics::toTwipsX(int(p.x())),
                  ScreenMetrics::toTwipsY(int(p.y())));
}

}  // namespace platform
