#pragma once
// KVSmartTypeMatcher: the matching state of one SmartType session, apart from any window or view.

#include <cstddef>
#include <string>
#include <vector>

#include "aids/smarttype/KVSmartTypeListItem.h"
#include "aids/smarttype/KVSmartTypeMatching.h"

// What the manager decides while the writer types a part: whether matching starts, which rows the
// list shows and which is selected, the rest drawn after the caret, what Tab or Return inserts,
// and the stepping through the rows by typing the first letter again. The caller gives the part's
// list names and the match key of the paragraph at each step; the window and the drawing follow
// the state. Main thread only.
class KVSmartTypeMatcher {
public:
    struct Settings {
        bool usesWindow = true;
        KVSmartTypeMatching::Letters letters = KVSmartTypeMatching::Letters::kAsListed;
        KVSmartTypeMatching::Order order = KVSmartTypeMatching::Order::kList;
        // Added to the drawn rest while the part has one (a heading's intro separator).
        std::string partSeparator;
    };
    enum class Start { kIfOffered, kForced };

    KVSmartTypeMatcher();
    explicit KVSmartTypeMatcher(Settings settings) : mSettings(std::move(settings)) {}

    // Starts matching the key when an entry offers more than the key (or the paragraph is empty,
    // or forced); answers whether it started.
    bool StartMatching(const std::vector<std::string>& names, const std::string& key, bool paragraphEmpty,
                       Start start = Start::kIfOffered);
    // After a typed key while matching: the rows again for the new key, the row stepped to when the
    // typed character is the cycle character. Answers false when the match ended (nothing offered).
    bool ContinueMatching(const std::vector<std::string>& names, const std::string& key, char typed,
                          bool paragraphEmpty);
    // The typed character while a one-character key is matched: when it repeats the first letter,
    // the next row is taken instead of typing it (true: the key is consumed).
    bool HandleRepeatedLetter(char typed, const std::string& key);
    // After a typed key that left a one-character key: that character steps the rows from now on.
    void NoteFirstLetter(const std::string& key);
    // The rest drawn after the caret while matching (the separator added), else empty.
    std::string GetMatchSuffix(const std::vector<std::string>& names, const std::string& key) const;
    // What accepting inserts: the selected row (or the first match) without the key.
    std::string GetAcceptSuffix(const std::vector<std::string>& names, const std::string& key) const;
    // The separator the drawn rest ends with while the caret's part has one (empty for none).
    void SetPartSeparator(std::string separator) { mSettings.partSeparator = std::move(separator); }
    // Stops matching (accepted or not): no rows, idle.
    void Reset();

    bool IsMatching() const { return mMatching; }
    bool IsWindowVisible() const { return mWindowVisible; }
    const std::vector<KVSmartTypeListItem>& GetRows() const { return mRows; }
    // -1 without rows.
    int GetSelectedRow() const { return mSelected; }
    void SelectRow(int row);
    std::string GetSelectedName() const;
    const std::string& GetMatch() const { return mMatch; }
    std::size_t GetCycleCount() const { return mCycleCount; }
    char GetCycleCharacter() const { return mCycleCharacter; }

private:
    void FillWindow(const std::vector<std::string>& names, const std::string& key);
    void ShowWindow();

    Settings mSettings;
    std::vector<KVSmartTypeListItem> mRows;
    int mSelected = -1;
    bool mMatching = false;
    bool mWindowVisible = false;
    std::string mMatch;
    std::size_t mCycleCount = 0;
    char mCycleCharacter = 0;
};
