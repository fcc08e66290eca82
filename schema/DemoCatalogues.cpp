/*
 * Seeds a demo database with fixed reference catalogues: diseases, symptoms, medications,
 * laboratory and screening tests, medical specialities, physicians and insurance companies. Static
 * arrays in an anonymous namespace hold the rows. One loader per area turns each entry into
 * QVariant values and hands them, in the order of its column list, to an Inserter bound to one
 * table, then calls finish once its rows are added. loadCatalogues runs the loaders in a fixed
 * sequence on one connection. testGroupName and testGroupItems read the same test arrays, so the
 * group names and normal ranges they report agree with the rows loadTests writes.
 */
#include "DemoParts.h"

#include "Inserter.h"

namespace schema::demo {

namespace {

// Turns a C string into a QVariant for a text column. A null pointer and an empty string both give
// a null QVariant, so fields written as "" in the tables below are stored as null rather than as
// empty text; most disease transmission entries are an example. Decoding is UTF-8, which keeps
// entries with characters such as µ, ° and ² intact.
QVariant str(const char *s)
{
    return s && *s ? QVariant(QString::fromUtf8(s)) : QVariant();
}

// One disease catalogue row. Its fields map in declaration order onto the KIVODisease columns
// listed in loadDiseases, except that AdditionalInfo has no field and is written as null for every
// disease.
struct Disease {
    int id;
    const char *description;
    // code goes to the IDC10Code column and group to GroupCode, for example I10 with I10-I15 for
    // entry 1.
    const char *code;
    const char *group;
    const char *features;
    const char *transmission;
    const char *diagnosis;
    const char *treatment;
    const char *prevention;
    // Written unchanged to the Common column.
    bool common;
};

// Ids run from 1 to 42 in array order and are written to the ID column as given, so a new entry
// needs an id not already used here.
const Disease diseases[] = {
    {1, "Essential (primary) hypertension", "I10", "I10-I15",
     "Usually without symptoms; occasionally headache, dizziness or nosebleed.", "",
     "Repeated office readings of 140/90 mmHg or more, confirmed by home or ambulatory readings.",
     "Lifestyle changes; ACE inhibitor, calcium-channel blocker or thiazide as first line.",
     "Salt restriction, weight control, regular activity, moderate alcohol.", true},
    {2, "Type 2 diabetes mellitus", "E11", "E10-E14",
     "Thirst, frequent urination, tiredness, slow healing; often found on screening.", "",
     "Fasting glucose of 7.0 mmol/L or more, or HbA1c of 6.5% or more, on two occasions.",
     "Diet and exercise; metformin first line; review of kidney function and eyes yearly.",
     "Weight control and physical activity in people at risk.", true},
    {3, "Noise-induced hearing loss", "H83.3", "H80-H83",
     "Gradual loss of hearing for high tones, often with tinnitus; a notch at 4 kHz.", "",
     "Pure-tone audiometry after at least 16 hours without noise exposure.",
     "No cure; hearing aids where needed; removal from further exposure.",
     "Noise assessment, engineering controls, hearing protection above 85 dB(A).", true},
    {4, "Low back pain", "M54.5", "M50-M54",
     "Pain in the lumbar region, worse on bending or lifting, sometimes radiating to the buttock.",
     "", "Clinical; imaging only with red flags (trauma, fever, weight loss, neurological signs).",
     "Stay active, simple analgesics, physiotherapy; graded return to work.",
     "Lifting technique, workplace ergonomics, core strengthening.", true},
    {5, "Carpal tunnel syndrome", "G56.0", "G50-G59",
     "Numbness and tingling of thumb, index and middle finger, worse at night.", "",
     "Phalen and Tinel tests; nerve conduction studies confirm.",
     "Night splint, activity modification, steroid injection; surgical release if persistent.",
     "Reduce repetitive wrist flexion and vibration; tool redesign.", false},
    {6, "Irritant contact dermatitis", "L24", "L20-L30",
     "Dry, red, cracked skin of the hands at the site of contact with wet work or solvents.", "",
     "History of exposure and distribution; patch testing to exclude allergy.",
     "Avoid the irritant, emollients, short course of topical steroid.",
     "Gloves suited to the task, skin-care programme, reduced wet work.", true},
    {7, "Allergic contact dermatitis", "L23", "L20-L30",
     "Itchy eczema at and beyond the site of contact, appearing one to three days after exposure.",
     "", "Patch testing with the standard series and workplace substances.",
     "Strict avoidance of the allergen; topical steroids.",
     "Substitution of sensitisers such as epoxy resins, chromate and rubber accelerators.", false},
    {8, "Asthma", "J45", "J40-J47",
     "Episodic wheeze, cough and breathlessness; may improve away from work.", "",
     "Spirometry with reversibility; serial peak-flow readings at and away from work.",
     "Inhaled corticosteroid with reliever as needed; remove from causal exposure.",
     "Control of respiratory sensitisers (isocyanates, flour dust, enzymes).", true},
    {9, "Chronic obstructive pulmonary disease", "J44", "J40-J47",
     "Progressive breathlessness, chronic cough with sputum, in smokers or dust-exposed workers.",
     "", "Post-bronchodilator FEV1/FVC below 0.70.",
     "Stop smoking, bronchodilators, pulmonary rehabilitation, vaccinations.",
     "No smoking; dust control at work.", false},
    {10, "Acute upper respiratory infection", "J06.9", "J00-J06",
     "Sore throat, runny nose, cough and mild fever for a few days.",
     "Droplets and contaminated hands.", "Clinical.",
     "Rest, fluids, paracetamol; antibiotics are not indicated.",
     "Hand hygiene; staying at home while feverish.", true},
    {11, "Influenza", "J11", "J09-J18",
     "Sudden fever, muscle aches, headache, dry cough and marked tiredness.",
     "Droplets; highly contagious in the first days.",
     "Clinical in season; rapid antigen or PCR test where it changes management.",
     "Rest, fluids, antipyretics; antivirals for people at risk.", "Yearly vaccination.", true},
    {12, "Acute bronchitis", "J20", "J20-J22",
     "Cough for up to three weeks, sometimes with sputum and wheeze, after a cold.",
     "Mostly viral, by droplets.", "Clinical; chest X-ray only if pneumonia is suspected.",
     "Symptomatic; no antibiotics for otherwise healthy adults.", "Hand hygiene.", false},
    {13, "Conjunctivitis", "H10", "H10-H13",
     "Red, gritty eye with discharge; itching points to allergy.",
     "Infective forms spread by hands and towels.", "Clinical.",
     "Bathing; chloramphenicol drops for bacterial infection; antihistamine drops for allergy.",
     "Eye protection; no sharing of towels.", false},
    {14, "Mixed hyperlipidaemia", "E78.2", "E70-E90",
     "No symptoms; raised cholesterol and triglycerides on screening.", "",
     "Fasting lipid panel; cardiovascular risk estimate.",
     "Diet, activity; a statin according to overall risk.", "Healthy diet, no smoking.", true},
    {15, "Obesity", "E66", "E65-E68", "Body-mass index of 30 kg/m² or more.", "",
     "Weight, height and waist circumference.",
     "Structured weight-loss programme, activity, treatment of associated conditions.",
     "Workplace health promotion, canteen choices.", false},
    {16, "Iron deficiency anaemia", "D50", "D50-D53",
     "Tiredness, pallor, shortness of breath on exertion.", "",
     "Low haemoglobin and ferritin; look for the source of blood loss.",
     "Oral iron for three months after correction; treat the cause.", "", false},
    {17, "Gastro-oesophageal reflux disease", "K21", "K20-K31",
     "Heartburn and acid regurgitation, worse after meals and lying down; shift work aggravates.",
     "", "Clinical; endoscopy for alarm symptoms.",
     "Proton-pump inhibitor for four to eight weeks; weight loss; late meals avoided.", "", false},
    {18, "Gastroenteritis", "A09", "A00-A09",
     "Diarrhoea, vomiting and abdominal cramps, usually for one to three days.",
     "Faecal-oral; food handlers must stay off work for 48 hours after symptoms stop.",
     "Clinical; stool culture in food handlers and in outbreaks.",
     "Oral rehydration; loperamide for adults without fever or blood.",
     "Hand washing, food hygiene.", true},
    {19, "Migraine", "G43", "G40-G47",
     "Recurrent one-sided throbbing headache with nausea and light sensitivity, 4 to 72 hours.",
     "", "Clinical, by the pattern of attacks.",
     "Analgesics or triptans early in the attack; prophylaxis for frequent attacks.",
     "Regular sleep and meals; screen breaks.", false},
    {20, "Tension-type headache", "G44.2", "G40-G47",
     "Band-like pressure on both sides of the head, without nausea.", "", "Clinical.",
     "Simple analgesics no more than two days a week; stress management.", "", true},
    {21, "Depressive episode", "F32", "F30-F39",
     "Low mood, loss of interest, poor sleep and concentration for at least two weeks.", "",
     "Clinical interview; PHQ-9 questionnaire.",
     "Talking therapy; antidepressant for moderate to severe episodes; adjusted duties.",
     "Work-stress risk assessment.", false},
    {22, "Generalised anxiety disorder", "F41.1", "F40-F48",
     "Excessive worry most days for six months, with restlessness and muscle tension.", "",
     "Clinical interview; GAD-7 questionnaire.", "Cognitive behavioural therapy; SSRI if needed.",
     "", false},
    {23, "Insomnia", "G47.0", "G40-G47",
     "Difficulty falling or staying asleep at least three nights a week; common in shift work.",
     "", "Sleep diary for two weeks.",
     "Sleep hygiene, CBT for insomnia; hypnotics only for short periods.",
     "Forward-rotating shift schedules.", false},
    {24, "Rotator cuff syndrome", "M75.1", "M70-M79",
     "Shoulder pain on lifting the arm above shoulder height, painful arc.", "",
     "Clinical tests; ultrasound if a tear is suspected.",
     "Relative rest, physiotherapy, NSAID; injection if persistent.",
     "Avoid sustained overhead work.", false},
    {25, "Lateral epicondylitis", "M77.1", "M70-M79",
     "Pain at the outer elbow on gripping and lifting with the palm down.", "", "Clinical.",
     "Load management, eccentric exercises, brace.", "Tool grip design.", false},
    {26, "Sprain of ankle", "S93.4", "S90-S99",
     "Pain and swelling over the outer ankle after a twisting injury.", "",
     "Ottawa rules decide on X-ray.", "Rest, ice, compression, elevation; early mobilisation.",
     "Safety footwear; tidy walkways.", true},
    {27, "Open wound of wrist and hand", "S61", "S60-S69",
     "Cut of the hand or fingers, often from sharp tools or sheet metal.", "",
     "Check tendons, nerves and circulation.", "Cleaning, closure, tetanus protection as needed.",
     "Cut-resistant gloves.", true},
    {28, "Burn of wrist and hand", "T23", "T20-T32",
     "Painful redness or blistering after contact with heat or chemicals.", "",
     "Estimate depth and area.", "Cool with running water for 20 minutes; dressing.",
     "Protective gloves; safe handling of hot materials.", false},
    {29, "Foreign body in cornea", "T15.0", "T15-T19",
     "Sudden eye pain, watering and a feeling of grit after grinding or drilling.", "",
     "Slit lamp with fluorescein.", "Removal, antibiotic ointment, check after 24 hours.",
     "Safety glasses at grinding wheels.", false},
    {30, "Toxic effect of organic solvents", "T52", "T51-T65",
     "Headache, dizziness, nausea and poor concentration after solvent exposure.", "",
     "Exposure history; biological monitoring where available.",
     "Remove from exposure; supportive care.", "Local exhaust ventilation, substitution.", false},
    {31, "Silicosis", "J62.8", "J60-J70",
     "Slowly increasing breathlessness and cough after years of exposure to quartz dust.", "",
     "Chest X-ray (ILO classification), lung function, exposure history.",
     "No specific treatment; stop exposure; screen for tuberculosis.",
     "Wet cutting, dust extraction, respiratory protection.", false},
    {32, "Asbestosis", "J61", "J60-J70",
     "Breathlessness and basal crackles decades after asbestos exposure.", "",
     "High-resolution CT and lung function.", "Supportive; stop smoking.",
     "Strict control of asbestos removal work.", false},
    {33, "Vibration white finger", "T75.2", "T66-T78",
     "Episodes of blanching of the fingers in the cold, with numbness, in users of vibrating "
     "tools.",
     "", "Stockholm scale; cold provocation test.",
     "Keep hands warm; reduce or stop vibration exposure.",
     "Low-vibration tools, limited daily exposure time.", false},
    {34, "Heat exhaustion", "T67.3", "T66-T78",
     "Weakness, heavy sweating, headache and nausea after work in heat.", "", "Clinical.",
     "Rest in the shade, fluids with salt; watch for heat stroke.",
     "Acclimatisation, work-rest cycles, drinking water at hand.", false},
    {35, "Respiratory tuberculosis", "A15", "A15-A19",
     "Cough for more than three weeks, night sweats, weight loss.",
     "Airborne, from people with open pulmonary disease.",
     "Sputum microscopy, culture and PCR; chest X-ray.",
     "Combination therapy for six months; notification.",
     "Contact tracing; screening of exposed staff.", false},
    {36, "Chronic viral hepatitis B", "B18.1", "B15-B19",
     "Often without symptoms; tiredness; raised liver enzymes.",
     "Blood and body fluids; needle-stick injuries.", "HBsAg, HBV DNA, liver enzymes.",
     "Specialist care; antivirals by viral load and liver damage.",
     "Vaccination of health-care and cleaning staff.", false},
    {37, "Urinary tract infection", "N39.0", "N30-N39",
     "Burning on passing urine, frequency and urgency.", "", "Urine dipstick and culture.",
     "Short course of antibiotic according to local guidance.", "Adequate fluids.", true},
    {38, "Varicose veins of lower extremities", "I83", "I80-I89",
     "Visible dilated veins, heavy legs after long standing.", "", "Clinical; duplex ultrasound.",
     "Compression stockings; referral for intervention.", "Breaks from prolonged standing.",
     false},
    {39, "Atrial fibrillation", "I48", "I30-I52",
     "Palpitations, breathlessness, irregular pulse; may be silent.", "", "ECG.",
     "Rate or rhythm control; anticoagulation by stroke risk.", "", false},
    {40, "Hypothyroidism", "E03.9", "E00-E07", "Tiredness, weight gain, feeling cold, dry skin.",
     "", "Raised TSH, low free T4.", "Levothyroxine, dose adjusted to TSH.", "", false},
    {41, "Vitamin D deficiency", "E55.9", "E50-E64",
     "Often none; bone pain and muscle weakness; common in night-shift workers.", "",
     "Serum 25-hydroxyvitamin D.", "Colecalciferol supplements.", "Daylight exposure.", false},
    {42, "Obstructive sleep apnoea", "G47.3", "G40-G47",
     "Loud snoring, witnessed pauses in breathing, daytime sleepiness; a risk for drivers.", "",
     "Epworth score; overnight sleep study.", "CPAP; weight loss; fitness to drive reviewed.", "",
     false},
};

// Symptom texts carry no id of their own. loadSymptoms numbers them by position, so "Headache"
// becomes 1 and "Heartburn" 32, and inserting an entry in the middle shifts the ids of every later
// entry.
const char *const symptoms[] = {
    "Headache",
    "Fever",
    "Cough",
    "Shortness of breath",
    "Chest pain",
    "Fatigue",
    "Dizziness",
    "Nausea",
    "Vomiting",
    "Diarrhoea",
    "Abdominal pain",
    "Low back pain",
    "Joint pain",
    "Muscle weakness",
    "Numbness in fingers",
    "Tingling in hands",
    "Skin rash",
    "Itching",
    "Red eyes",
    "Blurred vision",
    "Tinnitus",
    "Difficulty hearing",
    "Sore throat",
    "Runny nose",
    "Palpitations",
    "Sleep disturbance",
    "Anxiety",
    "Loss of appetite",
    "Wheezing",
    "Excessive thirst",
    "Frequent urination",
    "Heartburn",
};

// One medication row. The Storage, DrugInteractions and PregnancyNursingMothers columns have no
// field here; loadMedications computes them.
struct Medication {
    int id;
    const char *name;
    const char *generic;
    const char *brand;
    // Besides its own column, drugClass decides the storage text: only the exact value "Vaccine"
    // selects the refrigeration text.
    const char *drugClass;
    bool genericAvailable;
    // Besides its own column, prescription decides whether the interaction note is written or the
    // column is left null.
    bool prescription;
    const char *prescribedFor;
    const char *dosing;
    const char *sideEffects;
};

// Ids run from 1 to 31; entries 30 and 31 are the only ones whose class is exactly "Vaccine", so
// only they get the refrigeration text.
const Medication medications[] = {
    {1, "Paracetamol 500 mg tablets", "Paracetamol", "Febrinol", "Analgesic and antipyretic", true,
     false, "Pain, fever", "1-2 tablets every 4-6 hours, at most 8 a day",
     "Rare at normal doses; liver damage in overdose."},
    {2, "Ibuprofen 400 mg tablets", "Ibuprofen", "Ibunor", "NSAID, COX inhibitor", true, false,
     "Pain, inflammation, fever", "1 tablet up to 3 times a day with food",
     "Dyspepsia, gastric bleeding, fluid retention."},
    {3, "Naproxen 250 mg tablets", "Naproxen", "Naprilen", "NSAID, COX inhibitor", true, true,
     "Musculoskeletal pain", "250-500 mg twice a day with food",
     "Dyspepsia, headache, gastric bleeding."},
    {4, "Diclofenac 1% gel", "Diclofenac", "Flexidol Gel", "Topical NSAID", true, false,
     "Local pain of muscles and tendons", "Apply thinly 3-4 times a day",
     "Local skin irritation."},
    {5, "Amoxicillin 500 mg capsules", "Amoxicillin", "Amoxira", "Penicillin antibiotic", true,
     true, "Bacterial infections", "1 capsule 3 times a day for 5-7 days",
     "Diarrhoea, rash; allergy in penicillin-sensitive patients."},
    {6, "Azithromycin 250 mg tablets", "Azithromycin", "Azimera", "Macrolide antibiotic", true,
     true, "Respiratory infections", "500 mg on day 1, then 250 mg for 4 days",
     "Nausea, diarrhoea, QT prolongation."},
    {7, "Ciprofloxacin 500 mg tablets", "Ciprofloxacin", "Quinoxa", "Fluoroquinolone antibiotic",
     true, true, "Urinary tract infections", "1 tablet twice a day for 3 days",
     "Tendon rupture, photosensitivity, dizziness."},
    {8, "Salbutamol 100 µg inhaler", "Salbutamol", "Bronchiva", "Short-acting beta-2 agonist",
     true, true, "Relief of bronchospasm", "1-2 puffs as needed, up to 4 times a day",
     "Tremor, palpitations, headache."},
    {9, "Budesonide 200 µg inhaler", "Budesonide", "Inhacort", "Inhaled corticosteroid", true,
     true, "Asthma maintenance", "1-2 puffs twice a day; rinse the mouth after use",
     "Oral thrush, hoarseness."},
    {10, "Cetirizine 10 mg tablets", "Cetirizine", "Allercet", "Antihistamine (H1)", true, false,
     "Allergic rhinitis, urticaria", "1 tablet once a day", "Drowsiness in some people."},
    {11, "Loratadine 10 mg tablets", "Loratadine", "Loranil", "Antihistamine (H1)", true, false,
     "Allergic rhinitis", "1 tablet once a day", "Headache, dry mouth."},
    {12, "Omeprazole 20 mg capsules", "Omeprazole", "Acidomex", "Proton-pump inhibitor", true,
     true, "Reflux, gastric protection", "1 capsule before breakfast",
     "Headache, diarrhoea; low magnesium on long use."},
    {13, "Metformin 500 mg tablets", "Metformin", "Glycanor", "Biguanide", true, true,
     "Type 2 diabetes", "500 mg twice a day with meals, increased slowly",
     "Nausea, diarrhoea; lactic acidosis in renal failure."},
    {14, "Atorvastatin 20 mg tablets", "Atorvastatin", "Lipovast", "HMG-CoA reductase inhibitor",
     true, true, "Hyperlipidaemia", "1 tablet once a day", "Muscle pain, raised liver enzymes."},
    {15, "Simvastatin 40 mg tablets", "Simvastatin", "Simvanor", "HMG-CoA reductase inhibitor",
     true, true, "Hyperlipidaemia", "1 tablet in the evening", "Muscle pain."},
    {16, "Amlodipine 5 mg tablets", "Amlodipine", "Amlodal", "Calcium-channel blocker", true, true,
     "Hypertension", "1 tablet once a day", "Ankle swelling, flushing."},
    {17, "Ramipril 5 mg capsules", "Ramipril", "Ramiven", "ACE inhibitor", true, true,
     "Hypertension", "1 capsule once a day", "Dry cough, raised potassium."},
    {18, "Bisoprolol 5 mg tablets", "Bisoprolol", "Cardiolol", "Beta-1 blocker", true, true,
     "Hypertension, atrial fibrillation", "1 tablet once a day", "Tiredness, cold hands."},
    {19, "Hydrochlorothiazide 25 mg tablets", "Hydrochlorothiazide", "Diurelan",
     "Thiazide diuretic", true, true, "Hypertension", "1 tablet in the morning",
     "Low potassium, gout."},
    {20, "Levothyroxine 50 µg tablets", "Levothyroxine", "Tyrevan", "Thyroid hormone", true, true,
     "Hypothyroidism", "1 tablet before breakfast", "Palpitations when overdosed."},
    {21, "Sertraline 50 mg tablets", "Sertraline", "Sertival", "SSRI antidepressant", true, true,
     "Depression, anxiety", "1 tablet once a day", "Nausea, sleep disturbance at the start."},
    {22, "Melatonin 2 mg prolonged-release tablets", "Melatonin", "Noctavel", "Hormone analogue",
     false, true, "Insomnia", "1 tablet 1-2 hours before bedtime",
     "Headache, daytime drowsiness."},
    {23, "Ferrous sulfate 200 mg tablets", "Ferrous sulfate", "Ferrovit", "Iron supplement", true,
     false, "Iron deficiency", "1 tablet twice a day", "Constipation, dark stools."},
    {24, "Colecalciferol 1000 IU capsules", "Colecalciferol", "Solvitan", "Vitamin D", true, false,
     "Vitamin D deficiency", "1 capsule a day", "Rare."},
    {25, "Hydrocortisone 1% cream", "Hydrocortisone", "Hydrolene", "Mild topical corticosteroid",
     true, false, "Eczema, dermatitis", "Apply thinly twice a day for up to 7 days",
     "Skin thinning on long use."},
    {26, "Emollient cream", "Paraffin and glycerol", "Cutimoll", "Emollient", true, false,
     "Dry skin, dermatitis", "Apply freely several times a day", "None known."},
    {27, "Chloramphenicol 0.5% eye drops", "Chloramphenicol", "Ophtacol", "Antibiotic", true, true,
     "Bacterial conjunctivitis", "1 drop every 2 hours for 2 days, then 4 times a day",
     "Transient stinging."},
    {28, "Loperamide 2 mg capsules", "Loperamide", "Diastal", "Opioid receptor agonist (gut)",
     true, false, "Acute diarrhoea", "2 capsules, then 1 after each loose stool, at most 8 a day",
     "Constipation, abdominal cramps."},
    {29, "Ondansetron 4 mg tablets", "Ondansetron", "Nauselan", "5-HT3 antagonist", true, true,
     "Nausea and vomiting", "1 tablet up to 3 times a day", "Constipation, headache."},
    {30, "Tetanus and diphtheria vaccine", "Td vaccine", "Tedivax", "Vaccine", false, true,
     "Booster after injury or every 10 years", "0.5 mL intramuscular", "Sore arm."},
    {31, "Hepatitis B vaccine", "Recombinant HBsAg", "Hepabrin", "Vaccine", false, true,
     "Staff at risk of blood exposure", "0.5 mL intramuscular at 0, 1 and 6 months",
     "Sore arm, mild fever."},
};

// One test item with its normal range. group is a position in testGroups counted from 1, and it
// becomes both the item's TestID and its detail-row group.
struct TestItem {
    int id;
    // Values used here are 1 to 10; no item carries group 11, the pre-employment panel.
    int group;
    const char *description;
    const char *unit;
    // min and max are written as MinNormalValue and MaxNormalValue and returned by testGroupItems.
    // Item 803 has both set to 17.
    double min;
    double max;
    bool common;
};

// Each id is the group number times 100 plus the item's position in its group. For example, the
// third lipid item (group 2) is 203 and the first exposure item (group 10) is 1001.
// preEmploymentItems refers to these ids by value, so renumbering an item means updating that list
// too.
const TestItem testItems[] = {
    {101, 1, "Haemoglobin", "g/dL", 12.0, 17.5, true},
    {102, 1, "Haematocrit", "%", 36, 52, false},
    {103, 1, "Erythrocytes", "10¹²/L", 4.2, 5.9, false},
    {104, 1, "Leukocytes", "10⁹/L", 4.0, 10.0, true},
    {105, 1, "Platelets", "10⁹/L", 150, 400, true},
    {106, 1, "Mean corpuscular volume (MCV)", "fL", 80, 100, false},
    {201, 2, "Total cholesterol", "mmol/L", 0, 5.2, true},
    {202, 2, "LDL cholesterol", "mmol/L", 0, 3.0, true},
    {203, 2, "HDL cholesterol", "mmol/L", 1.0, 3.0, false},
    {204, 2, "Triglycerides", "mmol/L", 0, 1.7, false},
    {301, 3, "Alanine aminotransferase (ALT)", "U/L", 7, 56, true},
    {302, 3, "Aspartate aminotransferase (AST)", "U/L", 10, 40, false},
    {303, 3, "Gamma-glutamyl transferase (GGT)", "U/L", 8, 61, true},
    {304, 3, "Total bilirubin", "µmol/L", 3, 21, false},
    {305, 3, "Alkaline phosphatase", "U/L", 40, 130, false},
    {401, 4, "Fasting glucose", "mmol/L", 3.9, 5.5, true},
    {402, 4, "HbA1c", "%", 4.0, 5.6, true},
    {501, 5, "Creatinine", "µmol/L", 60, 110, true},
    {502, 5, "Urea", "mmol/L", 2.5, 7.8, false},
    {503, 5, "eGFR", "mL/min/1.73 m²", 90, 140, false},
    {601, 6, "Hearing threshold 1 kHz, right", "dB HL", 0, 20, false},
    {602, 6, "Hearing threshold 1 kHz, left", "dB HL", 0, 20, false},
    {603, 6, "Hearing threshold 4 kHz, right", "dB HL", 0, 25, true},
    {604, 6, "Hearing threshold 4 kHz, left", "dB HL", 0, 25, true},
    {701, 7, "FEV1", "% predicted", 80, 120, true},
    {702, 7, "FVC", "% predicted", 80, 120, true},
    {703, 7, "FEV1/FVC", "%", 70, 100, true},
    {704, 7, "Peak expiratory flow", "L/min", 400, 700, false},
    {801, 8, "Visual acuity, right eye", "decimal", 0.8, 1.2, false},
    {802, 8, "Visual acuity, left eye", "decimal", 0.8, 1.2, false},
    {803, 8, "Colour vision (Ishihara plates read)", "of 17", 17, 17, false},
    {901, 9, "Urine protein (dipstick)", "g/L", 0, 0.15, false},
    {902, 9, "Urine glucose (dipstick)", "mmol/L", 0, 0.8, false},
    {903, 9, "Urine specific gravity", "", 1.005, 1.030, false},
    {1001, 10, "Blood lead", "µg/dL", 0, 10, false},
    {1002, 10, "Urinary cadmium", "µg/g creatinine", 0, 2, false},
    {1003, 10, "Carboxyhaemoglobin", "%", 0, 3, false},
};

// Group ids are positions counted from 1: "Complete Blood Count" is 1 and "Pre-employment Panel"
// is 11. loadTests numbers the groups this way and testGroupName indexes with groupId - 1, so this
// order must stay aligned with the TestItem::group values and with preEmploymentGroup.
const char *const testGroups[] = {
    "Complete Blood Count", "Lipid Panel",
    "Liver Function",       "Diabetes Screening",
    "Kidney Function",      "Audiometry",
    "Spirometry",           "Vision Screening",
    "Urinalysis",           "Occupational Exposure (metals, CO)",
    "Pre-employment Panel",
};

// The pre-employment panel takes a few items of several groups.
const int preEmploymentItems[] = {101, 104, 105, 201, 401, 501, 603, 604, 701, 703, 801, 802};
// Must equal the position of "Pre-employment Panel" in testGroups. Because no TestItem carries
// this group, its members come only from preEmploymentItems.
constexpr int preEmploymentGroup = 11;

// Wraps a normal-range bound as a double QVariant. Unlike str, it keeps a bound of 0, such as the
// lower limit of total cholesterol, as the number 0 and does not turn it into null.
QVariant real(double v)
{
    return v;
}

// Writes one KIVODisease row per entry of diseases, in array order.
void loadDiseases(db::Connection &c)
{
    Inserter in(c, QStringLiteral("KIVODisease"),
                {QStringLiteral("ID"), QStringLiteral("Description"), QStringLiteral("IDC10Code"),
                 QStringLiteral("GroupCode"), QStringLiteral("ClinicalFeatures"),
                 QStringLiteral("Transmission"), QStringLiteral("Diagnosis"),
                 QStringLiteral("Treatment"), QStringLiteral("Prevention"),
                 QStringLiteral("AdditionalInfo"), QStringLiteral("Common")});
    // The values follow the column list above one for one. The tenth slot, AdditionalInfo, gets an
    // empty QVariant for every disease, and empty text fields become null through str.
    for (const Disease &d : diseases)
        in.add({d.id, str(d.description), str(d.code), str(d.group), str(d.features),
                str(d.transmission), str(d.diagnosis), str(d.treatment), str(d.prevention),
                QVariant(), d.common});
    in.finish();
}

// Writes the symptom list to KIVOSymptom with ids taken from each symptom's position.
void loadSymptoms(db::Connection &c)
{
    Inserter in(c, QStringLiteral("KIVOSymptom"),
                {QStringLiteral("ID"), QStringLiteral("SymptomDescription")});
    // Pre-increment makes the numbering start at 1: the first symptom gets id 1 and the last, the
    // 32nd, gets 32.
    int id = 0;
    for (const char *s : symptoms)
        in.add({++id, str(s)});
    in.finish();
}

// Writes one KIVOMedication row per medication. Three of its thirteen columns take fixed texts
// chosen here rather than values from the table.
void loadMedications(db::Connection &c)
{
    Inserter in(c, QStringLiteral("KIVOMedication"),
                {QStringLiteral("ID"), QStringLiteral("MedicationName"),
                 QStringLiteral("GenericName"), QStringLiteral("BrandName"),
                 QStringLiteral("DrugClassAndMechanism"), QStringLiteral("GenericAvailable"),
                 QStringLiteral("Prescription"), QStringLiteral("Storage"),
                 QStringLiteral("PrescribedFor"), QStringLiteral("Dosing"),
                 QStringLiteral("DrugInteractions"), QStringLiteral("PregnancyNursingMothers"),
                 QStringLiteral("SideEffectsPrecautions")});
    for (const Medication &m : medications) {
        // The comparison is an exact byte match on the whole class text, so a class that merely
        // contains the word, or spells it in other case, does not count as a vaccine.
        const bool vaccine = QByteArray(m.drugClass) == "Vaccine";
        // Storage gets the refrigeration text for vaccines and the dry, below-25 text for every
        // other entry. For a non-prescription item the empty interaction text becomes null through
        // str: paracetamol (id 1) gets null, while naproxen (id 3) gets the note.
        // PregnancyNursingMothers gets the same sentence on every row.
        in.add({m.id, str(m.name), str(m.generic), str(m.brand), str(m.drugClass),
                m.genericAvailable, m.prescription,
                str(vaccine ? "Refrigerate at 2-8 °C; do not freeze" : "Below 25 °C, dry"),
                str(m.prescribedFor), str(m.dosing),
                str(m.prescription ? "Check the current medication list before prescribing." : ""),
                str("Ask the physician or pharmacist before use."), str(m.sideEffects)});
    }
    in.finish();
}

// Writes the test catalogue in three steps. First come the items with their ranges, then the named
// groups, then the link rows that place each item in one or more groups.
void loadTests(db::Connection &c)
{
    Inserter items(c, QStringLiteral("KIVOMedicalTestItem"),
                   {QStringLiteral("ItemID"), QStringLiteral("TestItemDescription"),
                    QStringLiteral("TestID"), QStringLiteral("Common"), QStringLiteral("Unit"),
                    QStringLiteral("MinNormalValue"), QStringLiteral("MaxNormalValue"),
                    QStringLiteral("Remarks")});
    // TestID holds the item's group number, Common and Unit come straight from the entry, and
    // Remarks is null for every item.
    for (const TestItem &t : testItems)
        items.add({t.id, str(t.description), t.group, t.common, str(t.unit), real(t.min),
                   real(t.max), QVariant()});
    items.finish();

    Inserter groups(c, QStringLiteral("KIVOMedicalTest"),
                    {QStringLiteral("ID"), QStringLiteral("TestDescription"),
                     QStringLiteral("HideItemValues")});
    // Group ids come from position, matching the TestItem::group values and preEmploymentGroup;
    // HideItemValues is false for every group.
    int id = 0;
    for (const char *g : testGroups)
        groups.add({++id, str(g), false});
    groups.finish();

    // Each detail row pairs a group id, in the ID column, with an item id. ID therefore repeats
    // across all rows of the same group.
    Inserter details(c, QStringLiteral("KIVOMedicalTestDetail"),
                     {QStringLiteral("ID"), QStringLiteral("ItemID"), QStringLiteral("Remarks")});
    // First, every item is linked to its own group, giving rows such as (1, 101) and (2, 201).
    for (const TestItem &t : testItems)
        details.add({t.group, t.id, QVariant()});
    // Next, the pre-employment items are linked again under group 11 with the remark "baseline".
    // Item 101 thus ends up with two rows, (1, 101) and (11, 101), and each of the twelve ids
    // listed must exist in testItems.
    for (int item : preEmploymentItems)
        details.add({preEmploymentGroup, item, str("baseline")});
    details.finish();
}

// Writes the specialities first, then the physicians that refer to them by number, then the
// insurance companies.
void loadPeople(db::Connection &c)
{
    Inserter specialities(c, QStringLiteral("KIVOSpeciality"),
                          {QStringLiteral("ID"), QStringLiteral("Speciality")});
    // A single counter serves all three tables and is reset to 0 before each later loop.
    int id = 0;
    // Speciality ids come from this order: 1 is Occupational Medicine, 4 Pulmonology and 6
    // Dermatology. The numeric speciality values in the physician list below depend on this order
    // staying the same.
    for (const char *s :
         {"Occupational Medicine", "General Practice", "Internal Medicine", "Pulmonology",
          "Otorhinolaryngology", "Dermatology", "Ophthalmology", "Cardiology"})
        specialities.add({++id, str(s)});
    specialities.finish();

    Inserter physicians(c, QStringLiteral("KIVOPhysician"),
                        {QStringLiteral("ID"), QStringLiteral("FullName"), QStringLiteral("Title"),
                         QStringLiteral("SpecialityID"), QStringLiteral("Degree"),
                         QStringLiteral("MedicarePIN"), QStringLiteral("Phone1"),
                         QStringLiteral("Email"), QStringLiteral("Notes")});
    // Local row shape for a physician; speciality is an id from the speciality list above.
    struct Physician {
        const char *name;
        const char *title;
        int speciality;
        const char *mail;
    };
    const Physician list[] = {
        {"Elif Kaya", "Dr. med.", 1, "e.kaya@clinic.example"},
        {"Thomas Brenner", "Dr.", 1, "t.brenner@clinic.example"},
        {"Marta Nowak", "Dr.", 2, "m.nowak@clinic.example"},
        {"Ivan Petrović", "Dr.", 4, "i.petrovic@clinic.example"},
        {"Claire Dubois", "Dr.", 6, "c.dubois@clinic.example"},
        {"Henrik Lund", "Dr.", 5, "h.lund@clinic.example"},
    };
    // The reset makes physician ids start at 1 instead of continuing after the eight specialities.
    id = 0;
    for (const Physician &p : list) {
        ++id;
        // MedicarePIN and the phone suffix are derived from the id, so each row is distinct: id 2
        // gives PIN-40134 (40100 + 2 * 17) and a phone ending in 212 (210 + 2). Degree is "MD" for
        // every row, and only physician 1 gets a note; all others get null in Notes.
        physicians.add({id, str(p.name), str(p.title), p.speciality, str("MD"),
                        QStringLiteral("PIN-%1").arg(40100 + id * 17),
                        QStringLiteral("+49 30 5550 %1").arg(210 + id), str(p.mail),
                        id == 1 ? str("Head of the occupational health service.") : QVariant()});
    }
    physicians.finish();

    Inserter insurers(c, QStringLiteral("KIVOInsuranceCompany"),
                      {QStringLiteral("ID"), QStringLiteral("CompanyTitle"),
                       QStringLiteral("ContactPerson"), QStringLiteral("Address"),
                       QStringLiteral("Phone1"), QStringLiteral("Fax")});
    struct Insurer {
        const char *title;
        const char *contact;
        const char *address;
    };
    const Insurer companies[] = {
        {"Meridian Health Insurance", "Sandra Vogel", "Lindenallee 12, 10115 Berlin"},
        {"Northgate Mutual", "Peter Hall", "4 Quay Street, Manchester M3 3JE"},
        {"Alpina Krankenkasse", "Lukas Steiner", "Bahnhofstraße 40, 8001 Zürich"},
        {"Civitas Care", "Ana Marković", "Knez Mihailova 22, 11000 Beograd"},
        {"Harbor Life & Health", "Özge Demir", "Kordon Boyu 8, 35220 İzmir"},
    };
    // The reset makes insurer ids also start at 1.
    id = 0;
    for (const Insurer &i : companies) {
        ++id;
        // The phone suffix is 100 + id * 11 and the fax suffix is 900 + id; for example, id 3
        // gives 133 and 903.
        insurers.add({id, str(i.title), str(i.contact), str(i.address),
                      QStringLiteral("+49 800 400 %1").arg(100 + id * 11),
                      QStringLiteral("+49 800 400 %1").arg(900 + id)});
    }
    insurers.finish();
}

}  // namespace

// Returns the display name of a test group whose id is counted from 1. It expects an id from 1 to
// 11; for example, 8 gives "Vision Screening".
QString testGroupName(int groupId)
{
    return QString::fromUtf8(testGroups[groupId - 1]);
}

// Returns the id and normal range of each item in a group, in the same group membership that the
// detail rows written by loadTests record.
QList<TestItemRange> testGroupItems(int groupId)
{
    QList<TestItemRange> out;
    // Collects the items whose own group matches, in testItems order; for group 6 this yields 601
    // to 604.
    for (const TestItem &t : testItems)
        if (t.group == groupId)
            out.append({t.id, t.min, t.max});
    // Group 11 has no items of its own, so its list comes only from here, in the order of
    // preEmploymentItems. Each id is found by a linear search over testItems, and an id absent
    // from testItems adds nothing.
    if (groupId == preEmploymentGroup)
        for (int item : preEmploymentItems)
            for (const TestItem &t : testItems)
                if (t.id == item)
                    out.append({t.id, t.min, t.max});
    return out;
}

// Fills every demo catalogue on one connection in a fixed order. Within loadTests and loadPeople,
// the rows that refer to other rows by id are written after the rows they refer to.
void loadCatalogues(db::Connection &connection)
{
    loadDiseases(connection);
    loadSymptoms(connection);
    loadMedications(connection);
    loadTests(connection);
    loadPeople(connection);
}

}  // namespace schema::demo
