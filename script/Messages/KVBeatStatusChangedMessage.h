#pragma once
// KVBeatStatusChangedMessage: beats were added to, removed from or relinked on the script's boards.

#include <list>
#include <string>
#include <utility>

#include "Common/Core/KVUUID.h"
#include "script/Messages/KVStatusMessage.h"

// Posted by the script (its sender) with the ids of the beats concerned. The three kinds share the
// name "Beat Status Changed"; observers tell them apart by the status text.
class KVBeatStatusChangedMessage : public KVStatusMessage {
public:
    static constexpr const char* kName = "Beat Status Changed";

    std::string GetName() const override { return kName; }
    std::list<KVUUID> GetBeatIDs() const { return GetIDs(); }

protected:
    KVBeatStatusChangedMessage(std::string status, std::list<KVUUID> beatIDs)
        : KVStatusMessage(std::move(status), std::move(beatIDs)) {}
};

namespace KVBeatStatus {
inline constexpr char kAdded[] = "Beat Status Changed: Added";
inline constexpr char kRemoved[] = "Beat Status Changed: Removed";
inline constexpr char kSubToChanged[] = "Beat Status Changed: SubTo changed";
}  // namespace KVBeatStatus

// The beat message of one status: made from one beat id, a list of ids or none.
template <const char* Status>
class KVBeatStatusMessage final : public KVBeatStatusChangedMessage {
public:
    KVBeatStatusMessage() : KVBeatStatusChangedMessage(Status, {}) {}
    explicit KVBeatStatusMessage(const KVUUID& beatID) : KVBeatStatusChangedMessage(Status, {beatID}) {}
    explicit KVBeatStatusMessage(std::list<KVUUID> beatIDs)
        : KVBeatStatusChangedMessage(Status, std::move(beatIDs)) {}
};

// Beats added to a board.
using KVBeatAddedMessage = KVBeatStatusMessage<KVBeatStatus::kAdded>;
// Beats removed from a board.
using KVBeatRemovedMessage = KVBeatStatusMessage<KVBeatStatus::kRemoved>;
// Beats whose subordinate-to link changed.
using KVBeatSubToMessage = KVBeatStatusMessage<KVBeatStatus::kSubToChanged>;
