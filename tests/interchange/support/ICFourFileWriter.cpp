/*
 * Builds the bytes of a version-4 file from a live text and a list of packed records. The K4
 * objects are packed into engine memory, copied into strings and the memory is freed. MakeFourFile
 * then writes the document, the key records in the order given, the embedded objects and the end
 * key into one block and puts a 20-byte header in front. Objects meant to stand inside the text
 * have to be planted with InsertFourObject before that, as the file is written from the text's
 * state at the time.
 */
#include "tests/interchange/support/ICFourFileWriter.h"

#include <cstring>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/core/TEGlobals.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/stream/TEEmbedStream.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEStreamProcs.h"
#include "engine/stream/TEWriteDocument.h"
#include "interchange/Legacy/K4PackObjects.h"
#include "script/Elements/KVElementList.h"

using namespace TextEngine;

namespace InterchangeTesting {

namespace {

std::string BytesOf(MemoryRef block) {
    const std::int64_t size = GetByteSize(block);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // An empty block is not locked at all. Otherwise the lock ends with this scope, before the
    // callers dispose of the block.
    if (size > 0) {
        const MemoryLock lock(block);
        std::memcpy(bytes.data(), lock.Data(), bytes.size());
    }
    return bytes;
}

std::string Int32(std::uint32_t value) {
    // The high byte comes first whatever the machine's own order: 20 becomes 00 00 00 14.
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

}  // namespace

std::string PackedBytes(const K4PackObject& object) {
    MemoryRef block = K4PackObject::PackToMemory(object);
    std::string bytes = BytesOf(block);
    DisposeMemory(block);
    return bytes;
}

ICFourRecord ObjectRecord(std::int16_t key, const K4PackObject& object) {
    return {key, PackedBytes(object)};
}

ICFourRecord ArrayRecord(std::int16_t key, std::vector<std::unique_ptr<K4PackObject>> objects) {
    K4PackObjectArray array;
    for (std::unique_ptr<K4PackObject>& object : objects) array.Add(std::move(object));
    MemoryRef block = array.Pack();
    ICFourRecord record{key, BytesOf(block)};
    DisposeMemory(block);
    return record;
}

std::vector<std::unique_ptr<K4PackObject>> ElementRecordsOf(const KVElementList& list, bool oldNames) {
    std::vector<std::unique_ptr<K4PackObject>> records;
    for (const KVElement& element : list.GetElements()) {
        auto record = std::make_unique<K4Element>();
        std::string name = element.GetName();
        // Only these two elements get an old name; the rest are written under the name they have
        // now.
        if (oldNames && name == "Scene Heading") name = "Slug line";
        if (oldNames && name == "Parenthetical") name = "Paren";
        record->SetName(name);
        record->returnKey = element.GetReturnKey();
        record->font.fontName = element.GetFontSpec().GetName();
        record->font.pointSize = static_cast<std::int16_t>(element.GetFontSpec().GetSize());
        record->font.style = element.GetFontSpec().GetStyle();
        record->font.color = element.GetFontSpec().GetTextColor();
        const KVParagraphSpec& paragraph = element.GetParagraphSpec();
        record->font.alignment = static_cast<std::int16_t>(paragraph.GetAlignment());
        record->styleID = static_cast<std::int16_t>(paragraph.GetStyleSheetID().GetStyleID());
        record->paragraphStyleID =
            static_cast<std::int16_t>(paragraph.GetStyleSheetID().GetParagraphStyleID());
        record->leftIndent = static_cast<std::int16_t>(paragraph.GetLeftIndent());
        record->rightIndent = static_cast<std::int16_t>(paragraph.GetRightIndent());
        record->spaceBefore = static_cast<std::int16_t>(paragraph.GetSpaceBefore());
        record->newPage = paragraph.GetNewPage() ? 1 : 0;
        // The record holds a whole number: exactly 0x20000 is written as 2, and every other
        // spacing as 1.
        record->spacing = paragraph.GetSpacing() == 0x20000 ? 2 : 1;
        records.push_back(std::move(record));
    }
    return records;
}

void InsertFourObject(KVFolioText& text, int offset, std::int64_t refCon, const K4PackObject& object) {
    KVEmbeddedRef placeholder(static_cast<int>(refCon), 0, 0);
    // The placeholder only makes the engine set up an embedded record at the offset. Its data is
    // then exchanged for the packed object, and data already there is freed first so it does not
    // leak. The new block is not freed here, because the record holds on to it.
    const MemoryRef record = text.InsertEmbeddedRef(placeholder, KVRangeSpec(offset, offset));
    const TextEngine::EmbedLock lock(record);
    if (lock->data) DisposeMemory(lock->data);
    lock->data = K4PackObject::PackToMemory(object);
}

std::string MakeFourFile(KVFolioText& text, const std::vector<ICFourRecord>& records, std::int64_t cutAt) {
    MemoryRef target = NewMemory(KVFolioWrapper::GetEngineGlobals()->memory, 1, 0, 0, ClearMode::kKeep);
    std::int64_t position = 0;
    const MemoryRef document = text.GetEngineRef();
    // All the writing steps share this position, each going on where the one before stopped. A
    // status other than 0 ends the record loop and skips the remaining steps.
    Status status = SaveDocument(document, &position, nullptr, 0, &MemoryWriteProc, target, 0);
    for (const ICFourRecord& record : records) {
        if (status != 0) break;
        status = WriteKeyRecord(document, record.key, record.data.data(),
                                static_cast<std::int64_t>(record.data.size()), 0, &MemoryWriteProc,
                                &MemoryWriteProc, &position, target);
    }
    // The embedded objects follow the key records, and the end key has to come last because it
    // closes the stream.
    if (status == 0) status = WriteAllEmbeds(document, &MemoryWriteProc, target, &position);
    if (status == 0) status = WriteEndKey(document, &position, &MemoryWriteProc, target);
    std::string stream = BytesOf(target);
    DisposeMemory(target);
    // The header: its length, then fields the reader passes over.
    std::string file = Int32(20) + Int32(0x4B56) + std::string(2, '\0') + std::string(2, '\1') + Int32(0) +
                       std::string(4, '\0') + stream;
    // The cut counts from the start of the file, header included, so 60 keeps 40 bytes of the
    // stream. A negative value or one past the end keeps everything.
    if (cutAt >= 0 && static_cast<std::size_t>(cutAt) < file.size())
        file.resize(static_cast<std::size_t>(cutAt));
    return file;
}

}  // namespace InterchangeTesting
