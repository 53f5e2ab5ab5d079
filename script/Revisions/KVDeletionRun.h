#pragma once
// KVDeletionRun: where text was taken out while revisions were tracked.

#include <cstdint>

#include "Common/Streams/KVStreamObject.h"

// The text position at which text was deleted and the id of the revision set that was active.
// Record: the position, then the revision id, each an int32. Runs order by position alone.
class KVDeletionRun : public KVStreamObject {
public:
    // The id of a run made before its fields are read.
    static constexpr std::int32_t kNoRevision = -1;

    KVDeletionRun() = default;
    KVDeletionRun(std::int32_t position, std::int32_t revisionID)
        : mPosition(position), mRevisionID(revisionID) {}
    KVDeletionRun(const KVDeletionRun&) = default;
    KVDeletionRun& operator=(const KVDeletionRun&) = default;
    ~KVDeletionRun() override = default;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    std::int32_t GetPosition() const { return mPosition; }
    void SetPosition(std::int32_t position) { mPosition = position; }
    std::int32_t GetRevisionID() const { return mRevisionID; }

    bool operator<(const KVDeletionRun& other) const { return mPosition < other.mPosition; }
    // Same position and same revision id.
    bool IsSameAs(const KVDeletionRun& other) const {
        return mPosition == other.mPosition && mRevisionID == other.mRevisionID;
    }

private:
    std::int32_t mPosition = 0;
    std::int32_t mRevisionID = kNoRevision;
};
