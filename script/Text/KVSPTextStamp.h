#pragma once
// KVSPTextStamp: what tells that a screenplay text is still as it was when something was read
// from it.

#include <cstdint>

class KVSPText;

// The engine's change count, the text's edit generation and its length, taken together: every
// edit, undo and restyle changes at least one of them, so a reading kept with an equal stamp still
// stands.
struct KVSPTextStamp {
    std::int64_t changes = -1;
    std::uint64_t generation = 0;
    int length = -1;

    static KVSPTextStamp Of(KVSPText& text);
    bool operator==(const KVSPTextStamp&) const = default;
};
