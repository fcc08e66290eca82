#pragma once

#include <QString>

class QObject;
class QWidget;

namespace db {
class DbError;
}

namespace ui {

// The caption the user sees for a field of a record set within `scope`'s window: the label of
// its editor, else the title of its grid column, else the field's display label or name.
QString fieldCaption(const QWidget *scope, const QObject *recordSet, const QString &field);

// A database error in the user's words, in the language in use, when its cause is one the
// program foresees (a value that is not one, a required field, a duplicate key, a text too
// long, an empty list, a file too big, a lost connection); the engine's text otherwise.
QString userWording(const db::DbError &error, const QWidget *scope);

// The message for `text` typed past a width of `limit` characters into `caption`.
QString widthMessage(const QString &caption, int limit);

}  // namespace ui
