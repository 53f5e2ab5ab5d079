/*
 * Carries a scene summary through the embedded-object record, where Read and Write must keep the
 * same field order, base fields first.
 */
#include "script/Scenes/KVSceneSummaryEmbedRef.h"

#include <cstdint>
#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

KVSceneSummaryEmbedRef::KVSceneSummaryEmbedRef(std::string summary)
    : KVEmbeddedRef(kSceneSummaryType, 0, 0), mSummary(std::move(summary)) {}

// The type stays kNoEmbeddedType unless the record supplies one; SummaryOf relies on this to tell
// a missing summary from an empty one.
KVSceneSummaryEmbedRef::KVSceneSummaryEmbedRef(TextEngine::MemoryRef record)
    : KVEmbeddedRef(kNoEmbeddedType, 0, 0) {
    // Runs in this body because only here is mSummary constructed and do virtual calls reach this
    // class's Read.
    LoadFromEngineRecord(record);
}

KVSceneSummaryEmbedRef::KVSceneSummaryEmbedRef(const TextEngine::EmbedObject& record)
    : KVEmbeddedRef(kNoEmbeddedType, 0, 0) {
    LoadFromEngineRecord(record);
}

void KVSceneSummaryEmbedRef::Read(KVIStream& stream) {
    KVEmbeddedRef::Read(stream);
    stream >> mSummary;
}

void KVSceneSummaryEmbedRef::Write(KVOStream& stream) {
    KVEmbeddedRef::Write(stream);
    stream << mSummary;
    // Must come last: Read takes whatever follows the base fields as the summary.
    WriteReservedBytes(stream);
}

KVGenericDimension<int> KVSceneSummaryEmbedRef::GetSize(KVGraphics*) {
    return {0, 0};
}

void KVSceneSummaryEmbedRef::Draw(KVGraphics*, const KVGenericRect<int>&) {}
