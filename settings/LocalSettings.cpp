#include "LocalSettings.h"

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
    static QStringList passwords;
    return passwords;
}

QByteArray deriveKey(const QString &password, const QByteArray &salt)
{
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
        if (i % 32 == 0)
            block = QCryptographicHash::hash(key + QByteArray::number(i / 32),
                                             QCryptographicHash::Sha256);
        out[i] = static_cast<char>(data.at(i) ^ block.at(i % 32));
    }
    return out;
}

QByteArray mac(const QByteArray &key, const QByteArray &cipher)
{
    return QMessageAuthenticationCode::hash(cipher, key, QCryptographicHash::Sha256);
}

QJsonObject toJson(const LocalSettingsRow &r)
{
    return QJsonObject{{"SQLUser", r.SQLUser.left(30)},
                       {"SQLPassword", r.SQLPassword.left(20)},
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
    r.SQLPassword = o.value("SQLPassword").toString();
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
    if (!registered().contains(password))
        registered().append(password);
}

void LocalSettingsTable::clearRegisteredPasswords()
{
    registered().clear();
}

void LocalSettingsTable::open(const QString &path)
{
    close();
    QFile f(path);
    if (!f.exists())
        throw SettingsError(QStringLiteral("The settings table %1 does not exist.").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        throw SettingsError(QStringLiteral("The settings table %1 cannot be read: %2")
                                .arg(path, f.errorString()));
    const QByteArray all = f.readAll();
    if (!all.startsWith(Magic) || all.size() < Magic.size() + SaltSize + MacSize)
        throw SettingsError(QStringLiteral("%1 is not a settings table.").arg(path));
    const QByteArray salt = all.mid(Magic.size(), SaltSize);
    const QByteArray storedMac = all.mid(Magic.size() + SaltSize, MacSize);
    const QByteArray cipher = all.mid(Magic.size() + SaltSize + MacSize);
    for (const QString &password : registered()) {
        const QByteArray key = deriveKey(password, salt);
        if (mac(key, cipher) != storedMac)
            continue;
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(crypt(cipher, key), &err);
        if (err.error != QJsonParseError::NoError || !doc.isArray())
            throw SettingsError(QStringLiteral("The settings table %1 is damaged.").arg(path));
        for (const QJsonValue &v : doc.array())
            m_rows.append(fromJson(v.toObject()));
        m_path = path;
        m_open = true;
        return;
    }
    throw SettingsError(
        QStringLiteral("The settings table %1 is protected by a password that was not given, "
                       "or it was altered.").arg(path));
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
    QByteArray salt(SaltSize, Qt::Uninitialized);
    for (char &c : salt)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    const QByteArray key = deriveKey(password, salt);
    const QByteArray cipher = crypt(QJsonDocument(array).toJson(QJsonDocument::Compact), key);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw SettingsError(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
    // It holds the database password: readable by its owner only, whatever it was before.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(Magic + salt + mac(key, cipher) + cipher);
    if (!f.commit())
        throw SettingsError(QStringLiteral("Cannot write %1: %2").arg(path, f.errorString()));
}

}  // namespace settings
