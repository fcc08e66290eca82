CREATE TABLE "User" (
  "UserName" varchar(60) COLLATE NOCASE NOT NULL,
  "Password" varchar(128) COLLATE NOCASE,
  "Expired" bit,
  "FailedLogins" integer,
  "LockedUntil" datetime,
  CONSTRAINT "PK_User" PRIMARY KEY ("UserName")
);

CREATE TABLE "KIVOAuthority" (
  "UserName" varchar(25) COLLATE NOCASE NOT NULL,
  "ScreenName" varchar(50) COLLATE NOCASE NOT NULL,
  "Authority" varchar(50) COLLATE NOCASE,
  "RowKey" integer PRIMARY KEY AUTOINCREMENT
);

CREATE UNIQUE INDEX "IX_KIVOAuthority_UserName_ScreenName" ON "KIVOAuthority" ("UserName", "ScreenName");

CREATE TABLE "GLDiary" (
  "RecordDate" datetime NOT NULL,
  "RecordID" integer PRIMARY KEY AUTOINCREMENT,
  "Notes" text COLLATE NOCASE
);

CREATE INDEX "IX_GLDiary_RecordDate_RecordID" ON "GLDiary" ("RecordDate", "RecordID");

CREATE TABLE "MyCompany" (
  "MyCompanyTitle" varchar(100) COLLATE NOCASE NOT NULL,
  "Address" text COLLATE NOCASE,
  "ABN" varchar(15) COLLATE NOCASE,
  "ABNBranch" varchar(30) COLLATE NOCASE,
  "FiscalYear" integer,
  "Currency" varchar(5) COLLATE NOCASE,
  "RowKey" integer PRIMARY KEY AUTOINCREMENT,
  "IdleMinutes" integer
);

CREATE TABLE "Employee" (
  "EmployeeNo" varchar(20) COLLATE NOCASE NOT NULL,
  "FullName" varchar(80) COLLATE NOCASE,
  "HireStartDate" datetime,
  "HireEndDate" datetime,
  "SocialSecurityNo" varchar(20) COLLATE NOCASE,
  "DriverLicenseNo" varchar(20) COLLATE NOCASE,
  "HealthCareNo" varchar(20) COLLATE NOCASE,
  "GroupCode" varchar(10) COLLATE NOCASE,
  "CurrentPositionID" smallint,
  "WageType" varchar(10) COLLATE NOCASE,
  "DepartmentCode" varchar(10) COLLATE NOCASE,
  "Notes" text COLLATE NOCASE,
  "MaritalStatus" varchar(15) COLLATE NOCASE,
  "Gender" varchar(10) COLLATE NOCASE,
  "BloodType" varchar(10) COLLATE NOCASE,
  "BirthDate" datetime,
  "Hobbys" text COLLATE NOCASE,
  "Street" varchar(50) COLLATE NOCASE,
  "Apartment" varchar(30) COLLATE NOCASE,
  "City" varchar(20) COLLATE NOCASE,
  "State" varchar(10) COLLATE NOCASE,
  "Country" varchar(10) COLLATE NOCASE,
  "Zip" varchar(10) COLLATE NOCASE,
  "OfficePhone" varchar(15) COLLATE NOCASE,
  "PhoneExt" varchar(5) COLLATE NOCASE,
  "HomePhone" varchar(15) COLLATE NOCASE,
  "CellPhone" varchar(15) COLLATE NOCASE,
  "EMail" varchar(30) COLLATE NOCASE,
  "PersonalWebPage" varchar(80) COLLATE NOCASE,
  "EmergencyContactName" varchar(80) COLLATE NOCASE,
  "EmergencyPhone1" varchar(10) COLLATE NOCASE,
  "EmergencyPhone2" varchar(10) COLLATE NOCASE,
  "EmergencyNote" text COLLATE NOCASE,
  "Explanation1" text COLLATE NOCASE,
  "Explanation2" text COLLATE NOCASE,
  "MedicalInformation" text COLLATE NOCASE,
  "OtherInformation" text COLLATE NOCASE,
  "PhysicianID" integer,
  "InsuranceCompanyID" integer,
  "PatientCategoryID" integer,
  CONSTRAINT "PK_Employee" PRIMARY KEY ("EmployeeNo")
);

CREATE INDEX "IX_Employee_PatientCategoryID_FullName" ON "Employee" ("PatientCategoryID", "FullName");

CREATE INDEX "IX_Employee_FullName" ON "Employee" ("FullName");

CREATE TABLE "KIVOPatientCategory" (
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "PARENT_ID" integer,
  "Category" varchar(150) COLLATE NOCASE
);

CREATE INDEX "IX_KIVOPatientCategory_PARENT_ID" ON "KIVOPatientCategory" ("PARENT_ID");

CREATE TABLE "KIVOFamilyHistory" (
  "EmployeeNo" varchar(20) COLLATE NOCASE NOT NULL,
  "FullName" varchar(100) COLLATE NOCASE NOT NULL,
  "Relation" varchar(50) COLLATE NOCASE,
  "Side" varchar(15) COLLATE NOCASE,
  "Birthdate" datetime,
  "Deceased" bit,
  "Diseases" text COLLATE NOCASE,
  "Notes" text COLLATE NOCASE,
  "RowKey" integer PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX "IX_KIVOFamilyHistory_EmployeeNo" ON "KIVOFamilyHistory" ("EmployeeNo");

CREATE TABLE "KIVOPersonalHabits" (
  "EmployeeNo" varchar(20) COLLATE NOCASE NOT NULL,
  "Stress" varchar(10) COLLATE NOCASE,
  "Alchool" varchar(10) COLLATE NOCASE,
  "FattyFoods" varchar(10) COLLATE NOCASE,
  "Activity" varchar(10) COLLATE NOCASE,
  "Smoking" varchar(10) COLLATE NOCASE,
  "Caffeine" varchar(10) COLLATE NOCASE,
  "Other1" varchar(10) COLLATE NOCASE,
  "Other2" varchar(10) COLLATE NOCASE,
  "RowKey" integer PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX "IX_KIVOPersonalHabits_EmployeeNo" ON "KIVOPersonalHabits" ("EmployeeNo");

CREATE TABLE "KIVOOrganDonor" (
  "EmployeeNo" varchar(20) COLLATE NOCASE NOT NULL,
  "AnyPartOfBody" bit,
  "Kidneys" bit,
  "Corneas" bit,
  "Heart" bit,
  "Lungs" bit,
  "Liver" bit,
  "Pancreas" bit,
  "Other" varchar(100) COLLATE NOCASE,
  "Remarks" text COLLATE NOCASE,
  "RowKey" integer PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX "IX_KIVOOrganDonor_EmployeeNo" ON "KIVOOrganDonor" ("EmployeeNo");

CREATE TABLE "KIVOBloodPressureHistory" (
  "EmployeeNo" varchar(20) COLLATE NOCASE NOT NULL,
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "Date" datetime,
  "Systolic" double precision,
  "Diastolic" double precision,
  "Activity" varchar(50) COLLATE NOCASE,
  "Remarks" varchar(200) COLLATE NOCASE
);

CREATE INDEX "IX_KIVOBloodPressureHistory_EmployeeNo" ON "KIVOBloodPressureHistory" ("EmployeeNo");

CREATE TABLE "KIVOGlucoseHistory" (
  "EmployeeNo" varchar(20) COLLATE NOCASE NOT NULL,
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "Date" datetime,
  "Glucose" double precision,
  "Unit" varchar(20) COLLATE NOCASE,
  "Event" varchar(50) COLLATE NOCASE,
  "Remarks" varchar(200) COLLATE NOCASE
);

CREATE INDEX "IX_KIVOGlucoseHistory_EmployeeNo" ON "KIVOGlucoseHistory" ("EmployeeNo");

CREATE TABLE "KIVOTemperatureHistory" (
  "EmployeeNo" varchar(20) COLLATE NOCASE NOT NULL,
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "Date" datetime,
  "Temperature" double precision,
  "Remarks" varchar(200) COLLATE NOCASE
);

CREATE INDEX "IX_KIVOTemperatureHistory_EmployeeNo" ON "KIVOTemperatureHistory" ("EmployeeNo");

CREATE TABLE "KIVORespiratoryRateHistory" (
  "EmployeeNo" varchar(20) COLLATE NOCASE NOT NULL,
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "Date" datetime,
  "Respiratory" integer,
  "Pulse" integer,
  "Remarks" varchar(200) COLLATE NOCASE
);

CREATE INDEX "IX_KIVORespiratoryRateHistory_EmployeeNo" ON "KIVORespiratoryRateHistory" ("EmployeeNo");

CREATE TABLE "KIVOWeightHistory" (
  "EmployeeNo" varchar(20) COLLATE NOCASE NOT NULL,
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "Date" datetime,
  "Weight" double precision,
  "Remarks" varchar(200) COLLATE NOCASE
);

CREATE INDEX "IX_KIVOWeightHistory_EmployeeNo" ON "KIVOWeightHistory" ("EmployeeNo");

CREATE TABLE "Department" (
  "DepartmentNo" varchar(10) COLLATE NOCASE NOT NULL,
  "DepartmentName" varchar(100) COLLATE NOCASE,
  CONSTRAINT "PK_Department" PRIMARY KEY ("DepartmentNo")
);

CREATE TABLE "EmployeePositionTree" (
  "ID" integer NOT NULL,
  "PositionName" varchar(100) COLLATE NOCASE,
  CONSTRAINT "PK_EmployeePositionTree" PRIMARY KEY ("ID")
);

CREATE TABLE "KIVOExamination" (
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "Date" datetime,
  "EmployeeNo" varchar(20) COLLATE NOCASE,
  "Symptoms" text COLLATE NOCASE,
  "PastMedicalStory" text COLLATE NOCASE,
  "PersonalHistoryHabits" text COLLATE NOCASE,
  "PhysicalExamination" text COLLATE NOCASE,
  "FamilyHistory" text COLLATE NOCASE,
  "DiagnosisID" integer,
  "Treatment" text COLLATE NOCASE,
  "InitialSpecialExaminations" text COLLATE NOCASE,
  "FollowUpProgressNotes" text COLLATE NOCASE,
  "FutherVisit" datetime,
  "PhysicianID" integer,
  "CategoryID" integer
);

CREATE INDEX "IX_KIVOExamination_CategoryID_ID" ON "KIVOExamination" ("CategoryID", "ID");

CREATE INDEX "IX_KIVOExamination_EmployeeNo_Date" ON "KIVOExamination" ("EmployeeNo", "Date");

CREATE INDEX "IX_KIVOExamination_FutherVisit" ON "KIVOExamination" ("FutherVisit");

CREATE TABLE "KIVOExaminationCategory" (
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "PARENT_ID" integer,
  "Category" varchar(150) COLLATE NOCASE
);

CREATE INDEX "IX_KIVOExaminationCategory_PARENT_ID" ON "KIVOExaminationCategory" ("PARENT_ID");

CREATE TABLE "KIVOExaminationSymptom" (
  "ExaminationID" integer NOT NULL,
  "SymptomID" integer NOT NULL,
  "Remarks" varchar(200) COLLATE NOCASE,
  "RowKey" integer PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX "IX_KIVOExaminationSymptom_ExaminationID" ON "KIVOExaminationSymptom" ("ExaminationID");

CREATE TABLE "KIVODisease" (
  "ID" integer NOT NULL,
  "Description" varchar(255) COLLATE NOCASE,
  "IDC10Code" varchar(20) COLLATE NOCASE,
  "GroupCode" varchar(20) COLLATE NOCASE,
  "ClinicalFeatures" text COLLATE NOCASE,
  "Transmission" text COLLATE NOCASE,
  "Diagnosis" text COLLATE NOCASE,
  "Treatment" text COLLATE NOCASE,
  "Prevention" text COLLATE NOCASE,
  "AdditionalInfo" text COLLATE NOCASE,
  "Common" bit,
  CONSTRAINT "PK_KIVODisease" PRIMARY KEY ("ID")
);

CREATE INDEX "IX_KIVODisease_Description" ON "KIVODisease" ("Description");

CREATE TABLE "KIVOSymptom" (
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "SymptomDescription" varchar(200) COLLATE NOCASE
);

CREATE TABLE "KIVOMedication" (
  "ID" integer NOT NULL,
  "MedicationName" varchar(100) COLLATE NOCASE,
  "GenericName" varchar(100) COLLATE NOCASE,
  "BrandName" varchar(100) COLLATE NOCASE,
  "DrugClassAndMechanism" text COLLATE NOCASE,
  "GenericAvailable" bit,
  "Prescription" bit,
  "Storage" varchar(100) COLLATE NOCASE,
  "PrescribedFor" varchar(100) COLLATE NOCASE,
  "Dosing" varchar(100) COLLATE NOCASE,
  "DrugInteractions" text COLLATE NOCASE,
  "PregnancyNursingMothers" text COLLATE NOCASE,
  "SideEffectsPrecautions" text COLLATE NOCASE,
  CONSTRAINT "PK_KIVOMedication" PRIMARY KEY ("ID")
);

CREATE TABLE "KIVOMedicalTestItem" (
  "ItemID" integer NOT NULL,
  "TestItemDescription" varchar(200) COLLATE NOCASE,
  "TestID" integer,
  "Common" bit,
  "Unit" varchar(50) COLLATE NOCASE,
  "MinNormalValue" double precision,
  "MaxNormalValue" double precision,
  "Remarks" text COLLATE NOCASE,
  CONSTRAINT "PK_KIVOMedicalTestItem" PRIMARY KEY ("ItemID")
);

CREATE TABLE "KIVOMedicalTest" (
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "TestDescription" varchar(100) COLLATE NOCASE,
  "HideItemValues" bit
);

CREATE TABLE "KIVOMedicalTestDetail" (
  "ID" integer NOT NULL,
  "ItemID" integer NOT NULL,
  "Remarks" varchar(100) COLLATE NOCASE,
  "RowKey" integer PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX "IX_KIVOMedicalTestDetail_ID" ON "KIVOMedicalTestDetail" ("ID");

CREATE TABLE "KIVOPhysician" (
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "FullName" varchar(100) COLLATE NOCASE,
  "Title" varchar(20) COLLATE NOCASE,
  "SpecialityID" integer,
  "Degree" varchar(50) COLLATE NOCASE,
  "MedicarePIN" varchar(50) COLLATE NOCASE,
  "ChampusPIN" varchar(50) COLLATE NOCASE,
  "OtherPIN" varchar(50) COLLATE NOCASE,
  "Phone1" varchar(50) COLLATE NOCASE,
  "Phone2" varchar(50) COLLATE NOCASE,
  "Email" varchar(50) COLLATE NOCASE,
  "Notes" text COLLATE NOCASE
);

CREATE TABLE "KIVOSpeciality" (
  "ID" integer NOT NULL,
  "Speciality" varchar(100) COLLATE NOCASE,
  CONSTRAINT "PK_KIVOSpeciality" PRIMARY KEY ("ID")
);

CREATE TABLE "KIVOInsuranceCompany" (
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "CompanyTitle" varchar(100) COLLATE NOCASE,
  "ContactPerson" varchar(50) COLLATE NOCASE,
  "Address" varchar(255) COLLATE NOCASE,
  "Phone1" varchar(50) COLLATE NOCASE,
  "Phone2" varchar(50) COLLATE NOCASE,
  "Fax" varchar(50) COLLATE NOCASE
);

CREATE TABLE "KIVOPrescription" (
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "ExaminationID" integer,
  "Pharmacy" varchar(100) COLLATE NOCASE,
  "Date" datetime
);

CREATE INDEX "IX_KIVOPrescription_ExaminationID" ON "KIVOPrescription" ("ExaminationID");

CREATE TABLE "KIVOPrescriptionDetail" (
  "PrescriptionID" integer,
  "MedicationID" integer NOT NULL,
  "Intake" varchar(100) COLLATE NOCASE,
  "Route" varchar(100) COLLATE NOCASE,
  "Frequency" varchar(100) COLLATE NOCASE,
  "Duration" varchar(100) COLLATE NOCASE,
  "Start" datetime,
  "Ending" datetime,
  "Quantity" double precision,
  "Remarks" text COLLATE NOCASE,
  "RowKey" integer PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX "IX_KIVOPrescriptionDetail_PrescriptionID" ON "KIVOPrescriptionDetail" ("PrescriptionID");

CREATE TABLE "KIVOExaminationTest" (
  "ExaminationID" integer DEFAULT 0,
  "TestID" integer PRIMARY KEY AUTOINCREMENT,
  "TestDescription" varchar(100) COLLATE NOCASE,
  "Date" datetime NOT NULL,
  "Location" varchar(50) COLLATE NOCASE,
  "Explanation" varchar(200) COLLATE NOCASE
);

CREATE INDEX "IX_KIVOExaminationTest_ExaminationID" ON "KIVOExaminationTest" ("ExaminationID");

CREATE TABLE "KIVOExaminationTestValue" (
  "TestID" integer NOT NULL,
  "TestItemsID" integer NOT NULL,
  "Value" varchar(50) COLLATE NOCASE,
  "RowKey" integer PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX "IX_KIVOExaminationTestValue_TestID" ON "KIVOExaminationTestValue" ("TestID");

CREATE TABLE "KIVOExaminationTestFile" (
  "TestID" integer NOT NULL,
  "FileID" integer PRIMARY KEY AUTOINCREMENT,
  "Description" varchar(100) COLLATE NOCASE,
  "ElectronicFile" blob,
  "FileName" varchar(255) COLLATE NOCASE
);

CREATE INDEX "IX_KIVOExaminationTestFile_TestID" ON "KIVOExaminationTestFile" ("TestID");

CREATE TABLE "Document" (
  "DocumentNo" integer NOT NULL,
  "ReleaseDate" datetime,
  CONSTRAINT "PK_Document" PRIMARY KEY ("DocumentNo")
);
