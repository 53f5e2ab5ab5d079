#pragma once
// The fingerprint by which the line cache tells runs apart without keeping their characters: 128
// bits of SipHash-2-4 over the UTF-16 units, under a key drawn at random once per process. The
// text blocks already hold every run's characters; the cache keeps only this fingerprint and the
// length, and answers a lookup only when both are the run's own. Two different runs of one length
// share a fingerprint with a probability of 2^-128, and no one can make them do so on purpose
// without the process's key.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace TextEngine {

struct RunFingerprint {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    friend bool operator==(const RunFingerprint&, const RunFingerprint&) = default;
};

// SipHash-2-4 with its 128-bit output over bytes under the key (k0, k1): the reference
// algorithm, whose published vectors the tests check.
RunFingerprint SipHash128(const void* bytes, std::size_t count, std::uint64_t k0, std::uint64_t k1);

// The fingerprint of a run's characters under the process's key.
RunFingerprint FingerprintCharacters(std::u16string_view chars);

}  // namespace TextEngine
