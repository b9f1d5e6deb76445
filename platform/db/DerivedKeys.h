// Keys derived from a database password, kept for the life of the process: the engine derives its key
// from the password on every open, deliberately slowly; a database opened again skips that.
#pragma once

#include "platform/db/SqlCipherApi.h"

#include <QByteArray>
#include <QString>

namespace platform::derivedkeys {

// The engine's raw-key text ("x'…'") for `password` and the salt at the head of the file at `path`,
// derived once per password and salt. Empty when it cannot be derived here (an engine whose key
// derivation is not known, no crypto library, an unreadable file): the caller keys with the password.
QByteArray rawKeyFor(const sqlcipher::Api& api, const QString& password, const QString& path);
// A raw key did not open a file that its password opens: the derivation here is not the engine's,
// so no raw key is offered again this process.
void refused();

}  // namespace platform::derivedkeys
