// Acts on a real modal dialog once it is up, so a test that opens one never waits on it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs `act` on the modal dialog of type T as soon as it is the active modal widget (retrying until it is).
template <class T>
void whenModalIsUp(std::function<void(T*)> act)
{
    QTimer::singleShot(10, [act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(dialog);
        else
            whenModalIsUp<T>(act);
    });
}
