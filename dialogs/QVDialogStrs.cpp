/*
 * Holds the dialog texts and a sorted table that maps each default text to what is shown for it.
 * The table is built on first use by loading the records in kTableOrder, and the public functions
 * reach it through TheTable. One mode flag decides what every entry holds, a record pointer or an
 * owned translation, so a change of mode has to rebuild the table. Lookups ignore ASCII case and
 * take the first of equal keys.
 */
#include "dialogs/QVDialogStrs.h"

#include <algorithm>
#include <memory>
#include <variant>

#include "platform/rtl/ascii_text.h"

namespace qz {

// Identifiers of the library's string table; only their distinctness matters.
const TResStringRec StrAssignSourceMustB{65100, "Assigned source must be a TQVDialog"};
const TResStringRec StrYouMustAssociateA{65101,
                                         "You must associate a Help File with your application"};
const TResStringRec sBtnYes{65102, "&Yes"};
const TResStringRec sBtnNo{65103, "&No"};
const TResStringRec sBtnOK{65104, "OK"};
const TResStringRec sBtnCancel{65105, "Cancel"};
const TResStringRec sBtnHelp{65106, "&Help"};
const TResStringRec sBtnAbort{65107, "&Abort"};
const TResStringRec sBtnRetry{65108, "&Retry"};
const TResStringRec sBtnIgnore{65109, "&Ignore"};
const TResStringRec sBtnAll{65110, "&All"};
const TResStringRec sBtnNoToAll{65111, "N&o to All"};
const TResStringRec sBtnYesToAll{65112, "Yes to &All"};
const TResStringRec sBtnClose{65113, "&Close"};
const TResStringRec StrConfirmation{65114, "Confirmation"};
const TResStringRec StrWarning{65115, "Warning"};
const TResStringRec StrError{65116, "Error"};
const TResStringRec StrInformation{65117, "Information"};
const TResStringRec StrPasswordDialogTitle{65118, "Enter Password"};
const TResStringRec StrChangePasswordDialogTitle{65119, "Change Password"};
// Has the same text as StrChangePasswordDialogTitle, so the table holds two "Change Password"
// entries. This one is inserted later and therefore stands first, and it is the one that lookups
// and replacements reach. The password instructions and contents below form two more such pairs.
const TResStringRec StrConfirmPasswordDialogTitle{65120, "Change Password"};
const TResStringRec StrPasswordDialogInstruction{65121, "Enter your password"};
const TResStringRec StrChangePasswordDialogInstruction{65122, "Change your password"};
const TResStringRec StrConfirmPasswordDialogInstruction{65123, "Change your password"};
const TResStringRec StrConfirmPasswordDialogContent{65124, "Enter and confirm your new password."};
const TResStringRec StrChangePasswordDialogContent{65125, "Enter and confirm your new password."};
const TResStringRec StrPasswordsMustBeTheSame{65126, "Entered passwords must be the same."};
const TResStringRec StrAllowPlainTextPasswordsCaption{65127, "Show passwords as plain text"};
const TResStringRec StrQVPasswordDialogInvalidDialogType{65128,
                                                         "Invalid dialog type (%s) using %s."};
const TResStringRec StrEnterPasswordCaption{65129, "&Enter Password"};
const TResStringRec StrOldPasswordCaption{65130, "&Old Password"};
const TResStringRec StrNewPasswordCaption{65131, "&New Password"};
const TResStringRec StrConfirmPasswordCaption{65132, "&Confirm New Password"};

namespace {

// The records that Build loads. A text whose record is not listed gets no entry, and the order
// decides which of two equal texts is found: the later one.
const TResStringRec* const kTableOrder[] = {
    &StrAssignSourceMustB,
    &StrYouMustAssociateA,
    &sBtnYes,
    &sBtnNo,
    &sBtnOK,
    &sBtnCancel,
    &sBtnHelp,
    &sBtnAbort,
    &sBtnRetry,
    &sBtnIgnore,
    &sBtnAll,
    &sBtnNoToAll,
    &sBtnYesToAll,
    &sBtnClose,
    &StrConfirmation,
    &StrWarning,
    &StrError,
    &StrInformation,
    &StrPasswordDialogTitle,
    &StrChangePasswordDialogTitle,
    &StrConfirmPasswordDialogTitle,
    &StrPasswordDialogInstruction,
    &StrChangePasswordDialogInstruction,
    &StrConfirmPasswordDialogInstruction,
    &StrConfirmPasswordDialogContent,
    &StrChangePasswordDialogContent,
    &StrPasswordsMustBeTheSame,
    &StrAllowPlainTextPasswordsCaption,
    &StrQVPasswordDialogInvalidDialogType,
    &StrEnterPasswordCaption,
    &StrOldPasswordCaption,
    &StrNewPasswordCaption,
    &StrConfirmPasswordCaption,
};

// One row of the table. The key stays the text loaded at build time, even after the object is
// replaced, so callers go on asking by the default text.
struct Entry {
  std::string key;
  // Resource-string mode: the record (not owned). Translation mode: the owned translation.
  std::variant<const TResStringRec*, std::unique_ptr<TStringObj>> object;
};

// The flag must match the alternative held by every entry, because the lookups pick the std::get
// type from it and a mismatch would throw.
struct Table {
  bool use_resource_strings = true;
  std::vector<Entry> entries;  // sorted by key ignoring case; equal keys newest first
};

// Orders by bytes after lowering ASCII letters; a text that is a prefix of the other comes first.
// "&yes" and "&Yes" give 0, "Error" against "Errors" gives -1. The unsigned casts put bytes above
// 127 after ASCII whether or not char is signed.
int CompareText(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(rtl::AsciiLower(a[i]));
    auto y = static_cast<unsigned char>(rtl::AsciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// First entry whose key is not below `key`: where a sorted list with accepted duplicates inserts,
// and where a lookup finds the first of equal keys.
std::vector<Entry>::iterator LowerBound(std::vector<Entry>& entries, const std::string& key) {
  return std::lower_bound(
      entries.begin(), entries.end(), key,
      [](const Entry& e, const std::string& k) { return CompareText(e.key, k) < 0; });
}

// The pointer leads into the vector, so it is good only until the next rebuild.
Entry* FindFirst(std::vector<Entry>& entries, const std::string& key) {
  auto it = LowerBound(entries, key);
  return it != entries.end() && CompareText(it->key, key) == 0 ? &*it : nullptr;
}

// Kept apart from TheTable so that the first build can reach the storage without entering
// TheTable's own static initialiser again.
Table& RawTable() {
  static Table table;
  return table;
}

void Build(Table& table) {
  table.entries.clear();
  for (const TResStringRec* record : kTableOrder) {
    // The key is whatever the record loads as at this moment.
    std::string text = ui::LoadResString(*record);
    Entry entry{text, {}};
    if (table.use_resource_strings)
      entry.object = record;
    else
      entry.object = std::make_unique<TStringObj>(text);
    // Inserting at the lower bound keeps the vector sorted while it grows and puts a new entry in
    // front of its equals.
    table.entries.insert(LowerBound(table.entries, text), std::move(entry));
  }
}

// The table, built when the library is first used (in resource-string mode).
Table& TheTable() {
  // A static initialiser runs once, even when several threads make the first call together.
  static bool built = [] {
    Build(RawTable());
    return true;
  }();
  (void)built;
  return RawTable();
}

}  // namespace

// As the very first call this builds twice, once inside TheTable and once here. Any replaced
// records or translations are dropped.
void InitializeResourceStrings() { Build(TheTable()); }

void ChangeQVDialogUseResourceStrings(bool use_resource_strings) {
  Table& table = TheTable();
  // Asking for the current mode returns early, which keeps the replacements made so far.
  if (table.use_resource_strings == use_resource_strings) return;
  // The flag is set first because Build reads it to choose what the entries hold.
  table.use_resource_strings = use_resource_strings;
  InitializeResourceStrings();
}

std::string GetTranslatedString(const std::string& text) {
  Table& table = TheTable();
  Entry* entry = FindFirst(table.entries, text);
  if (table.use_resource_strings) {
    // The record is loaded anew at each lookup, so a replaced record shows at once.
    return entry ? ui::LoadResString(*std::get<const TResStringRec*>(entry->object))
                 : std::string();
  }
  return entry ? std::get<std::unique_ptr<TStringObj>>(entry->object)->Translation() : text;
}

void ReplaceResourceString(const std::string& text, const TResStringRec* record) {
  Table& table = TheTable();
  // A null record is refused because GetTranslatedString would dereference it.
  if (!table.use_resource_strings || record == nullptr) return;
  // The table does not own the record, so it must live until it is replaced or the table is
  // rebuilt.
  if (Entry* entry = FindFirst(table.entries, text)) entry->object = record;
}

void ReplaceResourceString(const std::string& text, const std::string& translation) {
  Table& table = TheTable();
  // The check also ensures that the entries hold translations, as the std::get below needs.
  if (table.use_resource_strings) return;
  if (Entry* entry = FindFirst(table.entries, text)) {
    std::get<std::unique_ptr<TStringObj>>(entry->object)->SetTranslation(translation);
  }
}

void GetResourceStrings(std::vector<std::string>& list) {
  Table& table = TheTable();
  if (table.use_resource_strings) return;
  list.clear();
  for (const Entry& entry : table.entries) list.push_back(entry.key);
}

}  // namespace qz
