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

CREATE VIRTUAL TABLE "Employee_Keywords" USING fts5("EmployeeNo", "FullName", "HealthCareNo", tokenize = 'trigram case_sensitive 1');

CREATE TRIGGER "Employee_Keywords_insert" AFTER INSERT ON "Employee" BEGIN INSERT INTO "Employee_Keywords"(rowid, "EmployeeNo", "FullName", "HealthCareNo") VALUES (new.rowid, clinara_fold(new."EmployeeNo"), clinara_fold(new."FullName"), clinara_fold(new."HealthCareNo")); END;

CREATE TRIGGER "Employee_Keywords_update" AFTER UPDATE OF "EmployeeNo", "FullName", "HealthCareNo" ON "Employee" BEGIN DELETE FROM "Employee_Keywords" WHERE rowid = old.rowid; INSERT INTO "Employee_Keywords"(rowid, "EmployeeNo", "FullName", "HealthCareNo") VALUES (new.rowid, clinara_fold(new."EmployeeNo"), clinara_fold(new."FullName"), clinara_fold(new."HealthCareNo")); END;

CREATE TRIGGER "Employee_Keywords_delete" AFTER DELETE ON "Employee" BEGIN DELETE FROM "Employee_Keywords" WHERE rowid = old.rowid; END;

INSERT INTO "Employee_Keywords"(rowid, "EmployeeNo", "FullName", "HealthCareNo") SELECT rowid, clinara_fold("EmployeeNo"), clinara_fold("FullName"), clinara_fold("HealthCareNo") FROM "Employee";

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

CREATE INDEX "IX_KIVOExamination_DiagnosisID" ON "KIVOExamination" ("DiagnosisID");

CREATE INDEX "IX_KIVOExamination_Date_ID" ON "KIVOExamination" ("Date", "ID");

CREATE VIRTUAL TABLE "KIVOExamination_Keywords" USING fts5("EmployeeNo", tokenize = 'trigram case_sensitive 1');

CREATE TRIGGER "KIVOExamination_Keywords_insert" AFTER INSERT ON "KIVOExamination" BEGIN INSERT INTO "KIVOExamination_Keywords"(rowid, "EmployeeNo") VALUES (new.rowid, clinara_fold(new."EmployeeNo")); END;

CREATE TRIGGER "KIVOExamination_Keywords_update" AFTER UPDATE OF "EmployeeNo", "ID" ON "KIVOExamination" BEGIN DELETE FROM "KIVOExamination_Keywords" WHERE rowid = old.rowid; INSERT INTO "KIVOExamination_Keywords"(rowid, "EmployeeNo") VALUES (new.rowid, clinara_fold(new."EmployeeNo")); END;

CREATE TRIGGER "KIVOExamination_Keywords_delete" AFTER DELETE ON "KIVOExamination" BEGIN DELETE FROM "KIVOExamination_Keywords" WHERE rowid = old.rowid; END;

INSERT INTO "KIVOExamination_Keywords"(rowid, "EmployeeNo") SELECT rowid, clinara_fold("EmployeeNo") FROM "KIVOExamination";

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

CREATE VIRTUAL TABLE "KIVODisease_Keywords" USING fts5("Description", tokenize = 'trigram case_sensitive 1');

CREATE TRIGGER "KIVODisease_Keywords_insert" AFTER INSERT ON "KIVODisease" BEGIN INSERT INTO "KIVODisease_Keywords"(rowid, "Description") VALUES (new.rowid, clinara_fold(new."Description")); END;

CREATE TRIGGER "KIVODisease_Keywords_update" AFTER UPDATE OF "Description" ON "KIVODisease" BEGIN DELETE FROM "KIVODisease_Keywords" WHERE rowid = old.rowid; INSERT INTO "KIVODisease_Keywords"(rowid, "Description") VALUES (new.rowid, clinara_fold(new."Description")); END;

CREATE TRIGGER "KIVODisease_Keywords_delete" AFTER DELETE ON "KIVODisease" BEGIN DELETE FROM "KIVODisease_Keywords" WHERE rowid = old.rowid; END;

INSERT INTO "KIVODisease_Keywords"(rowid, "Description") SELECT rowid, clinara_fold("Description") FROM "KIVODisease";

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

CREATE INDEX "IX_KIVOPrescription_Date_ID" ON "KIVOPrescription" ("Date", "ID");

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

CREATE INDEX "IX_KIVOExaminationTest_Date_TestID" ON "KIVOExaminationTest" ("Date", "TestID");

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

CREATE TABLE "AuditTrail" (
  "ID" integer PRIMARY KEY AUTOINCREMENT,
  "ChangedAt" varchar(23) COLLATE NOCASE,
  "UserName" varchar(128) COLLATE NOCASE,
  "Workstation" varchar(255) COLLATE NOCASE,
  "TableName" varchar(50) COLLATE NOCASE,
  "RowKey" varchar(255) COLLATE NOCASE,
  "Action" varchar(8) COLLATE NOCASE,
  "OldValues" text COLLATE NOCASE,
  "NewValues" text COLLATE NOCASE,
  "Hash" varchar(64) COLLATE NOCASE
);

CREATE INDEX "IX_AuditTrail_TableName_RowKey" ON "AuditTrail" ("TableName", "RowKey");

CREATE TRIGGER IF NOT EXISTS "AuditChain" AFTER INSERT ON "AuditTrail" BEGIN UPDATE "AuditTrail" SET "Hash" = clinara_audit_hash((SELECT "Hash" FROM "AuditTrail" WHERE "ID" < NEW."ID" ORDER BY "ID" DESC LIMIT 1), NEW."ID", NEW."ChangedAt", NEW."UserName", NEW."Workstation", NEW."TableName", NEW."RowKey", NEW."Action", NEW."OldValues", NEW."NewValues") WHERE "ID" = NEW."ID"; END;

CREATE TRIGGER IF NOT EXISTS "Audit_User_insert" AFTER INSERT ON "User" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'User', coalesce(CAST(NEW."UserName" AS TEXT), ''), 'INSERT', NULL, json_object('UserName', NEW."UserName", 'Password', NEW."Password", 'Expired', NEW."Expired", 'FailedLogins', NEW."FailedLogins", 'LockedUntil', NEW."LockedUntil")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_User_update" AFTER UPDATE ON "User" WHEN OLD."UserName" IS NOT NEW."UserName" OR OLD."Password" IS NOT NEW."Password" OR OLD."Expired" IS NOT NEW."Expired" OR OLD."FailedLogins" IS NOT NEW."FailedLogins" OR OLD."LockedUntil" IS NOT NEW."LockedUntil" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'User', coalesce(CAST(NEW."UserName" AS TEXT), ''), 'UPDATE', json_object('UserName', OLD."UserName", 'Password', OLD."Password", 'Expired', OLD."Expired", 'FailedLogins', OLD."FailedLogins", 'LockedUntil', OLD."LockedUntil"), json_object('UserName', NEW."UserName", 'Password', NEW."Password", 'Expired', NEW."Expired", 'FailedLogins', NEW."FailedLogins", 'LockedUntil', NEW."LockedUntil")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_User_delete" AFTER DELETE ON "User" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'User', coalesce(CAST(OLD."UserName" AS TEXT), ''), 'DELETE', json_object('UserName', OLD."UserName", 'Password', OLD."Password", 'Expired', OLD."Expired", 'FailedLogins', OLD."FailedLogins", 'LockedUntil', OLD."LockedUntil"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOAuthority_insert" AFTER INSERT ON "KIVOAuthority" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOAuthority', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'INSERT', NULL, json_object('UserName', NEW."UserName", 'ScreenName', NEW."ScreenName", 'Authority', NEW."Authority", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOAuthority_update" AFTER UPDATE ON "KIVOAuthority" WHEN OLD."UserName" IS NOT NEW."UserName" OR OLD."ScreenName" IS NOT NEW."ScreenName" OR OLD."Authority" IS NOT NEW."Authority" OR OLD."RowKey" IS NOT NEW."RowKey" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOAuthority', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'UPDATE', json_object('UserName', OLD."UserName", 'ScreenName', OLD."ScreenName", 'Authority', OLD."Authority", 'RowKey', OLD."RowKey"), json_object('UserName', NEW."UserName", 'ScreenName', NEW."ScreenName", 'Authority', NEW."Authority", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOAuthority_delete" AFTER DELETE ON "KIVOAuthority" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOAuthority', coalesce(CAST(OLD."RowKey" AS TEXT), ''), 'DELETE', json_object('UserName', OLD."UserName", 'ScreenName', OLD."ScreenName", 'Authority', OLD."Authority", 'RowKey', OLD."RowKey"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_GLDiary_insert" AFTER INSERT ON "GLDiary" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'GLDiary', coalesce(CAST(NEW."RecordID" AS TEXT), ''), 'INSERT', NULL, json_object('RecordDate', NEW."RecordDate", 'RecordID', NEW."RecordID", 'Notes', NEW."Notes")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_GLDiary_update" AFTER UPDATE ON "GLDiary" WHEN OLD."RecordDate" IS NOT NEW."RecordDate" OR OLD."RecordID" IS NOT NEW."RecordID" OR OLD."Notes" IS NOT NEW."Notes" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'GLDiary', coalesce(CAST(NEW."RecordID" AS TEXT), ''), 'UPDATE', json_object('RecordDate', OLD."RecordDate", 'RecordID', OLD."RecordID", 'Notes', OLD."Notes"), json_object('RecordDate', NEW."RecordDate", 'RecordID', NEW."RecordID", 'Notes', NEW."Notes")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_GLDiary_delete" AFTER DELETE ON "GLDiary" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'GLDiary', coalesce(CAST(OLD."RecordID" AS TEXT), ''), 'DELETE', json_object('RecordDate', OLD."RecordDate", 'RecordID', OLD."RecordID", 'Notes', OLD."Notes"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_MyCompany_insert" AFTER INSERT ON "MyCompany" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'MyCompany', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'INSERT', NULL, json_object('MyCompanyTitle', NEW."MyCompanyTitle", 'Address', NEW."Address", 'ABN', NEW."ABN", 'ABNBranch', NEW."ABNBranch", 'FiscalYear', NEW."FiscalYear", 'Currency', NEW."Currency", 'RowKey', NEW."RowKey", 'IdleMinutes', NEW."IdleMinutes")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_MyCompany_update" AFTER UPDATE ON "MyCompany" WHEN OLD."MyCompanyTitle" IS NOT NEW."MyCompanyTitle" OR OLD."Address" IS NOT NEW."Address" OR OLD."ABN" IS NOT NEW."ABN" OR OLD."ABNBranch" IS NOT NEW."ABNBranch" OR OLD."FiscalYear" IS NOT NEW."FiscalYear" OR OLD."Currency" IS NOT NEW."Currency" OR OLD."RowKey" IS NOT NEW."RowKey" OR OLD."IdleMinutes" IS NOT NEW."IdleMinutes" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'MyCompany', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'UPDATE', json_object('MyCompanyTitle', OLD."MyCompanyTitle", 'Address', OLD."Address", 'ABN', OLD."ABN", 'ABNBranch', OLD."ABNBranch", 'FiscalYear', OLD."FiscalYear", 'Currency', OLD."Currency", 'RowKey', OLD."RowKey", 'IdleMinutes', OLD."IdleMinutes"), json_object('MyCompanyTitle', NEW."MyCompanyTitle", 'Address', NEW."Address", 'ABN', NEW."ABN", 'ABNBranch', NEW."ABNBranch", 'FiscalYear', NEW."FiscalYear", 'Currency', NEW."Currency", 'RowKey', NEW."RowKey", 'IdleMinutes', NEW."IdleMinutes")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_MyCompany_delete" AFTER DELETE ON "MyCompany" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'MyCompany', coalesce(CAST(OLD."RowKey" AS TEXT), ''), 'DELETE', json_object('MyCompanyTitle', OLD."MyCompanyTitle", 'Address', OLD."Address", 'ABN', OLD."ABN", 'ABNBranch', OLD."ABNBranch", 'FiscalYear', OLD."FiscalYear", 'Currency', OLD."Currency", 'RowKey', OLD."RowKey", 'IdleMinutes', OLD."IdleMinutes"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_Employee_insert" AFTER INSERT ON "Employee" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'Employee', coalesce(CAST(NEW."EmployeeNo" AS TEXT), ''), 'INSERT', NULL, json_object('EmployeeNo', NEW."EmployeeNo", 'FullName', NEW."FullName", 'HireStartDate', NEW."HireStartDate", 'HireEndDate', NEW."HireEndDate", 'SocialSecurityNo', NEW."SocialSecurityNo", 'DriverLicenseNo', NEW."DriverLicenseNo", 'HealthCareNo', NEW."HealthCareNo", 'GroupCode', NEW."GroupCode", 'CurrentPositionID', NEW."CurrentPositionID", 'WageType', NEW."WageType", 'DepartmentCode', NEW."DepartmentCode", 'Notes', NEW."Notes", 'MaritalStatus', NEW."MaritalStatus", 'Gender', NEW."Gender", 'BloodType', NEW."BloodType", 'BirthDate', NEW."BirthDate", 'Hobbys', NEW."Hobbys", 'Street', NEW."Street", 'Apartment', NEW."Apartment", 'City', NEW."City", 'State', NEW."State", 'Country', NEW."Country", 'Zip', NEW."Zip", 'OfficePhone', NEW."OfficePhone", 'PhoneExt', NEW."PhoneExt", 'HomePhone', NEW."HomePhone", 'CellPhone', NEW."CellPhone", 'EMail', NEW."EMail", 'PersonalWebPage', NEW."PersonalWebPage", 'EmergencyContactName', NEW."EmergencyContactName", 'EmergencyPhone1', NEW."EmergencyPhone1", 'EmergencyPhone2', NEW."EmergencyPhone2", 'EmergencyNote', NEW."EmergencyNote", 'Explanation1', NEW."Explanation1", 'Explanation2', NEW."Explanation2", 'MedicalInformation', NEW."MedicalInformation", 'OtherInformation', NEW."OtherInformation", 'PhysicianID', NEW."PhysicianID", 'InsuranceCompanyID', NEW."InsuranceCompanyID", 'PatientCategoryID', NEW."PatientCategoryID")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_Employee_update" AFTER UPDATE ON "Employee" WHEN OLD."EmployeeNo" IS NOT NEW."EmployeeNo" OR OLD."FullName" IS NOT NEW."FullName" OR OLD."HireStartDate" IS NOT NEW."HireStartDate" OR OLD."HireEndDate" IS NOT NEW."HireEndDate" OR OLD."SocialSecurityNo" IS NOT NEW."SocialSecurityNo" OR OLD."DriverLicenseNo" IS NOT NEW."DriverLicenseNo" OR OLD."HealthCareNo" IS NOT NEW."HealthCareNo" OR OLD."GroupCode" IS NOT NEW."GroupCode" OR OLD."CurrentPositionID" IS NOT NEW."CurrentPositionID" OR OLD."WageType" IS NOT NEW."WageType" OR OLD."DepartmentCode" IS NOT NEW."DepartmentCode" OR OLD."Notes" IS NOT NEW."Notes" OR OLD."MaritalStatus" IS NOT NEW."MaritalStatus" OR OLD."Gender" IS NOT NEW."Gender" OR OLD."BloodType" IS NOT NEW."BloodType" OR OLD."BirthDate" IS NOT NEW."BirthDate" OR OLD."Hobbys" IS NOT NEW."Hobbys" OR OLD."Street" IS NOT NEW."Street" OR OLD."Apartment" IS NOT NEW."Apartment" OR OLD."City" IS NOT NEW."City" OR OLD."State" IS NOT NEW."State" OR OLD."Country" IS NOT NEW."Country" OR OLD."Zip" IS NOT NEW."Zip" OR OLD."OfficePhone" IS NOT NEW."OfficePhone" OR OLD."PhoneExt" IS NOT NEW."PhoneExt" OR OLD."HomePhone" IS NOT NEW."HomePhone" OR OLD."CellPhone" IS NOT NEW."CellPhone" OR OLD."EMail" IS NOT NEW."EMail" OR OLD."PersonalWebPage" IS NOT NEW."PersonalWebPage" OR OLD."EmergencyContactName" IS NOT NEW."EmergencyContactName" OR OLD."EmergencyPhone1" IS NOT NEW."EmergencyPhone1" OR OLD."EmergencyPhone2" IS NOT NEW."EmergencyPhone2" OR OLD."EmergencyNote" IS NOT NEW."EmergencyNote" OR OLD."Explanation1" IS NOT NEW."Explanation1" OR OLD."Explanation2" IS NOT NEW."Explanation2" OR OLD."MedicalInformation" IS NOT NEW."MedicalInformation" OR OLD."OtherInformation" IS NOT NEW."OtherInformation" OR OLD."PhysicianID" IS NOT NEW."PhysicianID" OR OLD."InsuranceCompanyID" IS NOT NEW."InsuranceCompanyID" OR OLD."PatientCategoryID" IS NOT NEW."PatientCategoryID" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'Employee', coalesce(CAST(NEW."EmployeeNo" AS TEXT), ''), 'UPDATE', json_object('EmployeeNo', OLD."EmployeeNo", 'FullName', OLD."FullName", 'HireStartDate', OLD."HireStartDate", 'HireEndDate', OLD."HireEndDate", 'SocialSecurityNo', OLD."SocialSecurityNo", 'DriverLicenseNo', OLD."DriverLicenseNo", 'HealthCareNo', OLD."HealthCareNo", 'GroupCode', OLD."GroupCode", 'CurrentPositionID', OLD."CurrentPositionID", 'WageType', OLD."WageType", 'DepartmentCode', OLD."DepartmentCode", 'Notes', OLD."Notes", 'MaritalStatus', OLD."MaritalStatus", 'Gender', OLD."Gender", 'BloodType', OLD."BloodType", 'BirthDate', OLD."BirthDate", 'Hobbys', OLD."Hobbys", 'Street', OLD."Street", 'Apartment', OLD."Apartment", 'City', OLD."City", 'State', OLD."State", 'Country', OLD."Country", 'Zip', OLD."Zip", 'OfficePhone', OLD."OfficePhone", 'PhoneExt', OLD."PhoneExt", 'HomePhone', OLD."HomePhone", 'CellPhone', OLD."CellPhone", 'EMail', OLD."EMail", 'PersonalWebPage', OLD."PersonalWebPage", 'EmergencyContactName', OLD."EmergencyContactName", 'EmergencyPhone1', OLD."EmergencyPhone1", 'EmergencyPhone2', OLD."EmergencyPhone2", 'EmergencyNote', OLD."EmergencyNote", 'Explanation1', OLD."Explanation1", 'Explanation2', OLD."Explanation2", 'MedicalInformation', OLD."MedicalInformation", 'OtherInformation', OLD."OtherInformation", 'PhysicianID', OLD."PhysicianID", 'InsuranceCompanyID', OLD."InsuranceCompanyID", 'PatientCategoryID', OLD."PatientCategoryID"), json_object('EmployeeNo', NEW."EmployeeNo", 'FullName', NEW."FullName", 'HireStartDate', NEW."HireStartDate", 'HireEndDate', NEW."HireEndDate", 'SocialSecurityNo', NEW."SocialSecurityNo", 'DriverLicenseNo', NEW."DriverLicenseNo", 'HealthCareNo', NEW."HealthCareNo", 'GroupCode', NEW."GroupCode", 'CurrentPositionID', NEW."CurrentPositionID", 'WageType', NEW."WageType", 'DepartmentCode', NEW."DepartmentCode", 'Notes', NEW."Notes", 'MaritalStatus', NEW."MaritalStatus", 'Gender', NEW."Gender", 'BloodType', NEW."BloodType", 'BirthDate', NEW."BirthDate", 'Hobbys', NEW."Hobbys", 'Street', NEW."Street", 'Apartment', NEW."Apartment", 'City', NEW."City", 'State', NEW."State", 'Country', NEW."Country", 'Zip', NEW."Zip", 'OfficePhone', NEW."OfficePhone", 'PhoneExt', NEW."PhoneExt", 'HomePhone', NEW."HomePhone", 'CellPhone', NEW."CellPhone", 'EMail', NEW."EMail", 'PersonalWebPage', NEW."PersonalWebPage", 'EmergencyContactName', NEW."EmergencyContactName", 'EmergencyPhone1', NEW."EmergencyPhone1", 'EmergencyPhone2', NEW."EmergencyPhone2", 'EmergencyNote', NEW."EmergencyNote", 'Explanation1', NEW."Explanation1", 'Explanation2', NEW."Explanation2", 'MedicalInformation', NEW."MedicalInformation", 'OtherInformation', NEW."OtherInformation", 'PhysicianID', NEW."PhysicianID", 'InsuranceCompanyID', NEW."InsuranceCompanyID", 'PatientCategoryID', NEW."PatientCategoryID")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_Employee_delete" AFTER DELETE ON "Employee" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'Employee', coalesce(CAST(OLD."EmployeeNo" AS TEXT), ''), 'DELETE', json_object('EmployeeNo', OLD."EmployeeNo", 'FullName', OLD."FullName", 'HireStartDate', OLD."HireStartDate", 'HireEndDate', OLD."HireEndDate", 'SocialSecurityNo', OLD."SocialSecurityNo", 'DriverLicenseNo', OLD."DriverLicenseNo", 'HealthCareNo', OLD."HealthCareNo", 'GroupCode', OLD."GroupCode", 'CurrentPositionID', OLD."CurrentPositionID", 'WageType', OLD."WageType", 'DepartmentCode', OLD."DepartmentCode", 'Notes', OLD."Notes", 'MaritalStatus', OLD."MaritalStatus", 'Gender', OLD."Gender", 'BloodType', OLD."BloodType", 'BirthDate', OLD."BirthDate", 'Hobbys', OLD."Hobbys", 'Street', OLD."Street", 'Apartment', OLD."Apartment", 'City', OLD."City", 'State', OLD."State", 'Country', OLD."Country", 'Zip', OLD."Zip", 'OfficePhone', OLD."OfficePhone", 'PhoneExt', OLD."PhoneExt", 'HomePhone', OLD."HomePhone", 'CellPhone', OLD."CellPhone", 'EMail', OLD."EMail", 'PersonalWebPage', OLD."PersonalWebPage", 'EmergencyContactName', OLD."EmergencyContactName", 'EmergencyPhone1', OLD."EmergencyPhone1", 'EmergencyPhone2', OLD."EmergencyPhone2", 'EmergencyNote', OLD."EmergencyNote", 'Explanation1', OLD."Explanation1", 'Explanation2', OLD."Explanation2", 'MedicalInformation', OLD."MedicalInformation", 'OtherInformation', OLD."OtherInformation", 'PhysicianID', OLD."PhysicianID", 'InsuranceCompanyID', OLD."InsuranceCompanyID", 'PatientCategoryID', OLD."PatientCategoryID"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPatientCategory_insert" AFTER INSERT ON "KIVOPatientCategory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPatientCategory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'PARENT_ID', NEW."PARENT_ID", 'Category', NEW."Category")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPatientCategory_update" AFTER UPDATE ON "KIVOPatientCategory" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."PARENT_ID" IS NOT NEW."PARENT_ID" OR OLD."Category" IS NOT NEW."Category" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPatientCategory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'PARENT_ID', OLD."PARENT_ID", 'Category', OLD."Category"), json_object('ID', NEW."ID", 'PARENT_ID', NEW."PARENT_ID", 'Category', NEW."Category")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPatientCategory_delete" AFTER DELETE ON "KIVOPatientCategory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPatientCategory', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'PARENT_ID', OLD."PARENT_ID", 'Category', OLD."Category"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOFamilyHistory_insert" AFTER INSERT ON "KIVOFamilyHistory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOFamilyHistory', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'INSERT', NULL, json_object('EmployeeNo', NEW."EmployeeNo", 'FullName', NEW."FullName", 'Relation', NEW."Relation", 'Side', NEW."Side", 'Birthdate', NEW."Birthdate", 'Deceased', NEW."Deceased", 'Diseases', NEW."Diseases", 'Notes', NEW."Notes", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOFamilyHistory_update" AFTER UPDATE ON "KIVOFamilyHistory" WHEN OLD."EmployeeNo" IS NOT NEW."EmployeeNo" OR OLD."FullName" IS NOT NEW."FullName" OR OLD."Relation" IS NOT NEW."Relation" OR OLD."Side" IS NOT NEW."Side" OR OLD."Birthdate" IS NOT NEW."Birthdate" OR OLD."Deceased" IS NOT NEW."Deceased" OR OLD."Diseases" IS NOT NEW."Diseases" OR OLD."Notes" IS NOT NEW."Notes" OR OLD."RowKey" IS NOT NEW."RowKey" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOFamilyHistory', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'UPDATE', json_object('EmployeeNo', OLD."EmployeeNo", 'FullName', OLD."FullName", 'Relation', OLD."Relation", 'Side', OLD."Side", 'Birthdate', OLD."Birthdate", 'Deceased', OLD."Deceased", 'Diseases', OLD."Diseases", 'Notes', OLD."Notes", 'RowKey', OLD."RowKey"), json_object('EmployeeNo', NEW."EmployeeNo", 'FullName', NEW."FullName", 'Relation', NEW."Relation", 'Side', NEW."Side", 'Birthdate', NEW."Birthdate", 'Deceased', NEW."Deceased", 'Diseases', NEW."Diseases", 'Notes', NEW."Notes", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOFamilyHistory_delete" AFTER DELETE ON "KIVOFamilyHistory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOFamilyHistory', coalesce(CAST(OLD."RowKey" AS TEXT), ''), 'DELETE', json_object('EmployeeNo', OLD."EmployeeNo", 'FullName', OLD."FullName", 'Relation', OLD."Relation", 'Side', OLD."Side", 'Birthdate', OLD."Birthdate", 'Deceased', OLD."Deceased", 'Diseases', OLD."Diseases", 'Notes', OLD."Notes", 'RowKey', OLD."RowKey"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPersonalHabits_insert" AFTER INSERT ON "KIVOPersonalHabits" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPersonalHabits', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'INSERT', NULL, json_object('EmployeeNo', NEW."EmployeeNo", 'Stress', NEW."Stress", 'Alchool', NEW."Alchool", 'FattyFoods', NEW."FattyFoods", 'Activity', NEW."Activity", 'Smoking', NEW."Smoking", 'Caffeine', NEW."Caffeine", 'Other1', NEW."Other1", 'Other2', NEW."Other2", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPersonalHabits_update" AFTER UPDATE ON "KIVOPersonalHabits" WHEN OLD."EmployeeNo" IS NOT NEW."EmployeeNo" OR OLD."Stress" IS NOT NEW."Stress" OR OLD."Alchool" IS NOT NEW."Alchool" OR OLD."FattyFoods" IS NOT NEW."FattyFoods" OR OLD."Activity" IS NOT NEW."Activity" OR OLD."Smoking" IS NOT NEW."Smoking" OR OLD."Caffeine" IS NOT NEW."Caffeine" OR OLD."Other1" IS NOT NEW."Other1" OR OLD."Other2" IS NOT NEW."Other2" OR OLD."RowKey" IS NOT NEW."RowKey" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPersonalHabits', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'UPDATE', json_object('EmployeeNo', OLD."EmployeeNo", 'Stress', OLD."Stress", 'Alchool', OLD."Alchool", 'FattyFoods', OLD."FattyFoods", 'Activity', OLD."Activity", 'Smoking', OLD."Smoking", 'Caffeine', OLD."Caffeine", 'Other1', OLD."Other1", 'Other2', OLD."Other2", 'RowKey', OLD."RowKey"), json_object('EmployeeNo', NEW."EmployeeNo", 'Stress', NEW."Stress", 'Alchool', NEW."Alchool", 'FattyFoods', NEW."FattyFoods", 'Activity', NEW."Activity", 'Smoking', NEW."Smoking", 'Caffeine', NEW."Caffeine", 'Other1', NEW."Other1", 'Other2', NEW."Other2", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPersonalHabits_delete" AFTER DELETE ON "KIVOPersonalHabits" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPersonalHabits', coalesce(CAST(OLD."RowKey" AS TEXT), ''), 'DELETE', json_object('EmployeeNo', OLD."EmployeeNo", 'Stress', OLD."Stress", 'Alchool', OLD."Alchool", 'FattyFoods', OLD."FattyFoods", 'Activity', OLD."Activity", 'Smoking', OLD."Smoking", 'Caffeine', OLD."Caffeine", 'Other1', OLD."Other1", 'Other2', OLD."Other2", 'RowKey', OLD."RowKey"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOOrganDonor_insert" AFTER INSERT ON "KIVOOrganDonor" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOOrganDonor', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'INSERT', NULL, json_object('EmployeeNo', NEW."EmployeeNo", 'AnyPartOfBody', NEW."AnyPartOfBody", 'Kidneys', NEW."Kidneys", 'Corneas', NEW."Corneas", 'Heart', NEW."Heart", 'Lungs', NEW."Lungs", 'Liver', NEW."Liver", 'Pancreas', NEW."Pancreas", 'Other', NEW."Other", 'Remarks', NEW."Remarks", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOOrganDonor_update" AFTER UPDATE ON "KIVOOrganDonor" WHEN OLD."EmployeeNo" IS NOT NEW."EmployeeNo" OR OLD."AnyPartOfBody" IS NOT NEW."AnyPartOfBody" OR OLD."Kidneys" IS NOT NEW."Kidneys" OR OLD."Corneas" IS NOT NEW."Corneas" OR OLD."Heart" IS NOT NEW."Heart" OR OLD."Lungs" IS NOT NEW."Lungs" OR OLD."Liver" IS NOT NEW."Liver" OR OLD."Pancreas" IS NOT NEW."Pancreas" OR OLD."Other" IS NOT NEW."Other" OR OLD."Remarks" IS NOT NEW."Remarks" OR OLD."RowKey" IS NOT NEW."RowKey" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOOrganDonor', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'UPDATE', json_object('EmployeeNo', OLD."EmployeeNo", 'AnyPartOfBody', OLD."AnyPartOfBody", 'Kidneys', OLD."Kidneys", 'Corneas', OLD."Corneas", 'Heart', OLD."Heart", 'Lungs', OLD."Lungs", 'Liver', OLD."Liver", 'Pancreas', OLD."Pancreas", 'Other', OLD."Other", 'Remarks', OLD."Remarks", 'RowKey', OLD."RowKey"), json_object('EmployeeNo', NEW."EmployeeNo", 'AnyPartOfBody', NEW."AnyPartOfBody", 'Kidneys', NEW."Kidneys", 'Corneas', NEW."Corneas", 'Heart', NEW."Heart", 'Lungs', NEW."Lungs", 'Liver', NEW."Liver", 'Pancreas', NEW."Pancreas", 'Other', NEW."Other", 'Remarks', NEW."Remarks", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOOrganDonor_delete" AFTER DELETE ON "KIVOOrganDonor" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOOrganDonor', coalesce(CAST(OLD."RowKey" AS TEXT), ''), 'DELETE', json_object('EmployeeNo', OLD."EmployeeNo", 'AnyPartOfBody', OLD."AnyPartOfBody", 'Kidneys', OLD."Kidneys", 'Corneas', OLD."Corneas", 'Heart', OLD."Heart", 'Lungs', OLD."Lungs", 'Liver', OLD."Liver", 'Pancreas', OLD."Pancreas", 'Other', OLD."Other", 'Remarks', OLD."Remarks", 'RowKey', OLD."RowKey"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOBloodPressureHistory_insert" AFTER INSERT ON "KIVOBloodPressureHistory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOBloodPressureHistory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('EmployeeNo', NEW."EmployeeNo", 'ID', NEW."ID", 'Date', NEW."Date", 'Systolic', NEW."Systolic", 'Diastolic', NEW."Diastolic", 'Activity', NEW."Activity", 'Remarks', NEW."Remarks")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOBloodPressureHistory_update" AFTER UPDATE ON "KIVOBloodPressureHistory" WHEN OLD."EmployeeNo" IS NOT NEW."EmployeeNo" OR OLD."ID" IS NOT NEW."ID" OR OLD."Date" IS NOT NEW."Date" OR OLD."Systolic" IS NOT NEW."Systolic" OR OLD."Diastolic" IS NOT NEW."Diastolic" OR OLD."Activity" IS NOT NEW."Activity" OR OLD."Remarks" IS NOT NEW."Remarks" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOBloodPressureHistory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('EmployeeNo', OLD."EmployeeNo", 'ID', OLD."ID", 'Date', OLD."Date", 'Systolic', OLD."Systolic", 'Diastolic', OLD."Diastolic", 'Activity', OLD."Activity", 'Remarks', OLD."Remarks"), json_object('EmployeeNo', NEW."EmployeeNo", 'ID', NEW."ID", 'Date', NEW."Date", 'Systolic', NEW."Systolic", 'Diastolic', NEW."Diastolic", 'Activity', NEW."Activity", 'Remarks', NEW."Remarks")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOBloodPressureHistory_delete" AFTER DELETE ON "KIVOBloodPressureHistory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOBloodPressureHistory', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('EmployeeNo', OLD."EmployeeNo", 'ID', OLD."ID", 'Date', OLD."Date", 'Systolic', OLD."Systolic", 'Diastolic', OLD."Diastolic", 'Activity', OLD."Activity", 'Remarks', OLD."Remarks"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOGlucoseHistory_insert" AFTER INSERT ON "KIVOGlucoseHistory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOGlucoseHistory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('EmployeeNo', NEW."EmployeeNo", 'ID', NEW."ID", 'Date', NEW."Date", 'Glucose', NEW."Glucose", 'Unit', NEW."Unit", 'Event', NEW."Event", 'Remarks', NEW."Remarks")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOGlucoseHistory_update" AFTER UPDATE ON "KIVOGlucoseHistory" WHEN OLD."EmployeeNo" IS NOT NEW."EmployeeNo" OR OLD."ID" IS NOT NEW."ID" OR OLD."Date" IS NOT NEW."Date" OR OLD."Glucose" IS NOT NEW."Glucose" OR OLD."Unit" IS NOT NEW."Unit" OR OLD."Event" IS NOT NEW."Event" OR OLD."Remarks" IS NOT NEW."Remarks" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOGlucoseHistory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('EmployeeNo', OLD."EmployeeNo", 'ID', OLD."ID", 'Date', OLD."Date", 'Glucose', OLD."Glucose", 'Unit', OLD."Unit", 'Event', OLD."Event", 'Remarks', OLD."Remarks"), json_object('EmployeeNo', NEW."EmployeeNo", 'ID', NEW."ID", 'Date', NEW."Date", 'Glucose', NEW."Glucose", 'Unit', NEW."Unit", 'Event', NEW."Event", 'Remarks', NEW."Remarks")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOGlucoseHistory_delete" AFTER DELETE ON "KIVOGlucoseHistory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOGlucoseHistory', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('EmployeeNo', OLD."EmployeeNo", 'ID', OLD."ID", 'Date', OLD."Date", 'Glucose', OLD."Glucose", 'Unit', OLD."Unit", 'Event', OLD."Event", 'Remarks', OLD."Remarks"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOTemperatureHistory_insert" AFTER INSERT ON "KIVOTemperatureHistory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOTemperatureHistory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('EmployeeNo', NEW."EmployeeNo", 'ID', NEW."ID", 'Date', NEW."Date", 'Temperature', NEW."Temperature", 'Remarks', NEW."Remarks")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOTemperatureHistory_update" AFTER UPDATE ON "KIVOTemperatureHistory" WHEN OLD."EmployeeNo" IS NOT NEW."EmployeeNo" OR OLD."ID" IS NOT NEW."ID" OR OLD."Date" IS NOT NEW."Date" OR OLD."Temperature" IS NOT NEW."Temperature" OR OLD."Remarks" IS NOT NEW."Remarks" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOTemperatureHistory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('EmployeeNo', OLD."EmployeeNo", 'ID', OLD."ID", 'Date', OLD."Date", 'Temperature', OLD."Temperature", 'Remarks', OLD."Remarks"), json_object('EmployeeNo', NEW."EmployeeNo", 'ID', NEW."ID", 'Date', NEW."Date", 'Temperature', NEW."Temperature", 'Remarks', NEW."Remarks")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOTemperatureHistory_delete" AFTER DELETE ON "KIVOTemperatureHistory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOTemperatureHistory', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('EmployeeNo', OLD."EmployeeNo", 'ID', OLD."ID", 'Date', OLD."Date", 'Temperature', OLD."Temperature", 'Remarks', OLD."Remarks"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVORespiratoryRateHistory_insert" AFTER INSERT ON "KIVORespiratoryRateHistory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVORespiratoryRateHistory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('EmployeeNo', NEW."EmployeeNo", 'ID', NEW."ID", 'Date', NEW."Date", 'Respiratory', NEW."Respiratory", 'Pulse', NEW."Pulse", 'Remarks', NEW."Remarks")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVORespiratoryRateHistory_update" AFTER UPDATE ON "KIVORespiratoryRateHistory" WHEN OLD."EmployeeNo" IS NOT NEW."EmployeeNo" OR OLD."ID" IS NOT NEW."ID" OR OLD."Date" IS NOT NEW."Date" OR OLD."Respiratory" IS NOT NEW."Respiratory" OR OLD."Pulse" IS NOT NEW."Pulse" OR OLD."Remarks" IS NOT NEW."Remarks" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVORespiratoryRateHistory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('EmployeeNo', OLD."EmployeeNo", 'ID', OLD."ID", 'Date', OLD."Date", 'Respiratory', OLD."Respiratory", 'Pulse', OLD."Pulse", 'Remarks', OLD."Remarks"), json_object('EmployeeNo', NEW."EmployeeNo", 'ID', NEW."ID", 'Date', NEW."Date", 'Respiratory', NEW."Respiratory", 'Pulse', NEW."Pulse", 'Remarks', NEW."Remarks")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVORespiratoryRateHistory_delete" AFTER DELETE ON "KIVORespiratoryRateHistory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVORespiratoryRateHistory', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('EmployeeNo', OLD."EmployeeNo", 'ID', OLD."ID", 'Date', OLD."Date", 'Respiratory', OLD."Respiratory", 'Pulse', OLD."Pulse", 'Remarks', OLD."Remarks"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOWeightHistory_insert" AFTER INSERT ON "KIVOWeightHistory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOWeightHistory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('EmployeeNo', NEW."EmployeeNo", 'ID', NEW."ID", 'Date', NEW."Date", 'Weight', NEW."Weight", 'Remarks', NEW."Remarks")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOWeightHistory_update" AFTER UPDATE ON "KIVOWeightHistory" WHEN OLD."EmployeeNo" IS NOT NEW."EmployeeNo" OR OLD."ID" IS NOT NEW."ID" OR OLD."Date" IS NOT NEW."Date" OR OLD."Weight" IS NOT NEW."Weight" OR OLD."Remarks" IS NOT NEW."Remarks" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOWeightHistory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('EmployeeNo', OLD."EmployeeNo", 'ID', OLD."ID", 'Date', OLD."Date", 'Weight', OLD."Weight", 'Remarks', OLD."Remarks"), json_object('EmployeeNo', NEW."EmployeeNo", 'ID', NEW."ID", 'Date', NEW."Date", 'Weight', NEW."Weight", 'Remarks', NEW."Remarks")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOWeightHistory_delete" AFTER DELETE ON "KIVOWeightHistory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOWeightHistory', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('EmployeeNo', OLD."EmployeeNo", 'ID', OLD."ID", 'Date', OLD."Date", 'Weight', OLD."Weight", 'Remarks', OLD."Remarks"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_Department_insert" AFTER INSERT ON "Department" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'Department', coalesce(CAST(NEW."DepartmentNo" AS TEXT), ''), 'INSERT', NULL, json_object('DepartmentNo', NEW."DepartmentNo", 'DepartmentName', NEW."DepartmentName")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_Department_update" AFTER UPDATE ON "Department" WHEN OLD."DepartmentNo" IS NOT NEW."DepartmentNo" OR OLD."DepartmentName" IS NOT NEW."DepartmentName" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'Department', coalesce(CAST(NEW."DepartmentNo" AS TEXT), ''), 'UPDATE', json_object('DepartmentNo', OLD."DepartmentNo", 'DepartmentName', OLD."DepartmentName"), json_object('DepartmentNo', NEW."DepartmentNo", 'DepartmentName', NEW."DepartmentName")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_Department_delete" AFTER DELETE ON "Department" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'Department', coalesce(CAST(OLD."DepartmentNo" AS TEXT), ''), 'DELETE', json_object('DepartmentNo', OLD."DepartmentNo", 'DepartmentName', OLD."DepartmentName"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_EmployeePositionTree_insert" AFTER INSERT ON "EmployeePositionTree" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'EmployeePositionTree', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'PositionName', NEW."PositionName")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_EmployeePositionTree_update" AFTER UPDATE ON "EmployeePositionTree" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."PositionName" IS NOT NEW."PositionName" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'EmployeePositionTree', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'PositionName', OLD."PositionName"), json_object('ID', NEW."ID", 'PositionName', NEW."PositionName")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_EmployeePositionTree_delete" AFTER DELETE ON "EmployeePositionTree" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'EmployeePositionTree', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'PositionName', OLD."PositionName"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExamination_insert" AFTER INSERT ON "KIVOExamination" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExamination', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'Date', NEW."Date", 'EmployeeNo', NEW."EmployeeNo", 'Symptoms', NEW."Symptoms", 'PastMedicalStory', NEW."PastMedicalStory", 'PersonalHistoryHabits', NEW."PersonalHistoryHabits", 'PhysicalExamination', NEW."PhysicalExamination", 'FamilyHistory', NEW."FamilyHistory", 'DiagnosisID', NEW."DiagnosisID", 'Treatment', NEW."Treatment", 'InitialSpecialExaminations', NEW."InitialSpecialExaminations", 'FollowUpProgressNotes', NEW."FollowUpProgressNotes", 'FutherVisit', NEW."FutherVisit", 'PhysicianID', NEW."PhysicianID", 'CategoryID', NEW."CategoryID")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExamination_update" AFTER UPDATE ON "KIVOExamination" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."Date" IS NOT NEW."Date" OR OLD."EmployeeNo" IS NOT NEW."EmployeeNo" OR OLD."Symptoms" IS NOT NEW."Symptoms" OR OLD."PastMedicalStory" IS NOT NEW."PastMedicalStory" OR OLD."PersonalHistoryHabits" IS NOT NEW."PersonalHistoryHabits" OR OLD."PhysicalExamination" IS NOT NEW."PhysicalExamination" OR OLD."FamilyHistory" IS NOT NEW."FamilyHistory" OR OLD."DiagnosisID" IS NOT NEW."DiagnosisID" OR OLD."Treatment" IS NOT NEW."Treatment" OR OLD."InitialSpecialExaminations" IS NOT NEW."InitialSpecialExaminations" OR OLD."FollowUpProgressNotes" IS NOT NEW."FollowUpProgressNotes" OR OLD."FutherVisit" IS NOT NEW."FutherVisit" OR OLD."PhysicianID" IS NOT NEW."PhysicianID" OR OLD."CategoryID" IS NOT NEW."CategoryID" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExamination', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'Date', OLD."Date", 'EmployeeNo', OLD."EmployeeNo", 'Symptoms', OLD."Symptoms", 'PastMedicalStory', OLD."PastMedicalStory", 'PersonalHistoryHabits', OLD."PersonalHistoryHabits", 'PhysicalExamination', OLD."PhysicalExamination", 'FamilyHistory', OLD."FamilyHistory", 'DiagnosisID', OLD."DiagnosisID", 'Treatment', OLD."Treatment", 'InitialSpecialExaminations', OLD."InitialSpecialExaminations", 'FollowUpProgressNotes', OLD."FollowUpProgressNotes", 'FutherVisit', OLD."FutherVisit", 'PhysicianID', OLD."PhysicianID", 'CategoryID', OLD."CategoryID"), json_object('ID', NEW."ID", 'Date', NEW."Date", 'EmployeeNo', NEW."EmployeeNo", 'Symptoms', NEW."Symptoms", 'PastMedicalStory', NEW."PastMedicalStory", 'PersonalHistoryHabits', NEW."PersonalHistoryHabits", 'PhysicalExamination', NEW."PhysicalExamination", 'FamilyHistory', NEW."FamilyHistory", 'DiagnosisID', NEW."DiagnosisID", 'Treatment', NEW."Treatment", 'InitialSpecialExaminations', NEW."InitialSpecialExaminations", 'FollowUpProgressNotes', NEW."FollowUpProgressNotes", 'FutherVisit', NEW."FutherVisit", 'PhysicianID', NEW."PhysicianID", 'CategoryID', NEW."CategoryID")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExamination_delete" AFTER DELETE ON "KIVOExamination" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExamination', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'Date', OLD."Date", 'EmployeeNo', OLD."EmployeeNo", 'Symptoms', OLD."Symptoms", 'PastMedicalStory', OLD."PastMedicalStory", 'PersonalHistoryHabits', OLD."PersonalHistoryHabits", 'PhysicalExamination', OLD."PhysicalExamination", 'FamilyHistory', OLD."FamilyHistory", 'DiagnosisID', OLD."DiagnosisID", 'Treatment', OLD."Treatment", 'InitialSpecialExaminations', OLD."InitialSpecialExaminations", 'FollowUpProgressNotes', OLD."FollowUpProgressNotes", 'FutherVisit', OLD."FutherVisit", 'PhysicianID', OLD."PhysicianID", 'CategoryID', OLD."CategoryID"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationCategory_insert" AFTER INSERT ON "KIVOExaminationCategory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationCategory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'PARENT_ID', NEW."PARENT_ID", 'Category', NEW."Category")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationCategory_update" AFTER UPDATE ON "KIVOExaminationCategory" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."PARENT_ID" IS NOT NEW."PARENT_ID" OR OLD."Category" IS NOT NEW."Category" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationCategory', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'PARENT_ID', OLD."PARENT_ID", 'Category', OLD."Category"), json_object('ID', NEW."ID", 'PARENT_ID', NEW."PARENT_ID", 'Category', NEW."Category")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationCategory_delete" AFTER DELETE ON "KIVOExaminationCategory" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationCategory', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'PARENT_ID', OLD."PARENT_ID", 'Category', OLD."Category"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationSymptom_insert" AFTER INSERT ON "KIVOExaminationSymptom" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationSymptom', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'INSERT', NULL, json_object('ExaminationID', NEW."ExaminationID", 'SymptomID', NEW."SymptomID", 'Remarks', NEW."Remarks", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationSymptom_update" AFTER UPDATE ON "KIVOExaminationSymptom" WHEN OLD."ExaminationID" IS NOT NEW."ExaminationID" OR OLD."SymptomID" IS NOT NEW."SymptomID" OR OLD."Remarks" IS NOT NEW."Remarks" OR OLD."RowKey" IS NOT NEW."RowKey" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationSymptom', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'UPDATE', json_object('ExaminationID', OLD."ExaminationID", 'SymptomID', OLD."SymptomID", 'Remarks', OLD."Remarks", 'RowKey', OLD."RowKey"), json_object('ExaminationID', NEW."ExaminationID", 'SymptomID', NEW."SymptomID", 'Remarks', NEW."Remarks", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationSymptom_delete" AFTER DELETE ON "KIVOExaminationSymptom" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationSymptom', coalesce(CAST(OLD."RowKey" AS TEXT), ''), 'DELETE', json_object('ExaminationID', OLD."ExaminationID", 'SymptomID', OLD."SymptomID", 'Remarks', OLD."Remarks", 'RowKey', OLD."RowKey"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVODisease_insert" AFTER INSERT ON "KIVODisease" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVODisease', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'Description', NEW."Description", 'IDC10Code', NEW."IDC10Code", 'GroupCode', NEW."GroupCode", 'ClinicalFeatures', NEW."ClinicalFeatures", 'Transmission', NEW."Transmission", 'Diagnosis', NEW."Diagnosis", 'Treatment', NEW."Treatment", 'Prevention', NEW."Prevention", 'AdditionalInfo', NEW."AdditionalInfo", 'Common', NEW."Common")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVODisease_update" AFTER UPDATE ON "KIVODisease" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."Description" IS NOT NEW."Description" OR OLD."IDC10Code" IS NOT NEW."IDC10Code" OR OLD."GroupCode" IS NOT NEW."GroupCode" OR OLD."ClinicalFeatures" IS NOT NEW."ClinicalFeatures" OR OLD."Transmission" IS NOT NEW."Transmission" OR OLD."Diagnosis" IS NOT NEW."Diagnosis" OR OLD."Treatment" IS NOT NEW."Treatment" OR OLD."Prevention" IS NOT NEW."Prevention" OR OLD."AdditionalInfo" IS NOT NEW."AdditionalInfo" OR OLD."Common" IS NOT NEW."Common" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVODisease', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'Description', OLD."Description", 'IDC10Code', OLD."IDC10Code", 'GroupCode', OLD."GroupCode", 'ClinicalFeatures', OLD."ClinicalFeatures", 'Transmission', OLD."Transmission", 'Diagnosis', OLD."Diagnosis", 'Treatment', OLD."Treatment", 'Prevention', OLD."Prevention", 'AdditionalInfo', OLD."AdditionalInfo", 'Common', OLD."Common"), json_object('ID', NEW."ID", 'Description', NEW."Description", 'IDC10Code', NEW."IDC10Code", 'GroupCode', NEW."GroupCode", 'ClinicalFeatures', NEW."ClinicalFeatures", 'Transmission', NEW."Transmission", 'Diagnosis', NEW."Diagnosis", 'Treatment', NEW."Treatment", 'Prevention', NEW."Prevention", 'AdditionalInfo', NEW."AdditionalInfo", 'Common', NEW."Common")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVODisease_delete" AFTER DELETE ON "KIVODisease" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVODisease', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'Description', OLD."Description", 'IDC10Code', OLD."IDC10Code", 'GroupCode', OLD."GroupCode", 'ClinicalFeatures', OLD."ClinicalFeatures", 'Transmission', OLD."Transmission", 'Diagnosis', OLD."Diagnosis", 'Treatment', OLD."Treatment", 'Prevention', OLD."Prevention", 'AdditionalInfo', OLD."AdditionalInfo", 'Common', OLD."Common"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOSymptom_insert" AFTER INSERT ON "KIVOSymptom" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOSymptom', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'SymptomDescription', NEW."SymptomDescription")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOSymptom_update" AFTER UPDATE ON "KIVOSymptom" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."SymptomDescription" IS NOT NEW."SymptomDescription" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOSymptom', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'SymptomDescription', OLD."SymptomDescription"), json_object('ID', NEW."ID", 'SymptomDescription', NEW."SymptomDescription")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOSymptom_delete" AFTER DELETE ON "KIVOSymptom" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOSymptom', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'SymptomDescription', OLD."SymptomDescription"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOMedication_insert" AFTER INSERT ON "KIVOMedication" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOMedication', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'MedicationName', NEW."MedicationName", 'GenericName', NEW."GenericName", 'BrandName', NEW."BrandName", 'DrugClassAndMechanism', NEW."DrugClassAndMechanism", 'GenericAvailable', NEW."GenericAvailable", 'Prescription', NEW."Prescription", 'Storage', NEW."Storage", 'PrescribedFor', NEW."PrescribedFor", 'Dosing', NEW."Dosing", 'DrugInteractions', NEW."DrugInteractions", 'PregnancyNursingMothers', NEW."PregnancyNursingMothers", 'SideEffectsPrecautions', NEW."SideEffectsPrecautions")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOMedication_update" AFTER UPDATE ON "KIVOMedication" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."MedicationName" IS NOT NEW."MedicationName" OR OLD."GenericName" IS NOT NEW."GenericName" OR OLD."BrandName" IS NOT NEW."BrandName" OR OLD."DrugClassAndMechanism" IS NOT NEW."DrugClassAndMechanism" OR OLD."GenericAvailable" IS NOT NEW."GenericAvailable" OR OLD."Prescription" IS NOT NEW."Prescription" OR OLD."Storage" IS NOT NEW."Storage" OR OLD."PrescribedFor" IS NOT NEW."PrescribedFor" OR OLD."Dosing" IS NOT NEW."Dosing" OR OLD."DrugInteractions" IS NOT NEW."DrugInteractions" OR OLD."PregnancyNursingMothers" IS NOT NEW."PregnancyNursingMothers" OR OLD."SideEffectsPrecautions" IS NOT NEW."SideEffectsPrecautions" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOMedication', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'MedicationName', OLD."MedicationName", 'GenericName', OLD."GenericName", 'BrandName', OLD."BrandName", 'DrugClassAndMechanism', OLD."DrugClassAndMechanism", 'GenericAvailable', OLD."GenericAvailable", 'Prescription', OLD."Prescription", 'Storage', OLD."Storage", 'PrescribedFor', OLD."PrescribedFor", 'Dosing', OLD."Dosing", 'DrugInteractions', OLD."DrugInteractions", 'PregnancyNursingMothers', OLD."PregnancyNursingMothers", 'SideEffectsPrecautions', OLD."SideEffectsPrecautions"), json_object('ID', NEW."ID", 'MedicationName', NEW."MedicationName", 'GenericName', NEW."GenericName", 'BrandName', NEW."BrandName", 'DrugClassAndMechanism', NEW."DrugClassAndMechanism", 'GenericAvailable', NEW."GenericAvailable", 'Prescription', NEW."Prescription", 'Storage', NEW."Storage", 'PrescribedFor', NEW."PrescribedFor", 'Dosing', NEW."Dosing", 'DrugInteractions', NEW."DrugInteractions", 'PregnancyNursingMothers', NEW."PregnancyNursingMothers", 'SideEffectsPrecautions', NEW."SideEffectsPrecautions")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOMedication_delete" AFTER DELETE ON "KIVOMedication" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOMedication', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'MedicationName', OLD."MedicationName", 'GenericName', OLD."GenericName", 'BrandName', OLD."BrandName", 'DrugClassAndMechanism', OLD."DrugClassAndMechanism", 'GenericAvailable', OLD."GenericAvailable", 'Prescription', OLD."Prescription", 'Storage', OLD."Storage", 'PrescribedFor', OLD."PrescribedFor", 'Dosing', OLD."Dosing", 'DrugInteractions', OLD."DrugInteractions", 'PregnancyNursingMothers', OLD."PregnancyNursingMothers", 'SideEffectsPrecautions', OLD."SideEffectsPrecautions"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOMedicalTestItem_insert" AFTER INSERT ON "KIVOMedicalTestItem" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOMedicalTestItem', coalesce(CAST(NEW."ItemID" AS TEXT), ''), 'INSERT', NULL, json_object('ItemID', NEW."ItemID", 'TestItemDescription', NEW."TestItemDescription", 'TestID', NEW."TestID", 'Common', NEW."Common", 'Unit', NEW."Unit", 'MinNormalValue', NEW."MinNormalValue", 'MaxNormalValue', NEW."MaxNormalValue", 'Remarks', NEW."Remarks")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOMedicalTestItem_update" AFTER UPDATE ON "KIVOMedicalTestItem" WHEN OLD."ItemID" IS NOT NEW."ItemID" OR OLD."TestItemDescription" IS NOT NEW."TestItemDescription" OR OLD."TestID" IS NOT NEW."TestID" OR OLD."Common" IS NOT NEW."Common" OR OLD."Unit" IS NOT NEW."Unit" OR OLD."MinNormalValue" IS NOT NEW."MinNormalValue" OR OLD."MaxNormalValue" IS NOT NEW."MaxNormalValue" OR OLD."Remarks" IS NOT NEW."Remarks" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOMedicalTestItem', coalesce(CAST(NEW."ItemID" AS TEXT), ''), 'UPDATE', json_object('ItemID', OLD."ItemID", 'TestItemDescription', OLD."TestItemDescription", 'TestID', OLD."TestID", 'Common', OLD."Common", 'Unit', OLD."Unit", 'MinNormalValue', OLD."MinNormalValue", 'MaxNormalValue', OLD."MaxNormalValue", 'Remarks', OLD."Remarks"), json_object('ItemID', NEW."ItemID", 'TestItemDescription', NEW."TestItemDescription", 'TestID', NEW."TestID", 'Common', NEW."Common", 'Unit', NEW."Unit", 'MinNormalValue', NEW."MinNormalValue", 'MaxNormalValue', NEW."MaxNormalValue", 'Remarks', NEW."Remarks")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOMedicalTestItem_delete" AFTER DELETE ON "KIVOMedicalTestItem" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOMedicalTestItem', coalesce(CAST(OLD."ItemID" AS TEXT), ''), 'DELETE', json_object('ItemID', OLD."ItemID", 'TestItemDescription', OLD."TestItemDescription", 'TestID', OLD."TestID", 'Common', OLD."Common", 'Unit', OLD."Unit", 'MinNormalValue', OLD."MinNormalValue", 'MaxNormalValue', OLD."MaxNormalValue", 'Remarks', OLD."Remarks"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOMedicalTest_insert" AFTER INSERT ON "KIVOMedicalTest" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOMedicalTest', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'TestDescription', NEW."TestDescription", 'HideItemValues', NEW."HideItemValues")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOMedicalTest_update" AFTER UPDATE ON "KIVOMedicalTest" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."TestDescription" IS NOT NEW."TestDescription" OR OLD."HideItemValues" IS NOT NEW."HideItemValues" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOMedicalTest', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'TestDescription', OLD."TestDescription", 'HideItemValues', OLD."HideItemValues"), json_object('ID', NEW."ID", 'TestDescription', NEW."TestDescription", 'HideItemValues', NEW."HideItemValues")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOMedicalTest_delete" AFTER DELETE ON "KIVOMedicalTest" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOMedicalTest', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'TestDescription', OLD."TestDescription", 'HideItemValues', OLD."HideItemValues"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOMedicalTestDetail_insert" AFTER INSERT ON "KIVOMedicalTestDetail" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOMedicalTestDetail', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'ItemID', NEW."ItemID", 'Remarks', NEW."Remarks", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOMedicalTestDetail_update" AFTER UPDATE ON "KIVOMedicalTestDetail" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."ItemID" IS NOT NEW."ItemID" OR OLD."Remarks" IS NOT NEW."Remarks" OR OLD."RowKey" IS NOT NEW."RowKey" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOMedicalTestDetail', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'ItemID', OLD."ItemID", 'Remarks', OLD."Remarks", 'RowKey', OLD."RowKey"), json_object('ID', NEW."ID", 'ItemID', NEW."ItemID", 'Remarks', NEW."Remarks", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOMedicalTestDetail_delete" AFTER DELETE ON "KIVOMedicalTestDetail" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOMedicalTestDetail', coalesce(CAST(OLD."RowKey" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'ItemID', OLD."ItemID", 'Remarks', OLD."Remarks", 'RowKey', OLD."RowKey"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPhysician_insert" AFTER INSERT ON "KIVOPhysician" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPhysician', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'FullName', NEW."FullName", 'Title', NEW."Title", 'SpecialityID', NEW."SpecialityID", 'Degree', NEW."Degree", 'MedicarePIN', NEW."MedicarePIN", 'ChampusPIN', NEW."ChampusPIN", 'OtherPIN', NEW."OtherPIN", 'Phone1', NEW."Phone1", 'Phone2', NEW."Phone2", 'Email', NEW."Email", 'Notes', NEW."Notes")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPhysician_update" AFTER UPDATE ON "KIVOPhysician" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."FullName" IS NOT NEW."FullName" OR OLD."Title" IS NOT NEW."Title" OR OLD."SpecialityID" IS NOT NEW."SpecialityID" OR OLD."Degree" IS NOT NEW."Degree" OR OLD."MedicarePIN" IS NOT NEW."MedicarePIN" OR OLD."ChampusPIN" IS NOT NEW."ChampusPIN" OR OLD."OtherPIN" IS NOT NEW."OtherPIN" OR OLD."Phone1" IS NOT NEW."Phone1" OR OLD."Phone2" IS NOT NEW."Phone2" OR OLD."Email" IS NOT NEW."Email" OR OLD."Notes" IS NOT NEW."Notes" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPhysician', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'FullName', OLD."FullName", 'Title', OLD."Title", 'SpecialityID', OLD."SpecialityID", 'Degree', OLD."Degree", 'MedicarePIN', OLD."MedicarePIN", 'ChampusPIN', OLD."ChampusPIN", 'OtherPIN', OLD."OtherPIN", 'Phone1', OLD."Phone1", 'Phone2', OLD."Phone2", 'Email', OLD."Email", 'Notes', OLD."Notes"), json_object('ID', NEW."ID", 'FullName', NEW."FullName", 'Title', NEW."Title", 'SpecialityID', NEW."SpecialityID", 'Degree', NEW."Degree", 'MedicarePIN', NEW."MedicarePIN", 'ChampusPIN', NEW."ChampusPIN", 'OtherPIN', NEW."OtherPIN", 'Phone1', NEW."Phone1", 'Phone2', NEW."Phone2", 'Email', NEW."Email", 'Notes', NEW."Notes")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPhysician_delete" AFTER DELETE ON "KIVOPhysician" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPhysician', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'FullName', OLD."FullName", 'Title', OLD."Title", 'SpecialityID', OLD."SpecialityID", 'Degree', OLD."Degree", 'MedicarePIN', OLD."MedicarePIN", 'ChampusPIN', OLD."ChampusPIN", 'OtherPIN', OLD."OtherPIN", 'Phone1', OLD."Phone1", 'Phone2', OLD."Phone2", 'Email', OLD."Email", 'Notes', OLD."Notes"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOSpeciality_insert" AFTER INSERT ON "KIVOSpeciality" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOSpeciality', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'Speciality', NEW."Speciality")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOSpeciality_update" AFTER UPDATE ON "KIVOSpeciality" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."Speciality" IS NOT NEW."Speciality" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOSpeciality', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'Speciality', OLD."Speciality"), json_object('ID', NEW."ID", 'Speciality', NEW."Speciality")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOSpeciality_delete" AFTER DELETE ON "KIVOSpeciality" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOSpeciality', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'Speciality', OLD."Speciality"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOInsuranceCompany_insert" AFTER INSERT ON "KIVOInsuranceCompany" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOInsuranceCompany', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'CompanyTitle', NEW."CompanyTitle", 'ContactPerson', NEW."ContactPerson", 'Address', NEW."Address", 'Phone1', NEW."Phone1", 'Phone2', NEW."Phone2", 'Fax', NEW."Fax")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOInsuranceCompany_update" AFTER UPDATE ON "KIVOInsuranceCompany" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."CompanyTitle" IS NOT NEW."CompanyTitle" OR OLD."ContactPerson" IS NOT NEW."ContactPerson" OR OLD."Address" IS NOT NEW."Address" OR OLD."Phone1" IS NOT NEW."Phone1" OR OLD."Phone2" IS NOT NEW."Phone2" OR OLD."Fax" IS NOT NEW."Fax" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOInsuranceCompany', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'CompanyTitle', OLD."CompanyTitle", 'ContactPerson', OLD."ContactPerson", 'Address', OLD."Address", 'Phone1', OLD."Phone1", 'Phone2', OLD."Phone2", 'Fax', OLD."Fax"), json_object('ID', NEW."ID", 'CompanyTitle', NEW."CompanyTitle", 'ContactPerson', NEW."ContactPerson", 'Address', NEW."Address", 'Phone1', NEW."Phone1", 'Phone2', NEW."Phone2", 'Fax', NEW."Fax")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOInsuranceCompany_delete" AFTER DELETE ON "KIVOInsuranceCompany" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOInsuranceCompany', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'CompanyTitle', OLD."CompanyTitle", 'ContactPerson', OLD."ContactPerson", 'Address', OLD."Address", 'Phone1', OLD."Phone1", 'Phone2', OLD."Phone2", 'Fax', OLD."Fax"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPrescription_insert" AFTER INSERT ON "KIVOPrescription" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPrescription', coalesce(CAST(NEW."ID" AS TEXT), ''), 'INSERT', NULL, json_object('ID', NEW."ID", 'ExaminationID', NEW."ExaminationID", 'Pharmacy', NEW."Pharmacy", 'Date', NEW."Date")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPrescription_update" AFTER UPDATE ON "KIVOPrescription" WHEN OLD."ID" IS NOT NEW."ID" OR OLD."ExaminationID" IS NOT NEW."ExaminationID" OR OLD."Pharmacy" IS NOT NEW."Pharmacy" OR OLD."Date" IS NOT NEW."Date" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPrescription', coalesce(CAST(NEW."ID" AS TEXT), ''), 'UPDATE', json_object('ID', OLD."ID", 'ExaminationID', OLD."ExaminationID", 'Pharmacy', OLD."Pharmacy", 'Date', OLD."Date"), json_object('ID', NEW."ID", 'ExaminationID', NEW."ExaminationID", 'Pharmacy', NEW."Pharmacy", 'Date', NEW."Date")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPrescription_delete" AFTER DELETE ON "KIVOPrescription" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPrescription', coalesce(CAST(OLD."ID" AS TEXT), ''), 'DELETE', json_object('ID', OLD."ID", 'ExaminationID', OLD."ExaminationID", 'Pharmacy', OLD."Pharmacy", 'Date', OLD."Date"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPrescriptionDetail_insert" AFTER INSERT ON "KIVOPrescriptionDetail" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPrescriptionDetail', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'INSERT', NULL, json_object('PrescriptionID', NEW."PrescriptionID", 'MedicationID', NEW."MedicationID", 'Intake', NEW."Intake", 'Route', NEW."Route", 'Frequency', NEW."Frequency", 'Duration', NEW."Duration", 'Start', NEW."Start", 'Ending', NEW."Ending", 'Quantity', NEW."Quantity", 'Remarks', NEW."Remarks", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPrescriptionDetail_update" AFTER UPDATE ON "KIVOPrescriptionDetail" WHEN OLD."PrescriptionID" IS NOT NEW."PrescriptionID" OR OLD."MedicationID" IS NOT NEW."MedicationID" OR OLD."Intake" IS NOT NEW."Intake" OR OLD."Route" IS NOT NEW."Route" OR OLD."Frequency" IS NOT NEW."Frequency" OR OLD."Duration" IS NOT NEW."Duration" OR OLD."Start" IS NOT NEW."Start" OR OLD."Ending" IS NOT NEW."Ending" OR OLD."Quantity" IS NOT NEW."Quantity" OR OLD."Remarks" IS NOT NEW."Remarks" OR OLD."RowKey" IS NOT NEW."RowKey" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPrescriptionDetail', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'UPDATE', json_object('PrescriptionID', OLD."PrescriptionID", 'MedicationID', OLD."MedicationID", 'Intake', OLD."Intake", 'Route', OLD."Route", 'Frequency', OLD."Frequency", 'Duration', OLD."Duration", 'Start', OLD."Start", 'Ending', OLD."Ending", 'Quantity', OLD."Quantity", 'Remarks', OLD."Remarks", 'RowKey', OLD."RowKey"), json_object('PrescriptionID', NEW."PrescriptionID", 'MedicationID', NEW."MedicationID", 'Intake', NEW."Intake", 'Route', NEW."Route", 'Frequency', NEW."Frequency", 'Duration', NEW."Duration", 'Start', NEW."Start", 'Ending', NEW."Ending", 'Quantity', NEW."Quantity", 'Remarks', NEW."Remarks", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOPrescriptionDetail_delete" AFTER DELETE ON "KIVOPrescriptionDetail" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOPrescriptionDetail', coalesce(CAST(OLD."RowKey" AS TEXT), ''), 'DELETE', json_object('PrescriptionID', OLD."PrescriptionID", 'MedicationID', OLD."MedicationID", 'Intake', OLD."Intake", 'Route', OLD."Route", 'Frequency', OLD."Frequency", 'Duration', OLD."Duration", 'Start', OLD."Start", 'Ending', OLD."Ending", 'Quantity', OLD."Quantity", 'Remarks', OLD."Remarks", 'RowKey', OLD."RowKey"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationTest_insert" AFTER INSERT ON "KIVOExaminationTest" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationTest', coalesce(CAST(NEW."TestID" AS TEXT), ''), 'INSERT', NULL, json_object('ExaminationID', NEW."ExaminationID", 'TestID', NEW."TestID", 'TestDescription', NEW."TestDescription", 'Date', NEW."Date", 'Location', NEW."Location", 'Explanation', NEW."Explanation")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationTest_update" AFTER UPDATE ON "KIVOExaminationTest" WHEN OLD."ExaminationID" IS NOT NEW."ExaminationID" OR OLD."TestID" IS NOT NEW."TestID" OR OLD."TestDescription" IS NOT NEW."TestDescription" OR OLD."Date" IS NOT NEW."Date" OR OLD."Location" IS NOT NEW."Location" OR OLD."Explanation" IS NOT NEW."Explanation" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationTest', coalesce(CAST(NEW."TestID" AS TEXT), ''), 'UPDATE', json_object('ExaminationID', OLD."ExaminationID", 'TestID', OLD."TestID", 'TestDescription', OLD."TestDescription", 'Date', OLD."Date", 'Location', OLD."Location", 'Explanation', OLD."Explanation"), json_object('ExaminationID', NEW."ExaminationID", 'TestID', NEW."TestID", 'TestDescription', NEW."TestDescription", 'Date', NEW."Date", 'Location', NEW."Location", 'Explanation', NEW."Explanation")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationTest_delete" AFTER DELETE ON "KIVOExaminationTest" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationTest', coalesce(CAST(OLD."TestID" AS TEXT), ''), 'DELETE', json_object('ExaminationID', OLD."ExaminationID", 'TestID', OLD."TestID", 'TestDescription', OLD."TestDescription", 'Date', OLD."Date", 'Location', OLD."Location", 'Explanation', OLD."Explanation"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationTestValue_insert" AFTER INSERT ON "KIVOExaminationTestValue" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationTestValue', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'INSERT', NULL, json_object('TestID', NEW."TestID", 'TestItemsID', NEW."TestItemsID", 'Value', NEW."Value", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationTestValue_update" AFTER UPDATE ON "KIVOExaminationTestValue" WHEN OLD."TestID" IS NOT NEW."TestID" OR OLD."TestItemsID" IS NOT NEW."TestItemsID" OR OLD."Value" IS NOT NEW."Value" OR OLD."RowKey" IS NOT NEW."RowKey" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationTestValue', coalesce(CAST(NEW."RowKey" AS TEXT), ''), 'UPDATE', json_object('TestID', OLD."TestID", 'TestItemsID', OLD."TestItemsID", 'Value', OLD."Value", 'RowKey', OLD."RowKey"), json_object('TestID', NEW."TestID", 'TestItemsID', NEW."TestItemsID", 'Value', NEW."Value", 'RowKey', NEW."RowKey")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationTestValue_delete" AFTER DELETE ON "KIVOExaminationTestValue" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationTestValue', coalesce(CAST(OLD."RowKey" AS TEXT), ''), 'DELETE', json_object('TestID', OLD."TestID", 'TestItemsID', OLD."TestItemsID", 'Value', OLD."Value", 'RowKey', OLD."RowKey"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationTestFile_insert" AFTER INSERT ON "KIVOExaminationTestFile" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationTestFile', coalesce(CAST(NEW."FileID" AS TEXT), ''), 'INSERT', NULL, json_object('TestID', NEW."TestID", 'FileID', NEW."FileID", 'Description', NEW."Description", 'FileName', NEW."FileName")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationTestFile_update" AFTER UPDATE ON "KIVOExaminationTestFile" WHEN OLD."TestID" IS NOT NEW."TestID" OR OLD."FileID" IS NOT NEW."FileID" OR OLD."Description" IS NOT NEW."Description" OR OLD."ElectronicFile" IS NOT NEW."ElectronicFile" OR OLD."FileName" IS NOT NEW."FileName" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationTestFile', coalesce(CAST(NEW."FileID" AS TEXT), ''), 'UPDATE', json_object('TestID', OLD."TestID", 'FileID', OLD."FileID", 'Description', OLD."Description", 'FileName', OLD."FileName"), json_object('TestID', NEW."TestID", 'FileID', NEW."FileID", 'Description', NEW."Description", 'FileName', NEW."FileName")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_KIVOExaminationTestFile_delete" AFTER DELETE ON "KIVOExaminationTestFile" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'KIVOExaminationTestFile', coalesce(CAST(OLD."FileID" AS TEXT), ''), 'DELETE', json_object('TestID', OLD."TestID", 'FileID', OLD."FileID", 'Description', OLD."Description", 'FileName', OLD."FileName"), NULL); END;

CREATE TRIGGER IF NOT EXISTS "Audit_Document_insert" AFTER INSERT ON "Document" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'Document', coalesce(CAST(NEW."DocumentNo" AS TEXT), ''), 'INSERT', NULL, json_object('DocumentNo', NEW."DocumentNo", 'ReleaseDate', NEW."ReleaseDate")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_Document_update" AFTER UPDATE ON "Document" WHEN OLD."DocumentNo" IS NOT NEW."DocumentNo" OR OLD."ReleaseDate" IS NOT NEW."ReleaseDate" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'Document', coalesce(CAST(NEW."DocumentNo" AS TEXT), ''), 'UPDATE', json_object('DocumentNo', OLD."DocumentNo", 'ReleaseDate', OLD."ReleaseDate"), json_object('DocumentNo', NEW."DocumentNo", 'ReleaseDate', NEW."ReleaseDate")); END;

CREATE TRIGGER IF NOT EXISTS "Audit_Document_delete" AFTER DELETE ON "Document" BEGIN INSERT INTO "AuditTrail" ("ChangedAt", "UserName", "Workstation", "TableName", "RowKey", "Action", "OldValues", "NewValues") VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), 'Document', coalesce(CAST(OLD."DocumentNo" AS TEXT), ''), 'DELETE', json_object('DocumentNo', OLD."DocumentNo", 'ReleaseDate', OLD."ReleaseDate"), NULL); END;
