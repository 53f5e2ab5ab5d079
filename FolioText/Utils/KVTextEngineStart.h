#pragma once
// The application's text engine: its two process-wide records, started once at launch and
// stopped at quit. Layers above the text objects (embedded objects, revisions, the display's
// stream-key handlers) register installers that run at start, after the engine's own defaults.
// Main thread only.

#include "engine/core/TEGlobals.h"
#include "engine/memory/TEMemory.h"

namespace KVFolioUtils {

// Puts a layer's procedures and stream-key handlers into the started engine's globals.
using TextEngineInstaller = void (*)(TextEngine::EngineGlobals* globals);

// Adds an installer, run by StartTextEngine in the order added (or at once when the engine
// already runs). Null is ignored.
void AddTextEngineInstaller(TextEngineInstaller installer);

// The text objects' own part of the engine's set-up: their embedded objects are answered by
// KVEmbeddedRefCallback and read back with the documents that hold them.
void InstallEmbeddedObjectSupport(TextEngine::EngineGlobals* globals);

// Initialises the memory manager (ceiling 0, the default), starts the engine, runs the
// text objects' embedded-object support, their stream handlers (KVFolioTextHooks) and the
// installers, and gives the port the system's selection colour
// as its highlight fill. A second call while started does nothing.
void StartTextEngine();
// Stops the engine and shuts the memory manager down, freeing every block still allocated.
void StopTextEngine();
bool IsTextEngineStarted();

// The started engine's records; null while it is stopped.
TextEngine::EngineGlobals* TextEngineGlobals();
TextEngine::MemoryGlobals* TextEngineMemory();

}  // namespace KVFolioUtils
