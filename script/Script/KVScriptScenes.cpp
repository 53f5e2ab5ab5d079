/*
 * Supplies the default behaviour of a scene keeper that tracks no changes, and a keeper for a
 * script without scenes built on it. The notices do nothing, and the questions about what changed
 * answer false, which leaves a reader to take everything as changed. The default summary is joined
 * from the two virtual parts, so a keeper that overrides only those still gives a whole one.
 */
#include "script/Script/KVScriptScenes.h"

#include "script/Scenes/KVScene.h"

namespace {

// A script without scenes: nothing to gather or rebuild, and the whole text lies before the
// first scene, which the summary gives as "0".
class KVEmptyScriptScenes : public KVScriptScenes {
public:
    void Rebuild(KVScript&) override {}
    void RebuildAllCastLists() override {}
    void RebuildCastListsInRange(KVGenericRange<int>) override {}
    void RebuildCastListsAtCaret(int) override {}
    void RebuildStaleCastLists() override {}
    void OnTextDeleted(int, int, int) override {}
    std::vector<std::string> GetSummaryLengths() override { return {"0"}; }
    std::vector<std::string> GetSummaryPageLabels() override { return {}; }
};

}  // namespace

KVScriptScenes::Summary KVScriptScenes::GetSummary() {
    return {GetSummaryLengths(), GetSummaryPageLabels()};
}

// The summary is built afresh at each call and replaces the one held, so a reference kept from an
// earlier call shows the new contents.
const KVScriptScenes::Summary& KVScriptScenes::ReadSummary() {
    mRead = GetSummary();
    return mRead;
}

bool KVScriptScenes::GetSummaryEntriesChangedSince(std::uint64_t, std::vector<int>&) const {
    return false;
}

bool KVScriptScenes::GetScenesChangedSince(std::uint64_t, std::vector<int>&) const {
    return false;
}

void KVScriptScenes::OnTextEdited(int, int) {}

void KVScriptScenes::OnRestyleBegin(KVGenericRange<int>, const KVStyleSheetID&) {}

void KVScriptScenes::OnRestyleEnd() {}

void KVScriptScenes::OnWholeChange() {}

bool KVScriptScenes::IsCurrent() const {
    return true;
}

std::optional<int> KVScriptScenes::FindHeadingAt(int) const {
    return std::nullopt;
}

KVScriptScenes::RestyleScope::RestyleScope(KVScriptScenes* scenes, KVGenericRange<int> range,
                                           const KVStyleSheetID& style)
    : mScenes(scenes) {
    if (mScenes) mScenes->OnRestyleBegin(range, style);
}

KVScriptScenes::RestyleScope::~RestyleScope() {
    if (mScenes) mScenes->OnRestyleEnd();
}

const std::vector<KVScene>& KVScriptScenes::GetScenes() const {
    // Static because a reference is returned: the empty list has to outlive the call.
    static const std::vector<KVScene> kNone;
    return kNone;
}

std::unique_ptr<KVScriptScenes> KVScriptScenes::CreateEmpty() {
    return std::make_unique<KVEmptyScriptScenes>();
}
