#include "FolioText/Wrapper/KVFolioWrapper.h"

#include <algorithm>
#include <climits>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Utils/KVFolioCharacters.h"
#include "engine/core/TEFailure.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/draw/TECaret.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineQueries.h"
#include "engine/layout/TEPageTable.h"
#include "engine/select/TESelection.h"
#include "engine/shape/TEShape.h"
#include "engine/stream/TEEmbedStream.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEWriteDocument.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextQueries.h"

using namespace TextEngine;

namespace {

EngineGlobals* gEngineGlobals = nullptr;

int ToOffset(std::int64_t offset) {
    return static_cast<int>(std::clamp<std::int64_t>(offset, INT_MIN, INT_MAX));
}

KVGenericRange<int> ToRange(std::int64_t start, std::int64_t end) {
    return {ToOffset(start), ToOffset(end)};
}

// ---- Characters ----------------------------------------------------------------------------

// The UTF-16 unit at the offset, read from the block that holds it; 0 outside the text.
// ---- Stream procedures ---------------------------------------------------------------------

// Runs one framework stream transfer, turning the framework's file failures into engine statuses.
template <class Transfer>
Status GuardTransfer(Status otherFailure, Transfer&& transfer) {
    try {
        return transfer();
    } catch (const KVDiskFullException&) {
        return kFileDiskFull;
    } catch (const KVException&) {
        return otherFailure;
    }
}

Status WriteBytesChecked(KVOStream& stream, const void* bytes, std::int64_t length) {
    if (length < 0 || length > INT_MAX) return kFileIOError;
    const int count = static_cast<int>(length);
    return GuardTransfer(kFileIOError, [&] {
        const std::int64_t before = stream.GetPosition();
        stream.WriteBytes(bytes, count);
        return stream.GetPosition() == before + count ? kNoFailure : kFileIOError;
    });
}

Status WriteFromMemory(KVOStream& stream, MemoryRef memory, std::int64_t length) {
    if (length > 0 && (!memory || length > GetByteSize(memory))) return kFileIOError;
    const MemoryLock lock(memory);
    return WriteBytesChecked(stream, lock.Data(), length);
}

// Stands the stream at the engine's position; false when the position is outside the data.
bool MoveTo(KVIStream& stream, std::int64_t position) {
    if (position < 0 || position > stream.GetReadLimit()) return false;
    if (position != stream.GetPosition()) stream.SetPosition(static_cast<int>(position));
    return true;
}

Status ReadBytesChecked(KVIStream& stream, void* bytes, std::int64_t length) {
    if (length == 0) return kNoFailure;
    const int count = static_cast<int>(length);
    return GuardTransfer(kEndOfFile,
                         [&] { return stream.ReadBytes(bytes, count) == count ? kNoFailure : kEndOfFile; });
}

Status ReadIntoMemory(KVIStream& stream, MemoryRef memory, std::int64_t length) {
    if (!memory) return kEndOfFile;
    SetRecordCount(memory, length);
    const MemoryLock lock(memory);
    return ReadBytesChecked(stream, lock.Data(), length);
}

Status ReadTransfer(KVIStream& stream, void* data, std::int16_t verb, std::int64_t* position,
                    std::int64_t* length) {
    const std::int64_t start = *position;
    // Nothing is allocated or read for bytes the stream does not hold.
    if (*length < 0 || !MoveTo(stream, start) || *length > stream.GetBytesLeft()) return kEndOfFile;
    const Status status = verb == kStreamTransferMemory
                              ? ReadIntoMemory(stream, static_cast<MemoryRef>(data), *length)
                              : ReadBytesChecked(stream, data, *length);
    if (status != kNoFailure) {
        MoveTo(stream, start);
        return status;
    }
    *position += *length;
    return kNoFailure;
}

}  // namespace

// ---- Construction --------------------------------------------------------------------------

KVFolioWrapper::KVFolioWrapper() : mPageTable(std::make_unique<PageTable>()) {
    KV_ASSERT(gEngineGlobals);
    mDocument = NewDocument(gEngineGlobals, kBorrowDefaultPort, nullptr, nullptr, nullptr, 0);
    if (!mDocument) throw KVException("Out of memory", static_cast<std::int32_t>(kOutOfMemory));
    SetActivation(mDocument, kDeactivate, kDeactivate, SelectionRedraw::kNo);
    Register();
}

KVFolioWrapper::KVFolioWrapper(MemoryRef templateDocument) : mPageTable(std::make_unique<PageTable>()) {
    KV_ASSERT(templateDocument);
    mDocument = NewDocumentLike(templateDocument, KeepPort::kNo, nullptr, nullptr, nullptr, 0);
    if (!mDocument) throw KVException("Out of memory", static_cast<std::int32_t>(kOutOfMemory));
    SetActivation(mDocument, kDeactivate, kDeactivate, SelectionRedraw::kYes);
    Register();
}

KVFolioWrapper::KVFolioWrapper(MemoryRef document, Ownership ownership)
    : mDocument(document), mOwnership(ownership), mPageTable(std::make_unique<PageTable>()) {
    KV_ASSERT(document);
    Register();
}

KVFolioWrapper::~KVFolioWrapper() {
    if (!IsBorrowed()) DisposeDocument(mDocument);
}

void KVFolioWrapper::SetEngineGlobals(EngineGlobals* globals) {
    gEngineGlobals = globals;
}

EngineGlobals* KVFolioWrapper::GetEngineGlobals() {
    return gEngineGlobals;
}

int KVFolioWrapper::GetTextSize() const {
    return ToOffset(GetTextLength(mDocument));
}

KVGenericRange<int> KVFolioWrapper::ResolveRange(const KVRangeSpec& spec) {
    return GetRange(spec);
}

void KVFolioWrapper::Register() {
    if (IsBorrowed()) return;
    const MemoryLock lock(mDocument);
    lock.As<Document>()->owner = this;
}

// ---- Range queries -------------------------------------------------------------------------

KVGenericRange<int> KVFolioWrapper::GetParagraphRange(int offset) {
    std::int64_t start = 0;
    std::int64_t end = 0;
    TextEngine::GetParagraphRange(mDocument, offset, &start, &end);
    return ToRange(start, end);
}

KVGenericRange<int> KVFolioWrapper::GetWordRange(int offset) {
    std::int64_t start = 0;
    std::int64_t end = 0;
    FindWord(mDocument, offset, &start, &end, SearchSide::kForward, TrailingSpaces::kExclude);
    return ToRange(start, end);
}

KVGenericRange<int> KVFolioWrapper::GetLineRange(int offset) {
    std::int64_t start = 0;
    std::int64_t end = 0;
    GetLineRangeAt(mDocument, offset, &start, &end);
    return ToRange(start, end);
}

KVGenericRange<int> KVFolioWrapper::GetPageRange(int page) {
    const MemoryLock lock(mDocument);
    const OffsetRange range = mPageTable->PageRange(lock.As<Document>(), page);
    return ToRange(range.start, range.end);
}

KVGenericRange<int> KVFolioWrapper::GetSelection() {
    std::int64_t first = 0;
    std::int64_t last = 0;
    GetSelectionBounds(mDocument, &first, &last);
    return ToRange(first, last);
}

KVGenericRange<int> KVFolioWrapper::GetDocumentRange() {
    return {0, GetTextSize()};
}

int KVFolioWrapper::GetOffset(const KVPositionSpec& position) {
    return position.GetOffset(*this);
}

int KVFolioWrapper::GetOffsetFromPoint(const KVGenericPoint<int>& point) {
    const Point enginePoint{point.y, point.x};
    return ToOffset(OffsetAtPoint(mDocument, &enginePoint, nullptr));
}

int KVFolioWrapper::GetSelectionAnchor() {
    const MemoryLock lock(mDocument);
    return ToOffset(lock.As<Document>()->selectionAnchor);
}

KVGenericRect<int> KVFolioWrapper::GetVisibleRect() {
    Rect bounds{};
    {
        const MemoryLock lock(mDocument);
        GetShapeBounds(lock.As<Document>()->visibleArea, &bounds);
    }
    return {ToOffset(bounds.left), ToOffset(bounds.top), ToOffset(bounds.right - bounds.left),
            ToOffset(bounds.bottom - bounds.top)};
}

// The visible area is in view coordinates, as GetOffsetFromPoint's points are; its bounds are
// half-open, so the far corner taken is the last point inside them: the point just past them
// lies on the line below the view when the view ends on a line boundary.
KVGenericRange<int> KVFolioWrapper::GetVisibleRange() {
    const KVGenericRect<int> visible = GetVisibleRect();
    const auto lastInside = [](int extent) { return std::max(extent - 1, 0); };
    const KVGenericRect<int> rect(visible.x, visible.y, lastInside(visible.width),
                                  lastInside(visible.height));
    if (mVisibleRange && mVisibleRange->first == VisibleRangeKeyNow(rect)) return mVisibleRange->second;
    const KVGenericRange<int> range = ResolveRange(KVRectangleRangeSpec(rect));
    // Taken after the look-up, which may lay out the lines it meets.
    mVisibleRange.emplace(VisibleRangeKeyNow(rect), range);
    return range;
}

KVFolioWrapper::VisibleRangeKey KVFolioWrapper::VisibleRangeKeyNow(const KVGenericRect<int>& rect) const {
    VisibleRangeKey key;
    key.rect = rect;
    if (!mDocument) return key;
    TextEngine::MemoryLock lock(mDocument);
    const TextEngine::Document* doc = lock.As<TextEngine::Document>();
    key.originV = doc->visualOrigin.v;
    key.originH = doc->visualOrigin.h;
    key.layoutStamp = doc->layoutStamp;
    key.changeMark = doc->changeCount.mark;
    key.length = doc->textLength;
    key.blocks = doc->blocks;
    return key;
}

char16_t KVFolioWrapper::GetCharacter(int offset) {
    return KVFolioUtils::GetCharacterAt(mDocument, offset);
}

// ---- Stream form ---------------------------------------------------------------------------

// The engine's record holds its blocks' layout state: what asks for layout is laid out first, so
// that the bytes of a text do not depend on whether anything drew or measured it since it was
// read or changed (and the data written after the record reads the same layout).
void KVFolioWrapper::Write(KVOStream& stream) {
    WillWrite(stream);
    LayoutRange(mDocument, 0, GetTextSize());
    WriteEngineDocument(stream);
    WriteData(stream);
    DidWrite();
}

// The document's keys, its embedded objects and the end record; the first failure throws.
void KVFolioWrapper::WriteEngineDocument(KVOStream& stream) {
    std::int64_t position = 0;
    Status status = SaveDocument(mDocument, &position, nullptr, 0, &WriteProc, &stream, 0);
    if (status == kNoFailure) status = WriteAllEmbeds(mDocument, &WriteProc, &stream, &position);
    if (status == kNoFailure) status = WriteEndKey(mDocument, &position, &WriteProc, &stream);
    if (status != kNoFailure) throw KVFileException(static_cast<std::int32_t>(status));
}

void KVFolioWrapper::Read(KVIStream& stream) {
    WillRead(stream);
    ReadEngineDocument(stream);
    ReadData(stream);
    DidRead();
}

// A damaged engine part leaves no trustworthy place to read the data part from: the rest of the
// enclosing record is passed over and the read fails.
void KVFolioWrapper::ReadEngineDocument(KVIStream& stream) {
    std::int64_t position = stream.GetPosition();
    mStoredInWindowsCodePage = false;
    const Status status = ReadDocument(mDocument, &position, nullptr, 0, &ReadProc, &stream);
    if (status != kNoFailure) {
        if (stream.GetRecordEnd() >= 0) stream.SetPosition(stream.GetReadLimit());
        throw KVFileException(static_cast<std::int32_t>(status));
    }
    // The strings of old stream versions after the document are in the code page it was stored
    // under.
    stream.SetEncoding(mStoredInWindowsCodePage ? KVIStream::kWindows1252 : KVIStream::kMacRoman);
    // The engine passes over the end record's data without reading it.
    MoveTo(stream, position);
}

void KVFolioWrapper::DidRead() {
    Register();
    if (!IsBorrowed()) SetActivation(mDocument, kDeactivate, kDeactivate, SelectionRedraw::kYes);
}

void KVFolioWrapper::CopyFrom(const KVFolioWrapper& other) {
    if (&other == this) return;
    KVMemObject memory(1024, 1024);
    {
        KVOStream out(memory);
        // Writing reads the other wrapper's document and changes nothing in it.
        out.WriteObject(const_cast<KVFolioWrapper&>(other));
    }
    KVIStream in(memory);
    in.ReadObject(*this);
}

// ---- Stream procedures ---------------------------------------------------------------------

Status KVFolioWrapper::WriteProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                                 void* reference) {
    if (verb != kStreamTransfer && verb != kStreamTransferMemory) return kNoFailure;
    auto& stream = *static_cast<KVOStream*>(reference);
    const Status status = verb == kStreamTransfer
                              ? WriteBytesChecked(stream, data, *length)
                              : WriteFromMemory(stream, static_cast<MemoryRef>(data), *length);
    if (status == kNoFailure) *position += *length;
    return status;
}

Status KVFolioWrapper::ReadProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                                void* reference) {
    auto& stream = *static_cast<KVIStream*>(reference);
    if (verb == kStreamGetSize) {
        *static_cast<std::int64_t*>(data) = stream.GetReadLimit();
        return kNoFailure;
    }
    if (verb != kStreamTransfer && verb != kStreamTransferMemory) return kNoFailure;
    return ReadTransfer(stream, data, verb, position, length);
}
