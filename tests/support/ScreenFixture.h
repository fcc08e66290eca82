#pragma once

#include "DemoRows.h"
#include "MessageTable.h"
#include "RecordSet.h"
#include "ScreenContext.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace screentest {

using Kind = ui::ScriptedPrompter::Kind;

// A fresh database, the main message table, an authority level the test sets, and the
// scripted prompt seam: what a screen borrows from the main window.
struct ScreenFixture {
    ScreenFixture() : prompter(&ui::ScriptedPrompter::install()) {}

    // `level` is the user's authority on the screens of `granted`, and no other.
    screens::ScreenContext context(screens::ScreenGroup granted = screens::ScreenGroup::Descriptions)
    {
        return {database.connection(), messages, nullptr,
                [this, granted](screens::ScreenGroup group) { return group == granted ? level : QString(); }};
    }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        database.connection().exec(sql, params);
    }
    // One row with explicit values (bits as booleans, dates as QDateTime).
    void insert(const QString &table, const QStringList &columns, QVariantList values)
    {
        QStringList quoted, marks;
        for (const QString &c : columns)
            quoted << quote(c), marks << QStringLiteral("?");
        for (QVariant &v : values)
            v = toDb(v);
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(this->table(table), quoted.join(", "), marks.join(", ")),
             values);
    }
    // Every row of every table, in order.
    void insert(const testsupport::Tables &tables)
    {
        for (const testsupport::TableRows &t : tables)
            for (const QVariantList &row : t.rows)
                insert(t.table, t.columns, row);
    }
    QString table(const QString &name) const
    {
        return const_cast<ScreenFixture *>(this)->database.connection().dialect().table(name);
    }
    QString quote(const QString &name) const
    {
        return const_cast<ScreenFixture *>(this)->database.connection().dialect().quote(name);
    }
    QVariant scalar(const QString &sql, const QVariantList &params = {})
    {
        return database.connection().scalar(sql, params);
    }
    QVariant bit(const QVariant &v)
    {
        return v.isNull() ? QVariant()
                          : database.connection().dialect().toDb(db::ColumnType::Bit, v);
    }
    // A value as the application stores it: bits and dates in the engine's own form.
    QVariant toDb(const QVariant &v)
    {
        if (v.typeId() == QMetaType::Bool)
            return bit(v);
        if (v.typeId() == QMetaType::QDateTime)
            return database.connection().dialect().toDb(db::ColumnType::DateTime, v);
        return v;
    }

    QStringList shownTexts(Kind kind) const
    {
        QStringList texts;
        for (const auto &p : prompter->promptsOf(kind))
            texts << p.text;
        return texts;
    }

    testsupport::TestDatabase database;
    i18n::MessageTable messages = i18n::MessageTable::mainTable();
    QString level = QStringLiteral("Insert/Delete");
    ui::ScriptedPrompter *prompter;
};

// The texts of one column of a grid view, top to bottom.
inline QStringList columnTexts(const QAbstractItemView *view, int column)
{
    QStringList out;
    const QAbstractItemModel *m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, column).data().toString();
    return out;
}

inline QVariantList columnChecks(const QAbstractItemView *view, int column)
{
    QVariantList out;
    const QAbstractItemModel *m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << (m->index(r, column).data(Qt::CheckStateRole).toInt() == Qt::Checked);
    return out;
}

// Types into a grid cell as a user does: select it, press F2, type, press Enter. The delegate
// commits from the event loop.
inline void typeIntoCell(QAbstractItemView *view, int row, int column, const QString &text)
{
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, column));
    QTest::keyClick(view, Qt::Key_F2);
    auto *editor = view->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(20);
}

// Runs `print`, which opens a document's preview; saves the preview as PDF through its
// "Save as PDF..." and returns the file's text as pdftotext reads it, whitespace simplified.
inline QString printedText(ui::ScriptedPrompter &prompter, const std::function<void()> &print)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("document.pdf"));
    prompter.expectDialog([&](QDialog *preview) {
        prompter.expectFileName(ui::ScriptedPrompter::Kind::SaveFile, pdf);
        preview->findChild<QAction *>(QStringLiteral("SaveAsPdfAction"))->trigger();
        return int(QDialog::Rejected);
    });
    print();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(20000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

}  // namespace screentest
