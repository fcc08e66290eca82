#pragma once

#include <QByteArray>
#include <QString>

namespace settings {

// The key that seals the database password in the local settings is kept in the user's
// keyring when a secret service answers on the session bus, else in a file in the user's
// configuration folder readable by its owner only. Either way the key is the user's own and
// never stands in the program.
//
// Seals a secret with the user's key, made on first use: "v1:k:" or "v1:f:" (which store holds
// the key), then nonce and cipher text in base64. Throws SettingsError when no store can hold
// the key.
QString sealSecret(const QString &secret);
// Opens what sealSecret made; throws SettingsError naming the store when its key cannot be
// read or does not open it.
QString openSecret(const QString &sealed);
bool isSealed(const QString &text);

// The key file of the file store.
QString keyFilePath();

}  // namespace settings
