#include "FolioText/Paragraphs/KVParagraphDescReader.h"

#include <utility>
#include <vector>

#include "FolioText/Paragraphs/detail/KVFolioParagraphRecords.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/TERunWalker.h"

namespace {

// Walks the paragraphs with the engine's format visit, keeping the descs made: a whole script is
// thousands of paragraphs over a few formats, and a paragraph of a record, style sheet and page
// edges met before has its desc.
class DescWalk {
public:
    DescWalk(TextEngine::MemoryRef document, const std::vector<KVGenericRange<int>>& paragraphs)
        : mDocument(document), mParagraphs(paragraphs) {
        mDescs.reserve(paragraphs.size());
        mUniformEdges = TextEngine::GetUniformPageEdges(document, &mPageLeft, &mPageRight);
        TextEngine::OpenRunWalker(document, 0, &mWalker, TextEngine::WalkerParagraphs::kWith);
    }
    ~DescWalk() { TextEngine::CloseRunWalker(&mWalker); }
    DescWalk(const DescWalk&) = delete;
    DescWalk& operator=(const DescWalk&) = delete;

    static void Visit(void* context, std::size_t index, const TextEngine::ParagraphFormat& format,
                      std::int64_t record) {
        static_cast<DescWalk*>(context)->Add(index, format, record);
    }

    std::vector<KVParagraphDesc> Take() { return std::move(mDescs); }
    std::vector<int> TakeKinds() { return std::move(mKinds); }

private:
    struct Key {
        std::int64_t record = -1;
        KVStyleSheetID styleSheet;
        std::int64_t pageLeft = 0;
        std::int64_t pageRight = 0;
        bool operator==(const Key& other) const {
            return record == other.record && styleSheet == other.styleSheet && pageLeft == other.pageLeft &&
                   pageRight == other.pageRight;
        }
    };

    void Add(std::size_t index, const TextEngine::ParagraphFormat& format, std::int64_t record) {
        const KVGenericRange<int>& paragraph = mParagraphs[index];
        // Every paragraph but the last ends with its break, which the question leaves out.
        const int end = index + 1 < mParagraphs.size() ? paragraph.end - 1 : paragraph.end;
        TextEngine::MoveRunWalker(&mWalker, paragraph.start);
        Key key;
        key.record = record;
        key.styleSheet = KVFolioParagraphRecords::StyleSheetAt(mWalker, end);
        if (mUniformEdges) {
            key.pageLeft = mPageLeft;
            key.pageRight = mPageRight;
        } else {
            TextEngine::GetPageEdgesAt(mDocument, paragraph.start, &key.pageLeft, &key.pageRight);
        }
        const int kind = record < 0 ? -1 : KeptKind(key, format);
        if (kind < 0) {
            mDescs.push_back(
                KVFolioParagraphRecords::DescOf(key.styleSheet, format, key.pageLeft, key.pageRight));
        } else {
            mDescs.push_back(mKept[static_cast<std::size_t>(kind)].second);
        }
        mKinds.push_back(kind);
    }

    // The number of the kept desc of the key, made and kept when new; -1 when no more are kept.
    int KeptKind(const Key& key, const TextEngine::ParagraphFormat& format) {
        for (std::size_t i = 0; i < mKept.size(); ++i)
            if (mKept[i].first == key) return static_cast<int>(i);
        // A text of very many formats keeps only the first ones: the search stays short.
        if (mKept.size() == kMaxKept) return -1;
        mKept.emplace_back(
            key, KVFolioParagraphRecords::DescOf(key.styleSheet, format, key.pageLeft, key.pageRight));
        return static_cast<int>(mKept.size() - 1);
    }

    TextEngine::MemoryRef mDocument;
    const std::vector<KVGenericRange<int>>& mParagraphs;
    TextEngine::RunWalker mWalker;
    // Page edges the same at every paragraph, read once for the walk.
    bool mUniformEdges = false;
    std::int64_t mPageLeft = 0;
    std::int64_t mPageRight = 0;
    static constexpr std::size_t kMaxKept = 64;

    std::vector<KVParagraphDesc> mDescs;
    std::vector<int> mKinds;
    std::vector<std::pair<Key, KVParagraphDesc>> mKept;
};

}  // namespace

std::vector<KVParagraphDesc> KVParagraphDescReader::Read(KVFolioText& text,
                                                         const std::vector<KVGenericRange<int>>& paragraphs,
                                                         std::vector<int>* kinds) {
    const TextEngine::MemoryRef document = text.GetEngineRef();
    std::vector<TextEngine::OffsetRange> whole;
    whole.reserve(paragraphs.size());
    for (const KVGenericRange<int>& paragraph : paragraphs) whole.push_back({paragraph.start, paragraph.end});
    DescWalk walk(document, paragraphs);
    TextEngine::ForEachParagraphFormat(document, whole, &walk, &DescWalk::Visit);
    if (kinds) *kinds = walk.TakeKinds();
    return walk.Take();
}

std::vector<KVParagraphDescReader::Spacing> KVParagraphDescReader::ReadSpacing(
    KVFolioText& text, const std::vector<KVGenericRange<int>>& paragraphs) {
    std::vector<TextEngine::OffsetRange> whole;
    whole.reserve(paragraphs.size());
    for (const KVGenericRange<int>& paragraph : paragraphs) whole.push_back({paragraph.start, paragraph.end});
    std::vector<Spacing> spacings;
    spacings.reserve(paragraphs.size());
    // The two fields as DescOf takes them from the paragraph's format.
    const auto visit = [](void* context, std::size_t, const TextEngine::ParagraphFormat& format,
                          std::int64_t) {
        static_cast<std::vector<Spacing>*>(context)->push_back(
            {static_cast<std::int32_t>(format.record.spaceBefore),
             static_cast<std::int32_t>(format.record.lineSpacing)});
    };
    TextEngine::ForEachParagraphFormat(text.GetEngineRef(), whole, &spacings, visit);
    return spacings;
}
