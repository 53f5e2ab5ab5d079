#pragma once
// KVTextDecoder: the bytes of an outside text file as UTF-8, in the file's one character set.

#include <memory>
#include <string>
#include <string_view>

// The character set is decided once for the whole file (a UTF-8 byte-order mark, valid UTF-8,
// else the best match of the character-set detector over the file's start that converts it
// without error, else Windows-1252 and, for bytes that are text in no character set, Latin-1, so
// that no byte is ever lost). The file is then converted piece by piece: a multi-byte sequence cut
// by the end of a piece is carried into the next one, so pieces of any size give the text the
// whole file gives. Main thread only; one decoder per file.
class KVIStream;

class KVTextDecoder {
public:
    // Decides the character set from the file's bytes (only its start is read for detection).
    explicit KVTextDecoder(std::string_view wholeFile);
    // The same for the bytes of the stream from its position on, read in pieces (no copy of the
    // file is made); the stream is left where it was.
    explicit KVTextDecoder(KVIStream& stream);
    ~KVTextDecoder();
    KVTextDecoder(const KVTextDecoder&) = delete;
    KVTextDecoder& operator=(const KVTextDecoder&) = delete;

    // The number of bytes of the byte-order mark at the file's start (0 without one).
    int GetSignatureLength() const { return mSignatureLength; }
    // The character set's name ("UTF-8", "windows-1252", ...).
    const std::string& GetCharsetName() const { return mCharset; }

    // The next piece of the file as UTF-8; `last` flushes a sequence still incomplete (it then
    // becomes U+FFFD).
    std::string Decode(std::string_view bytes, bool last = false);
    // The same into the string given (its room is reused).
    void Decode(std::string_view bytes, bool last, std::string& out);
    // Whether the next piece that ends on a whole sequence decodes to its bytes as they stand
    // (the file is UTF-8 throughout and no sequence is carried).
    bool PassesThrough() const { return mValidThroughout && mCarried.empty(); }
    // Forgets a carried partial sequence (the next piece starts elsewhere in the file).
    void Reset();

private:
    struct Converter;
    void Decide(std::string_view start, bool wholeFileIsUTF8);
    // Decode for a file not known to be valid UTF-8 throughout.
    std::string DecodeChecked(std::string_view bytes, bool last);

    std::string mCharset;
    int mSignatureLength = 0;
    bool mUTF8 = false;
    // The whole file was read as valid UTF-8: a piece needs no check, only its cut end carried.
    bool mValidThroughout = false;
    std::string mCarried;  // the start of a UTF-8 sequence the last piece ended in
    std::unique_ptr<Converter> mConverter;
};

namespace KVTextDecoding {

// Whether the bytes are UTF-8 but for a sequence cut at their end.
bool IsValidUTF8Prefix(std::string_view bytes);
// The length of the longest start of the bytes that ends on a whole UTF-8 sequence (the bytes
// being valid UTF-8 up to a cut sequence at their end).
std::size_t WholeSequencesLength(std::string_view bytes);
// Invalid sequences replaced by U+FFFD.
std::string ValidUTF8(std::string_view bytes);

}  // namespace KVTextDecoding
