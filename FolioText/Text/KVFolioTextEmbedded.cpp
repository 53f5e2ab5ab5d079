// Finding the embedded objects of a text object.

#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"

#include <algorithm>

#include "Common/Streams/KVMemObject.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Embedded/KVEmbeddedData.h"
#include "FolioText/Embedded/KVEmbeddedDataStore.h"
#include "FolioText/Embedded/KVEmbeddedRefCallback.h"
#include "FolioText/Utils/KVEngineEmbedLookup.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedQueries.h"

using KVFolioUtils::FindEmbedInRange;
using KVFolioUtils::FoundEmbed;
using KVFolioUtils::SearchDirection;

namespace {

// The start of the object whose characters hold the offset, in a run of objects that starts at
// runStart.
int ObjectStart(std::int64_t runStart, int offset) {
    return offset - static_cast<int>((offset - runStart) % KVEmbeddedObjectRef::kUnits);
}

}  // namespace

void KVFolioText::FindEmbeddedRef(std::int64_t kind, const KVRangeSpec& range,
                                  const EmbeddedObjectVisitor& visit) {
    const KVGenericRange<int> resolved = ResolveRange(range);
    const int end = std::min(resolved.end, GetTextSize());
    int position = std::max(resolved.start, 0);
    while (position < end) {
        const FoundEmbed found = FindEmbedInRange(GetEngineRef(), SearchDirection::kForward, position, end);
        if (found.object == nullptr) return;
        // A run of objects starts before the position when the position lies inside it.
        const int start =
            found.offset < position ? ObjectStart(found.offset, position) : static_cast<int>(found.offset);
        const KVEmbeddedObjectRef object(found.object, start);
        if (object.GetKind() == kind) visit(object);
        position = start + KVEmbeddedObjectRef::kUnits;
    }
}

KVEmbeddedObjectRef KVFolioText::GetEmbeddedRefAt(int offset) {
    if (offset < 0 || offset >= GetTextSize()) return {};
    const FoundEmbed found = FindEmbedInRange(GetEngineRef(), SearchDirection::kForward, offset, offset + 1);
    if (found.object == nullptr) return {};
    return {found.object, ObjectStart(found.offset, offset)};
}

KVEmbeddedObjectRef KVFolioText::GetEmbeddedRefAtPoint(const KVGenericPoint<int>& point) {
    const TextEngine::Point enginePoint = KVFolioUtils::PointToEnginePoint(point);
    std::int64_t offset = -1;
    const TextEngine::MemoryRef object = TextEngine::EmbedAtPoint(GetEngineRef(), &enginePoint, &offset,
                                                                  nullptr, TextEngine::EmbedNotify::kNo);
    if (object == nullptr) return {};
    return {object, static_cast<int>(offset)};
}

bool KVFolioText::HitTestParagraphItems(const KVGenericPoint<int>&, int&) {
    return false;
}

// ---- Placing references ------------------------------------------------------------------

namespace {

// Program-defined objects count as text and start used by the style that carries them; most
// take whole lines' extent, a kind that is taller than a line stands on the baseline instead.
std::uint64_t ReferenceFlags(const KVEmbeddedRef& reference) {
    const bool wholeLine = reference.GetLinePlacement() == KVEmbeddedRef::LinePlacement::kWholeLine;
    const std::uint64_t placement = wholeLine ? std::uint64_t{TextEngine::kEmbedWholeLine} : 0;
    // A copy into another text (a paste, a drop, a scrap) gets a record of its own: one shared
    // with the text it came from was released with that text (the clipboard's copy is gone after
    // a paste), leaving the pasted object drawing from freed bytes.
    return std::uint64_t{TextEngine::kEmbedTextClassBits} | std::uint64_t{TextEngine::kEmbedDuplicateOnCopy} |
           placement;
}

TextEngine::MemoryRef NewReferenceRecord(TextEngine::MemoryRef document, KVEmbeddedRef& reference) {
    const KVMemObject bytes = reference.Serialize();
    // The type code is the object's reference constant, so that the text's lookups know its kind.
    const TextEngine::MemoryRef record = TextEngine::NewEmbedObject(
        TextEngine::GetMemoryGlobals(document), TextEngine::kEmbedBytes, bytes.GetData(), bytes.GetLength(),
        ReferenceFlags(reference), 0, reference.GetType(), TextEngine::StartUse::kYes);
    const KVGenericDimension<int> size = reference.GetSize(nullptr);
    const TextEngine::EmbedLock lock(record);
    lock->value2 = reference.GetValue();
    lock->width = size.width;
    lock->height = size.height;
    lock->descent = reference.GetDescent(nullptr);
    return record;
}

}  // namespace

TextEngine::MemoryRef KVFolioText::InsertEmbeddedRef(KVEmbeddedRef& reference, const KVRangeSpec& range) {
    SelectForEdit(ResolveRange(range));
    return InsertEmbeddedRefAtSelection(reference);
}

// Recorded for undo as a deletion of the selection and an insertion of the object's two
// characters, inside the caller's undo group (nothing is recorded outside one).
TextEngine::MemoryRef KVFolioText::InsertEmbeddedRefAtSelection(KVEmbeddedRef& reference) {
    const TextEngine::MemoryRef record = NewReferenceRecord(GetEngineRef(), reference);
    const KVGenericRange<int> selection = GetSelection();
    if (!selection.IsEmpty()) RemoveRangeWithUndo(selection);
    int start = selection.start;
    int length = KVEmbeddedObjectRef::kUnits;
    mUndoable.PrepareUndo(KVFolioUndo::kInsertionStart, &start);
    mUndoable.PrepareUndo(KVFolioUndo::kInsertionLength, &length);
    mUndoable.PrepareUndo(KVFolioUndo::kInsertionEnd, nullptr);
    TextEngine::InsertEmbedObject(GetEngineRef(), record, -1, 0, &KVEmbeddedRefCallback,
                                  reference.GetUserData(), GetEditDrawMode());
    // Retained for this text alone, so that the data goes once no text holds it.
    if (const auto* data = dynamic_cast<const KVEmbeddedData*>(&reference))
        KVEmbeddedDataStore::GetInstance().Retain(GetUUID(), data->GetDataID());
    return record;
}
