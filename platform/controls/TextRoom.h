// What a text needs of a control in this system's fonts and style, in twips. Layouts made for other
// fonts give a control at least this room where their own values are smaller.
#pragma once

#include <QRect>
#include <QSizeF>
#include <QString>

class QTextEdit;
class QWidget;

namespace platform::textroom {

// One line of the control's font at `points`.
double lineHeight(const QWidget* control, double points);
// The text on one line.
double textWidth(const QWidget* control, double points, const QString& text);
// The text wrapped at `width` as a label wraps it.
double wrappedHeight(const QWidget* control, double points, double width, const QString& text);
// A rich-text pane (its frame and the document's margins included) showing every line of `text`, each
// on one row of its own, with no scroll bar.
QSizeF paneSize(const QTextEdit* pane, double points, const QString& text);
// A one-line text box (its editor's frame included) showing one line, and showing `widest` whole.
double boxHeight(const QWidget* box, double points);
double boxWidth(const QWidget* box, double points, const QString& widest);
// An option button or check box showing its caption whole.
double optionWidth(const QWidget* option, double points, const QString& caption);
// A command button showing its caption whole.
double buttonWidth(const QWidget* button, double points, const QString& caption);
double buttonHeight(const QWidget* button, double points);
// The first position below a frame's caption, from the frame's top.
double belowFrameCaption(const QWidget* frame);
// Where the style draws a frame's caption, in pixels of the frame; empty for a frame without one.
QRect frameCaptionRect(const QWidget* frame);

}  // namespace platform::textroom
