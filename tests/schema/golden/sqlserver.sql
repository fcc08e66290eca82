SET QUOTED_IDENTIFIER ON;

CREATE TABLE dbo."User" (
  "UserName" nvarchar(60) NOT NULL,
  "Password" nvarchar(128),
  "Expired" bit,
  "FailedLogins" int,
  "LockedUntil" datetime,
  CONSTRAINT "PK_User" PRIMARY KEY ("UserName")
);

CREATE TABLE dbo."KIVOAuthority" (
  "UserName" nvarchar(25) NOT NULL,
  "ScreenName" nvarchar(50) NOT NULL,
  "Authority" nvarchar(50),
  "RowKey" int IDENTITY(1,1) NOT NULL,
  CONSTRAINT "PK_KIVOAuthority" PRIMARY KEY ("RowKey")
);

CREATE UNIQUE INDEX "IX_KIVOAuthority_UserName_ScreenName" ON dbo."KIVOAuthority" ("UserName", "ScreenName");

CREATE TABLE dbo."GLDiary" (
  "RecordDate" datetime NOT NULL,
  "RecordID" int IDENTITY(1,1) NOT NULL,
  "Notes" nvarchar(max),
  CONSTRAINT "PK_GLDiary" PRIMARY KEY ("RecordID")
);

CREATE INDEX "IX_GLDiary_RecordDate_RecordID" ON dbo."GLDiary" ("RecordDate", "RecordID");

CREATE TABLE dbo."MyCompany" (
  "MyCompanyTitle" nvarchar(100) NOT NULL,
  "Address" nvarchar(max),
  "ABN" nvarchar(15),
  "ABNBranch" nvarchar(30),
  "FiscalYear" int,
  "Currency" nvarchar(5),
  "RowKey" int IDENTITY(1,1) NOT NULL,
  "IdleMinutes" int,
  CONSTRAINT "PK_MyCompany" PRIMARY KEY ("RowKey")
);

CREATE TABLE dbo."Employee" (
  "EmployeeNo" nvarchar(20) NOT NULL,
  "FullName" nvarchar(80),
  "HireStartDate" datetime,
  "HireEndDate" datetime,
  "SocialSecurityNo" nvarchar(20),
  "DriverLicenseNo" nvarchar(20),
  "HealthCareNo" nvarchar(20),
  "GroupCode" nvarchar(10),
  "CurrentPositionID" smallint,
  "WageType" nvarchar(10),
  "DepartmentCode" nvarchar(10),
  "Notes" nvarchar(max),
  "MaritalStatus" nvarchar(15),
  "Gender" nvarchar(10),
  "BloodType" nvarchar(10),
  "BirthDate" datetime,
  "Hobbys" nvarchar(max),
  "Street" nvarchar(50),
  "Apartment" nvarchar(30),
  "City" nvarchar(20),
  "State" nvarchar(10),
  "Country" nvarchar(10),
  "Zip" nvarchar(10),
  "OfficePhone" nvarchar(15),
  "PhoneExt" nvarchar(5),
  "HomePhone" nvarchar(15),
  "CellPhone" nvarchar(15),
  "EMail" nvarchar(30),
  "PersonalWebPage" nvarchar(80),
  "EmergencyContactName" nvarchar(80),
  "EmergencyPhone1" nvarchar(10),
  "EmergencyPhone2" nvarchar(10),
  "EmergencyNote" nvarchar(max),
  "Explanation1" nvarchar(max),
  "Explanation2" nvarchar(max),
  "MedicalInformation" nvarchar(max),
  "OtherInformation" nvarchar(max),
  "PhysicianID" int,
  "InsuranceCompanyID" int,
  "PatientCategoryID" int,
  CONSTRAINT "PK_Employee" PRIMARY KEY ("EmployeeNo")
);

CREATE INDEX "IX_Employee_PatientCategoryID_FullName" ON dbo."Employee" ("PatientCategoryID", "FullName");

CREATE INDEX "IX_Employee_FullName" ON dbo."Employee" ("FullName");

CREATE TABLE dbo."KIVOPatientCategory" (
  "ID" int IDENTITY(1,1) NOT NULL,
  "PARENT_ID" int,
  "Category" nvarchar(150),
  CONSTRAINT "PK_KIVOPatientCategory" PRIMARY KEY ("ID")
);

CREATE INDEX "IX_KIVOPatientCategory_PARENT_ID" ON dbo."KIVOPatientCategory" ("PARENT_ID");

CREATE TABLE dbo."KIVOFamilyHistory" (
  "EmployeeNo" nvarchar(20) NOT NULL,
  "FullName" nvarchar(100) NOT NULL,
  "Relation" nvarchar(50),
  "Side" nvarchar(15),
  "Birthdate" datetime,
  "Deceased" bit,
  "Diseases" nvarchar(max),
  "Notes" nvarchar(max),
  "RowKey" int IDENTITY(1,1) NOT NULL,
  CONSTRAINT "PK_KIVOFamilyHistory" PRIMARY KEY ("RowKey")
);

CREATE INDEX "IX_KIVOFamilyHistory_EmployeeNo" ON dbo."KIVOFamilyHistory" ("EmployeeNo");

CREATE TABLE dbo."KIVOPersonalHabits" (
  "EmployeeNo" nvarchar(20) NOT NULL,
  "Stress" nvarchar(10),
  "Alchool" nvarchar(10),
  "FattyFoods" nvarchar(10),
  "Activity" nvarchar(10),
  "Smoking" nvarchar(10),
  "Caffeine" nvarchar(10),
  "Other1" nvarchar(10),
  "Other2" nvarchar(10),
  "RowKey" int IDENTITY(1,1) NOT NULL,
  CONSTRAINT "PK_KIVOPersonalHabits" PRIMARY KEY ("RowKey")
);

CREATE INDEX "IX_KIVOPersonalHabits_EmployeeNo" ON dbo."KIVOPersonalHabits" ("EmployeeNo");

CREATE TABLE dbo."KIVOOrganDonor" (
  "EmployeeNo" nvarchar(20) NOT NULL,
  "AnyPartOfBody" bit,
  "Kidneys" bit,
  "Corneas" bit,
  "Heart" bit,
  "Lungs" bit,
  "Liver" bit,
  "Pancreas" bit,
  "Other" nvarchar(100),
  "Remarks" nvarchar(max),
  "RowKey" int IDENTITY(1,1) NOT NULL,
  CONSTRAINT "PK_KIVOOrganDonor" PRIMARY KEY ("RowKey")
);

CREATE INDEX "IX_KIVOOrganDonor_EmployeeNo" ON dbo."KIVOOrganDonor" ("EmployeeNo");

CREATE TABLE dbo."KIVOBloodPressureHistory" (
  "EmployeeNo" nvarchar(20) NOT NULL,
  "ID" int IDENTITY(1,1) NOT NULL,
  "Date" datetime,
  "Systolic" float,
  "Diastolic" float,
  "Activity" nvarchar(50),
  "Remarks" nvarchar(200),
  CONSTRAINT "PK_KIVOBloodPressureHistory" PRIMARY KEY ("ID")
);

CREATE INDEX "IX_KIVOBloodPressureHistory_EmployeeNo" ON dbo."KIVOBloodPressureHistory" ("EmployeeNo");

CREATE TABLE dbo."KIVOGlucoseHistory" (
  "EmployeeNo" nvarchar(20) NOT NULL,
  "ID" int IDENTITY(1,1) NOT NULL,
  "Date" datetime,
  "Glucose" float,
  "Unit" nvarchar(20),
  "Event" nvarchar(50),
  "Remarks" nvarchar(200),
  CONSTRAINT "PK_KIVOGlucoseHistory" PRIMARY KEY ("ID")
);

CREATE INDEX "IX_KIVOGlucoseHistory_EmployeeNo" ON dbo."KIVOGlucoseHistory" ("EmployeeNo");

CREATE TABLE dbo."KIVOTemperatureHistory" (
  "EmployeeNo" nvarchar(20) NOT NULL,
  "ID" int IDENTITY(1,1) NOT NULL,
  "Date" datetime,
  "Temperature" float,
  "Remarks" nvarchar(200),
  CONSTRAINT "PK_KIVOTemperatureHistory" PRIMARY KEY ("ID")
);

CREATE INDEX "IX_KIVOTemperatureHistory_EmployeeNo" ON dbo."KIVOTemperatureHistory" ("EmployeeNo");

CREATE TABLE dbo."KIVORespiratoryRateHistory" (
  "EmployeeNo" nvarchar(20) NOT NULL,
  "ID" int IDENTITY(1,1) NOT NULL,
  "Date" datetime,
  "Respiratory" int,
  "Pulse" int,
  "Remarks" nvarchar(200),
  CONSTRAINT "PK_KIVORespiratoryRateHistory" PRIMARY KEY ("ID")
);

CREATE INDEX "IX_KIVORespiratoryRateHistory_EmployeeNo" ON dbo."KIVORespiratoryRateHistory" ("EmployeeNo");

CREATE TABLE dbo."KIVOWeightHistory" (
  "EmployeeNo" nvarchar(20) NOT NULL,
  "ID" int IDENTITY(1,1) NOT NULL,
  "Date" datetime,
  "Weight" float,
  "Remarks" nvarchar(200),
  CONSTRAINT "PK_KIVOWeightHistory" PRIMARY KEY ("ID")
);

CREATE INDEX "IX_KIVOWeightHistory_EmployeeNo" ON dbo."KIVOWeightHistory" ("EmployeeNo");

CREATE TABLE dbo."Department" (
  "DepartmentNo" nvarchar(10) NOT NULL,
  "DepartmentName" nvarchar(100),
  CONSTRAINT "PK_Department" PRIMARY KEY ("DepartmentNo")
);

CREATE TABLE dbo."EmployeePositionTree" (
  "ID" int NOT NULL,
  "PositionName" nvarchar(100),
  CONSTRAINT "PK_EmployeePositionTree" PRIMARY KEY ("ID")
);

CREATE TABLE dbo."KIVOExamination" (
  "ID" int IDENTITY(1,1) NOT NULL,
  "Date" datetime,
  "EmployeeNo" nvarchar(20),
  "Symptoms" nvarchar(max),
  "PastMedicalStory" nvarchar(max),
  "PersonalHistoryHabits" nvarchar(max),
  "PhysicalExamination" nvarchar(max),
  "FamilyHistory" nvarchar(max),
  "DiagnosisID" int,
  "Treatment" nvarchar(max),
  "InitialSpecialExaminations" nvarchar(max),
  "FollowUpProgressNotes" nvarchar(max),
  "FutherVisit" datetime,
  "PhysicianID" int,
  "CategoryID" int,
  CONSTRAINT "PK_KIVOExamination" PRIMARY KEY ("ID")
);

CREATE INDEX "IX_KIVOExamination_CategoryID_ID" ON dbo."KIVOExamination" ("CategoryID", "ID");

CREATE INDEX "IX_KIVOExamination_EmployeeNo_Date" ON dbo."KIVOExamination" ("EmployeeNo", "Date");

CREATE INDEX "IX_KIVOExamination_FutherVisit" ON dbo."KIVOExamination" ("FutherVisit");

CREATE INDEX "IX_KIVOExamination_DiagnosisID" ON dbo."KIVOExamination" ("DiagnosisID");

CREATE INDEX "IX_KIVOExamination_Date_ID" ON dbo."KIVOExamination" ("Date", "ID");

CREATE TABLE dbo."KIVOExaminationCategory" (
  "ID" int IDENTITY(1,1) NOT NULL,
  "PARENT_ID" int,
  "Category" nvarchar(150),
  CONSTRAINT "PK_KIVOExaminationCategory" PRIMARY KEY ("ID")
);

CREATE INDEX "IX_KIVOExaminationCategory_PARENT_ID" ON dbo."KIVOExaminationCategory" ("PARENT_ID");

CREATE TABLE dbo."KIVOExaminationSymptom" (
  "ExaminationID" int NOT NULL,
  "SymptomID" int NOT NULL,
  "Remarks" nvarchar(200),
  "RowKey" int IDENTITY(1,1) NOT NULL,
  CONSTRAINT "PK_KIVOExaminationSymptom" PRIMARY KEY ("RowKey")
);

CREATE INDEX "IX_KIVOExaminationSymptom_ExaminationID" ON dbo."KIVOExaminationSymptom" ("ExaminationID");

CREATE TABLE dbo."KIVODisease" (
  "ID" int NOT NULL,
  "Description" nvarchar(255),
  "IDC10Code" nvarchar(20),
  "GroupCode" nvarchar(20),
  "ClinicalFeatures" nvarchar(max),
  "Transmission" nvarchar(max),
  "Diagnosis" nvarchar(max),
  "Treatment" nvarchar(max),
  "Prevention" nvarchar(max),
  "AdditionalInfo" nvarchar(max),
  "Common" bit,
  CONSTRAINT "PK_KIVODisease" PRIMARY KEY ("ID")
);

CREATE INDEX "IX_KIVODisease_Description" ON dbo."KIVODisease" ("Description");

CREATE TABLE dbo."KIVOSymptom" (
  "ID" int IDENTITY(1,1) NOT NULL,
  "SymptomDescription" nvarchar(200),
  CONSTRAINT "PK_KIVOSymptom" PRIMARY KEY ("ID")
);

CREATE TABLE dbo."KIVOMedication" (
  "ID" int NOT NULL,
  "MedicationName" nvarchar(100),
  "GenericName" nvarchar(100),
  "BrandName" nvarchar(100),
  "DrugClassAndMechanism" nvarchar(max),
  "GenericAvailable" bit,
  "Prescription" bit,
  "Storage" nvarchar(100),
  "PrescribedFor" nvarchar(100),
  "Dosing" nvarchar(100),
  "DrugInteractions" nvarchar(max),
  "PregnancyNursingMothers" nvarchar(max),
  "SideEffectsPrecautions" nvarchar(max),
  CONSTRAINT "PK_KIVOMedication" PRIMARY KEY ("ID")
);

CREATE TABLE dbo."KIVOMedicalTestItem" (
  "ItemID" int NOT NULL,
  "TestItemDescription" nvarchar(200),
  "TestID" int,
  "Common" bit,
  "Unit" nvarchar(50),
  "MinNormalValue" float,
  "MaxNormalValue" float,
  "Remarks" nvarchar(max),
  CONSTRAINT "PK_KIVOMedicalTestItem" PRIMARY KEY ("ItemID")
);

CREATE TABLE dbo."KIVOMedicalTest" (
  "ID" int IDENTITY(1,1) NOT NULL,
  "TestDescription" nvarchar(100),
  "HideItemValues" bit,
  CONSTRAINT "PK_KIVOMedicalTest" PRIMARY KEY ("ID")
);

CREATE TABLE dbo."KIVOMedicalTestDetail" (
  "ID" int NOT NULL,
  "ItemID" int NOT NULL,
  "Remarks" nvarchar(100),
  "RowKey" int IDENTITY(1,1) NOT NULL,
  CONSTRAINT "PK_KIVOMedicalTestDetail" PRIMARY KEY ("RowKey")
);

CREATE INDEX "IX_KIVOMedicalTestDetail_ID" ON dbo."KIVOMedicalTestDetail" ("ID");

CREATE TABLE dbo."KIVOPhysician" (
  "ID" int IDENTITY(1,1) NOT NULL,
  "FullName" nvarchar(100),
  "Title" nvarchar(20),
  "SpecialityID" int,
  "Degree" nvarchar(50),
  "MedicarePIN" nvarchar(50),
  "ChampusPIN" nvarchar(50),
  "OtherPIN" nvarchar(50),
  "Phone1" nvarchar(50),
  "Phone2" nvarchar(50),
  "Email" nvarchar(50),
  "Notes" nvarchar(max),
  CONSTRAINT "PK_KIVOPhysician" PRIMARY KEY ("ID")
);

CREATE TABLE dbo."KIVOSpeciality" (
  "ID" int NOT NULL,
  "Speciality" nvarchar(100),
  CONSTRAINT "PK_KIVOSpeciality" PRIMARY KEY ("ID")
);

CREATE TABLE dbo."KIVOInsuranceCompany" (
  "ID" int IDENTITY(1,1) NOT NULL,
  "CompanyTitle" nvarchar(100),
  "ContactPerson" nvarchar(50),
  "Address" nvarchar(255),
  "Phone1" nvarchar(50),
  "Phone2" nvarchar(50),
  "Fax" nvarchar(50),
  CONSTRAINT "PK_KIVOInsuranceCompany" PRIMARY KEY ("ID")
);

CREATE TABLE dbo."KIVOPrescription" (
  "ID" int IDENTITY(1,1) NOT NULL,
  "ExaminationID" int,
  "Pharmacy" nvarchar(100),
  "Date" datetime,
  CONSTRAINT "PK_KIVOPrescription" PRIMARY KEY ("ID")
);

CREATE INDEX "IX_KIVOPrescription_ExaminationID" ON dbo."KIVOPrescription" ("ExaminationID");

CREATE INDEX "IX_KIVOPrescription_Date_ID" ON dbo."KIVOPrescription" ("Date", "ID");

CREATE TABLE dbo."KIVOPrescriptionDetail" (
  "PrescriptionID" int,
  "MedicationID" int NOT NULL,
  "Intake" nvarchar(100),
  "Route" nvarchar(100),
  "Frequency" nvarchar(100),
  "Duration" nvarchar(100),
  "Start" datetime,
  "Ending" datetime,
  "Quantity" float,
  "Remarks" nvarchar(max),
  "RowKey" int IDENTITY(1,1) NOT NULL,
  CONSTRAINT "PK_KIVOPrescriptionDetail" PRIMARY KEY ("RowKey")
);

CREATE INDEX "IX_KIVOPrescriptionDetail_PrescriptionID" ON dbo."KIVOPrescriptionDetail" ("PrescriptionID");

CREATE TABLE dbo."KIVOExaminationTest" (
  "ExaminationID" int DEFAULT 0,
  "TestID" int IDENTITY(1,1) NOT NULL,
  "TestDescription" nvarchar(100),
  "Date" datetime NOT NULL,
  "Location" nvarchar(50),
  "Explanation" nvarchar(200),
  CONSTRAINT "PK_KIVOExaminationTest" PRIMARY KEY ("TestID")
);

CREATE INDEX "IX_KIVOExaminationTest_ExaminationID" ON dbo."KIVOExaminationTest" ("ExaminationID");

CREATE INDEX "IX_KIVOExaminationTest_Date_TestID" ON dbo."KIVOExaminationTest" ("Date", "TestID");

CREATE TABLE dbo."KIVOExaminationTestValue" (
  "TestID" int NOT NULL,
  "TestItemsID" int NOT NULL,
  "Value" nvarchar(50),
  "RowKey" int IDENTITY(1,1) NOT NULL,
  CONSTRAINT "PK_KIVOExaminationTestValue" PRIMARY KEY ("RowKey")
);

CREATE INDEX "IX_KIVOExaminationTestValue_TestID" ON dbo."KIVOExaminationTestValue" ("TestID");

CREATE TABLE dbo."KIVOExaminationTestFile" (
  "TestID" int NOT NULL,
  "FileID" int IDENTITY(1,1) NOT NULL,
  "Description" nvarchar(100),
  "ElectronicFile" varbinary(max),
  "FileName" nvarchar(255),
  CONSTRAINT "PK_KIVOExaminationTestFile" PRIMARY KEY ("FileID")
);

CREATE INDEX "IX_KIVOExaminationTestFile_TestID" ON dbo."KIVOExaminationTestFile" ("TestID");

CREATE TABLE dbo."Document" (
  "DocumentNo" int NOT NULL,
  "ReleaseDate" datetime,
  CONSTRAINT "PK_Document" PRIMARY KEY ("DocumentNo")
);

CREATE TABLE dbo."AuditTrail" (
  "ID" int IDENTITY(1,1) NOT NULL,
  "ChangedAt" nvarchar(23),
  "UserName" nvarchar(128),
  "Workstation" nvarchar(255),
  "TableName" nvarchar(50),
  "RowKey" nvarchar(255),
  "Action" nvarchar(8),
  "OldValues" nvarchar(max),
  "NewValues" nvarchar(max),
  "Hash" nvarchar(64),
  CONSTRAINT "PK_AuditTrail" PRIMARY KEY ("ID")
);

CREATE INDEX "IX_AuditTrail_TableName_RowKey" ON dbo."AuditTrail" ("TableName", "RowKey");
