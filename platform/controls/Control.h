// What every control has: twips geometry relative to its container, font, colours, visibility,
// tab order and focus. Control<T> adds them to a Qt widget class by name.
#pragma once

#include "platform/forms/Focus.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

namespace platform {

// Alignment of text in labels and text boxes.
inline constexpr int vbLeftJustify = 0;
inline constexpr int vbRightJustify = 1;
inline constexpr int vbCenter = 2;

namespace control {
// Pixel origin of a container's client area (a form's lies below its menu bar).
QPoint containerOrigin(const QWidget* container);
double left(const QWidget* w);
double top(const QWidget* w);
double width(const QWidget* w);
double height(const QWidget* w);
void move(QWidget* w, double left, std::optional<double> top, std::optional<double> width,
          std::optional<double> height);
QString fontName(const QWidget* w);
void setFontName(QWidget* w, const QString& name);
double fontSize(const QWidget* w);
void setFontSize(QWidget* w, double points);
bool fontBold(const QWidget* w);
void setFontBold(QWidget* w, bool on);
bool fontItalic(const QWidget* w);
void setFontItalic(QWidget* w, bool on);
bool fontUnderline(const QWidget* w);
void setFontUnderline(QWidget* w, bool on);
QColor foreColor(const QWidget* w);
void setForeColor(QWidget* w, const QColor& c);
QColor backColor(const QWidget* w);
void setBackColor(QWidget* w, const QColor& c);
int tabIndex(const QWidget* w);
// Renumbers the tab order of the form's controls so that w sits at `index`.
void setTabIndex(QWidget* w, int index);
}  // namespace control

// Mixed into each control class: `class Label : public QLabel, public Control<Label>`.
template <class Derived>
class Control {
public:
    double Left() const { return control::left(self()); }
    double Top() const { return control::top(self()); }
    double Width() const { return control::width(self()); }
    double Height() const { return control::height(self()); }
    void setLeft(double twips) { control::move(self(), twips, {}, {}, {}); }
    void setTop(double twips) { control::move(self(), Left(), twips, {}, {}); }
    void setWidth(double twips) { control::move(self(), Left(), Top(), twips, {}); }
    void setHeight(double twips) { control::move(self(), Left(), Top(), {}, twips); }
    // Left, top, width and height in twips of the container; omitted values stay.
    void Move(double left, std::optional<double> top = {}, std::optional<double> width = {},
              std::optional<double> height = {})
    {
        control::move(self(), left, top, width, height);
    }

    QString FontName() const { return control::fontName(self()); }
    void setFontName(const QString& name) { control::setFontName(self(), name); }
    double FontSize() const { return control::fontSize(self()); }
    void setFontSize(double points) { control::setFontSize(self(), points); }
    bool FontBold() const { return control::fontBold(self()); }
    void setFontBold(bool on) { control::setFontBold(self(), on); }
    bool FontItalic() const { return control::fontItalic(self()); }
    void setFontItalic(bool on) { control::setFontItalic(self(), on); }
    bool FontUnderline() const { return control::fontUnderline(self()); }
    void setFontUnderline(bool on) { control::setFontUnderline(self(), on); }
    QColor ForeColor() const { return control::foreColor(self()); }
    void setForeColor(const QColor& c) { control::setForeColor(self(), c); }
    QColor BackColor() const { return control::backColor(self()); }
    void setBackColor(const QColor& c) { control::setBackColor(self(), c); }

    // The control's own Visible and Enabled, whatever its container's state.
    bool Visible() const { return !self()->isHidden(); }
    bool Enabled() const { return !self()->testAttribute(Qt::WA_ForceDisabled); }
    int TabIndex() const { return control::tabIndex(self()); }
    void setTabIndex(int index) { control::setTabIndex(self(), index); }
    // See focus::setFocus: runs LostFocus and GotFocus at once when the active control changes.
    void SetFocus() { focus::setFocus(self()); }
    void ZOrder(int position = 0)
    {
        if (position == 0)
            self()->raise();
        else
            self()->lower();
    }
    QString Tag;

private:
    QWidget* self() { return static_cast<Derived*>(this); }
    const QWidget* self() const { return static_cast<const Derived*>(this); }
};

}  // namespace platform
