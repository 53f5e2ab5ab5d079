// The script's scene edits: adding, inserting, deleting and pasting scenes, and handing a scene's
// cast on when its heading goes.
#include <functional>
#include <optional>
#include <set>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

// What separates two arcs of one character when scenes are merged.
constexpr const char* kArcSeparator = "\r\r";

KVAttributedString JoinArcs(const KVAttributedString& first, const KVAttributedString& second) {
    return KVAttributedString(first.GetText() + kArcSeparator + second.GetText(), first.GetRuns());
}

// The cast list as stored with the scene's heading. Merges run in the middle of edits (a
// deletion before the text has shifted its data): the scene's own reader would have the script
// regather a stale list there and then.
KVCastMemberList StoredCastOf(const KVScene& scene) {
    const KVSPParagraphRun* run = scene.GetParagraphRun();
    return run ? run->GetCastList() : KVCastMemberList();
}

}  // namespace

// The new paragraph goes after the last scene's text, typed as a heading.
void KVScript::AddSceneAtEnd() {
    if (!mText) return;
    const int offset = GetSceneCount() > 0 ? GetSceneRange(GetSceneCount() - 1).end : mText->GetTextLength();
    mText->SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kHidden);
    mText->TypeText(KVString("\r"));
    ApplyElementOfType(KVElementTypes::kSceneHeading, KVRangeSpec(mText->GetSelection()),
                       ElementFixups::kApply, Restyle::kYes);
    ScriptChanged();
}

// An empty scene is an empty heading paragraph, whose run the break inserted before it would
// otherwise leave behind.
void KVScript::InsertSceneBefore(int index) {
    if (!mText || index < 0 || index >= GetSceneCount()) return;
    const KVScene scene = GetScene(index);
    const KVGenericRange<int> range = scene.GetRange();
    const int offset = range.start;
    if (range.end <= range.start) {
        if (KVSPParagraphRun* run = scene.GetParagraphRun()) run->Shift(1);
    }
    mText->SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kHidden);
    mText->TypeText(KVString("\r"));
    ApplyElementOfType(KVElementTypes::kSceneHeading, KVRangeSpec(offset), ElementFixups::kApply,
                       Restyle::kYes);
    ScriptChanged();
}

// The last scene has no break of its own after it: the break that ends the scene before goes
// with it, and the joined heading gets its paragraph data back.
void KVScript::DeleteScene(int index) {
    if (!mText || index < 0 || index >= GetSceneCount()) return;
    KVTextUpdateScope update(*mText, false);
    const KVGenericRange<int> range = GetSceneRange(index);
    if (index == GetSceneCount() - 1 && index > 0) {
        const KVScene previous = GetScene(index - 1);
        std::optional<KVSPParagraphRun> kept;
        if (const KVSPParagraphRun* run = previous.GetParagraphRun()) kept = *run;
        mText->DeleteText(KVRangeSpec(range.start - 1, range.end));
        if (kept) previous.SetParagraphRun(*kept);
    } else {
        mText->DeleteText(KVRangeSpec(range));
    }
    update.End(false);
    ScriptChanged();
}

void KVScript::DeleteScenes(const std::vector<KVScene>& scenes) {
    std::set<int, std::greater<int>> indices;
    for (const KVScene& scene : scenes) indices.insert(IndexOfScene(scene));
    for (int index : indices) DeleteScene(index);
}

void KVScript::PasteScenes(KVSceneCopyScrap& scrap, int index) {
    scrap.PasteIntoScript(*this, index);
}

void KVScript::MergeSceneCastLists(KVScene& into, KVScene& from) {
    KVCastMemberList merged = StoredCastOf(into);
    const KVCastMemberList added = StoredCastOf(from);
    for (const KVCastMember& member : added.GetMembers()) {
        if (!merged.Contains(member.name)) {
            merged.Add(member.name, member.arc, member.speaking);
            continue;
        }
        const int found = merged.Find(member.name);
        if (found < 0) continue;
        const KVAttributedString& arc = merged.GetMembers()[static_cast<std::size_t>(found)].arc;
        merged.SetArc(member.name, arc.IsEmpty() ? member.arc : JoinArcs(arc, member.arc));
    }
    into.SetCastList(merged);
}

// A heading turned into another element leaves its scene: the cast moves to the scene before.
void KVScript::OnParagraphStyleChanged(int paragraphStyleId) {
    if (!mText) return;
    const KVStyleSheetID style(0, paragraphStyleId, true);
    const KVElement* element = nullptr;
    for (const KVElement& candidate : mElements.GetElements()) {
        if (candidate.GetParagraphSpec().GetStyleSheetID().HasSameParagraphStyle(style)) {
            element = &candidate;
            break;
        }
    }
    if (!element || element->GetTypeID() == KVElementTypes::kSceneHeading) return;
    const int caret = mText->GetSelection().start;
    if (GetElementTypeAt(KVPositionSpec(caret)) != KVElementTypes::kSceneHeading) return;
    int index = GetSceneCount() - 1;
    if (!mLoading || GetSceneCount() == 0) {
        // The list must name the text as it now is: within a paste its notices are still queued,
        // and a stale entry would hand the cast on between the wrong paragraphs.
        if (!mScenes->IsCurrent()) mScenesStale = true;
        UpdateSceneList();
        index = FindSceneIndex(caret);
        if (index >= GetSceneCount() || index < 0) index = GetSceneCount() - 1;
    }
    if (index < 0) return;
    KVScene taken = GetScene(index);
    if (index > 0) {
        KVScene before = GetScene(index - 1);
        MergeSceneCastLists(before, taken);
    }
    if (taken.GetParagraphRun()) taken.SetCastList(KVCastMemberList());
}
