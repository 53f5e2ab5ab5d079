/*
 * Packs type strings into 32-bit codes and answers them in two forms. Both go through PackBytes
 * and differ only in the padding of short strings: zeros in the constructor, blanks in
 * GetTypeCode.
 */
#include "Common/UI/KVClipboardType.h"

#include <cstddef>
#include <cstdint>

KVClipboardType::KVClipboardType(const KVString& typeString)
    : mTypeString(typeString), mCode(PackCode(typeString)) {}

KVClipboardType::KVClipboardType(std::int32_t code) : mCode(code) {}

namespace {

// The first four bytes, big-endian, with zero bytes past the end.
std::int32_t PackBytes(const std::string& bytes) {
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The unsigned char cast keeps a byte above 0x7F from sign-extending into the bits of its
        // neighbours.
        const std::uint32_t byte = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
        // The shifts are 24, 16, 8 and 0, so "text" gives 0x74657874.
        code |= byte << (24 - 8 * i);
    }
    return static_cast<std::int32_t>(code);
}

}  // namespace

std::int32_t KVClipboardType::PackCode(const KVString& text) {
    return PackBytes(text.StdString());
}

KVString KVClipboardType::GetString() const {
    if (mTypeString.IsEmpty()) return KVString(static_cast<int>(mCode));
    return mTypeString;
}

std::int32_t KVClipboardType::GetTypeCode() const {
    if (mTypeString.IsEmpty()) return mCode;
    // From four bytes up the blanks lie past the packed range, and the result equals mCode.
    return PackBytes(mTypeString.StdString() + "    ");
}

const KVClipboardType& KVClipboardType::GetPlainTextType() {
    static const KVClipboardType type{KVString(kPlainTextTypeString)};
    return type;
}

const KVClipboardType& KVClipboardType::GetBoardItemType() {
    static const KVClipboardType type{KVString(kBoardItemTypeString)};
    return type;
}

const KVClipboardType& KVClipboardType::GetFileNamesType() {
    static const KVClipboardType type{KVString(kFileNamesTypeString)};
    return type;
}
