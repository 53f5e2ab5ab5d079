#pragma once
// KVPageRun: the start of one locked page.

#include <cstdint>
#include <string>

#include "Common/Streams/KVStreamObject.h"

// Where a locked page begins, its lock level, its place within its level and its label, with the
// count of locked pages folded into it and the revision set that governed it when it was locked.
// Record: offset, index, level (int32 each), label (string); the folded count and the revision
// set are kept by the document file only.
class KVPageRun : public KVStreamObject {
public:
    // The offset of a run removed while runs are merged.
    static constexpr std::int32_t kRemoved = -1;
    static constexpr std::int32_t kNoRevision = -1;

    KVPageRun() = default;
    KVPageRun(std::int32_t offset, std::int32_t index, std::int32_t level, std::string label);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    std::int32_t GetOffset() const { return mOffset; }
    void SetOffset(std::int32_t offset) { mOffset = offset; }
    std::int32_t GetIndex() const { return mIndex; }
    void SetIndex(std::int32_t index) { mIndex = index; }
    std::int32_t GetLevel() const { return mLevel; }
    void SetLevel(std::int32_t level) { mLevel = level; }
    const std::string& GetLabel() const { return mLabel; }
    void SetLabel(const std::string& label) { mLabel = label; }
    std::int64_t GetDeletedCount() const { return mDeleted; }
    void SetDeletedCount(std::int64_t count) { mDeleted = count; }
    std::int32_t GetRevisionID() const { return mRevisionID; }
    void SetRevisionID(std::int32_t id) { mRevisionID = id; }

    // Offset, index, level and label equal (the stored fields).
    bool HasSameRecord(const KVPageRun& other) const;

private:
    std::int32_t mOffset = 0;
    std::int32_t mLevel = 0;
    std::int32_t mIndex = 0;
    std::string mLabel;
    std::int64_t mDeleted = 0;
    std::int32_t mRevisionID = kNoRevision;
};
