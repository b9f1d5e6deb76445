// The clipboard on Qt's application clipboard.
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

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
    QGuiApplication::clipboard()->clear();
}

}  // namespace platform
