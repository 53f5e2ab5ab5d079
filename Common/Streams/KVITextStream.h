#pragma once
// KVITextStream: an input stream that reads numbers, words and lines as plain text (string
// files, text imports). Only the operations below read text; every other read of KVIStream keeps
// its binary form.

#include <cstdint>
#include <string>

#include "Common/Streams/KVIStream.h"

class KVITextStream : public KVIStream {
public:
    // Over a memory block (not owned), from its start.
    explicit KVITextStream(KVMemObject& block);
    // Over a buffered file (not owned), from its start.
    explicit KVITextStream(KVFileStream& file);

    using KVIStream::operator>>;

    // One byte, taken as it is.
    KVIStream& operator>>(char& value) override;
    // A decimal number read as for int32, then its low 16 bits.
    KVIStream& operator>>(std::int16_t& value) override;
    // Skips white space and reads a decimal number: an optional sign, then digits. -1 when the
    // text holds no number there (or one outside the int32 range).
    KVIStream& operator>>(std::int32_t& value) override;
    // Skips white space, then appends the characters up to the next white space to `value`
    // (which is not cleared first); at the end of the data `value` is unchanged.
    KVIStream& ReadString(KVString& value) override;
    // The text up to the next carriage return or line feed (without it); every line end that
    // follows is consumed too, so blank lines never come back. "" at the end of the data.
    virtual std::string ReadLine();

    // The white space of the C locale: space, tab, line feed, vertical tab, form feed, return.
    static bool IsWhiteSpace(char c);

private:
    bool ReadChar(char& c);
    void PutBack();
    void SkipWhiteSpace();
    std::string ReadNumberToken();
};
