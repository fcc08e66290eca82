/*
 * Seeds a KIVODisease table through a db::Connection, opens a db::RecordSet over it ordered by ID,
 * and reads one stored Description back with a direct query. insertDiseases has to run before
 * openDiseases so the record set loads the seeded rows. storedDescription goes around the record
 * set, so a test can check what actually reached the table.
 */
#pragma once

#include "RecordSet.h"
#include "TestDatabase.h"

#include <QVariantList>
#include <memory>

// Five diseases, inserted with plain SQL so the record set under test starts from stored rows.
// IDs 1..5; "Cholera" has no Common flag.
inline void insertDiseases(db::Connection &c)
{
    const db::Dialect &d = c.dialect();
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, ?)")
                            .arg(d.table(QStringLiteral("KIVODisease")), d.quote("ID"),
                                 d.quote("Description"), d.quote("IDC10Code"), d.quote("Common"));
    const QList<QVariantList> rows{
        {1, "Asthma", "J45", true},    {2, "Bronchitis", "J40", false},
        {3, "Cholera", "A00", QVariant()}, {4, "Angina", "I20", true},
        {5, "Diabetes", "E11", false},
    };
    // A null Common stays a null QVariant instead of going through toDb, so Cholera's row is
    // stored with no flag; every other flag is converted as a Bit column.
    for (const QVariantList &r : rows)
        c.exec(sql, {r.at(0), r.at(1), r.at(2),
                     r.at(3).isNull() ? QVariant() : d.toDb(db::ColumnType::Bit, r.at(3))});
}

inline std::unique_ptr<db::RecordSet> openDiseases(db::Connection &c)
{
    auto rs = std::make_unique<db::RecordSet>(c);
    rs->setTableName(QStringLiteral("dbo.KIVODisease"));
    rs->setIndexFieldNames({QStringLiteral("ID")});
    rs->open();
    return rs;
}

inline QString storedDescription(db::Connection &c, int id)
{
    const db::Dialect &d = c.dialect();
    return c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                        .arg(d.quote("Description"), d.table("KIVODisease"), d.quote("ID")),
                    {id})
        .toString();
}
