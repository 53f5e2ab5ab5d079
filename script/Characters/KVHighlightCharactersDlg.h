#pragma once
// KVHighlightCharactersDlg: what the highlight-characters dialog does with a script's highlights.

#include "script/Characters/KVCharacterHighlight.h"

class KVScript;

// The dialog edits a copy of the highlight list of the script's speaking characters (sorted by
// name; a character without a stored entry shown hidden, in white). Accepting writes the edited
// entries into the script's stored list only when they differ from those the dialog opened with,
// and then posts "Text Changed" with the script's text as sender; opening and cancelling change
// nothing of the script. Main thread only.
class KVHighlightCharactersDlg {
public:
    // The display-all box's states.
    enum class DisplayAll { kOff, kOn, kMixed };

    // Over the script (not owned; it outlives the dialog).
    explicit KVHighlightCharactersDlg(KVScript& script);
    virtual ~KVHighlightCharactersDlg() = default;
    KVHighlightCharactersDlg(const KVHighlightCharactersDlg&) = delete;
    KVHighlightCharactersDlg& operator=(const KVHighlightCharactersDlg&) = delete;

    KVScript& GetScript() const { return mScript; }
    const KVCharacterHighlightList& GetList() const { return mList; }

    // Flips the row's visible flag. The row must be valid (std::out_of_range otherwise).
    void ToggleVisible(int row);
    // A colour other than the row's own is taken and switches the row on; answers whether the
    // row changed.
    bool ChooseColor(int row, const KVColor& color);
    // On shows every row, off hides every row; mixed changes nothing. Answers whether any row
    // changed.
    bool SetDisplayAll(DisplayAll state);
    // What the display-all box shows: on when every row is visible (and there is one), else off.
    DisplayAll GetDisplayAll() const;
    // Whether the edited list differs from the one the dialog opened with.
    bool IsChanged() const { return !(mList == mOpened); }

    // The rows by name: the first whose name equals the text byte for byte; -1 when none.
    int FindRowWithName(const std::string& name) const;

    // Writes the edits into the script's stored list when there are any (entries of other names
    // are kept) and posts "Text Changed"; answers whether the script changed.
    bool Accept();

private:
    KVScript& mScript;
    KVCharacterHighlightList mOpened;
    KVCharacterHighlightList mList;
};
