#include "script/Paragraphs/KVAltCommands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Text/KVAltManager.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Tokens/KVSPTextCommands.h"
#include "script/Undo/KVAltUndoObject.h"

namespace {

namespace Commands = KVSPTextCommands;

// The text's edits may move the runs: every step looks the run up again by its start.
KVSPParagraphRun* RunAt(KVSPText& text, int start) {
    KVSPParagraphDataMgr* runs = text.GetParagraphDataMgr();
    return runs && start >= 0 ? runs->GetRunAt(KVPositionSpec(start)) : nullptr;
}

// A Dialogue paragraph starting at the offset that has no run of its own.
bool IsRunlessDialogue(KVSPText& text, int start) {
    if (!text.GetParagraphDataMgr() || start < 0 || start > text.GetTextLength() || RunAt(text, start))
        return false;
    return text.GetElementTypeAt(KVRangeSpec(start, start)) == KVElementTypes::kDialogue;
}

int ListLength(const KVSPParagraphRun& run) {
    return static_cast<int>(run.GetAltIDs().size());
}

// Records the paragraph and the shown index for undo and deletes the paragraph's words.
void RecordAndDeleteShown(KVSPText& text, int start) {
    const KVGenericRange<int> words = KVAltCommands::GetAltRange(*RunAt(text, start), text);
    text.PrepareUndo(KVAltUndoObject::kParagraphStart, &words.start);
    text.PrepareUndo(KVAltUndoObject::kParagraphEnd, &words.end);
    text.PrepareUndo(KVAltUndoObject::kCurrentIndex, nullptr);
    text.DeleteText(KVRangeSpec(words));
}

// Stores the shown version at the current index and moves the index past it. A full store
// throws before anything changed.
void StoreShown(KVSPText& text, int start) {
    // Storing a version shows the alternates controls from now on.
    if (KVPreferencesFactory::TryGetInstance()) KVPreferences().SetBool(KVPreferenceNames::kAltsShown, true);
    KVSPParagraphRun& run = *RunAt(text, start);
    std::shared_ptr<KVFolioText> shown =
        text.CopyRangeToNewText(KVRangeSpec(KVAltCommands::GetAltRange(run, text)));
    const std::int32_t id = text.GetTextData().GetAltManager().AddAlt(std::move(shown));
    std::vector<int> ids = run.GetAltIDs();
    const int at = std::clamp(run.GetCurrentAlt(), 0, static_cast<int>(ids.size()));
    RecordAndDeleteShown(text, start);
    ids.insert(ids.begin() + at, id);
    KVSPParagraphRun& after = *RunAt(text, start);
    after.SetAltIDs(ids);
    after.SetCurrentAlt(at + 1);
}

// While revision mode is on, a version brought back counts as revised: the whole of it takes the
// active revision set's mark. The mark goes on after the element is applied, which would
// otherwise put the element's plain format back over it.
void MarkAsRevised(KVSPText& text, const KVGenericRange<int>& shown) {
    const KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    const KVRevisionObject* active = revisions.GetActiveRevision();
    if (!revisions.GetRevisionMode() || !active || shown.IsEmpty()) return;
    text.ApplyFontDesc(KVFontDesc::MakeCustomStyle(active->GetID()), KVRangeSpec(shown),
                       KVFolioText::UndoRecording::kRecord);
}

// Takes the stored version at the position out of the store and pastes it over the emptied
// paragraph as Dialogue; an id whose text is missing pastes nothing.
void TakeStored(KVSPText& text, int start, int position) {
    KVSPParagraphRun& run = *RunAt(text, start);
    std::vector<int> ids = run.GetAltIDs();
    if (position < 0 || position >= static_cast<int>(ids.size())) return;
    const int id = ids[static_cast<std::size_t>(position)];
    text.PrepareUndo(KVAltUndoObject::kAltID, &id);
    ids.erase(ids.begin() + position);
    run.SetAltIDs(ids);
    run.SetCurrentAlt(position);
    KVAltManager& alternates = text.GetTextData().GetAltManager();
    if (const std::shared_ptr<KVFolioText> stored = alternates.GetAlt(id)) {
        const KVGenericRange<int> empty = KVAltCommands::GetAltRange(run, text);
        const KVGenericRange<int> pasted = text.PasteText(*stored, KVRangeSpec(empty.start, empty.start));
        text.ApplyElementType(KVElementTypes::kDialogue, KVRangeSpec(pasted), KVScript::ElementFixups::kNone,
                              KVScript::Restyle::kNo);
        MarkAsRevised(text, pasted);
    }
    alternates.RemoveAlt(id);
}

// Runs the operation as one undo step of the type when the command may run. A refused addition
// changes nothing and is shown.
template <class Token, class Operation>
void RunAsUndoStep(Token& token, KVSPText& text, int undoType, Operation operation) {
    if (!token.ShouldPerform()) return;
    try {
        KVUndoScope scope(&text, undoType);
        operation();
    } catch (const KVException& error) {
        if (error.GetMessage() != KVAltManager::kTooManyAlternates) throw;
        KVDialogUtils::Alert(error.GetMessage(), std::string(), KVDialogUtils::kAlertKindInformation);
    }
}

}  // namespace

KVGenericRange<int> KVAltCommands::GetAltRange(const KVSPParagraphRun& run, KVSPText& text) {
    const KVGenericRange<int> range = run.GetRange();
    const int end = range.end < text.GetTextLength() ? std::max(range.start, range.end - 1) : range.end;
    return KVGenericRange<int>(range.start, end);
}

void KVAltCommands::AddAlt(KVSPText& text, int paragraphStart) {
    if (!RunAt(text, paragraphStart) && !IsRunlessDialogue(text, paragraphStart)) return;
    auto token = Commands::Make(&text, Commands::kAddAlt);
    RunAsUndoStep(token, text, KVAltUndoObject::kAddAlt, [&] {
        // A Dialogue paragraph without a run of its own gets one to hold its versions.
        if (!RunAt(text, paragraphStart))
            text.GetParagraphDataMgr()->SetRunAt(KVSPParagraphRun(), paragraphStart);
        StoreShown(text, paragraphStart);
    });
}

void KVAltCommands::ShowNextAlt(KVSPText& text, int paragraphStart) {
    if (!RunAt(text, paragraphStart)) return;
    auto token = Commands::Make(&text, Commands::kNextAlt);
    RunAsUndoStep(token, text, KVAltUndoObject::kNextAlt, [&] {
        StoreShown(text, paragraphStart);
        const KVSPParagraphRun& run = *RunAt(text, paragraphStart);
        const int next = run.GetCurrentAlt() >= ListLength(run) ? 0 : run.GetCurrentAlt();
        TakeStored(text, paragraphStart, next);
    });
}

void KVAltCommands::ShowPreviousAlt(KVSPText& text, int paragraphStart) {
    if (!RunAt(text, paragraphStart)) return;
    auto token = Commands::Make(&text, Commands::kPrevAlt);
    RunAsUndoStep(token, text, KVAltUndoObject::kPreviousAlt, [&] {
        StoreShown(text, paragraphStart);
        const KVSPParagraphRun& run = *RunAt(text, paragraphStart);
        const int previous = run.GetCurrentAlt() - 2;
        TakeStored(text, paragraphStart, previous < 0 ? ListLength(run) - 1 : previous);
    });
}

void KVAltCommands::RemoveCurrentAlt(KVSPText& text, int paragraphStart) {
    const KVSPParagraphRun* run = RunAt(text, paragraphStart);
    if (!run || run->GetAltIDs().empty()) return;
    auto token = Commands::Make(&text, Commands::kRemoveAlt);
    RunAsUndoStep(token, text, KVAltUndoObject::kRemoveAlt, [&] {
        RecordAndDeleteShown(text, paragraphStart);
        const KVSPParagraphRun& after = *RunAt(text, paragraphStart);
        TakeStored(text, paragraphStart, std::clamp(after.GetCurrentAlt(), 0, ListLength(after) - 1));
    });
}

void KVAltCommands::ChooseAlt(KVSPText& text, int paragraphStart, int position) {
    const KVSPParagraphRun* run = RunAt(text, paragraphStart);
    if (!run || position < 0 || position > ListLength(*run)) return;
    auto token = Commands::Make(&text, Commands::kChooseAlt, position);
    RunAsUndoStep(token, text, KVAltUndoObject::kJumpToAlt, [&] {
        StoreShown(text, paragraphStart);
        TakeStored(text, paragraphStart, position);
    });
}
