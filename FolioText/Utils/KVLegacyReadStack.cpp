/*
 * Keeps one shared stack of flags on which only the latest push counts, so pushing false suspends
 * an outer true until it is popped.
 */
#include "FolioText/Utils/KVLegacyReadStack.h"

#include <deque>

namespace KVFolioUtils {
namespace {

std::deque<bool>& Flags() {
    static std::deque<bool> flags;
    return flags;
}

}  // namespace

void PushLegacyRead(bool legacy) {
    Flags().push_back(legacy);
}

void PopLegacyRead() {
    if (!Flags().empty()) Flags().pop_back();
}

bool IsLegacyRead() {
    return !Flags().empty() && Flags().back();
}

}  // namespace KVFolioUtils
