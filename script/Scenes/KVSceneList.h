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
//
// A rebuild that follows one text edit made inside one scene since the last rebuild, with no
// format or element change beside it, regathers that scene alone and moves the later entries by
// the edit's length; whenever the edit may have added or removed a heading, or anything else
// changed, the whole text is gathered again. Both give the same entries.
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
    void OnTextEdited(int position, int delta) override;
    std::vector<std::string> GetSummaryLengths() override;
    std::vector<std::string> GetSummaryPageLabels() override;
    const std::vector<KVScene>& GetScenes() const override { return mScenes; }
    // The untrimmed range of the entry at the index, answered from the heading offsets while the
    // text and the element set are as at the last rebuild (the entries then tile the text from
    // heading to heading); nothing when they may have changed or the index is out of range.
    std::optional<KVGenericRange<int>> GetListedRange(int index) const;

    // How the rebuilds so far were made: by gathering the whole text or by following one edit.
    struct RebuildCounts {
        int whole = 0;
        int followed = 0;
    };
    const RebuildCounts& GetRebuildCounts() const { return mRebuildCounts; }

private:
    // The one edit since the last rebuild, with the text's counts just after it.
    struct Edit {
        int position = 0;
        int delta = 0;
        std::int64_t changes = 0;
        std::uint64_t generation = 0;
    };

    void RebuildWhole(KVScript& script);
    // Brings the list up to date after the recorded edit; false (the list untouched) when the
    // edit cannot be followed and the whole text must be gathered.
    bool FollowEdit();
    // Whether the edit made at the engine change count is the first change since the stamp.
    bool IsFirstChangeSinceStamp(std::int64_t changes) const;
    // Whether the text is as the recorded edit left it.
    bool IsAsEditLeftIt(const Edit& edit) const;
    // The index of the scene holding the whole edit, -1 for the text before the first heading;
    // nothing when the edit reaches a heading's start or the paragraph break before it.
    std::optional<int> FindSceneHoldingEdit(const Edit& edit) const;
    // Whether the scene at the index (-1: the text before the first heading) still reaches from
    // its start to the end, with no heading added or lost.
    bool IsSceneUnchanged(int index, int end) const;
    bool IsHeadingParagraphAt(int offset) const;
    bool AreElementsAsStamped() const;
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
    // The edits reported since the last rebuild, and the first of them when it can be followed.
    int mEditCount = 0;
    std::optional<Edit> mEdit;
    RebuildCounts mRebuildCounts;
};
