#pragma once
// Writing a document as an engine document stream: SaveDocument writes the signature record and
// the records of every key of a handler table (the engine's, or the caller's key list); callers
// may then write records of their own and close the stream with WriteEndKey (TEStream.h), all
// with the same position, procedure and reference. WriteKeyContents is what the default write
// handler does for the document's own keys; the structure primitives write the records that
// several keys share.

#include "engine/memory/TEMemory.h"
#include "engine/stream/TEStreamItems.h"
#include "engine/stream/TEStreamProcs.h"
#include "engine/text/TETextBlock.h"

#include <cstdint>

namespace TextEngine {

struct Document;
enum class RunKind : int;

// Estimated sizes (progress) of the parts the writer reports.
inline constexpr std::int64_t kSettingsProgress = 2272;
inline constexpr std::int64_t kBlockRecordProgress = 168;
inline constexpr std::int64_t kDocInfoProgress = 600;
inline constexpr std::int64_t kLinkProgress = 176;
inline constexpr std::int64_t kCaretProgress = 72;
inline constexpr std::int64_t kRangeProgress = 144;

// Attribute bit set while a save runs without line records: block records say none follow.
inline constexpr std::int64_t kAttrSavingWithoutLines = 0x8000;
// Block flag written for a block whose line records are not in the stream.
inline constexpr std::uint16_t kBlockFlagNoLines = 0x0080;
// attributes2 bit every stream written here carries: names and text are 16-bit.
inline constexpr std::int64_t kAttr2WideNames = 0x4000;

// Writes the signature record and the document's keys at *position (advanced past what was
// written). keys/keyCount limit the save to the listed keys in list order (null: every key of the
// engine's table). proc defaults to FileWriteProc; parameter goes to keys that set none of their
// own. Answers 0 or the failing status; after a failure the stream holds the records written so
// far and the document is unchanged.
Status SaveDocument(MemoryRef document, std::int64_t* position, const std::int16_t* keys,
                    std::int64_t keyCount, StreamProc proc, void* reference, std::int64_t parameter);

// The default write handler's contents for the document's own keys (0 to 297): fills `output`
// with the key's items (nothing when the key is left out) and sets *parameter and *length.
void WriteKeyContents(Document* doc, std::int16_t key, MemoryRef output, std::int64_t* parameter,
                      std::int64_t* length);

// The id a style's embedded object is written with: 1 + the index of the first style of the
// table naming the same object (small and stable, never an address); 0 for none.
std::int64_t EmbedObjectId(Document* doc, MemoryRef embedRef);

// Structure primitives.
// Each run's offset (64-bit, its start) and index (16-bit) of the document's list of that kind;
// adds the list's byte size to *total (may be null). Answers the run count.
std::int64_t WriteRuns(ItemStream* stream, Document* doc, RunKind kind, std::int64_t* total);
// Every rectangle record of a shape, the bounds first. Answers the count.
std::int64_t WriteRects(ItemStream* stream, MemoryRef shape);
void WriteLineRecord(ItemStream* stream, const LineRecord& line);
void WriteLineRecords(ItemStream* stream, const LineRecord* records, std::int64_t count);
// The block record of key 1; with text, the block's text as a text block before the closing 0;
// with linesAbsent, the flags carry kBlockFlagNoLines.
void WriteTextBlock(ItemStream* stream, const TextBlock& block, bool withText, bool linesAbsent);

}  // namespace TextEngine
