#pragma once
// KVUUIDHash: the hash of identifiers for unordered containers.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <boost/uuid/uuid.hpp>

// The hash of an identifier for unordered containers: its two halves each through a mix that
// loses nothing (a one-to-one map of 64 bits), where a hash of its bytes one by one cost more than
// the rest of a look-up. Identifiers that differ in either half hash apart unless the halves meet
// by chance.
struct KVUUIDHash {
    std::size_t operator()(const boost::uuids::uuid& id) const noexcept {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::memcpy(&low, id.data, sizeof low);
        std::memcpy(&high, id.data + sizeof low, sizeof high);
        return static_cast<std::size_t>(Mix(low ^ Mix(high)));
    }

private:
    static constexpr std::uint64_t Mix(std::uint64_t bits) {
        bits ^= bits >> 33;
        bits *= 0xFF51AFD7ED558CCDull;
        bits ^= bits >> 33;
        bits *= 0xC4CEB9FE1A85EC53ull;
        bits ^= bits >> 33;
        return bits;
    }
};
