// Feeds an odbc.ini to db::DataSources: looks data sources up in it, then writes the
// program's own data source into it and looks that up again, as the admin tool does.
#include "DataSource.h"
#include "DbError.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

namespace {

void run(const QByteArray &bytes)
{
    const QString ini = fuzz::writeScratchFile(QStringLiteral("odbc.ini"), bytes);
    for (const QString name : {QStringLiteral("DocumentSQL"), QStringLiteral("Brevant"), QString()}) {
        const db::DataSourceDef def = db::DataSources::fromIni(ini, name);
        (void)def.sqliteFile();
        (void)def.key(QStringLiteral("Servername"));
        (void)def.key(QStringLiteral("Port"));
    }

    // Whatever else the file holds, the section written must be the one read back.
    const QMap<QString, QString> keys{{QStringLiteral("Database"), QStringLiteral("clinara.db")},
                                      {QStringLiteral("Timeout"), QStringLiteral("2000")}};
    db::DataSources::write(ini, QStringLiteral("DocumentSQL"), QStringLiteral("SQLite3"), keys);
    const db::DataSourceDef def = db::DataSources::fromIni(ini, QStringLiteral("documentsql"));
    if (def.name != QLatin1String("DocumentSQL") || def.driver != QLatin1String("SQLite3")
        || def.engine != db::Engine::Sqlite || def.passThroughOdbc
        || def.key(QStringLiteral("database")) != QLatin1String("clinara.db")
        || def.key(QStringLiteral("TIMEOUT")) != QLatin1String("2000"))
        fuzz::broken("the data source written reads back differently",
                     def.name + QLatin1Char('/') + def.driver + QLatin1Char('/') + def.key(QStringLiteral("Database")));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        run(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    } catch (const db::DbError &) {
        // A file that cannot be written is reported to the user; that is no fault.
    }
    return 0;
}
