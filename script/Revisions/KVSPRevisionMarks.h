#pragma once
// KVSPRevisionMarks: the revision marks of a screenplay text, and what the revision drawing keeps
// between calls.

#include <cstdint>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Strings/KVString.h"

class KVRangeSpec;
class KVRevisionObject;
class KVSPText;

// The revision set a character is marked with is the custom style of its style run (0: none); a
// mark that names no existing set is an orphan. Reads and writes the marks in the text's style
// runs, finds the pages they lie on, and owns the revision drawing's walk over the sets drawn on
// a line. The measures of the marks are the active revision set's (KVRevisionMarkMetrics).
class KVSPRevisionMarks {
public:
    // The text (not owned) outlives this.
    explicit KVSPRevisionMarks(KVSPText& text) : mText(text) {}
    KVSPRevisionMarks(const KVSPRevisionMarks&) = delete;
    KVSPRevisionMarks& operator=(const KVSPRevisionMarks&) = delete;

    // ---- Marks in the style runs ----
    // The custom style over the range into mark; whether it is the same throughout.
    bool GetMark(const KVRangeSpec& range, int& mark);
    // Gives the range the mark (only its custom style changes), as the "FontDesc" command; nothing
    // when the range carries exactly that mark throughout.
    void SetMark(int mark, const KVRangeSpec& range);
    // Whether a style run of the range carries the mark.
    bool FindRunWithMark(int mark, const KVRangeSpec& range);
    // Every orphan mark of the text becomes 0; the marks of existing sets stay.
    void ClearOrphanMarks();
    // Whether a character of the text is marked with the set at that index of the revision sets.
    bool HasMarkOfIndex(int index);

    // ---- Pages ----
    // Whether the page holds a revision of some set, tried in the order of the sets.
    bool PageHasRevisions(int page);
    // Whether a character on the page carries the set's mark or, with locked pages, the page
    // was recorded under that set: the set of the locked page starting there, else the set that
    // governs the page. False for a page the text does not have.
    bool PageHasRevision(int page, std::int32_t revisionID);

    // ---- The revision drawing's walk ----
    // A value of its own, the key of the walk (a new key starts it again) and the latest set the
    // walk met; -1 at first.
    std::int32_t GetWalkValue() const { return mWalkValue; }
    void SetWalkValue(std::int32_t value) { mWalkValue = value; }
    void SetWalkKey(std::int64_t key);
    // The walk's set becomes whichever of it and the id comes later in the order of the sets (-1
    // when neither is a set); answers it.
    std::int32_t UpdateWalk(std::int32_t revisionID);
    std::int32_t GetWalkId() const { return mWalkID; }

    // ---- The active set's measures of its mark ----
    // Without an active set the readers answer 0 and stale, and the setters do nothing.
    int GetMarkWidth() const;
    KVGenericPoint<int> GetMarkExtent() const;
    void SetMarkWidth(int width);
    void SetMarkText(const KVString& text, KVGenericPoint<int> extent);
    bool IsMarkCacheStale() const;
    void MarkStale();

private:
    // The set index the locked pages record for the page starting at the offset; -1 when none.
    int GetLockedPageRevisionIndex(int page, int pageStart);
    // The ranges of the style runs whose mark names no set.
    std::vector<KVGenericRange<int>> CollectOrphanMarkRanges();
    KVRevisionObject* GetActiveRevisionSet() const;

    KVSPText& mText;
    std::int32_t mWalkValue = -1;
    std::int64_t mWalkKey = -1;
    std::int32_t mWalkID = -1;
};
