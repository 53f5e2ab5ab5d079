#include "Common/Events/KVKeyboardState.h"

namespace {
bool gNoKeyHeldDown = true;  // no key is down at start-up
}

bool KVKeyboardState::IsNoKeyHeldDown() {
    return gNoKeyHeldDown;
}

void KVKeyboardState::SetNoKeyHeldDown(bool noKeyHeldDown) {
    gNoKeyHeldDown = noKeyHeldDown;
}

std::unique_ptr<KVKeyboardState> KVKeyboardState::Create() {
    return std::unique_ptr<KVKeyboardState>(new KVKeyboardState());
}
