/*
 * Fills the schema with a fixed demo data set for an occupational-health clinic inside one
 * transaction. It covers users and screen rights, category trees, departments and positions, fifty
 * patients with their history and vital signs, and a hundred examinations with symptoms,
 * prescriptions and test results, then clinic settings. Every value comes from the row index
 * through fixed tables and modulo arithmetic, so repeated runs give the same rows. Each loader
 * opens one Inserter per table, calls add with values in the order of the column list it passed,
 * then finish. Tables are linked only by computed keys (patientNo, examination ID i + 1, running
 * IDs), so loadDemoData keeps a parents-first order.
 */
#include "DemoData.h"

#include "DbError.h"
#include "DemoParts.h"
#include "Inserter.h"
#include "Schema.h"

#include <cmath>
#include <iterator>

namespace schema {

namespace {

using demo::at;

// Maps a null pointer or an empty C string to an untyped null QVariant, so optional text columns
// get NULL rather than an empty string; any other text is decoded as UTF-8.
QVariant str(const char *s)
{
    return s && *s ? QVariant(QString::fromUtf8(s)) : QVariant();
}

// Returns a QVariant holding a default-constructed, null QDateTime: the value is empty but keeps
// the datetime type, unlike the untyped QVariant that str gives.
QVariant noDate()
{
    return QVariant(QMetaType(QMetaType::QDateTime));
}

// ---- Users --------------------------------------------------------------------------------

const char *const screenGroups[] = {"Patient Register", "Examination Register", "Prescriptions",
                                    "Test Records", "Descriptions"};

// Adds three users and, for each, one KIVOAuthority row per screen group, giving 3 × 5 = 15
// authority rows. A null password reaches the table as NULL through str, and every user is stored
// with Expired false.
void loadUsers(db::Connection &c)
{
    struct User {
        const char *name;
        const char *password;
        const char *levels[5];  // in the order of screenGroups
    };
    // levels[g] must line up with screenGroups[g]; the inner loop below assumes exactly five
    // entries in both.
    const User users[] = {
        {"Admin",
         nullptr,
         {"Insert/Delete", "Insert/Delete", "Insert/Delete", "Insert/Delete", "Insert/Delete"}},
        {"nurse", "care2025", {"Update", "Update", "Read only", "Update", "Read only"}},
        {"reception", "desk#17", {"Insert", "Read only", "Read only", "Read only", "Read only"}},
    };
    Inserter u(
        c, QStringLiteral("User"),
        {QStringLiteral("UserName"), QStringLiteral("Password"), QStringLiteral("Expired")});
    Inserter a(
        c, QStringLiteral("KIVOAuthority"),
        {QStringLiteral("UserName"), QStringLiteral("ScreenName"), QStringLiteral("Authority")});
    for (const User &user : users) {
        u.add({str(user.name), str(user.password), false});
        for (int g = 0; g < 5; ++g)
            a.add({str(user.name), str(screenGroups[g]), str(user.levels[g])});
    }
    // Both inserters are finished only after every user and authority row has been added.
    u.finish();
    a.finish();
}

// ---- Categories, departments, positions ---------------------------------------------------

struct Node {
    // A tree entry. Parent 0 marks a root, and each parent appears earlier in its table than its
    // children, e.g. entry 3 hangs under 2, which hangs under root 1.
    int id;
    int parent;
    const char *name;
};

// The category values in sites refer to the IDs in this table, and patientRow writes them as each
// patient's category.
const Node patientCategories[] = {
    {1, 0, "Client Companies"},
    {2, 1, "Norvik Steel Works"},
    {3, 2, "Rolling Mill"},
    {4, 2, "Maintenance"},
    {5, 2, "Administration"},
    {6, 1, "Baltera Logistics"},
    {7, 6, "Warehouse Leipzig"},
    {8, 6, "Drivers"},
    {9, 1, "Calder Chemicals"},
    {10, 9, "Production Line A"},
    {11, 9, "Quality Laboratory"},
    {12, 0, "Private Patients"},
    {13, 0, "Pre-employment Screening"},
};

// The category values in scenarios refer to the IDs in this table.
const Node examinationCategories[] = {
    {1, 0, "Occupational Examinations"},
    {2, 1, "Pre-employment"},
    {3, 1, "Periodic"},
    {4, 3, "Noise Exposure"},
    {5, 3, "Chemical Exposure"},
    {6, 3, "Night Shift"},
    {7, 1, "Return to Work"},
    {8, 0, "General Practice"},
    {9, 8, "Acute Illness"},
    {10, 8, "Follow-up"},
    {11, 0, "Vaccinations"},
};

// Writes count nodes into table with columns ID, PARENT_ID and Category, taking each ID from the
// node instead of generating one.
void loadTree(db::Connection &c, const QString &table, const Node *nodes, int count)
{
    Inserter in(c, table,
                {QStringLiteral("ID"), QStringLiteral("PARENT_ID"), QStringLiteral("Category")});
    for (int i = 0; i < count; ++i)
        in.add({nodes[i].id, nodes[i].parent, str(nodes[i].name)});
    in.finish();
}

// A site of a client company: where its staff are filed and what they do there.
struct Site {
    // ID in patientCategories under which the site's patients are filed.
    int category;
    // Department number, or null for categories without an employer; a null here makes patientRow
    // treat the site's patients as not employed.
    const char *department;
    const char *departmentName;
    // Position IDs from the list in loadOrganisation (1 for its first name), chosen by patient
    // index modulo 3; all zero where there is no department.
    int positions[3];
};

const Site sites[] = {
    {3, "PROD", "Rolling Mill Production", {1, 2, 9}},
    {4, "MAINT", "Plant Maintenance", {8, 2, 12}},
    {5, "ADMIN", "Administration", {7, 11, 7}},
    {7, "WH", "Warehouse", {10, 3, 10}},
    {8, "TRANS", "Transport", {4, 4, 9}},
    {10, "CHEM-PROD", "Chemical Production", {1, 6, 9}},
    {11, "LAB", "Quality Laboratory", {5, 6, 5}},
    {12, nullptr, nullptr, {0, 0, 0}},
    {13, nullptr, nullptr, {0, 0, 0}},
};
// siteOf cycles through all nine sites, so patients 7, 8, 16, 17, 25, 26 and so on land in the two
// sites without a department.
constexpr int siteCount = int(std::size(sites));

void loadOrganisation(db::Connection &c)
{
    Inserter departments(c, QStringLiteral("Department"),
                         {QStringLiteral("DepartmentNo"), QStringLiteral("DepartmentName")});
    // One department per site that has a department number; the HR row added after the loop
    // belongs to no site.
    for (const Site &s : sites)
        if (s.department)
            departments.add({str(s.department), str(s.departmentName)});
    departments.add({str("HR"), str("Human Resources")});
    departments.finish();

    Inserter positions(c, QStringLiteral("EmployeePositionTree"),
                       {QStringLiteral("ID"), QStringLiteral("PositionName")});
    // Position IDs are 1-based in list order, e.g. Forklift Driver gets 3 and Truck Driver 4;
    // Site.positions and the checks in patientRow rely on this numbering.
    int id = 0;
    for (const char *p :
         {"Machine Operator", "Welder", "Forklift Driver", "Truck Driver", "Laboratory Technician",
          "Chemist", "Office Clerk", "Electrician", "Shift Supervisor", "Warehouse Worker",
          "Accountant", "Maintenance Engineer"})
        positions.add({++id, str(p)});
    positions.finish();
}

// ---- Patients -----------------------------------------------------------------------------

struct Person {
    // first and last are UTF-8 text; female chooses the gender text and the base weight in
    // loadVitalSigns.
    const char *first;
    const char *last;
    bool female;
};

const Person people[] = {
    {"Milan", "Đorđević", false},   {"Ayşe", "Şahin", true},
    {"Jürgen", "Müller", false},    {"Ana", "Kovačić", true},
    {"Mehmet", "Yılmaz", false},    {"Sophie", "Laurent", true},
    {"Łukasz", "Wójcik", false},    {"Ingrid", "Solberg", true},
    {"Daniel", "Fischer", false},   {"Fatma", "Öztürk", true},
    {"Stefan", "Novak", false},     {"María José", "Fernández", true},
    {"Oliver", "Bennett", false},   {"Zeynep", "Arslan", true},
    {"Tomasz", "Kowalski", false},  {"Greta", "Lindqvist", true},
    {"Nikola", "Jovanović", false}, {"Emma", "Schneider", true},
    {"Hüseyin", "Çelik", false},    {"Chloé", "Martin", true},
    {"Jan", "Dvořák", false},       {"Lea", "Hofmann", true},
    {"Marco", "Rossi", false},      {"Elena", "Popescu", true},
    {"Sven", "Åkesson", false},     {"Hannah", "Weber", true},
    {"Emre", "Doğan", false},       {"Isabel", "Costa", true},
    {"Piotr", "Zieliński", false},  {"Maja", "Horvat", true},
    {"Lars", "Eriksen", false},     {"Julia", "Becker", true},
    {"Dragan", "Marković", false},  {"Selin", "Aydın", true},
    {"Matthias", "Wagner", false},  {"Nora", "O'Brien", true},
    {"Ahmet", "Koç", false},        {"Katarzyna", "Lewandowska", true},
    {"Florian", "Schäfer", false},  {"Amira", "Haddad", true},
    {"Viktor", "Horváth", false},   {"Laura", "García", true},
    {"Bojan", "Ilić", false},       {"Mia", "Krüger", true},
    {"Kemal", "Aksoy", false},      {"Sara", "Lindström", true},
    {"Ruairí", "Gallagher", false}, {"Eva", "Svobodová", true},
    {"Noah", "Richter", false},     {"Ivana", "Đurić", true},
};
// Fifty people, one patient each; every per-patient loop runs up to this count.
constexpr int patientCount = int(std::size(people));

QString patientNo(int i)
{
    // Builds the patient number from the 0-based index: 'P' plus i + 1 padded to four digits with
    // zeros, so index 0 gives P0001 and index 49 gives P0050.
    return QStringLiteral("P%1").arg(i + 1, 4, 10, QLatin1Char('0'));
}

template <typename T, std::size_t N>
const T &pick(const T (&list)[N], int i)
{
    // Cycles through a fixed array by index. i is cast to std::size_t before the modulo, so a
    // negative index such as 7 - i wraps; with the four levels in loadHabits this still lands
    // where the true remainder would, e.g. -1 gives index 3.
    return list[std::size_t(i) % N];
}

QVariant email(const Person &p)
{
    // Joins the first letter of the given name, a dot and the surname, each reduced by
    // demo::asciiLetters, then adds a fixed domain.
    const QString address = demo::asciiLetters(QString::fromUtf8(p.first)).left(1)
                            + QLatin1Char('.') + demo::asciiLetters(QString::fromUtf8(p.last))
                            + QStringLiteral("@post.example");
    // An address longer than 30 characters becomes NULL instead of being cut short.
    return address.size() <= 30 ? QVariant(address) : QVariant();
}

struct Place {
    const char *city;
    const char *state;
    const char *zip;
};
// Postcodes are kept as text so their leading zeros survive.
const Place places[] = {{"Leipzig", "SN", "04109"},       {"Markkleeberg", "SN", "04416"},
                        {"Halle (Saale)", "ST", "06108"}, {"Taucha", "SN", "04425"},
                        {"Schkeuditz", "SN", "04435"},    {"Delitzsch", "SN", "04509"}};
const char *const streets[] = {"Karl-Liebknecht-Str.", "Eisenbahnstraße", "Lindenauer Markt",
                               "Georg-Schwarz-Str.",   "Prager Straße",   "Am Bahnhof"};
const char *const bloodTypes[] = {"A Rh +",  "0 Rh +", "B Rh +", "A Rh -",
                                  "AB Rh +", "0 Rh -", "B Rh -", "AB Rh -"};
const char *const maritalStates[] = {"Married", "Single", "Married", "Divorced",
                                     "Married", "Single", "Widowed"};
// Even positions are empty strings, which str turns into NULL, so only patients whose index modulo
// 9 is 1, 3, 5 or 7 get a note, e.g. patients 1 and 10 both get the penicillin note.
const char *const medicalNotes[] = {"", "Penicillin allergy.",
                                    "", "Type 2 diabetes on metformin.",
                                    "", "Wears hearing protection since 2019.",
                                    "", "Asthma since childhood; salbutamol as needed.",
                                    ""};

QDate birthDate(int patient)
{
    // Year 1962 + 7p mod 40 (1962 to 2001), month 1 + 5p mod 12 and day 1 + 11p mod 28; capping
    // the day at 28 keeps the date valid in every month. Patient 3 gives year 1983, month 4, day
    // 6.
    return QDate(1962 + (patient * 7) % 40, 1 + (patient * 5) % 12, 1 + (patient * 11) % 28);
}

const Site &siteOf(int i)
{
    return sites[i % siteCount];
}

// Builds one Employee row. The values are positional and must match the column order of the
// Employee definition that loadPatients reads, including the QVariant() placeholders for columns
// left NULL.
QVariantList patientRow(int i)
{
    const Person &p = people[i];
    const Site &site = siteOf(i);
    const Place &place = pick(places, i);
    // Patients of the two sites without a department count as not employed: they get no hire date,
    // shift, position, pay type, department or work phone.
    const bool employed = site.department != nullptr;
    const QString fullName =
        QString::fromUtf8(p.first) + QLatin1Char(' ') + QString::fromUtf8(p.last);
    // 0 when not employed; otherwise one of the site's three position IDs, chosen by i % 3.
    const int position = employed ? site.positions[i % 3] : 0;
    const QDate birth = birthDate(i);
    // Position 3 or 4 adds an extra code column, and position 7 or 11 is paid Salaried while other
    // employed positions are Hourly. The K number is 104729 × (i + 3) padded to nine digits, e.g.
    // patient 0 gives K000314187. Every fourth patient works nights. The second date column is set
    // only for employed patients with i % 17 == 5, such as patients 5 and 22.
    return {
        patientNo(i),
        fullName,
        employed ? QVariant(at(400 + i * 97)) : noDate(),
        employed && i % 17 == 5 ? QVariant(at(30 + i)) : noDate(),
        QStringLiteral("%1 %2 %3 %4")
            .arg(12 + i % 80, 2, 10, QLatin1Char('0'))
            .arg(birth.toString(QStringLiteral("ddMMyy")))
            .arg(demo::asciiLetters(QString::fromUtf8(p.last)).left(1).toUpper())
            .arg(500 + i * 7),
        position == 3 || position == 4 ? QVariant(QStringLiteral("B07%1").arg(424200 + i * 31))
                                       : QVariant(),
        QStringLiteral("K%1").arg(104729 * (i + 3) % 1000000000, 9, 10, QLatin1Char('0')),
        employed ? QVariant(i % 4 == 0 ? QStringLiteral("NIGHT") : QStringLiteral("DAY"))
                 : QVariant(),
        position ? QVariant(position) : QVariant(),
        employed ? QVariant(position == 7 || position == 11 ? QStringLiteral("Salaried")
                                                            : QStringLiteral("Hourly"))
                 : QVariant(),
        employed ? str(site.department) : QVariant(),
        QVariant(),
        str(pick(maritalStates, i)),
        p.female ? QStringLiteral("Female") : QStringLiteral("Male"),
        str(pick(bloodTypes, i)),
        QDateTime(birth, QTime(0, 0)),
        i % 6 == 0 ? str("Cycling, football") : QVariant(),
        QStringLiteral("%1 %2").arg(QString::fromUtf8(pick(streets, i))).arg(3 + i * 7 % 120),
        i % 4 == 1 ? QVariant(QStringLiteral("Apt. %1").arg(1 + i % 9)) : QVariant(),
        str(place.city),
        str(place.state),
        str("Germany"),
        str(place.zip),
        employed ? QVariant(QStringLiteral("0341 55%1").arg(1200 + i * 3)) : QVariant(),
        employed ? QVariant(QString::number(100 + i)) : QVariant(),
        QStringLiteral("0341 %1").arg(4000000 + i * 7331),
        QStringLiteral("0151 %1").arg(20000000 + i * 130711),
        email(p),
        QVariant(),
        QStringLiteral("%1 %2").arg(
            i % 2 ? QStringLiteral("Partner of") : QStringLiteral("Parent of"), fullName),
        QStringLiteral("0170%1").arg(100000 + i * 1777),
        QVariant(),
        QVariant(),
        QVariant(),
        QVariant(),
        str(pick(medicalNotes, i)),
        QVariant(),
        1 + i % 6,
        1 + i % 5,
        site.category,
    };
}

// The column list comes from the Employee definition in db::Catalog, so patientRow must supply the
// same number of values in the same order. find's result is dereferenced without a check, so that
// definition must already exist.
void loadPatients(db::Connection &c)
{
    QStringList columns;
    for (const db::ColumnDef &col : db::Catalog::find(QStringLiteral("Employee"))->columns)
        columns << col.name;
    Inserter in(c, QStringLiteral("Employee"), columns);
    for (int i = 0; i < patientCount; ++i)
        in.add(patientRow(i));
    in.finish();
}

// ---- Patient history ----------------------------------------------------------------------

void loadFamilyHistory(db::Connection &c)
{
    // yearsOlder is subtracted from the patient's birth date, so a negative value gives a younger
    // sibling.
    struct Relative {
        const char *first;
        const char *relation;
        const char *side;
        const char *diseases;
        bool deceased;
        int yearsOlder;  // than the patient
    };
    const Relative relatives[] = {
        {"Rosa", "Mother", "Maternal", "Type 2 diabetes, hypertension", false, 27},
        {"Walter", "Father", "Paternal", "Myocardial infarction at 58", true, 31},
        {"Tim", "Brother", "", "Asthma", false, -4},
        {"Helga", "Grandmother", "Maternal", "Breast cancer", true, 52},
        {"Zoran", "Father", "Paternal", "Hypertension, gout", false, 29},
        {"Leyla", "Sister", "", "Migraine", false, 2},
    };
    Inserter in(c, QStringLiteral("KIVOFamilyHistory"),
                {QStringLiteral("EmployeeNo"), QStringLiteral("FullName"),
                 QStringLiteral("Relation"), QStringLiteral("Side"), QStringLiteral("Birthdate"),
                 QStringLiteral("Deceased"), QStringLiteral("Diseases"), QStringLiteral("Notes")});
    // Only even-index patients get a family history, each with 1 + i % 3 relatives: patient 0 gets
    // one, patient 2 three, patient 4 two. Relatives are picked cyclically by i + k, and each
    // later relative's birth date moves another 97 days.
    for (int i = 0; i < patientCount; i += 2)
        for (int k = 0; k < 1 + i % 3; ++k) {
            const Relative &r = pick(relatives, i + k);
            const QString name =
                QString::fromUtf8(r.first) + QLatin1Char(' ') + QString::fromUtf8(people[i].last);
            // Only the first relative listed for a patient carries the note.
            in.add({patientNo(i), name, str(r.relation), str(r.side),
                    QDateTime(birthDate(i).addYears(-r.yearsOlder).addDays(k * 97), QTime(0, 0)),
                    r.deceased, str(r.diseases),
                    k == 0 ? str("As reported by the patient.") : QVariant()});
        }
    in.finish();
}

void loadHabits(db::Connection &c)
{
    const char *const levels[] = {"None", "Low", "Normal", "High"};
    Inserter in(c, QStringLiteral("KIVOPersonalHabits"),
                {QStringLiteral("EmployeeNo"), QStringLiteral("Stress"), QStringLiteral("Alchool"),
                 QStringLiteral("FattyFoods"), QStringLiteral("Activity"),
                 QStringLiteral("Smoking"), QStringLiteral("Caffeine"), QStringLiteral("Other1"),
                 QStringLiteral("Other2")});
    for (int i = 0; i < patientCount; ++i) {
        // Every fifth patient (4, 9, 14 and so on) has no habits row, leaving 40 of the 50.
        if (i % 5 == 4)
            continue;
        // Each habit indexes the four levels with its own formula, so the columns vary
        // independently of each other; Other2 is always NULL.
        in.add({patientNo(i), str(pick(levels, i + 1)), str(pick(levels, i / 2)),
                str(pick(levels, i * 3 + 1)), str(pick(levels, 7 - i)), str(pick(levels, i * i)),
                str(pick(levels, i + 2)), i % 7 == 0 ? str("Shift work") : QVariant(),
                QVariant()});
    }
    in.finish();
}

void loadOrganDonors(db::Connection &c)
{
    Inserter in(c, QStringLiteral("KIVOOrganDonor"),
                {QStringLiteral("EmployeeNo"), QStringLiteral("AnyPartOfBody"),
                 QStringLiteral("Kidneys"), QStringLiteral("Corneas"), QStringLiteral("Heart"),
                 QStringLiteral("Lungs"), QStringLiteral("Liver"), QStringLiteral("Pancreas"),
                 QStringLiteral("Other"), QStringLiteral("Remarks")});
    // Every third patient (0, 3 up to 48) gets a row, 17 in all. For even i every organ flag is
    // true. For odd i only some flags pass small modulo tests, e.g. patient 15 marks kidneys only.
    for (int i = 0; i < patientCount; i += 3) {
        const bool any = i % 2 == 0;
        in.add({patientNo(i), any, any || i % 5 == 0, any || i % 4 == 1, any, any,
                any || i % 5 == 1, any, QVariant(),
                i % 9 == 0 ? str("Donor card carried in the wallet.") : QVariant()});
    }
    in.finish();
}

QStringList vitalColumns(const QStringList &readings)
{
    // Every history table has EmployeeNo, Date and Remarks around its own reading columns, so each
    // add in loadVitalSigns supplies those readings plus three values.
    return QStringList{QStringLiteral("EmployeeNo"), QStringLiteral("Date")} + readings
           + QStringList{QStringLiteral("Remarks")};
}

void loadVitalSigns(db::Connection &c)
{
    Inserter pressure(c, QStringLiteral("KIVOBloodPressureHistory"),
                      vitalColumns({QStringLiteral("Systolic"), QStringLiteral("Diastolic"),
                                    QStringLiteral("Activity")}));
    Inserter glucose(c, QStringLiteral("KIVOGlucoseHistory"),
                     vitalColumns({QStringLiteral("Glucose"), QStringLiteral("Unit"),
                                   QStringLiteral("Event")}));
    Inserter temperature(c, QStringLiteral("KIVOTemperatureHistory"),
                         vitalColumns({QStringLiteral("Temperature")}));
    Inserter respiratory(c, QStringLiteral("KIVORespiratoryRateHistory"),
                         vitalColumns({QStringLiteral("Respiratory"), QStringLiteral("Pulse")}));
    Inserter weight(c, QStringLiteral("KIVOWeightHistory"),
                    vitalColumns({QStringLiteral("Weight")}));
    for (int i = 0; i < patientCount; ++i) {
        // Patients 3, 8, 13 and so on have no vital signs at all.
        if (i % 5 == 3)
            continue;
        const QString no = patientNo(i);
        // Every seventh patient from 2 on reads high: systolic 150, 144, 138 and diastolic 96, 93,
        // 90 over the three readings. Others stay within 112 to 131 over 70 to 81.
        const bool hypertensive = i % 7 == 2;
        // Base weight is 58 or 72 plus 0 to 29, e.g. patient 0 (male) weighs 72.
        const double mass = (people[i].female ? 58.0 : 72.0) + (i * 13) % 30;
        for (int k = 0; k < 3; ++k) {
            const QDateTime when = at(20 + 90 * k + i, 8 + k, (i * 11) % 60);
            pressure.add({no, when, double(hypertensive ? 150 - k * 6 : 112 + (i + k) % 20),
                          double(hypertensive ? 96 - k * 3 : 70 + (i * k) % 12),
                          str(k == 1 ? "After climbing stairs" : "At rest"),
                          hypertensive && k == 0 ? str("Repeat after 5 minutes") : QVariant()});
        }
        const bool mgdl = i % 4 == 0;  // some meters show mg/dL
        // Odd-index patients get a second reading after lunch.
        for (int k = 0; k < 1 + i % 2; ++k) {
            // 4.6 to 6.3 mmol/L, plus 3.1 for patients with i % 7 == 3. Converted values use the
            // factor 18 and are rounded, e.g. patient 0 has 4.6 mmol/L, which is stored as 83
            // mg/dL.
            const double mmol = 4.6 + ((i + k * 3) % 18) / 10.0 + (i % 7 == 3 ? 3.1 : 0.0);
            glucose.add({no, at(25 + 60 * k + i, 7, 30), mgdl ? std::round(mmol * 18.0) : mmol,
                         str(mgdl ? "mg/dL" : "mmol/L"), str(k ? "2 h after lunch" : "Fasting"),
                         QVariant()});
        }
        // 36.4 to 37.1, plus 1.6 and a Febrile remark when i % 11 == 0, e.g. patient 0 reads 38.0.
        temperature.add({no, at(20 + i, 9), 36.4 + (i % 8) / 10.0 + (i % 11 == 0 ? 1.6 : 0.0),
                         i % 11 == 0 ? str("Febrile") : QVariant()});
        // Respiratory rate runs 12 to 19 and pulse 60 to 94.
        for (int k = 0; k < 2; ++k)
            respiratory.add({no, at(20 + 90 * k + i, 9), 12 + (i + k) % 8,
                             60 + (i * 3 + k * 5) % 35, QVariant()});
        // The second weight is 1.5 higher and marked as clothed.
        for (int k = 0; k < 2; ++k)
            weight.add(
                {no, at(20 + 180 * k + i, 9), mass + k * 1.5, k ? str("Clothed") : QVariant()});
    }
    // All five tables are finished only after the patient loop, in this fixed order.
    for (Inserter *in : {&pressure, &glucose, &temperature, &respiratory, &weight})
        in->finish();
}

// ---- Examinations and what hangs from them ------------------------------------------------

struct Line {
    // One prescription line: medication ID, free-text dosage fields, days giving the course
    // length, and the quantity dispensed. loadPrescriptions sets the course end to days - 1 after
    // its start.
    int medication;
    const char *intake;
    const char *route;
    const char *frequency;
    const char *duration;
    int days;
    double quantity;
};

// Template for an examination: diagnosis, category and physician IDs, symptom IDs in order (the
// first becomes the main complaint), the texts of the record, prescription lines and test group
// IDs. Examination i uses entry i modulo the list size.
struct Scenario {
    int disease;  // 0: no diagnosis
    int category;
    int physician;
    QList<int> symptoms;
    const char *notes;
    const char *findings;
    const char *treatment;
    const char *followUp;  // a follow-up visit four weeks later when set
    QList<Line> lines;
    QList<int> testGroups;
};

const QList<Scenario> &scenarios()
{
    // Built on the first call and reused afterwards. Its 19 entries repeat over the 100
    // examinations, so the first entry serves examinations 1, 20, 39 and so on.
    static const QList<Scenario> list = {
        {0,
         2,
         1,
         {},
         "No complaints.",
         "Normal findings; BMI 24. Fit for the post without restrictions.",
         "Tetanus booster given.",
         nullptr,
         {{30, "0.5 mL", "intramuscular", "once", "single dose", 1, 1}},
         {11}},
        {3,
         4,
         6,
         {21, 22},
         "Ringing in both ears after shifts at the rolling mill.",
         "Otoscopy normal. Notch at 4 kHz on both sides.",
         "Counselled on hearing protection; moved to a quieter line for six months.",
         "Repeat audiometry in six months.",
         {},
         {6}},
        {0,
         4,
         2,
         {},
         "No complaints; wears ear plugs.",
         "Otoscopy normal.",
         "None.",
         nullptr,
         {},
         {6}},
        {30,
         5,
         2,
         {1, 7, 8},
         "Headache and dizziness at the end of the shift.",
         "Neurological examination normal. Solvent odour at the workplace reported.",
         "Removed from the solvent area; workplace ventilation to be checked.",
         "Review with the exposure results.",
         {{1, "500 mg", "oral", "as needed", "3 days", 3, 10}},
         {3, 10}},
        {23,
         6,
         3,
         {26, 6},
         "Sleeps four to five hours after night shifts.",
         "Tired, otherwise normal.",
         "Sleep hygiene advice; melatonin before day sleep.",
         "Review the sleep diary.",
         {{22, "2 mg", "oral", "once daily before sleep", "4 weeks", 28, 28}},
         {4}},
        {10,
         9,
         3,
         {23, 24, 3, 2},
         "Sore throat and runny nose since two days, 38.1 °C yesterday.",
         "Pharynx red, no exudate; lungs clear.",
         "Symptomatic treatment; three days off work.",
         nullptr,
         {{1, "1 g", "oral", "up to four times daily", "5 days", 5, 20}},
         {}},
        {11,
         9,
         3,
         {2, 6, 1, 3},
         "High fever, aching limbs and dry cough since yesterday.",
         "39.0 °C, throat red, lungs clear.",
         "Bed rest, fluids; off work for a week.",
         nullptr,
         {{1, "1 g", "oral", "up to four times daily", "5 days", 5, 20},
          {2, "400 mg", "oral", "three times daily with food", "5 days", 5, 15}},
         {}},
        {4,
         7,
         2,
         {12},
         "Back pain after lifting pallets; better now.",
         "Lumbar spine tender, straight-leg raise negative.",
         "Graded return: no lifting above 15 kg for two weeks.",
         "Check before full duties.",
         {{2, "400 mg", "oral", "three times daily with food", "7 days", 7, 21},
          {4, "a strip of 4 cm", "topical", "three times daily", "10 days", 10, 1}},
         {}},
        {1,
         10,
         3,
         {1, 7},
         "Occasional morning headache.",
         "BP 152/96 mmHg on both arms.",
         "Amlodipine started; salt reduction advised.",
         "BP check in four weeks.",
         {{16, "5 mg", "oral", "once daily", "3 months", 90, 90}},
         {5, 2}},
        {2,
         10,
         3,
         {30, 31, 6},
         "Thirsty, passes water often.",
         "BMI 31. Feet: sensation intact.",
         "Metformin continued; dietary advice.",
         "HbA1c in three months.",
         {{13, "500 mg", "oral", "twice daily with meals", "3 months", 90, 180}},
         {4, 5}},
        {6,
         5,
         5,
         {17, 18},
         "Cracked, itching skin on both hands after cleaning work.",
         "Erythema and fissures on the backs of both hands.",
         "Nitrile gloves with cotton liners; skin-care plan.",
         "Review the hands in four weeks.",
         {{25, "thin layer", "topical", "twice daily", "7 days", 7, 1},
          {26, "generously", "topical", "several times daily", "ongoing", 60, 2}},
         {}},
        {8,
         5,
         4,
         {29, 4, 3},
         "Wheeze and cough on working days, better on holiday.",
         "Expiratory wheeze. Peak flow 380 L/min.",
         "Inhaled therapy; peak-flow diary at and off work.",
         "Review the peak-flow diary.",
         {{8, "2 puffs", "inhaled", "as needed", "ongoing", 90, 1},
          {9, "1 puff", "inhaled", "twice daily", "3 months", 90, 1}},
         {7}},
        {5,
         3,
         2,
         {15, 16},
         "Numb fingers at night, right more than left.",
         "Phalen test positive on the right.",
         "Night splint; job rotation off the cutting station.",
         "Nerve conduction study requested.",
         {{3, "250 mg", "oral", "twice daily with food", "10 days", 10, 20}},
         {}},
        {18,
         9,
         3,
         {10, 9, 11, 8},
         "Diarrhoea and vomiting since last night.",
         "Mild dehydration; abdomen soft.",
         "Oral rehydration; 48 hours off work (food area).",
         nullptr,
         {{28, "4 mg then 2 mg", "oral", "after each loose stool", "2 days", 2, 8},
          {29, "4 mg", "oral", "up to three times daily", "2 days", 2, 6}},
         {}},
        {14,
         3,
         1,
         {},
         "No complaints.",
         "Xanthelasma absent. BP 128/82 mmHg.",
         "Diet advice; statin started given the overall risk.",
         "Lipids in three months.",
         {{14, "20 mg", "oral", "once daily in the evening", "3 months", 90, 90}},
         {2, 3}},
        {27,
         9,
         3,
         {},
         "Cut on the left palm from sheet metal.",
         "2 cm wound, tendons and sensation intact.",
         "Cleaned and closed with strips; tetanus booster.",
         nullptr,
         {{30, "0.5 mL", "intramuscular", "once", "single dose", 1, 1},
          {1, "500 mg", "oral", "as needed", "3 days", 3, 10}},
         {}},
        {13,
         9,
         3,
         {19, 18},
         "Red, sticky right eye since this morning.",
         "Conjunctival injection, purulent discharge; cornea clear.",
         "Antibiotic drops.",
         nullptr,
         {{27, "1 drop", "eye", "every two hours, then four times daily", "5 days", 5, 1}},
         {}},
        {0,
         3,
         1,
         {},
         "Periodic check of a quartz-dust worker; no complaints.",
         "Lungs clear.",
         "Continue respiratory protection.",
         nullptr,
         {},
         {7, 1}},
        {26,
         7,
         2,
         {13},
         "Twisted the ankle on the loading ramp two weeks ago.",
         "Slight swelling, stable ligaments.",
         "Back to work with safety boots; no ladders for a week.",
         nullptr,
         {{2, "400 mg", "oral", "as needed", "5 days", 5, 10}},
         {}},
    };
    return list;
}

// Examination IDs run 1 to 100 (i + 1); the prescription and test loaders stop three short of this
// count.
constexpr int examinationCount = 100;
const char *const pharmacies[] = {"Löwen-Apotheke", "Stadt-Apotheke am Markt",
                                  "Apotheke im Hauptbahnhof", "Rosen-Apotheke"};

int patientOfExamination(int i)
{
    // 17 and 50 share no factor, so examinations 0 to 49 reach every patient once and 50 to 99
    // repeat the cycle. For example, examination 3 maps to 51 % 50 = 1, which is P0002.
    return (i * 17) % patientCount;
}
QDateTime examinationDate(int i)
{
    // The first argument to at falls by 4 for each later examination plus i % 3 (400 for i = 0, 4
    // for i = 99). The second runs 8 to 16 and the third 0 to 59.
    return at((examinationCount - i) * 4 + i % 3, 8 + i % 9, (i * 7) % 60);
}

void loadExaminations(db::Connection &c)
{
    Inserter in(c, QStringLiteral("KIVOExamination"),
                {QStringLiteral("ID"), QStringLiteral("Date"), QStringLiteral("EmployeeNo"),
                 QStringLiteral("Symptoms"), QStringLiteral("PhysicalExamination"),
                 QStringLiteral("DiagnosisID"), QStringLiteral("Treatment"),
                 QStringLiteral("FollowUpProgressNotes"), QStringLiteral("FutherVisit"),
                 QStringLiteral("PhysicianID"), QStringLiteral("CategoryID")});
    Inserter symptoms(
        c, QStringLiteral("KIVOExaminationSymptom"),
        {QStringLiteral("ExaminationID"), QStringLiteral("SymptomID"), QStringLiteral("Remarks")});
    for (int i = 0; i < examinationCount; ++i) {
        const Scenario &s = scenarios().at(i % scenarios().size());
        const QDateTime date = examinationDate(i);
        // One examination was started without a patient and never completed.
        const bool abandoned = i == examinationCount - 3;
        // The abandoned examination (ID 98) keeps its date, physician and category but has no
        // patient, texts or symptoms, and diagnosis 0. A follow-up date 28 days after the visit is
        // set only when the scenario has follow-up text; otherwise the column gets noDate's typed
        // null.
        in.add({i + 1, date, abandoned ? QVariant() : QVariant(patientNo(patientOfExamination(i))),
                abandoned ? QVariant() : str(s.notes), abandoned ? QVariant() : str(s.findings),
                abandoned ? 0 : s.disease, abandoned ? QVariant() : str(s.treatment),
                abandoned ? QVariant() : str(s.followUp),
                s.followUp && !abandoned ? QVariant(date.addDays(28)) : noDate(), s.physician,
                s.category});
        if (abandoned)
            continue;
        // k marks only the first symptom of each examination as the main complaint.
        int k = 0;
        for (int symptom : s.symptoms)
            symptoms.add({i + 1, symptom, k++ == 0 ? str("main complaint") : QVariant()});
    }
    in.finish();
    symptoms.finish();
}

void loadPrescriptions(db::Connection &c)
{
    Inserter prescriptions(c, QStringLiteral("KIVOPrescription"),
                           {QStringLiteral("ID"), QStringLiteral("ExaminationID"),
                            QStringLiteral("Pharmacy"), QStringLiteral("Date")});
    Inserter lines(c, QStringLiteral("KIVOPrescriptionDetail"),
                   {QStringLiteral("PrescriptionID"), QStringLiteral("MedicationID"),
                    QStringLiteral("Intake"), QStringLiteral("Route"), QStringLiteral("Frequency"),
                    QStringLiteral("Duration"), QStringLiteral("Start"), QStringLiteral("Ending"),
                    QStringLiteral("Quantity"), QStringLiteral("Remarks")});
    int id = 0;
    // Stops before the last three examinations, leaving out the abandoned one and the two after
    // it. Prescription IDs count only examinations whose scenario has lines, so they differ from
    // examination IDs.
    for (int i = 0; i < examinationCount - 3; ++i) {
        const Scenario &s = scenarios().at(i % scenarios().size());
        if (s.lines.isEmpty())
            continue;
        // Start is the examination's day at midnight and Ending adds days - 1, so a five-day
        // course starting on day D ends on D + 4 and a single dose ends the same day.
        const QDateTime day(examinationDate(i).date(), QTime(0, 0));
        prescriptions.add({++id, i + 1, str(pick(pharmacies, i)), day});
        for (const Line &l : s.lines)
            lines.add({id, l.medication, str(l.intake), str(l.route), str(l.frequency),
                       str(l.duration), day, day.addDays(l.days - 1), l.quantity, QVariant()});
    }
    // A prescription started from the navigation bar, not yet tied to an examination.
    prescriptions.add({++id, 0, QVariant(), at(0)});
    prescriptions.finish();
    lines.finish();
}

QString testValue(int examination, const demo::TestItemRange &r, int disease)
{
    // Under scenario disease 3, items 603 and 604 get 40, 45 or 50, chosen by examination % 3.
    if (disease == 3 && (r.itemId == 603 || r.itemId == 604))
        return QString::number(40 + (examination % 3) * 5);  // the noise notch
    // A zero-width range yields its single value.
    if (r.min == r.max)
        return QString::number(r.max);
    // fraction runs 0 to 1.19, so v spans from 5% to about 112% of the range and can land above
    // max. Decimals depend on max: none from 100 up, one from 10 up, two below. E.g. examination
    // 0, item 10, range 3.5 to 5.5: 70 % 120 gives 0.7, so v = 3.5 + 2 × 0.68 = 4.86.
    const double fraction = ((examination * 31 + r.itemId * 7) % 120) / 100.0;
    const double v = r.min + (r.max - r.min) * (0.05 + fraction * 0.9);
    const int decimals = r.max >= 100 ? 0 : (r.max >= 10 ? 1 : 2);
    return QString::number(v, 'f', decimals);
}

// Each test group of a scenario becomes one test record with a running ID, plus one value row per
// item of that group. Examinations with IDs 98 to 100 get none.
void loadTestRecords(db::Connection &c)
{
    Inserter tests(c, QStringLiteral("KIVOExaminationTest"),
                   {QStringLiteral("ExaminationID"), QStringLiteral("TestID"),
                    QStringLiteral("TestDescription"), QStringLiteral("Date"),
                    QStringLiteral("Location"), QStringLiteral("Explanation")});
    Inserter values(
        c, QStringLiteral("KIVOExaminationTestValue"),
        {QStringLiteral("TestID"), QStringLiteral("TestItemsID"), QStringLiteral("Value")});
    Inserter files(c, QStringLiteral("KIVOExaminationTestFile"),
                   {QStringLiteral("TestID"), QStringLiteral("Description"),
                    QStringLiteral("ElectronicFile"), QStringLiteral("FileName")});
    int id = 0;
    for (int i = 0; i < examinationCount - 3; ++i) {
        const Scenario &s = scenarios().at(i % scenarios().size());
        for (int group : s.testGroups) {
            const QDateTime day(examinationDate(i).date(), QTime(0, 0));
            // Groups 6 and 7 are recorded in the function room, all others in the laboratory.
            const bool booth = group == 6 || group == 7;
            tests.add({i + 1, ++id, demo::testGroupName(group), day,
                       str(booth ? "Function room 2" : "Clinic laboratory"),
                       str(group == 11 ? "Pre-employment baseline" : "Periodic monitoring")});
            for (const demo::TestItemRange &r : demo::testGroupItems(group))
                values.add({id, r.itemId, testValue(i, r, s.disease)});
            // Only group 6 tests whose running ID is below 20 get the fixed CSV attachment, named
            // after the examined patient's number.
            if (group == 6 && id < 20)
                files.add(
                    {id, str("..."),
                     QByteArray("frequency_hz;right_db;left_db\n500;10;10\n1000;15;10\n"
                                "2000;20;20\n4000;45;40\n8000;25;25\n"),
                     QStringLiteral("audiogram_%1.csv").arg(patientNo(patientOfExamination(i)))});
        }
    }
    tests.finish();
    values.finish();
    files.finish();
}

// ---- Clinic ------------------------------------------------------------------------------

void loadClinic(db::Connection &c)
{
    Inserter diary(c, QStringLiteral("GLDiary"),
                   {QStringLiteral("RecordDate"), QStringLiteral("Notes")});
    diary.add({at(3),
               str("Calibrate the audiometer before the noise screening at Norvik Steel Works.")});
    diary.add(
        {at(1), str("Flu vaccination day at Baltera Logistics on Thursday: 45 doses ordered, "
                    "cold box and two nurses booked.")});
    diary.finish();

    Inserter company(c, QStringLiteral("MyCompany"),
                     {QStringLiteral("MyCompanyTitle"), QStringLiteral("Address"),
                      QStringLiteral("ABN"), QStringLiteral("ABNBranch"),
                      QStringLiteral("FiscalYear"), QStringLiteral("Currency")});
    // FiscalYear is the year of demo::referenceDay, so it follows that day rather than being
    // fixed.
    company.add({str("Lindenhof Occupational Health Clinic"),
                 str("Lindenhof 3\n04109 Leipzig\nGermany"), str("DE284771903"),
                 str("Leipzig-Mitte"), demo::referenceDay().year(), str("EUR")});
    company.finish();

    // The regional-settings check reads this row's date.
    Inserter document(c, QStringLiteral("Document"),
                      {QStringLiteral("DocumentNo"), QStringLiteral("ReleaseDate")});
    document.add({1, QDateTime(QDate(2005, 1, 30), QTime(0, 0))});
    document.finish();
}

}  // namespace

// Registers the tables, loads every table inside one transaction in parents-first order, then
// calls analyze after the transaction.
void loadDemoData(db::Connection &connection)
{
    registerTables();
    connection.inTransaction([&] {
        loadUsers(connection);
        loadTree(connection, QStringLiteral("KIVOPatientCategory"), patientCategories,
                 int(std::size(patientCategories)));
        loadTree(connection, QStringLiteral("KIVOExaminationCategory"), examinationCategories,
                 int(std::size(examinationCategories)));
        loadOrganisation(connection);
        demo::loadCatalogues(connection);
        loadPatients(connection);
        loadFamilyHistory(connection);
        loadHabits(connection);
        loadOrganDonors(connection);
        loadVitalSigns(connection);
        // Examinations come before prescriptions and test records, which refer to them by ID i +
        // 1.
        loadExaminations(connection);
        loadPrescriptions(connection);
        loadTestRecords(connection);
        loadClinic(connection);
        // Runs after every row with an explicit ID has been inserted.
        resetIdentities(connection);
    });
    // Called only after the transaction has finished.
    analyze(connection);
}

}  // namespace schema
