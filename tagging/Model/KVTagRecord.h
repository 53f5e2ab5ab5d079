#pragma once
// KVTagRecord: the id and name that a tag category and a tag definition both travel with.

#include <cstdint>
#include <string>
#include <utility>

#include "Common/Core/KVUUID.h"
#include "Common/Streams/KVStructuredStream.h"

// The start of a category's and a tag's structured record: field 0 the id text, field 1 the name.
// Each kind appends the readers and writers of its own fields to these.
class KVTagRecord : public KVStructuredStream {
public:
    static constexpr std::int32_t kIdField = 0;
    static constexpr std::int32_t kNameField = 1;

    const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const KVUUID& GetId() const { return mId; }
    void SetId(const KVUUID& id) { mId = id; }

protected:
    // An empty name and the nil id.
    KVTagRecord() = default;
    KVTagRecord(std::string name, const KVUUID& id) : mName(std::move(name)), mId(id) {}
    KVTagRecord(const KVTagRecord&) = default;
    KVTagRecord& operator=(const KVTagRecord&) = default;
    ~KVTagRecord() override = default;

    // The readers and writers of the id and the name, first in the record.
    ReadFunctors GetIdAndNameReaders();
    WriteFunctors GetIdAndNameWriters() const;

private:
    std::string mName;
    KVUUID mId;
};
