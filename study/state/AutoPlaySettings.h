// The drill settings: the automatic Japanese-to-English play and the time-up sound.
#pragma once

struct AutoPlaySettings {
    bool autoPlayOn = false;
    int autoPlayCount = 10;
    int autoPlayKeySpeed = 50;      // ms per typed character
    int autoPlayEnterTime = 2000;   // ms before Enter
    int timeUpSetting = 2;          // timeUpSound: 0 none, 1 beep, 2 the character speaks
};

inline AutoPlaySettings autoPlaySettings;
