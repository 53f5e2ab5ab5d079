/*
 * Switches a static flag of KVColor and restores it on destruction. Because each scope remembers
 * the value it found, nested scopes must end in the reverse order of their creation.
 */
#include "Common/Graphics/KVLegacyColorScope.h"

#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVStreamObject.h"

KVLegacyColorScope::KVLegacyColorScope(Mapping mapping) : mPrevious(KVColor::sLegacyColorMapping) {
    // kKeepColors sets the flag to false, even inside a scope that translates.
    KVColor::sLegacyColorMapping = mapping == Mapping::kTranslateLegacyColors;
}

KVLegacyColorScope::KVLegacyColorScope(std::int32_t documentFormatVersion)
    : KVLegacyColorScope(documentFormatVersion < KVStreamObject::kCurrentVersion
                             ? Mapping::kTranslateLegacyColors
                             : Mapping::kKeepColors) {}

KVLegacyColorScope::~KVLegacyColorScope() {
    KVColor::sLegacyColorMapping = mPrevious;
}
