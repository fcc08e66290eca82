/*
 * Holds the program's built-in English message texts as static tables pairing a key with its text,
 * and hands each table out through an accessor. ProgramTexts, WorkflowTexts and LoginOnlyTexts use
 * the key constants of MessageKeys.h, while ToolkitTexts writes its keys out as string literals.
 * LoginSharedKeys holds keys with no text of their own, and the payment-plan text is built on each
 * call instead of living in a table. The tables sit in an unnamed namespace, so other files reach
 * them only through the accessors at the end.
 */
#include "MessageData.h"

#include "MessageKeys.h"

namespace i18n::data {

namespace {

using namespace i18n::key;

// General program texts, each keyed by a MessageKeys.h constant. Different keys may share one
// English text: StrAuthNone and StrNone both read "None" and stay separate entries. Trailing
// blanks and punctuation, such as the space after the posted-receipts text and the "? -->" of the
// required-fields text, are part of the text.
const KeyText ProgramTexts[] = {
    {StrRequiredFields, "You must enter all required fields ? -->"},
    {StrReceiptNotInsertMode, "Receipt not insert mode !"},
    {StrAdmin, "Admin"},
    {StrAccessdenied, "Access denied!"},
    {StrAuthNone, "None"},
    {StrAuthReadonly, "Read only"},
    {StrAuthUpdate, "Update"},
    {StrAuthInsert, "Insert"},
    {StrAuthInsertDelete, "Insert/Delete"},
    {StrAuthPatientRegister, "Patient Register"},
    {StrAuthExaminationRegister, "Examination Register"},
    {StrAuthPrescription, "Prescriptions"},
    {StrAuthTestRecords, "Test Records"},
    {StrAuthDescriptions, "Descriptions"},
    {StrClosetheprogram, "Close the program?"},
    {StrThisrecordwillbedeleted, "This record will be deleted, are you sure?"},
    {StrPostedreceiptscannotbechanged,
     "Posted receipts cannot be changed. Please enter an adjustment receipt. "},
    {StrEach, "Each"},
    {StrNone, "None"},
    {StrNotspecified, "Not specified"},
    {StrSelectDirectory, "Select a directory"},
    {StrSales, "Sales"},
    {StrPurchasing, "Purchasing"},
};

// Grouped as the parts of the toolkit they translate; the order is the order of translation.
// Placeholders are QString::arg() markers, as the widget layer fills them.
const KeyText ToolkitTexts[] = {
    // Date and large-text editors
    {"StrcxSDatePopupToday", "Today"},
    {"StrcxSDatePopupClear", "Clear"},
    {"StrcxSDateError", "Invalid Date"},
    {"StrcxSBlobButtonOK", "&OK"},
    {"StrcxSBlobButtonCancel", "&Cancel"},
    {"StrcxSBlobButtonClose", "&Close"},
    {"StrcxSBlobMemo", "(MEMO)"},
    {"StrcxSBlobMemoEmpty", "(memo)"},
    {"StrcxSBlobPicture", "(PICTURE)"},
    {"StrcxSBlobPictureEmpty", "(picture)"},
    // Grid export
    {"StrscxExportToHtml", "Export to Web page (*.html)"},
    {"StrscxExportToXml", "Export to XML document (*.xml)"},
    {"StrscxExportToText", "Export to text format (*.txt)"},
    {"StrscxEmptyExportCache", "Export cache is empty"},
    {"StrscxIncorrectUnion", "Incorrect union of cells"},
    {"StrscxIllegalWidth", "Illegal width of the column"},
    {"StrscxInvalidColumnRowCount", "Invalid column or row count"},
    {"StrscxIllegalHeight", "Illegal height of the row"},
    {"StrscxInvalidColumnIndex", "The column index %1 is out of bounds"},
    {"StrscxInvalidRowIndex", "The row index %1 is out of bounds"},
    {"StrscxInvalidStyleIndex", "Invalid style index %1"},
    {"StrscxExportToExcel", "Export to MS Excel (*.xls)"},
    {"StrscxWorkbookWrite", "Error writing the spreadsheet file"},
    {"StrscxInvalidCellDimension", "Invalid cell dimension"},
    // Editors
    {"StrcxSTextTrue", "True"},
    {"StrcxSTextFalse", "False"},
    {"StrcxSEditValidateErrorText", "Invalid input value. Use escape key to abandon changes"},
    // Grid view
    {"StrscxGridFilterIsEmpty", "Filter is Empty"},
    {"StrscxGridNoDataInfoText", "<No data to display>"},
    {"StrscxGridGroupByBoxCaption", "Drag a column header here to group by that column"},
    {"StrscxGridNewItemRowInfoText", "Click here to add a new row"},
    {"StrscxGridCustomizationFormCaption", "Customization"},
    {"StrscxGridCustomizationFormColumnsPageCaption", "Columns"},
    {"StrscxGridFilterCustomizeButtonCaption", "Customize..."},
    // Grid column menu
    {"StrcxSGridNone", "None"},
    {"StrcxSGridSortColumnAsc", "Sort Ascending"},
    {"StrcxSGridSortColumnDesc", "Sort Descending"},
    {"StrcxSGridGroupByThisField", "Group By This Field"},
    {"StrcxSGridGroupByBox", "Group By Box"},
    {"StrcxSGridAlignmentSubMenu", "Alignment"},
    {"StrcxSGridAlignLeft", "Align Left"},
    {"StrcxSGridAlignRight", "Align Right"},
    {"StrcxSGridAlignCenter", "Center"},
    {"StrcxSGridRemoveColumn", "Remove This Column"},
    {"StrcxSGridFieldChooser", "Field Chooser"},
    {"StrcxSGridBestFit", "Best Fit"},
    {"StrcxSGridBestFitAllColumns", "Best Fit (all columns)"},
    {"StrcxSGridShowFooter", "Footer"},
    {"StrcxSGridShowGroupFooter", "Group Footers"},
    {"StrcxSGridSumMenuItem", "Sum"},
    {"StrcxSGridMinMenuItem", "Min"},
    {"StrcxSGridMaxMenuItem", "Max"},
    {"StrcxSGridCountMenuItem", "Count"},
    {"StrcxSGridAvgMenuItem", "Average"},
    {"StrcxSGridNoneMenuItem", "None"},
    // Filter builder and filter dialogs
    {"StrcxSFilterBoolOperatorAnd", "AND"},
    {"StrcxSFilterBoolOperatorOr", "OR"},
    {"StrcxSFilterBoolOperatorNotAnd", "NOT AND"},
    {"StrcxSFilterBoolOperatorNotOr", "NOT OR"},
    {"StrcxSFilterRootButtonCaption", "Filter"},
    {"StrcxSFilterAddCondition", "Add &Condition"},
    {"StrcxSFilterAddGroup", "Add &Group"},
    {"StrcxSFilterRemoveRow", "&Remove Row"},
    {"StrcxSFilterClearAll", "Clear &All"},
    {"StrcxSFilterFooterAddCondition", "press button to add new condition"},
    {"StrcxSFilterGroupCaption", "applies to the following conditions"},
    {"StrcxSFilterRootGroupCaption", "<root>"},
    {"StrcxSFilterControlNullString", "<empty>"},
    {"StrcxSFilterErrorBuilding", "Can't build filter from source"},
    {"StrcxSFilterDialogCaption", "Filter builder"},
    {"StrcxSFilterDialogInvalidValue", "Invalid value"},
    {"StrcxSFilterDialogUse", "Use"},
    {"StrcxSFilterDialogSingleCharacter", "to represent any single character"},
    {"StrcxSFilterDialogCharactersSeries", "to represent any series of characters"},
    {"StrcxSFilterDialogOperationAnd", "AND"},
    {"StrcxSFilterDialogOperationOr", "OR"},
    {"StrcxSFilterDialogRows", "Show rows where:"},
    {"StrcxSFilterControlDialogCaption", "Filter builder"},
    {"StrcxSFilterControlDialogNewFile", "untitled.flt"},
    {"StrcxSFilterControlDialogOpenDialogCaption", "Open an existing filter"},
    {"StrcxSFilterControlDialogSaveDialogCaption", "Save the active filter to file"},
    {"StrcxSFilterControlDialogActionSaveCaption", "&Save As..."},
    {"StrcxSFilterControlDialogActionOpenCaption", "&Open..."},
    {"StrcxSFilterControlDialogActionApplyCaption", "&Apply"},
    {"StrcxSFilterControlDialogActionOkCaption", "Ok"},
    {"StrcxSFilterControlDialogActionCancelCaption", "Cancel"},
    {"StrcxSFilterControlDialogFileExt", "flt"},
    {"StrcxSFilterControlDialogFileFilter", "Filters (*.flt)"},
    {"StrcxSFilterOperatorEqual", "equals"},
    {"StrcxSFilterOperatorNotEqual", "does not equal"},
    {"StrcxSFilterOperatorLess", "is less than"},
    {"StrcxSFilterOperatorLessEqual", "is less than or equal to"},
    {"StrcxSFilterOperatorGreater", "is greater than"},
    {"StrcxSFilterOperatorGreaterEqual", "is greater than or equal to"},
    {"StrcxSFilterOperatorLike", "like"},
    {"StrcxSFilterOperatorNotLike", "not like"},
    {"StrcxSFilterOperatorBetween", "between"},
    {"StrcxSFilterOperatorNotBetween", "not between"},
    {"StrcxSFilterOperatorInList", "in"},
    {"StrcxSFilterOperatorNotInList", "not in"},
    {"StrcxSFilterOperatorYesterday", "is yesterday"},
    {"StrcxSFilterOperatorToday", "is today"},
    {"StrcxSFilterOperatorTomorrow", "is tomorrow"},
    {"StrcxSFilterOperatorLastWeek", "is last week"},
    {"StrcxSFilterOperatorLastMonth", "is last month"},
    {"StrcxSFilterOperatorLastYear", "is last year"},
    {"StrcxSFilterOperatorThisWeek", "is this week"},
    {"StrcxSFilterOperatorThisMonth", "is this month"},
    {"StrcxSFilterOperatorThisYear", "is this year"},
    {"StrcxSFilterOperatorNextWeek", "is next week"},
    {"StrcxSFilterOperatorNextMonth", "is next month"},
    {"StrcxSFilterOperatorNextYear", "is next year"},
    {"StrcxSFilterAndCaption", "and"},
    {"StrcxSFilterOrCaption", "or"},
    {"StrcxSFilterNotCaption", "not"},
    {"StrcxSFilterBlankCaption", "blank"},
    {"StrcxSFilterOperatorIsNull", "is blank"},
    {"StrcxSFilterOperatorIsNotNull", "is not blank"},
    {"StrcxSFilterOperatorBeginsWith", "begins with"},
    {"StrcxSFilterOperatorDoesNotBeginWith", "does not begin with"},
    {"StrcxSFilterOperatorEndsWith", "ends with"},
    {"StrcxSFilterOperatorDoesNotEndWith", "does not end with"},
    {"StrcxSFilterOperatorContains", "contains"},
    {"StrcxSFilterOperatorDoesNotContain", "does not contain"},
    {"StrcxSFilterBoxAllCaption", "All"},
    {"StrcxSFilterBoxCustomCaption", "(Custom...)"},
    {"StrcxSFilterBoxBlanksCaption", "(Blanks)"},
    {"StrcxSFilterBoxNonBlanksCaption", "(NonBlanks)"},
    // Toolbar customisation
    {"StrdxSBAR_WANTTORESETTOOLBAR",
     "Are you sure you want to reset the changes made to the '%1' toolbar?"},
    {"StrdxSBAR_MOREBUTTONS", "More Buttons"},
    {"StrdxSBAR_CUSTOMIZE", "&Customize..."},
    {"StrdxSBAR_RESETTOOLBAR", "&Reset Toolbar"},
    {"StrdxSBAR_ADDREMOVEBUTTONS", "&Add or Remove Buttons"},
    {"StrdxSBAR_DIALOGOK", "OK"},
    {"StrdxSBAR_DIALOGCANCEL", "Cancel"},
};

// Keys only: each of these thirteen keys also appears in ProgramTexts, from StrRequiredFields
// through StrAuthDescriptions, and that is where their English text lives. Other ProgramTexts
// keys, such as StrReceiptNotInsertMode or StrSales, are not listed.
const char *const LoginSharedKeys[] = {
    StrRequiredFields,
    StrAdmin,
    StrAccessdenied,
    StrAuthNone,
    StrAuthReadonly,
    StrAuthUpdate,
    StrAuthInsert,
    StrAuthInsertDelete,
    StrAuthPatientRegister,
    StrAuthExaminationRegister,
    StrAuthPrescription,
    StrAuthTestRecords,
    StrAuthDescriptions,
};

// Texts for editing, validation and connection messages. Read as QString::arg() markers,
// StrValueTooLong with .arg("Name").arg(40).arg(52) gives "Name takes at most 40 characters; the
// text given has 52." followed by the rest. In StrBadCharacter the source "\\0" is a backslash and
// a zero in the text, and the escaped quotes become plain quote marks around %2.
const KeyText WorkflowTexts[] = {
    {StrSaveChanges, "Changes on this screen are not saved yet. Save them before closing?"},
    {StrHandOffBusy, "This screen still has a record being edited: post or cancel it, then try "
                     "again. No new record was started."},
    {StrPatientCodeTaken, "Another patient already has this code: choose another one."},
    {StrPatientUnknown, "No patient is registered under this number: enter a registered "
                        "patient first."},
    {StrNotANumber, "%1: \"%2\" is not a number. Type a number such as %3."},
    {StrNotAWholeNumber, "%1: \"%2\" is not a whole number from %3 to %4."},
    {StrNotADate, "%1: \"%2\" is not a date. Type a date as %3."},
    {StrNotAYesNo, "%1: \"%2\" is neither yes nor no."},
    {StrBadCharacter, "%1 holds a character that cannot be stored (shown as \\0): \"%2\". Remove it "
                      "and try again."},
    {StrFieldRequired, "%1 must have a value."},
    {StrValueTooLong, "%1 takes at most %2 characters; the text given has %3. Nothing was cut: "
                      "shorten it and try again."},
    {StrWidthReached, "%1 takes at most %2 characters."},
    {StrDuplicateKey, "%1 \"%2\" is already in use: enter another one."},
    {StrEmptyList, "There is no record here to work on."},
    {StrFileTooBig, "The file is too big to be stored in the database."},
    {StrConnectionLost, "The connection to the database was lost. What you typed is kept: try "
                        "again when the database can be reached."},
    {StrChangedElsewhere, "This record was changed or deleted at another workstation. What you "
                          "typed is kept."},
    {StrErrorDetails, "Details"},
    {StrNameTooLong, "%1 takes at most %2 characters: \"%3\" is too long."},
    {StrSelect, "Select"},
    {StrSearch, "Search"},
    {StrDoubleClickChooses, "Double-click a row, or press Select, to choose it."},
    {StrConnectionBack, "The connection to the database was lost and is back. Repeat what did not "
                        "get through."},
    {StrConflictTitle, "Changed at another workstation"},
    {StrConflictText, "This record was changed at another workstation after you opened it. Choose "
                      "for each field which value is stored; nothing is stored until you choose."},
    {StrConflictField, "Field"},
    {StrConflictYours, "Yours"},
    {StrConflictStored, "Stored now"},
    {StrConflictKeepMine, "Keep mine"},
    {StrConflictTakeStored, "Take stored"},
    {StrConflictMerge, "Merge as chosen"},
    {StrConflictCancel, "Go back to editing"},
    {StrWaitingForDatabase, "Waiting for the database to answer..."},
    {StrRequestCancelled, "The request was cancelled before the database answered: nothing of it "
                          "was stored or shown. What you typed is kept."},
    {StrFlagLow, "Low"},
    {StrFlagHigh, "High"},
    {StrAgeYears, "%1 years"},
    {StrAgeMonths, "%1 months"},
    {StrDatabaseBusy, "The database is still answering an earlier request: try again when it "
                      "has answered."},
};

// Two entries found in no other table: StrTitle reads "Login failed" and StrPasswordWrong reports
// a wrong user name or password.
const KeyText LoginOnlyTexts[] = {
    {StrTitle, "Login failed"},
    {StrPasswordWrong, "The user name or password is wrong."},
};

}  // namespace

// Each span views its static array directly, so it stays valid for the whole run, copies no entry
// and has the array's fixed length.
std::span<const KeyText> programTexts() { return ProgramTexts; }
// ToolkitTexts in its grouped order, which the span keeps.
std::span<const KeyText> toolkitTexts() { return ToolkitTexts; }
// WorkflowTexts in its order, every entry keyed by a MessageKeys.h constant.
std::span<const KeyText> workflowTexts() { return WorkflowTexts; }
// Returned by value on each call rather than kept in a table, so it has no span.
KeyText paymentPlanText() { return {StrCheckThePaymentPlan, "Check the payment plan..."}; }
// A span of key pointers, not of KeyText: it yields the key constants alone, with no text beside
// them.
std::span<const char *const> loginSharedKeys() { return LoginSharedKeys; }
// The two login-only entries, in table order.
std::span<const KeyText> loginOnlyTexts() { return LoginOnlyTexts; }

}  // namespace i18n::data
