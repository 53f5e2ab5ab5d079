#pragma once
// KVFolioGraphics: a graphics over an implementation that the text engine draws through.

#include <memory>
#include <utility>

#include "Common/Graphics/KVGraphics.h"
#include "FolioText/Display/KVFolioGraphicsImp.h"

// Handed to the text objects while the engine draws, so that they draw embedded objects and
// page frames with the ordinary KVGraphics calls into the engine's current context.
class KVFolioGraphics : public KVGraphics {
public:
    // imp: a graphics implementation that is also a KVFolioGraphicsImp (not null).
    explicit KVFolioGraphics(std::unique_ptr<KVGraphicsImp> imp) : KVGraphics(std::move(imp)) {}

    // The engine side of the implementation; null only for an implementation that has none.
    KVFolioGraphicsImp* GetFolioImp() const { return dynamic_cast<KVFolioGraphicsImp*>(GetImp()); }
};
