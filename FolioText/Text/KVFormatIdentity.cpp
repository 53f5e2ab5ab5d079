#include "FolioText/Text/KVFormatIdentity.h"

#include <algorithm>
#include <cstddef>

#include "FolioText/Text/KVFolioText.h"
#include "engine/format/TERecords.h"
#include "engine/format/TERunWalker.h"

KVFormatIdentity KVFormatIdentity::Of(KVFolioText& text, int offset) {
    if (offset < 0 || offset >= text.GetTextLength()) return {};
    TextEngine::RunWalker walker;
    TextEngine::OpenRunWalker(text.GetEngineRef(), offset, &walker, TextEngine::WalkerParagraphs::kWithout);
    KVFormatIdentity identity;
    // A unit inside a link takes the style the link imposes: that style is its identity then.
    if (walker.style && walker.styleRun && walker.linkStyle == 0) {
        identity.style = walker.styleRun->recordIndex;
        identity.font = walker.style->fontIndex < 0 ? 0 : walker.style->fontIndex;
    }
    TextEngine::CloseRunWalker(&walker);
    return identity;
}

std::optional<KVRunFormat> KVRunFormat::Of(KVFolioText& text, int start, int end) {
    if (start < 0 || end <= start || end > text.GetTextLength()) return std::nullopt;
    TextEngine::RunWalker walker;
    TextEngine::OpenRunWalker(text.GetEngineRef(), start, &walker, TextEngine::WalkerParagraphs::kWithout);
    std::optional<KVRunFormat> format;
    const bool oneRun = walker.styleRun && (!walker.nextStyleRun || walker.nextStyleRunStart >= end);
    if (walker.style && oneRun && walker.linkStyle == 0) {
        TextEngine::StyleRecord record = *walker.style;
        record.smallCapsStyleIndex = 0;
        record.recordFlags = 0;
        record.useCount = 0;
        format.emplace();
        const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
        format->mBytes.assign(bytes, bytes + sizeof(record));
        // The bytes between the colours and the next field are padding: they say nothing.
        const std::size_t gap = offsetof(TextEngine::StyleRecord, backColor) + sizeof(TextEngine::Color);
        std::fill(format->mBytes.begin() + static_cast<std::ptrdiff_t>(gap),
                  format->mBytes.begin() +
                      static_cast<std::ptrdiff_t>(offsetof(TextEngine::StyleRecord, classFlags)),
                  0);
    }
    TextEngine::CloseRunWalker(&walker);
    return format;
}

bool KVMayHaveTabStopsAround(KVFolioText& text, int offset) {
    const int length = text.GetTextLength();
    if (offset < 0 || offset > length) return true;
    TextEngine::RunWalker walker;
    TextEngine::OpenRunWalker(text.GetEngineRef(), offset > 0 ? offset - 1 : 0, &walker,
                              TextEngine::WalkerParagraphs::kWith);
    bool mayHave = !walker.paragraphRun || !walker.paragraphs;
    // Two units meet at most a few runs; more means runs of no length: the stops are asked then.
    constexpr int kMostRuns = 4;
    for (int runs = 0; !mayHave; ++runs) {
        if (runs == kMostRuns) {
            mayHave = true;
            break;
        }
        const std::int64_t index = walker.paragraphRun->recordIndex;
        mayHave = index < 0 || index >= walker.paragraphCount || walker.paragraphs[index].tabCount != 0;
        if (mayHave || !walker.nextParagraphRun || walker.nextParagraphRunStart > offset) break;
        if (!TextEngine::NextParagraphRun(&walker) || !walker.paragraphRun) {
            mayHave = true;
            break;
        }
    }
    TextEngine::CloseRunWalker(&walker);
    return mayHave;
}
