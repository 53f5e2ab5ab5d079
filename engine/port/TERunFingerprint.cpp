/*
 * Computes a keyed 128-bit fingerprint of a run's characters with SipHash, two rounds for each
 * message word and four for each half of the result. FingerprintCharacters supplies a random key
 * drawn once per process, so equal texts agree within a process, but the values mean nothing to
 * another one and must not be stored.
 */
#include "engine/port/detail/TERunFingerprint.h"

#include <bit>
#include <cstring>
#include <random>

namespace TextEngine {
namespace {

struct SipState {
    std::uint64_t v0;
    std::uint64_t v1;
    std::uint64_t v2;
    std::uint64_t v3;

    void Round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }
    // Two compression rounds over one 64-bit word of the message.
    void Compress(std::uint64_t word) {
        v3 ^= word;
        Round();
        Round();
        v0 ^= word;
    }
    // Four finalisation rounds; answers the output word.
    std::uint64_t Finish(std::uint64_t mark) {
        v2 ^= mark;
        for (int i = 0; i < 4; ++i) Round();
        return v0 ^ v1 ^ v2 ^ v3;
    }
};

// Byte i lands at bit 8 * i, so the bytes 01 02 give 0x0201. The count may be 0, which gives 0,
// and must not exceed 8.
std::uint64_t LoadLittleEndian(const unsigned char* bytes, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) word |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return word;
}

struct ProcessKey {
    std::uint64_t k0;
    std::uint64_t k1;
};

ProcessKey DrawProcessKey() {
    std::random_device device;
    const auto word = [&device] {
        return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
    };
    return {word(), word()};
}

}  // namespace

RunFingerprint SipHash128(const void* bytes, std::size_t count, std::uint64_t k0, std::uint64_t k1) {
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    SipState state{0x736f6d6570736575ULL ^ k0, 0x646f72616e646f6dULL ^ k1 ^ 0xee, 0x6c7967656e657261ULL ^ k0,
                   0x7465646279746573ULL ^ k1};
    const auto* data = static_cast<const unsigned char*>(bytes);
    // The bytes that fill whole words: a count of 19 gives 16 here and leaves 3 for the last word.
    const std::size_t whole = count - count % kWord;
    for (std::size_t at = 0; at < whole; at += kWord) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, since the input need not be aligned for
        // a 64-bit read.
        std::memcpy(&word, data + at, kWord);
        if constexpr (std::endian::native == std::endian::big) word = LoadLittleEndian(data + at, kWord);
        state.Compress(word);
    }
    // At most 7 bytes remain, so the top byte is free for the low 8 bits of the count. This last
    // word is compressed even when nothing remains, and it tells apart inputs that differ only by
    // zero bytes at the end.
    state.Compress(LoadLittleEndian(data + whole, count - whole) | (static_cast<std::uint64_t>(count) << 56));
    RunFingerprint fingerprint;
    fingerprint.low = state.Finish(0xee);
    // The high half goes on from the state that finishing the low half left behind, so the two
    // cannot change places.
    state.v1 ^= 0xdd;
    fingerprint.high = state.Finish(0);
    return fingerprint;
}

RunFingerprint FingerprintCharacters(std::u16string_view chars) {
    static const ProcessKey key = DrawProcessKey();
    return SipHash128(chars.data(), chars.size() * sizeof(char16_t), key.k0, key.k1);
}

}  // namespace TextEngine
