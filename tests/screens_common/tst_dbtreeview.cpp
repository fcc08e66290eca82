/*
 * Tests for TDBTreeView bound to a db::RecordSet over a test database. They cover how rows become
 * nodes under either build method, how inserted and deleted nodes are written back, how the
 * selection and the record set's current row follow each other, and how the event handlers,
 * read-only mode and bad field names are handled. init gives each test a fresh scripted prompter,
 * database, record set and tree. openTree then opens the table, configures the tree on ID,
 * PARENT_ID and Category, binds and shows it. Expected shapes are compared as the strings built by
 * the TreeFixture helpers.
 */
#include "DBTreeView.h"
#include "DbError.h"
#include "ScriptedPrompter.h"
#include "TestDatabase.h"
#include "TreeFixture.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using ui::ScriptedPrompter;

namespace {

// The database assigns IDs in this table, unlike plainTreeTable, where the client does.
const QString categories = QStringLiteral("KIVOExaminationCategory");

}  // namespace

class DBTreeViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shapes_data();
    void shapes();
    void insertIds_data();
    void insertIds();
    void insertingHandler_data();
    void insertingHandler();
    void deleteSubtree_data();
    void deleteSubtree();
    void selectionByKeysAndMouse_data();
    void selectionByKeysAndMouse();
    void recordSetMovesTheSelection();
    void spaceHandsTheRowToTheOwner_data();
    void spaceHandsTheRowToTheOwner();
    void readOnlyIgnoresCommands();
    void fieldNameWarnings_data();
    void fieldNameWarnings();

private:
    // Opens the table and binds a shown tree to it, configured as the category trees are.
    void openTree(const QString &table, TBuildMethod method = TBuildMethod::bmRaw);
    // May return null; click() checks for it.
    QTreeWidgetItem *node(qint64 id) const { return m_tree->findNode(id); }
    void click(qint64 id);
    // Reads the record set's current row, so it shows where the record set stands rather than what
    // the tree selects.
    qint64 currentId() const { return m_table->value(QStringLiteral("ID")).toLongLong(); }

    // Not owned; points at the prompter that install() returns.
    ScriptedPrompter *m_prompter = nullptr;
    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<db::RecordSet> m_table;
    std::unique_ptr<TDBTreeView> m_tree;
};

void DBTreeViewTest::init()
{
    m_prompter = &ScriptedPrompter::install();
    m_db = std::make_unique<testsupport::TestDatabase>();
    m_table = std::make_unique<db::RecordSet>(m_db->connection());
    m_tree = std::make_unique<TDBTreeView>();
    m_tree->setObjectName(QStringLiteral("DBTreeView1"));
    m_tree->resize(300, 400);
}

void DBTreeViewTest::cleanup()
{
    // Torn down in reverse order: the tree before the record set it is bound to, and the record
    // set before its database.
    m_tree.reset();
    m_table.reset();
    m_db.reset();
}

void DBTreeViewTest::openTree(const QString &table, TBuildMethod method)
{
    m_table->setTableName(table);
    m_table->open();
    m_tree->setBuildMethod(method);
    m_tree->setIDField(QStringLiteral("ID"));
    m_tree->setParentIDField(QStringLiteral("PARENT_ID"));
    m_tree->setDisplayField(QStringLiteral("Category"));
    m_tree->setDataSource(m_table.get());
    m_tree->show();
    // Clicks and visualItemRect need the window to be on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
}

void DBTreeViewTest::click(qint64 id)
{
    QTreeWidgetItem *item = node(id);
    QVERIFY(item);
    // Scrolling first keeps the item's rectangle inside the viewport, so the click lands on it.
    m_tree->scrollToItem(item);
    QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {},
                      m_tree->visualItemRect(item).center());
}

void DBTreeViewTest::shapes_data()
{
    // Columns: the seeded rows, root ID, bmRaw or bmFilter, descending order by caption, the
    // record set's filter text and whether it is on, then the expected outline, expanded node IDs,
    // and node IDs in fieldData order.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("root");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<bool>("byCaptionDescending");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QString>("expanded");
    QTest::addColumn<QString>("added");

    // Row 5 names parent 9, which does not exist, so it is never reached from root 0.
    const QString described = QStringLiteral("1:0 2:0 3:1 4:3 5:9");
    QTest::newRow("orphan row 5 is not shown")
        << described << 0 << true << false << QString() << false << "1{3{4}} 2" << "1"
        << "1 2 3 4";
    QTest::newRow("shuffled rows, filter method")
        << "5:9 4:3 2:0 3:1 1:0" << 0 << false << false << QString() << false << "1{3{4}} 2"
        << "1" << "1 2 3 4";
    // Captions sort as text, so descending order runs C3, C2, C10, C1, and under 10 it runs C5,
    // C4.
    QTest::newRow("siblings in record-set order")
        << "1:0 2:0 3:0 10:0 4:10 5:10" << 0 << true << true << QString() << false
        << "3 2 10{5 4} 1" << "" << "3 2 10 1 5 4";
    // Each node's children are added as a complete list before any of them is descended into. Here
    // 1 and 2 come first, then 1's child 3, then 3's child 5, and only then 2's child 4.
    QTest::newRow("a level is complete before its children")
        << "5:3 4:2 3:1 2:0 1:0" << 0 << true << false << QString() << false << "1{3{5}} 2{4}"
        << "1" << "1 2 3 5 4";
    // Under bmRaw the null parent of 2 counts as 0, so 2 sits at the top level. Under bmFilter it
    // matches no parent, so 2 and its child 3 drop out.
    QTest::newRow("null parent reads as 0 when raw")
        << "1:0 2:- 3:2" << 0 << true << false << QString() << false << "1 2{3}" << "" << "1 2 3";
    QTest::newRow("null parent matches nothing when filtering")
        << "1:0 2:- 3:2" << 0 << false << false << QString() << false << "1" << "" << "1";
    QTest::newRow("another root")
        << "1:0 2:1 3:2 4:1" << 1 << true << false << QString() << false << "2{3} 4" << "2"
        << "2 4 3";
    // Row 0 has itself as parent and equals the root, yet it appears once and not as its own
    // child.
    QTest::newRow("a row that is its own root is shown once")
        << "0:0 1:0" << 0 << true << false << QString() << false << "0 1" << "" << "0 1";
    const QString filtered = QStringLiteral("1:0:A 2:0:Z 3:1:B 4:3:C 5:2:D 6:-:E");
    const QString outer = QStringLiteral("Category <> 'Z'");
    QTest::newRow("outer filter, filter method")
        << filtered << 0 << false << false << outer << true << "1{3{4}}" << "1" << "1 3 4";
    // Z (row 2) is filtered out, so its child 5 is unreachable either way. Under bmRaw, row 6 with
    // its null parent still reaches the top level.
    QTest::newRow("outer filter, raw")
        << filtered << 0 << true << false << outer << true << "1{3{4}} 6" << "1" << "1 6 3 4";
    // Filter text that is switched off has no effect, so only row 6 with its null parent is
    // missing.
    QTest::newRow("outer filter text switched off")
        << filtered << 0 << false << false << outer << false << "1{3{4}} 2{5}" << "1"
        << "1 2 3 4 5";
}

void DBTreeViewTest::shapes()
{
    QFETCH(QString, rows);
    QFETCH(int, root);
    QFETCH(bool, raw);
    QFETCH(bool, byCaptionDescending);
    QFETCH(QString, filter);
    QFETCH(bool, filtered);
    insertTreeRows(m_db->connection(), categories, rows);
    if (byCaptionDescending)
        m_table->setOrder({{QStringLiteral("Category"), true}});
    m_table->setFilterText(filter);
    m_table->setFiltered(filtered);
    int rebuilds = 0;
    // Set before openTree so that the initial build is counted.
    m_tree->onRebuildTree = [&](TDBTreeView &) { ++rebuilds; };
    m_tree->setRootID(root);
    openTree(categories, raw ? TBuildMethod::bmRaw : TBuildMethod::bmFilter);

    QTEST(outline(*m_tree), "outline");
    QTEST(expandedNodes(*m_tree), "expanded");
    QStringList added;
    // The first entry of each fieldData item is the node's ID.
    for (const TFieldDataItem &item : m_tree->fieldData())
        added << item.values.value(0);
    QTEST(added.join(QLatin1Char(' ')), "added");
    QVERIFY(rebuilds > 0);
    // Building with either method must leave the record set's filter settings as they were
    // configured.
    QCOMPARE(m_table->filterText(), filter);
    QCOMPARE(m_table->isFiltered(), filtered);
    // After a full rebuild the first node is selected and the record set stands on its row.
    QCOMPARE(m_tree->currentItem(), m_tree->topLevelItem(0));
    QCOMPARE(currentId(), TDBTreeView::nodeId(m_tree->topLevelItem(0)));
}

void DBTreeViewTest::insertIds_data()
{
    // "identity" chooses the category table, where the database assigns IDs, over the client-keyed
    // plain table.
    QTest::addColumn<bool>("identity");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("selected");  // 0: no node selected
    QTest::addColumn<int>("newId");     // -1: as the database assigned it
    QTest::addColumn<QString>("typed");  // empty: the label editor is left with Escape
    QTest::addColumn<QString>("caption");

    // The client assigns the largest existing ID plus one: 7 + 1 = 8, placed under the selected
    // node 2. With no rows, no selection and Escape, the default caption "New item" is kept, with
    // ID 1 under parent 0.
    QTest::newRow("largest node plus one") << false << "1:0 2:0 7:2" << 2 << 8 << "Blood tests"
                                           << "Blood tests";
    QTest::newRow("empty tree starts at 1") << false << "" << 0 << 1 << "" << "New item";
    QTest::newRow("identity read back") << true << "1:0 2:0 7:2" << 7 << -1 << "Ear, nose"
                                        << "Ear, nose";
}

void DBTreeViewTest::insertIds()
{
    QFETCH(bool, identity);
    QFETCH(QString, rows);
    QFETCH(int, selected);
    QFETCH(int, newId);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    db::Connection &c = m_db->connection();
    const QString table = identity ? categories : plainTreeTable().name;
    if (!identity)
        createPlainTreeTable(c);
    insertTreeRows(c, table, rows);
    openTree(table);
    if (selected)
        click(selected);
    QCOMPARE(m_tree->currentItem() != nullptr, selected != 0);

    // Insert adds a node and opens a label editor inside the viewport.
    QTest::keyClick(m_tree.get(), Qt::Key_Insert);
    auto *editor = m_tree->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    if (typed.isEmpty()) {
        QTest::keyClick(editor, Qt::Key_Escape);
    } else {
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    QTRY_COMPARE(m_tree->currentItem()->text(0), caption);  // the editor commits when idle

    const db::Dialect &d = c.dialect();
    // The new row is found by its caption, which each case keeps distinct from the seeded
    // "C"-captions.
    const QVariant stored = c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(d.quote("ID"), d.table(table), d.quote("Category")),
                                     {caption});
    QVERIFY(stored.isValid());
    if (newId < 0)
        newId = stored.toInt();
    QCOMPARE(stored.toInt(), newId);
    const QVariant parent = c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(d.quote("PARENT_ID"), d.table(table), d.quote("ID")),
                                     {newId});
    // The stored parent is the selected node, or 0 when none was selected.
    QCOMPARE(parent.toInt(), selected);
    QTreeWidgetItem *added = m_tree->currentItem();
    QVERIFY(added);
    QCOMPARE(TDBTreeView::nodeId(added), qint64(newId));
    QCOMPARE(added->text(0), caption);
    QCOMPARE(TDBTreeView::nodeId(added->parent()), qint64(selected));
    QCOMPARE(currentId(), qint64(newId));
}

void DBTreeViewTest::insertingHandler_data()
{
    // Refusing and aborting differ only in how the handler ends, and both must store nothing.
    QTest::addColumn<int>("answer");  // 0 allow with a new caption, 1 refuse, 2 silent abort
    QTest::addColumn<QString>("stored");
    QTest::newRow("caption changed") << 0 << "1 2";
    QTest::newRow("refused") << 1 << "1";
    QTest::newRow("aborted") << 2 << "1";
}

void DBTreeViewTest::insertingHandler()
{
    QFETCH(int, answer);
    insertTreeRows(m_db->connection(), categories, QStringLiteral("1:0"));
    openTree(categories);
    // The handler sees the default caption and may replace it before the row is written; throwing
    // db::Abort ends the insert without a message.
    m_tree->onInsertingNode = [&](TDBTreeView &, QString &caption, bool &allow) {
        QCOMPARE(caption, QStringLiteral("New item"));
        caption = QStringLiteral("Haematology");
        allow = answer != 1;
        if (answer == 2)
            throw db::Abort();
    };
    QTest::keyClick(m_tree.get(), Qt::Key_Insert);
    // For an allowed insert, the new row gets ID 2 from the database after row 1.
    QTEST(storedIds(m_db->connection(), categories), "stored");
    QCOMPARE(outline(*m_tree), answer == 0 ? QStringLiteral("1{2}") : QStringLiteral("1"));
    if (answer == 0)
        QCOMPARE(node(2)->text(0), QStringLiteral("Haematology"));
}

void DBTreeViewTest::deleteSubtree_data()
{
    QTest::addColumn<int>("answer");   // 0 allow, 1 refuse, 2 silent abort
    QTest::addColumn<int>("failsOn");  // a row whose deletion the database refuses
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("current");

    // Deleting 1 removes its whole subtree from the deepest rows up: 3 before 2, then 4, then 1.
    // Node 5 remains and becomes current.
    QTest::newRow("deepest rows first") << 0 << 0 << "3 2 4 1" << "5" << "5" << 5;
    QTest::newRow("handler says no") << 1 << 0 << "" << "1 2 3 4 5" << "1{2{3} 4} 5" << 1;
    QTest::newRow("handler aborts") << 2 << 0 << "" << "1 2 3 4 5" << "1{2{3} 4} 5" << 1;
    // The database refuses row 2 after 3 is gone, so deletion stops there. Rows 1, 2 and 4 stay,
    // an error prompt shows the refusal, and node 2 becomes current.
    QTest::newRow("database refuses a row midway")
        << 0 << 2 << "3" << "1 2 4 5" << "1{2 4} 5" << 2;
}

void DBTreeViewTest::deleteSubtree()
{
    QFETCH(int, answer);
    QFETCH(int, failsOn);
    insertTreeRows(m_db->connection(), categories, QStringLiteral("1:0 2:1 3:2 4:1 5:0"));
    QStringList deleted;
    // Records each deleted ID and refuses the row chosen by failsOn. Since failsOn is 0 in most
    // rows and no seeded ID is 0, nothing is refused in those cases.
    m_table->hooks.beforeDelete += [&](db::RecordSet &rs) {
        if (rs.value(QStringLiteral("ID")).toInt() == failsOn)
            throw db::DbError(QStringLiteral("The row is in use."));
        deleted << rs.value(QStringLiteral("ID")).toString();
    };
    openTree(categories);
    m_tree->onDeletingNode = [&](TDBTreeView &, bool &allow) {
        allow = answer != 1;
        if (answer == 2)
            throw db::Abort();
    };
    // After the build, the first node is selected.
    QCOMPARE(m_tree->currentItem(), node(1));
    if (failsOn)
        m_prompter->expect(ScriptedPrompter::Kind::Error);
    // changed must not fire during a deletion, even when the selection moves.
    QSignalSpy changes(m_tree.get(), &TDBTreeView::changed);

    QTest::keyClick(m_tree.get(), Qt::Key_Delete);

    QTEST(deleted.join(QLatin1Char(' ')), "deleted");
    QTEST(storedIds(m_db->connection(), categories), "stored");
    QTEST(outline(*m_tree), "outline");
    QTEST(int(currentId()), "current");
    QTEST(int(TDBTreeView::nodeId(m_tree->currentItem())), "current");
    QCOMPARE(changes.count(), 0);
    if (failsOn)
        QCOMPARE(m_prompter->promptsOf(ScriptedPrompter::Kind::Error).value(0).text,
                 QStringLiteral("The row is in use."));
}

void DBTreeViewTest::selectionByKeysAndMouse_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::newRow("arrow keys") << false;
    QTest::newRow("mouse") << true;
}

void DBTreeViewTest::selectionByKeysAndMouse()
{
    QFETCH(bool, mouse);
    insertTreeRows(m_db->connection(), categories, QStringLiteral("1:0 2:0 3:1"));
    openTree(categories);
    QList<qint64> rowsSeen;
    // The ID is read when the signal arrives, so the test also proves that the record set has
    // already moved to the new node at that point.
    connect(m_tree.get(), &TDBTreeView::changed, this,
            [&](QTreeWidgetItem *) { rowsSeen << currentId(); });
    if (mouse) {
        click(2);
    } else {
        QTest::keyClick(m_tree.get(), Qt::Key_Down);  // 1 is expanded: its child 3 comes next
        QTest::keyClick(m_tree.get(), Qt::Key_Down);
    }
    QVERIFY(!rowsSeen.isEmpty());
    QCOMPARE(rowsSeen.last(), qint64(2));
    QCOMPARE(currentId(), qint64(2));
    QCOMPARE(m_tree->currentItem(), node(2));

    // Clicking the selected node reports it once more.
    rowsSeen.clear();
    click(2);
    // Exactly one report, carrying the same row.
    QCOMPARE(rowsSeen, QList<qint64>{2});
}

void DBTreeViewTest::recordSetMovesTheSelection()
{
    insertTreeRows(m_db->connection(), categories, QStringLiteral("1:0 2:0 3:1"));
    openTree(categories);
    QSignalSpy changes(m_tree.get(), &TDBTreeView::changed);
    // Moving the record set moves the tree's selection, and this must not emit changed.
    QVERIFY(m_table->locate({QStringLiteral("ID")}, {3}));
    QCOMPARE(m_tree->currentItem(), node(3));
    QCOMPARE(currentId(), qint64(3));
    QCOMPARE(changes.count(), 0);

    m_table->close();
    // Closing the record set empties the tree; reopening rebuilds it and selects the first node
    // again.
    QCOMPARE(m_tree->topLevelItemCount(), 0);
    m_table->open();
    QCOMPARE(outline(*m_tree), QStringLiteral("1{3} 2"));
    QCOMPARE(m_tree->currentItem(), node(1));
}

void DBTreeViewTest::spaceHandsTheRowToTheOwner_data()
{
    QTest::addColumn<bool>("allow");
    QTest::newRow("allowed") << true;
    QTest::newRow("refused") << false;
}

void DBTreeViewTest::spaceHandsTheRowToTheOwner()
{
    QFETCH(bool, allow);
    insertTreeRows(m_db->connection(), categories, QStringLiteral("1:0 2:0"));
    // With Category stored, each fieldData entry holds the ID and the caption.
    m_tree->setStoredFieldsList({QStringLiteral("Category")});
    openTree(categories);
    click(2);
    // onEditingNode decides whether Space goes on; onEditNode then edits and posts through the
    // record set, and the node must pick up the new caption.
    m_tree->onEditingNode = [&](TDBTreeView &, bool &answer) { answer = allow; };
    int edits = 0;
    m_tree->onEditNode = [&](TDBTreeView &) {
        ++edits;
        QCOMPARE(currentId(), qint64(2));
        m_table->edit();
        m_table->setValue(QStringLiteral("Category"), QStringLiteral("Renamed"));
        m_table->post();
    };
    QTest::keyClick(m_tree.get(), Qt::Key_Space);
    QCOMPARE(edits, allow ? 1 : 0);
    // "C2" is the default caption insertTreeRows gave row 2.
    const QString caption = allow ? QStringLiteral("Renamed") : QStringLiteral("C2");
    QCOMPARE(node(2)->text(0), caption);
    // Entry 1 is node 2, the second in build order, so its stored values are refreshed after the
    // post.
    QCOMPARE(m_tree->fieldData().value(1).values, (QStringList{QStringLiteral("2"), caption}));
    QCOMPARE(currentId(), qint64(2));
}

void DBTreeViewTest::readOnlyIgnoresCommands()
{
    insertTreeRows(m_db->connection(), categories, QStringLiteral("1:0 2:1"));
    m_tree->setReadOnly(true);
    int edits = 0;
    m_tree->onEditNode = [&](TDBTreeView &) { ++edits; };
    openTree(categories);
    // Insert, Space, F2 and Delete must all be ignored in read-only mode.
    for (Qt::Key key : {Qt::Key_Insert, Qt::Key_Space, Qt::Key_F2, Qt::Key_Delete})
        QTest::keyClick(m_tree.get(), key);
    click(1);
    QTest::qWait(QApplication::doubleClickInterval() + 100);  // a second click edits elsewhere
    QCOMPARE(storedIds(m_db->connection(), categories), QStringLiteral("1 2"));
    QCOMPARE(edits, 0);
    QVERIFY(!m_tree->viewport()->findChild<QLineEdit *>());
    QCOMPARE(outline(*m_tree), QStringLiteral("1{2}"));

    // Navigation still works: node 1 is expanded, so Down reaches its child 2 and moves the record
    // set there.
    QTest::keyClick(m_tree.get(), Qt::Key_Down);
    QCOMPARE(currentId(), qint64(2));
}

void DBTreeViewTest::fieldNameWarnings_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("idField");
    QTest::addColumn<QString>("parentField");
    QTest::addColumn<QString>("warning");

    // Compared verbatim as the tree formats it, prefixed with the object name set in init.
    const QString same = QStringLiteral(
        "DBTreeView1: IDField and ParendIDField cann't refer to the same field!");
    // A parent name equal to the ID field is refused at once, so parentIDField stays "PARENT_ID".
    QTest::newRow("parent set to the ID field")
        << "parent" << "ID" << "ID" << "PARENT_ID" << same;
    // "id" differs from "ID" only in case, so the setter accepts it; the clash is reported only
    // when the tree rebuilds.
    QTest::newRow("same name in other case fails at the rebuild")
        << "parent" << "id" << "ID" << "id" << same;
    // A text column is refused as ID, so the ID field stays "ID".
    QTest::newRow("text column as ID")
        << "id" << "Code" << "ID" << "PARENT_ID" << "DBTreeView1: Incorrect field type";
    // The unknown name is kept, and the warning comes when the tree rebuilds.
    QTest::newRow("missing ID column fails at the rebuild")
        << "id" << "Nope" << "Nope" << "PARENT_ID"
        << "DBTreeView1: IDField not defined or of incorrect type";
    QTest::newRow("missing display column")
        << "display" << "Nope" << "ID" << "PARENT_ID" << "DBTreeView1: DisplayField not defined";
}

void DBTreeViewTest::fieldNameWarnings()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    createPlainTreeTable(m_db->connection());
    insertTreeRows(m_db->connection(), plainTreeTable().name, QStringLiteral("1:0 2:1"));
    openTree(plainTreeTable().name);
    // Each case must raise exactly one warning, whether from the setter or from the rebuild.
    m_prompter->expect(ScriptedPrompter::Kind::Warning);
    if (property == QLatin1String("parent"))
        m_tree->setParentIDField(value);
    else if (property == QLatin1String("id"))
        m_tree->setIDField(value);
    else
        m_tree->setDisplayField(value);
    const auto warnings = m_prompter->promptsOf(ScriptedPrompter::Kind::Warning);
    QCOMPARE(warnings.size(), 1);
    QTEST(warnings.first().text, "warning");
    QTEST(m_tree->idField(), "idField");
    QTEST(m_tree->parentIDField(), "parentField");
    QCOMPARE(outline(*m_tree), QStringLiteral("1{2}"));  // the tree keeps its nodes
}

QTEST_MAIN(DBTreeViewTest)
#include "tst_dbtreeview.moc"
