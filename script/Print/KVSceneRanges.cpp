/*
 * Translates typed scene ranges into the page labels that a print job takes as its page range.
 * FindScenePages updates the scene list, resolves the text through a KVSceneRangeIndex and merges
 * the page labels of the scenes found. The helpers build that index anew on each call, so an index
 * is never older than the list it was given.
 */
#include "script/Print/KVSceneRanges.h"

#include <algorithm>
#include <set>

#include "script/Print/KVSceneRangeIndex.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"

namespace {

KVSceneRangeIndex IndexOf(const std::vector<KVScene>& scenes) {
    std::vector<std::string> numbers;
    numbers.reserve(scenes.size());
    for (const KVScene& scene : scenes) numbers.push_back(scene.GetSceneNumber());
    return KVSceneRangeIndex(numbers);
}

// Finds the first scene that compares equal; -1 means the scene is not in the list.
int PositionOf(const KVScene& scene, const std::vector<KVScene>& scenes) {
    const auto found = std::find(scenes.begin(), scenes.end(), scene);
    return found == scenes.end() ? -1 : static_cast<int>(found - scenes.begin());
}

// The set has already sorted the labels as text and removed repeats, so a page shared by two
// scenes appears once.
std::string Join(const std::set<std::string>& labels) {
    std::string joined;
    for (const std::string& label : labels) {
        if (!joined.empty()) joined += ',';
        joined += label;
    }
    return joined;
}

}  // namespace

std::string SceneRangesToPageList(const std::string& sceneRanges, KVSPText& text) {
    return FindScenePages(sceneRanges, text).pageList;
}

KVScenePageList FindScenePages(const std::string& sceneRanges, KVSPText& text) {
    KVScenePageList result;
    if (SplitRangeText(sceneRanges, ", ").empty()) return result;
    // Set before the work starts, so that a missing script and scenes without pages both leave
    // with kNoPages. Only a text without tokens keeps kNoRanges.
    result.match = KVSceneRangeMatch::kNoPages;
    KVScript* script = KVSPTextParts::Of(text).GetScript();
    if (!script) return result;
    // The update must come before the copy below, or the numbers and positions could be those of
    // an outdated list.
    script->UpdateSceneList();
    const std::vector<KVScene> scenes(script->ScenesBegin(), script->ScenesEnd());
    std::set<std::string> pages;
    // The index is built from this same vector, so the indices it returns are valid positions in
    // scenes.
    for (const int index : IndexOf(scenes).FindScenes(sceneRanges)) {
        const std::set<std::string> labels = scenes[static_cast<std::size_t>(index)].GetPageLabels();
        pages.insert(labels.begin(), labels.end());
    }
    if (pages.empty()) return result;
    result.pageList = Join(pages);
    result.match = KVSceneRangeMatch::kPages;
    return result;
}

std::vector<std::string> SplitRangeText(const std::string& text, const std::string& separators) {
    std::vector<std::string> tokens;
    std::string token;
    for (const char c : text) {
        // Blanks vanish before separators are looked at, so a space never splits a token: "1 - 3,
        // 5 A" split at commas gives "1-3" and "5A".
        if (c == ' ') continue;
        if (separators.find(c) == std::string::npos) {
            token += c;
        } else if (!token.empty()) {
            tokens.push_back(std::move(token));
            // A moved-from string has unspecified content, so it is cleared before the next token
            // is collected.
            token.clear();
        }
    }
    // The last token has no separator after it and is added here.
    if (!token.empty()) tokens.push_back(std::move(token));
    return tokens;
}

std::string SceneRangeLabel(const KVScene& scene, const std::vector<KVScene>& scenes) {
    // For a scene not in the list the position is -1, which GetLabel answers with an empty string.
    return IndexOf(scenes).GetLabel(PositionOf(scene, scenes));
}

bool SceneMatchesToken(const KVScene& scene, const std::string& token, const std::vector<KVScene>& scenes) {
    const int position = PositionOf(scene, scenes);
    if (position >= 0) return IndexOf(scenes).Matches(position, token);
    // A scene outside the list has no position: only its own number names it.
    return KVSceneRangeIndex({scene.GetSceneNumber()}).IsSceneNumber(token);
}
