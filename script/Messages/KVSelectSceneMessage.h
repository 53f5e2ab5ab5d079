#pragma once
// KVSelectSceneMessage: a scene was selected in the navigator.

#include <string>

#include "Common/Notify/KVNotificationNames.h"
#include "script/Messages/KVPayloadMessage.h"

// Carries the index of the selected scene in the scene list; -1 when no scene is selected.
class KVSelectSceneMessage : public KVPayloadMessage<int> {
public:
    static constexpr const char* kName = KVNotificationNames::kNavigatorSelectedScene;

    explicit KVSelectSceneMessage(int sceneIndex) : KVPayloadMessage(sceneIndex) {}
    std::string GetName() const override { return kName; }
    int GetSceneIndex() const { return GetValue(); }
};
