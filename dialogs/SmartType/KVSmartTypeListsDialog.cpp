/*
 * Shows one of the text's lists at a time as rows of displayed names, and ties rows to entries by
 * that displayed form, not by position. Renames and additions change both the list and mRows;
 * deletions and moves change only mRows, until Commit drops the entries that have no row and
 * Accept makes the list follow the row order. Commit therefore has to run while the rows still
 * belong to the current list. Cancel puts back the ignored words from a copy and the lists through
 * the base class.
 */
#include "dialogs/SmartType/KVSmartTypeListsDialog.h"

#include <algorithm>

#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Strings/KVString.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Typing/KVSmartTypeHooks.h"

namespace {

constexpr int kSceneIntroPosition = 2;
constexpr int kTimeOfDayPosition = 4;

}  // namespace

KVSmartTypeListsDialog::KVSmartTypeListsDialog(KVSPText& text, const KVSmartTypeMgrImp::Settings& options)
    : KVSmartTypeDialog(text),
      mText(text),
      mOptions(options),
      mSceneIntroSeparator(text.GetTextData().GetSceneIntroSeparator()),
      mTimeOfDaySeparator(text.GetTextData().GetTimeOfDaySeparator()),
      mIgnoredWords(text.GetMarkedRanges().GetIgnoredWords()) {
    // List types count from 1 and positions from 0, so type 1 is position 0. The type must be set
    // first, as FillRows reads the current list.
    SetCurrentListType(1);
    FillRows();
}

std::string KVSmartTypeListsDialog::Displayed(const std::string& name) const {
    KVString shown(name);
    if (IsCurrentListUpperCase())
        shown.ToUpper();
    else
        shown.ToTitleCase(1);
    return shown.ToStdString();
}

void KVSmartTypeListsDialog::FillRows() {
    mRows.clear();
    for (const std::string& name : GetCurrentNames()) mRows.push_back(Displayed(name));
}

int KVSmartTypeListsDialog::EntryOfRow(const std::string& row) const {
    const std::vector<std::string> names = GetCurrentNames();
    // The search runs from the end, so among entries that display alike the last one wins: in a
    // list shown in capitals, "Bob" and "BOB" both match the row "BOB", and the later entry is
    // answered.
    for (int i = static_cast<int>(names.size()) - 1; i >= 0; --i)
        if (Displayed(names[static_cast<std::size_t>(i)]) == row) return i;
    return -1;
}

void KVSmartTypeListsDialog::Commit() {
    const std::vector<std::string> names = GetCurrentNames();
    KVSpellCheckDocData& spelling = mText.GetMarkedRanges();
    // Going from the last entry to the first keeps the remaining indexes valid: deleting entry 4
    // does not shift entry 1, which may go next.
    for (int i = static_cast<int>(names.size()) - 1; i >= 0; --i) {
        const std::string shown = Displayed(names[static_cast<std::size_t>(i)]);
        if (std::find(mRows.begin(), mRows.end(), shown) == mRows.end())
            DeleteEntry(static_cast<std::size_t>(i));
        KVString upper(shown), title(shown), lower(shown);
        upper.ToUpper();
        title.ToTitleCase(1);
        lower.ToLower();
        for (const KVString& word : {KVString(shown), upper, title, lower})
            spelling.AddIgnoredWord(word.StdString());
    }
}

void KVSmartTypeListsDialog::SelectPosition(int position) {
    // Must come before the type changes. Otherwise the old list's rows would be compared with the
    // new list's names, and entries of the new list without a matching row would be deleted.
    Commit();
    mPosition = position >= 0 && position < kPositionCount ? position : 0;
    SetCurrentListType(mPosition + 1);
    FillRows();
}

bool KVSmartTypeListsDialog::HasSeparator() const {
    return mPosition == kSceneIntroPosition || mPosition == kTimeOfDayPosition;
}

std::string KVSmartTypeListsDialog::GetSeparator() const {
    if (mPosition == kSceneIntroPosition) return mSceneIntroSeparator;
    if (mPosition == kTimeOfDayPosition) return mTimeOfDaySeparator;
    return {};
}

bool KVSmartTypeListsDialog::SetSeparator(const std::string& separator) {
    if (mPosition == kSceneIntroPosition) {
        mSceneIntroSeparator = separator;
        return true;
    }
    if (mPosition == kTimeOfDayPosition) {
        mTimeOfDaySeparator = separator;
        return true;
    }
    return false;
}

void KVSmartTypeListsDialog::RenameRow(int row, const std::string& name) {
    if (row < 0 || row >= static_cast<int>(mRows.size())) return;
    std::string& shown = mRows[static_cast<std::size_t>(row)];
    if (name == shown) return;
    // The entry is found by the row's old text, so this has to happen before shown, a reference
    // into mRows, is overwritten.
    const int entry = EntryOfRow(shown);
    if (entry >= 0) ChangeEntry(static_cast<std::size_t>(entry), name);
    shown = Displayed(name);
}

int KVSmartTypeListsDialog::AddRow() {
    // The entry and its row can land at different indexes: with five entries and one row deleted
    // but not committed, the entry is inserted at 5 while its row is 4.
    InsertEntry(GetCurrentNames().size(), kNewEntryName);
    mRows.push_back(Displayed(kNewEntryName));
    return static_cast<int>(mRows.size()) - 1;
}

void KVSmartTypeListsDialog::DeleteRow(int row) {
    if (row >= 0 && row < static_cast<int>(mRows.size())) mRows.erase(mRows.begin() + row);
}

void KVSmartTypeListsDialog::MoveRow(int from, int to) {
    const int count = static_cast<int>(mRows.size());
    if (from < 0 || from >= count || to < 0 || to > count || from == to) return;
    std::string moved = std::move(mRows[static_cast<std::size_t>(from)]);
    mRows.erase(mRows.begin() + from);
    // Taking the row out moves the later ones up, so a downward move lands one lower in index. For
    // A, B, C, D, moving 0 to 2 gives B, A, C, D; moving 3 to 1 gives A, D, B, C. A drop at the
    // row count, 4 here, puts the row last.
    const int at = from < to ? to - 1 : to;
    mRows.insert(mRows.begin() + std::min(at, static_cast<int>(mRows.size())), std::move(moved));
}

void KVSmartTypeListsDialog::Rebuild() {
    RebuildCurrentList();
    FillRows();
}

void KVSmartTypeListsDialog::Alphabetize() {
    AlphabetizeCurrentList();
    // Must precede FillRows, which would otherwise bring back the rows of deleted entries.
    Commit();
    FillRows();
}

void KVSmartTypeListsDialog::SaveOptions() {
    if (auto* manager = dynamic_cast<KVSmartTypeMgrImp*>(KVSmartTypeHooks::TryGetInstance())) {
        KVSmartTypeMgrImp::Settings settings = mOptions;
        // The options were copied when the dialog was built; keeping the manager's present
        // rectangle avoids putting an older one back.
        settings.windowRect = manager->GetSettings().windowRect;
        manager->SetSettings(settings);
        settings.Write();
        return;
    }
    mOptions.Write();
}

void KVSmartTypeListsDialog::Accept() {
    KVSPTextData& data = mText.GetTextData();
    data.SetTimeOfDaySeparator(mTimeOfDaySeparator);
    data.SetSceneIntroSeparator(mSceneIntroSeparator);
    Commit();
    // The rows' order is the list's: each entry made again from its row, a character with its actor.
    SetCurrentListEntries(mRows);
    // An entry made again from a row of another case (a character found by name) takes the row's.
    const std::vector<std::string> names = GetCurrentNames();
    // Entries and rows are paired by index up to the shorter length. The comparison without case
    // lets "Bob" become "BOB" but leaves it alone against "ANN", so a pair out of step never
    // renames an entry to a different name.
    for (std::size_t i = 0; i < names.size() && i < mRows.size(); ++i)
        if (names[i] != mRows[i] && KVString(names[i]).EqualsNoCase(KVString(mRows[i])))
            ChangeEntry(i, mRows[i]);
    SaveOptions();
}

void KVSmartTypeListsDialog::Cancel() {
    RestoreLists();
    KVSpellCheckDocData& spelling = mText.GetMarkedRanges();
    // Commit only adds words, so the set is emptied first; adding the saved words alone would
    // leave those the dialog put in.
    spelling.ClearIgnoredWords();
    for (const std::string& word : mIgnoredWords) spelling.AddIgnoredWord(word);
}
