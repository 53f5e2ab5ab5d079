/*
 * Builds and takes down the engine-wide record that holds the defaults for new documents. Starting
 * resets the record, fills the default style, paragraph and font, installs their procedures,
 * starts the port and then allocates the block caches; stopping releases them again. Allocations
 * go through the memory manager stored in the record, so that manager must be running before the
 * start and until the stop is done.
 */
#include "engine/core/TEGlobals.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/draw/detail/TEDrawHooks.h"
#include "engine/edit/TEInsertText.h"
#include "engine/format/detail/TEStyleHelpers.h"
#include "engine/port/TEPort.h"
#include "engine/port/detail/TEPortDraw.h"
#include "engine/port/detail/TEPortFonts.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/text/detail/TETextBlocks.h"

namespace TextEngine {
namespace {

// The records a new document copies, before the port adds its values: a style of 12 points on
// white and a nameless font (the port gives it its flags and character set).
void InitDefaultRecords(EngineGlobals* globals) {
    globals->defaultStyle = StyleRecord{};
    SetStyleDefaults(globals, &globals->defaultStyle);
    globals->defaultParagraph = ParagraphRecord{};
    globals->defaultFont = FontRecord{};
}

void InstallStyleProcs(StyleProcs* procs) {
    *procs = NoOpStyleProcs();
    // Later assignments win: the port's procedures go over the no-op table, and the three below
    // replace whatever it set in those slots.
    InstallPortStyleProcs(procs);
    procs->value = &ReturnZero;
    procs->checkInsertion = &DefaultCheckInsertionStyle;
    procs->draw = &PortDrawRun;
}

void InstallParagraphProcs(ParagraphProcs* procs) {
    *procs = NoOpParagraphProcs();
    procs->tabPosition = &DefaultTabPosition;
    procs->tabDraw = &PortDrawTab;
}

void DisposeBlockCaches(EngineGlobals* globals) {
    for (BlockCacheEntry& entry : globals->blockCaches) {
        entry.positions = DisposeMemoryIfAny(entry.positions);
        entry.classes = DisposeMemoryIfAny(entry.classes);
        entry.start = -1;
    }
}

void MakeBlockCaches(EngineGlobals* globals) {
    MemoryGlobals* memory = globals->memory;
    // All caches or none: the frame catches a failure part way through, so that entries already
    // made can be disposed.
    Status status = Protect(memory, [&] {
        for (BlockCacheEntry& entry : globals->blockCaches) {
            entry.positions =
                NewMemory(memory, sizeof(float), 0, kBlockCachePositionsGrowBy, ClearMode::kKeep);
            SetPurgePriority(entry.positions, kBlockCachePurgePriority, false);
            entry.classes =
                NewMemory(memory, sizeof(std::uint16_t), 0, kBlockCachePositionsGrowBy, ClearMode::kKeep);
            SetPurgePriority(entry.classes, kBlockCachePurgePriority, false);
            entry.start = -1;
            entry.end = 0;
            entry.tag = 0;
            entry.useCount = 0;
        }
    });
    if (status != kNoFailure) {
        DisposeBlockCaches(globals);
        // Raised only after Protect has closed its own frame, so it reaches the caller's frame
        // with the status that was caught.
        RaiseFailure(memory, status, nullptr);
    }
}

}  // namespace

void IgnoreNotify(void*, std::int64_t) {}

void InstallDefaultHooks(EngineGlobals* globals) {
    globals->defaultHooks = DefaultHookTable();
    InstallStyleProcs(&globals->defaultStyle.procs);
    InstallParagraphProcs(&globals->defaultParagraph.procs);
    if (globals->notifyProc) globals->notifyProc(globals, 0);
}

void StartEngine(EngineGlobals* globals, MemoryGlobals* memory) {
    *globals = EngineGlobals{};
    globals->memory = memory;
    InitDefaultRecords(globals);
    // Set before the hooks are installed, because InstallDefaultHooks reports verb 0 through it;
    // the reset above has cleared any earlier procedure.
    globals->notifyProc = &IgnoreNotify;
    InstallDefaultHooks(globals);
    memory->freeMemoryProc = &ReleaseBlockText;
    PortStart(globals);
    // The paragraph's tab spacing is the port's.
    SetParagraphDefaults(globals, &globals->defaultParagraph);
    MakeBlockCaches(globals);
}

void StopEngine(EngineGlobals* globals) {
    PortStop(globals);
    globals->emptyShape = DisposeMemoryIfAny(globals->emptyShape);
    globals->further = DisposeMemoryIfAny(globals->further);
    DisposeBlockCaches(globals);
    // Cleared only while it is still the engine's releaser, so a procedure installed since by
    // other code stays in place.
    if (globals->memory && globals->memory->freeMemoryProc == &ReleaseBlockText)
        globals->memory->freeMemoryProc = nullptr;
}

}  // namespace TextEngine
