/*
 * Draws a text through another drawing's graphics, bracketed by two scopes that hold for this one
 * call.
 */
#include "FolioText/Display/KVDrawEmbeddedText.h"

#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "FolioText/Display/KVFolioGraphicsImp.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVEnginePortScope.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"

void DrawEmbeddedText(KVGraphics& graphics, KVFolioText& text, const KVGenericRect<int>& rect) {
    auto* folio = dynamic_cast<KVFolioGraphicsImp*>(graphics.GetImp());
    if (!folio) return;
    // Both scopes must outlive DrawInRect. They end in reverse order, the port before the external
    // drawing.
    const KVFolioUtils::ExternalDrawingScope external(text.GetEngineRef());
    const std::unique_ptr<KVFolioUtils::EnginePortScope> port =
        KVFolioUtils::SetPortFromGraphics(text.GetEngineRef(), graphics);
    folio->DrawInRect(text.GetEngineRef(), rect);
}
