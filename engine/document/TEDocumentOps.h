#pragma once
// Making, sharing, duplicating and disposing engine documents, and releasing block text under
// memory pressure. A document is one Document record in its own memory reference; every block
// made for it carries its memory tag, so that disposal frees them in one sweep. The settings
// operations are in TEDocumentSettings.h (included here).

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct EngineGlobals;

// Where a new document's port comes from: the engine globals' default port (borrowed, the
// template documents), a new default port record, or else a platform drawing context given as
// its address.
using PortSource = std::intptr_t;
inline constexpr PortSource kBorrowDefaultPort = -1;
inline constexpr PortSource kNewDefaultPort = 0;
inline PortSource PortSourceForContext(void* context) {
    return reinterpret_cast<PortSource>(context);
}

// Values every new document starts with.
inline constexpr std::int64_t kDocumentWord1 = 0x00030001;
inline constexpr std::int64_t kDocumentCharsetCode = 0x10000001;
inline constexpr std::int64_t kDefaultAutoScrollAmount = 9;
inline constexpr std::int16_t kNeverPurged = 255;
inline constexpr std::int16_t kRunPurgePriority = 160;
inline constexpr std::int16_t kRunGrowBy = 4;
inline constexpr std::int16_t kTypingBufferGrowBy = 16;
inline constexpr std::int16_t kValueListGrowBy = 4;
inline constexpr std::int16_t kShortValueListGrowBy = 24;

// Format-sharing mask bits (ShareDocumentFormats); state becomes mask + 1.
enum ShareMask : std::int64_t {
    kShareFormatsOnly = 0,
    kSharePort = 2,
    kShareVisibleArea = 4,
    kSharePageArea = 8,
    kShareExclusionArea = 16,
};

enum class KeepPort : bool { kNo = false, kYes = true };

// Makes a document: port from portSource; visible, page and exclusion areas copied from the given
// shapes (null: a new empty shape); attributes as SetAttributes stores them (0x800000 is
// dropped: the port source decides it). Answers null when creation fails; nothing of the new
// document is left behind then. The engine must be started.
MemoryRef NewDocument(EngineGlobals* globals, PortSource portSource, MemoryRef visibleArea,
                      MemoryRef pageArea, MemoryRef exclusionArea, std::int64_t attributes);

// A template document: the default port borrowed, no areas, attributes 0.
MemoryRef NewDefaultDocument(EngineGlobals* globals);

// A template document that shares doc's formats, and its port unless keepPort, and each area not
// given here.
MemoryRef NewDocumentLike(MemoryRef doc, KeepPort keepPort, MemoryRef visibleArea, MemoryRef pageArea,
                          MemoryRef exclusionArea, std::int64_t attributes);

// Target disposes its style, paragraph, font and style-sheet lists and uses source's; the mask
// also hands over the port and the areas (ShareMask). Both must be documents of one engine.
void ShareDocumentFormats(MemoryRef target, MemoryRef source, std::int64_t mask);

// A template document with doc's areas, attributes, docInfo and attributes2; null when it cannot
// be made.
MemoryRef DuplicateDocument(MemoryRef doc);

// Tells notifyProc verb 2, tells the format procedures, disposes the subordinate documents,
// releases the port unless borrowed or shared, and frees every block of the document's tag.
// Null does nothing.
void DisposeDocument(MemoryRef doc);

// The internal form used for half-made and subordinate documents: checks which parts exist.
void DisposeDocumentParts(MemoryRef doc);

// The memory manager's freeMemoryProc: releases the characters of off-screen text blocks of
// documents whose text is read on demand from a source file. Answers the bytes freed.
std::int64_t ReleaseBlockText(MemoryGlobals* memory, MemoryRef spare, std::int64_t bytesWanted);

}  // namespace TextEngine
