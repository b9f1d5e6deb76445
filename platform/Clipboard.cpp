// The clipboard on Qt's application clipboard.
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

QString Clipboard::GetText()
{
    return QGuiApplication::clipboard()->text();
}

void Clipboard::SetText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

void Clipboard::Clear()
{
    // Qt only gives up a clipboard it owns: while another program's text is on it, taking it over with
    // nothing first makes the release clear it.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard())
        clipboard->setMimeData(new QMimeData);
    clipboard->clear();
}

}  // namespace platform
