#pragma once
// A key as the view hands it on, for the tests that type keys into a screenplay text or pane.

#include <cstdint>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"

namespace ScriptTesting {

struct SCKey {
    std::int32_t code = KVKey::kCharacterKey;
    char32_t character = 0;
    bool command = false;
    bool option = false;
    bool shift = false;

    KVKeyEvent MakeEvent() const {
        const KVKey key = code == KVKey::kCharacterKey ? KVKey(character, 0) : KVKey(code);
        return KVKeyEvent(command, option, shift, 0, key);
    }
};

}  // namespace ScriptTesting
