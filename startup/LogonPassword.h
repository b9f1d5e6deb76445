// The log-on password of the study database's logon row: stored only as a salted hash.
#pragma once

#include <QString>
#include <QVariant>

// A salted, self-describing hash of `password`; "" when hashing failed.
QString hashLogonPassword(const QString& password);
bool isHashedLogonPassword(const QString& stored);
// Whether `typed` signs in against the stored value. A Null value accepts every password; a plain
// text (a row written before passwords were hashed) must equal the typed text exactly.
bool logonPasswordMatches(const QVariant& stored, const QString& typed);
