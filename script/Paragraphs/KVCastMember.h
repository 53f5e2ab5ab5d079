#pragma once
// KVCastMember: one character of a scene's cast list.

#include <string>

#include "Common/Strings/KVAttributedString.h"

// A character of a scene: the name in upper case, the arc text (what the character goes through
// in the scene, with its formats) and whether the character speaks in the scene.
struct KVCastMember {
    std::string name;
    KVAttributedString arc;
    bool speaking = false;

    bool operator==(const KVCastMember& other) const = default;
};
