#pragma once
// KVWatermarkChangedMessage: the watermark text of a paged text has changed.

#include <string>

#include "Common/Notify/KVNotificationNames.h"
#include "script/Messages/KVPayloadMessage.h"

// Posted with the new watermark text when a paged text's watermark is set.
class KVWatermarkChangedMessage : public KVPayloadMessage<std::string> {
public:
    static constexpr const char* kName = KVNotificationNames::kWatermarkChanged;

    explicit KVWatermarkChangedMessage(std::string watermark) : KVPayloadMessage(std::move(watermark)) {}
    std::string GetName() const override { return kName; }
    std::string GetWatermark() const { return GetValue(); }
};
