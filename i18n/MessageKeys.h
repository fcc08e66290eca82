#pragma once

// Keys of the program's own message texts. Code asks a MessageTable for the text of one of these
// instead of holding the text itself, so that a language file can replace it. The toolkit keys
// are not listed here: only the widget layer uses them, through toolkitText().
namespace i18n::key {

inline constexpr auto StrRequiredFields = "StrRequiredFields";
inline constexpr auto StrReceiptNotInsertMode = "StrReceiptNotInsertMode";
inline constexpr auto StrAdmin = "StrAdmin";
inline constexpr auto StrAccessdenied = "StrAccessdenied";
inline constexpr auto StrAuthNone = "StrAuthNone";
inline constexpr auto StrAuthReadonly = "StrAuthReadonly";
inline constexpr auto StrAuthUpdate = "StrAuthUpdate";
inline constexpr auto StrAuthInsert = "StrAuthInsert";
inline constexpr auto StrAuthInsertDelete = "StrAuthInsertDelete";
inline constexpr auto StrAuthPatientRegister = "StrAuthPatientRegister";
inline constexpr auto StrAuthExaminationRegister = "StrAuthExaminationRegister";
inline constexpr auto StrAuthPrescription = "StrAuthPrescription";
inline constexpr auto StrAuthTestRecords = "StrAuthTestRecords";
inline constexpr auto StrAuthDescriptions = "StrAuthDescriptions";
inline constexpr auto StrClosetheprogram = "StrClosetheprogram";
inline constexpr auto StrThisrecordwillbedeleted = "StrThisrecordwillbedeleted";
inline constexpr auto StrPostedreceiptscannotbechanged = "StrPostedreceiptscannotbechanged";
inline constexpr auto StrEach = "StrEach";
inline constexpr auto StrNone = "StrNone";
inline constexpr auto StrNotspecified = "StrNotspecified";
inline constexpr auto StrSelectDirectory = "StrSelectDirectory";
inline constexpr auto StrSales = "StrSales";
inline constexpr auto StrPurchasing = "StrPurchasing";
inline constexpr auto StrCheckThePaymentPlan = "StrCheckThePaymentPlan";

// Added after StrCheckThePaymentPlan: what the screens say where they hand work to each other,
// close with changes unwritten or carry a patient's records to a new code.
inline constexpr auto StrSaveChanges = "StrSaveChanges";
inline constexpr auto StrHandOffBusy = "StrHandOffBusy";
inline constexpr auto StrPatientCodeTaken = "StrPatientCodeTaken";
inline constexpr auto StrPatientUnknown = "StrPatientUnknown";

// What the editors, grids and the error dialog say about a typed value or a database error,
// in the user's words; %1 is the field's caption as the screen shows it.
inline constexpr auto StrNotANumber = "StrNotANumber";
inline constexpr auto StrNotAWholeNumber = "StrNotAWholeNumber";
inline constexpr auto StrNotADate = "StrNotADate";
inline constexpr auto StrNotAYesNo = "StrNotAYesNo";
inline constexpr auto StrBadCharacter = "StrBadCharacter";
inline constexpr auto StrFieldRequired = "StrFieldRequired";
inline constexpr auto StrValueTooLong = "StrValueTooLong";
inline constexpr auto StrWidthReached = "StrWidthReached";
inline constexpr auto StrDuplicateKey = "StrDuplicateKey";
inline constexpr auto StrEmptyList = "StrEmptyList";
inline constexpr auto StrFileTooBig = "StrFileTooBig";
inline constexpr auto StrConnectionLost = "StrConnectionLost";
inline constexpr auto StrChangedElsewhere = "StrChangedElsewhere";
inline constexpr auto StrErrorDetails = "StrErrorDetails";
inline constexpr auto StrNameTooLong = "StrNameTooLong";
inline constexpr auto StrSelect = "StrSelect";
inline constexpr auto StrSearch = "StrSearch";
inline constexpr auto StrDoubleClickChooses = "StrDoubleClickChooses";
// The connection coming back, and the choice when another workstation changed a record first.
inline constexpr auto StrConnectionBack = "StrConnectionBack";
inline constexpr auto StrConflictTitle = "StrConflictTitle";
inline constexpr auto StrConflictText = "StrConflictText";
inline constexpr auto StrConflictField = "StrConflictField";
inline constexpr auto StrConflictYours = "StrConflictYours";
inline constexpr auto StrConflictStored = "StrConflictStored";
inline constexpr auto StrConflictKeepMine = "StrConflictKeepMine";
inline constexpr auto StrConflictTakeStored = "StrConflictTakeStored";
inline constexpr auto StrConflictMerge = "StrConflictMerge";
inline constexpr auto StrConflictCancel = "StrConflictCancel";
// A database wait that lasts: the busy notice, a cancelled request, a request refused meanwhile.
inline constexpr auto StrWaitingForDatabase = "StrWaitingForDatabase";
inline constexpr auto StrRequestCancelled = "StrRequestCancelled";
inline constexpr auto StrDatabaseBusy = "StrDatabaseBusy";
// The main window locked after a time without use.
inline constexpr auto StrLocked = "StrLocked";
inline constexpr auto StrUnlock = "StrUnlock";
inline constexpr auto StrUnlockWrong = "StrUnlockWrong";
inline constexpr auto StrIdleMinutesRange = "StrIdleMinutesRange";
// A user without a password: the form that asks for one, and the main window's notice.
inline constexpr auto StrSetPasswordAsk = "StrSetPasswordAsk";
inline constexpr auto StrNewPassword = "StrNewPassword";
inline constexpr auto StrConfirmPassword = "StrConfirmPassword";
inline constexpr auto StrSetPassword = "StrSetPassword";
inline constexpr auto StrLater = "StrLater";
inline constexpr auto StrPasswordEmpty = "StrPasswordEmpty";
inline constexpr auto StrPasswordsDiffer = "StrPasswordsDiffer";
inline constexpr auto StrPasswordSetElsewhere = "StrPasswordSetElsewhere";
inline constexpr auto StrNoPasswordNotice = "StrNoPasswordNotice";
// A record's history from the audit trail.
inline constexpr auto StrHistoryTitle = "StrHistoryTitle";
inline constexpr auto StrHistoryWhen = "StrHistoryWhen";
inline constexpr auto StrHistoryUser = "StrHistoryUser";
inline constexpr auto StrHistoryWorkstation = "StrHistoryWorkstation";
inline constexpr auto StrHistoryAction = "StrHistoryAction";
inline constexpr auto StrHistoryField = "StrHistoryField";
inline constexpr auto StrHistoryBefore = "StrHistoryBefore";
inline constexpr auto StrHistoryAfter = "StrHistoryAfter";
inline constexpr auto StrHistoryAdded = "StrHistoryAdded";
inline constexpr auto StrHistoryChanged = "StrHistoryChanged";
inline constexpr auto StrHistoryDeleted = "StrHistoryDeleted";
inline constexpr auto StrHistoryNone = "StrHistoryNone";
// A database that lacks tables or columns the program uses.
inline constexpr auto StrSchemaMissing = "StrSchemaMissing";
// A test value outside its item's normal range.
inline constexpr auto StrFlagLow = "StrFlagLow";
inline constexpr auto StrFlagHigh = "StrFlagHigh";
// A person's age beside the birth date.
inline constexpr auto StrAgeYears = "StrAgeYears";
inline constexpr auto StrAgeMonths = "StrAgeMonths";
// The documents the clinic hands out.
inline constexpr auto StrSaveAsPdf = "StrSaveAsPdf";
inline constexpr auto StrFileNotWritten = "StrFileNotWritten";
inline constexpr auto StrDocPrescription = "StrDocPrescription";
inline constexpr auto StrDocPatient = "StrDocPatient";
inline constexpr auto StrDocPhysician = "StrDocPhysician";
inline constexpr auto StrDocDate = "StrDocDate";
inline constexpr auto StrDocPharmacy = "StrDocPharmacy";
inline constexpr auto StrDocMedicine = "StrDocMedicine";
inline constexpr auto StrDocDosage = "StrDocDosage";
inline constexpr auto StrDocUsage = "StrDocUsage";
inline constexpr auto StrDocQuantity = "StrDocQuantity";
inline constexpr auto StrDocSignature = "StrDocSignature";
inline constexpr auto StrDocExaminationReport = "StrDocExaminationReport";
inline constexpr auto StrDocCategory = "StrDocCategory";
inline constexpr auto StrDocComplaints = "StrDocComplaints";
inline constexpr auto StrDocFindings = "StrDocFindings";
inline constexpr auto StrDocSymptoms = "StrDocSymptoms";
inline constexpr auto StrDocDiagnosis = "StrDocDiagnosis";
inline constexpr auto StrDocVitalSigns = "StrDocVitalSigns";
inline constexpr auto StrDocTestResults = "StrDocTestResults";
inline constexpr auto StrDocTest = "StrDocTest";
inline constexpr auto StrDocValue = "StrDocValue";
inline constexpr auto StrDocRange = "StrDocRange";
inline constexpr auto StrDocFlag = "StrDocFlag";
inline constexpr auto StrDocBloodPressure = "StrDocBloodPressure";
inline constexpr auto StrDocPulse = "StrDocPulse";
inline constexpr auto StrDocRespiration = "StrDocRespiration";
inline constexpr auto StrDocTemperature = "StrDocTemperature";
inline constexpr auto StrDocWeight = "StrDocWeight";
inline constexpr auto StrDocGlucose = "StrDocGlucose";
inline constexpr auto StrDocPatientSummary = "StrDocPatientSummary";
inline constexpr auto StrDocCode = "StrDocCode";
inline constexpr auto StrDocBirthDate = "StrDocBirthDate";
inline constexpr auto StrDocGender = "StrDocGender";
inline constexpr auto StrDocBloodType = "StrDocBloodType";
inline constexpr auto StrDocCompany = "StrDocCompany";
inline constexpr auto StrDocInsurance = "StrDocInsurance";
inline constexpr auto StrDocMedicalNotes = "StrDocMedicalNotes";
inline constexpr auto StrDocExaminations = "StrDocExaminations";
inline constexpr auto StrDocMedications = "StrDocMedications";
inline constexpr auto StrDocStart = "StrDocStart";
inline constexpr auto StrDocStop = "StrDocStop";
inline constexpr auto StrDocLatestVitalSigns = "StrDocLatestVitalSigns";
inline constexpr auto StrDocLatestOnly = "StrDocLatestOnly";
// A patient's readings charted over time.
inline constexpr auto StrTrendsTitle = "StrTrendsTitle";
inline constexpr auto StrTrendNone = "StrTrendNone";
inline constexpr auto StrTrendOutsideRange = "StrTrendOutsideRange";
inline constexpr auto StrTrendSystolic = "StrTrendSystolic";
inline constexpr auto StrTrendDiastolic = "StrTrendDiastolic";
inline constexpr auto StrTrendPulseRespiration = "StrTrendPulseRespiration";
inline constexpr auto StrSaveAsPng = "StrSaveAsPng";

// Only in the login window's table: the title and the text of the failed-login alert.
inline constexpr auto StrTitle = "StrTitle";
inline constexpr auto StrPasswordWrong = "StrPasswordWrong";
inline constexpr auto StrUserLocked = "StrUserLocked";

}  // namespace i18n::key
