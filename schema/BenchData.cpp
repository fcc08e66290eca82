/*
 * Fills an empty schema with a large synthetic data set for benchmarks, rebuilt the same way from
 * a seed and a BenchSize. loadBenchData registers the tables, then runs one BenchLoader inside a
 * single connection.inTransaction call, followed by resetIdentities, and runs analyze once that
 * call returns. BenchLoader loads tables in a fixed order: users, catalogues, two category trees,
 * employees, examinations, vital signs and prescriptions. Later tables read state left by earlier
 * ones, namely the patient category count and each examination's day. Every random value comes
 * from one shared Random, so reordering any draw changes all the rows that follow it.
 */
#include "DemoData.h"

#include "DbError.h"
#include "DemoParts.h"
#include "Inserter.h"
#include "Schema.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <random>

namespace schema {

namespace {

// Draws from one seeded sequence in a fixed order, so that a seed always gives the same rows.
// The mapping to ranges is written out (not std::uniform_*), which the standard leaves to
// each library.
class Random {
public:
    explicit Random(quint32 seed) : m_engine(seed) {}
    // Takes the engine output modulo n. For n of 1 or less it returns 0 without drawing, so the
    // sequence does not advance. For example, below(0) is 0 and does not consume a number.
    int below(int n) { return n <= 1 ? 0 : int(m_engine() % quint32(n)); }
    // Inclusive on both ends: between(7, 17) gives 11 possible hours, from 7 through 17.
    int between(int low, int high) { return low + below(high - low + 1); }
    // True for a draw of 0 to percent-1. chance(30) succeeds on 30 of the 100 values.
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T &pick(const T (&list)[N])
    {
        // N is the array's own length, so every entry of a list can be picked and no count has to
        // be kept in step by hand.
        return list[below(int(N))];
    }

private:
    std::mt19937 m_engine;
};

// Wraps a UTF-8 literal as a QString variant, so names such as "Zoë" or "Łukasz" keep their
// letters.
QVariant str(const char *s)
{
    return QString::fromUtf8(s);
}
QVariant noDate()
{
    // An empty date that still carries the QDateTime type, unlike the untyped QVariant() used for
    // other empty columns.
    return QVariant(QMetaType(QMetaType::QDateTime));
}

// Every generated date is counted back from this fixed day rather than from today, so a seed gives
// the same dates on any run.
const QDate referenceDay(2025, 6, 2);

// Catalogue sizes: large enough that joins do real work, small beside the registers.
constexpr int physicianCount = 200;
// Catalogue IDs run from 1 to these counts, and the registers refer to them as 1 + below(count),
// so each reference lands on a loaded row.
constexpr int insurerCount = 50;
constexpr int specialityCount = 20;
constexpr int departmentCount = 100;
constexpr int positionCount = 100;
constexpr int diseaseCount = 1000;
constexpr int symptomCount = 300;
constexpr int medicationCount = 500;
constexpr int testItemCount = 200;
constexpr int testGroupCount = 30;

const char *const firstNames[] = {
    "Anna",      "Ben",    "Clara",  "David",  "Elif",  "Felix",     "Greta",  "Hakan",
    "Ida",       "Jonas",  "Katja",  "Leon",   "Maja",  "Nils",      "Olga",   "Paul",
    "Rana",      "Sven",   "Tamara", "Umut",   "Vera",  "Wim",       "Yusuf",  "Zoë",
    "Ayşe",      "Jürgen", "Łukasz", "Milan",  "Søren", "Chloé",     "Đorđe",  "Ömer",
    "Agnieszka", "Björn",  "Carmen", "Dragan", "Emre",  "Fatma",     "Gábor",  "Hanna",
    "Ivana",     "Jan",    "Kemal",  "Lena",   "Marek", "Nora",      "Oliver", "Petra",
    "Quentin",   "Rosa",   "Selin",  "Tomás",  "Ulla",  "Viktor",    "Wiebke", "Xenia",
    "Yara",      "Zdeněk", "María",  "Noah",   "Lukas", "Mia",       "Emil",   "Sofia",
    "Hüseyin",   "Zeynep", "Mehmet", "Ingrid", "Piotr", "Katarzyna",
};
const char *const surnameStarts[] = {
    "Berg", "Lind", "Kowal", "Novak", "Horv", "Schn",  "Wag",  "Fisch", "Yıl",
    "Şah",  "Öz",   "Müll",  "Đor",   "Petr", "Jov",   "Mark", "Sol",   "Holm",
    "Dvo",  "Kra",  "Wój",   "Ros",   "Cost", "Marti", "Lau",  "Ben",   "Hof",
    "Beck", "Rich", "Kaya",  "Çel",   "Ars",  "Aks",   "Dem",  "Ili",   "Svob",
};
const char *const surnameEnds[] = {
    "er",    "mann", "ski",   "ová",  "ović", "ić",   "en",  "son",  "ström",
    "quist", "dal",  "ek",    "ak",   "maz",  "türk", "in",  "ez",   "eau",
    "elli",  "ini",  "hardt", "feld", "au",   "berg", "can", "oğlu",
};
const char *const cities[] = {
    "Leipzig", "Halle (Saale)", "Dresden", "Chemnitz",     "Magdeburg", "Erfurt",     "Jena",
    "Zwickau", "Gera",          "Dessau",  "Markkleeberg", "Taucha",    "Schkeuditz", "Delitzsch",
    "Borna",   "Grimma",        "Wurzen",  "Eilenburg",    "Torgau",    "Merseburg",
};
const char *const states[] = {"SN", "ST", "TH", "BB", "BE"};
const char *const streets[] = {
    "Hauptstraße",  "Bahnhofstr.",  "Lindenallee", "Am Markt", "Gartenweg",  "Bergstraße",
    "Schillerstr.", "Goethestraße", "Ringstraße",  "Mühlweg",  "Feldstraße", "Kirchplatz",
};
const char *const bloodTypes[] = {"A Rh +",  "A Rh -",  "B Rh +", "B Rh -",
                                  "AB Rh +", "AB Rh -", "0 Rh +", "0 Rh -"};
const char *const maritalStates[] = {"Single", "Married", "Married", "Divorced", "Widowed"};
const char *const shifts[] = {"DAY", "NIGHT", "ROT", "OFFICE"};
const char *const medicalNotes[] = {
    "Penicillin allergy.",
    "Type 2 diabetes on metformin.",
    "Asthma; salbutamol as needed.",
    "Hypertension, treated.",
    "Contact lenses.",
    "Hearing protection since the last audiogram.",
    "Latex allergy.",
    "Pollen allergy in spring.",
};
const char *const complaints[] = {
    "No complaints.",
    "Headache since two days.",
    "Cough and sore throat.",
    "Low back pain after lifting.",
    "Itching rash on both hands.",
    "Tinnitus after shifts.",
    "Tired, sleeps badly after night shifts.",
    "Diarrhoea since last night.",
    "Shortness of breath on stairs.",
    "Numb fingers at night.",
};
const char *const findings[] = {
    "Normal findings.",
    "BP 150/95 mmHg.",
    "Pharynx red, lungs clear.",
    "Lumbar spine tender.",
    "Erythema on the backs of the hands.",
    "Notch at 4 kHz.",
    "Wheeze on expiration.",
    "Abdomen soft, mild dehydration.",
};
const char *const treatments[] = {
    "None.",
    "Symptomatic treatment.",
    "Off work for three days.",
    "Physiotherapy.",
    "Gloves and skin-care plan.",
    "Hearing protection counselled.",
    "Inhaled therapy started.",
    "Oral rehydration.",
    "Referred to a specialist.",
};
const char *const pharmacies[] = {"Löwen-Apotheke", "Stadt-Apotheke", "Bahnhof-Apotheke",
                                  "Rosen-Apotheke", "Adler-Apotheke", "Apotheke am Park"};

// Makes two draws, a start and an ending, giving up to 36 × 26 combinations.
QString surname(Random &r)
{
    return QString::fromUtf8(r.pick(surnameStarts)) + QString::fromUtf8(r.pick(surnameEnds));
}

QDateTime daysBefore(Random &r, int minDays, int maxDays)
{
    // Picks a day between minDays and maxDays before referenceDay, at a whole minute between 07:00
    // and 17:59.
    return QDateTime(referenceDay.addDays(-r.between(minDays, maxDays)),
                     QTime(r.between(7, 17), r.below(60)));
}

// Each digit is a separate draw. The result is text and may begin with 0, as in phone numbers and
// postal codes.
QString digits(Random &r, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QLatin1Char(char('0' + r.below(10)));
    return s;
}

// Progress of one table: rows so far and time taken, when asked to tell.
class Progress {
public:
    // Stores only the pointer to the table name, so it must stay alive as long as the Progress
    // does; every caller here passes a literal.
    Progress(bool verbose, const char *table) : m_verbose(verbose), m_table(table)
    {
        m_timer.start();
    }
    void tick(qint64 rows)
    {
        // Logs at every 100,000th row, so counts under that never print a line between start and
        // done.
        if (m_verbose && rows % 100000 == 0)
            qInfo("  %s: %lld rows", m_table, rows);
    }
    void done(qint64 rows) const
    {
        if (m_verbose)
            qInfo("%s: %lld rows in %.1f s", m_table, rows, m_timer.elapsed() / 1000.0);
    }

private:
    bool m_verbose;
    const char *m_table;
    QElapsedTimer m_timer;
};

class BenchLoader {
public:
    // Keeps a reference to size, which must outlive the loader; loadBenchData builds the loader
    // and uses it within one statement. The Random is seeded from size.seed.
    BenchLoader(db::Connection &c, const BenchSize &size, bool verbose)
        : m_c(c),
          m_size(size),
          m_verbose(verbose),
          m_random(size.seed),
          // Many rows per statement pay on a server; SQLite gains little from them.
          m_rowsPerStatement(c.dialect().engine() == db::Engine::Sqlite ? 50 : 500)
    {}

    void load()
    {
        // The order matters. loadTree has to run before loadPatients, because patientRow draws
        // from m_patientCategoryCount. loadExaminations has to run before loadPrescriptions, which
        // reads m_examinationDays.
        loadUsers();
        loadCatalogues();
        m_patientCategoryCount =
            loadTree(QStringLiteral("KIVOPatientCategory"), m_size.patientCategories, true);
        m_examinationCategoryCount = loadTree(QStringLiteral("KIVOExaminationCategory"),
                                              m_size.examinationCategories, false);
        loadPatients();
        loadExaminations();
        loadVitalSigns();
        loadPrescriptions();
    }

private:
    std::unique_ptr<Inserter> inserter(const QString &table, const QStringList &columns)
    {
        // Each table gets its own Inserter that groups m_rowsPerStatement rows per statement.
        // Callers must call finish on it before moving on.
        return std::make_unique<Inserter>(m_c, table, columns, m_rowsPerStatement);
    }

    void loadUsers()
    {
        auto users = inserter(QStringLiteral("User"),
                              {QStringLiteral("UserName"), QStringLiteral("Password")});
        // A single Admin user with no password value, rights to five screen groups, and one
        // Document row. This step makes no random draws, so it leaves the sequence untouched for
        // the tables after it.
        users->add({str("Admin"), QVariant()});
        users->finish();
        auto rights = inserter(QStringLiteral("KIVOAuthority"),
                               {QStringLiteral("UserName"), QStringLiteral("ScreenName"),
                                QStringLiteral("Authority")});
        for (const char *group : {"Patient Register", "Examination Register", "Prescriptions",
                                  "Test Records", "Descriptions"})
            rights->add({str("Admin"), str(group), str("Insert/Delete")});
        rights->finish();
        auto document = inserter(QStringLiteral("Document"),
                                 {QStringLiteral("DocumentNo"), QStringLiteral("ReleaseDate")});
        document->add({1, QDateTime(QDate(2005, 1, 30), QTime(0, 0))});
        document->finish();
    }

    void loadNamed(const QString &table, const QStringList &columns, int count,
                   const std::function<QVariantList(int)> &row)
    {
        // IDs run from 1 to count and each is passed to the row callback. A count of 0 writes no
        // rows but still opens and finishes the inserter.
        auto in = inserter(table, columns);
        for (int id = 1; id <= count; ++id)
            in->add(row(id));
        in->finish();
    }

    void loadCatalogues()
    {
        // The lambdas below capture r by reference when they draw from the shared sequence. The
        // ones capturing nothing build their rows from the ID alone and consume no draws.
        Random &r = m_random;
        loadNamed(QStringLiteral("KIVOSpeciality"),
                  {QStringLiteral("ID"), QStringLiteral("Speciality")}, specialityCount,
                  [](int id) -> QVariantList {
                      return {id, QStringLiteral("Speciality %1").arg(id)};
                  });
        loadNamed(QStringLiteral("KIVOPhysician"),
                  {QStringLiteral("ID"), QStringLiteral("FullName"), QStringLiteral("Title"),
                   QStringLiteral("SpecialityID"), QStringLiteral("Phone1")},
                  physicianCount, [&](int id) -> QVariantList {
                      const QString first = QString::fromUtf8(r.pick(firstNames));
                      return {id, first + QLatin1Char(' ') + surname(r), str("Dr."),
                              1 + r.below(specialityCount),
                              QStringLiteral("0341 ") + digits(r, 7)};
                  });
        loadNamed(QStringLiteral("KIVOInsuranceCompany"),
                  {QStringLiteral("ID"), QStringLiteral("CompanyTitle"), QStringLiteral("Phone1")},
                  insurerCount, [&](int id) -> QVariantList {
                      return {id, surname(r) + QStringLiteral(" Health Insurance"),
                              QStringLiteral("0800 ") + digits(r, 6)};
                  });
        loadNamed(QStringLiteral("Department"),
                  {QStringLiteral("DepartmentNo"), QStringLiteral("DepartmentName")},
                  departmentCount, [](int id) -> QVariantList {
                      return {departmentCode(id), QStringLiteral("Department %1").arg(id)};
                  });
        loadNamed(QStringLiteral("EmployeePositionTree"),
                  {QStringLiteral("ID"), QStringLiteral("PositionName")}, positionCount,
                  [](int id) -> QVariantList {
                      return {id, QStringLiteral("Position %1").arg(id)};
                  });
        loadNamed(QStringLiteral("KIVODisease"),
                  {QStringLiteral("ID"), QStringLiteral("Description"),
                   QStringLiteral("IDC10Code"), QStringLiteral("Common")},
                  diseaseCount, [&](int id) -> QVariantList {
                      // For ID 27 the chapter is 'A' + 1 = 'B', the middle part is 27, and the
                      // tail is 7, giving "B27.7". ID 5 gives "F05.5". About one disease in ten is
                      // marked common.
                      const QChar chapter(QLatin1Char(char('A' + id % 26)));
                      return {id, QStringLiteral("Disease %1 of %2").arg(id).arg(surname(r)),
                              QStringLiteral("%1%2.%3")
                                  .arg(chapter)
                                  .arg(id % 100, 2, 10, QLatin1Char('0'))
                                  .arg(id % 10),
                              r.chance(10)};
                  });
        loadNamed(QStringLiteral("KIVOSymptom"),
                  {QStringLiteral("ID"), QStringLiteral("SymptomDescription")}, symptomCount,
                  [](int id) -> QVariantList {
                      return {id, QStringLiteral("Symptom %1").arg(id)};
                  });
        loadNamed(QStringLiteral("KIVOMedication"),
                  {QStringLiteral("ID"), QStringLiteral("MedicationName"),
                   QStringLiteral("GenericAvailable"), QStringLiteral("Prescription")},
                  medicationCount, [&](int id) -> QVariantList {
                      // The dose is a multiple of 5 from 5 to 500 mg. About 70% of medications
                      // have a generic and 60% need a prescription.
                      return {
                          id,
                          QStringLiteral("Medication %1 %2 mg").arg(id).arg(5 * r.between(1, 100)),
                          r.chance(70), r.chance(60)};
                  });
        loadNamed(QStringLiteral("KIVOMedicalTestItem"),
                  {QStringLiteral("ItemID"), QStringLiteral("TestItemDescription"),
                   QStringLiteral("TestID"), QStringLiteral("Unit"),
                   QStringLiteral("MinNormalValue"), QStringLiteral("MaxNormalValue")},
                  testItemCount, [](int id) -> QVariantList {
                      return {id,
                              QStringLiteral("Test item %1").arg(id),
                              1 + id % testGroupCount,
                              str("mmol/L"),
                              double(id % 5),
                              double(id % 5 + 10)};
                  });
        loadNamed(QStringLiteral("KIVOMedicalTest"),
                  {QStringLiteral("ID"), QStringLiteral("TestDescription")}, testGroupCount,
                  [](int id) -> QVariantList {
                      return {id, QStringLiteral("Test group %1").arg(id)};
                  });
        loadNamed(QStringLiteral("KIVOMedicalTestDetail"),
                  {QStringLiteral("ID"), QStringLiteral("ItemID")}, testItemCount,
                  [](int item) -> QVariantList {
                      // Uses the same 1 + item % 30 rule as TestID in the test items, so each
                      // detail row agrees with the item's own group.
                      return {1 + item % testGroupCount, item};
                  });
    }

    static QString departmentCode(int id)
    {
        // Pads to three digits: 7 becomes "D007" and 100 becomes "D100". Department rows and
        // employee rows both call this, so the codes match.
        return QStringLiteral("D%1").arg(id, 3, 10, QLatin1Char('0'));
    }

    // A tree with a few levels: a hundredth of the nodes at the top, a tenth below them, the
    // rest a level further down.
    int loadTree(const QString &table, int count, bool patients)
    {
        // For count 1000, top is 10 and second is 110. IDs 1–10 are roots with parent 0, IDs
        // 11–110 hang under a root, and IDs 111–1000 hang under one of 11–110. For count 50, top
        // is 1 and second is 6.
        const int top = std::max(1, count / 100);
        const int second = std::max(top, std::min(count, top + count / 10));
        auto in = inserter(table, {QStringLiteral("ID"), QStringLiteral("PARENT_ID"),
                                   QStringLiteral("Category")});
        for (int id = 1; id <= count; ++id) {
            int parent = 0;
            QString name;
            if (id <= top) {
                name = patients ? surname(m_random) + QStringLiteral(" GmbH")
                                : QStringLiteral("Examination Programme %1").arg(id);
            } else if (id <= second) {
                // Parent is drawn from the top level, IDs 1 to top.
                parent = 1 + m_random.below(top);
                name = patients ? QStringLiteral("Site %1 %2")
                                      .arg(QString::fromUtf8(m_random.pick(cities)))
                                      .arg(id)
                                : QStringLiteral("Category %1").arg(id);
            } else {
                // Parent is drawn from the middle level, IDs top+1 to second.
                parent = top + 1 + m_random.below(second - top);
                name = QString::fromLatin1(patients ? "Department %1" : "Subcategory %1").arg(id);
            }
            in->add({id, parent, name});
        }
        in->finish();
        // Returns the requested count, which equals the number of rows written, since every ID
        // from 1 to count is added.
        return count;
    }

    QString patientNo(int i) const
    {
        // Index 0 gives "E000001". Indexes from 999,999 on give more than six digits, since the
        // padding is a minimum width.
        return QStringLiteral("E%1").arg(i + 1, 6, 10, QLatin1Char('0'));
    }

    QVariantList patientRow(int i)
    {
        Random &r = m_random;
        // These values are drawn before the list because several columns reuse them: the surname
        // appears in the full name, the mail address, the ID code and the contact's name.
        const bool female = r.chance(45);
        const QString first = QString::fromUtf8(r.pick(firstNames));
        const QString last = surname(r);
        const QString fullName = first + QLatin1Char(' ') + last;
        // Age is 18 to 65 years of 365 days before referenceDay, at midnight.
        const QDateTime birth(referenceDay.addDays(-r.between(18 * 365, 65 * 365)), QTime(0, 0));
        const QDateTime hired = daysBefore(r, 30, 30 * 365);
        // The mail address is the first initial, a dot, the surname letters, the index modulo 1000
        // and the domain, cut to at most 30 characters.
        const QString mail =
            (demo::asciiLetters(first).left(1) + QLatin1Char('.') + demo::asciiLetters(last)
             + QString::number(i % 1000) + QStringLiteral("@post.example"))
                .left(30);
        const bool driver = r.chance(30);
        // The values must follow the Employee catalogue's column order, because loadPatients takes
        // its column list from there. A braced list is evaluated left to right, so the draws below
        // also happen in column order.
        return {
            patientNo(i),
            fullName,
            hired,
            r.chance(5) ? QVariant(hired.addDays(r.between(30, 3000))) : noDate(),
            QStringLiteral("%1 %2 %3 %4")
                .arg(r.between(10, 99))
                .arg(birth.toString(QStringLiteral("ddMMyy")))
                .arg(demo::asciiLetters(last).left(1).toUpper(), digits(r, 3)),
            driver ? QVariant(QStringLiteral("B") + digits(r, 8)) : QVariant(),
            QStringLiteral("K") + digits(r, 9),
            str(r.pick(shifts)),
            1 + r.below(positionCount),
            str(r.chance(70) ? "Hourly" : "Salaried"),
            departmentCode(1 + r.below(departmentCount)),
            r.chance(10) ? QVariant(QStringLiteral("Transferred from site %1.").arg(r.below(50)))
                         : QVariant(),
            str(r.pick(maritalStates)),
            str(female ? "Female" : "Male"),
            str(r.pick(bloodTypes)),
            birth,
            r.chance(10) ? str("Cycling, hiking") : QVariant(),
            QStringLiteral("%1 %2").arg(QString::fromUtf8(r.pick(streets))).arg(r.between(1, 150)),
            r.chance(30) ? QVariant(QStringLiteral("Apt. %1").arg(r.between(1, 40))) : QVariant(),
            str(r.pick(cities)),
            str(r.pick(states)),
            str("Germany"),
            digits(r, 5),
            QStringLiteral("0341 ") + digits(r, 6),
            QString::number(r.between(100, 999)),
            QStringLiteral("0341 ") + digits(r, 7),
            QStringLiteral("0151 ") + digits(r, 8),
            mail,
            r.chance(5) ? QVariant(QStringLiteral("https://home.example/") + patientNo(i))
                        : QVariant(),
            QString::fromUtf8(r.pick(firstNames)) + QLatin1Char(' ') + last,
            QStringLiteral("0170") + digits(r, 6),
            r.chance(20) ? QVariant(QStringLiteral("0341") + digits(r, 6)) : QVariant(),
            r.chance(5) ? str("Call the partner first.") : QVariant(),
            r.chance(5) ? str("Works at two sites.") : QVariant(),
            r.chance(2) ? str("Part-time since last year.") : QVariant(),
            r.chance(30) ? str(r.pick(medicalNotes)) : QVariant(),
            r.chance(3) ? str("Speaks German and Turkish.") : QVariant(),
            1 + r.below(physicianCount),
            1 + r.below(insurerCount),
            1 + r.below(m_patientCategoryCount),
        };
    }

    void loadPatients()
    {
        QStringList columns;
        // Assumes registerTables has already run, since find is dereferenced directly.
        // loadBenchData guarantees this by calling it first.
        for (const db::ColumnDef &c : db::Catalog::find(QStringLiteral("Employee"))->columns)
            columns << c.name;
        Progress progress(m_verbose, "Employee");
        auto in = inserter(QStringLiteral("Employee"), columns);
        for (int i = 0; i < m_size.patients; ++i) {
            in->add(patientRow(i));
            progress.tick(i + 1);
        }
        in->finish();
        // rowsWritten comes from the Inserter rather than the loop counter, so the final line
        // reports what it actually wrote.
        progress.done(in->rowsWritten());
    }

    // Examination i took place on this day: numbers rise with time over ten years.
    QDateTime examinationDate(int i)
    {
        const int span = 3650;
        // Dates rise with i, from 3650 days back at i = 0 to near referenceDay at the end. With
        // 500,000 examinations, i = 250,000 lands 1825 days back. The product is formed in qint64
        // so that large sizes do not overflow int, and max(1, …) guards a size of zero.
        const int day = span - int(qint64(i) * span / std::max(1, m_size.examinations));
        return QDateTime(referenceDay.addDays(-day),
                         QTime(m_random.between(7, 17), m_random.below(60)));
    }

    // Every tenth examination is filed under category 1, which so holds 50,000 of the default
    // 500,000: the benchmark's large category.
    int examinationCategory(int i)
    {
        // This case makes no draw. With fewer than 2 categories, every examination is filed under
        // 1.
        if (i % 10 == 0 || m_examinationCategoryCount < 2)
            return 1;
        // Draws evenly from categories 2 through m_examinationCategoryCount.
        return 2 + m_random.below(m_examinationCategoryCount - 1);
    }

    void loadExaminations()
    {
        Progress progress(m_verbose, "KIVOExamination");
        auto in = inserter(QStringLiteral("KIVOExamination"),
                           {QStringLiteral("ID"), QStringLiteral("Date"),
                            QStringLiteral("EmployeeNo"), QStringLiteral("Symptoms"),
                            QStringLiteral("PhysicalExamination"), QStringLiteral("DiagnosisID"),
                            QStringLiteral("Treatment"), QStringLiteral("FutherVisit"),
                            QStringLiteral("PhysicianID"), QStringLiteral("CategoryID")});
        Random &r = m_random;
        // Keeps each examination's day by index (ID − 1) so that loadPrescriptions can date a
        // prescription on the day of its examination.
        m_examinationDays.resize(m_size.examinations);
        for (int i = 0; i < m_size.examinations; ++i) {
            const QDateTime date = examinationDate(i);
            m_examinationDays[i] = date.date();
            // EmployeeNo is empty when there are no patients. DiagnosisID is 0 in about 15% of
            // rows, and 0 matches no loaded disease. A follow-up visit 28 days later is set in
            // about 20% of rows.
            in->add({i + 1, date,
                     m_size.patients ? QVariant(patientNo(r.below(m_size.patients))) : QVariant(),
                     str(r.pick(complaints)), str(r.pick(findings)),
                     r.chance(85) ? 1 + r.below(diseaseCount) : 0, str(r.pick(treatments)),
                     r.chance(20) ? QVariant(date.addDays(28)) : noDate(),
                     1 + r.below(physicianCount), examinationCategory(i)});
            progress.tick(i + 1);
        }
        in->finish();
        progress.done(in->rowsWritten());
    }

    // The max(1, …) keeps below from running on zero. With no patients it still returns "E000001".
    QString patientOfReading() { return patientNo(m_random.below(std::max(1, m_size.patients))); }

    void loadVitalSigns()
    {
        Progress progress(m_verbose, "vital signs");
        const QStringList head{QStringLiteral("EmployeeNo"), QStringLiteral("Date")};
        const QString remarks = QStringLiteral("Remarks");
        auto pressure =
            inserter(QStringLiteral("KIVOBloodPressureHistory"),
                     head
                         + QStringList{QStringLiteral("Systolic"), QStringLiteral("Diastolic"),
                                       QStringLiteral("Activity"), remarks});
        auto glucose =
            inserter(QStringLiteral("KIVOGlucoseHistory"),
                     head
                         + QStringList{QStringLiteral("Glucose"), QStringLiteral("Unit"),
                                       QStringLiteral("Event"), remarks});
        auto temperature = inserter(QStringLiteral("KIVOTemperatureHistory"),
                                    head + QStringList{QStringLiteral("Temperature"), remarks});
        auto respiratory = inserter(
            QStringLiteral("KIVORespiratoryRateHistory"),
            head + QStringList{QStringLiteral("Respiratory"), QStringLiteral("Pulse"), remarks});
        auto weight = inserter(QStringLiteral("KIVOWeightHistory"),
                               head + QStringList{QStringLiteral("Weight"), remarks});
        Random &r = m_random;
        for (int i = 0; i < m_size.vitalSigns; ++i) {
            // Patient, time and remark are drawn for every reading before the table is chosen, so
            // each reading uses the same number of draws for these three values.
            const QString no = patientOfReading();
            const QDateTime when = daysBefore(r, 0, 3650);
            const QVariant remark = r.chance(3) ? str("Repeated") : QVariant();
            // The index modulo 20 fixes the mix: 6 of 20 readings are blood pressure, 4 glucose, 3
            // temperature, 3 respiratory rate, and the remaining 4 weight.
            switch (i % 20) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
                pressure->add({no, when, double(r.between(100, 170)), double(r.between(60, 105)),
                               str(r.chance(80) ? "At rest" : "After exercise"), remark});
                break;
            case 6:
            case 7:
            case 8:
            case 9:
                glucose->add({no, when, r.between(40, 120) / 10.0, str("mmol/L"),
                              str(r.chance(50) ? "Fasting" : "After a meal"), remark});
                break;
            case 10:
            case 11:
            // Values are drawn as integers in tenths: 360–395 gives 36.0 to 39.5 degrees. Glucose
            // and weight are drawn the same way.
            case 12: temperature->add({no, when, r.between(360, 395) / 10.0, remark}); break;
            case 13:
            case 14:
            case 15:
                respiratory->add({no, when, r.between(10, 24), r.between(50, 110), remark});
                break;
            default: weight->add({no, when, r.between(450, 1300) / 10.0, remark});
            }
            progress.tick(i + 1);
        }
        // All five inserters stay open through the loop, since readings alternate between them.
        // They are finished together once the loop ends.
        for (auto *in :
             {pressure.get(), glucose.get(), temperature.get(), respiratory.get(), weight.get()})
            in->finish();
        progress.done(m_size.vitalSigns);
    }

    void loadPrescriptions()
    {
        Progress progress(m_verbose, "KIVOPrescription");
        auto prescriptions = inserter(QStringLiteral("KIVOPrescription"),
                                      {QStringLiteral("ID"), QStringLiteral("ExaminationID"),
                                       QStringLiteral("Pharmacy"), QStringLiteral("Date")});
        auto lines = inserter(QStringLiteral("KIVOPrescriptionDetail"),
                              {QStringLiteral("PrescriptionID"), QStringLiteral("MedicationID"),
                               QStringLiteral("Intake"), QStringLiteral("Frequency"),
                               QStringLiteral("Duration"), QStringLiteral("Start"),
                               QStringLiteral("Ending"), QStringLiteral("Quantity")});
        Random &r = m_random;
        for (int id = 1; id <= m_size.prescriptions; ++id) {
            // Picks an examination index, or -1 when none exist. In that case ExaminationID
            // becomes 0 and the date falls back to referenceDay.
            const int examination = m_size.examinations ? r.below(m_size.examinations) : -1;
            const QDateTime day(examination >= 0 ? m_examinationDays[examination] : referenceDay,
                                QTime(0, 0));
            const int days = r.between(3, 30);
            prescriptions->add({id, examination + 1, str(r.pick(pharmacies)), day});
            // One detail line per prescription. For days = 10 the course runs from the
            // prescription day to 9 days later, with a quantity of 20.
            lines->add({id, 1 + r.below(medicationCount),
                        QStringLiteral("%1 tablet").arg(r.between(1, 2)),
                        str(r.chance(50) ? "twice daily" : "once daily"),
                        QStringLiteral("%1 days").arg(days), day, day.addDays(days - 1),
                        double(days * 2)});
            progress.tick(id);
        }
        // Prescriptions are finished before their detail lines.
        prescriptions->finish();
        lines->finish();
        progress.done(m_size.prescriptions);
    }

    db::Connection &m_c;
    const BenchSize &m_size;
    bool m_verbose;
    // The single engine shared by every loader step; each draw shifts all the values drawn after
    // it.
    Random m_random;
    int m_rowsPerStatement;
    // Zero until the loadTree calls in load set these. patientRow and examinationCategory read
    // them afterwards.
    int m_patientCategoryCount = 0;
    int m_examinationCategoryCount = 0;
    QList<QDate> m_examinationDays;
};

}  // namespace

void loadBenchData(db::Connection &connection, const BenchSize &size, bool verbose)
{
    // Registers the tables so that db::Catalog::find in loadPatients finds the Employee
    // definition.
    registerTables();
    QElapsedTimer timer;
    timer.start();
    // The whole load and resetIdentities run inside one inTransaction call. resetIdentities comes
    // after every row has been written with an explicit ID.
    connection.inTransaction([&] {
        BenchLoader(connection, size, verbose).load();
        resetIdentities(connection);
    });
    // Runs after the transaction, on the fully loaded tables.
    analyze(connection);
    if (verbose)
        qInfo("bench data loaded in %.1f s", timer.elapsed() / 1000.0);
}

}  // namespace schema
