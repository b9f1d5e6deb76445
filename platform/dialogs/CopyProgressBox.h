// The progress box of a long copy: made when the copy starts, shown once it has run half a second, and
// closed when it ends, so that no question or message before or after the copy is ever behind it.
#pragma once

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace platform {

class CopyProgressBox {
public:
    CopyProgressBox(QWidget* owner, const QString& text);
    ~CopyProgressBox();
    CopyProgressBox(const CopyProgressBox&) = delete;
    CopyProgressBox& operator=(const CopyProgressBox&) = delete;

    // Before each file, with the count done so far and the total; false once the learner cancelled.
    bool step(int done, int total, const QString& file);
    // The copy is over: the box goes.
    void end();

private:
    QWidget* owner;
    QString text;
    std::unique_ptr<QProgressDialog> box;
};

}  // namespace platform
