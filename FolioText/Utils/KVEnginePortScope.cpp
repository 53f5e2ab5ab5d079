/*
 * Points a document's port at another graphics context for the life of a scope, then puts the
 * former context and resolutions back. SetPortFromGraphics gets the context from a replaceable
 * source function and hands it to the scope. Without a document or a context, or when the port
 * already uses that context, the scope changes nothing and its destructor does nothing.
 */
#include "FolioText/Utils/KVEnginePortScope.h"

#include "Common/Core/KVSeams.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/port/TEPort.h"

namespace KVFolioUtils {
namespace {

void* NoGraphicsContext(const KVGraphics&) {
    return nullptr;
}

// A local static is set up on first use, so the source can be installed or queried during static
// initialisation, whatever the order of the source files.
GraphicsContextSource& ContextSource() {
    static GraphicsContextSource source = &NoGraphicsContext;
    return source;
}

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kFolioUtilsGraphicsContextSourceSeam("FolioText.KVFolioUtils.GraphicsContextSource",
                                                             [] {
                                                                 return ContextSource() != &NoGraphicsContext;
                                                             });

// The globals pointer is copied out while the block is locked; the lock ends on return.
TextEngine::EngineGlobals* DocumentGlobals(TextEngine::MemoryRef document) {
    TextEngine::MemoryLock lock(document);
    return lock.As<TextEngine::Document>()->globals;
}

}  // namespace

EnginePortScope::EnginePortScope(TextEngine::MemoryRef document, void* context) : mDocument(document) {
    if (!mDocument || !context) return;
    TextEngine::PortRecord previous;
    TextEngine::GetPort(mDocument, &previous);
    if (previous.context == context) return;
    // Saved before InstallPortFor, which replaces the port these values come from.
    mPreviousContext = previous.context;
    mPreviousResolutionH = previous.resolutionH;
    mPreviousResolutionV = previous.resolutionV;
    InstallPortFor(context);
    mSwitched = true;
}

EnginePortScope::~EnginePortScope() {
    if (!mSwitched) return;
    // The port is installed first because SetPort takes a record built anew from the context;
    // resolutions written before it would be replaced.
    InstallPortFor(mPreviousContext);
    TextEngine::MemoryLock lock(mDocument);
    auto* doc = lock.As<TextEngine::Document>();
    doc->port.resolutionH = mPreviousResolutionH;
    doc->port.resolutionV = mPreviousResolutionV;
}

void EnginePortScope::InstallPortFor(void* context) {
    TextEngine::PortRecord record;
    TextEngine::NewPortRecordForContext(DocumentGlobals(mDocument),
                                        static_cast<TextEngine::PortGraphics*>(context), &record);
    TextEngine::SetPort(mDocument, &record);
}

void SetGraphicsContextSource(GraphicsContextSource source) {
    // Null brings back the default, so the stored source can be called without a check.
    ContextSource() = source ? source : &NoGraphicsContext;
}

std::unique_ptr<EnginePortScope> SetPortFromGraphics(TextEngine::MemoryRef document,
                                                     const KVGraphics& graphics) {
    // The caller must hold the result while drawing: dropping it restores the former port at once.
    return std::make_unique<EnginePortScope>(document, ContextSource()(graphics));
}

}  // namespace KVFolioUtils
