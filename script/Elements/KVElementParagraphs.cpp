/*
 * Turns the engine's paragraph extents into a list that pairs each range with the script element
 * of its style. The public constructors fetch extents for the whole text or a part of it and hand
 * them to one private constructor. Shared walks come from the memo in the text's side data, while
 * queries for one type can read the engine's paragraph runs without building a list. The index and
 * heading searches rely on the paragraphs being in ascending order of start.
 */
#include "script/Elements/KVElementParagraphs.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "engine/select/TEParagraphExtents.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementParagraphsMemo.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

namespace {

// The element of each paragraph style met so far: a script has few, and most paragraphs share
// them, so each is looked up in the element list once.
class ElementsByStyle {
public:
    explicit ElementsByStyle(const KVScript* script) : mScript(script) {}

    // Style ids are reduced to their absolute value before the search, so -7 and 7 share one
    // entry.
    const KVElement* Find(std::int64_t paragraphStyleID) {
        if (!mScript) return nullptr;
        const std::int32_t id = static_cast<std::int32_t>(std::llabs(paragraphStyleID));
        for (const auto& [known, element] : mFound) {
            if (known == id) return element;
        }
        const KVElement* element = mScript->GetElements().FindByStyleSheetID(KVStyleSheetID(0, id, true));
        // A null result is remembered as well, so a style without an element costs one scan of the
        // element list, however many paragraphs use it.
        mFound.emplace_back(id, element);
        return element;
    }

private:
    const KVScript* mScript;
    std::vector<std::pair<std::int32_t, const KVElement*>> mFound;
};

}  // namespace

KVElementParagraphs::KVElementParagraphs(KVSPText& text)
    : KVElementParagraphs(
          text, TextEngine::GetParagraphRanges(KVSPTextParts::Of(text).GetPagedText().GetEngineRef())) {}

KVElementParagraphs::KVElementParagraphs(KVSPText& text, int from, int to)
    : KVElementParagraphs(text, TextEngine::GetParagraphRanges(
                                    KVSPTextParts::Of(text).GetPagedText().GetEngineRef(), from, to)) {}

KVElementParagraphs::KVElementParagraphs(KVSPText& text,
                                         const std::vector<TextEngine::ParagraphExtent>& extents) {
    ElementsByStyle elements(KVSPTextParts::Of(text).GetScript());
    mParagraphs.reserve(extents.size());
    for (const TextEngine::ParagraphExtent& extent : extents) {
        Paragraph& paragraph = mParagraphs.emplace_back();
        paragraph.range = {static_cast<int>(extent.start), static_cast<int>(extent.end)};
        paragraph.element = elements.Find(extent.namedParagraphStyleId);
        paragraph.paragraphStyleId = extent.namedParagraphStyleId;
        // Without an element the type keeps its kInvalid default, so later passes can test the
        // type without checking the pointer.
        if (paragraph.element) paragraph.type = paragraph.element->GetTypeID();
    }
}

std::shared_ptr<const KVElementParagraphs> KVElementParagraphs::Of(KVSPText& text) {
    return KVSPTextData::Of(text).GetElementParagraphsMemo().Get(text);
}

std::shared_ptr<const KVElementParagraphs> KVElementParagraphs::IfKept(KVSPText& text) {
    return KVSPTextData::Of(text).GetElementParagraphsMemo().GetIfKept(text);
}

std::vector<int> KVElementParagraphs::StartsOfType(KVSPText& text, KVElementTypeID type) {
    std::vector<int> starts;
    if (const std::shared_ptr<const KVElementParagraphs> kept = IfKept(text)) {
        for (const Paragraph& paragraph : kept->GetParagraphs())
            if (paragraph.type == type) starts.push_back(paragraph.range.start);
        return starts;
    }
    return StartsOfTypeFromRuns(text, type);
}

std::vector<int> KVElementParagraphs::StartsOfTypeFromRuns(KVSPText& text, KVElementTypeID type) {
    ElementsByStyle elements(KVSPTextParts::Of(text).GetScript());
    // The engine is given a test on the style id. The lookup is captured by reference so that its
    // found styles carry over from one call of the test to the next.
    const std::vector<std::int64_t> found = TextEngine::GetStyledParagraphStarts(
        KVSPTextParts::Of(text).GetPagedText().GetEngineRef(), [&elements, type](std::int64_t style) {
            const KVElement* element = elements.Find(style);
            return element && element->GetTypeID() == type;
        });
    return std::vector<int>(found.begin(), found.end());
}

// Finds the first paragraph starting after the offset and steps back one. With starts 0, 10 and
// 25, offset 10 gives 2 - 1 = 1, offset 400 gives 2, and offset -1 gives -1. An empty list also
// gives -1.
int KVElementParagraphs::IndexAt(int offset) const {
    const auto after =
        std::upper_bound(mParagraphs.begin(), mParagraphs.end(), offset,
                         [](int at, const Paragraph& paragraph) { return at < paragraph.range.start; });
    return static_cast<int>(after - mParagraphs.begin()) - 1;
}

// The index must be below the paragraph count; a negative one skips the loop and gives -1.
int KVElementParagraphs::HeadingAtOrBefore(int index, int floor, int floorHeading) const {
    for (int at = index; at >= 0; --at) {
        const Paragraph& paragraph = mParagraphs[static_cast<std::size_t>(at)];
        // Tested before the floor, so a heading in the floor paragraph itself wins over the passed
        // answer. With index 5, floor 3 and no heading in 3 to 5, the walk stops at 3 and returns
        // floorHeading.
        if (paragraph.type == KVElementTypes::kSceneHeading) return paragraph.range.start;
        if (floor >= 0 && at <= floor) return floorHeading;
    }
    return -1;
}
