#pragma once
// The message of "Invalidate Range": a spelling engine asks for a range of its text to be checked again.

#include <string>

#include "Common/Notify/KVMessage.h"
#include "Common/Text/KVRangeSpec.h"

class KVSpellCheck;

// Name of the notification; its sender is the text whose range is meant.
inline constexpr const char* kKVInvalidateRangeNotification = "Invalidate Range";

// Carries the engine that asks, the range to re-check and whether it is priority work. The range
// is kept as a base range specification (stored range and position of the one given), so the
// message owns everything it refers to except the engine.
class KVSpellingInvalidateRangeMessage : public KVMessage {
public:
    // The engine is not owned and may be null.
    KVSpellingInvalidateRangeMessage(const KVRangeSpec& range, bool priority, KVSpellCheck* engine);

    std::string GetName() const override;

    KVSpellCheck* GetEngine() const { return mEngine; }
    KVRangeSpec GetRangeSpec() const { return mRange; }
    bool IsPriority() const { return mPriority; }

private:
    KVSpellCheck* mEngine;
    KVRangeSpec mRange;
    bool mPriority;
};
