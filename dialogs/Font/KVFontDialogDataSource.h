#pragma once
// KVFontDialogDataSource: the targets the font dialog edits, and applying the edits as one undo
// step.

#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs/Font/KVFontDialogItem.h"

class KVDocument;
class KVElementList;
class KVFolioText;
class KVTextDisplay;

// The rows of one showing of the font dialog: "Features" (the selected text, the scene numbers,
// the MORE and CONTINUED marks, the index card), then "Script Elements" with one row per element
// of a screenplay. The identifier chooses what the dialog may edit: kEveryRow or kSelectedText
// every target, kSelectionOnly the selection alone, and any row's identifier that row alone,
// which then reads and writes the caller's own description instead of its target (the option
// dialogs that own a font). Apply writes every edited row to its target inside one undo step of
// the text that holds it; undoing the step restores every target and redoing re-applies them,
// alternately without limit. Main thread only.
class KVFontDialogDataSource {
public:
    // The document (not owned; may be null) and the displays (not owned; may be null): the one
    // that had the keyboard focus, whose selection "Selected Text" edits, and the document
    // window's, which holds the document's main text. With a row's identifier, `callerDesc` (not
    // owned) is the description that row edits and must be set.
    KVFontDialogDataSource(KVDocument* document, std::uint64_t identifier, KVFontDesc* callerDesc,
                           KVTextDisplay* focusedDisplay, KVTextDisplay* documentDisplay);
    virtual ~KVFontDialogDataSource();
    KVFontDialogDataSource(const KVFontDialogDataSource&) = delete;
    KVFontDialogDataSource& operator=(const KVFontDialogDataSource&) = delete;

    int GetItemCount();
    // Throws std::runtime_error("Invalid index.") at or past the count.
    KVFontDialogItem& GetItem(int index);
    // The index of the first row with the identifier; the count when none has it.
    int IndexForIdentifier(std::uint64_t identifier);
    KVDocument* GetDocument();
    std::uint64_t GetIdentifier();

    // Writes the edited rows to their targets (at most once, after the user confirmed).
    void Apply();

protected:
    // The elements whose rows are made: the script's for a screenplay, else none (null).
    virtual KVElementList* GetElements();

private:
    void BuildItems();
    void AddItem(std::string name, std::uint64_t rowID, KVFontDialogItem::Getter getter,
                 KVFontDialogItem::Setter setter, KVFontDialogItem::Predicate predicate);
    void AddFeatures();
    void AddElements();
    void ApplyToSelectionElsewhere(KVFolioText& selectionText);
    void ApplyInMainText(KVFolioText* mainText, bool selectionInMain);

    std::vector<std::unique_ptr<KVFontDialogItem>> mItems;
    KVDocument* mDocument;
    KVFontDesc* mCallerDesc;
    std::uint64_t mIdentifier;
    KVTextDisplay* mFocusedDisplay;
    KVTextDisplay* mDocumentDisplay;
    bool mBuilt = false;
};
