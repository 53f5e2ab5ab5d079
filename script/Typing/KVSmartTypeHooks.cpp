#include "script/Typing/KVSmartTypeHooks.h"

std::unique_ptr<KVSmartTypeHooks> KVSmartTypeHooks::Create() {
    return std::make_unique<KVSmartTypeHooks>();
}
