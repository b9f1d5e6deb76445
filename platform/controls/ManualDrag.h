// Dragging a control by hand: a press on it starts the drag, an outline of it follows the pointer, and
// the release over a control that takes drops raises that control's drop with the dragged control and
// the point in twips from its top left corner. A release anywhere else ends the drag with nothing.
#pragma once

#include <QPoint>
#include <functional>

class QWidget;

namespace platform {

using DropHandler = std::function<void(QWidget* Source, double X, double Y)>;

// Makes `target` take drops: `dropped` runs when a drag ends over it (or over a widget inside it).
void takeDrops(QWidget* target, DropHandler dropped);

// Starts dragging `source` while a mouse button is down; the outline keeps the offset of the pointer in
// the control. Called from the control's MouseDown. A drag already running is ended first, with nothing.
void beginDrag(QWidget* source);

// The drag under way, for tests: the dragged control, or nullptr.
QWidget* draggedControl();

// Ends the drag as a release at `globalPos` (a screen point in pixels) would: the drop of the control
// under that point runs. Also what the release of the button does.
void dropDraggedControl(const QPoint& globalPos);

}  // namespace platform
