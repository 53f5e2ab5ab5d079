#pragma once
// KVWriteLengthPrefixed: a piece of an output stream preceded by its int32 byte count.

#include <cstdint>

#include "Common/Streams/KVOStream.h"

// Writes an int32 -1, then what `body` writes to the stream, then puts the number of bytes the
// body wrote in place of the -1 and leaves the stream after the body. The count is written
// through the stream's own int32 form, as a reader of the piece expects it.
template <class Body>
void KVWriteLengthPrefixed(KVOStream& stream, Body&& body) {
    const int lengthPosition = stream.GetPosition();
    stream << std::int32_t{-1};
    const int bodyStart = stream.GetPosition();
    body();
    const int bodyEnd = stream.GetPosition();
    stream.SetPosition(lengthPosition);
    stream << std::int32_t{bodyEnd - bodyStart};
    stream.SetPosition(bodyEnd);
}
