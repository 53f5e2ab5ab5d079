#pragma once
// KVCharacterPicker: what the character picker offers and answers, apart from its window.

#include <string>
#include <vector>

class KVScript;

// The picker offers the cast of the whole script, sorted by name, the first chosen; with no cast
// nothing can be confirmed. OK answers the chosen name, Cancel (or nothing to choose) answers
// nothing. Its window (the platform's) shows the names and calls Choose, Confirm and Cancel.
class KVCharacterPicker {
public:
    // The script (may be null: nothing is offered) is read once, here.
    explicit KVCharacterPicker(KVScript* script);

    // The names of the script's cast, sorted by name.
    static std::vector<std::string> NamesOf(KVScript& script);

    const std::vector<std::string>& GetNames() const { return mNames; }
    // The index of the chosen name; -1 when there is none.
    int GetChosenIndex() const { return mChosen; }
    // Nothing for an index out of range.
    void Choose(int index);
    bool CanConfirm() const { return mChosen >= 0; }

    // The chosen name becomes the answer (nothing when none is chosen); Cancel empties it.
    void Confirm();
    void Cancel() { mAnswer.clear(); }
    // Empty until confirmed.
    const std::string& GetAnswer() const { return mAnswer; }

private:
    std::vector<std::string> mNames;
    int mChosen = -1;
    std::string mAnswer;
};
