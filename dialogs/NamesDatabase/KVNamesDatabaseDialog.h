#pragma once
// KVNamesDatabaseDialog: the names database window's logic: look-ups by first letters and a found
// name added to a screenplay's SmartType characters.

#include <string>
#include <vector>

#include "aids/smarttype/KVNameDatabase.h"

class KVSPText;

// Holds the last look-up: the names as the database keeps them and as they are shown (title
// case), in the database's order. A name is added to SmartType as a typed cue would add it (a
// parenthesised part to the extensions). Main thread only.
class KVNamesDatabaseDialog {
public:
    KVNamesDatabaseDialog() = default;
    // Another database (the tests').
    explicit KVNamesDatabaseDialog(KVNameDatabase database) : mDatabase(std::move(database)) {}

    // The names that begin with the letters, ignoring case; none for empty letters or letters
    // that do not begin with A to Z.
    void LookUp(const std::string& letters);
    void Reset();

    const std::vector<std::string>& GetNames() const { return mNames; }
    const std::vector<std::string>& GetShownNames() const { return mShown; }
    // The count label's text.
    std::string GetCountText() const { return std::to_string(mNames.size()); }

    // Whether Add to SmartType can be chosen: a found name is chosen and a screenplay is in front.
    bool CanAdd(int row, const KVSPText* text) const;
    // Adds the stored name of the row to the text's SmartType characters; false when nothing
    // could be added (no such row, no text).
    bool AddToSmartType(int row, KVSPText* text) const;

private:
    KVNameDatabase mDatabase;
    std::vector<std::string> mNames;
    std::vector<std::string> mShown;
};
