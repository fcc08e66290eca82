/*
 * Builds filter trees, renders them as SQL with bound values, and parses filter texts into them.
 * parseFilterText runs a Parser: advance() cuts the text into one look-ahead token, and orExpr,
 * andExpr, unary and comparison descend by precedence to build a Condition. conditionSql then
 * walks that tree left to right, resolving each field through the caller's FieldResolver. It
 * appends each value to params in the order its "?" appears in the SQL, so the marks and the
 * values stay paired. The pattern helpers escape text for LIKE ... ESCAPE '\' and for
 * keyword-index searches.
 */
#include "Condition.h"

#include "DbError.h"
#include "Dialect.h"

#include <QRegularExpression>

namespace db {

Condition Condition::compare(const QString &field, const QString &op, const QVariant &value)
{
    Condition c;
    c.kind = Kind::Compare;
    c.field = field;
    c.op = op;
    c.values = {value};
    return c;
}

Condition Condition::allOf(const QList<Condition> &children)
{
    Condition c;
    c.kind = Kind::And;
    c.children = children;
    return c;
}

namespace {

// Appends each value to params and writes one "?" for it, so {1, 2, 3} gives "?, ?, ?" and three
// more params.
QString placeholders(QVariantList &params, const QVariantList &values)
{
    QStringList marks;
    for (const QVariant &v : values) {
        params << v;
        marks << QStringLiteral("?");
    }
    return marks.join(QStringLiteral(", "));
}

}  // namespace

QString conditionSql(const Condition &c, const Dialect &dialect, const FieldResolver &resolve,
                     QVariantList &params)
{
    using K = Condition::Kind;
    // Empty children are skipped, and every other child is parenthesised, so operator precedence
    // inside a child cannot leak into the group. With nothing left, the group renders as "1 = 1"
    // whatever its kind.
    if (c.kind == K::And || c.kind == K::Or) {
        QStringList parts;
        for (const Condition &child : c.children)
            if (!child.isEmpty())
                parts << QLatin1Char('(') + conditionSql(child, dialect, resolve, params) + QLatin1Char(')');
        if (parts.isEmpty())
            return QStringLiteral("1 = 1");
        return parts.join(c.kind == K::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    }
    // The children of a Not are ANDed through allOf, and the whole group is negated.
    if (c.kind == K::Not)
        return QStringLiteral("NOT (") + conditionSql(Condition::allOf(c.children), dialect, resolve, params)
            + QLatin1Char(')');
    // The field is resolved before the kind is checked, so even IS NULL on an unknown field throws
    // rather than producing SQL.
    const QString expr = resolve(c.field);
    if (expr.isEmpty())
        throw DbError(QStringLiteral("Field '%1' not found.").arg(c.field));
    switch (c.kind) {
    case K::Compare: {
        // Only these operator texts are written into the SQL. Anything else the parser let
        // through, such as "=<" or "!", throws here.
        static const QStringList ops{"=", "<>", "<", "<=", ">", ">="};
        if (!ops.contains(c.op) || c.values.size() != 1)
            throw DbError(QStringLiteral("Invalid comparison on field '%1'.").arg(c.field));
        params << c.values.first();
        return expr + QLatin1Char(' ') + c.op + QStringLiteral(" ?");
    }
    case K::IsNull: return expr + QStringLiteral(" IS NULL");
    case K::IsNotNull: return expr + QStringLiteral(" IS NOT NULL");
    case K::Like:
    case K::NotLike: {
        // A missing value becomes an empty string, because value(0) gives an invalid QVariant
        // whose toString() is empty.
        params << c.values.value(0).toString();
        // Backslash escapes % and _ so that a searched text can hold them (see likePattern).
        const QString like = dialect.likeNoCase(expr, QStringLiteral("?")) + QStringLiteral(" ESCAPE '\\'");
        return c.kind == K::Like ? like : QStringLiteral("NOT (") + like + QLatin1Char(')');
    }
    case K::Between:
    case K::NotBetween:
        if (c.values.size() != 2)
            throw DbError(QStringLiteral("Invalid range on field '%1'.").arg(c.field));
        params << c.values.at(0) << c.values.at(1);
        return expr + (c.kind == K::Between ? QStringLiteral(" BETWEEN ? AND ?")
                                            : QStringLiteral(" NOT BETWEEN ? AND ?"));
    case K::In:
    case K::NotIn:
        // An empty list is written as a constant: IN () matches nothing and NOT IN () matches
        // everything, and no params are added.
        if (c.values.isEmpty())
            return c.kind == K::In ? QStringLiteral("1 = 0") : QStringLiteral("1 = 1");
        return expr + (c.kind == K::In ? QStringLiteral(" IN (") : QStringLiteral(" NOT IN ("))
            + placeholders(params, c.values) + QLatin1Char(')');
    default: break;
    }
    return QStringLiteral("1 = 1");
}

QString keywordPattern(const QString &keyword)
{
    // Only backslashes are doubled, so % and _ stay wildcards. "50%_a\b" becomes "%50%_a\\b%".
    return QLatin1Char('%') + QString(keyword).replace(QLatin1Char('\\'), QLatin1String("\\\\")) + QLatin1Char('%');
}

QString foldCase(const QString &text)
{
    QString s = text;
    // U+0130 is replaced before folding, so it ends up as a plain i, as the header's rule
    // requires.
    s.replace(QChar(0x0130), QLatin1Char('i'));
    return s.toCaseFolded();
}

QString keywordTrigrams(const QString &keyword)
{
    // A backslash in a keyword is itself (keywordPattern), so only % and _ split it.
    static const QRegularExpression wildcards(QStringLiteral("[%_]"));
    QStringList phrases;
    for (const QString &run : foldCase(keyword).split(wildcards, Qt::SkipEmptyParts))
        if (run.toUcs4().size() >= 3)
            phrases << QLatin1Char('"') + QString(run).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    return phrases.join(QStringLiteral(" AND "));
}

QString likePattern(const QString &text, bool anyBefore, bool anyAfter)
{
    QString p = text;
    // The backslash must be doubled first; otherwise the escapes added for % and _ would be
    // doubled too. "5%" with anyAfter gives "5\%%".
    p.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    p.replace(QLatin1Char('%'), QLatin1String("\\%"));
    p.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return (anyBefore ? QStringLiteral("%") : QString()) + p + (anyAfter ? QStringLiteral("%") : QString());
}

namespace {

struct Token {
    enum Type { Ident, String, Number, Op, LParen, RParen, End } type = End;
    QString text;
};

class Parser {
public:
    // The first token is read at once: every parse step looks at m_tok and calls advance() once it
    // has used it.
    explicit Parser(const QString &text) : m_text(text) { advance(); }

    Condition parse()
    {
        Condition c = orExpr();
        // Tokens left after a complete expression, such as "a = 1 b", are refused.
        if (m_tok.type != Token::End)
            fail();
        return c;
    }

private:
    [[noreturn]] void fail() const
    {
        throw DbError(QStringLiteral("Invalid filter text: %1").arg(m_text));
    }
    bool isWord(const char *w) const
    {
        return m_tok.type == Token::Ident && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    void advance()
    {
        while (m_at < m_text.size() && m_text.at(m_at).isSpace())
            ++m_at;
        // A default Token is End, which is what the parser sees once the text is used up.
        m_tok = {};
        if (m_at >= m_text.size())
            return;
        const QChar ch = m_text.at(m_at);
        if (ch == QLatin1Char('(') || ch == QLatin1Char(')')) {
            m_tok = {ch == QLatin1Char('(') ? Token::LParen : Token::RParen, QString(ch)};
            ++m_at;
        } else if (ch == QLatin1Char('\'')) {
            QString s;
            for (++m_at;; ++m_at) {
                if (m_at >= m_text.size())
                    fail();
                if (m_text.at(m_at) == QLatin1Char('\'')) {
                    // Two quotes inside a string stand for one quote. A string with no closing
                    // quote fails.
                    if (m_at + 1 < m_text.size() && m_text.at(m_at + 1) == QLatin1Char('\'')) {
                        s += QLatin1Char('\'');
                        ++m_at;
                        continue;
                    }
                    ++m_at;
                    break;
                }
                s += m_text.at(m_at);
            }
            if (s.isNull())
                s = QStringLiteral("");  // '' is an empty text, not NULL
            m_tok = {Token::String, s};
        } else if (ch.isDigit() || ch == QLatin1Char('-') || ch == QLatin1Char('.')) {
            const qsizetype start = m_at++;
            while (m_at < m_text.size() && (m_text.at(m_at).isDigit() || m_text.at(m_at) == QLatin1Char('.')))
                ++m_at;
            m_tok = {Token::Number, m_text.mid(start, m_at - start)};
        } else if (QStringLiteral("=<>!").contains(ch)) {
            const qsizetype start = m_at++;
            while (m_at < m_text.size() && QStringLiteral("=<>").contains(m_text.at(m_at)))
                ++m_at;
            m_tok = {Token::Op, m_text.mid(start, m_at - start)};
        } else if (ch.isLetter() || ch == QLatin1Char('_') || ch == QLatin1Char('[') || ch == QLatin1Char('"')) {
            // [name] and "name" read up to the matching close character, which cannot itself be
            // escaped. A double-quoted text is therefore a field name, never a string.
            const QChar close = ch == QLatin1Char('[') ? QLatin1Char(']') : ch == QLatin1Char('"') ? ch : QChar();
            const qsizetype start = close.isNull() ? m_at : m_at + 1;
            m_at = start;
            while (m_at < m_text.size()
                   && (close.isNull() ? (m_text.at(m_at).isLetterOrNumber() || m_text.at(m_at) == QLatin1Char('_'))
                                      : m_text.at(m_at) != close))
                ++m_at;
            m_tok = {Token::Ident, m_text.mid(start, m_at - start)};
            if (!close.isNull()) {
                if (m_at >= m_text.size())
                    fail();
                ++m_at;
            }
        } else {
            fail();
        }
    }
    Condition orExpr()
    {
        Condition left = andExpr();
        // One operand comes back as it is, not wrapped. Because orExpr calls andExpr, AND binds
        // tighter than OR.
        if (!isWord("OR"))
            return left;
        Condition c;
        c.kind = Condition::Kind::Or;
        c.children << left;
        while (isWord("OR")) {
            advance();
            c.children << andExpr();
        }
        return c;
    }
    Condition andExpr()
    {
        Condition left = unary();
        if (!isWord("AND"))
            return left;
        Condition c = Condition::allOf({left});
        while (isWord("AND")) {
            advance();
            c.children << unary();
        }
        return c;
    }
    // Brackets and NOTs nest by recursion; a text nested deeper than anyone writes by hand
    // would exhaust the stack, so it is refused instead.
    static constexpr int MaxDepth = 100;
    // The depth goes up on entry and down in the destructor, even when a DbError unwinds. Only
    // nesting through parentheses or NOT adds up: "NOT NOT a = 1" reaches depth 3.
    struct Nesting {
        explicit Nesting(Parser &p) : parser(p)
        {
            if (++parser.m_depth > MaxDepth)
                throw DbError(QStringLiteral("Invalid filter text: nested deeper than %1 levels.").arg(MaxDepth));
        }
        ~Nesting() { --parser.m_depth; }
        Parser &parser;
    };
    Condition unary()
    {
        const Nesting nesting(*this);
        if (isWord("NOT")) {
            advance();
            Condition c;
            c.kind = Condition::Kind::Not;
            c.children << unary();
            return c;
        }
        if (m_tok.type == Token::LParen) {
            advance();
            Condition c = orExpr();
            if (m_tok.type != Token::RParen)
                fail();
            advance();
            return c;
        }
        return comparison();
    }
    QVariant literal()
    {
        QVariant v;
        if (m_tok.type == Token::String)
            v = m_tok.text;
        else if (m_tok.type == Token::Number) {
            bool ok = false;
            // A number containing a dot becomes a double, any other a qlonglong. A failed
            // conversion refuses the text.
            v = m_tok.text.contains(QLatin1Char('.')) ? QVariant(m_tok.text.toDouble(&ok))
                                                       : QVariant(m_tok.text.toLongLong(&ok));
            if (!ok)
                fail();
        } else if (isWord("NULL")) {
            // NULL gives an invalid QVariant. "x = NULL" therefore binds a null value into an
            // ordinary comparison.
            v = QVariant();
        } else {
            fail();
        }
        advance();
        return v;
    }
    Condition comparison()
    {
        if (m_tok.type != Token::Ident)
            fail();
        Condition c;
        c.field = m_tok.text;
        advance();
        // After the field name comes one of three forms: IS [NOT] NULL, LIKE with a literal, or an
        // operator and a literal.
        if (isWord("IS")) {
            advance();
            c.kind = Condition::Kind::IsNull;
            if (isWord("NOT")) {
                c.kind = Condition::Kind::IsNotNull;
                advance();
            }
            if (!isWord("NULL"))
                fail();
            advance();
            return c;
        }
        if (isWord("LIKE")) {
            advance();
            c.kind = Condition::Kind::Like;
            c.values << literal();
            return c;
        }
        if (m_tok.type != Token::Op)
            fail();
        c.kind = Condition::Kind::Compare;
        // "!=" is stored as "<>", so it passes conditionSql's operator list.
        c.op = m_tok.text == QLatin1String("!=") ? QStringLiteral("<>") : m_tok.text;
        advance();
        c.values << literal();
        return c;
    }

    QString m_text;
    // m_at is the offset in m_text just past the current token.
    qsizetype m_at = 0;
    Token m_tok;
    int m_depth = 0;
};

}  // namespace

Condition parseFilterText(const QString &text)
{
    // Blank text gives an empty And, which conditionSql renders as "1 = 1".
    if (text.trimmed().isEmpty())
        return {};
    return Parser(text).parse();
}

}  // namespace db
