#pragma once
// SceneRangesToPageList: the page-range text of the pages that hold the scenes a user typed.

#include <string>
#include <vector>

class KVScene;
class KVSPText;

// "1-3, 5A" becomes the labels of the pages those scenes cover, sorted as text and joined by ","
// ("10,2,9"); empty when no scene matches. Changes nothing. How tokens name scenes: see
// KVSceneRangeIndex.
//
// An empty page-range text selects every page of a print job, so a caller must not hand the
// answer on as it is: FindScenePages tells a text that names no scene from one that names none
// because it holds no token at all, and a print of scenes that match nothing prints nothing.
std::string SceneRangesToPageList(const std::string& sceneRanges, KVSPText& text);

// What a scene range text selected.
enum class KVSceneRangeMatch {
    kNoRanges,  // the text holds no token (it is empty, or only commas and blanks)
    kNoPages,   // it holds tokens, but they name no scene that covers a page
    kPages,     // the page list names the pages of the scenes it names
};

struct KVScenePageList {
    std::string pageList;  // as SceneRangesToPageList answers it; empty unless kPages
    KVSceneRangeMatch match = KVSceneRangeMatch::kNoRanges;
};

// The page list of the scene ranges and what they matched; the script's scene list is brought up
// to date first. The text lays itself out as far as the named scenes reach.
KVScenePageList FindScenePages(const std::string& sceneRanges, KVSPText& text);

// The text without blanks (" " only; tabs stay token characters), split at every character of
// `separators`; empty tokens are dropped.
std::vector<std::string> SplitRangeText(const std::string& text, const std::string& separators);
// The label by which a range text names the scene in the list (its scene number, or its position
// from 1 when unnumbered); empty when the scene is not in the list or its position is another
// scene's number.
std::string SceneRangeLabel(const KVScene& scene, const std::vector<KVScene>& scenes);
// Whether the token names the scene: its number is the token, or no scene is numbered so and its
// label is the token.
bool SceneMatchesToken(const KVScene& scene, const std::string& token, const std::vector<KVScene>& scenes);
