#pragma once
// KVSelectCharacterArcMessage: a character's arc was chosen in the cast list.

#include <string>

#include "Common/Notify/KVNotificationNames.h"
#include "script/Messages/KVPayloadMessage.h"

// Carries the character's name.
class KVSelectCharacterArcMessage : public KVPayloadMessage<std::string> {
public:
    static constexpr const char* kName = KVNotificationNames::kSelectCharacterArc;

    explicit KVSelectCharacterArcMessage(std::string characterName)
        : KVPayloadMessage(std::move(characterName)) {}
    std::string GetName() const override { return kName; }
    std::string GetCharacterName() const { return GetValue(); }
};
