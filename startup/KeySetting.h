// What the sign-in tells the learner when "Lumora.ini" cannot give the study-database password, or
// gives one that does not open the learner's database.
#pragma once

#include <QString>

// The message for a key setting that is missing, unreadable or without the password, naming the file
// and what to do; empty when the setting is there.
QString keySettingMessage();
// The message for a key setting that is there but whose password opens neither the learner's database
// `database` nor its backup: the key, not the study data, is at fault.
QString keyRefusedMessage(const QString& database);
