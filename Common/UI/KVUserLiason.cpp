/*
 * Makes the base class itself, whose signal methods are empty.
 */
#include "Common/UI/KVUserLiason.h"

std::unique_ptr<KVUserLiason> KVUserLiason::Create() {
    return std::make_unique<KVUserLiason>();
}
