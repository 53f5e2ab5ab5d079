#pragma once
// KVNavigateSceneMessage: the navigator is asked to show a scene.

#include <string>

#include "script/Messages/KVPayloadMessage.h"

// Carries the index of the scene in the script's scene list.
class KVNavigateSceneMessage : public KVPayloadMessage<int> {
public:
    static constexpr const char* kName = "navigate scene";

    explicit KVNavigateSceneMessage(int sceneIndex) : KVPayloadMessage(sceneIndex) {}
    std::string GetName() const override { return kName; }
    int GetSceneIndex() const { return GetValue(); }
};
