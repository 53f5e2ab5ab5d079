#include "script/Scenes/KVSceneList.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVLinesChangedLog.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TEPageTable.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElement.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageLengthUtils.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

std::unique_ptr<KVScriptScenes> KVScriptScenes::CreateFor(KVScript& script) {
    return std::make_unique<KVSceneList>(script);
}

void KVSceneList::Rebuild(KVScript& script) {
    if (&script == &mScript && IsUnchangedSincePass()) {
        ++mRebuildCounts.unchanged;
    } else if (&script == &mScript && FollowPass()) {
        mStamp = TakeStamp();
        NoteChange(*mPass.scene);
        ++mRebuildCounts.followed;
    } else {
        RebuildWhole(script);
        NoteChange(kWholeText);
        ++mRebuildCounts.whole;
    }
    StartPass();
}

void KVSceneList::NoteChange(int scene) {
    Record(mChanges, {++mChangeSerial, scene});
}

void KVSceneList::Record(std::vector<Change>& changes, Change change) {
    if (changes.size() >= kMaxChanges) {
        // Every change of a serial goes with it: a record holds all of a serial or none.
        auto cut = changes.begin() + static_cast<std::ptrdiff_t>(kMaxChanges / 2);
        const std::uint64_t serial = cut->serial;
        while (cut != changes.end() && cut->serial == serial) ++cut;
        changes.erase(changes.begin(), cut);
    }
    changes.push_back(change);
}

bool KVSceneList::ChangesSince(const std::vector<Change>& changes, std::uint64_t last, std::uint64_t serial,
                               std::vector<int>& out) {
    if (serial == 0 || serial > last) return false;
    if (serial == last) return true;
    // The record must hold every change after the serial.
    if (changes.empty() || changes.front().serial > serial + 1) return false;
    for (const Change& change : changes) {
        if (change.serial <= serial) continue;
        if (change.scene == kWholeText) return false;
        out.push_back(change.scene);
    }
    return true;
}

bool KVSceneList::GetScenesChangedSince(std::uint64_t serial, std::vector<int>& scenes) const {
    return ChangesSince(mChanges, mChangeSerial, serial, scenes);
}

bool KVSceneList::GetSummaryEntriesChangedSince(std::uint64_t serial, std::vector<int>& entries) const {
    return ChangesSince(mSummaryChanges, mSummarySerial, serial, entries);
}

// Nothing was heard of since the last rebuild and the text and the elements are as it left
// them: gathering again would find the same entries.
bool KVSceneList::IsUnchangedSincePass() const {
    return mPass.followable && !mPass.scene && mPass.depth == 0 && IsStampCurrent();
}

// The entries tile the text from heading to heading while it is as they were gathered from: the
// last heading at or before the offset is its scene's.
std::optional<int> KVSceneList::FindHeadingAt(int offset) const {
    const auto listedAt = [this](int at) {
        const auto after =
            std::upper_bound(mScenes.begin(), mScenes.end(), at,
                             [](int o, const KVScene& scene) { return o < scene.GetOffset(); });
        return after == mScenes.begin() ? -1 : std::prev(after)->GetOffset();
    };
    if (IsUnchangedSincePass()) return listedAt(offset);
    // Changes heard of in one scene that left it a scene of its own, as the next rebuild follows
    // them (FollowPass): the headings before it stand, those after it moved with the text.
    if (!IsPassFollowable()) return std::nullopt;
    if (mPass.windowStart >= 0 && offset < mPass.windowStart) return listedAt(offset);
    if (!mPass.windowEnd || offset < *mPass.windowEnd) return mPass.windowStart;
    return listedAt(offset - mPass.delta) + mPass.delta;
}

void KVSceneList::RebuildWhole(KVScript& script) {
    mScenes = script.CollectAllScenes();
    mLaidOut.reset();
    mStamp.reset();
    if (&script == &mScript && mScript.GetText()) mStamp = TakeStamp();
}

KVSceneList::Counts KVSceneList::CountsNow() const {
    return KVSPTextStamp::Of(*mScript.GetText());
}

KVSceneList::Stamp KVSceneList::TakeStamp() const {
    Stamp stamp{CountsNow(), {}};
    for (const KVElement& element : mScript.GetElements().GetElements())
        stamp.elements.emplace_back(element.GetTypeID(), element.GetParagraphSpec().GetStyleSheetID());
    return stamp;
}

bool KVSceneList::IsStampCurrent() const {
    // The engine's count catches format changes made below the text; the text's generation
    // catches an undo and a new edit that bring that count back where it was.
    return mStamp && mScript.GetText() && CountsNow() == mStamp->counts && AreElementsAsStamped();
}

bool KVSceneList::AreElementsAsStamped() const {
    const std::vector<KVElement>& elements = mScript.GetElements().GetElements();
    return std::equal(elements.begin(), elements.end(), mStamp->elements.begin(), mStamp->elements.end(),
                      [](const KVElement& element, const std::pair<KVElementTypeID, KVStyleSheetID>& kept) {
                          return element.GetTypeID() == kept.first &&
                                 element.GetParagraphSpec().GetStyleSheetID() == kept.second;
                      });
}

// ---- Following the changes inside one scene ----------------------------------------------

// A rebuild made inside a restyle (the restyle asked for the list) cannot account for the rest of
// it: that pass is not followed.
void KVSceneList::StartPass() {
    const int depth = mPass.depth;
    mPass = Pass{};
    mPass.depth = depth;
    mPass.followable = mStamp.has_value() && depth == 0;
    if (mStamp) mPass.last = mStamp->counts;
}

// Runs while the engine is inside the edit: its change count already counts the edit, the text's
// generation not yet. Outside a restyle a text edit adds one to the count before the text hears of
// it; any other count means a format change or an undo came first. Inside a restyle the restyle
// accounts for the counts when it ends.
void KVSceneList::OnTextEdited(int position, int delta) {
    if (delta == 0 || !mPass.followable) return;
    KVSPText* text = mScript.GetText();
    if (!text) return;
    if (mPass.depth == 0) {
        const std::int64_t changes = TextEngine::GetChangeCount(text->GetEngineRef());
        if (changes != mPass.last.changes + 1 || text->GetEditGeneration() != mPass.last.generation) {
            mPass.followable = false;
            return;
        }
        mPass.last = {changes, mPass.last.generation + 1, mPass.last.length + delta};
    }
    Touch(position, position + std::max(-delta, 0), delta);
}

// The paragraphs restyled must lie inside the scene, and neither hold a heading nor be made one.
void KVSceneList::OnRestyleBegin(KVGenericRange<int> range, const KVStyleSheetID& style) {
    const bool outermost = mPass.depth++ == 0;
    if (!mPass.followable) return;
    if (outermost && CountsNow() != mPass.last) {
        mPass.followable = false;
        return;
    }
    const int last = std::max(range.start, range.end - 1);
    Touch(range.start, last, 0);
    if (!mPass.followable) return;
    if (GetElementTypeOfStyle(style) == KVElementTypes::kSceneHeading || HoldsHeading(range.start, last))
        mPass.followable = false;
}

void KVSceneList::OnRestyleEnd() {
    if (mPass.depth > 0 && --mPass.depth == 0 && mPass.followable) mPass.last = CountsNow();
}

void KVSceneList::Touch(int from, int to, int delta) {
    if (!mPass.followable) return;
    if (!mPass.scene) {
        // Nothing has moved yet: the entries stand where the text has them.
        const int next = FirstHeadingAtOrAfter(from);
        const int count = static_cast<int>(mScenes.size());
        mPass.scene = next - 1;
        mPass.windowStart = next > 0 ? mScenes[static_cast<std::size_t>(next - 1)].GetOffset() : -1;
        if (next < count) mPass.windowEnd = mScenes[static_cast<std::size_t>(next)].GetOffset();
    }
    if (!IsInWindow(from, to)) {
        mPass.followable = false;
        return;
    }
    if (mPass.windowEnd) *mPass.windowEnd += delta;
    mPass.delta += delta;
    // An insertion touches the paragraph it went into and the one its last break may have begun;
    // a deletion the paragraph that holds what met at its place; a restyle its own characters.
    const int touchedTo = delta > 0 ? from + delta : delta < 0 ? from : to;
    if (mPass.touchedFrom < 0) {
        mPass.touchedFrom = from;
        mPass.touchedTo = touchedTo;
        return;
    }
    // What earlier changes touched moves with this one.
    const auto moved = [from, delta](int offset) {
        return offset < from ? offset : std::max(from, offset + delta);
    };
    mPass.touchedFrom = std::min(moved(mPass.touchedFrom), from);
    mPass.touchedTo = std::max(moved(mPass.touchedTo), touchedTo);
}

// After the heading's start, and before the next heading's start: a deletion keeps the paragraph
// break before that heading.
bool KVSceneList::IsInWindow(int from, int to) const {
    return mPass.windowStart < from && (!mPass.windowEnd || to < *mPass.windowEnd);
}

bool KVSceneList::HoldsHeading(int from, int to) const {
    KVSPText& text = *mScript.GetText();
    for (int offset = from; offset <= to;) {
        const KVGenericRange<int> paragraph = text.GetParagraphRange(offset);
        if (text.GetElementTypeAt(KVRangeSpec(paragraph.start)) == KVElementTypes::kSceneHeading) return true;
        if (paragraph.end <= offset) break;
        offset = paragraph.end;
    }
    return false;
}

// The kind of the element whose paragraph style the style sheet gives; none when it gives no
// paragraph style or no element has it.
KVElementTypeID KVSceneList::GetElementTypeOfStyle(const KVStyleSheetID& style) const {
    if (style.GetParagraphStyleID() == 0) return KVElementTypes::kInvalid;
    for (const KVElement& element : mScript.GetElements().GetElements())
        if (element.GetParagraphSpec().GetStyleSheetID().HasSameParagraphStyle(style))
            return element.GetTypeID();
    return KVElementTypes::kInvalid;
}

// Every change was heard of and accounted for, the text and the elements are as the last change
// left them, and regathering the touched scene finds it alone.
bool KVSceneList::FollowPass() {
    if (!IsPassFollowable()) return false;
    const auto next = static_cast<std::size_t>(*mPass.scene + 1);
    for (std::size_t later = next; later < mScenes.size(); ++later)
        mScenes[later] = mScenes[later].MovedBy(mPass.delta);
    return true;
}

bool KVSceneList::IsPassFollowable() const {
    if (!mPass.followable || !mPass.scene || mPass.depth != 0 || !mStamp || !mScript.GetText()) return false;
    if (CountsNow() != mPass.last || !AreElementsAsStamped()) return false;
    const auto next = static_cast<std::size_t>(*mPass.scene + 1);
    const int end = mPass.windowEnd ? *mPass.windowEnd : mScript.GetText()->GetTextLength();
    return next < mScenes.size() ? IsTouchedSceneUnchanged(*mPass.scene, end)
                                 : IsSceneUnchanged(*mPass.scene, end);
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

bool KVSceneList::IsTouchedSceneUnchanged(int index, int end) const {
    const int start = index >= 0 ? mScenes[static_cast<std::size_t>(index)].GetOffset() : -1;
    if ((index >= 0 && !IsHeadingParagraphAt(start)) || !IsHeadingParagraphAt(end)) return false;
    if (mPass.touchedFrom < 0) return true;
    KVSPText& text = *mScript.GetText();
    const int to = std::min(mPass.touchedTo, text.GetTextLength());
    for (int offset = std::min(mPass.touchedFrom, to); offset <= to;) {
        const KVGenericRange<int> paragraph = text.GetParagraphRange(offset);
        if (paragraph.start != start &&
            text.GetElementTypeAt(KVRangeSpec(paragraph.start)) == KVElementTypes::kSceneHeading)
            return false;
        if (paragraph.end <= offset) break;
        offset = paragraph.end;
    }
    return true;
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
        index + 1 < count ? mScenes[static_cast<std::size_t>(index) + 1].GetOffset() : mStamp->counts.length;
    return KVGenericRange<int>{start, end};
}

void KVSceneList::RebuildAllCastLists() {
    RebuildCastLists(mScenes);
}

// While the list is current its entries name the scenes the range meets, with their ranges, as
// gathering them from the text would, without walking the text's paragraphs to the headings on
// either side: an edit's few dirty characters cost the cues of their scene.
void KVSceneList::RebuildCastListsInRange(KVGenericRange<int> range) {
    if (const std::optional<std::vector<int>> listed = FindListedScenesMeeting(range)) {
        const KVCastListUtils utils(mScript);
        for (const int index : *listed)
            if (const std::optional<KVGenericRange<int>> scene = GetListedRange(index))
                utils.RebuildSceneCastList(mScenes[static_cast<std::size_t>(index)], *scene);
        return;
    }
    RebuildCastLists(mScript.CollectScenes(KVRangeSpec(range.start, range.end)));
}

// The scenes KVScript::CollectScenes finds for the range: the one holding its start (none before
// the first heading), then each whose heading starts before its end. A range reaching the text's
// end is left to the text (an empty heading may end it).
std::optional<std::vector<int>> KVSceneList::FindListedScenesMeeting(KVGenericRange<int> range) const {
    if (!IsStampCurrent()) return std::nullopt;
    const int length = mStamp->counts.length;
    const int first = std::clamp(range.start, 0, length);
    const int last = std::clamp(range.end, 0, length);
    if (last >= length) return std::nullopt;
    std::vector<int> scenes;
    const int holding = FirstHeadingAfter(first) - 1;
    if (holding >= 0) scenes.push_back(holding);
    const int count = static_cast<int>(mScenes.size());
    for (int next = holding + 1; next < count && mScenes[static_cast<std::size_t>(next)].GetOffset() < last;
         ++next)
        scenes.push_back(next);
    return scenes;
}

void KVSceneList::RebuildCastListsAtCaret(int offset) {
    RebuildCastLists(mScript.CollectScenes(KVRangeSpec(offset, offset)));
}

// The stale marks are the runs': a walk over the runs finds the few stale ones, and each names the
// scenes whose heading it may be (those whose heading lies in it), rather than a search of the
// runs for every scene's.
void KVSceneList::RebuildStaleCastLists() {
    std::vector<KVScene> stale;
    KVSPText* text = mScript.GetText();
    KVSPParagraphDataMgr* manager = text ? text->GetParagraphDataMgr() : nullptr;
    if (!manager) {
        for (const KVScene& scene : mScenes)
            if (const KVSPParagraphRun* run = scene.GetParagraphRun(); run && !run->IsCastListUpToDate())
                stale.push_back(scene);
        RebuildCastLists(stale);
        return;
    }
    std::vector<std::size_t> indices;
    // The runs come in text order: the first heading at or after each run's start is found by
    // going on from the last run's, and searched for again only where a run starts before it.
    std::size_t first = 0;
    int lastStart = 0;
    for (const KVSPParagraphRun& run : manager->GetRuns()) {
        if (run.IsCastListUpToDate()) continue;
        const KVGenericRange<int>& range = run.GetRange();
        if (range.start < lastStart) first = static_cast<std::size_t>(FirstHeadingAtOrAfter(range.start));
        lastStart = range.start;
        while (first < mScenes.size() && mScenes[first].GetOffset() < range.start) ++first;
        for (std::size_t index = first; index < mScenes.size(); ++index) {
            const KVScene& scene = mScenes[index];
            if (scene.GetOffset() >= range.end && scene.GetOffset() != range.start) break;
            if (scene.GetParagraphRun() == &run) indices.push_back(index);
        }
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (const std::size_t index : indices) stale.push_back(mScenes[index]);
    RebuildCastLists(stale);
}

// Beyond an eighth of the scenes, one read of the whole text's paragraphs costs less than a walk
// of each scene's own paragraphs. A cast asks which paragraphs a scene holds and what they are,
// never where they lie: nothing is laid out for it.
void KVSceneList::RebuildCastLists(const std::vector<KVScene>& scenes) const {
    const KVCastListUtils utils(mScript);
    std::optional<KVLaidOutParagraphs> paragraphs;
    if (KVSPText* text = mScript.GetText(); text && scenes.size() > 1 && scenes.size() * 8 > mScenes.size())
        paragraphs.emplace(*text, KVLaidOutParagraphs::RangesAndStyles{});
    for (const KVScene& scene : scenes)
        utils.RebuildSceneCastList(scene, paragraphs ? &*paragraphs : nullptr);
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

KVScriptScenes::Summary KVSceneList::GetSummary() {
    return ReadSummary();
}

// While the list is current its entries give every scene's range without a search of the text.
// The text is laid out first (nothing that is already laid out); then one walk over its
// paragraphs gives every length and every page, or, for a summary kept from before, walks over
// the entries that changed since give theirs.
const KVScriptScenes::Summary& KVSceneList::ReadSummary() {
    KVSPText* text = mScript.GetText();
    if (!text) {
        Summary summary;
        summary.lengths = {GetLengthBeforeFirstScene()};
        for (const KVScene& scene : mScenes) {
            summary.lengths.push_back(scene.GetLengthText());
            summary.pageLabels.push_back(scene.GetPageLabel(KVFolioText::PageLayout::kAsLaidOut));
        }
        mShown = std::move(summary);
        Record(mSummaryChanges, {++mSummarySerial, kWholeText});
        return mShown;
    }
    TextEngine::LayoutRange(text->GetEngineRef(), 0, text->GetTextLength());
    const LayoutKey key = LayoutKeyNow(KVPageLengthUtils::GetUsablePageHeight(*text));
    // The entries must be those of the last rebuild, over the text it saw, for a kept reading.
    const bool listCurrent = IsStampCurrent();
    std::vector<std::size_t> read;
    bool whole = false;
    if (!listCurrent || !mLaidOut || !(mLaidOut->key == key) || !RefreshLaidOutSummary(read)) {
        mLaidOut = ReadLaidOutSummary(key);
        ++mLayoutReads;
        whole = true;
    }
    // A label stands while its heading's page and the numbering do; a heading's page changes
    // only where its entry was read again.
    LaidOutSummary& kept = *mLaidOut;
    const std::optional<LabelKey> labelKey = LabelKeyNow();
    const bool keepLabels = labelKey && kept.labelKey == labelKey && kept.labels.size() == mScenes.size();
    if (!keepLabels) {
        kept.labels.assign(mScenes.size(), {});
        kept.labelPages.assign(mScenes.size(), -1);
    }
    const auto label = [&](std::size_t index) {
        const int page = kept.pages[index];
        if (keepLabels && kept.labelPages[index] == page) return;
        kept.labels[index] = mScenes[index].GetPageLabelOnPage(page);
        kept.labelPages[index] = page;
    };
    if (keepLabels && !whole) {
        for (const std::size_t entry : read)
            if (entry >= 1) label(entry - 1);
    } else {
        for (std::size_t index = 0; index < mScenes.size(); ++index) label(index);
    }
    kept.labelKey = labelKey;
    ShowSummary(whole || !keepLabels, read);
    if (!listCurrent) mLaidOut.reset();
    return mShown;
}

void KVSceneList::ShowSummary(bool whole, const std::vector<std::size_t>& entries) {
    const LaidOutSummary& kept = *mLaidOut;
    std::vector<int> changed;
    if (whole || mShown.lengths.size() != kept.lengths.size() ||
        mShown.pageLabels.size() != kept.labels.size()) {
        if (mShown.lengths == kept.lengths && mShown.pageLabels == kept.labels) return;
        mShown.lengths = kept.lengths;
        mShown.pageLabels = kept.labels;
        Record(mSummaryChanges, {++mSummarySerial, kWholeText});
        return;
    }
    for (const std::size_t entry : entries) {
        bool differs = false;
        if (mShown.lengths[entry] != kept.lengths[entry]) {
            mShown.lengths[entry] = kept.lengths[entry];
            differs = true;
        }
        if (entry >= 1 && mShown.pageLabels[entry - 1] != kept.labels[entry - 1]) {
            mShown.pageLabels[entry - 1] = kept.labels[entry - 1];
            differs = true;
        }
        if (differs) changed.push_back(static_cast<int>(entry));
    }
    if (changed.empty()) return;
    ++mSummarySerial;
    // Many entries at once are recorded as every entry: the record keeps its length.
    if (changed.size() > kMaxChanges / 4) {
        Record(mSummaryChanges, {mSummarySerial, kWholeText});
        return;
    }
    for (const int entry : changed) Record(mSummaryChanges, {mSummarySerial, entry});
}

std::optional<KVSceneList::LabelKey> KVSceneList::LabelKeyNow() const {
    KVSPText& text = *mScript.GetText();
    if (text.GetTextData().GetLockedPageMgr().HasLockedPages()) return std::nullopt;
    return LabelKey{text.GetPageLabelProcsSerial(), text.GetMultiPageData().headerMgr.startingPage};
}

KVSceneList::LayoutKey KVSceneList::LayoutKeyNow(int usablePageHeight) const {
    const KVSPText& text = *mScript.GetText();
    return {text.GetEngineRef(), usablePageHeight,   text.GetZoomLevel(),
            text.IsPageView(),   text.IsSpeedView(), text.IsPaginated()};
}

KVSceneList::LaidOutSummary KVSceneList::ReadLaidOutSummary(const LayoutKey& key) const {
    KVSPText& text = *mScript.GetText();
    // Bands told while reading are seen by the next summary.
    LaidOutSummary read{key, mChangeSerial, text.GetLinesChangedLog().GetSerial(), {}, {}, {}, {}, {}, {}};
    read.lengths.resize(mScenes.size() + 1);
    read.pages.resize(mScenes.size());
    read.extents.resize(mScenes.size() + 1);
    const KVLaidOutParagraphs paragraphs(text);
    ReadEntries(read, 0, mScenes.size(), paragraphs);
    return read;
}

KVGenericRange<int> KVSceneList::EntryRange(std::size_t entry) const {
    const int length = mScript.GetText()->GetTextLength();
    if (entry == 0) return {0, mScenes.empty() ? length : mScenes.front().GetOffset()};
    const std::optional<KVGenericRange<int>> listed = GetListedRange(static_cast<int>(entry) - 1);
    return listed ? *listed : mScenes[entry - 1].GetRange();
}

void KVSceneList::ReadEntries(LaidOutSummary& read, std::size_t first, std::size_t last,
                              const KVLaidOutParagraphs& paragraphs) const {
    const std::vector<KVLaidOutParagraphs::Paragraph>& list = paragraphs.GetParagraphs();
    const int usablePageHeight = read.key.usablePageHeight;
    std::size_t at = 0;
    for (std::size_t entry = first; entry <= last; ++entry) {
        const KVGenericRange<int> range = EntryRange(entry);
        if (entry == 0) {
            read.lengths[0] = GetLengthBeforeFirstScene(paragraphs, usablePageHeight);
        } else {
            const KVScene& scene = mScenes[entry - 1];
            read.lengths[entry] = scene.GetLengthText(range, paragraphs, usablePageHeight);
            read.pages[entry - 1] = scene.GetPageIndex(paragraphs);
        }
        // The hull of the entry's lines. Where a paragraph's place was not read from its lines, or
        // the entry holds no paragraph of its own (an empty heading that ends the text takes its
        // page from the line before), any change of lines reads the entry again.
        Extent hull{KVLinesChangedLog::kToEnd, KVLinesChangedLog::kFromStart};
        bool placed = !range.IsUnresolved() && (range.end > range.start || entry == 0);
        while (at < list.size() && list[at].range.start < range.start) ++at;
        for (; at < list.size() && list[at].range.start < range.end; ++at) {
            const KVLaidOutParagraphs::Paragraph& paragraph = list[at];
            placed = placed && paragraph.placed;
            hull = {std::min(hull.top, paragraph.top), std::max(hull.bottom, paragraph.bottom)};
        }
        read.extents[entry] =
            placed ? hull : Extent{KVLinesChangedLog::kFromStart, KVLinesChangedLog::kToEnd};
    }
}

// Beyond about half the entries, one walk over the whole text costs less than walks over each.
bool KVSceneList::RefreshLaidOutSummary(std::vector<std::size_t>& read) {
    LaidOutSummary& kept = *mLaidOut;
    const std::size_t entries = mScenes.size() + 1;
    std::vector<int> touched;
    if (kept.extents.size() != entries || !GetScenesChangedSince(kept.changeSerial, touched)) return false;
    KVSPText& text = *mScript.GetText();
    const KVLinesChangedLog& log = text.GetLinesChangedLog();
    const std::uint64_t bandSerial = log.GetSerial();
    // The entries to read again, each once, in order: those of the scenes whose text changed and
    // those whose lines a band told since overlaps.
    std::vector<std::size_t> stale;
    for (const int scene : touched) stale.push_back(static_cast<std::size_t>(scene + 1));
    const std::vector<KVLinesChangedLog::Band> bands = log.GetBandsSince(kept.bandSerial);
    if (!bands.empty()) {
        // The bands follow each other: an entry clear of their hull is clear of every one, which
        // most entries are, told without a search of the bands.
        const std::int64_t hullTop = bands.front().top;
        const std::int64_t hullBottom = bands.back().bottom;
        for (std::size_t entry = 0; entry < entries; ++entry) {
            const Extent& extent = kept.extents[entry];
            if (extent.bottom <= hullTop || extent.top >= hullBottom) continue;
            if (KVLinesChangedLog::Overlaps(bands, extent.top, extent.bottom)) stale.push_back(entry);
        }
    }
    std::sort(stale.begin(), stale.end());
    stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
    const std::size_t count = stale.size();
    if (count * 2 > entries) return false;
    // Runs of neighbouring entries are read together.
    for (std::size_t at = 0; at < count;) {
        const std::size_t first = stale[at];
        std::size_t last = first;
        while (at + 1 < count && stale[at + 1] == last + 1) last = stale[++at];
        ++at;
        const KVLaidOutParagraphs paragraphs(text, {EntryRange(first).start, EntryRange(last).end});
        ReadEntries(kept, first, last, paragraphs);
        for (std::size_t entry = first; entry <= last; ++entry) read.push_back(entry);
    }
    kept.changeSerial = mChangeSerial;
    kept.bandSerial = bandSerial;
    mEntryReads += static_cast<int>(count);
    return true;
}

std::vector<std::string> KVSceneList::GetSummaryLengths() {
    return ReadSummary().lengths;
}

std::vector<std::string> KVSceneList::GetSummaryPageLabels() {
    return ReadSummary().pageLabels;
}

std::string KVSceneList::GetLengthBeforeFirstScene() const {
    if (mScenes.empty() || !mScript.GetText()) return "0";
    const KVGenericRange<int> first = mScenes.front().GetRange();
    if (first.IsUnresolved() || first.start == 0) return "0";
    return KVPageLengthUtils::GetRangeEighthsText({0, first.start}, *mScript.GetText());
}

std::string KVSceneList::GetLengthBeforeFirstScene(const KVLaidOutParagraphs& paragraphs,
                                                   int usablePageHeight) const {
    if (mScenes.empty()) return "0";
    const std::optional<KVGenericRange<int>> listed = GetListedRange(0);
    const KVGenericRange<int> first = listed ? *listed : mScenes.front().GetRange();
    if (first.IsUnresolved() || first.start == 0) return "0";
    return KVPageLengthUtils::GetRangeEighthsText({0, first.start}, *mScript.GetText(), paragraphs,
                                                  usablePageHeight);
}
