#pragma once

#include "Dialect.h"

#include <QString>

namespace screens {

// Writes the table and column names of a screen's statements the way the connection's engine
// wants them. Values never go into the text: the statements bind them.
class SqlText {
public:
    explicit SqlText(const db::Dialect &dialect) : d(dialect) {}

    QString t(const char *table) const { return d.table(QLatin1String(table)); }
    // "alias.column"
    QString c(const char *alias, const char *column) const
    {
        return QLatin1String(alias) + QLatin1Char('.') + d.quote(QLatin1String(column));
    }
    QString as(const QString &expr, const char *name) const
    {
        return expr + QStringLiteral(" AS ") + d.quote(QLatin1String(name));
    }
    // A left join, so rows without the joined one stay listed.
    QString join(const char *table, const char *alias, const QString &a, const QString &b) const
    {
        return QStringLiteral(" LEFT OUTER JOIN %1 %2 ON %3 = %4").arg(t(table), QLatin1String(alias), a, b);
    }

protected:
    const db::Dialect &d;
};

}  // namespace screens
