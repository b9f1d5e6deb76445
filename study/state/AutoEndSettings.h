// The automatic end of the listening play.
#pragma once

#include <QString>

struct AutoEndSettings {
    QString autoEndAction;  // autoEndMode: "", "MShut", "MEnd", "RShut", "REnd"
    int autoEndCount = 0;
    int repeatRecordCount = 0;
};

inline AutoEndSettings autoEndSettings;
