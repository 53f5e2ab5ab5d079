#pragma once
// Reading an engine document stream into an existing document: ReadDocument walks the records
// under a failure frame and hands each record's data to its key's read handler; ReadKeyContents is
// what the default read handler does for the document's own keys; FinishRead repairs and
// completes the document afterwards, after a failure and after a quiet stop (1023) too, so that
// the document is always whole.
//
// Nothing read is trusted: every count is checked against the bytes left before anything is
// allocated, fixed fields take at most their size, run and line offsets must start at 0, never
// decrease and stay inside the text; damaged input ends the read with 769 (or -39 for data that
// stops short). Stored numbers are never taken as addresses: a style's embedded object is named
// by a small id, kept in the document's embedIds while reading and dropped by FinishRead.

#include "engine/memory/TEMemory.h"
#include "engine/stream/TEStreamItems.h"
#include "engine/stream/TEStreamProcs.h"
#include "engine/text/TETextBlock.h"

#include <cstdint>

namespace TextEngine {

struct Document;

// Document bits that steer reading.
inline constexpr std::int64_t kAttrReading = 0x20000000;       // attributes, from key 0 to the end
inline constexpr std::int64_t kAttr2AppendStyles = 0x200;      // attributes2: key 6 appends
inline constexpr std::int64_t kAttr2AppendParagraphs = 0x400;  // key 7 appends
inline constexpr std::int64_t kAttr2AppendFonts = 0x800;       // key 8 appends
inline constexpr std::int64_t kAttr2Read = 0x8000;             // set by FinishRead
inline constexpr std::int64_t kStateKeepFormats = 0x1;         // state: keys 6, 7, 8 and 23 are skipped
inline constexpr std::int64_t kStateSkipPageArea = 0x8;        // key 10
inline constexpr std::int64_t kStateSkipExclusionArea = 0x10;  // key 11
inline constexpr std::int64_t kStateSkipVisibleArea = 0x4;     // key 9 (writing)

// streamExclusions bits (reading and writing).
enum StreamExclusion : std::int64_t {
    kExcludeText = 0x1,           // keys 1, 2, 3
    kExcludeStyles = 0x2,         // keys 4, 6, 8
    kExcludeParagraphs = 0x4,     // keys 5, 7
    kExcludeDocInfo = 0x8,        // keys 10 (reading), 15
    kExcludeValues = 0x10,        // keys 10, 16
    kExcludeStyleSheets = 0x400,  // key 23
};

// Indexes of Document::streamValues.
enum StreamValue : int {
    kValueApplication1 = 0,
    kValueApplication2,
    kValueStored1,
    kValueStored2,
    kValueStored3,
    kValueStored4,
    kValueStored5,
    kValueStored6,
    kValueSystemDirection,
    kValueStyleTable,  // the 16-bit value ahead of the style table
    kStreamValueCount
};

// Extra argument of read handlers other than key 2 and 19.
struct ReadExtra {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// What the key-24 handler is told after reading (its parameter is the verb: 0 before the
// formats are prepared, 1 per style, 2 per font, 3 per paragraph, 4 at the end). A handler that
// changes a font record (verb 2) sets result non-zero: the font is prepared again and the text
// laid out anew.
struct ReadNotice {
    std::int64_t index = 0;
    void* record = nullptr;
    std::int64_t size = 0;
    std::int64_t result = 0;
};

// The progressProc verb of reading a document stream: current of total bytes, told at the start,
// after each record, and last with current equal to total.
inline constexpr std::int64_t kProgressReading = 4;

// Reads the stream at *position into the document (*position ends where reading stopped).
// keys/keyCount limit the read to the listed keys (null: every key of the engine's table); proc
// defaults to FileReadProc. Answers 0, or the status that ended the read; 1023 from a handler
// stops reading quietly (answer 0). The document is finished (FinishRead) in every case.
Status ReadDocument(MemoryRef document, std::int64_t* position, const std::int16_t* keys,
                    std::int64_t keyCount, StreamProc proc, void* reference);

// Whether a document's stored character-set code (its field charsetCode as read) names a Windows
// code page (any of its bits 8 to 27 set): its 8-bit stored text, and the legacy strings stored
// after it, are then in Windows code page 1252, otherwise in Mac OS Roman.
bool IsWindowsCharset(std::int64_t charsetCode);

// Repairs and completes a document after reading: run indexes clamped to their tables, closing
// runs and link records at the text length + 2, blocks past the text dropped, fonts and styles
// prepared, text normalised to native UTF-16 (8-bit text decoded from its stored code page), unresolved
// embedded objects dropped.
void FinishRead(Document* doc, MemoryRef table);

// The default read handler's contents for the document's own keys. Raises 769 for damaged data.
void ReadKeyContents(Document* doc, std::int16_t key, MemoryRef data, std::int64_t* parameter, void* extra);

// Structure primitives.
// A run list of `count` runs (the closing run included) into `runs`; offsets must start at 0,
// never decrease and stay within textLimit.
void ReadRuns(ItemStream* stream, MemoryRef runs, std::int64_t count, std::int64_t textLimit);
// `count` rectangles into a shape's records.
void ReadRects(ItemStream* stream, MemoryRef shape, std::int64_t count);
void ReadLineRecord(ItemStream* stream, LineRecord* line);
// `count` line records; offsets must never decrease and stay within blockLength.
void ReadLineRecords(ItemStream* stream, LineRecord* records, std::int64_t count, std::int64_t blockLength);
// One block record of key 1 into *block (offsets checked by the caller).
void ReadTextBlock(ItemStream* stream, TextBlock* block);
// A name block into `name` of `capacity` units (zero-terminated, at most capacity - 1 units):
// with wide (attributes2 0x4000) the order marker is removed, otherwise 8-bit bytes are widened.
void ReadFontName(ItemStream* stream, std::uint16_t* name, std::int64_t capacity, bool wide);
// A 64-bit field: in streams of version 65,547 a block of 8 bytes, otherwise a number.
std::int64_t ReadLongOrBlock(ItemStream* stream, std::int64_t version);

}  // namespace TextEngine
