#pragma once
// KVSmartCopyPasteState: how a copied range sat in its text, for spacing and breaks on paste.

#include "Common/Streams/KVStreamObject.h"
#include "Common/Text/KVGenericRange.h"

class KVFolioText;

// Leading and trailing space: the copy began or ended at a word edge, so pasting it between
// letters restores a space on that side. The paragraph flags tell where the copy began and
// ended relative to the paragraphs and returns of its text.
class KVSmartCopyPasteState : public KVStreamObject {
public:
    KVSmartCopyPasteState() = default;

    // The state of a range of a text.
    void Capture(KVFolioText& text, KVGenericRange<int> range);

    bool WantsLeadingSpace() const { return mLeadingSpace; }
    bool WantsTrailingSpace() const { return mTrailingSpace; }
    void SetSpacing(bool leading, bool trailing);
    bool StartsAtParagraphStart() const { return mStartsAtParagraphStart; }
    bool EndsAtParagraphEnd() const { return mEndsAtParagraphEnd; }
    bool StartsWithReturn() const { return mStartsWithReturn; }
    bool EndsWithReturn() const { return mEndsWithReturn; }
    void ClearEndsWithReturn() { mEndsWithReturn = false; }

    // The six flags in the order of the accessors above.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

private:
    bool mLeadingSpace = false;
    bool mTrailingSpace = false;
    bool mStartsAtParagraphStart = false;
    bool mEndsAtParagraphEnd = false;
    bool mStartsWithReturn = false;
    bool mEndsWithReturn = false;
};
