/*
 * Turns database errors and field names into messages in the user's language. fieldCaption looks
 * in the window of the given widget, or the active window, for a label whose buddy editor is
 * linked to the field. It then tries a grid column bound to the field, then the record set's
 * display label, and finally the raw field name. userWording picks a program text for each error
 * kind and fills its placeholders with that caption, the offending value and any limits.
 * Unforeseen kinds, and a duplicate key with no field, fall back to the error's own text.
 */
#include "ErrorWording.h"

#include "DataGrid.h"
#include "DbError.h"
#include "Field.h"
#include "FieldLink.h"
#include "MessageKeys.h"
#include "ProgramTexts.h"
#include "RecordSet.h"
#include "RecordSetModel.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>

namespace ui {

namespace {

// "&Patient Code:" as the user reads it: no mnemonic marks, no closing colon.
QString readable(QString caption)
{
    // A doubled ampersand stands for a literal one, so it is parked on a control character before
    // the single mnemonic marks are removed. For example, "R&&D &Code:" becomes "R&D Code".
    caption.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    caption = caption.trimmed();
    // Trimming before the colon test lets "Code: " lose its colon as well; the second trim drops a
    // space that was left before the colon.
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

QString text(const char *key)
{
    return i18n::programText(key);
}

}  // namespace

QString fieldCaption(const QWidget *scope, const QObject *recordSet, const QString &field)
{
    // If there is no scope and no active window either, the window search is skipped and only the
    // record set fallbacks apply.
    if (!scope)
        scope = QApplication::activeWindow();
    const QWidget *window = scope ? scope->window() : nullptr;
    if (window && recordSet) {
        // Labels are searched before grids, so an editor's label wins over a grid header for the
        // same field. Field names match case-insensitively.
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            const QWidget *buddy = label->buddy();
            const FieldLink *link = buddy ? FieldLink::of(buddy) : nullptr;
            if (link && link->recordSet() == recordSet
                && link->fieldName().compare(field, Qt::CaseInsensitive) == 0)
                return readable(label->text());
        }
        // Only grids bound to this same record set count. The header is read through the model's
        // display role, so it is the title actually shown.
        for (const DataGrid *grid : window->findChildren<DataGrid *>()) {
            if (grid->recordSet() != recordSet)
                continue;
            for (int c = 0; c < grid->columns().size(); ++c) {
                if (grid->columns().at(c).field.compare(field, Qt::CaseInsensitive) == 0)
                    return readable(grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
            }
        }
    }
    // This fallback applies only when the source is a db::RecordSet; an empty display label falls
    // through to the bare field name.
    if (const auto *rs = qobject_cast<const db::RecordSet *>(recordSet)) {
        const int i = rs->fieldIndex(field);
        if (i >= 0 && !rs->fieldDef(i).displayLabel.isEmpty())
            return rs->fieldDef(i).displayLabel;
    }
    return field;
}

QString userWording(const db::DbError &error, const QWidget *scope)
{
    using Kind = db::DbError::Kind;
    namespace key = i18n::key;
    // Wrapped in a lambda so the window search runs only for the kinds whose text names a field.
    const auto caption = [&] { return fieldCaption(scope, error.source(), error.field()); };
    switch (error.kind()) {
    case Kind::NotANumber:
        // The last argument formats 4.5 in the current locale, giving an example number with the
        // decimal separator the user must type.
        return text(key::StrNotANumber).arg(caption(), error.value(), QLocale().toString(4.5));
    case Kind::NotAWholeNumber: {
        const auto *rs = qobject_cast<const db::RecordSet *>(error.source());
        const int i = rs ? rs->fieldIndex(error.field()) : -1;
        // A SmallInt field shows the range -32768 to 32767; any other field, or a source that is
        // not a record set or does not know the field, shows the full int range.
        const bool small = i >= 0 && rs->fieldDef(i).type == db::ColumnType::SmallInt;
        const QLocale locale = QLocale();
        return text(key::StrNotAWholeNumber)
            .arg(caption(), error.value(), locale.toString(small ? -32768 : INT_MIN),
                 locale.toString(small ? 32767 : INT_MAX));
    }
    case Kind::NotADate: return text(key::StrNotADate).arg(caption(), error.value(), db::shortDateFormat());
    case Kind::NotAYesNo: return text(key::StrNotAYesNo).arg(caption(), error.value());
    case Kind::BadCharacter: return text(key::StrBadCharacter).arg(caption(), error.value());
    case Kind::Required: return text(key::StrFieldRequired).arg(caption());
    case Kind::TooLong:
        // Chained arg calls fill the lowest remaining placeholder each time, in order: caption,
        // limit, then typed length. For example, limit 10 and a 12-character value give 10 and 12.
        return text(key::StrValueTooLong)
            .arg(caption())
            .arg(error.limit())
            .arg(error.value().size());
    case Kind::DuplicateKey:
        // With no field to name, it falls through to the engine's text.
        if (error.field().isEmpty())
            break;
        return text(key::StrDuplicateKey).arg(caption(), error.value());
    case Kind::EmptyList: return text(key::StrEmptyList);
    case Kind::TooBig: return text(key::StrFileTooBig);
    case Kind::ConnectionLost: return text(key::StrConnectionLost);
    case Kind::Stale:
    case Kind::Conflict: return text(key::StrChangedElsewhere);
    case Kind::Cancelled: return text(key::StrRequestCancelled);
    case Kind::Busy: return text(key::StrDatabaseBusy);
    case Kind::Other: break;
    }
    // Reached for Other and for a duplicate key that names no field.
    return error.text();
}

QString widthMessage(const QString &caption, int limit)
{
    return text(i18n::key::StrWidthReached).arg(caption).arg(limit);
}

}  // namespace ui
