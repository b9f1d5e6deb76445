// What the sign-in tells the learner when "Lumora.ini" cannot give the study-database password.
#pragma once

#include <QString>

// The message for a key setting that is missing, unreadable or without the password, naming the file
// and what to do; empty when the setting is there.
QString keySettingMessage();
