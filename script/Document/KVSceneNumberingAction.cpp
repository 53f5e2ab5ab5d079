#include "script/Document/KVSceneNumberingAction.h"

std::unique_ptr<KVSceneNumberingAction> KVSceneNumberingAction::Create() {
    return std::make_unique<KVSceneNumberingAction>();
}
