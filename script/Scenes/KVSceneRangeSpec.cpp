#include "script/Scenes/KVSceneRangeSpec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

// User-defined elements of these names (ignoring case) end a scene as End of Act does.
constexpr std::array<const char*, 3> kEndMarkerNames = {"End of Scene", "End of Act", "End of cold Opening"};
// What a trimmed scene does not end with.
constexpr const char* kTrailingBlanks = "\t\r ";

bool IsTrailingBlank(char16_t unit) {
    const std::string_view blanks(kTrailingBlanks);
    return unit < 0x80 && blanks.find(static_cast<char>(unit)) != std::string_view::npos;
}

bool IsSceneHeadingAt(KVSPText& text, int offset) {
    return text.GetElementTypeAt(KVRangeSpec(offset)) == KVElementTypes::kSceneHeading;
}

bool IsEndMarker(const KVElement* element) {
    if (!element) return false;
    if (element->GetTypeID() == KVElementTypes::kEndOfAct) return true;
    if (element->GetTypeID() != KVElementTypes::kUserDefined) return false;
    const KVString name(element->GetName());
    return std::any_of(kEndMarkerNames.begin(), kEndMarkerNames.end(),
                       [&name](const char* marker) { return name.EqualsNoCase(KVString(marker)); });
}

// A question about the element of a paragraph style, answered once per style for one walk over a
// scene's paragraphs: a scene holds a handful of styles, each looked up in the element list.
template <typename Question>
class StyleVerdicts {
public:
    StyleVerdicts(const KVElementList& elements, Question question)
        : mElements(elements), mQuestion(question) {}

    bool operator()(int paragraphStyleID) {
        for (std::size_t i = 0; i < mCount; ++i)
            if (mSeen[i].first == paragraphStyleID) return mSeen[i].second;
        const bool verdict =
            mQuestion(mElements.FindByStyleSheetID(KVStyleSheetID(0, paragraphStyleID, true)));
        if (mCount < mSeen.size()) mSeen[mCount++] = {paragraphStyleID, verdict};
        return verdict;
    }

private:
    const KVElementList& mElements;
    Question mQuestion;
    std::array<std::pair<int, bool>, 8> mSeen{};
    std::size_t mCount = 0;
};

KVSPText& ScreenplayTextOf(KVRangeSpecAccessor& accessor) {
    auto* text = dynamic_cast<KVSPText*>(&accessor);
    if (!text) throw KVAssert(__LINE__, __FILE__);
    return *text;
}

}  // namespace

KVSceneRangeSpec::KVSceneRangeSpec(const KVPositionSpec& position, Trim trim)
    : mScenePosition(position), mTrim(trim) {}

KVSceneRangeSpec::KVSceneRangeSpec() : KVSceneRangeSpec(KVPositionSpec(0), Trim::kNo) {}

std::unique_ptr<KVRangeSpec> KVSceneRangeSpec::NewInstance() const {
    return std::make_unique<KVSceneRangeSpec>();
}

void KVSceneRangeSpec::CopyTo(KVRangeSpec* target) const {
    KVRangeSpec::CopyTo(target);
    KVSceneRangeSpec& copy = CopyTarget(*this, target);
    copy.mScenePosition = mScenePosition;
    copy.mTrim = mTrim;
}

// A stored offset may lie beyond a text that has since shrunk: it is brought into the text first.
KVGenericRange<int> KVSceneRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    KVSPText& text = ScreenplayTextOf(accessor);
    const int offset = std::clamp(accessor.GetOffset(mScenePosition), 0, text.GetTextLength());
    const int start = FindStart(text, offset);
    int end = FindEnd(text, offset);
    if (mTrim == Trim::kYes) end = TrimEnd(text, start, end);
    return {start, end};
}

// The same walks as FindStart and FindEnd, over the paragraphs at hand. Offsets the paragraphs do
// not cover (none start at 0) are left to the text's own queries.
KVGenericRange<int> KVSceneRangeSpec::FindScene(KVSPText& text, int offset,
                                                const KVLaidOutParagraphs& paragraphs) {
    const int length = text.GetTextLength();
    offset = std::clamp(offset, 0, length);
    const std::vector<KVLaidOutParagraphs::Paragraph>& list = paragraphs.GetParagraphs();
    const KVScript* script = text.GetScript();
    if (!script || list.empty() || list.front().range.start != 0)
        return KVSceneRangeSpec(KVPositionSpec(offset), Trim::kNo).GetRange(text);
    StyleVerdicts headingStyle(script->GetElements(), [](const KVElement* element) {
        return element && element->GetTypeID() == KVElementTypes::kSceneHeading;
    });
    const auto isHeading = [&](std::size_t index) { return headingStyle(list[index].paragraphStyleID); };
    // The paragraph holding the offset: the last that starts at or before it.
    const std::size_t holding = paragraphs.FirstStartingAtOrAfter(offset + 1) - 1;

    std::size_t first = holding;
    while (first > 0 && !isHeading(first)) --first;
    const int start = list[first].range.start;

    std::size_t index = holding;
    if (isHeading(index)) {
        if (list[index].range.end >= length) return {start, length};
        ++index;
    }
    for (; index < list.size(); ++index) {
        const KVGenericRange<int>& paragraph = list[index].range;
        if (isHeading(index)) return {start, paragraph.start};
        if (paragraph.end <= std::max(paragraph.start, offset)) return {start, length};
    }
    return {start, length};
}

int KVSceneRangeSpec::FindSceneStart(KVSPText& text, int offset) {
    return FindStart(text, std::clamp(offset, 0, text.GetTextLength()));
}

// Back paragraph by paragraph to a heading or the text's start.
int KVSceneRangeSpec::FindStart(KVSPText& text, int offset) {
    for (;;) {
        const int paragraphStart = text.GetParagraphRange(offset).start;
        if (paragraphStart <= 0 || paragraphStart > offset || IsSceneHeadingAt(text, offset))
            return std::max(paragraphStart, 0);
        offset = paragraphStart - 1;
    }
}

// On past the scene's own heading to the next heading or the text's end.
int KVSceneRangeSpec::FindEnd(KVSPText& text, int offset) const {
    const int length = text.GetTextLength();
    if (IsSceneHeadingAt(text, offset)) {
        const int headingEnd = text.GetParagraphRange(offset).end;
        if (headingEnd >= length) return length;
        offset = headingEnd;
    }
    while (offset < length) {
        const KVGenericRange<int> paragraph = text.GetParagraphRange(offset);
        if (IsSceneHeadingAt(text, offset)) return paragraph.start;
        if (paragraph.end <= offset) return length;
        offset = paragraph.end;
    }
    return offset;
}

int KVSceneRangeSpec::TrimEnd(KVSPText& text, int start, int end) {
    for (int offset = start; offset < end;) {
        const KVGenericRange<int> paragraph = text.GetParagraphRange(offset);
        if (IsEndMarker(text.GetElementAt(KVRangeSpec(offset)))) {
            end = paragraph.start;
            break;
        }
        if (paragraph.end <= offset) break;
        offset = paragraph.end;
    }
    if (end <= start) return end;
    KVString scene = text.KVFolioText::GetText(KVRangeSpec(start, end), KVFolioText::CaseMapping::kAsStored,
                                               KVFolioText::EmbeddedMarks::kKeep);
    const int before = scene.GetLength();
    scene.TrimRight(KVString(kTrailingBlanks));
    return end - (before - scene.GetLength());
}

// The same walk over the paragraphs at hand; the blanks are read backwards from the end, unit by
// unit, instead of copying out the whole scene.
int KVSceneRangeSpec::TrimEnd(KVSPText& text, int start, int end, const KVLaidOutParagraphs& paragraphs) {
    const std::optional<std::size_t> first = paragraphs.FindStartingAt(start);
    const KVScript* script = text.GetScript();
    if (!first || !script) return TrimEnd(text, start, end);
    const std::vector<KVLaidOutParagraphs::Paragraph>& list = paragraphs.GetParagraphs();
    StyleVerdicts endMarkerStyle(script->GetElements(), IsEndMarker);
    for (std::size_t index = *first; index < list.size() && list[index].range.start < end; ++index) {
        const KVLaidOutParagraphs::Paragraph& paragraph = list[index];
        if (endMarkerStyle(paragraph.paragraphStyleID)) {
            end = paragraph.range.start;
            break;
        }
        if (paragraph.range.end <= paragraph.range.start) break;
    }
    return TrimTrailingBlanks(text, start, end);
}

int KVSceneRangeSpec::TrimTrailingBlanks(KVSPText& text, int start, int end) {
    while (end > start && IsTrailingBlank(text.GetCharacter(end - 1))) --end;
    return end;
}
