// The text object's caret geometry.

#include "FolioText/Text/KVFolioText.h"

#include "Common/Fonts/KVFontMetrics.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/select/TEPositions.h"

KVGenericRect<int> KVFolioText::GetCaretRect(const KVRangeSpec& spec) {
    const int offset = ResolveRange(spec).start;
    TextEngine::Rect caret{};
    TextEngine::GetCaretRect(GetEngineRef(), offset, &caret);
    TextEngine::ScalingRecord scaling{};
    TextEngine::GetScaling(GetEngineRef(), &scaling);
    caret = KVFolioUtils::DocumentToViewRect(scaling, caret);
    // The engine's caret spans the line; the drawn caret is as high as the font at the offset.
    const KVGraphics graphics;
    const KVFontMetrics metrics = graphics.GetFontMetrics(GetFontDesc(KVRangeSpec(offset)));
    caret.top = caret.bottom - (metrics.GetAscent() + metrics.GetDescent());
    return KVFolioUtils::EngineRectToRect(caret);
}
