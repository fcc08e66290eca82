#pragma once

#include <QString>

namespace session {

// Login passwords are stored as Argon2id hashes ("$argon2id$..."), which say nothing of the
// password; an empty stored password means the user has none.

// The hash of a password, with its own random salt; each call gives another text.
QString hashPassword(const QString &password);
// True when the stored text is a hash this program wrote, not a password stored as typed.
bool isPasswordHash(const QString &stored);
// The typed password against the stored one: a hash is verified, a password still stored as
// typed (by an older version) is compared exactly, case and blanks included.
bool passwordMatches(const QString &typed, const QString &stored);

}  // namespace session
