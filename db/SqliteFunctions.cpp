/*
 * Gives an SQLite connection text comparison that folds the case of every letter: a NOCASE
 * collation, like() with two or three arguments and clinara_fold(), all folding through foldCase,
 * with a byte loop when both sides are ASCII. It also registers three audit functions that read
 * AuditIdentity and auditEntryHash. Registration is per handle, so each connection needs both
 * installers.
 */
#include "SqliteFunctions.h"

#include "AuditIdentity.h"
#include "Condition.h"

#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace db {

namespace {

bool isAscii(const char *s, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

int asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : static_cast<unsigned char>(c);
}

// ß stays ß and the dotless ı stays ı under foldCase, so neither matches "ss" or "I".
QString folded(const char *utf8, int n)
{
    return foldCase(QString::fromUtf8(utf8, n));
}

// For two ASCII strings it compares lowered bytes, the shorter first when one is a prefix: "abc"
// against "ABD" gives 'c' - 'd' = -1, and "ab" against "ABC" gives -1. Any other byte makes both
// sides folded QStrings compared by code unit.
int compareNoCase(void *, int n1, const void *p1, int n2, const void *p2)
{
    const char *a = static_cast<const char *>(p1);
    const char *b = static_cast<const char *>(p2);
    if (isAscii(a, n1) && isAscii(b, n2)) {
        const int n = n1 < n2 ? n1 : n2;
        for (int i = 0; i < n; ++i) {
            const int ca = asciiLower(a[i]);
            const int cb = asciiLower(b[i]);
            if (ca != cb)
                return ca - cb;
        }
        return n1 - n2;
    }
    return folded(a, n1).compare(folded(b, n2));
}

// Matches SQL LIKE with % and _ and an optional escape character on case-folded text.
bool likeMatch(const QString &pattern, qsizetype pi, const QString &text, qsizetype ti, QChar escape)
{
    // Walks pattern and text from pi and ti. A run of % is collapsed and a trailing % matches the
    // rest; otherwise every split of the remaining text is tried, the end included, so "a%c"
    // matches "abbc" by trying 'c' at text index 1, 2 and 3. An _ takes one UTF-16 code unit.
    while (pi < pattern.size()) {
        QChar p = pattern.at(pi);
        if (p == QLatin1Char('%')) {
            while (pi < pattern.size() && pattern.at(pi) == QLatin1Char('%'))
                ++pi;
            if (pi == pattern.size())
                return true;
            for (qsizetype t = ti; t <= text.size(); ++t)
                if (likeMatch(pattern, pi, text, t, escape))
                    return true;
            return false;
        }
        if (ti >= text.size())
            return false;
        if (p == QLatin1Char('_')) {
            ++pi;
            ++ti;
            continue;
        }
        // The escape makes the next pattern character literal; an escape at the pattern's end is
        // compared as itself.
        if (!escape.isNull() && p == escape && pi + 1 < pattern.size())
            p = pattern.at(++pi);
        if (p != text.at(ti))
            return false;
        ++pi;
        ++ti;
    }
    // The text must be used up as well: pattern "ab" does not match "abc".
    return ti == text.size();
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // SQLite passes the pattern first and the text second, so X LIKE Y calls like(Y, X); a NULL on
    // either side gives NULL.
    const auto *pat = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const auto *txt = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    if (!pat || !txt) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const auto *esc = reinterpret_cast<const char *>(sqlite3_value_text(argv[2]));
        const QString e = esc ? QString::fromUtf8(esc) : QString();
        // The escape must be one QChar, so a character outside the Basic Multilingual Plane is
        // rejected too.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    // Pattern, text and escape are all folded, so an escape given in upper case still matches its
    // folded form in the pattern.
    const QString p = folded(pat, sqlite3_value_bytes(argv[0]));
    const QString t = folded(txt, sqlite3_value_bytes(argv[1]));
    sqlite3_result_int(ctx, likeMatch(p, 0, t, 0, escape.toCaseFolded()) ? 1 : 0);
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// What the keyword indexes hold: each value folded as like() folds it.
void foldFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    if (!text)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, folded(text, sqlite3_value_bytes(argv[0])));
}

// Variadic: every argument in order is read as text, and a NULL becomes a null QString, so a
// number hashes as SQLite's text for it.
void auditHashFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    QStringList fields;
    for (int i = 0; i < argc; ++i) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
        fields << (text ? QString::fromUtf8(text, sqlite3_value_bytes(argv[i])) : QString());
    }
    resultText(ctx, auditEntryHash(fields));
}

}  // namespace

// clinara_user and clinara_workstation take no arguments and are not flagged deterministic; the
// hash takes any number of arguments (-1) and is.
void installAuditFunctions(sqlite3 *handle)
{
    sqlite3_create_function(
        handle, "clinara_user", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context *ctx, int, sqlite3_value **) { resultText(ctx, AuditIdentity::user()); }, nullptr, nullptr);
    sqlite3_create_function(
        handle, "clinara_workstation", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context *ctx, int, sqlite3_value **) { resultText(ctx, AuditIdentity::workstation()); }, nullptr,
        nullptr);
    sqlite3_create_function(handle, "clinara_audit_hash", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            auditHashFunction, nullptr, nullptr);
}

// Registering NOCASE and like() on the handle overrides SQLite's built-ins for this connection
// only; SQLITE_DETERMINISTIC lets clinara_fold appear in an index expression.
void installUnicodeNoCase(sqlite3 *handle)
{
    sqlite3_create_collation(handle, "NOCASE", SQLITE_UTF8, nullptr, compareNoCase);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(handle, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(handle, "clinara_fold", 1, flags, nullptr, foldFunction, nullptr, nullptr);
}

}  // namespace db
