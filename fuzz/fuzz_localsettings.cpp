// Feeds a workstation's settings table (LocalSettings.DB) to settings::LocalSettingsTable.
//
// The first byte chooses what the rest is. Odd: the file itself, as found on a disk. Even: the
// table's contents, sealed here under the table password as a genuine file would be, because
// bytes the fuzzer makes up never carry a valid authentication code and so would never get
// past it to the reader of the contents.
#include "FuzzSupport.h"
#include "LocalSettings.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <cstddef>
#include <cstdint>

namespace {

const QByteArray Magic("CLINARA-LOCALSETTINGS-1\n");
const QByteArray Salt(16, 'S');

const QByteArray &sealingKey()
{
    static const QByteArray key = [] {
        QByteArray k = Salt + QByteArray(settings::LocalSettingsPassword);
        for (int i = 0; i < 2000; ++i)
            k = QCryptographicHash::hash(k + Salt, QCryptographicHash::Sha256);
        return k;
    }();
    return key;
}

QByteArray seal(const QByteArray &contents)
{
    QByteArray cipher(contents.size(), Qt::Uninitialized);
    QByteArray block;
    for (qsizetype i = 0; i < contents.size(); ++i) {
        if (i % 32 == 0)
            block = QCryptographicHash::hash(sealingKey() + QByteArray::number(i / 32), QCryptographicHash::Sha256);
        cipher[i] = static_cast<char>(contents.at(i) ^ block.at(i % 32));
    }
    return Magic + Salt + QMessageAuthenticationCode::hash(cipher, sealingKey(), QCryptographicHash::Sha256)
        + cipher;
}

void open(const QByteArray &file, settings::LocalSettingsTable &table)
{
    table.open(fuzz::writeScratchFile(QString::fromLatin1(settings::LocalSettingsFileName), file));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    settings::LocalSettingsTable::registerPassword(QString::fromLatin1(settings::LocalSettingsPassword));
    // Without this the even inputs would test nothing: a sealed table must open.
    settings::LocalSettingsTable table;
    try {
        open(seal(R"([{"SQLUser":"fuzz"}])"), table);
    } catch (const settings::SettingsError &e) {
        fuzz::broken("this fuzzer seals tables in a way the reader does not accept:", e.text());
    }
    if (table.first().SQLUser != QLatin1String("fuzz"))
        fuzz::broken("this fuzzer seals tables in a way the reader does not accept");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    settings::LocalSettingsTable table;
    try {
        open(data[0] & 1 ? rest : seal(rest), table);
        const settings::LocalSettingsRow row = table.first();
        (void)row.SQLUser.size();
        for (const settings::LocalSettingsRow &r : table.rows())
            (void)r.Language.size();
    } catch (const settings::SettingsError &) {
        // A damaged, altered or foreign file is refused with a message; that is no fault.
    }
    return 0;
}
