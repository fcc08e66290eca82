#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Every failure of the database layer: the text is what the user sees in the error dialog,
// the driver's own words included.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

}  // namespace db
