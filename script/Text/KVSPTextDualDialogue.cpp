// The screenplay text's dual-dialogue commands, and the taking out and putting back of every
// block for the consumers that need the speeches as ordinary paragraphs for a while.

#include "script/Text/KVSPText.h"

#include <cstddef>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Script/KVScript.h"
#include "script/Tokens/KVSPTextCommands.h"

namespace Commands = KVSPTextCommands;

namespace {

// Revision marking is off while the blocks go out and come back, and back as it was after.
class RevisionModeOff {
public:
    explicit RevisionModeOff(KVRevisionMgr& revisions)
        : mRevisions(revisions), mWas(revisions.GetRevisionMode()) {
        mRevisions.SetRevisionMode(false);
    }
    ~RevisionModeOff() { mRevisions.SetRevisionMode(mWas); }
    RevisionModeOff(const RevisionModeOff&) = delete;
    RevisionModeOff& operator=(const RevisionModeOff&) = delete;

private:
    KVRevisionMgr& mRevisions;
    bool mWas;
};

}  // namespace

int KVSPText::InsertDualDialogue(const KVRangeSpec& position) {
    const int offset = ResolveRange(position).start;
    auto token = Commands::Make(this, Commands::kInsertDualDialogue, offset);
    if (!token.ShouldPerform()) return kDualDialogueRefused;
    KVEmbeddedDualDialogue block(this);
    return block.CreateFromText(KVRangeSpec(offset));
}

int KVSPText::ExpandDualDialogue(const KVEmbeddedDualDialogue& block, const KVRangeSpec& position) {
    const int offset = ResolveRange(position).start;
    auto token = Commands::Make(this, Commands::kExpandDualDialogue, offset);
    if (!token.ShouldPerform()) return kDualDialogueRefused;
    return block.RestoreToText(KVRangeSpec(offset));
}

int KVSPText::ExpandDualDialogueAt(const KVRangeSpec& position) {
    const KVEmbeddedObjectRef object = GetEmbeddedRefAt(ResolveRange(position).start);
    if (object.IsNull() || object.GetKind() != kDualDialogueType) return kNoDualDialogue;
    const KVEmbeddedDualDialogue block(this, object.GetEngineObject());
    return ExpandDualDialogue(block, KVRangeSpec(object.GetOffset()));
}

std::vector<KVDualDialogueObject> KVSPText::ExpandDualDialogues() {
    std::vector<KVDualDialogueObject>& list = mTextData->GetDualDialogues();
    if (!list.empty()) return list;
    const RevisionModeOff revisions(mTextData->GetRevisionMgr());
    const KVGenericRange<int> selection = GetSelection();
    std::vector<int> found;
    FindEmbeddedRef(kDualDialogueType, KVRangeSpec(0, GetTextLength()),
                    [&found](const KVEmbeddedObjectRef& object) { found.push_back(object.GetOffset()); });
    {
        const KVTextUpdateScope noDraw(*this, false);
        // Last first, so that the offsets before each block stay as they were found.
        std::vector<KVDualDialogueObject> expanded;
        std::vector<int> growth;
        for (auto at = found.rbegin(); at != found.rend(); ++at) {
            const int before = GetTextLength();
            if (ExpandDualDialogueAt(KVRangeSpec(*at)) < 0) continue;
            expanded.insert(expanded.begin(), KVDualDialogueObject(*at));
            growth.insert(growth.begin(), GetTextLength() - before);
        }
        list = std::move(expanded);
        mDualDialogueGrowth = std::move(growth);
    }
    SetSelection(KVRangeSpec(selection), CaretDisplay::kHidden);
    return list;
}

// First first: once the blocks before it are back, each recorded offset is where its speeches
// start. A block that cannot be rebuilt leaves its speeches longer than the block would be, so
// the blocks after it are looked for that much further on.
std::vector<KVDualDialogueObject> KVSPText::RestoreDualDialogues() {
    std::vector<KVDualDialogueObject>& list = mTextData->GetDualDialogues();
    std::vector<KVDualDialogueObject> failed;
    std::vector<int> failedGrowth;
    {
        const RevisionModeOff revisions(mTextData->GetRevisionMgr());
        const KVGenericRange<int> selection = GetSelection();
        {
            const KVTextUpdateScope noDraw(*this, false);
            int shift = 0;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const int offset = list[i].GetOffset() + shift;
                if (InsertDualDialogue(KVRangeSpec(offset)) >= 0) continue;
                const int growth = i < mDualDialogueGrowth.size() ? mDualDialogueGrowth[i] : 0;
                failed.emplace_back(offset);
                failedGrowth.push_back(growth);
                shift += growth;
            }
            list = failed;
            mDualDialogueGrowth = std::move(failedGrowth);
        }
        LayoutUpTo(KVPositionSpec(selection.end));
        SetSelection(KVRangeSpec(selection), CaretDisplay::kHidden);
        KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
        centre.PostNotification(kScrollPositionChanged, GetSubjectSender());
        if (mScript) mScript->ScriptChanged();
        centre.PostNotification(kDualDialoguesRestored, GetSubjectSender());
    }
    return failed;
}
