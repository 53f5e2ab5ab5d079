// How the story map follows an edit inside its scenes: only the bars the edit may have moved or
// recoloured are placed again, and the bars are numbered again only when they changed.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "FolioText/Paged/KVMultiPageText.h"
#include "boards/Items/KVStoryMapItems.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"

bool KVStoryMapDisplayBoard::NeedsWholeScriptScene() const {
    KVScript* script = GetScript();
    if (!script) return false;
    if (script->GetSceneCount() == 0) return script->GetText() && script->GetPagedText()->GetTextSize() > 0;
    const KVGenericRange<int> first = script->GetSceneRange(0);
    return first.start != KVGenericRange<int>().start && first.start > 0;
}

bool KVStoryMapDisplayBoard::NumberingStands() const {
    const KVScript* script = GetScript();
    if (!script || mNumberedStacking != GetStackingList().GetChangeCount()) return false;
    const int count = script->GetSceneCount();
    return mNumberedSceneCount == count && mNumberedWholeScript == NeedsWholeScriptScene() &&
           GetSceneBars().size() == static_cast<std::size_t>(count) + (mNumberedWholeScript ? 1 : 0);
}

// The page positions of offsets below the shift's keptBelow are those of the last placement, and
// so are those of offsets at or past its shiftedFrom moved by the text's change of length. A scene
// the edits did not reach lies wholly before them (its offsets as they were) or wholly after them
// (its offsets moved by that change): with neither end between the two, its bar keeps its pixels.
// Its colour is its heading run's, which no edit of the runs' shown fields changed.
bool KVStoryMapDisplayBoard::FollowSceneEdits(const KVStoryMapPageShift& pageShift, double perPage,
                                              int shift) {
    KVScript* script = GetScript();
    const std::vector<SceneBar>& bars = GetSceneBars();
    const int count = script ? script->GetSceneCount() : 0;
    if (!script || !pageShift.valid || mPlacedLayout == 0 || mPlacedLayout != mLayout ||
        mPlacedStacking != GetStackingList().GetChangeCount() || mPlacedSceneCount != count || count == 0 ||
        bars.empty() || mPlacedBars.size() != bars.size() ||
        mPlacedFieldsSerial != KVSPParagraphRun::GetShownFieldsSerial() || script->AreScenesStale())
        return false;
    KVScriptScenes& list = script->GetSceneList();
    const std::vector<KVScene>& scenes = list.GetScenes();
    std::vector<int> touched;
    if (!list.IsCurrent() || scenes.size() != static_cast<std::size_t>(count) || mPlacedSceneSerial == 0 ||
        !list.GetScenesChangedSince(mPlacedSceneSerial, touched))
        return false;
    // The bars are numbered in board order, the one before the first heading (-1) first.
    const std::shared_ptr<KVItem> first = bars.front().item.lock();
    if (!first) return false;
    const int firstIndex = first->GetIndex();
    if (firstIndex != -1 && firstIndex != 0) return false;
    // The offsets, in the text as it now is, whose page positions may read otherwise.
    constexpr int kMax = std::numeric_limits<int>::max();
    const std::int64_t low = pageShift.keptBelow;
    const std::int64_t high = pageShift.shiftedFrom == kMax
                                  ? static_cast<std::int64_t>(kMax)
                                  : static_cast<std::int64_t>(pageShift.shiftedFrom) + pageShift.delta;
    std::vector<int> indices = touched;
    if (low < high) {
        // The scenes starting in the window, and the scene before each (it ends there).
        const auto startsBefore = [&](std::int64_t offset) {
            return static_cast<int>(
                std::partition_point(scenes.begin(), scenes.end(),
                                     [offset](const KVScene& scene) { return scene.GetOffset() < offset; }) -
                scenes.begin());
        };
        const int from = startsBefore(low);
        const int to = startsBefore(high);
        // Beyond about half the bars, one walk over them all costs less.
        if (2 * (to - from) > count) return false;
        for (int index = std::max(from - 1, -1); index < to; ++index) indices.push_back(index);
        const int length = script->GetPagedText()->GetTextSize();
        if (length >= low && length < high) indices.push_back(count - 1);
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    // Every bar to place is looked up before any is placed: a bar numbered otherwise leaves the
    // whole placement to the walk over every bar.
    struct Visit {
        std::size_t place;
        std::shared_ptr<KVItem> item;
        int index;
    };
    std::vector<Visit> visits;
    visits.reserve(indices.size());
    for (const int index : indices) {
        if (index == -1 && firstIndex != -1) continue;
        const auto place = static_cast<std::size_t>(index - firstIndex);
        if (index < -1 || index >= count || place >= bars.size()) return false;
        std::shared_ptr<KVItem> item = bars[place].item.lock();
        if (!item || item->GetIndex() != index || !mPlacedBars[place].placed) return false;
        visits.push_back({place, std::move(item), index});
    }
    for (const Visit& visit : visits) {
        int start = 0;
        int end = 0;
        KVColor color = KVColor::White;
        if (visit.index >= 0) {
            const KVGenericRange<int> range = script->GetSceneRange(visit.index);
            if (range.start != KVGenericRange<int>().start) {
                start = range.start;
                end = range.end;
            }
            color = KVStoryMapSceneItem::ColorOfScene(scenes[static_cast<std::size_t>(visit.index)]);
        } else {
            const KVGenericRange<int> scene = script->GetSceneRange(0);
            end = scene.start != KVGenericRange<int>().start ? scene.start
                                                             : script->GetPagedText()->GetTextSize();
        }
        const int x0 = PixelAtOffset(start);
        const int x1 = PixelAtOffset(end);
        mPlacedBars[visit.place] = {start, end, x0, x1, true};
        if (PlaceBar(*visit.item, x0, x1, color, perPage, shift))
            mChangedBars.push_back(bars[visit.place].id);
    }
    // The bars not placed keep the offsets of the last placement only where the text kept its length.
    mPlacedOffsetsCurrent = mPlacedOffsetsCurrent && pageShift.delta == 0;
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
        if (const std::shared_ptr<KVItem> item = bar->item.lock()) {
            mSceneStripExtent = item->GetRect().Right() - mLeftMargin;
            break;
        }
    }
    return true;
}
