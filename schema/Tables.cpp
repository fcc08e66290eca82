/*
 * Declares every table of the schema as data. Small helpers build column definitions, makeTable
 * assembles a table with its key, named secondary indexes and trigram columns, and one function
 * per table fills these in. allTables lists the tables in creation order, and tables() builds that
 * list once into a function-local static that tableNamed, ddl, Inserter and the upgrade checks all
 * read. Tables whose own columns identify no row get an identity RowKey, and the patient-history
 * and vital-sign tables share builders so that their shapes match.
 */
#include "Schema.h"

namespace schema {

namespace {

using db::ColumnDef;
using db::ColumnType;
using db::TableDef;

// The surrogate key of tables whose own columns identify no row: record sets edit and delete
// rows by key, and every engine assigns it.
const QString rowKey = QStringLiteral("RowKey");

// Only text columns carry a width; every other builder passes 0. The trailing braces leave the
// last field of ColumnDef empty.
ColumnDef text(const QString &name, int width, bool required = false)
{
    return {name, ColumnType::Text, width, required, {}};
}

ColumnDef column(const QString &name, ColumnType type, bool required = false)
{
    return {name, type, 0, required, {}};
}

// memo, bit, real and identity columns can never be made required through these helpers; only
// integer and dateTime pass the flag on.
ColumnDef memo(const QString &name)
{
    return column(name, ColumnType::Memo);
}
ColumnDef integer(const QString &name, bool required = false)
{
    return column(name, ColumnType::Integer, required);
}
ColumnDef bit(const QString &name)
{
    return column(name, ColumnType::Bit);
}
ColumnDef dateTime(const QString &name, bool required = false)
{
    return column(name, ColumnType::DateTime, required);
}
ColumnDef real(const QString &name)
{
    return column(name, ColumnType::Float);
}
// An Identity column's value is assigned by the engine unless an Inserter supplies it explicitly,
// after which resetIdentities must run.
ColumnDef identity(const QString &name)
{
    return column(name, ColumnType::Identity);
}

// Index names are unique per schema on PostgreSQL, so each carries its table's name.
TableDef makeTable(const QString &name, QList<ColumnDef> columns, QStringList primaryKey,
                   const QList<QStringList> &indexes = {}, QStringList trigramColumns = {})
{
    TableDef t;
    t.name = name;
    t.columns = std::move(columns);
    t.primaryKey = std::move(primaryKey);
    // Each column list becomes one non-unique index named after the table and its columns, for
    // example IX_Employee_PatientCategoryID_FullName.
    for (const QStringList &cols : indexes)
        t.indexes.append(
            {QStringLiteral("IX_%1_%2").arg(name, cols.join(QLatin1Char('_'))), cols, false});
    t.trigramColumns = std::move(trigramColumns);
    return t;
}

// An index for a grid sorted by `column`, ties broken by the key.
TableDef withSortIndex(TableDef t, const QString &column)
{
    // Needs a non-empty primary key, and uses only its first column. For KIVOExamination sorted by
    // Date this gives the index IX_KIVOExamination_Date_ID on (Date, ID).
    const QStringList columns{column, t.primaryKey.first()};
    t.indexes.append({QStringLiteral("IX_%1_%2").arg(t.name, columns.join(QLatin1Char('_'))), columns, false, true});
    return t;
}

// ---- Users, diary, clinic ------------------------------------------------------------------

TableDef user()
{
    // The user name itself is the key, so no RowKey is needed. FailedLogins and LockedUntil are
    // also in the addLaterColumns list, which adds them to User tables made without them.
    return makeTable(QStringLiteral("User"),
                     {text(QStringLiteral("UserName"), 60, true),
                      // An Argon2id hash of the password (at most 127 characters).
                      text(QStringLiteral("Password"), 128), bit(QStringLiteral("Expired")),
                      // Failed logins in a row, and the end of the lock the fifth one set.
                      integer(QStringLiteral("FailedLogins")), dateTime(QStringLiteral("LockedUntil"))},
                     {QStringLiteral("UserName")});
}

TableDef authority()
{
    // RowKey is the key, and the unique index on (UserName, ScreenName) allows at most one row per
    // pair.
    TableDef t = makeTable(QStringLiteral("KIVOAuthority"),
                           {text(QStringLiteral("UserName"), 25, true),
                            text(QStringLiteral("ScreenName"), 50, true),
                            text(QStringLiteral("Authority"), 50), identity(rowKey)},
                           {rowKey});
    // One level per user and screen group: a second row could only contradict the first.
    t.indexes.append({QStringLiteral("IX_KIVOAuthority_UserName_ScreenName"),
                      {QStringLiteral("UserName"), QStringLiteral("ScreenName")}, true});
    return t;
}

TableDef diary()
{
    // RecordID is assigned by the engine. The index on (RecordDate, RecordID) gives dated lists a
    // stable order when two entries share a date.
    return makeTable(QStringLiteral("GLDiary"),
                     {dateTime(QStringLiteral("RecordDate"), true),
                      identity(QStringLiteral("RecordID")), memo(QStringLiteral("Notes"))},
                     {QStringLiteral("RecordID")},
                     {{QStringLiteral("RecordDate"), QStringLiteral("RecordID")}});
}

TableDef myCompany()
{
    // IdleMinutes, which comes last, is also in the addLaterColumns list.
    return makeTable(QStringLiteral("MyCompany"),
                     {text(QStringLiteral("MyCompanyTitle"), 100, true),
                      memo(QStringLiteral("Address")), text(QStringLiteral("ABN"), 15),
                      text(QStringLiteral("ABNBranch"), 30), integer(QStringLiteral("FiscalYear")),
                      text(QStringLiteral("Currency"), 5), identity(rowKey),
                      integer(QStringLiteral("IdleMinutes"))},
                     {rowKey});
}

TableDef document()
{
    // DocumentNo is a required plain integer and not an identity, so every row must supply it.
    return makeTable(
        QStringLiteral("Document"),
        {integer(QStringLiteral("DocumentNo"), true), dateTime(QStringLiteral("ReleaseDate"))},
        {QStringLiteral("DocumentNo")});
}

// ---- Patients ------------------------------------------------------------------------------

TableDef employee()
{
    const QString no = QStringLiteral("EmployeeNo");
    const QString name = QStringLiteral("FullName");
    // EmployeeNo is a 20-character text key, the same width given to EmployeeNo in the history,
    // vital-sign and examination tables. The last list marks EmployeeNo, FullName and HealthCareNo
    // as trigram columns.
    return makeTable(
        QStringLiteral("Employee"),
        {text(no, 20, true),
         text(name, 80),
         dateTime(QStringLiteral("HireStartDate")),
         dateTime(QStringLiteral("HireEndDate")),
         text(QStringLiteral("SocialSecurityNo"), 20),
         text(QStringLiteral("DriverLicenseNo"), 20),
         text(QStringLiteral("HealthCareNo"), 20),
         text(QStringLiteral("GroupCode"), 10),
         column(QStringLiteral("CurrentPositionID"), ColumnType::SmallInt),
         text(QStringLiteral("WageType"), 10),
         text(QStringLiteral("DepartmentCode"), 10),
         memo(QStringLiteral("Notes")),
         text(QStringLiteral("MaritalStatus"), 15),
         text(QStringLiteral("Gender"), 10),
         text(QStringLiteral("BloodType"), 10),
         dateTime(QStringLiteral("BirthDate")),
         memo(QStringLiteral("Hobbys")),
         text(QStringLiteral("Street"), 50),
         text(QStringLiteral("Apartment"), 30),
         text(QStringLiteral("City"), 20),
         text(QStringLiteral("State"), 10),
         text(QStringLiteral("Country"), 10),
         text(QStringLiteral("Zip"), 10),
         text(QStringLiteral("OfficePhone"), 15),
         text(QStringLiteral("PhoneExt"), 5),
         text(QStringLiteral("HomePhone"), 15),
         text(QStringLiteral("CellPhone"), 15),
         text(QStringLiteral("EMail"), 30),
         text(QStringLiteral("PersonalWebPage"), 80),
         text(QStringLiteral("EmergencyContactName"), 80),
         text(QStringLiteral("EmergencyPhone1"), 10),
         text(QStringLiteral("EmergencyPhone2"), 10),
         memo(QStringLiteral("EmergencyNote")),
         memo(QStringLiteral("Explanation1")),
         memo(QStringLiteral("Explanation2")),
         memo(QStringLiteral("MedicalInformation")),
         memo(QStringLiteral("OtherInformation")),
         integer(QStringLiteral("PhysicianID")),
         integer(QStringLiteral("InsuranceCompanyID")),
         integer(QStringLiteral("PatientCategoryID"))},
        {no},
        // The patient list shows one category ordered by name; the pick-list orders by name.
        {{QStringLiteral("PatientCategoryID"), name}, {name}},
        {no, name, QStringLiteral("HealthCareNo")});
}

TableDef categoryTree(const QString &name)
{
    // This builds both KIVOPatientCategory and KIVOExaminationCategory. Each row points at its
    // parent through PARENT_ID, which is indexed so that a node's children can be found.
    return makeTable(name,
                     {identity(QStringLiteral("ID")), integer(QStringLiteral("PARENT_ID")),
                      text(QStringLiteral("Category"), 150)},
                     {QStringLiteral("ID")}, {{QStringLiteral("PARENT_ID")}});
}

// A table of a patient's history without a key of its own.
TableDef patientHistory(const QString &name, QList<ColumnDef> columns)
{
    // Every history table is framed the same way: EmployeeNo required and first, RowKey identity
    // and last, and an index on EmployeeNo. KIVOFamilyHistory gets IX_KIVOFamilyHistory_EmployeeNo
    // this way.
    const QString no = QStringLiteral("EmployeeNo");
    columns.prepend(text(no, 20, true));
    columns.append(identity(rowKey));
    return makeTable(name, std::move(columns), {rowKey}, {{no}});
}

TableDef familyHistory()
{
    return patientHistory(QStringLiteral("KIVOFamilyHistory"),
                          {text(QStringLiteral("FullName"), 100, true),
                           text(QStringLiteral("Relation"), 50), text(QStringLiteral("Side"), 15),
                           dateTime(QStringLiteral("Birthdate")), bit(QStringLiteral("Deceased")),
                           memo(QStringLiteral("Diseases")), memo(QStringLiteral("Notes"))});
}

TableDef personalHabits()
{
    QList<ColumnDef> columns;
    // Eight text columns of width 10, in the order listed.
    for (const char *habit : {"Stress", "Alchool", "FattyFoods", "Activity", "Smoking", "Caffeine",
                              "Other1", "Other2"})
        columns << text(QLatin1String(habit), 10);
    return patientHistory(QStringLiteral("KIVOPersonalHabits"), columns);
}

TableDef organDonor()
{
    QList<ColumnDef> columns;
    // Seven bit columns, one per organ, followed by the Other text and the Remarks memo.
    for (const char *organ :
         {"AnyPartOfBody", "Kidneys", "Corneas", "Heart", "Lungs", "Liver", "Pancreas"})
        columns << bit(QLatin1String(organ));
    columns << text(QStringLiteral("Other"), 100) << memo(QStringLiteral("Remarks"));
    return patientHistory(QStringLiteral("KIVOOrganDonor"), columns);
}

// The five series of vital signs share one shape around their readings.
TableDef vitalSigns(const QString &name, const QList<ColumnDef> &readings)
{
    // Fixed leading columns are EmployeeNo, ID and Date, then the readings, then Remarks.
    // KIVOTemperatureHistory, for instance, has EmployeeNo, ID, Date, Temperature, Remarks, with
    // an index on EmployeeNo.
    QList<ColumnDef> columns{text(QStringLiteral("EmployeeNo"), 20, true),
                             identity(QStringLiteral("ID")), dateTime(QStringLiteral("Date"))};
    columns << readings << text(QStringLiteral("Remarks"), 200);
    return makeTable(name, columns, {QStringLiteral("ID")}, {{QStringLiteral("EmployeeNo")}});
}

QList<TableDef> vitalSignTables()
{
    // Five tables; only the respiratory series stores integers, and the others store real numbers.
    return {vitalSigns(QStringLiteral("KIVOBloodPressureHistory"),
                       {real(QStringLiteral("Systolic")), real(QStringLiteral("Diastolic")),
                        text(QStringLiteral("Activity"), 50)}),
            vitalSigns(QStringLiteral("KIVOGlucoseHistory"),
                       {real(QStringLiteral("Glucose")), text(QStringLiteral("Unit"), 20),
                        text(QStringLiteral("Event"), 50)}),
            vitalSigns(QStringLiteral("KIVOTemperatureHistory"),
                       {real(QStringLiteral("Temperature"))}),
            vitalSigns(QStringLiteral("KIVORespiratoryRateHistory"),
                       {integer(QStringLiteral("Respiratory")), integer(QStringLiteral("Pulse"))}),
            vitalSigns(QStringLiteral("KIVOWeightHistory"), {real(QStringLiteral("Weight"))})};
}

TableDef department()
{
    // DepartmentNo is a 10-character text key, the same width as Employee.DepartmentCode.
    return makeTable(QStringLiteral("Department"),
                     {text(QStringLiteral("DepartmentNo"), 10, true),
                      text(QStringLiteral("DepartmentName"), 100)},
                     {QStringLiteral("DepartmentNo")});
}

TableDef positionTree()
{
    // ID is a required plain integer, so positions carry the numbers the program gives them.
    return makeTable(
        QStringLiteral("EmployeePositionTree"),
        {integer(QStringLiteral("ID"), true), text(QStringLiteral("PositionName"), 100)},
        {QStringLiteral("ID")});
}

// ---- Examinations --------------------------------------------------------------------------

TableDef examination()
{
    const QString id = QStringLiteral("ID");
    const QString no = QStringLiteral("EmployeeNo");
    // Gets four makeTable indexes: (CategoryID, ID), (EmployeeNo, Date), (FutherVisit) and
    // (DiagnosisID). It also gets the sort index (Date, ID) from withSortIndex. EmployeeNo is the
    // only trigram column.
    return withSortIndex(makeTable(
        QStringLiteral("KIVOExamination"),
        {identity(id), dateTime(QStringLiteral("Date")), text(no, 20),
         memo(QStringLiteral("Symptoms")), memo(QStringLiteral("PastMedicalStory")),
         memo(QStringLiteral("PersonalHistoryHabits")),
         memo(QStringLiteral("PhysicalExamination")), memo(QStringLiteral("FamilyHistory")),
         integer(QStringLiteral("DiagnosisID")), memo(QStringLiteral("Treatment")),
         memo(QStringLiteral("InitialSpecialExaminations")),
         memo(QStringLiteral("FollowUpProgressNotes")), dateTime(QStringLiteral("FutherVisit")),
         integer(QStringLiteral("PhysicianID")), integer(QStringLiteral("CategoryID"))},
        {id},
        // A category's list runs newest first; a patient's history by date; the recall list
        // by the next visit; a keyword search by the diagnosis' name; a grid by date.
        {{QStringLiteral("CategoryID"), id}, {no, QStringLiteral("Date")}, {QStringLiteral("FutherVisit")},
         {QStringLiteral("DiagnosisID")}},
        {no}), QStringLiteral("Date"));
}

TableDef examinationSymptom()
{
    const QString examinationId = QStringLiteral("ExaminationID");
    // Links an examination to a symptom. Both numbers are required, and the index on ExaminationID
    // finds an examination's symptoms.
    return makeTable(QStringLiteral("KIVOExaminationSymptom"),
                     {integer(examinationId, true), integer(QStringLiteral("SymptomID"), true),
                      text(QStringLiteral("Remarks"), 200), identity(rowKey)},
                     {rowKey}, {{examinationId}});
}

// ---- Catalogues ----------------------------------------------------------------------------

TableDef disease()
{
    const QString description = QStringLiteral("Description");
    // ID is a required integer rather than an identity, so catalogue rows keep the numbers that
    // clinical records name. Description is both indexed and a trigram column.
    return makeTable(QStringLiteral("KIVODisease"),
                     {integer(QStringLiteral("ID"), true), text(description, 255),
                      text(QStringLiteral("IDC10Code"), 20), text(QStringLiteral("GroupCode"), 20),
                      memo(QStringLiteral("ClinicalFeatures")),
                      memo(QStringLiteral("Transmission")), memo(QStringLiteral("Diagnosis")),
                      memo(QStringLiteral("Treatment")), memo(QStringLiteral("Prevention")),
                      memo(QStringLiteral("AdditionalInfo")), bit(QStringLiteral("Common"))},
                     {QStringLiteral("ID")}, {{description}}, {description});
}

TableDef symptom()
{
    // Unlike the other catalogues, symptoms get engine-assigned IDs.
    return makeTable(
        QStringLiteral("KIVOSymptom"),
        {identity(QStringLiteral("ID")), text(QStringLiteral("SymptomDescription"), 200)},
        {QStringLiteral("ID")});
}

TableDef medication()
{
    // ID is supplied, as for diseases; all other columns may be empty.
    return makeTable(
        QStringLiteral("KIVOMedication"),
        {integer(QStringLiteral("ID"), true), text(QStringLiteral("MedicationName"), 100),
         text(QStringLiteral("GenericName"), 100), text(QStringLiteral("BrandName"), 100),
         memo(QStringLiteral("DrugClassAndMechanism")), bit(QStringLiteral("GenericAvailable")),
         bit(QStringLiteral("Prescription")), text(QStringLiteral("Storage"), 100),
         text(QStringLiteral("PrescribedFor"), 100), text(QStringLiteral("Dosing"), 100),
         memo(QStringLiteral("DrugInteractions")), memo(QStringLiteral("PregnancyNursingMothers")),
         memo(QStringLiteral("SideEffectsPrecautions"))},
        {QStringLiteral("ID")});
}

TableDef medicalTestItem()
{
    // ItemID is supplied. TestID groups the items, and MinNormalValue and MaxNormalValue hold the
    // normal range as real numbers.
    return makeTable(QStringLiteral("KIVOMedicalTestItem"),
                     {integer(QStringLiteral("ItemID"), true),
                      text(QStringLiteral("TestItemDescription"), 200),
                      integer(QStringLiteral("TestID")), bit(QStringLiteral("Common")),
                      text(QStringLiteral("Unit"), 50), real(QStringLiteral("MinNormalValue")),
                      real(QStringLiteral("MaxNormalValue")), memo(QStringLiteral("Remarks"))},
                     {QStringLiteral("ItemID")});
}

TableDef medicalTest()
{
    // Tests get engine-assigned IDs; HideItemValues is a bit per test.
    return makeTable(QStringLiteral("KIVOMedicalTest"),
                     {identity(QStringLiteral("ID")), text(QStringLiteral("TestDescription"), 100),
                      bit(QStringLiteral("HideItemValues"))},
                     {QStringLiteral("ID")});
}

TableDef medicalTestDetail()
{
    // Pairs a test's ID with an ItemID under a RowKey, with the ID indexed to list a test's items.
    return makeTable(QStringLiteral("KIVOMedicalTestDetail"),
                     {integer(QStringLiteral("ID"), true), integer(QStringLiteral("ItemID"), true),
                      text(QStringLiteral("Remarks"), 100), identity(rowKey)},
                     {rowKey}, {{QStringLiteral("ID")}});
}

TableDef physician()
{
    // After the fixed columns come seven text columns of width 50, then the Notes memo.
    QList<ColumnDef> columns{identity(QStringLiteral("ID")), text(QStringLiteral("FullName"), 100),
                             text(QStringLiteral("Title"), 20),
                             integer(QStringLiteral("SpecialityID"))};
    for (const char *name :
         {"Degree", "MedicarePIN", "ChampusPIN", "OtherPIN", "Phone1", "Phone2", "Email"})
        columns << text(QLatin1String(name), 50);
    columns << memo(QStringLiteral("Notes"));
    return makeTable(QStringLiteral("KIVOPhysician"), columns, {QStringLiteral("ID")});
}

TableDef speciality()
{
    // ID is supplied, like the other catalogues that clinical records name.
    return makeTable(
        QStringLiteral("KIVOSpeciality"),
        {integer(QStringLiteral("ID"), true), text(QStringLiteral("Speciality"), 100)},
        {QStringLiteral("ID")});
}

TableDef insuranceCompany()
{
    // Insurers get engine-assigned IDs.
    return makeTable(QStringLiteral("KIVOInsuranceCompany"),
                     {identity(QStringLiteral("ID")), text(QStringLiteral("CompanyTitle"), 100),
                      text(QStringLiteral("ContactPerson"), 50),
                      text(QStringLiteral("Address"), 255), text(QStringLiteral("Phone1"), 50),
                      text(QStringLiteral("Phone2"), 50), text(QStringLiteral("Fax"), 50)},
                     {QStringLiteral("ID")});
}

// ---- Prescriptions and test records --------------------------------------------------------

TableDef prescription()
{
    const QString examinationId = QStringLiteral("ExaminationID");
    // Indexed on ExaminationID for an examination's prescriptions, and on (Date, ID) for a grid
    // sorted by date.
    return withSortIndex(makeTable(QStringLiteral("KIVOPrescription"),
                                   {identity(QStringLiteral("ID")), integer(examinationId),
                                    text(QStringLiteral("Pharmacy"), 100), dateTime(QStringLiteral("Date"))},
                                   {QStringLiteral("ID")}, {{examinationId}}),
                         QStringLiteral("Date"));
}

TableDef prescriptionDetail()
{
    const QString prescriptionId = QStringLiteral("PrescriptionID");
    // MedicationID is required while PrescriptionID is not. Four 100-character text columns
    // follow, in the order listed.
    QList<ColumnDef> columns{integer(prescriptionId),
                             integer(QStringLiteral("MedicationID"), true)};
    for (const char *name : {"Intake", "Route", "Frequency", "Duration"})
        columns << text(QLatin1String(name), 100);
    columns << dateTime(QStringLiteral("Start")) << dateTime(QStringLiteral("Ending"))
            << real(QStringLiteral("Quantity")) << memo(QStringLiteral("Remarks"))
            << identity(rowKey);
    return makeTable(QStringLiteral("KIVOPrescriptionDetail"), columns, {rowKey},
                     {{prescriptionId}});
}

TableDef examinationTest()
{
    const QString examinationId = QStringLiteral("ExaminationID");
    ColumnDef examination = integer(examinationId);
    examination.defaultValue = 0;  // a test record stored without its examination
    // TestID is the engine-assigned key and Date is required. Indexes are on ExaminationID and,
    // through withSortIndex, on (Date, TestID).
    return withSortIndex(makeTable(QStringLiteral("KIVOExaminationTest"),
                     {examination, identity(QStringLiteral("TestID")),
                      text(QStringLiteral("TestDescription"), 100),
                      dateTime(QStringLiteral("Date"), true), text(QStringLiteral("Location"), 50),
                      text(QStringLiteral("Explanation"), 200)},
                     {QStringLiteral("TestID")}, {{examinationId}}), QStringLiteral("Date"));
}

TableDef examinationTestValue()
{
    const QString testId = QStringLiteral("TestID");
    // Both TestID and TestItemsID are required. The value itself is text of up to 50 characters,
    // and TestID is indexed.
    return makeTable(QStringLiteral("KIVOExaminationTestValue"),
                     {integer(testId, true), integer(QStringLiteral("TestItemsID"), true),
                      text(QStringLiteral("Value"), 50), identity(rowKey)},
                     {rowKey}, {{testId}});
}

TableDef examinationTestFile()
{
    const QString testId = QStringLiteral("TestID");
    // FileID is the engine-assigned key, and ElectronicFile holds the file's bytes as a Binary
    // column.
    return makeTable(QStringLiteral("KIVOExaminationTestFile"),
                     {integer(testId, true), identity(QStringLiteral("FileID")),
                      text(QStringLiteral("Description"), 100),
                      column(QStringLiteral("ElectronicFile"), ColumnType::Binary),
                      text(QStringLiteral("FileName"), 255)},
                     {QStringLiteral("FileID")}, {{testId}});
}

// Every write to the other tables, one entry each, chained by hash; written by the engine's
// own triggers, never by the program's statements.
TableDef auditTrail()
{
    const QString id = QStringLiteral("ID");
    // The index on (TableName, RowKey) finds one row's history; Hash is text of up to 64
    // characters.
    return makeTable(QStringLiteral("AuditTrail"),
                     {identity(id), text(QStringLiteral("ChangedAt"), 23), text(QStringLiteral("UserName"), 128),
                      text(QStringLiteral("Workstation"), 255), text(QStringLiteral("TableName"), 50),
                      text(QStringLiteral("RowKey"), 255), text(QStringLiteral("Action"), 8),
                      memo(QStringLiteral("OldValues")), memo(QStringLiteral("NewValues")),
                      text(QStringLiteral("Hash"), 64)},
                     {id}, {{QStringLiteral("TableName"), QStringLiteral("RowKey")}});
}

QList<TableDef> allTables()
{
    // Creation order is kept as listed. The category trees sit beside the tables that name them,
    // and AuditTrail comes last.
    QList<TableDef> t{
        user(),          authority(),      diary(),
        myCompany(),     employee(),       categoryTree(QStringLiteral("KIVOPatientCategory")),
        familyHistory(), personalHabits(), organDonor()};
    t << vitalSignTables();
    t << department() << positionTree() << examination()
      << categoryTree(QStringLiteral("KIVOExaminationCategory")) << examinationSymptom()
      << disease() << symptom() << medication() << medicalTestItem() << medicalTest()
      << medicalTestDetail() << physician() << speciality() << insuranceCompany() << prescription()
      << prescriptionDetail() << examinationTest() << examinationTestValue()
      << examinationTestFile() << document() << auditTrail();
    return t;
}

}  // namespace

const QList<db::TableDef> &tables()
{
    // Built on the first call only; every later call returns the same list, so pointers into it,
    // such as those tableNamed returns, stay valid.
    static const QList<db::TableDef> all = allTables();
    return all;
}

}  // namespace schema
