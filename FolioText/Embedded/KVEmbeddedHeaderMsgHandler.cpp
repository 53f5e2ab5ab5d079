/*
 * Draws, measures and selects header fields, rebuilding a KVEmbeddedHeaderObject from the engine
 * record whenever it draws or measures. The name stored in the record therefore decides both the
 * picture and the width. Mouse events pass through the base handler first, and only those it
 * accepts select the field.
 */
#include "FolioText/Embedded/KVEmbeddedHeaderMsgHandler.h"

#include <memory>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Graphics/KVGraphics.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Embedded/KVEmbeddedObjectSelection.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/embed/TEEmbedObject.h"

namespace {

// Room around the name inside the field's frame.
constexpr double kFieldPaddingInches = 0.125;

}  // namespace

bool KVEmbeddedHeaderMsgHandler::HandlesRefType(int type) const {
    return type == kHeaderFieldType;
}

void KVEmbeddedHeaderMsgHandler::DrawRef(int, const int&, KVFolioText&, TextEngine::MemoryRef record,
                                         KVGraphics& graphics, const KVGenericRect<int>& rect) const {
    KVEmbeddedHeaderObject(record).Draw(&graphics, rect);
}

bool KVEmbeddedHeaderMsgHandler::HandleMouseEvent(int type, KVFolioText& text, TextEngine::MemoryRef record,
                                                  std::int64_t offset, int command) const {
    // The presses every object takes select the field.
    if (!KVEmbeddedRefMsgHandler::HandleMouseEvent(type, text, record, offset, command)) return false;
    // Reached only for accepted events; for the others the selection stays as it was and the
    // caller gets false.
    KVEmbeddedObjectSelection::SelectObject(text, offset);
    return true;
}

KVGenericDimension<int> KVEmbeddedHeaderMsgHandler::GetRefSize(int, KVFolioText& text,
                                                               TextEngine::MemoryRef record) const {
    // The call brings no graphics, so the text makes one. A null result still works, because
    // GetSize then tries an offscreen graphics of its own.
    const std::unique_ptr<KVGraphics> graphics = text.CreateGraphics();
    // The padding is a total, not per side: an eighth of an inch is 9 points, so a name 40 wide
    // gives 49.
    const int width = KVEmbeddedHeaderObject(record).GetSize(graphics.get()).width +
                      KVUnitConversion::InchesToPoints(kFieldPaddingInches);
    // The height is read through the lock, which has to last until the returned size is built.
    const TextEngine::EmbedLock lock(record);
    return {width, static_cast<int>(lock->height)};
}
