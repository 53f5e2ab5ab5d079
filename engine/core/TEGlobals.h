#pragma once
// The engine's process-wide record: the defaults every new document copies (font, style and
// paragraph records, hook table), values and special characters the drawing port supplies, and
// the three block position caches.

#include "engine/core/TEGeometry.h"
#include "engine/document/TEHooks.h"
#include "engine/draw/TEPortRecord.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

// Special character codes the engine tests for, in port order.
enum EngineSetting : int {
    kSettingReturn = 0,  // 13, paragraph break
    kSettingLineFeed,    // 10, line break
    kSettingTab,         // 9
    kSettingUnit31,      // 31
    kSettingBackspace,   // 8
    kSettingFormFeed,    // 12
    kSettingUnit14,      // 14
    kSettingLeft,        // 28
    kSettingRight,       // 29
    kSettingUp,          // 30
    kSettingDown,        // 31
    kSettingDelete,      // 127
    kSettingEscape,      // 27
    kSettingNone,        // 0
    kSettingCount
};

// Marks and replacements (each up to three units, in port order).
enum SpecialString : int {
    kStringHyphen = 0,
    kStringDecimalPoint,
    kStringMark88,
    kStringMark9B,
    kStringBullet,
    kStringMark92,
    kStringSoftHyphen,
    kStringSoftHyphen2,
    kStringMark11,
    kStringApostrophe,
    kStringStraightQuote,
    kStringLeftSingle,
    kStringRightSingle,
    kStringLeftDouble,
    kStringRightDouble,
    kStringMarkC9,
    kStringMarkC9b,
    kSpecialStringCount
};

struct SpecialChars {
    std::int16_t length = 0;
    char16_t units[3] = {};
};

// One entry of the block position cache.
struct BlockCacheEntry {
    MemoryRef positions = nullptr;  // 32-bit positions; grow-by 16, purge priority 224
    MemoryRef classes = nullptr;    // 16-bit class words; purge priority 224
    std::int64_t start = -1;        // cached block's start, -1 = free
    std::int64_t end = 0;
    std::uint64_t tag = 0;  // owning document's memory tag
    std::int64_t useCount = 0;
    std::uint64_t lastUse = 0;  // when it was last handed out: the least recent unlocked entry goes first
};

inline constexpr int kBlockCacheCount = 3;

using NotifyProc = void (*)(void* object, std::int64_t verb);  // 0 started, 1 document made, 2 disposed
// An embedded object's callback: (document, object, type, verb, the style's user value, argument,
// extra); answers a verb-specific value (engine/embed/TEEmbedObject.h).
using EmbedProc = std::int64_t (*)(Document* doc, MemoryRef object, std::int64_t type, std::int64_t verb,
                                   std::int64_t userValue, void* argument, void* extra);
// Told (document, object, 1) for every embedded object read from a stream.
using EmbedReadNotifyProc = void (*)(Document* doc, MemoryRef object, std::int64_t verb);

struct EngineGlobals {
    MemoryGlobals* memory = nullptr;
    // Port values.
    std::int64_t portValue1 = 0;         // 48,000
    std::int64_t largestBlock = 0;       // 10,240 UTF-16 units
    std::int64_t minimumLineWidth = 0;   // 16
    std::int64_t defaultTabSpacing = 0;  // 24
    std::int16_t engineSettings[kSettingCount] = {};
    SpecialChars specialStrings[kSpecialStringCount] = {};
    SpecialChars bulletString{};  // the eighteenth string
    // Embedded objects and the stream's key handlers.
    EmbedProc embedProc = nullptr;  // the default object callback; null: the engine's
    EmbedReadNotifyProc embedReadNotify = nullptr;
    MemoryRef streamHandlers = nullptr;
    // Defaults.
    FontRecord defaultFont{};
    StyleRecord defaultStyle{};
    ParagraphRecord defaultParagraph{};
    Color defaultPageColor{};
    Color defaultBackColor{};
    char16_t defaultCharPair[2] = {};
    HookTable defaultHooks{};
    // Port state.
    void* offscreenContext = nullptr;
    PortRecord defaultPort{};
    MemoryRef emptyShape = nullptr;
    std::int64_t portFlag = 0;
    std::int64_t systemVersion = 0;  // 16.16
    BlockCacheEntry blockCaches[kBlockCacheCount] = {};
    std::uint64_t blockCacheClock = 0;  // counts the hand-outs of the block caches
    NotifyProc notifyProc = nullptr;
    MemoryRef further = nullptr;        // disposed when the engine stops
    std::int16_t placeholderCode = 0;   // unit that typed insertions never store (0 as started)
    PortRecord* currentPort = nullptr;  // the port record drawing goes to (set by the drawing bracket)
    Color pageColor = kWhite;   // the engine-wide page colour (SetPageColor), white as the port's default
    std::int64_t runChunk = 0;  // runs per chunk of a run list's stored offsets (a power of two); 0: 64
};

inline constexpr std::int16_t kBlockCachePurgePriority = 224;
inline constexpr std::int16_t kBlockCachePositionsGrowBy = 16;

// Starts the engine over an initialised memory manager (once per process, before any document):
// zeroes the globals, installs the default procedures (notifyProc is told verb 0), makes the
// block-text releaser the manager's freeMemoryProc, starts the drawing port and makes the three
// block caches. Out of memory raises -108 (to the caller's frame, or as KVEngineException).
void StartEngine(EngineGlobals* globals, MemoryGlobals* memory);

// Stops the drawing port (its contexts and default port record) and disposes the empty shape and
// the further reference. The memory manager is shut down separately.
void StopEngine(EngineGlobals* globals);

// Fills the default hook table and the procedures of the default style and paragraph records,
// then tells notifyProc verb 0 with the globals as object.
void InstallDefaultHooks(EngineGlobals* globals);

// The default notifyProc: does nothing.
void IgnoreNotify(void* object, std::int64_t verb);

}  // namespace TextEngine
