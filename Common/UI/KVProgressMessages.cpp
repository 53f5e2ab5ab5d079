/*
 * Defines the payloads for starting and advancing a display; GetName supplies the name on which
 * KVProgressInterface::Notify chooses its cast.
 */
#include "Common/UI/KVProgressMessages.h"

#include <utility>

namespace KVProgressMessages {

KVStartProgressMessage::KVStartProgressMessage(std::string caption, const KVGenericRange<int>& range)
    : mCaption(std::move(caption)), mRange(range) {}

std::string KVStartProgressMessage::GetName() const {
    return kStartProgress;
}

KVIncrementProgressMessage::KVIncrementProgressMessage(std::string caption, std::int32_t steps)
    : mCaption(std::move(caption)), mSteps(steps) {}

// Name and class belong together: under another name, Notify would drop the steps.
std::string KVIncrementProgressMessage::GetName() const {
    return kIncrementProgress;
}

}  // namespace KVProgressMessages
