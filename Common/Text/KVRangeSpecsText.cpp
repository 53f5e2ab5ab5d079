// Resolution rules of the kinds that read the characters of the text: lines, sentences and the
// cleanly-spaced extension.

#include "Common/Text/KVRangeSpecs.h"

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecAccessor.h"
#include "Common/Text/KVRangeSpecStatics.h"

namespace {

constexpr char16_t kReturn = u'\r';
constexpr char16_t kSpace = u' ';
constexpr char16_t kTab = u'\t';

bool IsSentenceTerminator(char16_t c) {
    return c == u'.' || c == u'!' || c == u'?';
}

// The white-space class of the C library in the "C" locale, whatever the process locale.
bool IsCWhiteSpace(char16_t c) {
    return c == kSpace || (c >= 9 && c <= 13);
}

// The punctuation class of the C library in the "C" locale: printable ASCII that is neither
// alphanumeric nor a space.
bool IsCPunctuation(char16_t c) {
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
}

// The first offset from `from` (below `limit`) that is not a space; `limit` when there is none.
int SkipSpaces(KVRangeSpecAccessor& accessor, int from, int limit) {
    int i = from;
    while (i < limit && accessor.GetCharacter(i) == kSpace) ++i;
    return i;
}

// Start of the sentence containing `caret` in `paragraph`: the first character after the last
// terminator-and-spaces before the caret.
int SentenceStart(KVRangeSpecAccessor& accessor, KVGenericRange<int> paragraph, int caret) {
    int start = paragraph.start;
    for (int i = paragraph.start; i < paragraph.end; ++i) {
        if (!IsSentenceTerminator(accessor.GetCharacter(i))) continue;
        if (i + 1 >= caret || accessor.GetCharacter(i + 1) != kSpace) continue;
        const int next = SkipSpaces(accessor, i + 1, caret);
        if (next < caret) {
            start = next;
            i = next;  // the scan goes on after the sentence's first character
        }
    }
    return start;
}

// End of the sentence containing `caret`: after the nearest terminator that follows the caret and
// the spaces behind it; else the end of the paragraph text. The scan runs downward and the last
// terminator found (the nearest to the caret) decides.
int SentenceEnd(KVRangeSpecAccessor& accessor, KVGenericRange<int> paragraph, int caret, int documentEnd) {
    int end = paragraph.end != documentEnd ? paragraph.end - 1 : paragraph.end;
    for (int j = paragraph.end - 1; j > caret; --j) {
        if (!IsSentenceTerminator(accessor.GetCharacter(j))) continue;
        end = j + 1;
        if (j + 1 < paragraph.end && accessor.GetCharacter(j + 1) == kSpace) {
            const int next = SkipSpaces(accessor, j + 1, paragraph.end);
            if (next < paragraph.end) end = next;
        }
    }
    return end;
}

// The paragraph text (no carriage return) of the paragraph containing the offset.
KVGenericRange<int> ParagraphTextAt(KVRangeSpecAccessor& accessor, int offset) {
    return KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(offset)).GetRange(accessor);
}

}  // namespace

// ---- Lines ----

KVGenericRange<int> KVLineRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    const int start = ResolveInner(accessor).start;
    const KVGenericRange<int> paragraph = accessor.GetParagraphRange(start);
    if (paragraph.IsEmpty()) return paragraph;

    const int documentEnd = accessor.GetDocumentRange().end;
    // A caret at the end of the text belongs to the last line, not to a line after it.
    const int offset = (start > 0 && start == documentEnd) ? start - 1 : start;
    KVGenericRange<int> line = accessor.GetLineRange(offset);
    if (line.IsEmpty()) return line;

    if (line.end != documentEnd) {
        line.end -= 1;
    } else if (accessor.GetCharacter(paragraph.end - 1) == kReturn) {
        line.end = paragraph.end - 1;
    }
    return line;
}

std::unique_ptr<KVRangeSpec> KVLineRangeSpec::NewInstance() const {
    return std::make_unique<KVLineRangeSpec>();
}

// ---- Sentences ----

// Terminators are ".", "!" and "?"; only the space character separates sentences. A terminator
// at the caret itself does not end the sentence.
KVGenericRange<int> KVSentenceRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    const int caret = ResolveInner(accessor).start;
    const KVGenericRange<int> paragraph = accessor.GetParagraphRange(caret);
    const int documentEnd = accessor.GetOffset(KVPositionSpec(kDocumentEnd));
    return {SentenceStart(accessor, paragraph, caret), SentenceEnd(accessor, paragraph, caret, documentEnd)};
}

std::unique_ptr<KVRangeSpec> KVSentenceRangeSpec::NewInstance() const {
    return std::make_unique<KVSentenceRangeSpec>();
}

// ---- Cleanly-spaced extension ----

// Takes in the white space after the range when the range starts a word run, else the space (or
// tab) before it, so that removing the range leaves single spacing.
KVGenericRange<int> KVSmartExtendRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    const KVGenericRange<int> range = ResolveInner(accessor);
    const KVGenericRange<int> document = KVDocumentRangeSpec().GetRange(accessor);
    if (range == document) return range;

    const int s = range.start;
    const int e = range.end;
    const KVGenericRange<int> paragraphText = ParagraphTextAt(accessor, s);
    int paragraphEnd = paragraphText.end;
    if (e > paragraphEnd) paragraphEnd = ParagraphTextAt(accessor, e).end;
    const bool notLastParagraph = paragraphEnd < document.end;

    if (e == paragraphEnd && s == paragraphText.start && notLastParagraph && mInclude) return {s, e + 1};

    const char16_t before = s > 0 ? accessor.GetCharacter(s - 1) : char16_t(0);
    const char16_t after = accessor.GetCharacter(e);
    if (s == 0 || IsCWhiteSpace(before) || IsCPunctuation(before)) {
        if (e != paragraphEnd && IsCWhiteSpace(after)) return {s, e + 1};
        if (s == 0) return {0, e};
    }
    if ((IsCPunctuation(after) && before == kSpace) || before == kTab) return {s - 1, e};
    return {s, e};
}

std::unique_ptr<KVRangeSpec> KVSmartExtendRangeSpec::NewInstance() const {
    return std::make_unique<KVSmartExtendRangeSpec>();
}

void KVSmartExtendRangeSpec::CopyTo(KVRangeSpec* target) const {
    KVNestedRangeSpec::CopyTo(target);
    CopyTarget(*this, target).mInclude = mInclude;
}
