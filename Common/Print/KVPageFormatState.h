#pragma once
// KVPageFormatState: a platform page format carried inside a document.

#include <cstdint>
#include <vector>

#include "Common/Streams/KVStreamObject.h"

// The flattened page format of the platform that wrote the document, kept as opaque bytes.
// Only a state of kind kPlatformPageFormat with flag 0 and some bytes is written: int32 kind,
// int32 flag, int32 length, the bytes; any other state writes nothing. Reading a kind other than
// kPlatformPageFormat leaves the state empty.
class KVPageFormatState : public KVStreamObject {
public:
    static constexpr std::int32_t kPlatformPageFormat = 65021;

    // Empty: kind, flag and length 0, no bytes.
    KVPageFormatState() = default;
    // Kind and bytes; the length is the byte count.
    KVPageFormatState(std::int32_t kind, std::vector<std::uint8_t> bytes);
    KVPageFormatState(const KVPageFormatState&) = default;
    KVPageFormatState& operator=(const KVPageFormatState&) = default;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // The kind is not 0.
    bool HasFormat() const { return mKind != 0; }
    std::int32_t GetKind() const { return mKind; }
    std::int32_t GetFlag() const { return mFlag; }
    void SetFlag(std::int32_t flag) { mFlag = flag; }
    std::int32_t GetLength() const { return static_cast<std::int32_t>(mBytes.size()); }
    const std::vector<std::uint8_t>& GetBytes() const { return mBytes; }

private:
    std::int32_t mKind = 0;
    std::int32_t mFlag = 0;
    std::vector<std::uint8_t> mBytes;
};
