#pragma once
// KVMacrosDialog: the macros dialog's logic, over a working copy of a screenplay's macros.

#include <string>
#include <vector>

#include "script/Macros/KVMacroObject.h"

class KVSPText;

// Edits the twenty keyboard macros of a screenplay on a copy: each row's name, text, element and
// following element. An edit goes into the copy at once, so that a row left for another keeps
// what was typed in it; OK gives the twenty macros their fixed keys and hands the whole copy to
// the text, Cancel drops it. Neither marks the document modified nor makes an undo step. The
// elements are offered by their display names after "None" (no element). Main thread only; the
// text outlives the dialog.
class KVMacrosDialog {
public:
    static constexpr int kMacroCount = 20;
    // What stands for no element in the element choices and in a macro.
    static constexpr const char* kNoElement = "None";

    explicit KVMacrosDialog(KVSPText& text);

    // The key of the macro at the index as the macro stores it: the first ten Ctrl+Alt and the
    // digits 1 to 9, then 0; the next ten the same with Shift.
    static std::string ShortcutFor(int index);
    // The row's label: the key as the writer presses it, ": " and the name, or ":" alone.
    static std::string LabelFor(int index, const std::string& name);

    int GetCount() const { return static_cast<int>(mMacros.size()); }
    std::vector<std::string> GetRowLabels() const;
    std::string GetRowLabel(int row) const;
    const KVMacroObject& GetMacro(int row) const;

    // "None", then the display names of the script's elements in list order.
    const std::vector<std::string>& GetElementChoices() const { return mChoices; }
    // The choice that shows an element stored in a macro (by name); 0 for none or an unknown one.
    int ChoiceOf(const std::string& elementName) const;

    // The selected row (-1 for none); another row's fields were kept as they were typed.
    int GetSelectedRow() const { return mSelected; }
    // Nothing for a row outside the list.
    void SelectRow(int row);
    // Up from the first row comes round to the last, down from the last to the first.
    void SelectPrevious();
    void SelectNext();

    // Edits of the selected row; nothing without one.
    void SetName(const std::string& name);
    void SetText(const std::string& text);
    void SetElementChoice(int choice);
    void SetTransitionChoice(int choice);

    // OK: the keys given (twenty macros only), the copy handed to the text.
    void Apply();

private:
    KVMacroObject* Selected();
    std::string ElementAt(int choice) const;

    KVSPText& mText;
    std::vector<KVMacroObject> mMacros;
    std::vector<std::string> mChoices;
    // The element names behind the choices after "None".
    std::vector<std::string> mChoiceNames;
    int mSelected = -1;
};
