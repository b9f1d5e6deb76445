// The real dialogs: Qt message, input, file and folder dialogs with the program's title.
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

class QtDialogs : public Dialogs {
public:
    int MsgBox(const QString& prompt, int buttons) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(programTitle());
        box.setText(prompt);
        switch (buttons & 7) {
        case mb::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case mb::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case mb::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        default: box.setStandardButtons(QMessageBox::Ok); break;
        }
        switch (buttons & 0x70) {
        case mb::Critical: box.setIcon(QMessageBox::Critical); break;
        case mb::Question: box.setIcon(QMessageBox::Question); break;
        case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case mb::Information: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        if (buttons & mb::DefaultButton2) {
            const auto list = box.buttons();
            if (list.size() > 1)
                box.setDefaultButton(qobject_cast<QPushButton*>(list.at(1)));
        }
        switch (box.exec()) {
        case QMessageBox::Yes: return mb::Yes;
        case QMessageBox::No: return mb::No;
        case QMessageBox::Cancel: return mb::Cancel;
        default: return mb::OK;
        }
    }

    QString InputBox(const QString& prompt, const QString& defaultText, bool password) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), programTitle(), prompt,
                                                   password ? QLineEdit::Password : QLineEdit::Normal,
                                                   defaultText, &ok);
        return ok ? text : QString();
    }

    QString OpenFile(const QString& caption, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
    }

    QString SaveFile(const QString& caption, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, folder, filter);
    }

    QString BrowseFolder(const QString& caption, const QString& startFolder) override
    {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, startFolder);
    }

    bool PrinterDialog(QWidget*) override
    {
        // The printer layer shows its own dialog on its printer; this entry only answers for scripts.
        return true;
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

QString programTitle() { return QStringLiteral("Lumora"); }

}  // namespace platform
