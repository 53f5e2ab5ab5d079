#pragma once
// KVStyleRunIterator: the walk over the style runs of a range of a text object.

#include <cstdint>
#include <optional>

#include "Common/Text/KVGenericRange.h"
#include "FolioText/Utils/KVStyleRun.h"
#include "engine/format/TERunWalker.h"
#include "engine/memory/TEMemory.h"

class KVFolioText;
class KVRangeSpec;

// Hands out the style runs that start before the end of a range, the first being the run that
// holds the range start. The text's engine document stays locked for the iterator's whole life:
// nothing that moves or purges the document's records may run on it meanwhile. A stack object.
class KVStyleRunIterator {
public:
    // What NextSpan hands out of a run: its UTF-16 bounds as the run's GetStart and GetEnd give
    // them (the end held to the range end), GetStyleIndex's record and whether its style carries an embedded
    // object.
    struct Span {
        std::int64_t start = 0;
        std::int64_t end = 0;
        std::int64_t styleIndex = -1;
        bool embedded = false;
    };

    KVStyleRunIterator(KVFolioText& text, const KVRangeSpec& range,
                       TextEngine::WalkerParagraphs paragraphs = TextEngine::WalkerParagraphs::kWithout);
    KVStyleRunIterator(const KVStyleRunIterator&) = delete;
    KVStyleRunIterator& operator=(const KVStyleRunIterator&) = delete;
    ~KVStyleRunIterator();

    // The next run, or null when the walk has passed the range end. Valid until the next call.
    const KVStyleRun* Next();
    // The same walk for a caller that needs only the runs' bounds and records: no run is made (its
    // records are not copied). False when the walk has passed the range end; *out is then left
    // as it was. One walk uses Next or NextSpan, not both.
    bool NextSpan(Span* out);
    KVGenericRange<int> GetRange() const { return mRange; }
    // The index of the style record of the run Next last handed out; -1 when none. Two runs of
    // one record have the same character format while the text does not change.
    std::int64_t GetStyleIndex() const;
    // The style bits of the run NextSpan last handed out, as its run's GetStyleBits gives them.
    std::uint32_t GetSpanStyleBits() const;
    // The tag number of the run NextSpan last handed out, as its run's GetTagNumber gives it.
    int GetSpanTagNumber() const;
    // The paragraph record of the run NextSpan last handed out, read in place (a walk with
    // paragraphs): what its run's GetAlignment, indents, space before and spacing code read.
    const TextEngine::ParagraphRecord& GetSpanParagraph() const;

private:
    bool Advance();
    const KVStyleRun* CurrentRun();

    KVFolioText& mText;
    KVGenericRange<int> mRange;
    TextEngine::MemoryLock mDocumentLock;
    TextEngine::RunWalker mWalker{};
    std::optional<KVStyleRun> mRun;
    TextEngine::WalkerParagraphs mParagraphs;
    bool mStarted = false;
};
