#pragma once
// KVSceneSummaryEmbedRef: one scene's summary carried inside the screenplay text.

#include <string>

#include "FolioText/Embedded/KVEmbeddedRef.h"

// An invisible embedded object (type 7) that holds a scene's summary as plain text, so that the
// summaries travel inside the text in its data-stream form. It takes no room and draws nothing.
//
// Record body: the base fields (with the user data), the summary as an int32 byte count and its
// UTF-8 bytes, then kReservedBytes zero bytes that are written and never read back.
class KVSceneSummaryEmbedRef : public KVEmbeddedRef {
public:
    // Value and user data 0.
    explicit KVSceneSummaryEmbedRef(std::string summary);
    // A record without serialized bytes leaves type 0 and an empty summary; a damaged one
    // throws KVException "Corrupted file".
    explicit KVSceneSummaryEmbedRef(TextEngine::MemoryRef record);
    explicit KVSceneSummaryEmbedRef(const TextEngine::EmbedObject& record);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // Zero size, nothing drawn: the summary is not part of what the text shows.
    KVGenericDimension<int> GetSize(KVGraphics* graphics) override;
    void Draw(KVGraphics* graphics, const KVGenericRect<int>& rect) override;

    std::string GetSummary() const { return mSummary; }
    void SetSummary(const std::string& summary) { mSummary = summary; }

private:
    std::string mSummary;
};
