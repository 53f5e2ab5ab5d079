#include "Common/Streams/KVStructuredStream.h"

#include <algorithm>

#include "Common/Core/KVRestoreScope.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVLengthPrefixed.h"
#include "Common/Streams/KVOStream.h"

namespace {

constexpr std::int32_t kFieldHeaderSize = 8;

}  // namespace

void KVStructuredStream::Write(KVOStream& stream) {
    stream << GetStreamID();
    KVWriteLengthPrefixed(stream, [&] {
        // The pair itself is captured: a lambda may not capture a structured binding in clang 14.
        for (const auto& field : GetWriteFunctors()) {
            stream << static_cast<std::uint32_t>(field.first);
            KVWriteLengthPrefixed(stream, [&] { field.second(stream); });
        }
    });
}

void KVStructuredStream::Read(KVIStream& stream) {
    const int start = stream.GetPosition();
    std::int32_t id = 0;
    stream.ReadCount(id);
    if (id != GetStreamID()) {
        stream.SetPosition(start);
        return;
    }
    std::int32_t tableLength = 0;
    if (!stream.ReadCount(tableLength)) return;
    stream.CheckCount(tableLength);
    ReadFields(stream, tableLength);
}

// Every field header and body must lie inside the table; each reader runs bounded by its field,
// and the stream then continues at the field's end.
void KVStructuredStream::ReadFields(KVIStream& stream, std::int32_t tableLength) {
    const ReadFunctors readers = GetReadFunctors();
    std::int32_t consumed = 0;
    while (consumed < tableLength) {
        if (tableLength - consumed < kFieldHeaderSize) KVIStream::ThrowCorrupted();
        std::int32_t fieldID = 0;
        std::int32_t fieldLength = -1;
        stream.ReadCount(fieldID);
        stream.ReadCount(fieldLength);
        consumed += kFieldHeaderSize;
        if (fieldLength < 0 || fieldLength > tableLength - consumed) KVIStream::ThrowCorrupted();
        if (fieldLength == 0) continue;
        const int fieldEnd = stream.GetPosition() + fieldLength;
        {
            // The field's reads are bounded by its end, and by the enclosing bound when that is nearer.
            const int enclosing = stream.GetRecordEnd();
            const int bound = enclosing >= 0 ? std::min(enclosing, fieldEnd) : fieldEnd;
            const KVRestoreScope<&KVIStream::GetRecordEnd, &KVIStream::SetRecordEnd> fieldBound(stream,
                                                                                                bound);
            for (const auto& [readerID, reader] : readers) {
                if (readerID == fieldID) reader(stream);
            }
        }
        if (stream.GetPosition() != fieldEnd) stream.SetPosition(fieldEnd);
        consumed += fieldLength;
    }
}
