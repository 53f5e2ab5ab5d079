/*
 * Builds the font dialog's rows on first use and writes the edited ones back to their targets. The
 * feature rows come first, then the element rows; a row that can be edited carries functions that
 * read and write its target, and AddItem settles from mIdentifier whether it is editable and
 * whether the caller's description takes the target's place. Apply either writes straight to that
 * description or saves the targets' present fonts in an undo step before it runs the setters. On
 * that second path it also moves the selection row to the end, so row indexes taken earlier may no
 * longer hold.
 */
#include "dialogs/Font/KVFontDialogDataSource.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"
#include "dialogs/Font/KVFontDialogUndo.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

using Control = KVFontDialogControlID;
namespace IDs = KVFontDialogIDs;

// The scene numbers have no colour of their own, no strikeout and no capitalisation.
bool SceneNumberControlApplies(Control control) {
    return control != Control::kTextColorLabel && control != Control::kTextColorWell &&
           control != Control::kStrikeoutButton && control != Control::kCapitalizationPopup;
}

// Null both for a missing display and for one whose text is of another kind, so callers need a
// single test.
KVFolioText* FolioTextOf(KVTextDisplay* display) {
    return display ? dynamic_cast<KVFolioText*>(display->GetTextInterface()) : nullptr;
}

// Converting the pointer to its base type keeps a null display null.
KVDrawPrepMgr* PaneOf(KVTextDisplay* display) {
    return display;
}

}  // namespace

KVFontDialogDataSource::KVFontDialogDataSource(KVDocument* document, std::uint64_t identifier,
                                               KVFontDesc* callerDesc, KVTextDisplay* focusedDisplay,
                                               KVTextDisplay* documentDisplay)
    : mDocument(document),
      mCallerDesc(callerDesc),
      mIdentifier(identifier),
      mFocusedDisplay(focusedDisplay),
      mDocumentDisplay(documentDisplay) {}

KVFontDialogDataSource::~KVFontDialogDataSource() = default;

int KVFontDialogDataSource::GetItemCount() {
    BuildItems();
    return static_cast<int>(mItems.size());
}

KVFontDialogItem& KVFontDialogDataSource::GetItem(int index) {
    BuildItems();
    if (index < 0 || index >= static_cast<int>(mItems.size())) throw std::runtime_error("Invalid index.");
    return *mItems[static_cast<std::size_t>(index)];
}

int KVFontDialogDataSource::IndexForIdentifier(std::uint64_t identifier) {
    BuildItems();
    // Both group headers carry kHeader, so a search for that identifier stops at "Features", index
    // 0.
    const auto found = std::find_if(mItems.begin(), mItems.end(), [identifier](const auto& item) {
        return item->GetIdentifier() == identifier;
    });
    return static_cast<int>(found - mItems.begin());
}

KVDocument* KVFontDialogDataSource::GetDocument() {
    BuildItems();
    return mDocument;
}

std::uint64_t KVFontDialogDataSource::GetIdentifier() {
    BuildItems();
    return mIdentifier;
}

KVElementList* KVFontDialogDataSource::GetElements() {
    auto* script = dynamic_cast<KVSPDocument*>(mDocument);
    return script && script->GetScript() ? &script->GetScript()->GetElements() : nullptr;
}

void KVFontDialogDataSource::BuildItems() {
    // Rows are made on first access, not in the constructor, where the virtual GetElements would
    // not yet reach a subclass's override.
    if (mBuilt) return;
    mBuilt = true;
    AddFeatures();
    AddElements();
}

// The identifier decides each row's kind: a row of another identifier than the one chosen is
// greyed, and the chosen row of an option dialog edits the caller's description.
void KVFontDialogDataSource::AddItem(std::string name, std::uint64_t rowID, KVFontDialogItem::Getter getter,
                                     KVFontDialogItem::Setter setter, KVFontDialogItem::Predicate predicate) {
    using Type = KVFontDialogItemType;
    Type type = Type::kEditable;
    const bool callerRow =
        rowID == mIdentifier || (mIdentifier == IDs::kSelectedText && rowID == IDs::kSelectedText);
    // The order of the tests is their precedence: a row with neither function is inactive even
    // under kEveryRow. When mIdentifier is kSceneNumbers (4), row 4 passes every test and stays
    // editable while row 5 turns inactive. Under kSelectedText no later test applies, so each row
    // that has a function stays editable.
    if (!getter && !setter) {
        type = Type::kInactive;
    } else if (mIdentifier == IDs::kEveryRow) {
        type = Type::kEditable;
    } else if (mIdentifier == IDs::kSelectionOnly) {
        type = rowID == IDs::kSelectionOnly ? Type::kEditable : Type::kInactive;
    } else if (mIdentifier != IDs::kSelectedText && rowID != mIdentifier) {
        type = Type::kInactive;
    }
    if (callerRow && mCallerDesc && mIdentifier != IDs::kSelectionOnly) {
        // The functions hold the caller's pointer, not a copy of the description, so it must stay
        // valid for as long as the row or a copy of it may be used.
        KVFontDesc* desc = mCallerDesc;
        getter = [desc] { return *desc; };
        setter = [desc](const KVFontDesc& value) { *desc = value; };
    }
    mItems.push_back(std::make_unique<KVFontDialogItem>(std::move(name), rowID, type, std::move(getter),
                                                        std::move(setter), std::move(predicate)));
}

void KVFontDialogDataSource::AddFeatures() {
    mItems.push_back(std::make_unique<KVFontDialogItem>(
        "Features", IDs::kHeader, KVFontDialogItemType::kHeader, nullptr, nullptr, nullptr));
    // The row has to carry the identifier the dialog was opened with, because under kSelectionOnly
    // AddItem leaves only a row of that same identifier editable.
    const std::uint64_t selectionID =
        mIdentifier == IDs::kSelectionOnly ? IDs::kSelectionOnly : IDs::kSelectedText;
    // A focused display whose text is of another kind gets no selection row at all; without a
    // focused display the row is there but greyed.
    if (mFocusedDisplay) {
        if (KVFolioText* text = FolioTextOf(mFocusedDisplay)) {
            AddItem(
                "Selected Text", selectionID, [text] { return text->GetFontDesc(KVSelectionRangeSpec()); },
                [text](const KVFontDesc& desc) {
                    // Recording must stay on: the undo step brings this row back by replaying the
                    // text's own records through PerformUndo, not by calling this setter with a
                    // saved font.
                    text->SetFontDesc(desc, KVSelectionRangeSpec(), KVFolioText::UndoRecording::kRecord);
                },
                nullptr);
        }
    } else {
        AddItem("Selected Text", IDs::kSelectedText, nullptr, nullptr, nullptr);
    }
    // A null document, or one that is no screenplay, gives null here, and the function ends with
    // the header and whatever selection row was added above.
    auto* document = dynamic_cast<KVSPDocument*>(mDocument);
    KVScript* script = document ? document->GetScript() : nullptr;
    KVSPText* text = script ? script->GetText() : nullptr;
    if (!text) return;
    // The manager is asked for at each call: a change of numbering scheme replaces it, and an undo
    // step keeps these functions long after the dialog.
    if (text->GetTextData().GetSceneNumberMgr()) {
        AddItem(
            "Scene Numbers", IDs::kSceneNumbers,
            [text] {
                KVSceneNumberMgr* numbers = text->GetTextData().GetSceneNumberMgr();
                // Without a manager the result has no valid field, and WriteFontDesc ignores such
                // a description, so a copy saved in an undo step writes nothing.
                return numbers ? KVFontDesc(numbers->GetFontSpec()) : KVFontDesc();
            },
            [text](const KVFontDesc& desc) {
                if (KVSceneNumberMgr* numbers = text->GetTextData().GetSceneNumberMgr())
                    numbers->SetFontSpec(desc);
                text->Redraw();
            },
            SceneNumberControlApplies);
    }
    AddItem(
        "Mores and Continueds", IDs::kMoresAndContinueds,
        [script] { return KVFontDesc(script->GetMoreContinued().GetFontSpec()); },
        [script](const KVFontDesc& desc) { desc.CopyValuesTo(script->GetMoreContinued().GetFontSpec()); },
        nullptr);
    AddItem("Index Card", IDs::kIndexCard, nullptr, nullptr, nullptr);
}

void KVFontDialogDataSource::AddElements() {
    auto* document = dynamic_cast<KVSPDocument*>(mDocument);
    KVScript* script = document ? document->GetScript() : nullptr;
    if (!script) return;
    // The list comes from the virtual call, so a subclass can supply a working copy, while the
    // script that restyles the paragraphs is still the document's own.
    KVElementList* elements = GetElements();
    const std::size_t count = elements ? elements->GetElements().size() : 0;
    mItems.reserve(mItems.size() + count + 1);
    mItems.push_back(std::make_unique<KVFontDialogItem>(
        "Script Elements", IDs::kHeader, KVFontDialogItemType::kHeader, nullptr, nullptr, nullptr));
    for (std::size_t i = 0; i < count; ++i) {
        const KVElement& element = elements->GetElements()[i];
        // The functions keep the list and the index, not the element reference of this loop, which
        // a later change to the list could leave dangling. The element at index 3 becomes row 12.
        // An index past the end reads as a description with no valid field.
        AddItem(
            element.GetDisplayName(), IDs::kFirstElement + i,
            [elements, i] {
                return i < elements->GetElements().size()
                           ? KVFontDesc(elements->GetElements()[i].GetFontSpec())
                           : KVFontDesc();
            },
            // An undo step may outlive the element (the elements dialog deleted it): nothing then.
            [elements, i, script](const KVFontDesc& desc) {
                if (i >= elements->GetElements().size()) return;
                KVElement& target = elements->GetElements()[i];
                desc.CopyValuesTo(target.GetFontSpec());
                // Every paragraph of the element takes the new font; no other paragraph changes.
                script->DefineElementStyle(&target, KVElementRestyle::kYes);
            },
            nullptr);
    }
}

void KVFontDialogDataSource::Apply() {
    BuildItems();
    // An option dialog's own description: no document target, no undo step.
    if (mIdentifier != IDs::kSelectionOnly && mIdentifier != IDs::kSelectedText &&
        mIdentifier != IDs::kEveryRow && mCallerDesc) {
        // Rows are not filtered by kind here: one without a setter or without a valid field in its
        // description does nothing when applied.
        for (const auto& item : mItems) item->ApplyFontDesc();
        return;
    }
    // The selected text goes last, so that its undo, recorded last, is restored first.
    const auto selection = std::find_if(mItems.begin(), mItems.end(), [](const auto& item) {
        return item->GetIdentifier() == IDs::kSelectionOnly || item->GetIdentifier() == IDs::kSelectedText;
    });
    // Rotating by one keeps the other rows in order: header, selection, scene numbers, marks
    // becomes header, scene numbers, marks, selection. ApplyToSelectionElsewhere relies on finding
    // the row at the back.
    if (selection != mItems.end()) std::rotate(selection, selection + 1, mItems.end());
    auto* folioDocument = dynamic_cast<KVFolioDocument*>(mDocument);
    KVFolioText* mainText = folioDocument ? folioDocument->GetFolioText() : nullptr;
    KVFolioText* selectionText = FolioTextOf(mFocusedDisplay);
    const bool selectionInMain = selectionText && selectionText == mainText;
    // After the rotation the iterator points at whichever row now has the old position, but it
    // still differs from end() if a selection row was found, and that is all this test uses.
    const bool hasSelectionRow = selection != mItems.end();
    // Both calls can do work in one Apply: with the focus in a card, its selection becomes a step
    // of the card's text and the other edited rows become a step of the main text.
    if (selectionText && !selectionInMain && hasSelectionRow) ApplyToSelectionElsewhere(*selectionText);
    if (mainText) ApplyInMainText(mainText, selectionInMain);
}

// The selection of a text other than the document's (a card, a note): a step of that text's own.
void KVFontDialogDataSource::ApplyToSelectionElsewhere(KVFolioText& selectionText) {
    KVFontDialogItem& row = *mItems.back();
    if (row.GetType() != KVFontDialogItemType::kEditable || !row.HasChanges()) return;
    const KVScopedDrawPrep draw(PaneOf(mFocusedDisplay));
    // The undo scope has to be open before Install, which puts its handler on the open group.
    // Being declared after the draw scope, it also closes first.
    const KVUndoScope undo(selectionText.GetUndoable(),
                           std::make_unique<KVUndoFontDialogObject>(&selectionText));
    KVFontDialogUndoState state;
    state.selection = selectionText.GetRange(KVSelectionRangeSpec());
    // The copy keeps the row's functions but has its edited description replaced by the font the
    // target has now. This must come before ApplyFontDesc, or the step would save the new font as
    // the old one.
    KVFontDialogItem saved = row;
    saved.SetFontDesc(row.ReadFontDesc());
    state.saved.push_back(std::move(saved));
    KVFontDialogUndo::Install(selectionText, std::move(state));
    row.ApplyFontDesc();
    selectionText.InvalidateRange(KVSelectionRangeSpec());
}

void KVFontDialogDataSource::ApplyInMainText(KVFolioText* mainText, bool selectionInMain) {
    std::vector<KVFontDialogItem*> rows;
    for (const auto& item : mItems) {
        // HasChanges means that some field is valid. That also holds for a row GetFontDesc merely
        // loaded from its target, so such a row is written back too.
        if (item->GetType() != KVFontDialogItemType::kEditable || !item->HasChanges()) continue;
        const bool selectionRow =
            item->GetIdentifier() == IDs::kSelectedText || item->GetIdentifier() == IDs::kSelectionOnly;
        // A selection in another text has had its own step already, and must not be recorded in
        // this one.
        if (selectionRow && !selectionInMain) continue;
        rows.push_back(item.get());
    }
    // Leaving before the scopes open keeps an Apply with nothing to write from adding an undo
    // step.
    if (rows.empty()) return;
    const KVScopedDrawPrep draw(PaneOf(mDocumentDisplay));
    const KVUndoScope undo(mainText->GetUndoable(), std::make_unique<KVUndoFontDialogObject>(mainText));
    KVFontDialogUndoState state;
    state.selection = mainText->GetRange(KVSelectionRangeSpec());
    // All the old fonts are read before the first setter runs. An element's setter restyles its
    // paragraphs, so reading and writing row by row could save a selection font that the same
    // Apply had already changed.
    for (KVFontDialogItem* row : rows) {
        KVFontDialogItem saved = *row;
        saved.SetFontDesc(row->ReadFontDesc());
        state.saved.push_back(std::move(saved));
    }
    KVFontDialogUndo::Install(*mainText, std::move(state));
    for (KVFontDialogItem* row : rows) row->ApplyFontDesc();
    mainText->Redraw();
    if (mDocumentDisplay) mDocumentDisplay->Refresh();
}
