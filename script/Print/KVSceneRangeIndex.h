#pragma once
// KVSceneRangeIndex: the labels by which a scene range text names the scenes of a script.

#include <map>
#include <set>
#include <string>
#include <vector>

// Built once from the scene numbers of a scene list, so that reading a range text costs one
// lookup per token. A scene's label is its scene number; an unnumbered scene's is its position in
// the list counted from 1 ("7"), unless some scene carries that position as its number: then it
// has none and no token names it. A token names the scenes numbered so when there are any, else
// the scene whose label it is.
class KVSceneRangeIndex {
public:
    // The scene numbers in list order, empty for an unnumbered scene; blanks around them do not
    // count.
    explicit KVSceneRangeIndex(const std::vector<std::string>& sceneNumbers);

    int GetSceneCount() const { return static_cast<int>(mLabels.size()); }
    // The label of the scene at the index; empty for an index outside the list.
    std::string GetLabel(int index) const;
    // Whether the token names the scene at the index.
    bool Matches(int index, const std::string& token) const;
    // Whether some scene carries the text as its number.
    bool IsSceneNumber(const std::string& text) const { return mScenesByNumber.count(text) != 0; }

    // The scenes that a scene range text names, as indices in list order, each once. Blanks are
    // dropped; "," separates items; "a-b" names the scenes from the first one `a` names to the last
    // one `b` names, in either order (parts between are ignored), and the scenes that share a
    // number with one of them. A range with one end that names no scene names the scene at its
    // other end.
    std::vector<int> FindScenes(const std::string& sceneRanges) const;

private:
    // Adds the scenes one item between commas names.
    void ExpandItem(const std::string& item, std::set<int>& scenes) const;
    // Adds the scene and every scene of its label.
    void AddScene(int index, std::set<int>& scenes) const;
    // The first and the last scene the token names; -1 for none.
    int FirstMatch(const std::string& token) const;
    int LastMatch(const std::string& token) const;
    const std::vector<int>* ScenesNamedBy(const std::string& token) const;

    std::vector<std::string> mLabels;
    std::map<std::string, std::vector<int>> mScenesByNumber;
    std::map<std::string, std::vector<int>> mScenesByLabel;
};
