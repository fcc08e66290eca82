#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace settings {

// The password that protects every workstation's settings table.
inline constexpr char LocalSettingsPassword[] = "07*Haziran*2003";
inline constexpr char LocalSettingsFileName[] = "LocalSettings.DB";

class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

struct LocalSettingsRow {
    QString SQLUser;      // up to 30 characters
    QString SQLPassword;  // up to 20
    QString Language;     // up to 50
    int StatupCategory = 0;
    QString DefaultWebPage;
    QString DefaultFileFolder;
    bool AutoPreviewPanel = false;
    bool OutlookPanelVisible = false;
    bool RestoreFromDBBeforeOpen = false;
};

// The per-workstation settings table. Its file is encrypted with the table password and
// carries a message authentication code, so it is refused unless that password has been
// registered and cannot be altered unnoticed.
class LocalSettingsTable {
public:
    // Registers a table password for this process, as the local table store needs before a
    // protected table can be opened.
    static void registerPassword(const QString &password);
    static void clearRegisteredPasswords();  // for tests

    // Opens the file and reads its rows; throws SettingsError naming the file and the fault.
    void open(const QString &path);
    void close();
    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }

    // The first row; an empty row when the table has none.
    LocalSettingsRow first() const { return m_rows.isEmpty() ? LocalSettingsRow() : m_rows.first(); }
    const QList<LocalSettingsRow> &rows() const { return m_rows; }

    // Writes a table file protected by the password (the admin tool makes workstations' files).
    static void write(const QString &path, const QList<LocalSettingsRow> &rows,
                      const QString &password = QString::fromLatin1(LocalSettingsPassword));

private:
    bool m_open = false;
    QString m_path;
    QList<LocalSettingsRow> m_rows;
};

// A settings file as it stands on disk: its contents (the rows as JSON) sealed under a table
// password, and opened again; nullopt when the password does not open it or it was altered.
QByteArray sealedTable(const QByteArray &contents, const QString &password);
std::optional<QByteArray> tableContents(const QByteArray &file, const QString &password);

}  // namespace settings
