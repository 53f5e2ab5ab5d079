#pragma once
// The progress notifications heard by every live progress display (KVProgressInterface).

#include <cstdint>
#include <string>

#include "Common/Notify/KVMessage.h"
#include "Common/Text/KVGenericRange.h"

namespace KVProgressMessages {

inline constexpr const char* kStartProgress = "Start Progress";
inline constexpr const char* kIncrementProgress = "Increment Progress";
// Posted as a plain named message; it carries nothing.
inline constexpr const char* kStopProgress = "Stop Progress";

// "Start Progress": a caption and the range of the display.
class KVStartProgressMessage : public KVMessage {
public:
    KVStartProgressMessage(std::string caption, const KVGenericRange<int>& range);
    std::string GetName() const override;

    const std::string& GetCaption() const { return mCaption; }
    const KVGenericRange<int>& GetRange() const { return mRange; }

private:
    std::string mCaption;
    KVGenericRange<int> mRange;
};

// "Increment Progress": a step count and a caption (empty to keep the display's caption).
class KVIncrementProgressMessage : public KVMessage {
public:
    KVIncrementProgressMessage(std::string caption, std::int32_t steps);
    std::string GetName() const override;

    const std::string& GetCaption() const { return mCaption; }
    std::int32_t GetSteps() const { return mSteps; }

private:
    std::string mCaption;
    std::int32_t mSteps;
};

}  // namespace KVProgressMessages
