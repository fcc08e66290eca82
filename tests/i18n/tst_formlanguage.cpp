/*
 * Tests FormLanguage, which on apply writes a window's English captions to a language file and,
 * once the file holds them, reads the file's texts back into the controls. SampleWindow builds one
 * named control of each kind, including one that reports its own entries through CaptionProvider.
 * SampleEntries lists the entry name and English text expected for each, and entryNames reads back
 * the names written. Each test gets a fresh temporary directory and file path in init, and
 * active() returns an enabled FormLanguage for a given file.
 */
#include "CaptionProvider.h"
#include "FileHelpers.h"
#include "FormLanguage.h"
#include "LangFile.h"
#include "LanguageFileError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

using i18n::FormLanguage;

namespace {

// Stands in for a custom control that names its own entries, as the navigation bar does.
class EntryBar : public QWidget, public i18n::CaptionProvider {
public:
    // Reports its entries through captionEntries instead of being found by its object name.
    explicit EntryBar(QWidget *parent) : QWidget(parent) {}

    // Holds the caption; reading the file replaces it through the setter that captionEntries hands
    // out.
    QString users = QStringLiteral("Users");

    void captionEntries(QList<i18n::CaptionEntry> &out) override
    {
        // One entry: its name, the current English text, and a setter that stores a translated
        // text back into users.
        out.append({QStringLiteral("dxNavBar1Users_Caption"), users,
                    [this](const QString &text) { users = text; }});
    }
};

// The parent must already have a layout, since the new widget is added to it.
template<typename T>
T *named(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    parent->layout()->addWidget(widget);
    return widget;
}

// A small window with one control of each kind the caption walk knows.
struct SampleWindow {
    // Owns the whole tree: every other pointer here refers to a child of the window or of its
    // popup and dialog, and all are deleted with it.
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    QLabel *label = nullptr;
    // Has no object name, so it must get no entry in the file.
    QLabel *unnamed = nullptr;
    QPushButton *button = nullptr;
    QCheckBox *check = nullptr;
    QGroupBox *box = nullptr;
    QTabWidget *tabs = nullptr;
    QComboBox *combo = nullptr;
    QListWidget *list = nullptr;
    QTreeWidget *tree = nullptr;
    QTableWidget *grid = nullptr;
    EntryBar *bar = nullptr;
    QMenu *medical = nullptr;
    QAction *patients = nullptr;
    QAction *symptoms = nullptr;
    QAction *navigation = nullptr;
    QAction *copy = nullptr;
    QLabel *dialogLabel = nullptr;

    SampleWindow()
    {
        window->setObjectName("TSampleForm");
        window->setWindowTitle("Sample Register");
        auto *central = new QWidget(window.get());
        central->setLayout(new QVBoxLayout);
        window->setCentralWidget(central);

        label = named<QLabel>(central, "NameLabel");
        label->setText("Name");
        // Created without named(), so its object name stays empty.
        unnamed = new QLabel("Unnamed", central);
        button = named<QPushButton>(central, "SaveButton");
        button->setText("&Save");
        check = named<QCheckBox>(central, "ActiveCheck");
        check->setText("Active");
        box = named<QGroupBox>(central, "DetailsBox");
        box->setTitle("Details");
        tabs = named<QTabWidget>(central, "Pages");
        // The tab texts are written under the pages' object names, not under the tab widget's.
        auto *gridPage = new QWidget;
        gridPage->setObjectName("GridPage");
        tabs->addTab(gridPage, "Grid");
        auto *formPage = new QWidget;
        formPage->setObjectName("FormPage");
        tabs->addTab(formPage, "Form View");
        combo = named<QComboBox>(central, "SexCombo");
        combo->addItems({"Male", "Female"});
        list = named<QListWidget>(central, "ChoiceList");
        list->addItems({"First", "Second"});
        tree = named<QTreeWidget>(central, "CategoryTree");
        tree->setHeaderLabels({"Category"});
        auto *root = new QTreeWidgetItem(tree, QStringList{"All"});
        new QTreeWidgetItem(root, QStringList{"Workers"});
        grid = named<QTableWidget>(central, "ValuesGrid");
        grid->setColumnCount(2);
        grid->setHorizontalHeaderLabels({"Test", "Value"});
        bar = named<EntryBar>(central, "NavBar");
        // A splitter holding only an empty widget gives no entry.
        auto *splitter = named<QSplitter>(central, "Splitter");
        splitter->addWidget(new QWidget);

        medical = window->menuBar()->addMenu("Medical");
        medical->setObjectName("MedicalMenu");
        patients = medical->addAction("Patient Register");
        patients->setObjectName("PatientsAction");
        // A named separator, which must not show up in the file.
        medical->addSeparator()->setObjectName("Separator1");
        QMenu *descriptions = medical->addMenu("Descriptions");
        descriptions->setObjectName("DescriptionsMenu");
        symptoms = descriptions->addAction("Symptoms");
        symptoms->setObjectName("SymptomsAction");
        navigation = window->menuBar()->addAction("Navigation Bar");
        navigation->setObjectName("NavigationAction");

        // A context menu and a dialog owned by the window keep their own texts.
        auto *popup = new QMenu("Grid Menu", window.get());
        popup->setObjectName("GridPopup");
        copy = popup->addAction("Copy");
        copy->setObjectName("CopyAction");
        auto *dialog = new QDialog(window.get());
        dialog->setLayout(new QVBoxLayout);
        dialogLabel = named<QLabel>(dialog, "DialogLabel");
        dialogLabel->setText("Dialog text");
    }
};

// Entry name and English text of every entry the sample window must have.
const QList<QPair<QString, QString>> SampleEntries = {
    {"TSampleForm_Caption", "Sample Register"},
    {"NameLabel_Caption", "Name"},
    {"SaveButton_Caption", "&Save"},
    {"ActiveCheck_Caption", "Active"},
    {"DetailsBox_Caption", "Details"},
    {"GridPage_Caption", "Grid"},
    {"FormPage_Caption", "Form View"},
    {"SexCombo_Items[0]", "Male"},
    {"SexCombo_Items[1]", "Female"},
    {"ChoiceList_Items[1]", "Second"},
    {"CategoryTree_ColumnCaption[0]", "Category"},
    {"CategoryTree_ItemText[0]", "All"},
    {"CategoryTree_ItemText[1]", "Workers"},
    {"ValuesGrid_ColumnsCaption[0]", "Test"},
    {"ValuesGrid_ColumnsCaption[1]", "Value"},
    {"dxNavBar1Users_Caption", "Users"},
    {"MedicalMenu_Caption", "Medical"},
    {"PatientsAction_Caption", "Patient Register"},
    {"DescriptionsMenu_Caption", "Descriptions"},
    {"SymptomsAction_Caption", "Symptoms"},
    {"NavigationAction_Caption", "Navigation Bar"},
};

// Takes the text before the first '=' of each line; a section header such as [TSampleForm] has
// none, so the whole line is kept.
QStringList entryNames(const QString &file)
{
    QStringList names;
    for (const QString &line : testfiles::lines(file))
        names.append(line.section(u'=', 0, 0));
    return names;
}

}  // namespace

class FormLanguageTest : public QObject {
    Q_OBJECT

private slots:
    // A new QTemporaryDir for each test; the one from the previous test is removed when the
    // pointer replaces it.
    void init();

    void firstRunWritesEnglish_data();
    void firstRunWritesEnglish();
    void leavesOutWhatIsNotTranslated();
    void secondRunReadsTranslations();
    void emptyValueIsWrittenAgain();
    void completeFileIsNotRewritten();
    void keptTitleIsNeitherReadNorWritten();
    void followsMainWindow_data();
    void followsMainWindow();
    void unwritableFileIsNamed();

private:
    // Returns a FormLanguage that is active and bound to the given file, with every other setting
    // at its default.
    FormLanguage active(const QString &file) const
    {
        FormLanguage language;
        language.setFileName(file);
        language.setActive(true);
        return language;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

void FormLanguageTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath("KIVO.Forms.German");
}

void FormLanguageTest::firstRunWritesEnglish_data()
{
    QTest::addColumn<bool>("brackets");
    QTest::newRow("plain") << false;
    QTest::newRow("in brackets") << true;
}

void FormLanguageTest::firstRunWritesEnglish()
{
    // With brackets missing set, each English value is written wrapped in angle brackets.
    QFETCH(bool, brackets);
    SampleWindow sample;
    FormLanguage language = active(m_file);
    language.setBracketsMissing(brackets);
    language.apply(sample.window.get());

    const QStringList lines = testfiles::lines(m_file);
    // The section is named after the window's object name, and the window title comes first in it.
    QCOMPARE(lines.first(), QStringLiteral("[TSampleForm]"));
    QCOMPARE(lines.at(1), brackets ? QStringLiteral("TSampleForm_Caption=<Sample Register>")
                                   : QStringLiteral("TSampleForm_Caption=Sample Register"));
    for (const auto &[name, english] : SampleEntries) {
        const QString written = brackets ? u'<' + english + u'>' : english;
        QVERIFY2(lines.contains(name + u'=' + written), qPrintable(name));
    }
    // The window's font size is written next to its captions, as its current point size.
    QVERIFY(lines.contains(brackets ? "TSampleForm_FontSize=<" + QString::number(
                                          sample.window->font().pointSize()) + ">"
                                    : "TSampleForm_FontSize=" + QString::number(
                                          sample.window->font().pointSize())));
    const QStringList names = entryNames(m_file);
    // Tab pages are written in tab order.
    QVERIFY(names.indexOf("GridPage_Caption") < names.indexOf("FormPage_Caption"));
    // Writing the file leaves the controls' texts as they were.
    QCOMPARE(sample.label->text(), QStringLiteral("Name"));
}

void FormLanguageTest::leavesOutWhatIsNotTranslated()
{
    SampleWindow sample;
    active(m_file).apply(sample.window.get());
    const QStringList names = entryNames(m_file);
    for (const QString &name : names) {
        // Nothing from the context menu, the dialog, the splitter, the separator or the tab widget
        // itself is written, and no qt_ or Scroll names of Qt's own children.
        QVERIFY2(!name.startsWith(u"Copy") && !name.startsWith(u"GridPopup")
                     && !name.startsWith(u"Dialog") && !name.startsWith(u"Splitter")
                     && !name.startsWith(u"Separator") && !name.startsWith(u"Pages")
                     && !name.startsWith(u"qt_") && !name.startsWith(u"Scroll"),
                 qPrintable(name));
    }
    QCOMPARE(names.filter("Unnamed"), QStringList());
}

void FormLanguageTest::secondRunReadsTranslations()
{
    {
        SampleWindow first;
        FormLanguage language = active(m_file);
        // The first pass writes every value in angle brackets, so untranslated entries still read
        // <English> in the second pass.
        language.setBracketsMissing(true);
        language.apply(first.window.get());
    }
    // Edits the written file in place under the window's section before the second window reads
    // it.
    i18n::LangFile file(m_file);
    const QList<QPair<QString, QString>> german = {
        {"TSampleForm_Caption", "Musterregister"}, {"NameLabel_Caption", "Name, Vorname"},
        {"SaveButton_Caption", "&Speichern"},      {"ActiveCheck_Caption", "Aktiv"},
        {"DetailsBox_Caption", "Einzelheiten"},    {"FormPage_Caption", "Formular"},
        {"SexCombo_Items[1]", "Weiblich"},         {"ChoiceList_Items[0]", "Erste"},
        {"CategoryTree_ItemText[1]", "Arbeiter"},  {"CategoryTree_ColumnCaption[0]", "Gruppe"},
        {"ValuesGrid_ColumnsCaption[1]", "Wert"},  {"dxNavBar1Users_Caption", "Benutzer"},
        {"MedicalMenu_Caption", "Medizin"},        {"SymptomsAction_Caption", "Symptome"},
        {"NavigationAction_Caption", "Navigationsleiste"},
        {"TSampleForm_FontSize", "<17>"},
        {"CopyAction_Caption", "Kopieren"},        {"DialogLabel_Caption", "Dialogtext"},
    };
    for (const auto &[name, text] : german)
        file.setValue("TSampleForm", name, text);
    file.save();

    SampleWindow sample;
    active(m_file).apply(sample.window.get());

    QCOMPARE(sample.window->windowTitle(), QStringLiteral("Musterregister"));
    QCOMPARE(sample.label->text(), QStringLiteral("Name, Vorname"));
    QCOMPARE(sample.button->text(), QStringLiteral("&Speichern"));
    QCOMPARE(sample.check->text(), QStringLiteral("Aktiv"));
    QCOMPARE(sample.box->title(), QStringLiteral("Einzelheiten"));
    // An entry left in angle brackets is read with the brackets removed, as here and for the
    // patients action.
    QCOMPARE(sample.tabs->tabText(0), QStringLiteral("Grid"));  // "<Grid>" reads as Grid
    QCOMPARE(sample.tabs->tabText(1), QStringLiteral("Formular"));
    QCOMPARE(sample.combo->itemText(0), QStringLiteral("Male"));
    QCOMPARE(sample.combo->itemText(1), QStringLiteral("Weiblich"));
    QCOMPARE(sample.list->item(0)->text(), QStringLiteral("Erste"));
    QCOMPARE(sample.tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Arbeiter"));
    QCOMPARE(sample.tree->headerItem()->text(0), QStringLiteral("Gruppe"));
    QCOMPARE(sample.grid->horizontalHeaderItem(1)->text(), QStringLiteral("Wert"));
    QCOMPARE(sample.bar->users, QStringLiteral("Benutzer"));
    QCOMPARE(sample.medical->title(), QStringLiteral("Medizin"));
    QCOMPARE(sample.patients->text(), QStringLiteral("Patient Register"));
    QCOMPARE(sample.symptoms->text(), QStringLiteral("Symptome"));
    QCOMPARE(sample.navigation->text(), QStringLiteral("Navigationsleiste"));
    QCOMPARE(sample.window->font().pointSize(), 17);
    // Entries for the context menu and the dialog are in the file but are not applied.
    QCOMPARE(sample.copy->text(), QStringLiteral("Copy"));
    QCOMPARE(sample.dialogLabel->text(), QStringLiteral("Dialog text"));
}

void FormLanguageTest::emptyValueIsWrittenAgain()
{
    // An empty value and a bare "<>" both count as untranslated.
    testfiles::write(m_file, "[TSampleForm]\nNameLabel_Caption=\nSaveButton_Caption=<>\n");
    SampleWindow sample;
    active(m_file).apply(sample.window.get());
    const QStringList lines = testfiles::lines(m_file);
    // Each entry is filled with its English text where it stood in the file, not added again at
    // the end.
    QCOMPARE(lines.at(1), QStringLiteral("NameLabel_Caption=Name"));
    QCOMPARE(lines.at(2), QStringLiteral("SaveButton_Caption=&Save"));
    QCOMPARE(lines.filter("NameLabel_Caption").size(), 1);
    QCOMPARE(sample.label->text(), QStringLiteral("Name"));
}

// A control that is empty in English, like the translator's credit, must not make every run
// rewrite a complete file.
void FormLanguageTest::completeFileIsNotRewritten()
{
    {
        SampleWindow first;
        // An empty English caption is written as an empty value.
        first.label->clear();
        active(m_file).apply(first.window.get());
    }
    QVERIFY(testfiles::lines(m_file).contains("NameLabel_Caption="));
    // The file is back-dated by a day; an unchanged modification time afterwards shows the second
    // run did not write it.
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The file must be open for setFileTime to work.
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    SampleWindow second;
    // The same empty label appears again, and its empty entry must count as already present.
    second.label->clear();
    active(m_file).apply(second.window.get());
    QCOMPARE(QFileInfo(m_file).lastModified(), old);
}

void FormLanguageTest::keptTitleIsNeitherReadNorWritten()
{
    testfiles::write(m_file, "[TSampleForm]\nTSampleForm_Caption=Hilfe\n");
    SampleWindow sample;
    FormLanguage language = active(m_file);
    // With the title kept, the window title is neither taken from the file nor written to it.
    language.setKeepsTitle(true);
    language.apply(sample.window.get());
    QCOMPARE(sample.window->windowTitle(), QStringLiteral("Sample Register"));

    // Removing the file makes the next apply write it from scratch, without the title entry.
    QFile::remove(m_file);
    language.apply(sample.window.get());
    QVERIFY(!entryNames(m_file).contains("TSampleForm_Caption"));
    QVERIFY(entryNames(m_file).contains("NameLabel_Caption"));
}

void FormLanguageTest::followsMainWindow_data()
{
    QTest::addColumn<bool>("mainActive");
    QTest::newRow("main translates") << true;
    QTest::newRow("main in English") << false;
}

void FormLanguageTest::followsMainWindow()
{
    QFETCH(bool, mainActive);
    testfiles::write(m_file, "[TSampleForm]\nNameLabel_Caption=Name, Vorname\n");
    FormLanguage main;
    main.setFileName(m_file);
    main.setActive(mainActive);

    // The own language starts with another file, the opposite active state and brackets missing,
    // so every value it takes from main can be told apart.
    FormLanguage own;
    own.setFileName(m_dir->filePath("elsewhere"));
    own.setActive(!mainActive);
    own.setBracketsMissing(true);
    SampleWindow sample;
    // Takes the file name and active state from main and keeps its own brackets setting.
    own.applyLike(main, sample.window.get());

    QCOMPARE(own.fileName(), m_file);
    QCOMPARE(own.isActive(), mainActive);
    QVERIFY(own.bracketsMissing());
    QCOMPARE(sample.label->text(), mainActive ? QStringLiteral("Name, Vorname")
                                              : QStringLiteral("Name"));
    // When active, the missing entries are appended to the two lines written above; when not, the
    // file is left as it was.
    QCOMPARE(testfiles::lines(m_file).size() > 2, mainActive);
    // The file own was set up with is never created.
    QVERIFY(!QFile::exists(m_dir->filePath("elsewhere")));
}

void FormLanguageTest::unwritableFileIsNamed()
{
    // A directory stands at the file's path, so the caption file cannot be opened for writing.
    QVERIFY(QDir(m_dir->path()).mkpath("KIVO.Forms.Taken"));
    const QString taken = m_dir->filePath("KIVO.Forms.Taken");
    SampleWindow sample;
    // Apply must throw LanguageFileError; reaching QFAIL means it returned normally.
    try {
        active(taken).apply(sample.window.get());
        QFAIL("no error for an unwritable caption file");
    } catch (const i18n::LanguageFileError &error) {
        QCOMPARE(error.fileName(), taken);
        // The message names the path in the platform's native separators.
        QVERIFY2(error.text().contains(QDir::toNativeSeparators(taken)),
                 qPrintable(error.text()));
    }
}

QTEST_MAIN(FormLanguageTest)
#include "tst_formlanguage.moc"
