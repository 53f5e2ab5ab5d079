// The script's scene list: queries on the entries and gathering them from the text.
#include <algorithm>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElementParagraphs.h"
#include "script/Scenes/KVSceneList.h"
#include "script/Scenes/KVSceneRangeSpec.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

// The paragraph break that ends a text whose last paragraph is empty.
constexpr const char* kParagraphBreak = "\r";

bool Contains(const KVGenericRange<int>& range, int offset) {
    return range.start <= offset && offset < range.end;
}

}  // namespace

int KVScript::GetSceneCount() const {
    return static_cast<int>(mScenes->GetScenes().size());
}

KVScene KVScript::GetScene(int index) const {
    if (index < 0 || index >= GetSceneCount()) return KVScene();
    return mScenes->GetScenes()[static_cast<std::size_t>(index)];
}

KVScript::Scenes::const_iterator KVScript::ScenesBegin() const {
    return mScenes->GetScenes().begin();
}

KVScript::Scenes::const_iterator KVScript::ScenesEnd() const {
    return mScenes->GetScenes().end();
}

// While the list is as gathered from the current text, its heading offsets give the ranges
// without walking the paragraphs of the scene.
KVGenericRange<int> KVScript::GetSceneRange(int index) const {
    const auto* list = dynamic_cast<const KVSceneList*>(mScenes.get());
    if (list && !mScenesStale) {
        if (const std::optional<KVGenericRange<int>> listed = list->GetListedRange(index)) return *listed;
    }
    return GetScene(index).GetRange();
}

std::vector<KVGenericRange<int>> KVScript::GetSceneRanges() const {
    const Scenes& scenes = mScenes->GetScenes();
    std::vector<KVGenericRange<int>> ranges;
    ranges.reserve(scenes.size());
    const auto* list = dynamic_cast<const KVSceneList*>(mScenes.get());
    if (list && !mScenesStale && !scenes.empty()) {
        // One look at the list's stamp answers for every entry: each reaches to the next heading.
        if (const std::optional<KVGenericRange<int>> last = list->GetListedRange(GetSceneCount() - 1)) {
            for (std::size_t index = 0; index + 1 < scenes.size(); ++index)
                ranges.push_back({scenes[index].GetOffset(), scenes[index + 1].GetOffset()});
            ranges.push_back(*last);
            return ranges;
        }
    }
    for (int index = 0; index < GetSceneCount(); ++index) ranges.push_back(GetSceneRange(index));
    return ranges;
}

KVGenericRange<int> KVScript::GetSceneTextRange(int index) const {
    if (index >= GetSceneCount()) return {-1, 0};
    return GetSceneRange(index);
}

// Whether resolving the entries in order gives ranges whose ends never go back: every entry names
// this text, in text order. A scene's range reaches from the heading at or before its offset to the
// next heading, so later offsets give ranges no earlier; offsets past the text (unresolved) come
// last.
bool KVScript::AreSceneOffsetsOrdered() const {
    const Scenes& scenes = mScenes->GetScenes();
    int previous = 0;
    for (const KVScene& scene : scenes) {
        if (scene.GetScreenplayText() != mText.get() || scene.GetOffset() < previous) return false;
        previous = scene.GetOffset();
    }
    return true;
}

// The first entry, in order, whose range holds the offset. With the entries in text order their
// ranges never go back, so the entries whose ranges end at or before the offset come first and
// the first one after them is the only candidate; otherwise every entry is tried.
int KVScript::FindFirstSceneHolding(int offset) const {
    const int count = GetSceneCount();
    if (AreSceneOffsetsOrdered()) {
        int low = 0;
        int high = count;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            const KVGenericRange<int> range = GetSceneRange(middle);
            if (!range.IsUnresolved() && range.end <= offset)
                low = middle + 1;
            else
                high = middle;
        }
        return low < count && Contains(GetSceneRange(low), offset) ? low : count;
    }
    for (int index = 0; index < count; ++index) {
        if (Contains(GetSceneRange(index), offset)) return index;
    }
    return count;
}

// A binary search over the resolved ranges first; entries may name shifted text between rebuilds,
// so when it misses, the first entry in order whose range holds the offset is looked for.
int KVScript::FindSceneIndex(const int& offset) const {
    const int count = GetSceneCount();
    const int length = mText ? mText->GetTextLength() : 0;
    if (offset == length && count > 0) return count - 1;
    if (offset == 0 && length == 0) return count - 1;
    int first = 0;
    int searched = count;
    while (searched > 0) {
        const int middle = first + searched / 2;
        const KVGenericRange<int> range = GetSceneRange(middle);
        if (Contains(range, offset)) return middle;
        if (searched <= 1) break;
        if (offset < range.end) {
            searched = middle - first;
        } else {
            searched = first + searched - middle;
            first = middle;
        }
    }
    return FindFirstSceneHolding(offset);
}

int KVScript::GetCurrentSceneIndex() const {
    return FindSceneIndex(mText ? mText->GetSelection().start : 0);
}

int KVScript::IndexOfScene(const KVScene& scene) const {
    const Scenes& scenes = mScenes->GetScenes();
    // The scenes stand in text order, each at its own heading: the scene is looked for among
    // those at its offset, then (a list that is not in order) everywhere.
    const int offset = scene.GetOffset();
    for (auto at = std::partition_point(scenes.begin(), scenes.end(),
                                        [offset](const KVScene& s) { return s.GetOffset() < offset; });
         at != scenes.end() && at->GetOffset() == offset; ++at)
        if (*at == scene) return static_cast<int>(at - scenes.begin());
    return static_cast<int>(std::find(scenes.begin(), scenes.end(), scene) - scenes.begin());
}

KVGenericRange<int> KVScript::GetTextBeforeFirstScene() const {
    if (GetSceneCount() == 0) return {0, mText ? mText->GetTextLength() : 0};
    return {0, std::max(GetScene(0).GetOffset() - 1, 0)};
}

// Scene by scene from the range start. An empty heading that ends the text lies in no scene's
// range (the scene before it reaches the end), so it is looked for on its own.
KVScript::Scenes KVScript::CollectScenes(const KVRangeSpec& spec) const {
    Scenes scenes;
    if (!mText) return scenes;
    const KVGenericRange<int> range = mText->ResolveRange(spec);
    const int length = mText->GetTextLength();
    const int first = std::clamp(range.start, 0, length);
    const int last = std::clamp(range.end, 0, length);
    int offset = first;
    do {
        const KVGenericRange<int> scene =
            mText->ResolveRange(KVSceneRangeSpec(KVPositionSpec(offset), KVSceneRangeSpec::Trim::kNo));
        if (mText->GetElementTypeAt(KVRangeSpec(scene.start)) == KVElementTypes::kSceneHeading)
            scenes.emplace_back(scene.start, mText.get());
        if (scene.end <= offset) break;
        offset = scene.end;
    } while (offset >= first && offset < last);
    if (first < last && last == length && EndsWithEmptyHeading()) scenes.emplace_back(length, mText.get());
    return scenes;
}

// Every heading paragraph but the empty one after a final break, which counts as above.
KVScript::Scenes KVScript::CollectAllScenes() const {
    Scenes scenes;
    if (!mText) return scenes;
    const int length = mText->GetTextLength();
    // Only the headings are looked for: a script opening reads its heading runs, not every paragraph.
    for (const int start : KVElementParagraphs::StartsOfType(*mText, KVElementTypes::kSceneHeading)) {
        const bool atEnd = length > 0 && start >= length;
        if (!atEnd) scenes.emplace_back(start, mText.get());
    }
    if (length > 0 && EndsWithEmptyHeading()) scenes.emplace_back(length, mText.get());
    return scenes;
}

bool KVScript::EndsWithEmptyHeading() const {
    const int length = mText->GetTextLength();
    return mText->GetElementTypeAt(KVRangeSpec(length)) == KVElementTypes::kSceneHeading &&
           mText->KVFolioText::GetText(KVRangeSpec(length - 1, length), KVFolioText::CaseMapping::kAsStored,
                                       KVFolioText::EmbeddedMarks::kKeep) == KVString(kParagraphBreak);
}
