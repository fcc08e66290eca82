/*
 * Qt Test cases for the modal category pickers that the patient-category and examination-category
 * forms open through their static choose. Each case fills the category table with insertTreeRows
 * and installs a dialog handler on the scripted prompter. The handler drives the picker's tree
 * with keys, then closes the picker in one of three ways. The value choose returns is compared
 * with the expected category ID, and the table's IDs are checked unchanged afterwards. A second
 * test checks that the picker takes its captions from the main window's language file, and stays
 * English without one.
 */
#include "DBTreeView.h"
#include "ExaminationCategoryForm.h"
#include "LangFile.h"
#include "PatientCategoryForm.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "../screens_common/TreeFixture.h"

#include <QPushButton>
#include <QTest>
#include <memory>

using ui::ScriptedPrompter;

namespace {

// How the user closes the picker.
enum class Close { Select, CloseBox, Escape };

// Calls the examination form's choose or the patient form's, passing nullptr as the third argument
// and the record's current category as the last.
int choose(bool examination, db::Connection &c, const i18n::FormLanguage *language, int current = 0)
{
    return examination ? TExaminationCategoryForm::choose(c, language, nullptr, current)
                       : TPatientCategoryForm::choose(c, language, nullptr, current);
}

}  // namespace

class PickersTest : public QObject {
    Q_OBJECT

private slots:
    // Installs a new scripted prompter before every test; its handlers answer the picker dialogs
    // that choose opens.
    void init() { m_prompter = &ScriptedPrompter::install(); }

    void returnsTheCurrentCategory_data();
    void returnsTheCurrentCategory();
    void captionsFollowTheMainWindow();

private:
    ScriptedPrompter *m_prompter = nullptr;
};

void PickersTest::returnsTheCurrentCategory_data()
{
    QTest::addColumn<bool>("examination");
    QTest::addColumn<QString>("rows");
    // Each character is mapped to a key through keyOf in the handler; an empty string presses
    // nothing.
    QTest::addColumn<QString>("keys");  // D down, R expand, X delete, I insert, S space
    QTest::addColumn<int>("close");
    QTest::addColumn<int>("current");  // the category the record has
    QTest::addColumn<int>("result");

    const QString rows = QStringLiteral("1:0 2:0 3:1 4:3 5:1");
    // Every case runs once for each picker, under the same row layout.
    for (bool examination : {false, true}) {
        const char *kind = examination ? "examination" : "patient";
        auto name = [&](const char *what) { return QByteArray(kind) + ", " + what; };
        QTest::newRow(name("closed straight away: first category"))
            << examination << rows << "" << int(Close::Select) << 0 << 1;
        QTest::newRow(name("opens on the current category"))
            << examination << rows << "" << int(Close::Select) << 4 << 4;
        QTest::newRow(name("subcategory chosen with the keys"))
            << examination << rows << "DRD" << int(Close::Select) << 0 << 4;
        QTest::newRow(name("close box after moving on"))
            << examination << rows << "DDDD" << int(Close::CloseBox) << 0 << 2;
        // Escape must hand back the record's current category (2 here) whatever the keys moved to.
        QTest::newRow(name("Escape changes nothing"))
            << examination << rows << "DD" << int(Close::Escape) << 2 << 2;
        // With no current category, Escape returns 0.
        QTest::newRow(name("Escape without a category"))
            << examination << rows << "DD" << int(Close::Escape) << 0 << 0;
        QTest::newRow(name("read-only tree ignores edit keys"))
            << examination << rows << "DXIS" << int(Close::Select) << 0 << 3;
        // With an empty table, keys and Select still return 0.
        QTest::newRow(name("no categories")) << examination << "" << "DR" << int(Close::Select)
                                             << 0 << 0;
    }
}

void PickersTest::returnsTheCurrentCategory()
{
    QFETCH(bool, examination);
    QFETCH(QString, rows);
    QFETCH(QString, keys);
    QFETCH(int, close);
    QFETCH(int, current);
    testsupport::TestDatabase database;
    const QString table = examination ? QStringLiteral("KIVOExaminationCategory")
                                      : QStringLiteral("KIVOPatientCategory");
    insertTreeRows(database.connection(), table, rows);
    // A dialog that is not a category picker is rejected without being touched.
    m_prompter->expectDialog([&](QDialog *dialog) {
        auto *picker = qobject_cast<TCategoryPicker *>(dialog);
        if (!picker)
            return int(QDialog::Rejected);
        dialog->show();
        // Keys are only sent once the dialog is actually exposed; if it never is, the dialog is
        // rejected.
        if (!QTest::qWaitForWindowExposed(dialog))
            return int(QDialog::Rejected);
        TDBTreeView *tree = picker->tree();
        tree->setFocus();
        const QHash<QChar, Qt::Key> keyOf{{u'D', Qt::Key_Down}, {u'R', Qt::Key_Right},
                                          {u'X', Qt::Key_Delete}, {u'I', Qt::Key_Insert},
                                          {u'S', Qt::Key_Space}};
        for (QChar k : keys)
            QTest::keyClick(tree, keyOf.value(k));
        if (close == int(Close::Select))
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("SelectButton")),
                              Qt::LeftButton);
        else if (close == int(Close::CloseBox))
            dialog->close();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        // Returns the dialog's own result, so the prompter reports the real outcome of the chosen
        // close.
        return dialog->result();
    });
    QTEST(choose(examination, database.connection(), nullptr, current), "result");
    QCOMPARE(m_prompter->pendingCount(), 0);
    // The tree is read-only: the Delete, Insert and Space keys must leave IDs 1 to 5 stored, and
    // an empty table stays empty.
    QCOMPARE(storedIds(database.connection(), table),
             rows.isEmpty() ? QString() : QStringLiteral("1 2 3 4 5"));
}

void PickersTest::captionsFollowTheMainWindow()
{
    testsupport::TestDatabase database;
    insertTreeRows(database.connection(), QStringLiteral("KIVOPatientCategory"),
                   QStringLiteral("1:0 2:1"));
    // Written into the test database's folder, so the file goes away with that database.
    const QString file = database.folder() + QStringLiteral("/KIVO.Forms.Turkish");
    {
        i18n::LangFile lang(file);
        lang.setValue(QStringLiteral("TPatientCategoryForm"),
                      QStringLiteral("TPatientCategoryForm_Caption"), QStringLiteral("Kategori"));
        lang.setValue(QStringLiteral("TPatientCategoryForm"),
                      QStringLiteral("SelectButton_Caption"), QStringLiteral("Seç"));
        lang.save();
    }
    // The main window's language, made active, is what the picker must follow.
    i18n::FormLanguage mainLanguage;
    mainLanguage.setFileName(file);
    mainLanguage.setActive(true);
    QString title, button;
    m_prompter->expectDialog([&](QDialog *dialog) {
        dialog->show();
        title = dialog->windowTitle();
        // The SelectButton is assumed present; its caption must be the translated one.
        button = dialog->findChild<QPushButton *>(QStringLiteral("SelectButton"))->text();
        dialog->close();
        return dialog->result();
    });
    // Closing with the close box after no movement still returns category 1.
    QCOMPARE(choose(false, database.connection(), &mainLanguage), 1);
    QCOMPARE(title, QStringLiteral("Kategori"));
    QCOMPARE(button, QStringLiteral("Seç"));
    // The tree's nodes are categories, not captions: the file gets no entries for them.
    const i18n::LangFile written(file);
    QVERIFY(!written.contains(QStringLiteral("TPatientCategoryForm"),
                              QStringLiteral("DBTreeView1_ItemText[0]")));

    // Without the main window's translator the picker stays English.
    m_prompter->expectDialog([&](QDialog *dialog) {
        dialog->show();
        title = dialog->windowTitle();
        dialog->close();
        return dialog->result();
    });
    // The returned ID is not checked here; only the untranslated title is.
    choose(false, database.connection(), nullptr);
    QCOMPARE(title, QStringLiteral("Select a category"));
}

QTEST_MAIN(PickersTest)
#include "tst_pickers.moc"
