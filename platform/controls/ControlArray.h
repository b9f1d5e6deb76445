// A control array: controls of one kind under one name, indexed like `Command1(3)`, whose events
// reach one handler with the Index in front of the event's own arguments.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <vector>

namespace platform {

template <class T>
class ControlArray {
public:
    // The element at `index`, or nullptr when there is none.
    T* operator()(int index) const
    {
        auto it = items_.find(index);
        return it == items_.end() ? nullptr : it->second;
    }
    // Adds a control under `index` (Load); handlers already connected reach it too.
    T* add(int index, T* control)
    {
        items_[index] = control;
        for (auto& c : connectors_)
            c(index, control);
        return control;
    }
    bool contains(int index) const { return items_.count(index) != 0; }
    int Count() const { return int(items_.size()); }
    int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
    int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Connects one event of every element to a handler taking (int Index, event arguments...),
    // e.g. `Command1.on(&CommandButton::Click, this, &LEXA3::Command1_Click)`.
    template <class Signal, class Receiver, class Handler>
    void on(Signal signal, Receiver* receiver, Handler handler)
    {
        auto connector = [signal, receiver, handler](int index, T* control) {
            QObject::connect(control, signal, receiver, [receiver, handler, index](auto&&... args) {
                if constexpr (std::is_member_function_pointer_v<Handler>)
                    (receiver->*handler)(index, std::forward<decltype(args)>(args)...);
                else
                    handler(index, std::forward<decltype(args)>(args)...);
            });
        };
        for (auto& [i, c] : items_)
            connector(i, c);
        connectors_.push_back(connector);
    }

private:
    std::map<int, T*> items_;
    std::vector<std::function<void(int, T*)>> connectors_;
};

}  // namespace platform
