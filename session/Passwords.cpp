/*
 * Hashes login passwords into libsodium's Argon2id string format and checks a typed password
 * against a stored text. A stored text without the Argon2id prefix is compared as typed instead of
 * being verified.
 */
#include "Passwords.h"

#include <QByteArray>
#include <sodium.h>

#include <stdexcept>

namespace session {

namespace {

void initSodium()
{
    // Idempotent; fails only when the system offers no source of randomness.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

QString hashPassword(const QString &password)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // crypto_pwhash_str writes a NUL-terminated ASCII text into out that holds the parameters, the
    // salt and the hash. A nonzero result means the memory limit could not be allocated.
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool passwordMatches(const QString &typed, const QString &stored)
{
    // Any stored text without the prefix, the empty one included, takes this branch. So an empty
    // stored password matches only an empty typed one.
    if (!isPasswordHash(stored))
        return typed == stored;
    initSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

}  // namespace session
