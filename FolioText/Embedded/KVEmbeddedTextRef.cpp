/*
 * Gives each embedded reference a text of its own at construction and fills it on request from
 * another text.
 */
#include "FolioText/Embedded/KVEmbeddedTextRef.h"

#include "Common/Core/KVUnits.h"
#include "FolioText/Text/KVFolioText.h"

KVEmbeddedTextRef::KVEmbeddedTextRef(int type, long value, long userData)
    : KVEmbeddedRef(type, value, userData), mText(std::make_shared<KVFolioText>()) {}

// The base constructor finishes before mText exists, so the text starts empty whatever the record
// holds.
KVEmbeddedTextRef::KVEmbeddedTextRef(TextEngine::MemoryRef record)
    : KVEmbeddedRef(record), mText(std::make_shared<KVFolioText>()) {}

KVEmbeddedTextRef::KVEmbeddedTextRef(const TextEngine::EmbedObject& record)
    : KVEmbeddedRef(record), mText(std::make_shared<KVFolioText>()) {}

KVEmbeddedTextRef::~KVEmbeddedTextRef() = default;

void KVEmbeddedTextRef::CopyTextFrom(const KVFolioText& source) {
    mText->CopyFrom(source);
    // The test is strict: a resolution of 125 leaves the zoom alone, 126 sets it to 180.
    if (KVScreenResolutionSource::GetInstance().GetScreenResolution() > kHighResolutionThreshold)
        mText->SetZoomLevel(kHighResolutionZoom);
}
