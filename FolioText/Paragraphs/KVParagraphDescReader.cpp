#include "FolioText/Paragraphs/KVParagraphDescReader.h"

#include "FolioText/Paragraphs/detail/KVFolioParagraphRecords.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/TERunWalker.h"

std::vector<KVParagraphDesc> KVParagraphDescReader::Read(KVFolioText& text,
                                                         const std::vector<KVGenericRange<int>>& paragraphs) {
    const TextEngine::MemoryRef document = text.GetEngineRef();
    std::vector<TextEngine::OffsetRange> whole;
    whole.reserve(paragraphs.size());
    for (const KVGenericRange<int>& paragraph : paragraphs) whole.push_back({paragraph.start, paragraph.end});
    const std::vector<TextEngine::ParagraphFormat> formats =
        TextEngine::CollectParagraphFormats(document, whole);
    std::vector<KVParagraphDesc> descs;
    descs.reserve(paragraphs.size());
    TextEngine::RunWalker walker;
    TextEngine::OpenRunWalker(document, 0, &walker, TextEngine::WalkerParagraphs::kWith);
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const KVGenericRange<int>& paragraph = paragraphs[i];
        // Every paragraph but the last ends with its break, which the question leaves out.
        const int end = i + 1 < paragraphs.size() ? paragraph.end - 1 : paragraph.end;
        TextEngine::MoveRunWalker(&walker, paragraph.start);
        const KVStyleSheetID styleSheet = KVFolioParagraphRecords::StyleSheetAt(walker, end);
        std::int64_t pageLeft = 0;
        std::int64_t pageRight = 0;
        TextEngine::GetPageEdgesAt(document, paragraph.start, &pageLeft, &pageRight);
        descs.push_back(KVFolioParagraphRecords::DescOf(styleSheet, formats[i], pageLeft, pageRight));
    }
    TextEngine::CloseRunWalker(&walker);
    return descs;
}
