#pragma once
// KVRevisionMgr: the revision sets of a script and the revision mode.

#include <cstdint>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "script/Revisions/KVRevisionIndexLookup.h"
#include "script/Revisions/KVRevisionObject.h"

// Whether edits are marked as revisions, the revision sets in their order, which of them is
// active, whether pages show the page colour of the set that governs them, where the margin marks
// end and which sets' revisions are shown. Record: a version (int32), the revision mode (bool),
// the active index (int32), the sets as a nested vector record ("VectorSize", "Object_1"...),
// then from version 2 on the display settings: show page colour, show all sets, show all marks
// (bools), which revisions are shown and the mark location (int32 each). A version-1 record
// leaves the display settings as they were.
class KVRevisionMgr : public KVStreamObject, public KVRevisionIndexLookup {
public:
    using Revisions = std::vector<KVRevisionObject>;
    static constexpr std::int32_t kVersion = 2;
    // Which revisions are shown.
    static constexpr int kShowActive = 0;
    static constexpr int kShowLast = 1;
    static constexpr int kShowAll = 2;
    // The right end of the margin marks, in points from the page's left edge: 7.75 inches.
    static constexpr int kDefaultMarkLocation = 558;

    KVRevisionMgr() = default;
    KVRevisionMgr(const KVRevisionMgr&) = delete;
    KVRevisionMgr& operator=(const KVRevisionMgr&) = delete;
    ~KVRevisionMgr() override = default;

    // A damaged record throws KVException "Corrupted file" and leaves the manager as it was.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    bool GetRevisionMode() const { return mRevisionMode; }
    void SetRevisionMode(bool on) { mRevisionMode = on; }
    // Whether each page is drawn in the page colour of the revision set that governs it; off at
    // first.
    bool GetShowPageColor() const { return mShowPageColor; }
    void SetShowPageColor(bool on) { mShowPageColor = on; }
    const Revisions& GetRevisions() const { return mRevisions; }
    void SetRevisions(const Revisions& revisions) { mRevisions = revisions; }

    // The active set's index as stored; see GetActiveRevision.
    int GetActiveIndex() const { return mActiveIndex; }
    // The active index brought into range first: an index past the end becomes 0, and an empty
    // list first gets the fallback set ("Red", id 1).
    int GetActiveIndex();
    void SetActiveIndex(int index) { mActiveIndex = index; }
    // The active set; null when the index names no set.
    const KVRevisionObject* GetActiveRevision() const;
    KVRevisionObject* GetActiveRevision();
    // The set at the index; null out of range.
    const KVRevisionObject* GetRevisionAt(int index) const;
    KVRevisionObject* GetRevisionAt(int index);
    // The id of the set at the index; -1 out of range.
    std::int32_t GetRevisionID(int index) const;
    // The index of the set with the id; -1 when none has it.
    int FindRevisionIndex(std::int32_t id) const;
    int GetRevisionIndex(std::int32_t id) const override { return FindRevisionIndex(id); }
    // Whichever of the two ids names the set that comes later in the order of the sets (the first
    // met walking the list from its end); -1 when neither names a set.
    std::int32_t GetLaterRevisionID(std::int32_t first, std::int32_t second) const;

    bool GetShowAllSets() const { return mShowAllSets; }
    void SetShowAllSets(bool on) { mShowAllSets = on; }
    bool GetShowAllMarks() const { return mShowAllMarks; }
    void SetShowAllMarks(bool on) { mShowAllMarks = on; }
    // kShowActive, kShowLast or kShowAll.
    int GetRevisionsShown() const { return mRevisionsShown; }
    void SetRevisionsShown(int shown) { mRevisionsShown = shown; }
    int GetMarkLocation() const { return mMarkLocation; }
    void SetMarkLocation(int points) { mMarkLocation = points; }

private:
    bool mRevisionMode = false;
    bool mShowPageColor = false;
    std::int32_t mActiveIndex = 0;
    Revisions mRevisions;
    bool mShowAllSets = false;
    bool mShowAllMarks = false;
    int mRevisionsShown = kShowActive;
    int mMarkLocation = kDefaultMarkLocation;
};
