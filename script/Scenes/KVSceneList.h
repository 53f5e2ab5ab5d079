#pragma once
// KVSceneList: the scene list a script keeps of its text.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Text/KVStyleSheetID.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScriptScenes.h"

class KVScript;

// One KVScene per Scene Heading paragraph of the script's text, in text order, as gathered at the
// last rebuild. Between rebuilds the entries may name shifted text; their ranges are resolved from
// the heading offsets whenever asked. After a deletion that removed a heading, the removed scene's
// cast goes to the scene the deletion started in.
class KVSceneList : public KVScriptScenes {
public:
    // The script (not owned) outlives the list.
    explicit KVSceneList(KVScript& script) : mScript(script) {}

    void Rebuild(KVScript& script) override;
    // Regather, order and store the cast lists of every scene, of the scenes the range touches,
    // or of the scene holding the offset.
    void RebuildAllCastLists() override;
    void RebuildCastListsInRange(KVGenericRange<int> range) override;
    void RebuildCastListsAtCaret(int offset) override;
    void OnTextDeleted(int position, int delta, int extra) override;
    std::vector<std::string> GetSummaryLengths() override;
    std::vector<std::string> GetSummaryPageLabels() override;
    const std::vector<KVScene>& GetScenes() const override { return mScenes; }
    // The untrimmed range of the entry at the index, answered from the heading offsets while the
    // text and the element set are as at the last rebuild (the entries then tile the text from
    // heading to heading); nothing when they may have changed or the index is out of range.
    std::optional<KVGenericRange<int>> GetListedRange(int index) const;

private:
    void RebuildCastLists(const std::vector<KVScene>& scenes) const;
    // The index of the scene whose cast the deletion of {position, end} hands on, or -1.
    int FindSceneLosingHeading(int position, int end, int extra) const;
    // Indices into the list by heading offset (the count when none).
    int FirstHeadingAtOrAfter(int offset) const;
    int FirstHeadingAfter(int offset) const;
    std::string GetLengthBeforeFirstScene() const;
    void LayOutUpToLastHeading() const;

    // What decides which paragraphs are headings: the text's engine change count and length, and
    // each element's kind with its style sheet.
    struct Stamp {
        std::int64_t changes = -1;
        std::uint64_t generation = 0;
        int length = -1;
        std::vector<std::pair<KVElementTypeID, KVStyleSheetID>> elements;
    };
    Stamp TakeStamp() const;
    // Whether the text and the element set still match the stamp, compared without copying.
    bool IsStampCurrent() const;

    KVScript& mScript;
    std::vector<KVScene> mScenes;
    // Taken at the last rebuild; empty when the list was gathered without a text.
    std::optional<Stamp> mStamp;
};
