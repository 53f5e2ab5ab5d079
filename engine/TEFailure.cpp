/*
 * Builds the engine's exception, with the status also passed to the base class as its code.
 */
#include "engine/TEFailure.h"

namespace TextEngine {

KVEngineException::KVEngineException(Status status)
    : KVException("Text engine failure", static_cast<std::int32_t>(status)), mStatus(status) {}

} // namespace TextEngine
