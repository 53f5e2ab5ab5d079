#pragma once
// KVByteOrder: the byte orders of the binary stream format, independent of the host.

#include <cstdint>

// Stores and loads big-endian (network order) and little-endian words in byte arrays.
struct KVByteOrder {
    static void StoreBE16(std::uint8_t* b, std::uint16_t v) {
        b[0] = static_cast<std::uint8_t>(v >> 8);
        b[1] = static_cast<std::uint8_t>(v);
    }
    static void StoreBE32(std::uint8_t* b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
    static void StoreLE64(std::uint8_t* b, std::uint64_t v) {
        for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    static std::uint16_t LoadBE16(const std::uint8_t* b) {
        return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
    }
    static std::uint32_t LoadBE32(const std::uint8_t* b) {
        return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
    }
    static std::uint64_t LoadLE64(const std::uint8_t* b) {
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
        return v;
    }
};
