// The program-wide error state that handlers test after a step that may fail, as the screens expect.
#pragma once

#include <QString>

namespace platform {

// Error numbers the screens test by value.
namespace errors {
inline constexpr int InvalidProcedureCall = 5;  // e.g. SetFocus on a hidden or disabled control
inline constexpr int PermissionDenied = 70;
inline constexpr int ObjectNotSet = 91;
inline constexpr int ComponentNotRegistered = 429;
}  // namespace errors

// A failing platform call records its number and text here instead of throwing; callers read the number
// after the step and clear it. Single-threaded, like the user interface that uses it.
class Err {
public:
    static int Number();
    static QString Description();
    static void Raise(int number, const QString& description = {});
    static void Clear();
};

}  // namespace platform
