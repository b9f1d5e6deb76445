// The log-on password of the study database's logon row: stored only as a salted hash.
#include "startup/LogonPassword.h"

#include <sodium.h>

namespace {

// Every hash crypto_pwhash_str writes, of either Argon2 variant, starts so.
const QString hashPrefix = QStringLiteral("$argon2");

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

QString hashLogonPassword(const QString& password)
{
    if (!sodiumReady())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool isHashedLogonPassword(const QString& stored)
{
    return stored.startsWith(hashPrefix);
}

bool logonPasswordMatches(const QVariant& stored, const QString& typed)
{
    if (!stored.isValid() || stored.isNull())
        return true;
    const QString text = stored.toString();
    if (!isHashedLogonPassword(text))
        return text == typed;
    if (!sodiumReady())
        return false;
    const QByteArray hash = text.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}
