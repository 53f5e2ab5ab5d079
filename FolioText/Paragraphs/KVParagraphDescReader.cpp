#include "FolioText/Paragraphs/KVParagraphDescReader.h"

#include "FolioText/Paragraphs/detail/KVFolioParagraphRecords.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/TERunWalker.h"

namespace {

// Walks the paragraphs with the engine's format visit, keeping the last desc made: a whole script
// is thousands of paragraphs over a few formats, and a paragraph of the previous one's record,
// style sheet and page edges has its desc.
class DescWalk {
public:
    DescWalk(TextEngine::MemoryRef document, const std::vector<KVGenericRange<int>>& paragraphs)
        : mDocument(document), mParagraphs(paragraphs) {
        mDescs.reserve(paragraphs.size());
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
        TextEngine::GetPageEdgesAt(mDocument, paragraph.start, &key.pageLeft, &key.pageRight);
        if (record < 0 || !(key == mLast)) {
            mLastDesc = KVFolioParagraphRecords::DescOf(key.styleSheet, format, key.pageLeft, key.pageRight);
            mLast = key;
        }
        mDescs.push_back(mLastDesc);
    }

    TextEngine::MemoryRef mDocument;
    const std::vector<KVGenericRange<int>>& mParagraphs;
    TextEngine::RunWalker mWalker;
    std::vector<KVParagraphDesc> mDescs;
    Key mLast;
    KVParagraphDesc mLastDesc;
};

}  // namespace

std::vector<KVParagraphDesc> KVParagraphDescReader::Read(KVFolioText& text,
                                                         const std::vector<KVGenericRange<int>>& paragraphs) {
    const TextEngine::MemoryRef document = text.GetEngineRef();
    std::vector<TextEngine::OffsetRange> whole;
    whole.reserve(paragraphs.size());
    for (const KVGenericRange<int>& paragraph : paragraphs) whole.push_back({paragraph.start, paragraph.end});
    DescWalk walk(document, paragraphs);
    TextEngine::ForEachParagraphFormat(document, whole, &walk, &DescWalk::Visit);
    return walk.Take();
}
