#pragma once
// KVDocFindReplace: the find window's engine, with its element filter and the wrap questions.

#include <string>
#include <vector>

#include "aids/find/KVFolioFindReplace.h"

class KVSet;
class KVSPText;

// Adds to the front text's engine an element filter (matches in paragraphs of switched-off
// elements are skipped) and a Yes/No question when a forward search reaches the end of the text or
// a backward one its start: Yes searches once more from the other end. The element names are the
// elements' own names on both sides, so the filter holds whatever the names are shown as.
class KVDocFindReplace : public KVFolioFindReplace {
public:
    // The string resources of the two questions.
    static constexpr int kContinueFromStartResource = 176;
    static constexpr int kContinueFromEndResource = 177;

    // The element set (not owned) may be null: then the front screenplay text's own is used.
    explicit KVDocFindReplace(DisplaySource displaySource, KVSet* elementSet = nullptr);

    // Rebuilds the excluded names: those of the front script's elements that the element set does
    // not have switched on (a name not yet in the set joins it switched on). Empty when the front
    // text is no screenplay text.
    void UpdateExcludedElements();
    const std::vector<std::string>& GetExcludedElements() const { return mExcluded; }
    // The front text as a screenplay text, or null.
    KVSPText* GetScriptText();

protected:
    bool AcceptMatch(Words words, const KVGenericRange<int>& match) override;
    void OnReachedTextEnd() override;
    void OnReachedTextStart() override;
    // Asks the question of the string resource; true for Yes.
    virtual bool AskToContinue(int resource);

private:
    std::vector<std::string> mExcluded;
    KVSet* mElementSet;
};
