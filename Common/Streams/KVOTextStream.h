#pragma once
// KVOTextStream: an output stream that writes numbers and strings as plain text (text exports,
// the application log). Only the operations below write text; the other writes of KVOStream
// (long, double, bool, records...) keep their binary form.

#include <cstdint>
#include <string>

#include "Common/Streams/KVOStream.h"

class KVOTextStream : public KVOStream {
public:
    // Over a memory block (not owned), which is emptied.
    explicit KVOTextStream(KVMemObject& block);
    // Over a buffered file (not owned), which is emptied.
    explicit KVOTextStream(KVFileStream& file);

    using KVOStream::operator<<;

    // One byte.
    KVOStream& operator<<(char value) override;
    // As the int32 of the same value.
    KVOStream& operator<<(std::int16_t value) override;
    // The decimal text, no padding, "-" for negatives.
    KVOStream& operator<<(std::int32_t value) override;
    // The bytes only, no count.
    KVOStream& operator<<(const std::string& value) override;
    KVOStream& WriteString(const KVString& value) override;
    KVOStream& operator<<(const char* text) override;

    // The text, then a carriage return (13), then a line feed (10) when `lineFeed` is set.
    virtual void WriteLine(const std::string& text, bool lineFeed);
};
