/*
 * Owns the engine's two records and brings them up and down in a fixed order. A non-null State()
 * is what counts as started, and the accessors and both guards rest on it. The installer list is
 * separate from that state and outlives a stop, so a later start runs the same installers again.
 */
#include "FolioText/Utils/KVTextEngineStart.h"

#include "Common/Graphics/KVColor.h"
#include "FolioText/Embedded/KVEmbeddedRefCallback.h"
#include "FolioText/Wrapper/KVFolioTextHooks.h"
#include "engine/port/TEPort.h"
#include "engine/stream/TEEmbedStream.h"

#include <memory>
#include <vector>

namespace KVFolioUtils {
namespace {

// Both records are large and every block keeps their addresses, so they live on the heap.
struct EngineState {
    TextEngine::MemoryGlobals memory{};
    TextEngine::EngineGlobals globals{};
};

std::unique_ptr<EngineState>& State() {
    // A function-local static exists from its first use, so callers need not care about
    // initialisation order between files.
    static std::unique_ptr<EngineState> state;
    return state;
}

std::vector<TextEngineInstaller>& Installers() {
    static std::vector<TextEngineInstaller> installers;
    return installers;
}

TextEngine::PortColor SelectionFill() {
    constexpr double kChannelMax = 65535.0;
    const KVColor selection = KVColor::SelectionColor();
    // Scales channels to the range 0 to 1: 65535 becomes 1.0. The last value, 1.0, is fixed.
    return {selection.GetRed() / kChannelMax, selection.GetGreen() / kChannelMax,
            selection.GetBlue() / kChannelMax, 1.0};
}

}  // namespace

void AddTextEngineInstaller(TextEngineInstaller installer) {
    if (!installer) return;
    Installers().push_back(installer);
    if (IsTextEngineStarted()) installer(TextEngineGlobals());
}

void InstallEmbeddedObjectSupport(TextEngine::EngineGlobals* globals) {
    TextEngine::InstallEmbedSupport(globals, &KVEmbeddedRefCallback, nullptr);
}

void StartTextEngine() {
    if (IsTextEngineStarted()) return;
    auto state = std::make_unique<EngineState>();
    // The memory manager comes first because StartEngine is handed its record.
    TextEngine::InitMemoryManager(&state->memory, 0);
    TextEngine::StartEngine(&state->globals, &state->memory);
    InstallEmbeddedObjectSupport(&state->globals);
    KVFolioTextHooks::InstallStreamHandlers(&state->globals);
    // This saves the insertion check it finds in the globals, so it has to follow StartEngine.
    KVFolioTextHooks::InstallNewTextStyleHook(&state->globals);
    // Must precede the installers: until State() is set, TextEngineGlobals() returns null.
    State() = std::move(state);
    for (TextEngineInstaller installer : Installers()) installer(TextEngineGlobals());
    TextEngine::SetHighlightFill(SelectionFill());
}

void StopTextEngine() {
    if (!IsTextEngineStarted()) return;
    // Reverse of the start: the engine goes before its memory, and the records are freed last
    // because both calls use them.
    TextEngine::StopEngine(&State()->globals);
    TextEngine::ShutdownMemoryManager(&State()->memory);
    State().reset();
}

bool IsTextEngineStarted() {
    return State() != nullptr;
}

TextEngine::EngineGlobals* TextEngineGlobals() {
    return State() ? &State()->globals : nullptr;
}

TextEngine::MemoryGlobals* TextEngineMemory() {
    return State() ? &State()->memory : nullptr;
}

}  // namespace KVFolioUtils
