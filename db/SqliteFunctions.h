#pragma once

struct sqlite3;

namespace db {

// Replaces SQLite's ASCII-only NOCASE collation and LIKE with comparisons that fold the case
// of every letter, as the other engines do, and adds clinara_fold(text), the folded text the
// keyword indexes hold.
void installUnicodeNoCase(sqlite3 *handle);
// What the audit trail's triggers ask: who writes, from which workstation, and the chain's hash.
void installAuditFunctions(sqlite3 *handle);

}  // namespace db
