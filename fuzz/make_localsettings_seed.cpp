// Writes DIR/raw-written with the program's own writer, prefixed with the byte that tells
// fuzz_localsettings to take the rest as the file itself.
#include "LocalSettings.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    settings::LocalSettingsRow row;
    row.SQLUser = QStringLiteral("hekim");
    row.SQLPassword = QStringLiteral("gizli-1");
    row.Language = QStringLiteral("Turkish");
    row.StatupCategory = 2;
    row.DefaultWebPage = QStringLiteral("https://example.org/");
    row.DefaultFileFolder = QStringLiteral("/home/hekim/Belgeler");
    row.AutoPreviewPanel = true;
    row.RestoreFromDBBeforeOpen = true;
    const QString table = dir + QStringLiteral("/LocalSettings.DB");
    settings::LocalSettingsTable::write(table, {row, settings::LocalSettingsRow()});
    QFile in(table), out(dir + QStringLiteral("/raw-written"));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return 1;
    out.write(QByteArray("\x01") + in.readAll());
    out.close();
    in.close();
    QFile::remove(table);
    return 0;
}
