/*
 * Seals and opens the database password with libsodium's secretbox under a key of the current
 * user. sealSecret takes the key from the desktop keyring through libsecret, creating it there on
 * first use. When the keyring gives no key, it falls back to a key file in the user's config
 * folder. The sealed text is "v1:", then 'k' or 'f', then ':', then base64 of nonce, MAC and
 * ciphertext, and the letter records which store holds the key. openSecret asks only that store
 * and never creates a key.
 */
#include "SecretKey.h"

#include "LocalSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
// GLib's headers use "signals" as a name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")
#include <sodium.h>
#include <unistd.h>

namespace settings {

namespace {

// The prefix read by isSealed. After it, the store letter sits at index 3, a colon at index 4, and
// base64 from index 5.
const QByteArray Version = QByteArrayLiteral("v1:");
constexpr int KeySize = crypto_secretbox_KEYBYTES;

const SecretSchema *keySchema()
{
    // Lookups and stores both use purpose "settings", so each keyring holds at most one such key
    // per schema.
    static const SecretSchema schema = {"org.corvane.clinara.SettingsKey",
                                        SECRET_SCHEMA_NONE,
                                        {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

QByteArray freshKey()
{
    QByteArray key(KeySize, Qt::Uninitialized);
    // randombytes_buf is reached only after sealSecret has called sodium_init.
    randombytes_buf(key.data(), size_t(key.size()));
    return key;
}

// Without a session bus the keyring is not asked at all: libsecret would try to start one.
bool keyringReachable()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

// The keyring's key, made and stored on first use; empty when the keyring cannot be used.
QByteArray keyringKey(bool create)
{
    if (!keyringReachable())
        return {};
    GError *error = nullptr;
    // Any lookup error yields an empty key. sealSecret then falls back to the file, and openSecret
    // reports the keyring as unreachable.
    gchar *stored = secret_password_lookup_sync(keySchema(), nullptr, &error, "purpose", "settings", nullptr);
    if (error) {
        g_error_free(error);
        return {};
    }
    if (stored) {
        // The key is kept as base64 text because the libsecret password calls take strings. A
        // stored value of the wrong length is treated as no key.
        const QByteArray key = QByteArray::fromBase64(QByteArray(stored));
        secret_password_free(stored);
        return key.size() == KeySize ? key : QByteArray();
    }
    if (!create)
        return {};
    const QByteArray key = freshKey();
    const bool saved = secret_password_store_sync(keySchema(), SECRET_COLLECTION_DEFAULT, "Corvane Clinara settings key",
                                                  key.toBase64().constData(), nullptr, &error, "purpose", "settings",
                                                  nullptr);
    if (error) {
        g_error_free(error);
        return {};
    }
    // A store that reports no error but did not save still yields no key, so sealSecret uses the
    // file.
    return saved ? key : QByteArray();
}

// The file's key, made on first use with exclusive creation, mode 0600, in a folder of mode
// 0700; a key file anyone else may read is refused rather than used.
QByteArray fileKey(bool create)
{
    const QString path = keyFilePath();
    QFile existing(path);
    if (existing.exists()) {
        // Any group or other read or write bit makes the key file refused with an error, never
        // ignored.
        if (existing.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                      | QFileDevice::WriteOther))
            throw SettingsError(QStringLiteral("The key file %1 may be read by others; it is not used. Remove it "
                                               "and write the settings again.").arg(path));
        if (!existing.open(QIODevice::ReadOnly))
            throw SettingsError(QStringLiteral("The key file %1 cannot be read: %2").arg(path, existing.errorString()));
        const QByteArray key = existing.readAll();
        if (key.size() != KeySize)
            throw SettingsError(QStringLiteral("The key file %1 is damaged.").arg(path));
        return key;
    }
    if (!create)
        throw SettingsError(QStringLiteral("The key file %1 that sealed the database password is missing.").arg(path));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw SettingsError(QStringLiteral("Cannot make the folder %1.").arg(folder));
    // The folder is made and then narrowed to its owner before the key file is created in it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray key = freshKey();
    // O_EXCL fails if the file appeared since the exists() check, and O_NOFOLLOW refuses a
    // symbolic link at the path. Either case ends in the "Cannot write" error.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, key.constData(), size_t(key.size())) != key.size()) {
        if (fd >= 0)
            ::close(fd);
        throw SettingsError(QStringLiteral("Cannot write the key file %1.").arg(path));
    }
    ::close(fd);
    return key;
}

}  // namespace

QString keyFilePath()
{
    // A fixed file under the generic config location, for example ~/.config on Linux.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Corvane/settings.key"));
}

bool isSealed(const QString &text)
{
    return text.startsWith(QLatin1String(Version));
}

QString sealSecret(const QString &secret)
{
    if (sodium_init() < 0)
        throw SettingsError(QStringLiteral("The cryptography library cannot start."));
    QByteArray key = keyringKey(true);
    // The store letter is chosen before the fallback, so the sealed text names the store the key
    // really came from.
    const char store = key.isEmpty() ? 'f' : 'k';
    if (key.isEmpty())
        key = fileKey(true);
    const QByteArray plain = secret.toUtf8();
    // Nonce, then MAC, then ciphertext. An 8-byte password gives 24 + 16 + 8 = 48 bytes, or 64
    // base64 characters.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(plain.constData()),
                          quint64(plain.size()), nonce, reinterpret_cast<const unsigned char *>(key.constData()));
    return QString::fromLatin1(Version + store + ':' + box.toBase64());
}

QString openSecret(const QString &sealed)
{
    if (sodium_init() < 0)
        throw SettingsError(QStringLiteral("The cryptography library cannot start."));
    const QByteArray text = sealed.toLatin1();
    // Anything other than "k:" at that place, 'f' included, is opened with the file key.
    const bool inKeyring = text.mid(Version.size(), 2) == "k:";
    const QByteArray box = QByteArray::fromBase64(text.mid(Version.size() + 2));
    const QByteArray key = inKeyring ? keyringKey(false) : fileKey(false);
    // Only the keyring path can return empty, because fileKey throws instead. That is why the
    // message names the keyring.
    if (key.isEmpty())
        throw SettingsError(QStringLiteral("The database password in the settings was sealed with a key in the "
                                           "user's keyring, which cannot be reached now."));
    // A box shorter than nonce plus MAC is refused before any decryption.
    if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        throw SettingsError(QStringLiteral("The sealed database password in the settings is damaged."));
    QByteArray plain(box.size() - int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES), Qt::Uninitialized);
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    // The length passed covers MAC and ciphertext after the nonce. open_easy checks the MAC before
    // writing plain, so a wrong key or an altered byte gives a nonzero result.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(box.size() - int(crypto_secretbox_NONCEBYTES)), nonce,
                                   reinterpret_cast<const unsigned char *>(key.constData()))
        != 0)
        throw SettingsError(QStringLiteral("The database password in the settings does not open with the %1 key.")
                                .arg(inKeyring ? QStringLiteral("keyring's") : keyFilePath()));
    return QString::fromUtf8(plain);
}

}  // namespace settings
