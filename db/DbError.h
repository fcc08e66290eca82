#pragma once

#include <QString>
#include <stdexcept>

class QObject;

namespace db {

// Every failure of the database layer. text() is the engine's or the record set's own wording,
// kept for the details of the error dialog; where the cause is one the program foresees,
// kind() names it and field()/value() say where, so the user interface can word it for the
// user in the language in use and name the field by its caption.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        NotANumber,       // typed text that is no number (or overflows, or is NaN)
        NotAWholeNumber,  // no whole number, or one outside the column's range
        NotADate,
        NotAYesNo,
        BadCharacter,     // a text holding a character no engine stores (NUL)
        Required,         // a required field left empty
        TooLong,          // more characters than the column holds; limit() is the width
        DuplicateKey,     // a key or unique value another row already has
        EmptyList,        // an action that needs a record on a list without one
        TooBig,           // a value (an attached file) larger than the engine stores
        ConnectionLost,
        Stale,            // the row was removed (or its key changed) by another workstation
        Conflict,         // the row was changed by another workstation since it was read
        Cancelled,        // the user cancelled a statement that kept the database busy
        Busy,             // a statement asked for while another still runs on the connection
    };

    explicit DbError(const QString &text, Kind kind = Kind::Other)
        : std::runtime_error(text.toStdString()), m_text(text), m_kind(kind)
    {
    }
    // The field (its name in the record set), the value concerned and the width of a too
    // long text.
    DbError &at(const QString &field, const QString &value = {}, int limit = 0)
    {
        m_field = field;
        m_value = value;
        m_limit = limit;
        return *this;
    }
    // The record set whose field it is, so the caption shown for that field can be found.
    DbError &from(const QObject *source)
    {
        if (!m_source)
            m_source = source;
        return *this;
    }

    QString text() const { return m_text; }
    Kind kind() const { return m_kind; }
    QString field() const { return m_field; }
    QString value() const { return m_value; }
    int limit() const { return m_limit; }
    const QObject *source() const { return m_source; }

private:
    QString m_text;
    Kind m_kind;
    QString m_field;
    QString m_value;
    int m_limit = 0;
    const QObject *m_source = nullptr;
};

}  // namespace db
