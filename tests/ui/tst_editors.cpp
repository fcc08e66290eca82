#include "CommandBar.h"
#include "DbError.h"
#include "DiseaseFixture.h"
#include "Editors.h"
#include "ScriptedPrompter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using ui::ScriptedPrompter;

class EditorsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingStartsAnEditThatPostStores();
    void refusedEditRestoresTheShownValue_data();
    void refusedEditRestoresTheShownValue();
    void editorsFollowTheRecordSet();
    void textEditorKeepsToTheFieldWidth();
    void commandBarFollowsTheState_data();
    void commandBarFollowsTheState();
    void deleteButtonRunsTheHooks();

private:
    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<db::RecordSet> m_rs;
    ScriptedPrompter *m_prompter = nullptr;
};

void EditorsTest::init()
{
    m_prompter = &ScriptedPrompter::install();
    m_db = std::make_unique<testsupport::TestDatabase>();
    insertDiseases(m_db->connection());
    m_rs = openDiseases(m_db->connection());
}

void EditorsTest::cleanup()
{
    QVERIFY2(m_prompter->unexpected().isEmpty(), qPrintable(m_prompter->unexpected().join('\n')));
    QCOMPARE(m_prompter->pendingCount(), 0);
    m_rs.reset();
    m_db.reset();
}

void EditorsTest::typingStartsAnEditThatPostStores()
{
    int beforeEdit = 0;
    m_rs->hooks.beforeEdit += [&](db::RecordSet &) { ++beforeEdit; };
    QWidget form;
    QLineEdit *edit = ui::createTextEditor(m_rs.get(), QStringLiteral("Description"), &form);
    ui::CommandBar bar(m_rs.get());
    QCOMPARE(edit->text(), QStringLiteral("Asthma"));
    QTest::keyClicks(edit, " bronchiale");
    QCOMPARE(beforeEdit, 1);
    QCOMPARE(m_rs->state(), db::State::Edit);
    QCOMPARE(edit->text(), QStringLiteral("Asthma bronchiale"));
    QCOMPARE(m_rs->value("Description").toString(), QStringLiteral("Asthma bronchiale"));
    QTest::mouseClick(bar.postButton(), Qt::LeftButton);
    QCOMPARE(m_rs->state(), db::State::Browse);
    QCOMPARE(storedDescription(m_db->connection(), 1), QStringLiteral("Asthma bronchiale"));
}

void EditorsTest::refusedEditRestoresTheShownValue_data()
{
    QTest::addColumn<bool>("withError");
    QTest::newRow("silent refusal") << false;
    QTest::newRow("database error") << true;
}

void EditorsTest::refusedEditRestoresTheShownValue()
{
    QFETCH(bool, withError);
    m_rs->hooks.beforeEdit += [&](db::RecordSet &) {
        if (withError)
            throw db::DbError(QStringLiteral("Access denied!"));
        throw db::Abort();
    };
    if (withError)
        m_prompter->expect(ScriptedPrompter::Kind::Error);
    QLineEdit *edit = ui::createTextEditor(m_rs.get(), QStringLiteral("Description"));
    std::unique_ptr<QLineEdit> owner(edit);
    QCheckBox *check = ui::createCheckEditor(m_rs.get(), QStringLiteral("Common"), "Common");
    std::unique_ptr<QCheckBox> checkOwner(check);
    QTest::keyClicks(edit, "X");
    QCOMPARE(edit->text(), QStringLiteral("Asthma"));
    QCOMPARE(m_rs->state(), db::State::Browse);
    if (withError)
        m_prompter->expect(ScriptedPrompter::Kind::Error);
    check->click();
    QVERIFY(check->isChecked());  // Asthma is common; the refused click leaves it checked
    QCOMPARE(m_prompter->promptsOf(ScriptedPrompter::Kind::Error).size(), withError ? 2 : 0);
}

void EditorsTest::editorsFollowTheRecordSet()
{
    QWidget form;
    QLineEdit *code = ui::createTextEditor(m_rs.get(), QStringLiteral("IDC10Code"), &form);
    QPlainTextEdit *memo = ui::createMemoEditor(m_rs.get(), QStringLiteral("Treatment"), &form);
    QCheckBox *common = ui::createCheckEditor(m_rs.get(), QStringLiteral("Common"), "C", &form);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    m_rs->moveTo(2);  // Cholera: no Common flag
    QCOMPARE(code->text(), QStringLiteral("A00"));
    QVERIFY(!common->isChecked());
    m_rs->edit();
    m_rs->setValue("Treatment", QStringLiteral("Fluids"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("Fluids"));
    m_rs->cancel();
    QCOMPARE(memo->toPlainText(), QString());
    m_rs->close();
    QVERIFY(!code->isEnabled());
    QCOMPARE(code->text(), QString());
}

void EditorsTest::textEditorKeepsToTheFieldWidth()
{
    std::unique_ptr<QLineEdit> edit(ui::createTextEditor(m_rs.get(), "IDC10Code"));
    QCOMPARE(edit->maxLength(), 20);
}

void EditorsTest::commandBarFollowsTheState_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("enabled");  // N E D P C
    QTest::newRow("browsing") << "browse" << "NED";
    QTest::newRow("editing") << "edit" << "DPC";
    QTest::newRow("inserting") << "insert" << "DPC";
    QTest::newRow("empty") << "empty" << "NE";
    QTest::newRow("read-only") << "readonly" << "";
    QTest::newRow("closed") << "closed" << "";
}

void EditorsTest::commandBarFollowsTheState()
{
    QFETCH(QString, situation);
    QFETCH(QString, enabled);
    ui::CommandBar bar(m_rs.get());
    if (situation == "edit")
        m_rs->edit();
    else if (situation == "insert")
        m_rs->insert();
    else if (situation == "empty")
        m_rs->setExtraCondition(db::Condition::compare("ID", "=", 99));
    else if (situation == "readonly") {
        m_rs->close();
        m_rs->setReadOnly(true);
        m_rs->open();
    } else if (situation == "closed")
        m_rs->close();
    QString actual;
    const QList<std::pair<QChar, QPushButton *>> buttons{
        {'N', bar.newButton()}, {'E', bar.editButton()}, {'D', bar.deleteButton()},
        {'P', bar.postButton()}, {'C', bar.cancelButton()}};
    for (const auto &[letter, button] : buttons)
        if (button->isEnabled())
            actual += letter;
    QCOMPARE(actual, enabled);
    QCOMPARE(bar.findChild<QPushButton *>("btnPost"), bar.postButton());
}

void EditorsTest::deleteButtonRunsTheHooks()
{
    m_rs->hooks.beforeDelete += [](db::RecordSet &) {
        if (ui::prompter().question(nullptr, "Delete", "Sure?") != ui::Prompter::Answer::Yes)
            throw db::Abort();
    };
    ui::CommandBar bar(m_rs.get());
    m_prompter->expectQuestion(ui::Prompter::Answer::No);
    QTest::mouseClick(bar.deleteButton(), Qt::LeftButton);
    QCOMPARE(m_rs->recordCount(), 5);
    m_prompter->expectQuestion(ui::Prompter::Answer::Yes);
    QTest::mouseClick(bar.deleteButton(), Qt::LeftButton);
    QCOMPARE(m_rs->recordCount(), 4);
    QCOMPARE(storedDescription(m_db->connection(), 1), QString());
}

QTEST_MAIN(EditorsTest)
#include "tst_editors.moc"
