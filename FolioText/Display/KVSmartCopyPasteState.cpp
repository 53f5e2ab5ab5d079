/*
 * Works out how a copied range sits in its text and carries the answers as flags that can be
 * stored, read back and compared. The constructor resolves the range, clamps it to the text, then
 * derives the paragraph, separator and sentence flags from the clamped ends; the sentence flag
 * goes through a small adapter that lets the sentence finder read the text. No reference to the
 * text is kept, so the flags are a snapshot that only a setter, an assignment or Read changes.
 */
#include "FolioText/Display/KVSmartCopyPasteState.h"

#include <algorithm>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVSentence.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVSentenceFinder.h"
#include "FolioText/Text/KVSentenceSource.h"
#include "FolioText/Utils/KVFolioCharacters.h"

namespace {

using Range = KVGenericRange<int>;

// The sentence finder's view of a text object.
class TextSentences : public KVSentenceSource {
public:
    // The length is taken once, so the text must not change while the adapter is in use.
    explicit TextSentences(KVFolioText& text) : mText(text), mLength(text.GetTextSize()) {}
    int GetTextLength() const override { return mLength; }
    char16_t GetCharacterAt(int offset) const override { return mText.GetCharacter(offset); }
    KVString GetPlainText(int start, int end) const override {
        return mText.GetText(KVRangeSpec(start, end), KVFolioText::CaseMapping::kAsStored,
                             KVFolioText::EmbeddedMarks::kKeep);
    }

private:
    KVFolioText& mText;
    int mLength;
};

// A copy that starts a sentence holds it whole when it reaches its text; one that ends with a
// sentence holds it whole when it starts no later; otherwise the copy must lie between the first
// sentence's end and the last one's start.
bool HoldsWholeSentences(KVFolioText& text, Range range) {
    const TextSentences source(text);
    const KVSentence first = KVSentenceFinder::GetSentenceAt(source, range.start);
    const KVSentence last = KVSentenceFinder::GetSentenceAt(source, range.end);
    // With a first sentence from 0 whose trimmed end is 9, a copy of 0 to 9 counts as whole and
    // one of 0 to 8 does not.
    if (first.GetStart() == range.start) return range.end >= first.GetTrimmedRange().end;
    const Range lastTrimmed = last.GetTrimmedRange();
    if (lastTrimmed.end == range.end && !lastTrimmed.IsEmpty()) return range.start <= last.GetStart();
    // When the first sentence ends exactly where the last one starts, no whole sentence lies
    // between them and the answer is false.
    return first.GetRange().end < last.GetStart();
}

}  // namespace

KVSmartCopyPasteState::KVSmartCopyPasteState(KVFolioText& text, const KVRangeSpec& spec) {
    const int size = text.GetTextSize();
    Range range = text.ResolveRange(spec);
    // An unresolved range leaves the flags at their false defaults.
    if (range.IsUnresolved()) return;
    // The copy holds what the text holds of the range.
    range.start = std::clamp(range.start, 0, size);
    // The lower bound is the clamped start, so a reversed range such as 8 to 5 becomes the empty
    // range 8 to 8.
    range.end = std::clamp(range.end, range.start, size);
    // The whole paragraphs, with their breaks, that the copy touches.
    const Range paragraphs{text.GetParagraphRange(range.start).start,
                           text.GetParagraphRange(std::max(range.end - 1, range.start)).end};
    const Range endParagraph =
        text.ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(range.end)));
    mStartsAtParagraphStart = range.start == paragraphs.start;
    // In a paragraph at 0 to 6 whose break is at 5, a copy ending at 6 meets the first test and
    // one ending at 5 the second.
    mEndsAtParagraphEnd = range.end == paragraphs.end || range.end == endParagraph.end;
    // The test for 0 comes first, so the character at -1 is never asked for.
    mEndsWithParagraphBreak = range.end > 0 && text.GetCharacter(range.end - 1) == u'\r';
    mBeginsWithParagraphBreak = text.GetCharacter(range.start) == u'\r';
    // The edge test comes first here and below, so no separator is looked up at -1 or at the
    // text's size.
    mSeparatorBefore = range.start <= 0 || KVFolioUtils::IsSeparator(text.GetEngineRef(), range.start - 1);
    mSeparatorAfter = range.end >= size || KVFolioUtils::IsSeparator(text.GetEngineRef(), range.end);
    mCoversWholeSentences = HoldsWholeSentences(text, range);
}

KVSmartCopyPasteState::~KVSmartCopyPasteState() = default;

void KVSmartCopyPasteState::SetSeparators(bool before, bool after) {
    mSeparatorBefore = before;
    mSeparatorAfter = after;
}

// The order must match Write; it is not the order of the members, as the sentence flag comes
// before the two break flags.
void KVSmartCopyPasteState::Read(KVIStream& stream) {
    stream >> mStartsAtParagraphStart >> mEndsAtParagraphEnd >> mSeparatorBefore >> mSeparatorAfter >>
        mCoversWholeSentences >> mBeginsWithParagraphBreak >> mEndsWithParagraphBreak;
}

void KVSmartCopyPasteState::Write(KVOStream& stream) {
    stream << mStartsAtParagraphStart << mEndsAtParagraphEnd << mSeparatorBefore << mSeparatorAfter
           << mCoversWholeSentences << mBeginsWithParagraphBreak << mEndsWithParagraphBreak;
}

bool operator==(const KVSmartCopyPasteState& a, const KVSmartCopyPasteState& b) {
    return a.mStartsAtParagraphStart == b.mStartsAtParagraphStart &&
           a.mEndsAtParagraphEnd == b.mEndsAtParagraphEnd && a.mSeparatorBefore == b.mSeparatorBefore &&
           a.mSeparatorAfter == b.mSeparatorAfter &&
           a.mBeginsWithParagraphBreak == b.mBeginsWithParagraphBreak &&
           a.mEndsWithParagraphBreak == b.mEndsWithParagraphBreak &&
           a.mCoversWholeSentences == b.mCoversWholeSentences;
}
