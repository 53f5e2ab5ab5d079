/*
 * Answers the installed factory as a plain pointer, and lets a scope object install one when made
 * and clear the slot when destroyed; a factory installed earlier is not put back.
 */
#include "script/Script/KVScriptPartsFactory.h"

#include <utility>

#include "Common/Core/KVSeams.h"

KVScriptPartsFactory* KVScriptPartsFactory::GetInstalled() {
    return TryGetInstance();
}

KVScriptPartsFactoryScope::KVScriptPartsFactoryScope(std::unique_ptr<KVScriptPartsFactory> factory) {
    KVScriptPartsFactory::SetInstance(std::move(factory));
}

KVScriptPartsFactoryScope::~KVScriptPartsFactoryScope() {
    KVScriptPartsFactory::Reset();
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kScriptPartsFactorySeam("script.KVScriptPartsFactory",
                                                &KVScriptPartsFactory::IsFilled);

}  // namespace
