// The answer box as the judging and the hint prefill see it, so the drill and the review can pass
// their own boxes.
#pragma once

#include <QString>

class QLineEdit;

class AnswerBoxAccess {
public:
    virtual ~AnswerBoxAccess() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // 0-based caret position, nothing selected.
    virtual void setCaret(int position) = 0;
};

// An answer box on a QLineEdit.
class LineEditAnswerBox : public AnswerBoxAccess {
public:
    explicit LineEditAnswerBox(QLineEdit& edit) : edit(edit) {}
    QString text() const override;
    void setText(const QString& text) override;
    void setCaret(int position) override;

private:
    QLineEdit& edit;
};

// Any text box with Text, setText and setSelStart (the screens' own text boxes).
template <typename Box>
class AnswerBoxOf : public AnswerBoxAccess {
public:
    explicit AnswerBoxOf(Box& box) : box(box) {}
    QString text() const override { return box.Text(); }
    void setText(const QString& text) override { box.setText(text); }
    void setCaret(int position) override { box.setSelStart(position); }

private:
    Box& box;
};

// An answer box that is only a text (tests, tools and the benchmark).
class PlainAnswerBox : public AnswerBoxAccess {
public:
    explicit PlainAnswerBox(QString text = {}) : value(std::move(text)) {}
    QString text() const override { return value; }
    void setText(const QString& text) override { value = text; caret = int(text.size()); }
    void setCaret(int position) override { caret = position; }

    QString value;
    int caret = 0;
};
