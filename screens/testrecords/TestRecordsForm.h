#pragma once

#include "RecordScreen.h"

class QPushButton;
class QToolButton;

// The medical test records of examinations: the date, the examination, an explanation, the
// value measured for each test item and the files attached (scanned reports, images), which
// are stored in the database and opened with the program the desktop associates with them.
// A new test record is stored at once, so that its values and files can point to it; an
// examination handed over by the examination register gets a new record on activation.
class TTestRecordsForm final : public RecordScreen {
    Q_OBJECT
public:
    explicit TTestRecordsForm(const screens::ScreenContext &context);

    QToolButton *examinationButton() const { return m_examinationButton; }
    QTabWidget *detailPages() const { return m_detailPages; }
    ui::DataGrid *valuesGrid() const { return m_valuesGrid; }
    ui::DataGrid *attachmentsGrid() const { return m_attachmentsGrid; }
    QToolButton *fillFromGroupButton() const { return m_fillFromGroup; }
    QToolButton *removeValueButton() const { return m_removeValue; }
    QToolButton *attachFileButton() const { return m_attachFile; }
    QToolButton *removeFileButton() const { return m_removeFile; }
    QPushButton *viewButton() const { return m_view; }

    db::RecordSet &ExaminationTestTable;
    db::RecordSet *const PatientLooTable;
    db::RecordSet *const ExaminationLooTable;
    db::RecordSet *const TestItemLooTable;
    db::RecordSet *const TestValueTable;
    db::RecordSet *const TestFileTable;
    db::RecordSet *const GroupItemsQuery;

protected:
    void takeHandOff(int examinationID, const QString &employeeNo) override;

private:
    void defineRecordSets();
    void defineDetails();
    void wireRules();
    void buildForm();
    QWidget *buildValuesPage();
    QWidget *buildAttachmentsPage();

    void startNewTestRecord();
    void refreshLookups();
    void chooseExamination();
    void fillFromGroup();
    void addValueRow(const QVariant &itemID);
    void attachFile();
    void storeAttachment();
    void viewAttachment();

    QToolButton *m_examinationButton = nullptr;
    QTabWidget *m_detailPages = nullptr;
    ui::DataGrid *m_valuesGrid = nullptr;
    ui::DataGrid *m_attachmentsGrid = nullptr;
    QToolButton *m_fillFromGroup = nullptr;
    QToolButton *m_removeValue = nullptr;
    QToolButton *m_attachFile = nullptr;
    QToolButton *m_removeFile = nullptr;
    QPushButton *m_view = nullptr;
    int m_handedExamination = 0;  // while a handed-over examination gets its record
};

namespace testrecords {

// The name under which a stored attachment is written out to be opened: only its last part,
// whatever folders were stored before it (with either separator), so the copy always lands in
// the folder it is written to. Throws db::DbError for a name that leaves nothing to write
// under: empty, ".", ".." or holding a character no file name can hold.
QString attachmentFileName(const QString &stored);

}  // namespace testrecords
