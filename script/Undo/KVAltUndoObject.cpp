/*
 * Undoes an alternates command in two parts, the list of stored versions and the paragraph's text.
 * A command fills the object through RecordChange, then Undo finds the paragraph's run and passes
 * it by way of Invert to InvertAlternates. What that replaced goes into an object of the opposite
 * kind, which can reverse it in turn. The recorded paragraph start is what ties the steps
 * together, as the run is looked up by it each time.
 */
#include "script/Undo/KVAltUndoObject.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVAltManager.h"
#include "script/Paragraphs/KVAltCommands.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"
#include "script/Undo/KVAltRedoObject.h"

namespace {

struct AltName {
    int undoType;
    const char* name;
};
// The menu names of the alternates commands; literal, not localized.
constexpr AltName kAltNames[] = {
    {KVAltUndoObject::kAddAlt, "Add Alt"},        {KVAltUndoObject::kRemoveAlt, "Remove Alt"},
    {KVAltUndoObject::kNextAlt, "Next Alt"},      {KVAltUndoObject::kPreviousAlt, "Previous Alt"},
    {KVAltUndoObject::kJumpToAlt, "Jump To Alt"},
};

// Callers pass the field's present value as the fallback, so null data leaves the field as it was.
int IntOf(const void* data, int fallback) {
    return data ? *static_cast<const int*>(data) : fallback;
}

}  // namespace

KVAltUndoObject::KVAltUndoObject(int undoType, KVSPText* text) : KVKorvelFolioUndo(undoType, text) {}

KVAltUndoObject::KVAltUndoObject(int undoType, KVSPText* text, int altIndex, std::int32_t altID,
                                 std::unique_ptr<KVUndoObject> textUndo)
    : KVKorvelFolioUndo(undoType, text), mAltIndex(altIndex), mAltID(altID), mTextUndo(std::move(textUndo)) {}

KVAltUndoObject::~KVAltUndoObject() = default;

bool KVAltUndoObject::IsAltType(int undoType) {
    return undoType >= kAddAlt && undoType <= kJumpToAlt;
}

bool KVAltUndoObject::IsSwitchType(int undoType) {
    // Relies on the enum's order: 1036 to 1038 must stay the three switching commands.
    return undoType >= kNextAlt && undoType <= kJumpToAlt;
}

std::unique_ptr<KVUndoObject> KVAltUndoObject::Undo() {
    KVSPText* text = GetScreenplayText();
    KVSPParagraphRun* run = mParagraphStart >= 0 && text ? RunAtParagraph(*text) : nullptr;
    if (!run) return KVKorvelFolioUndo::Undo();
    std::unique_ptr<KVAltUndoObject> reverse = Invert(*run, *text);
    // The start goes first, because the current index is looked up through it. That last call
    // changes nothing unless the index handed to the constructor was -1.
    reverse->RecordChange(kParagraphStart, &mParagraphStart);
    reverse->RecordChange(kParagraphEnd, &mParagraphEnd);
    reverse->RecordChange(kCurrentIndex, nullptr);
    return reverse;
}

std::string KVAltUndoObject::GetName() const {
    for (const AltName& entry : kAltNames)
        if (entry.undoType == GetUndoType()) return entry.name;
    return KVKorvelFolioUndo::GetName();
}

void KVAltUndoObject::RecordChange(int actionID, const void* data) {
    switch (actionID) {
        case kCurrentIndex:
            // The first index read stays, so a later note cannot replace it with the index after
            // the command. Without a recorded paragraph start no run is found and it remains -1.
            if (mAltIndex != -1) return;
            if (KVSPText* text = GetScreenplayText())
                if (const KVSPParagraphRun* run = RunAtParagraph(*text)) mAltIndex = run->GetCurrentAlt();
            return;
        case kParagraphStart:
            mParagraphStart = IntOf(data, mParagraphStart);
            return;
        case kParagraphEnd:
            mParagraphEnd = IntOf(data, mParagraphEnd);
            return;
        case kAltID:
            mAltID = IntOf(data, mAltID);
            return;
        default:
            KVKorvelFolioUndo::RecordChange(actionID, data);
    }
}

bool KVAltUndoObject::IsEmpty() const {
    // A recorded paragraph counts as content even without a text change, since the id list and
    // index may still have to go back.
    return KVKorvelFolioUndo::IsEmpty() && mParagraphStart < 0 && !mTextUndo;
}

std::unique_ptr<KVAltUndoObject> KVAltUndoObject::Invert(KVSPParagraphRun& run, KVSPText& text) {
    const int type = GetUndoType();
    // Undoing a remove only stores the shown version, undoing an add only takes one out; a switch
    // does both.
    Inversion done = InvertAlternates(run, text, StoreShown{IsSwitchType(type) || type == kRemoveAlt},
                                      TakeStored{IsSwitchType(type) || type == kAddAlt});
    return std::make_unique<KVAltRedoObject>(type, &text, done.previousIndex, done.removedID,
                                             std::move(done.textUndo));
}

KVAltUndoObject::Inversion KVAltUndoObject::InvertAlternates(KVSPParagraphRun& run, KVSPText& text,
                                                             StoreShown store, TakeStored take) {
    KVSPTextParts& parts = KVSPTextParts::Of(text);
    KVTextUpdateScope batch(parts.GetPagedText(), true);
    KVAltManager& alternates = parts.GetTextData().GetAltManager();
    // A copy, since undoing the text change may replace the runs; the run passed in is not used
    // after that step.
    std::vector<int> ids = run.GetAltIDs();
    Inversion done;
    done.previousIndex = run.GetCurrentAlt();
    if (store == StoreShown::kYes && mAltID != KVAltManager::kEndOfList) {
        // Copied before the text change is undone, while the paragraph still shows this version.
        alternates.SetAlt(mAltID, parts.GetPagedText().CopyRangeToNewText(
                                      KVRangeSpec(KVAltCommands::GetAltRange(run, text))));
        const int at = std::clamp(done.previousIndex, 0, static_cast<int>(ids.size()));
        ids.insert(ids.begin() + at, mAltID);
    }
    // Storing comes first because mAltIndex counts in the list that includes the stored version.
    // With ids {7, 9}, current index 1, mAltID 8 and mAltIndex 0, a switch stores to get {7, 8,
    // 9}, then takes out 7 and leaves {8, 9}. The reverse object gets index 1 and id 7, which
    // leads back to {7, 9}.
    if (take == TakeStored::kYes && mAltIndex >= 0 && mAltIndex < static_cast<int>(ids.size())) {
        done.removedID = ids[static_cast<std::size_t>(mAltIndex)];
        alternates.RemoveAlt(done.removedID);
        ids.erase(ids.begin() + mAltIndex);
    }
    done.textUndo = UndoTextChange();
    // Undoing the text change puts the runs back as a whole: the run is looked up again.
    if (KVSPParagraphRun* restored = RunAtParagraph(text)) {
        restored->SetAltIDs(ids);
        restored->SetCurrentAlt(mAltIndex);
    }
    SelectParagraphEnd(text);
    return done;
}

KVSPParagraphRun* KVAltUndoObject::RunAtParagraph(KVSPText& text) const {
    if (mParagraphStart < 0) return nullptr;
    KVSPParagraphDataMgr* runs = KVSPTextParts::Of(text).GetParagraphDataMgr();
    return runs ? runs->GetRunAt(KVPositionSpec(mParagraphStart)) : nullptr;
}

std::unique_ptr<KVUndoObject> KVAltUndoObject::UndoTextChange() {
    // An object made by an inversion holds its text change here; one filled by a command has it in
    // the base's records. The qualified base call keeps from entering this class's Undo again,
    // which would invert the list a second time.
    if (mTextUndo) return mTextUndo->Undo();
    return KVKorvelFolioUndo::Undo();
}

void KVAltUndoObject::SelectParagraphEnd(KVSPText& text) const {
    const KVSPParagraphRun* run = RunAtParagraph(text);
    if (!run) return;
    // Measured on the run as restored, so the caret lands after the version now shown.
    const int end = KVAltCommands::GetAltRange(*run, text).end;
    KVMultiPageText& paged = KVSPTextParts::Of(text).GetPagedText();
    const auto caret =
        paged.GetDrawMode(1) != 0 ? KVFolioText::CaretDisplay::kShown : KVFolioText::CaretDisplay::kHidden;
    paged.SetSelection(KVRangeSpec(end, end), caret);
}
