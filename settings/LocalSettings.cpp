/*
 * Reads and writes the per-workstation settings file. The file holds a magic line, a 16-byte
 * random salt, a 32-byte HMAC-SHA256 of the ciphertext, and then the rows as a JSON array XORed
 * with a SHA-256 key stream. The key comes from a table password and the salt. open tries each
 * password registered for the process and takes the first whose HMAC matches. write seals the rows
 * with sealedTable and saves them through QSaveFile. Inside each row, the database password is
 * sealed separately by sealSecret on writing and opened by openSecret on reading.
 */
#include "LocalSettings.h"

#include "SecretKey.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>

namespace settings {

namespace {

const QByteArray Magic("CLINARA-LOCALSETTINGS-1\n");
constexpr int SaltSize = 16;
constexpr int MacSize = 32;

QStringList &registered()
{
    // Process-wide list; open tries passwords in the order they were registered.
    static QStringList passwords;
    return passwords;
}

QByteArray deriveKey(const QString &password, const QByteArray &salt)
{
    // The key starts as salt plus the UTF-8 password. Each of 2000 rounds hashes the previous
    // value followed by the salt, so the result is always a 32-byte SHA-256 digest.
    QByteArray key = salt + password.toUtf8();
    for (int i = 0; i < 2000; ++i)
        key = QCryptographicHash::hash(key + salt, QCryptographicHash::Sha256);
    return key;
}

// SHA-256 in counter mode as the key stream; the same call encrypts and decrypts.
QByteArray crypt(const QByteArray &data, const QByteArray &key)
{
    QByteArray out(data.size(), Qt::Uninitialized);
    QByteArray block;
    for (qsizetype i = 0; i < data.size(); ++i) {
        // A new 32-byte block is hashed from the key plus the decimal block index. For example,
        // byte 70 uses the block for "2" at offset 6. Because XOR undoes itself, the same call
        // decrypts.
        if (i % 32 == 0)
            block = QCryptographicHash::hash(key + QByteArray::number(i / 32),
                                             QCryptographicHash::Sha256);
        out[i] = static_cast<char>(data.at(i) ^ block.at(i % 32));
    }
    return out;
}

QByteArray mac(const QByteArray &key, const QByteArray &cipher)
{
    // The MAC covers the ciphertext, so a wrong password or an altered byte is caught before
    // anything is decrypted.
    return QMessageAuthenticationCode::hash(cipher, key, QCryptographicHash::Sha256);
}

QJsonObject toJson(const LocalSettingsRow &r)
{
    // The database password is sealed with the user's own key; the table's password stands in
    // the program and protects the rest only against casual reading.
    return QJsonObject{{"SQLUser", r.SQLUser.left(30)},
                       {"SQLPassword", QString()},
                       {"SQLPasswordSealed", r.SQLPassword.isEmpty() ? QString() : sealSecret(r.SQLPassword.left(20))},
                       {"Language", r.Language.left(50)},
                       {"StatupCategory", r.StatupCategory},
                       {"DefaultWebPage", r.DefaultWebPage.left(255)},
                       {"DefaultFileFolder", r.DefaultFileFolder.left(255)},
                       {"AutoPreviewPanel", r.AutoPreviewPanel},
                       {"OutlookPanelVisible", r.OutlookPanelVisible},
                       {"RestoreFromDBBeforeOpen", r.RestoreFromDBBeforeOpen}};
}

LocalSettingsRow fromJson(const QJsonObject &o)
{
    LocalSettingsRow r;
    r.SQLUser = o.value("SQLUser").toString();
    // Files written before hold the password as typed; those are still read.
    const QString sealed = o.value("SQLPasswordSealed").toString();
    // Only text beginning with the sealed prefix goes to openSecret. A SettingsError from
    // openSecret passes out through open.
    r.SQLPassword = isSealed(sealed) ? openSecret(sealed) : o.value("SQLPassword").toString();
    r.Language = o.value("Language").toString();
    r.StatupCategory = o.value("StatupCategory").toInt();
    r.DefaultWebPage = o.value("DefaultWebPage").toString();
    r.DefaultFileFolder = o.value("DefaultFileFolder").toString();
    r.AutoPreviewPanel = o.value("AutoPreviewPanel").toBool();
    r.OutlookPanelVisible = o.value("OutlookPanelVisible").toBool();
    r.RestoreFromDBBeforeOpen = o.value("RestoreFromDBBeforeOpen").toBool();
    return r;
}

}  // namespace

void LocalSettingsTable::registerPassword(const QString &password)
{
    // Duplicates are ignored, so repeated connection preparations do not grow the list.
    if (!registered().contains(password))
        registered().append(password);
}

void LocalSettingsTable::clearRegisteredPasswords()
{
    registered().clear();
}

void LocalSettingsTable::open(const QString &path)
{
    // Closing first means a failed open leaves the table closed with no rows, not holding the
    // previous file's rows.
    close();
    QFile f(path);
    if (!f.exists())
        throw SettingsError(QStringLiteral("The settings table %1 does not exist.").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        throw SettingsError(QStringLiteral("The settings table %1 cannot be read: %2")
                                .arg(path, f.errorString()));
    const QByteArray all = f.readAll();
    // The file needs at least the magic line plus 48 bytes; a file of exactly that size holds
    // empty contents.
    if (!all.startsWith(Magic) || all.size() < Magic.size() + SaltSize + MacSize)
        throw SettingsError(QStringLiteral("%1 is not a settings table.").arg(path));
    // Only a password whose MAC matches gets past tableContents. If its contents are not a JSON
    // array, the table is reported damaged without trying the remaining passwords.
    for (const QString &password : registered()) {
        const std::optional<QByteArray> contents = tableContents(all, password);
        if (!contents)
            continue;
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(*contents, &err);
        if (err.error != QJsonParseError::NoError || !doc.isArray())
            throw SettingsError(QStringLiteral("The settings table %1 is damaged.").arg(path));
        // An array element that is not an object becomes an empty object, which yields a row of
        // defaults.
        for (const QJsonValue &v : doc.array())
            m_rows.append(fromJson(v.toObject()));
        m_path = path;
        m_open = true;
        return;
    }
    // Also reached when no password was registered at all.
    throw SettingsError(
        QStringLiteral("The settings table %1 is protected by a password that was not given, "
                       "or it was altered.").arg(path));
}

std::optional<QByteArray> tableContents(const QByteArray &file, const QString &password)
{
    // The size check is repeated so that tableContents stands on its own as a public function.
    if (!file.startsWith(Magic) || file.size() < Magic.size() + SaltSize + MacSize)
        return std::nullopt;
    const QByteArray salt = file.mid(Magic.size(), SaltSize);
    const QByteArray storedMac = file.mid(Magic.size() + SaltSize, MacSize);
    const QByteArray cipher = file.mid(Magic.size() + SaltSize + MacSize);
    const QByteArray key = deriveKey(password, salt);
    if (mac(key, cipher) != storedMac)
        return std::nullopt;
    return crypt(cipher, key);
}

QByteArray sealedTable(const QByteArray &contents, const QString &password)
{
    QByteArray salt(SaltSize, Qt::Uninitialized);
    // bounded(256) yields 0 to 255 from the system's random source, so each written file gets a
    // fresh salt and a different key.
    for (char &c : salt)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    const QByteArray key = deriveKey(password, salt);
    const QByteArray cipher = crypt(contents, key);
    // Magic line, salt, MAC, ciphertext: the layout tableContents splits at fixed offsets.
    return Magic + salt + mac(key, cipher) + cipher;
}

void LocalSettingsTable::close()
{
    m_open = false;
    m_path.clear();
    m_rows.clear();
}

void LocalSettingsTable::write(const QString &path, const QList<LocalSettingsRow> &rows,
                               const QString &password)
{
    QJsonArray array;
    for (const LocalSettingsRow &r : rows)
        array.append(toJson(r));
    const QByteArray file = sealedTable(QJsonDocument(array).toJson(QJsonDocument::Compact), password);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw SettingsError(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    // It holds the database password: readable by its owner only, whatever it was before.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(file);
    if (!f.commit())
        throw SettingsError(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
}

}  // namespace settings
