// The product name of the operating system, as the system itself reports it (os-release here).
#pragma once

#include <QString>

namespace platform {

// PRETTY_NAME of /etc/os-release (or /usr/lib/os-release), such as "Debian GNU/Linux 12 (bookworm)";
// "" when neither file says.
QString systemProductName();

// The PRETTY_NAME value of an os-release text: quotes removed, backslash escapes undone.
QString prettyNameOf(const QString& osReleaseText);

}  // namespace platform
