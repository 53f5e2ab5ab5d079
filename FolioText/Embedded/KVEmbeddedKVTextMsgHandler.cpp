/*
 * Answers a text's requests about embedded images by loading a short-lived KVEmbeddedImage from
 * the engine record. A resize begins in HandleMouseDown, which starts the tracker and leaves a
 * drag and a release handler on the mouse listener. Drags only move the tracker's rectangle; the
 * release ends the tracker and then replaces the object in the text. ResizeGuard, held by the
 * release handler, covers the case where that handler is dropped without running. Retaining and
 * releasing are passed to the embedded-data store under the text's UUID.
 */
#include "FolioText/Embedded/KVEmbeddedKVTextMsgHandler.h"

#include <memory>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioMouseListener.h"
#include "FolioText/Embedded/KVEmbeddedDataStore.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVEmbeddedRefLoading.h"
#include "FolioText/Embedded/KVImageBoundsCalculator.h"
#include "FolioText/Embedded/KVImageResizeTracker.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedQueries.h"

void KVEmbeddedKVTextMsgHandler::DrawRef(int type, const int& offset, KVFolioText& text,
                                         TextEngine::MemoryRef record, KVGraphics& graphics,
                                         const KVGenericRect<int>& rect) const {
    if (type != kImageType)
        return KVEmbeddedRefMsgHandler::DrawRef(type, offset, text, record, graphics, rect);
    if (auto image = KVEmbeddedRefLoading::Load<KVEmbeddedImage>(record)) image->Draw(&graphics, rect);
}

KVGenericDimension<int> KVEmbeddedKVTextMsgHandler::GetRefSize(int type, KVFolioText& text,
                                                               TextEngine::MemoryRef record) const {
    if (type != kImageType) return KVEmbeddedRefMsgHandler::GetRefSize(type, text, record);
    auto image = KVEmbeddedRefLoading::Load<KVEmbeddedImage>(record);
    // No graphics is needed, since an image's size comes from its record or its bitmap.
    return image ? image->GetSize(nullptr) : KVGenericDimension<int>{0, 0};
}

bool KVEmbeddedKVTextMsgHandler::HandleMouseEvent(int type, KVFolioText& text, TextEngine::MemoryRef record,
                                                  std::int64_t offset, int command) const {
    // During a resize the base handler is not asked about images, so a mouse-down or double click
    // is answered with false.
    if (type == kImageType && KVImageResizeTracker::GetCurrent() != nullptr)
        return command == TextEngine::kEmbedVerbMouseStillDown || command == TextEngine::kEmbedVerbMouseUp;
    return KVEmbeddedRefMsgHandler::HandleMouseEvent(type, text, record, offset, command);
}

namespace {

// Ends the resize it belongs to when the press is given up without a release (the listener
// drops its handlers), so that the text never keeps the tracker's hooks.
class ResizeGuard {
public:
    explicit ResizeGuard(const KVImageResizeTracker& tracker) : mTracker(&tracker) {}
    ~ResizeGuard() {
        // The pointer is only compared, never followed, so the guard does not need its tracker to
        // be alive. When another tracker or none is current, nothing is ended.
        if (KVImageResizeTracker::GetCurrent() == mTracker) KVImageResizeTracker::End();
    }
    ResizeGuard(const ResizeGuard&) = delete;
    ResizeGuard& operator=(const ResizeGuard&) = delete;

private:
    const KVImageResizeTracker* mTracker;
};

bool HitsAny(const std::vector<KVGenericRect<int>>& rects, const KVGenericPoint<int>& point) {
    // Left and top edges count, right and bottom do not: a handle at x = 110, 5 wide, is hit from
    // 110 to 114.
    for (const KVGenericRect<int>& rect : rects)
        if (rect.x <= point.x && point.x < rect.x + rect.width && rect.y <= point.y &&
            point.y < rect.y + rect.height)
            return true;
    return false;
}

// The image replaced by a copy of the size it was dragged to.
void ResizeImage(KVFolioText& text, TextEngine::MemoryRef record, int offset,
                 const KVGenericRect<int>& bounds) {
    KVEmbeddedImage image(record);
    image.SetSize({bounds.width, bounds.height});
    // The range covers the whole object, so the insertion takes its place: at offset 40 the two
    // units 40 to 42 are replaced.
    text.InsertEmbeddedRef(image, KVRangeSpec(offset, offset + KVEmbeddedObjectRef::kUnits));
    KVUsageAnalytics::TrackEvent("ResizeIn", "Image", "");
}

}  // namespace

bool KVEmbeddedKVTextMsgHandler::HandleMouseDown(KVFolioText& text, const KVEmbeddedObjectRef& object,
                                                 const KVMouseEvent& event) const {
    if (object.GetKind() != kImageType) return false;
    auto* listener = dynamic_cast<KVFolioMouseListener*>(text.GetMouseListener());
    if (listener == nullptr) return false;
    // Zoom 1000 is unit scale, so a level of 1500 gives the factor 1.5.
    const double factor = text.GetZoomLevel() / 1000.0;
    TextEngine::Rect engineRect{};
    TextEngine::GetEmbedRect(text.GetEngineRef(), object.GetEngineObject(), object.GetOffset(), &engineRect);
    const KVGenericRect<int> zoomed = KVFolioUtils::EngineRectToRect(engineRect);
    // The handle is built from the unzoomed inset and handle size, so the engine's rectangle and
    // the press are both brought to unit zoom before they are compared.
    const auto descale = [factor](int value) { return KVImageBoundsCalculator::Descale(value, factor); };
    const KVGenericRect<int> rect{descale(zoomed.x), descale(zoomed.y), descale(zoomed.width),
                                  descale(zoomed.height)};
    const KVGenericPoint<int> point{descale(event.GetLocation().x), descale(event.GetLocation().y)};
    auto image = KVEmbeddedRefLoading::Load<KVEmbeddedImage>(object.GetEngineObject());
    if (!image || !HitsAny(image->GetResizeHandles(rect), point)) return false;

    const int offset = object.GetOffset();
    const KVImageBoundsCalculator calculator(
        rect, KVImageBoundsCalculator::GetLimits(text, offset, {rect.width, rect.height}), factor,
        KVImageBoundsCalculator::StopAtLargest::kNo);
    // Each refusal lies above this line, so a press that is left to the text starts no tracker and
    // sets no handler.
    KVImageResizeTracker& tracker = KVImageResizeTracker::Begin(text);
    // Shared ownership lets copies of the release handler hold one guard, which acts when the last
    // copy goes.
    const auto guard = std::make_shared<ResizeGuard>(tracker);
    // The calculator is captured by value because the local one is gone when a drag arrives. It
    // was given the zoom factor, so it takes mouse locations as they come.
    listener->SetDragHandler([calculator](const KVMouseEvent& drag) {
        if (KVImageResizeTracker* current = KVImageResizeTracker::GetCurrent())
            current->MoveTo(calculator.GetBounds(drag.GetLocation()));
    });
    const TextEngine::MemoryRef record = object.GetEngineObject();
    // The text is captured by reference, and the record and offset are those of the press, so all
    // three must still be valid at the release.
    listener->SetReleaseHandler([guard, calculator, &text, record, offset](const KVMouseEvent& release) {
        const KVImageResizeTracker* current = KVImageResizeTracker::GetCurrent();
        // This is read before End, after which the tracker is not touched again. A press and
        // release without a drag leaves the text unchanged.
        const bool moved = current != nullptr && current->HasMoved();
        KVImageResizeTracker::End();
        // The final size comes from the release point, not from the last drag, and the text is
        // changed only after the tracker has ended.
        if (moved) ResizeImage(text, record, offset, calculator.GetBounds(release.GetLocation()));
    });
    return true;
}

// A duplicate is retained for the text alone: the data then goes from the store once no text
// holds an object that uses it.
void KVEmbeddedKVTextMsgHandler::RetainRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const {
    if (type == kImageType) KVEmbeddedDataStore::GetInstance().RetainRecord(text.GetUUID(), record);
}

// The text's UUID is the same key RetainRef uses, so the store can match a release to its retain.
void KVEmbeddedKVTextMsgHandler::ReleaseRef(int type, KVFolioText& text, TextEngine::MemoryRef record) const {
    if (type == kImageType) KVEmbeddedDataStore::GetInstance().ReleaseRecord(text.GetUUID(), record);
}

void KVEmbeddedKVTextMsgHandler::ReleaseAllRefs(KVFolioText& text) const {
    KVEmbeddedDataStore::GetInstance().ReleaseAll(text.GetUUID());
}
