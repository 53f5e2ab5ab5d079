/*
 * Turns a typed scene range into scene indices through two maps, one keyed by scene number and one
 * by label. The constructor fills both, and nothing changes them afterwards. Each lookup goes
 * through ScenesNamedBy, which tries numbers before labels, and FindScenes gathers the answers in
 * a set, which sorts them and drops duplicates.
 */
#include "script/Print/KVSceneRangeIndex.h"

#include <algorithm>

#include "script/Print/KVSceneRanges.h"

namespace {

// Trims spaces and tabs at both ends only; text made of nothing else becomes empty, which marks
// the scene as unnumbered.
std::string TrimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

KVSceneRangeIndex::KVSceneRangeIndex(const std::vector<std::string>& sceneNumbers) {
    std::vector<std::string> numbers;
    numbers.reserve(sceneNumbers.size());
    for (const std::string& number : sceneNumbers) numbers.push_back(TrimBlanks(number));
    // This pass must finish before labels are given out, because a position can clash with the
    // number of a later scene. Indices are added in ascending order, which Matches, FirstMatch and
    // LastMatch rely on.
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
        if (!numbers[i].empty()) mScenesByNumber[numbers[i]].push_back(i);
    }
    mLabels.reserve(numbers.size());
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
        const std::string position = std::to_string(i + 1);
        // For the numbers "", "1", "" the labels are "", "1" and "3": the first scene's position 1
        // is already the second scene's number, while position 3 is free.
        std::string label = !numbers[i].empty()       ? numbers[i]
                            : IsSceneNumber(position) ? std::string()
                                                      : position;
        if (!label.empty()) mScenesByLabel[label].push_back(i);
        mLabels.push_back(std::move(label));
    }
}

std::string KVSceneRangeIndex::GetLabel(int index) const {
    return index >= 0 && index < GetSceneCount() ? mLabels[static_cast<std::size_t>(index)] : std::string();
}

bool KVSceneRangeIndex::Matches(int index, const std::string& token) const {
    const std::vector<int>* named = ScenesNamedBy(token);
    // The binary search needs the list in ascending order, as the constructor builds it.
    return named && std::binary_search(named->begin(), named->end(), index);
}

const std::vector<int>* KVSceneRangeIndex::ScenesNamedBy(const std::string& token) const {
    if (const auto number = mScenesByNumber.find(token); number != mScenesByNumber.end())
        return &number->second;
    if (const auto label = mScenesByLabel.find(token); label != mScenesByLabel.end()) return &label->second;
    return nullptr;
}

int KVSceneRangeIndex::FirstMatch(const std::string& token) const {
    const std::vector<int>* named = ScenesNamedBy(token);
    // A list exists only once an index has been pushed into it, so front and back always have an
    // element.
    return named ? named->front() : -1;
}

int KVSceneRangeIndex::LastMatch(const std::string& token) const {
    const std::vector<int>* named = ScenesNamedBy(token);
    return named ? named->back() : -1;
}

void KVSceneRangeIndex::AddScene(int index, std::set<int>& scenes) const {
    // The scene is inserted by index first because its label may be empty, and an empty label is
    // in neither map.
    scenes.insert(index);
    // Scenes that share a number are named together.
    if (const std::vector<int>* named = ScenesNamedBy(mLabels[static_cast<std::size_t>(index)]))
        scenes.insert(named->begin(), named->end());
}

void KVSceneRangeIndex::ExpandItem(const std::string& item, std::set<int>& scenes) const {
    const std::vector<std::string> parts = SplitRangeText(item, "-");
    if (parts.empty()) return;
    if (parts.size() == 1) {
        if (const std::vector<int>* named = ScenesNamedBy(parts.front()))
            scenes.insert(named->begin(), named->end());
        return;
    }
    // The first match of the left end and the last match of the right end give the widest span:
    // with numbers 1, 2, 2, 3, "1-2" covers indices 0 to 2. An end that names nothing is -1, so
    // the larger value is the end that was found.
    const int first = FirstMatch(parts.front());
    const int last = LastMatch(parts.back());
    if (first < 0 && last < 0) return;
    // One end alone names its own scene.
    if (first < 0 || last < 0) return AddScene(std::max(first, last), scenes);
    // Min and max let "3-1" work like "1-3". AddScene can reach outside the span: with numbers 1,
    // 2, 3, 1, "1-2" gives indices 0, 1 and 3.
    for (int i = std::min(first, last); i <= std::max(first, last); ++i) AddScene(i, scenes);
}

std::vector<int> KVSceneRangeIndex::FindScenes(const std::string& sceneRanges) const {
    std::set<int> scenes;
    for (const std::string& item : SplitRangeText(sceneRanges, ", ")) ExpandItem(item, scenes);
    return {scenes.begin(), scenes.end()};
}
