#pragma once
// KVEmbeddedTextRef: an embedded reference that owns a text of its own.

#include <memory>
#include <utility>

#include "FolioText/Embedded/KVEmbeddedRef.h"

class KVFolioText;

// Every constructor makes a fresh, empty text that the reference owns. The kinds stream the text
// and the bounds themselves.
class KVEmbeddedTextRef : public KVEmbeddedRef {
public:
    // Above this screen resolution a copied text is shown at kHighResolutionZoom.
    static constexpr float kHighResolutionThreshold = 125.0F;
    static constexpr int kHighResolutionZoom = 180;

    KVEmbeddedTextRef(int type, long value, long userData);
    // Kinds with fields of their own use the first constructor, then LoadFromEngineRecord.
    explicit KVEmbeddedTextRef(TextEngine::MemoryRef record);
    explicit KVEmbeddedTextRef(const TextEngine::EmbedObject& record);
    ~KVEmbeddedTextRef() override;

    const std::shared_ptr<KVFolioText>& GetText() const { return mText; }
    const KVGenericRect<int>& GetBounds() const { return mBounds; }
    void SetBounds(const KVGenericRect<int>& bounds) { mBounds = bounds; }

    // The text becomes a copy of the source.
    void CopyTextFrom(const KVFolioText& source);

protected:
    // For kinds that read their text into a fresh one first and keep it only when whole.
    void ReplaceText(std::shared_ptr<KVFolioText> text) { mText = std::move(text); }

private:
    std::shared_ptr<KVFolioText> mText;
    KVGenericRect<int> mBounds{0, 0, 0, 0};
};
