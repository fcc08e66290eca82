#pragma once

#include <QList>
#include <QString>

class QTabWidget;
class QWidget;

namespace db {
class RecordSet;
}

namespace catalogues {

struct MemoPage {
    QString caption;
    QString field;
};

// A page control with one memo per page, each page named "Page" followed by its field.
QTabWidget *memoPages(db::RecordSet *recordSet, const QList<MemoPage> &pages, QWidget *parent);

// A labelled single-line editor of a field, typed by the user.
QWidget *textField(db::RecordSet *recordSet, const QString &field, const QString &caption,
                   QWidget *parent);
// A labelled field the user cannot type into (identifiers the database assigns).
QWidget *readOnlyField(db::RecordSet *recordSet, const QString &field, const QString &caption,
                       QWidget *parent);
QWidget *memoField(db::RecordSet *recordSet, const QString &field, const QString &caption,
                   QWidget *parent);

}  // namespace catalogues
