#pragma once
// KVScriptNote: one script note of a screenplay.

#include <cstdint>
#include <string>

// A note the writer keeps beside the script: its id (1 and up once it has one), its text and the
// offset of the paragraph it is anchored to (-1 for a general note).
struct KVScriptNote {
    static constexpr std::int32_t kNoAnchor = -1;

    std::int32_t id = 0;
    std::int32_t anchor = kNoAnchor;
    std::string text;

    bool IsAnchored() const { return anchor != kNoAnchor; }
};
