#pragma once
// KVSmartTypeListsDialog: the SmartType lists window's logic: the rows of the list shown, their
// edits, and what OK and Cancel do with the six lists, the separators and the options.

#include <set>
#include <string>
#include <vector>

#include "aids/smarttype/KVSmartTypeDialog.h"
#include "aids/smarttype/KVSmartTypeMgrImp.h"

class KVSPText;

// The window shows one list at a time (pop-up positions 0 to 5 are the characters, extensions,
// scene intros, locations, times of day and transitions) as rows of displayed names: in capitals
// where the list's element is in capitals, else in title case. Renames, new entries, rebuilds and
// sorting go into the text's lists at once; a deleted row leaves its entry until the list is
// committed (another list chosen, Alphabetize, OK); a reordered row list is the list's order only
// on OK. Committing makes the list's names words the text's spelling leaves. Cancel gives the six
// lists and those words back as they were when the window opened; the separators change only on
// OK. Main thread only; the text outlives the dialog.
class KVSmartTypeListsDialog : public KVSmartTypeDialog {
public:
    static constexpr int kPositionCount = 6;
    static constexpr const char* kNoSeparatorMessage = "This SmartType list does not have a separator";
    static constexpr const char* kNewEntryName = "New Entry";

    // The options as the manager has them (copied; written back by SaveOptions).
    KVSmartTypeListsDialog(KVSPText& text, const KVSmartTypeMgrImp::Settings& options);

    KVSPText& GetText() const { return mText; }
    int GetPosition() const { return mPosition; }
    // Commits the list shown, then shows the list of the position (the characters for one outside
    // 0 to 5).
    void SelectPosition(int position);
    const std::vector<std::string>& GetRows() const { return mRows; }
    // The displayed form of a name in the list shown.
    std::string Displayed(const std::string& name) const;

    // Whether the list shown has a separator (the scene intros and the times of day), and its
    // editing copy.
    bool HasSeparator() const;
    std::string GetSeparator() const;
    // False (nothing kept) for a list without a separator: the window says kNoSeparatorMessage.
    bool SetSeparator(const std::string& separator);

    // The row's entry gets the name as typed; the row shows it displayed. Nothing for no row.
    void RenameRow(int row, const std::string& name);
    // Appends a new entry and its row; answers the row.
    int AddRow();
    // The row goes; its entry stays until the list is committed.
    void DeleteRow(int row);
    // The first row dragged onto the drop row: just above it when it came from above, else at
    // its place.
    void MoveRow(int from, int to);
    void Rebuild();
    void Alphabetize();

    // The options tab.
    KVSmartTypeMgrImp::Settings& GetOptions() { return mOptions; }
    // Into the installed manager (when there is one) and the preferences.
    void SaveOptions();

    // OK: the separators, the list shown committed in the rows' order, the options saved.
    void Accept();
    // Cancel: the six lists as they were.
    void Cancel();

private:
    // The index of the entry a row shows: the last entry whose displayed name is the row's.
    int EntryOfRow(const std::string& row) const;
    void FillRows();
    // Entries whose rows were deleted go; every name is an ignored word of the text's spelling.
    void Commit();

    KVSPText& mText;
    KVSmartTypeMgrImp::Settings mOptions;
    std::string mSceneIntroSeparator;
    std::string mTimeOfDaySeparator;
    int mPosition = 0;
    std::vector<std::string> mRows;
    // The words the spelling left when the window opened: Cancel leaves the document as it was.
    std::set<std::string> mIgnoredWords;
};
