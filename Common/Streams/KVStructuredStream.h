#pragma once
// KVStructuredStream: a stream object whose data is a table of numbered fields, so that readers
// skip fields they do not know and writers add fields without breaking older readers.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "Common/Streams/KVStreamObject.h"

// Data layout: int32 stream id, int32 table length (the bytes of all fields with their headers),
// then per field a uint32 field id, an int32 length n and n bytes. A derived class lists its
// fields as (id, function object) pairs, built afresh on each call with function objects that
// capture the object; the write list's order is the order of the fields in the record.
// Each reader is bounded by its field: reads beyond the field's end do not start, and the stream
// continues at the next field whatever the reader consumed.
class KVStructuredStream : public KVStreamObject {
public:
    using Reader = std::function<void(KVIStream&)>;
    using Writer = std::function<void(KVOStream&)>;
    using ReadFunctors = std::vector<std::pair<std::int32_t, Reader>>;
    using WriteFunctors = std::vector<std::pair<std::int32_t, Writer>>;

    ~KVStructuredStream() override = default;

    // Reads a table that carries this object's stream id; another id leaves the stream where it
    // was. Damaged lengths throw KVException "Corrupted file".
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
    virtual ReadFunctors GetReadFunctors() { return {}; }
    virtual WriteFunctors GetWriteFunctors() const { return {}; }

private:
    void ReadFields(KVIStream& stream, std::int32_t tableLength);
};
