/*
 * Lets text objects draw into this platform's graphics: Install hands KVFolioUtils a function
 * pointer, and the dynamic cast behind it answers null for foreign implementations.
 */
#include "platform/Folio/KMEnginePortSource.h"

#include "Common/Graphics/KVGraphics.h"
#include "FolioText/Utils/KVEnginePortScope.h"
#include "platform/Graphics/KMGraphicsImp.h"

namespace KMEnginePortSource {

void* ContextOf(const KVGraphics& graphics) {
    auto* imp = dynamic_cast<KMGraphicsImp*>(graphics.GetImp());
    return imp ? imp->GetEnginePort() : nullptr;
}

void Install() {
    KVFolioUtils::SetGraphicsContextSource(&ContextOf);
}

}  // namespace KMEnginePortSource
