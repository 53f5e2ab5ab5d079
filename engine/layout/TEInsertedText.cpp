#include "engine/layout/TEInsertedText.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TERunWalker.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextQueries.h"

#include <algorithm>
#include <cmath>

namespace TextEngine {

std::vector<float> MeasureInsertedText(MemoryRef document, std::int64_t offset, std::u16string_view chars) {
    if (!document || chars.empty()) return {};
    offset = ClampOffset(document, offset);
    std::int64_t lineStart = offset;
    std::int64_t lineEnd = offset;
    GetLineRangeAt(document, offset, &lineStart, &lineEnd);
    std::int64_t paragraphStart = offset;
    std::int64_t paragraphEnd = offset;
    GetParagraphRange(document, offset, &paragraphStart, &paragraphEnd);
    lineStart = std::min(lineStart, offset);

    MemoryLock docLock(document);
    Document* doc = docLock.As<Document>();
    // Measured as the layout measures a block's characters: the style's font installed, no
    // drawing opened.
    // Typed text takes the style of the character before it in its paragraph.
    const std::int64_t styled = offset > std::max(paragraphStart, std::int64_t{0}) ? offset - 1 : offset;
    RunWalker walker{};
    OpenRunWalker(document, styled, &walker, WalkerParagraphs::kWithout);
    StyleRecord* style = walker.style;
    std::vector<float> result;
    if (style && style->procs.measure) {
        // The run the characters would join: the text of the same style before them on the line.
        const std::int64_t runStart =
            offset > paragraphStart ? std::clamp(walker.styleRunStart, lineStart, offset) : offset;
        const auto before = static_cast<std::size_t>(offset - runStart);
        std::vector<char16_t> units(before + chars.size());
        if (before > 0) CopyTextUnits(document, runStart, static_cast<std::int64_t>(before), units.data());
        std::copy(chars.begin(), chars.end(), units.begin() + static_cast<std::ptrdiff_t>(before));
        std::vector<float> positions(units.size() + 1, 0.0f);
        if (style->procs.installFont) style->procs.installFont(doc, style, walker.font);
        style->procs.measure(doc, &walker, units.data(), static_cast<std::int64_t>(units.size()), 0,
                             positions.data(), nullptr, 1, runStart, 0, 0);
        // The caret stands at the rounded distance of its offset from the line's start.
        const double caret = std::llround(positions[before]);
        result.reserve(chars.size() + 1);
        for (std::size_t k = 0; k <= chars.size(); ++k)
            result.push_back(static_cast<float>(positions[before + k] - caret));
    }
    CloseRunWalker(&walker);
    return result;
}

}  // namespace TextEngine
