#pragma once
// KVSmartCopyPasteState: how a copied range sat in its source text, so that a paste can add or
// leave out paragraph breaks and spaces.

#include "Common/Streams/KVStreamObject.h"

class KVFolioText;
class KVRangeSpec;

// Seven flags, all false in a new state, computed once when the copy is made:
// - StartsAtParagraphStart: the copy starts where its first whole paragraph starts;
// - EndsAtParagraphEnd: it ends after the break of its last paragraph, or where that paragraph's
//   text ends;
// - SeparatorBefore / SeparatorAfter: the copy starts at the text's start or after a separator
//   (punctuation, space or white space) / ends at the text's end or before one;
// - BeginsWithParagraphBreak / EndsWithParagraphBreak: its first / last character is a break;
// - CoversWholeSentences: it holds the sentences it touches whole.
// Stream form: seven int16 (0 or 1) in the order StartsAtParagraphStart, EndsAtParagraphEnd,
// SeparatorBefore, SeparatorAfter, CoversWholeSentences, BeginsWithParagraphBreak,
// EndsWithParagraphBreak; any non-zero value reads as true.
class KVSmartCopyPasteState : public KVStreamObject {
public:
    KVSmartCopyPasteState() = default;
    // The state of the range of the text.
    KVSmartCopyPasteState(KVFolioText& text, const KVRangeSpec& range);
    KVSmartCopyPasteState(const KVSmartCopyPasteState&) = default;
    KVSmartCopyPasteState& operator=(const KVSmartCopyPasteState&) = default;
    ~KVSmartCopyPasteState() override;

    bool StartsAtParagraphStart() const { return mStartsAtParagraphStart; }
    bool EndsAtParagraphEnd() const { return mEndsAtParagraphEnd; }
    bool SeparatorBefore() const { return mSeparatorBefore; }
    bool SeparatorAfter() const { return mSeparatorAfter; }
    bool BeginsWithParagraphBreak() const { return mBeginsWithParagraphBreak; }
    bool EndsWithParagraphBreak() const { return mEndsWithParagraphBreak; }
    bool CoversWholeSentences() const { return mCoversWholeSentences; }

    // For a scrap whose text lost or gained a break or space after the copy was made.
    void SetSeparators(bool before, bool after);
    void SetEndsWithParagraphBreak(bool ends) { mEndsWithParagraphBreak = ends; }

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    friend bool operator==(const KVSmartCopyPasteState& a, const KVSmartCopyPasteState& b);

private:
    bool mStartsAtParagraphStart = false;
    bool mEndsAtParagraphEnd = false;
    bool mSeparatorBefore = false;
    bool mSeparatorAfter = false;
    bool mBeginsWithParagraphBreak = false;
    bool mEndsWithParagraphBreak = false;
    bool mCoversWholeSentences = false;
};
