/*
 * Walks the style runs that meet a range, from the run holding its start, by driving one engine
 * run walker under a document lock. Both Next and NextSpan step through Advance, which opens the
 * walker on the first call and moves it on afterwards. Next copies the current records into a run
 * object, while NextSpan fills in bounds and leaves the span getters to read the walker in place.
 */
#include "FolioText/Text/KVStyleRunIterator.h"

#include "FolioText/Text/KVFolioText.h"

#include <algorithm>

KVStyleRunIterator::KVStyleRunIterator(KVFolioText& text, const KVRangeSpec& range,
                                       TextEngine::WalkerParagraphs paragraphs)
    : mText(text),
      mRange(text.ResolveRange(range)),
      mDocumentLock(text.GetEngineRef()),
      mParagraphs(paragraphs) {}

KVStyleRunIterator::~KVStyleRunIterator() {
    // The walker closes here while the document is still locked, since members are destroyed only
    // after this body.
    if (mStarted) TextEngine::CloseRunWalker(&mWalker);
}

const KVStyleRun* KVStyleRunIterator::Next() {
    if (!Advance()) return nullptr;
    return CurrentRun();
}

bool KVStyleRunIterator::Advance() {
    if (!mStarted) {
        TextEngine::OpenRunWalker(mText.GetEngineRef(), mRange.start, &mWalker, mParagraphs);
        mStarted = true;
        // Opening already stands on the first run, so stepping here would skip it.
        return mWalker.styleRun != nullptr;
    }
    return TextEngine::NextStyleRun(&mWalker);
}

bool KVStyleRunIterator::NextSpan(Span* out) {
    constexpr std::uint16_t kNoRecord = 0xFFFF;
    if (!Advance()) return false;
    const std::int64_t start = mWalker.styleRunStart;
    if (start >= mRange.end) return false;
    out->start = start;
    // Only the end is held to the range: a run 10 to 40 under range 15 to 30 gives 10 to 30. The
    // last run has no successor and ends at the text length.
    out->end = std::min<std::int64_t>(mWalker.nextStyleRun ? mWalker.nextStyleRunStart : mWalker.textLength,
                                      mRange.end);
    out->styleIndex =
        mWalker.styleRun && mWalker.styleRun->recordIndex != kNoRecord ? mWalker.styleRun->recordIndex : -1;
    out->embedded = mWalker.style && mWalker.style->embedRef != nullptr;
    return true;
}

std::int64_t KVStyleRunIterator::GetStyleIndex() const {
    constexpr std::uint16_t kNoRecord = 0xFFFF;
    // mRun is filled only by Next, so a walk by NextSpan gets -1 here.
    if (!mRun || !mWalker.styleRun || mWalker.styleRun->recordIndex == kNoRecord) return -1;
    return mWalker.styleRun->recordIndex;
}

std::uint32_t KVStyleRunIterator::GetSpanStyleBits() const {
    return KVStyleRun::StyleBitsOf(mWalker.style ? *mWalker.style : TextEngine::StyleRecord{});
}

int KVStyleRunIterator::GetSpanTagNumber() const {
    return KVStyleRun::TagNumberOf(mWalker.style ? *mWalker.style : TextEngine::StyleRecord{});
}

const TextEngine::ParagraphRecord& KVStyleRunIterator::GetSpanParagraph() const {
    // Static, so the returned reference stays valid when the walker has no paragraph.
    static const TextEngine::ParagraphRecord kNone{};
    return mWalker.paragraph ? *mWalker.paragraph : kNone;
}

const KVStyleRun* KVStyleRunIterator::CurrentRun() {
    const std::int64_t start = mWalker.styleRunStart;
    if (start >= mRange.end) return nullptr;
    const std::int64_t end = mWalker.nextStyleRun ? mWalker.nextStyleRunStart : mWalker.textLength;
    const TextEngine::StyleRecord style = mWalker.style ? *mWalker.style : TextEngine::StyleRecord{};
    const TextEngine::ParagraphRecord paragraph =
        mWalker.paragraph ? *mWalker.paragraph : TextEngine::ParagraphRecord{};
    mRun.emplace(start, end, mRange.end, style, paragraph);
    return &*mRun;
}
