/*
 * Fetches the text of the paragraph at the selection and gives the base answers of a paragraph
 * with nothing to complete, which the element parsers override.
 */
#include "aids/smarttype/KVTextElement.h"

#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVElementTextUtils.h"
#include "script/Text/KVSPText.h"

std::string KVTextElement::ParagraphAtSelectionAsTyped(KVSPText& text) {
    const KVGenericRange<int> paragraph =
        text.ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVSelectionRangeSpec()));
    return text
        .GetText(KVRangeSpec(paragraph), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

// A curly quote takes three bytes in UTF-8 and a straight one takes one, so byte offsets into this
// text may not fit the text as typed.
std::string KVTextElement::ParagraphAtSelection(KVSPText& text) {
    return KVElementTextUtils::StraightenQuotes(ParagraphAtSelectionAsTyped(text));
}

bool KVTextElement::CanComplete(int) const {
    return false;
}

KVSmartTypePart KVTextElement::GetPartAt(int) const {
    return KVSmartTypePart::kNoListPart;
}

int KVTextElement::GetPartEnd(int, bool) const {
    return GetLength();
}

KVSmartTypePart KVTextElement::GetNextListPart(int) const {
    return KVSmartTypePart::kNoListPart;
}

int KVTextElement::BackOverSpaces(int end, int floor) const {
    while (end > floor && mText[static_cast<std::size_t>(end - 1)] == ' ') --end;
    return end;
}

// Clamps instead of failing: Span(2, 99) of "JOHN" is "HN", and an empty or reversed range gives
// an empty string.
std::string KVTextElement::Span(int start, int end) const {
    if (start < 0) start = 0;
    if (end > GetLength()) end = GetLength();
    if (start >= end) return {};
    return mText.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}
