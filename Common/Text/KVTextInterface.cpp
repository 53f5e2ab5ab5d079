/*
 * Supplies the plain answers of the operations an implementing text need not override: empty
 * descriptions, rectangles and lists, a zero line count, and no action for keys, idling and mouse
 * listeners. RedrawRange and GetEngineZoomLevel instead forward to Redraw and GetZoomLevel, which
 * the implementing class must provide.
 */
#include "Common/Text/KVTextInterface.h"

#include "Common/Graphics/KVGraphics.h"
#include "Common/Text/KVParagraphDesc.h"

KVTextInterface::~KVTextInterface() = default;

KVParagraphDesc KVTextInterface::GetParagraphDesc(const KVRangeSpec&) {
    return KVParagraphDesc();
}

// Drops the range and redraws the whole surface: more work than needed, but no mark is left stale.
void KVTextInterface::RedrawRange(const Range&) {
    Redraw();
}

KVTextInterface::Rect KVTextInterface::GetSurfaceBounds() {
    return Rect();
}

KVTextInterface::Rect KVTextInterface::GetLineBounds(const KVPositionSpec&, bool, bool) {
    return Rect();
}

KVTextInterface::Rect KVTextInterface::GetCharacterRect(const KVPositionSpec&) {
    return Rect();
}

KVTextInterface::Rect KVTextInterface::GetCharacterRect(const KVPositionSpec&, bool, bool) {
    return Rect();
}

void KVTextInterface::SetMouseListener(KVFolioMouseListener*) {}

void KVTextInterface::Idle() {}

void KVTextInterface::CharTyped(KVKeyEvent&) {}

int KVTextInterface::GetEngineZoomLevel() {
    return GetZoomLevel();
}

int KVTextInterface::CountLines() {
    return 0;
}

std::vector<KVString> KVTextInterface::GetScrapTypes() {
    return {};
}
