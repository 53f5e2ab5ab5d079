#include "script/Typing/KVSmartTypeHooks.h"

#include <typeinfo>

#include "Common/Core/KVSeams.h"

namespace {

// The writing aids' manager takes the place of the inert form at start-up.
const KVSeamDeclaration kSmartTypeManagerSeam("script.KVSmartTypeHooks.Manager", [] {
    const KVSmartTypeHooks* hooks = KVSmartTypeHooks::PeekInstance();
    return hooks != nullptr && typeid(*hooks) != typeid(KVSmartTypeHooks);
});

}  // namespace

std::unique_ptr<KVSmartTypeHooks> KVSmartTypeHooks::Create() {
    return std::make_unique<KVSmartTypeHooks>();
}
