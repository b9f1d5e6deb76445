// The progress box of a long copy.
#include "platform/dialogs/CopyProgressBox.h"

#include "platform/dialogs/Dialogs.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace platform {

CopyProgressBox::CopyProgressBox(QWidget* owner, const QString& text)
    : owner(owner), text(text)
{
}

CopyProgressBox::~CopyProgressBox() = default;

bool CopyProgressBox::step(int done, int total, const QString& file)
{
    if (!box) {
        // The box counts its half second from here: made earlier, it would come up over a question
        // asked before the copy.
        box = std::make_unique<QProgressDialog>(text, QStringLiteral("キャンセル"), 0, total, owner);
        box->setWindowTitle(programTitle());
        box->setWindowModality(Qt::WindowModal);
        box->setMinimumDuration(500);
    }
    box->setMaximum(total);
    box->setValue(done);
    box->setLabelText(text + QStringLiteral("\n") + file);
    QCoreApplication::processEvents();
    return !box->wasCanceled();
}

void CopyProgressBox::end() { box.reset(); }

}  // namespace platform
