// The real dialogs: Qt message, input, file and folder dialogs with the program's title.
#include "platform/dialogs/Dialogs.h"

#include "platform/forms/Forms.h"

#include <QApplication>
#include <QFileDialog>
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace platform {

QString saveDefaultSuffix(const QString& filter)
{
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\s*\\*\\.([A-Za-z0-9]+)[\\s;)]"));
    const QRegularExpressionMatch m = firstPattern.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

void fitFileDialogColumns(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view || !view->model())
        return;
    // Qt sizes the detail columns for English samples ("128.88 GB"); its Japanese sizes and types are
    // wider. The columns grow to the rows in sight (a large folder costs nothing more), and the dialog
    // grows to show them all, as far as the screen allows; neither ever shrinks.
    const auto fit = [&dialog, view] {
        const QAbstractItemView* rows = view;  // the tree view's own measure, public on its base
        for (int column : {1, 2, 3})
            view->setColumnWidth(column, std::max(view->columnWidth(column), rows->sizeHintForColumn(column)));
        const int missing = view->header()->length() - view->viewport()->width();
        const QRect screen = dialog.screen()->availableGeometry();
        const int width = std::min(dialog.width() + std::max(missing, 0), screen.width());
        if (width <= dialog.width())
            return;
        dialog.resize(width, dialog.height());
        if (dialog.frameGeometry().right() > screen.right())
            dialog.move(std::max(screen.left(), screen.right() - dialog.frameGeometry().width()), dialog.y());
    };
    // The folder is read in the background: rows and their sizes arrive after the dialog shows.
    auto* pending = new QTimer(&dialog);
    pending->setSingleShot(true);
    pending->setInterval(0);
    QObject::connect(pending, &QTimer::timeout, &dialog, fit);
    const QAbstractItemModel* model = view->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, pending, qOverload<>(&QTimer::start));
    QObject::connect(model, &QAbstractItemModel::dataChanged, pending, qOverload<>(&QTimer::start));
    QObject::connect(model, &QAbstractItemModel::layoutChanged, pending, qOverload<>(&QTimer::start));
    fit();
}

void keepWhollyOnScreen(QWidget& dialog)
{
    const QScreen* screen = dialog.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect inner = dialog.geometry();
    QMargins frame(inner.left() - dialog.frameGeometry().left(), inner.top() - dialog.frameGeometry().top(),
                   dialog.frameGeometry().right() - inner.right(), dialog.frameGeometry().bottom() - inner.bottom());
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (frame.isNull() && owner && owner->isVisible()) {
        const QRect ownerInner = owner->geometry(), ownerOuter = owner->frameGeometry();
        frame = QMargins(ownerInner.left() - ownerOuter.left(), ownerInner.top() - ownerOuter.top(),
                         ownerOuter.right() - ownerInner.right(), ownerOuter.bottom() - ownerInner.bottom());
    }
    const QRect outer = inner.marginsAdded(frame);
    const int left = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    const int top = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    // The inner part is placed, whether or not Qt knows the frame yet.
    if (left != outer.left() || top != outer.top())
        dialog.setGeometry(QRect(QPoint(left + frame.left(), top + frame.top()), inner.size()));
}

int dismissedAnswer(int buttons)
{
    switch (buttons & 7) {
    case mb::OKCancel:
    case mb::YesNoCancel:
    case mb::CancelTryAgainContinue: return mb::Cancel;
    case mb::YesNo: return mb::No;
    default: return mb::OK;
    }
}

namespace {

// The window a box belongs to: the active one, else the top visible form, so that a box raised by
// a timer while another program has the focus still sits over the program's own window.
QWidget* ownerWindow()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    const QList<Form*> forms = Forms::loaded();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if ((*it)->isVisible())
            return *it;
    return nullptr;
}

QString captionOr(const QString& caption) { return caption.isEmpty() ? programTitle() : caption; }

QString chosenFile(QFileDialog& d)
{
    // Qt makes the dialog's widgets when it is shown (none for the system's own dialog).
    QTimer::singleShot(0, &d, [&d] {
        keepWhollyOnScreen(d);
        fitFileDialogColumns(d);
    });
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

class QtDialogs : public Dialogs {
public:
    int MsgBox(const QString& prompt, int buttons) override
    {
        if (Forms::ended())
            return dismissedAnswer(buttons);
        QMessageBox box(ownerWindow());
        box.setWindowTitle(programTitle());
        // Prompts carry learner data (headwords, file names): never read them as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(prompt);
        QList<QPushButton*> order;
        auto add = [&](QMessageBox::StandardButton b, const QString& text) {
            QPushButton* p = box.addButton(b);
            p->setText(text);
            order.append(p);
            return p;
        };
        QPushButton* escape = nullptr;
        switch (buttons & 7) {
        case mb::OKCancel:
            add(QMessageBox::Ok, QStringLiteral("OK"));
            escape = add(QMessageBox::Cancel, QStringLiteral("キャンセル"));
            break;
        case mb::YesNoCancel:
            add(QMessageBox::Yes, QStringLiteral("はい(&Y)"));
            add(QMessageBox::No, QStringLiteral("いいえ(&N)"));
            escape = add(QMessageBox::Cancel, QStringLiteral("キャンセル"));
            break;
        case mb::YesNo:
            add(QMessageBox::Yes, QStringLiteral("はい(&Y)"));
            escape = add(QMessageBox::No, QStringLiteral("いいえ(&N)"));
            break;
        case mb::CancelTryAgainContinue:
            escape = add(QMessageBox::Cancel, QStringLiteral("キャンセル"));
            add(QMessageBox::Retry, QStringLiteral("再試行(&T)"));
            add(QMessageBox::Ignore, QStringLiteral("続行(&C)"));
            break;
        default: escape = add(QMessageBox::Ok, QStringLiteral("OK")); break;
        }
        switch (buttons & 0x70) {
        case mb::Critical: box.setIcon(QMessageBox::Critical); break;
        case mb::Question: box.setIcon(QMessageBox::Question); break;
        case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case mb::Information: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        const int defaultIndex = (buttons & mb::DefaultButton3) ? 2 : (buttons & mb::DefaultButton2) ? 1 : 0;
        box.setDefaultButton(order.at(qMin(defaultIndex, int(order.size()) - 1)));
        box.setEscapeButton(escape);
        box.exec();
        const QAbstractButton* clicked = box.clickedButton();
        switch (box.standardButton(const_cast<QAbstractButton*>(clicked))) {
        case QMessageBox::Yes: return mb::Yes;
        case QMessageBox::No: return mb::No;
        case QMessageBox::Cancel: return mb::Cancel;
        case QMessageBox::Ok: return mb::OK;
        case QMessageBox::Retry: return mb::TryAgain;
        case QMessageBox::Ignore: return mb::Continue;
        default: return dismissedAnswer(buttons);
        }
    }

    QString InputBox(const QString& prompt, const QString& defaultText, bool password) override
    {
        if (Forms::ended())
            return {};
        QInputDialog d(ownerWindow());
        d.setWindowTitle(programTitle());
        d.setLabelText(prompt);
        d.setTextValue(defaultText);
        d.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
        d.setOkButtonText(QStringLiteral("OK"));
        d.setCancelButtonText(QStringLiteral("キャンセル"));
        return d.exec() == QDialog::Accepted ? d.textValue() : QString();
    }

    QString OpenFile(const QString& caption, const QString& folder, const QString& filter) override
    {
        if (Forms::ended())
            return {};
        QFileDialog d(ownerWindow(), captionOr(caption), folder, filter);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
        return chosenFile(d);
    }

    QString SaveFile(const QString& caption, const QString& folder, const QString& filter) override
    {
        if (Forms::ended())
            return {};
        // A name typed without an extension gets the filter's, before the dialog asks whether to
        // replace a file of that name.
        QFileDialog d(ownerWindow(), captionOr(caption), folder, filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        d.setDefaultSuffix(saveDefaultSuffix(filter));
        return chosenFile(d);
    }

    QString BrowseFolder(const QString& caption, const QString& startFolder) override
    {
        if (Forms::ended())
            return {};
        QFileDialog d(ownerWindow(), captionOr(caption), startFolder);
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
        return chosenFile(d);
    }

    bool PrinterDialog(QWidget*) override
    {
        // The printer layer shows its own dialog on its printer; this entry only answers for scripts.
        return !Forms::ended();
    }
};

std::unique_ptr<Dialogs>& current()
{
    static std::unique_ptr<Dialogs> d = std::make_unique<QtDialogs>();
    return d;
}

}  // namespace

Dialogs& dialogs() { return *current(); }

void setDialogs(std::unique_ptr<Dialogs> d)
{
    current() = d ? std::move(d) : std::make_unique<QtDialogs>();
}

namespace {
QString& titleInUse()
{
    static QString title = QStringLiteral("Lumora");
    return title;
}
}  // namespace

QString programTitle() { return titleInUse(); }

void setProgramTitle(const QString& title) { titleInUse() = title; }

}  // namespace platform
