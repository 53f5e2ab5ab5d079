#include "script/Script/KVScriptPartsFactory.h"

#include <utility>

KVScriptPartsFactory* KVScriptPartsFactory::GetInstalled() {
    return TryGetInstance();
}

KVScriptPartsFactoryScope::KVScriptPartsFactoryScope(std::unique_ptr<KVScriptPartsFactory> factory) {
    KVScriptPartsFactory::SetInstance(std::move(factory));
}

KVScriptPartsFactoryScope::~KVScriptPartsFactoryScope() {
    KVScriptPartsFactory::Reset();
}
