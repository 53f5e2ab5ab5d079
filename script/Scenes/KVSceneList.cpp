#include "script/Scenes/KVSceneList.h"

#include <algorithm>
#include <memory>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/layout/TELineLayout.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElement.h"
#include "script/Pages/KVPageLengthUtils.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

std::unique_ptr<KVScriptScenes> KVScriptScenes::CreateFor(KVScript& script) {
    return std::make_unique<KVSceneList>(script);
}

void KVSceneList::Rebuild(KVScript& script) {
    if (&script == &mScript && FollowEdit()) {
        mStamp = TakeStamp();
        ++mRebuildCounts.followed;
    } else {
        RebuildWhole(script);
        ++mRebuildCounts.whole;
    }
    mEditCount = 0;
    mEdit.reset();
}

void KVSceneList::RebuildWhole(KVScript& script) {
    mScenes = script.CollectScenes(KVDocumentRangeSpec());
    mStamp.reset();
    if (&script == &mScript && mScript.GetText()) mStamp = TakeStamp();
}

KVSceneList::Stamp KVSceneList::TakeStamp() const {
    KVSPText& text = *mScript.GetText();
    Stamp stamp{
        TextEngine::GetChangeCount(text.GetEngineRef()), text.GetEditGeneration(), text.GetTextLength(), {}};
    for (const KVElement& element : mScript.GetElements().GetElements())
        stamp.elements.emplace_back(element.GetTypeID(), element.GetParagraphSpec().GetStyleSheetID());
    return stamp;
}

bool KVSceneList::IsStampCurrent() const {
    KVSPText* text = mScript.GetText();
    if (!mStamp || !text) return false;
    // The engine's count catches format changes made below the text; the text's generation
    // catches an undo and a new edit that bring that count back where it was.
    if (TextEngine::GetChangeCount(text->GetEngineRef()) != mStamp->changes) return false;
    if (text->GetEditGeneration() != mStamp->generation) return false;
    if (text->GetTextLength() != mStamp->length) return false;
    return AreElementsAsStamped();
}

bool KVSceneList::AreElementsAsStamped() const {
    const std::vector<KVElement>& elements = mScript.GetElements().GetElements();
    return std::equal(elements.begin(), elements.end(), mStamp->elements.begin(), mStamp->elements.end(),
                      [](const KVElement& element, const std::pair<KVElementTypeID, KVStyleSheetID>& kept) {
                          return element.GetTypeID() == kept.first &&
                                 element.GetParagraphSpec().GetStyleSheetID() == kept.second;
                      });
}

// ---- Following one edit ----------------------------------------------------------------------

// Runs while the engine is inside the edit: its change count already counts the edit, the text's
// generation not yet. A text edit adds one to the count before the text hears of it; any other
// count means a format change, an undo or a second edit came first.
void KVSceneList::OnTextEdited(int position, int delta) {
    if (delta == 0) return;
    ++mEditCount;
    mEdit.reset();
    KVSPText* text = mScript.GetText();
    if (mEditCount != 1 || !text ||
        !IsFirstChangeSinceStamp(TextEngine::GetChangeCount(text->GetEngineRef())))
        return;
    mEdit = Edit{position, delta, TextEngine::GetChangeCount(text->GetEngineRef()),
                 text->GetEditGeneration() + 1};
}

bool KVSceneList::IsFirstChangeSinceStamp(std::int64_t changes) const {
    const KVSPText* text = mScript.GetText();
    return mStamp && text && changes == mStamp->changes + 1 &&
           text->GetEditGeneration() == mStamp->generation && AreElementsAsStamped();
}

// Nothing may have changed after the edit: the count a format change or an undo sets, the
// generation a paragraph style or another edit moves, and the length all stay as it left them.
bool KVSceneList::IsAsEditLeftIt(const Edit& edit) const {
    KVSPText& text = *mScript.GetText();
    return TextEngine::GetChangeCount(text.GetEngineRef()) == edit.changes &&
           text.GetEditGeneration() == edit.generation &&
           text.GetTextLength() == mStamp->length + edit.delta && AreElementsAsStamped();
}

bool KVSceneList::FollowEdit() {
    if (mEditCount != 1 || !mEdit || !mStamp || !mScript.GetText() || !IsAsEditLeftIt(*mEdit)) return false;
    const std::optional<int> scene = FindSceneHoldingEdit(*mEdit);
    if (!scene) return false;
    const auto next = static_cast<std::size_t>(*scene + 1);
    const int delta = mEdit->delta;
    const int end = next < mScenes.size() ? mScenes[next].GetOffset() + delta : mStamp->length + delta;
    if (!IsSceneUnchanged(*scene, end)) return false;
    for (std::size_t later = next; later < mScenes.size(); ++later)
        mScenes[later] = mScenes[later].MovedBy(delta);
    return true;
}

// In the offsets of the text before the edit: the edit starts after the scene's heading offset, and
// ends before the next heading's, a deletion keeping the paragraph break before that heading.
std::optional<int> KVSceneList::FindSceneHoldingEdit(const Edit& edit) const {
    const int end = edit.position + std::max(-edit.delta, 0);
    const int next = FirstHeadingAtOrAfter(edit.position);
    if (next < static_cast<int>(mScenes.size()) && mScenes[static_cast<std::size_t>(next)].GetOffset() <= end)
        return std::nullopt;
    return next - 1;
}

// Regathered over the scene's new extent, the scene is found alone (or, before the first heading,
// nothing is), and a heading paragraph still starts where the next scene was moved to.
bool KVSceneList::IsSceneUnchanged(int index, int end) const {
    const int start = index >= 0 ? mScenes[static_cast<std::size_t>(index)].GetOffset() : 0;
    const std::vector<KVScene> found = mScript.CollectScenes(KVRangeSpec(start, end));
    const bool alone = index >= 0 ? found.size() == 1 && found.front().GetOffset() == start : found.empty();
    if (!alone) return false;
    return static_cast<std::size_t>(index + 1) >= mScenes.size() || IsHeadingParagraphAt(end);
}

bool KVSceneList::IsHeadingParagraphAt(int offset) const {
    KVSPText& text = *mScript.GetText();
    return text.GetParagraphRange(offset).start == offset &&
           text.GetElementTypeAt(KVRangeSpec(offset)) == KVElementTypes::kSceneHeading;
}

// Gathering walks scene by scene from the text's start, each scene reaching from its heading to
// the next heading or the text's end, so consecutive entries bound each other's ranges; an empty
// heading that ends the text is the last entry, with the empty range at the end.
std::optional<KVGenericRange<int>> KVSceneList::GetListedRange(int index) const {
    const int count = static_cast<int>(mScenes.size());
    if (index < 0 || index >= count || !IsStampCurrent()) return std::nullopt;
    const int start = mScenes[static_cast<std::size_t>(index)].GetOffset();
    const int end =
        index + 1 < count ? mScenes[static_cast<std::size_t>(index) + 1].GetOffset() : mStamp->length;
    return KVGenericRange<int>{start, end};
}

void KVSceneList::RebuildAllCastLists() {
    RebuildCastLists(mScenes);
}

void KVSceneList::RebuildCastListsInRange(KVGenericRange<int> range) {
    RebuildCastLists(mScript.CollectScenes(KVRangeSpec(range.start, range.end)));
}

void KVSceneList::RebuildCastListsAtCaret(int offset) {
    RebuildCastLists(mScript.CollectScenes(KVRangeSpec(offset, offset)));
}

void KVSceneList::RebuildCastLists(const std::vector<KVScene>& scenes) const {
    const KVCastListUtils utils(mScript);
    for (const KVScene& scene : scenes) utils.RebuildSceneCastList(scene);
}

// Runs on the list as it was before the edit: the text has changed, the list not yet. Only a
// deletion that starts inside one scene and removes later headings hands a cast on, from the last
// heading it removed to the scene it started in.
void KVSceneList::OnTextDeleted(int position, int delta, int extra) {
    if (delta >= 0) return;
    const int removed = FindSceneLosingHeading(position, position - delta, extra);
    if (removed < 0) return;
    KVScene into = mScenes[static_cast<std::size_t>(FirstHeadingAtOrAfter(position) - 1)];
    KVScene from = mScenes[static_cast<std::size_t>(removed)];
    mScript.MergeSceneCastLists(into, from);
}

int KVSceneList::FirstHeadingAtOrAfter(int offset) const {
    return static_cast<int>(
        std::partition_point(mScenes.begin(), mScenes.end(),
                             [offset](const KVScene& scene) { return scene.GetOffset() < offset; }) -
        mScenes.begin());
}

int KVSceneList::FirstHeadingAfter(int offset) const {
    return static_cast<int>(
        std::partition_point(mScenes.begin(), mScenes.end(),
                             [offset](const KVScene& scene) { return scene.GetOffset() <= offset; }) -
        mScenes.begin());
}

int KVSceneList::FindSceneLosingHeading(int position, int end, int extra) const {
    const int first = FirstHeadingAtOrAfter(position);
    const int after = FirstHeadingAfter(end);
    // No heading removed, or none before the deletion to hand a cast to: settled before the scene
    // at the end is looked for, which on a list the edit made stale means trying every entry.
    if (first == after || first == 0) return -1;
    const int count = static_cast<int>(mScenes.size());
    const int atEnd = mScript.FindSceneIndex(end);
    const KVGenericRange<int> endScene = mScript.GetSceneRange(atEnd);
    // Past the last heading there is no next heading to stop at: the deletion's end stands in.
    const int stop =
        (atEnd < count - 1 && after < count) ? mScenes[static_cast<std::size_t>(after)].GetOffset() : end;
    // The deletion swallowed the scene its end falls in. An end past the shortened text falls in
    // no scene: that is no reason to lose the cast of the headings it removed.
    if (!endScene.IsUnresolved() && endScene.start >= position && end >= endScene.end) return -1;
    if (stop < end) return -1;
    const KVScene& last = mScenes[static_cast<std::size_t>(after - 1)];
    if (position + extra == stop || end == last.GetOffset()) return -1;
    if (last.GetOffset() == last.GetRange().start) return -1;
    return after - 1;
}

// While the list is current its entries give every scene's range without a search of the text.
std::vector<std::string> KVSceneList::GetSummaryLengths() {
    std::vector<std::string> lengths{GetLengthBeforeFirstScene()};
    lengths.reserve(mScenes.size() + 1);
    for (std::size_t index = 0; index < mScenes.size(); ++index) {
        const KVScene& scene = mScenes[index];
        const std::optional<KVGenericRange<int>> listed = GetListedRange(static_cast<int>(index));
        lengths.push_back(listed ? scene.GetLengthText(*listed) : scene.GetLengthText());
    }
    return lengths;
}

// One layout pass up to the last heading, then every heading's page read as laid out: laying out
// for each scene on its own redid a block's layout per scene.
std::vector<std::string> KVSceneList::GetSummaryPageLabels() {
    LayOutUpToLastHeading();
    std::vector<std::string> labels;
    labels.reserve(mScenes.size());
    for (const KVScene& scene : mScenes)
        labels.push_back(scene.GetPageLabel(KVFolioText::PageLayout::kAsLaidOut));
    return labels;
}

// Every block up to the last heading that asks for layout is laid out, in text order, so that
// page breaks moved by one block reach the blocks after it.
void KVSceneList::LayOutUpToLastHeading() const {
    if (mScenes.empty()) return;
    const KVScene& last = mScenes.back();
    KVSPText* text = last.GetScreenplayText();
    if (!text || last.GetOffset() < 0 || last.GetOffset() > text->GetTextLength()) return;
    TextEngine::LayoutRange(text->GetEngineRef(), 0, last.GetOffset());
}

std::string KVSceneList::GetLengthBeforeFirstScene() const {
    if (mScenes.empty() || !mScript.GetText()) return "0";
    const KVGenericRange<int> first = mScenes.front().GetRange();
    if (first.IsUnresolved() || first.start == 0) return "0";
    return KVPageLengthUtils::GetRangeEighthsText({0, first.start}, *mScript.GetText());
}
