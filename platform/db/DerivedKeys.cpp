// Deriving the engine's database key as the engine itself does (PBKDF2 with its own hash, iterations,
// key and salt sizes, read from the engine), with the crypto library the engine already loaded.
#include "platform/db/DerivedKeys.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include <dlfcn.h>

namespace platform::derivedkeys {
namespace {

constexpr int kSaltBytes = 16;  // the engine keeps a random salt in the first bytes of the file
constexpr int kKeyBytes = 32;

struct EVP_MD;
using Pbkdf2 = int (*)(const char*, int, const unsigned char*, int, int, const EVP_MD*, int, unsigned char*);
using Digest = const EVP_MD* (*)();

struct Derivation {
    bool known = false;
    Pbkdf2 pbkdf2 = nullptr;
    const EVP_MD* digest = nullptr;
    int iterations = 0;
};

// One text result of a statement on a private in-memory connection; "" when there is none.
QByteArray pragmaText(const sqlcipher::Api& api, const char* sql)
{
    sqlite3* db = nullptr;
    QByteArray text;
    if (api.sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (api.sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && api.sqlite3_step(st) == SQLITE_ROW)
            text = QByteArray(reinterpret_cast<const char*>(api.sqlite3_column_text(st, 0)));
        if (st)
            api.sqlite3_finalize(st);
    }
    if (db)
        api.sqlite3_close_v2(db);
    return text;
}

void* cryptoLibrary()
{
    for (const char* name : {"libcrypto.so.3", "libcrypto.so.1.1"})
        if (void* h = dlopen(name, RTLD_NOW | RTLD_NOLOAD))  // only the one the engine brought in
            return h;
    return nullptr;
}

// How the engine derives its key: version 3 hashes with SHA-1, version 4 names its hash.
Derivation& derivation(const sqlcipher::Api& api)
{
    static Derivation d;
    static const sqlcipher::Api* seen = nullptr;
    if (seen == &api)
        return d;
    seen = &api;
    d = Derivation();
    const QByteArray version = pragmaText(api, "PRAGMA cipher_version");
    void* crypto = cryptoLibrary();
    if (!crypto)
        return d;
    d.pbkdf2 = reinterpret_cast<Pbkdf2>(dlsym(crypto, "PKCS5_PBKDF2_HMAC"));
    const char* digestName = nullptr;
    if (version.startsWith("3.")) {
        digestName = "EVP_sha1";
    } else if (version.startsWith("4.")) {
        const QByteArray algorithm = pragmaText(api, "PRAGMA cipher_default_kdf_algorithm");
        digestName = algorithm == "PBKDF2_HMAC_SHA512" ? "EVP_sha512"
                     : algorithm == "PBKDF2_HMAC_SHA256" ? "EVP_sha256"
                     : algorithm == "PBKDF2_HMAC_SHA1"   ? "EVP_sha1"
                                                         : nullptr;
    }
    auto digest = digestName ? reinterpret_cast<Digest>(dlsym(crypto, digestName)) : nullptr;
    d.digest = digest ? digest() : nullptr;
    d.iterations = pragmaText(api, "PRAGMA cipher_default_kdf_iter").toInt();
    d.known = d.pbkdf2 && d.digest && d.iterations > 0;
    return d;
}

QHash<QByteArray, QByteArray>& cache()
{
    static QHash<QByteArray, QByteArray> keys;
    return keys;
}

bool& disabled()
{
    static bool off = false;
    return off;
}

}  // namespace

QByteArray rawKeyFor(const sqlcipher::Api& api, const QString& password, const QString& path)
{
    if (disabled())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(kSaltBytes);
    if (salt.size() != kSaltBytes)
        return {};
    const QByteArray secret = password.toUtf8();
    // The cache is looked up by a hash of password and salt, so it holds no second copy of the password.
    const QByteArray id = QCryptographicHash::hash(secret + salt, QCryptographicHash::Sha256);
    if (const auto it = cache().constFind(id); it != cache().constEnd())
        return it.value();
    const Derivation& d = derivation(api);
    if (!d.known)
        return {};
    unsigned char key[kKeyBytes];
    if (d.pbkdf2(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                 kSaltBytes, d.iterations, d.digest, kKeyBytes, key) != 1)
        return {};
    const QByteArray raw = "x'" + QByteArray(reinterpret_cast<const char*>(key), kKeyBytes).toHex().toUpper() + "'";
    std::fill(std::begin(key), std::end(key), 0);
    cache().insert(id, raw);
    return raw;
}

void refused()
{
    cache().clear();
    disabled() = true;
}

}  // namespace platform::derivedkeys
