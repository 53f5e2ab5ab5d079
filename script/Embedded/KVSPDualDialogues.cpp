/*
 * Turns dual-dialogue blocks into ordinary speeches and back, singly as commands or all together.
 * ExpandDualDialogues records in the text data where each block it took out stood, and keeps the
 * growth each one caused in a parallel list here. RestoreDualDialogues goes through both lists
 * forwards, rebuilds the blocks and leaves just the failures in them. Both work with revision
 * marking and drawing held off and set the selection again afterwards.
 */
#include "script/Embedded/KVSPDualDialogues.h"

#include <cstddef>

#include "Common/Core/KVRestoreScope.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "script/Embedded/KVDualDialogueCache.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Tokens/KVSPTextCommands.h"

namespace Commands = KVSPTextCommands;

namespace {

// Revision marking is off while the blocks go out and come back, and back as it was after.
using RevisionModeScope = KVRestoreScope<&KVRevisionMgr::GetRevisionMode, &KVRevisionMgr::SetRevisionMode>;

}  // namespace

KVSPDualDialogues::KVSPDualDialogues(KVSPText& text) : mText(text) {}

KVSPDualDialogues::~KVSPDualDialogues() = default;

KVDualDialogueCache& KVSPDualDialogues::GetCache() {
    if (!mCache) mCache = std::make_unique<KVDualDialogueCache>(mText);
    return *mCache;
}

int KVSPDualDialogues::InsertDualDialogue(const KVRangeSpec& position) {
    const int offset = mText.ResolveRange(position).start;
    // The command is announced before the block object is made, so a refusal returns with the text
    // untouched.
    auto token = Commands::Make(&mText, Commands::kInsertDualDialogue, offset);
    if (!token.ShouldPerform()) return kDualDialogueRefused;
    KVEmbeddedDualDialogue block(&mText);
    return block.CreateFromText(KVRangeSpec(offset));
}

int KVSPDualDialogues::ExpandDualDialogue(const KVEmbeddedDualDialogue& block, const KVRangeSpec& position) {
    const int offset = mText.ResolveRange(position).start;
    auto token = Commands::Make(&mText, Commands::kExpandDualDialogue, offset);
    if (!token.ShouldPerform()) return kDualDialogueRefused;
    return block.RestoreToText(KVRangeSpec(offset));
}

int KVSPDualDialogues::ExpandDualDialogueAt(const KVRangeSpec& position) {
    const KVEmbeddedObjectRef object = mText.GetEmbeddedRefAt(mText.ResolveRange(position).start);
    if (object.IsNull() || object.GetKind() != kDualDialogueType) return kNoDualDialogue;
    const KVEmbeddedDualDialogue block(&mText, object.GetEngineObject());
    // The position may be any character the block holds, so the command gets the block's own
    // offset instead.
    return ExpandDualDialogue(block, KVRangeSpec(object.GetOffset()));
}

std::vector<KVDualDialogueObject> KVSPDualDialogues::ExpandDualDialogues() {
    // A reference into the text data: assigning to it further down is what records the blocks as
    // taken out.
    std::vector<KVDualDialogueObject>& list = mText.GetTextData().GetDualDialogues();
    if (!list.empty()) return list;
    const RevisionModeScope revisions(mText.GetTextData().GetRevisionMgr(), false);
    const KVGenericRange<int> selection = mText.GetSelection();
    // The offsets are collected first and the blocks expanded afterwards, so that the text does
    // not change under the search.
    std::vector<int> found;
    mText.FindEmbeddedRef(
        kDualDialogueType, KVRangeSpec(0, mText.GetTextLength()),
        [&found](const KVEmbeddedObjectRef& object) { found.push_back(object.GetOffset()); });
    {
        const KVTextUpdateScope noDraw(mText, false);
        // Last first, so that the offsets before each block stay as they were found.
        std::vector<KVDualDialogueObject> expanded;
        std::vector<int> growth;
        for (auto at = found.rbegin(); at != found.rend(); ++at) {
            // The growth is the difference in text length: a text that goes from 100 to 140
            // characters gives 40. The loop runs backwards, so inserting at the front leaves both
            // lists in ascending order.
            const int before = mText.GetTextLength();
            // Any negative answer, a refusal included, keeps the block out of both lists, which
            // must stay parallel.
            if (ExpandDualDialogueAt(KVRangeSpec(*at)) < 0) continue;
            expanded.insert(expanded.begin(), KVDualDialogueObject(*at));
            growth.insert(growth.begin(), mText.GetTextLength() - before);
        }
        list = std::move(expanded);
        mDualDialogueGrowth = std::move(growth);
    }
    mText.SetSelection(KVRangeSpec(selection), KVSPText::CaretDisplay::kHidden);
    return list;
}

// First first: once the blocks before it are back, each recorded offset is where its speeches
// start. A block that cannot be rebuilt leaves its speeches longer than the block would be, so
// the blocks after it are looked for that much further on.
std::vector<KVDualDialogueObject> KVSPDualDialogues::RestoreDualDialogues() {
    std::vector<KVDualDialogueObject>& list = mText.GetTextData().GetDualDialogues();
    std::vector<KVDualDialogueObject> failed;
    std::vector<int> failedGrowth;
    {
        const RevisionModeScope revisions(mText.GetTextData().GetRevisionMgr(), false);
        const KVGenericRange<int> selection = mText.GetSelection();
        {
            const KVTextUpdateScope noDraw(mText, false);
            int shift = 0;
            for (std::size_t i = 0; i < list.size(); ++i) {
                // With blocks listed at 10 and 50, if the first cannot be rebuilt and had grown
                // the text by 30, the second is looked for at 80.
                const int offset = list[i].GetOffset() + shift;
                if (InsertDualDialogue(KVRangeSpec(offset)) >= 0) continue;
                // A list without recorded growth counts as 0, so a failure then moves nothing
                // after it.
                const int growth = i < mDualDialogueGrowth.size() ? mDualDialogueGrowth[i] : 0;
                failed.emplace_back(offset);
                failedGrowth.push_back(growth);
                shift += growth;
            }
            // What could be rebuilt drops out here; an empty list is what lets ExpandDualDialogues
            // search the text again.
            list = failed;
            mDualDialogueGrowth = std::move(failedGrowth);
        }
        mText.LayoutUpTo(KVPositionSpec(selection.end));
        mText.SetSelection(KVRangeSpec(selection), KVSPText::CaretDisplay::kHidden);
        // These notices go out even when the list was empty or some blocks failed. They are sent
        // inside the revision scope, so listeners run while marking is still off, but after
        // drawing is released and the selection is set.
        KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
        centre.PostNotification(KVSPText::kScrollPositionChanged, mText.GetSubjectSender());
        if (KVScript* script = mText.GetScript()) script->ScriptChanged();
        centre.PostNotification(kDualDialoguesRestored, mText.GetSubjectSender());
    }
    return failed;
}
