#include "FolioText/Embedded/KVEmbeddedRefCallback.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Core/KVMath.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "FolioText/Display/KVFolioFactory.h"
#include "FolioText/Display/KVFolioGraphics.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/format/TERecords.h"

using namespace TextEngine;

namespace {

// What a served call works with.
struct ServedCall {
    KVFolioText& text;
    const KVEmbeddedRefMsgHandler& handler;
    MemoryRef record;
    int type;
};

// The type of the reference in the record; a damaged record names none.
int TypeOfRecord(MemoryRef record) {
    try {
        return KVEmbeddedRef(record).GetType();
    } catch (const KVException&) {
        return kNoEmbeddedType;
    }
}

KVFolioText* OwnerText(Document* doc) {
    // The document's owner is the wrapper that registered it; while that wrapper is being
    // destroyed it is no text object any more, and its objects go to the default procedure.
    return doc ? dynamic_cast<KVFolioText*>(static_cast<KVFolioWrapper*>(doc->owner)) : nullptr;
}

// The click result the engine expects when the object took the click.
std::int64_t ClickResult(MemoryRef record) {
    const EmbedLock lock(record);
    return lock->callingStyle ? lock->callingStyle->styleReserved16 : 0;
}

std::int64_t OffsetArgument(const void* argument) {
    return argument ? *static_cast<const std::int64_t*>(argument) : -1;
}

std::int64_t Draw(const ServedCall& call, const void* argument) {
    if (!IsExternalDrawing(call.text.GetEngineRef()) || argument == nullptr) return 0;
    // Without a platform there is nothing to draw with.
    if (KVGraphicsFactory::TryGetInstance() == nullptr) return 0;
    // The object draws into what the document is drawing into (the view's painter, the printed
    // page); a graphics of its own would draw nowhere.
    std::unique_ptr<KVGraphics> graphics;
    if (KVFolioFactory* folio = KVFolioFactory::TryGetInstance())
        graphics = folio->CreateGraphics(call.text.GetEngineRef());
    if (!graphics) graphics = call.text.CreateGraphics();
    if (!graphics) return 0;
    const KVGenericRect<int> rect = KVEmbeddedRefDrawing::ScaleToGraphics(
        KVFolioUtils::EngineRectToRect(*static_cast<const TextEngine::Rect*>(argument)), graphics->GetZoom());
    // The engine gives no offset with a drawing call.
    const int offset = -1;
    call.handler.DrawRef(call.type, offset, call.text, call.record, *graphics, rect);
    return 1;
}

std::int64_t Measure(const ServedCall& call) {
    if (!IsExternalDrawing(call.text.GetEngineRef())) return 0;
    // Neither measuring call of this engine carries a parameter.
    const int parameter = 0;
    const KVGenericDimension<int> size = call.handler.GetRefSize(call.type, call.text, call.record);
    const int descent = call.handler.GetRefDescent(call.text, call.record, parameter);
    const EmbedLock lock(call.record);
    lock->width = size.width;
    lock->height = size.height;
    lock->descent = descent;
    return 1;
}

// The serialized record goes with the object whatever its type, so that no disposed object
// leaves its bytes behind. The handler has seen the record first.
void DisposeSerializedBytes(MemoryRef record) {
    const EmbedLock lock(record);
    lock->data = DisposeMemoryIfAny(lock->data);
    lock->value = 0;
}

std::int64_t Dispose(const ServedCall& call) {
    try {
        call.handler.ReleaseRef(call.type, call.text, call.record);
    } catch (const KVException&) {
        // A record too damaged to name its data still gives its bytes back.
    }
    DisposeSerializedBytes(call.record);
    return 0;
}

std::int64_t Serve(const ServedCall& call, Document* doc, std::int64_t command, std::int64_t userValue,
                   void* argument, void* extra) {
    switch (command) {
        case kEmbedVerbDraw:
            return Draw(call, argument);
        case kEmbedVerbMeasure:
        case kEmbedVerbStylePrepared:
            return Measure(call);
        case kEmbedVerbMouseDown:
        case kEmbedVerbMouseStillDown:
        case kEmbedVerbDoubleClick: {
            const bool taken = call.handler.HandleMouseEvent(
                call.type, call.text, call.record, OffsetArgument(argument), static_cast<int>(command));
            return taken ? ClickResult(call.record) : 0;
        }
        case kEmbedVerbMouseUp:
            call.handler.HandleMouseEvent(call.type, call.text, call.record, OffsetArgument(argument),
                                          static_cast<int>(command));
            return 0;
        case kEmbedVerbDisposeData:
            return Dispose(call);
        case kEmbedVerbDuplicateData:
            DefaultEmbedProc(doc, call.record, kEmbedBytes, command, userValue, argument, extra);
            call.handler.RetainRef(call.type, call.text, call.record);
            return 0;
        default:
            return 0;
    }
}

}  // namespace

std::int64_t KVEmbeddedRefCallback(Document* doc, MemoryRef record, std::int64_t kind, std::int64_t command,
                                   std::int64_t userValue, void* argument, void* extra) {
    const int type = record ? TypeOfRecord(record) : kNoEmbeddedType;
    KVFolioText* text = kind == kEmbedBytes ? OwnerText(doc) : nullptr;
    const KVEmbeddedRefMsgHandler* handler = text ? text->GetEmbeddedMsgHandler() : nullptr;
    if (handler == nullptr || !handler->HandlesRefType(type))
        return DefaultEmbedProc(doc, record, kind, command, userValue, argument, extra);
    return Serve({*text, *handler, record, type}, doc, command, userValue, argument, extra);
}

namespace KVEmbeddedRefDrawing {

KVGenericRect<int> ScaleToGraphics(const KVGenericRect<int>& rect, int zoom) {
    if (zoom <= 0) zoom = KVFolioText::kDefaultZoom;
    const auto scale = [zoom](long long value) { return KVMath::Round(value * 1000.0 / zoom); };
    int left = scale(rect.x);
    int top = scale(rect.y);
    int right = scale(static_cast<long long>(rect.x) + rect.width);
    int bottom = scale(static_cast<long long>(rect.y) + rect.height);
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return {left, top, right - left, bottom - top};
}

}  // namespace KVEmbeddedRefDrawing
