/*
 * Resolves positions, ranges and run snaps against the one text the manager was given with
 * SetText. Each method asserts that this text is set and then leaves the answer to it. Snapping
 * first picks an offset from the run's current range, then replaces that range with the text's
 * paragraph at the offset.
 */
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"

#include "Common/Core/KVException.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paragraphs/KVAbstractParagraphRun.h"
#include "FolioText/Text/KVFolioText.h"

KVAbstractParagraphDataMgr::~KVAbstractParagraphDataMgr() = default;

namespace {

// Where the paragraph of the run is looked up.
int SnapPosition(const KVAbstractParagraphRun& run, KVAbstractParagraphDataMgr::SnapAt at, int delta,
                 int position) {
    if (at == KVAbstractParagraphDataMgr::SnapAt::kPosition) return position;
    const KVGenericRange<int>& range = run.GetRange();
    // A non-empty run 10..20 with an edit of 3 at 10 is looked up at 13, because its own text now
    // starts there.
    if (range.start != position) return range.start;
    // An empty run at the change stays where it is.
    return range.IsEmpty() ? range.start : range.start + delta;
}

}  // namespace

void KVAbstractParagraphDataMgr::SnapRunToParagraph(KVAbstractParagraphRun& run, SnapAt at, int delta,
                                                    int position) const {
    KV_ASSERT(mText);
    run.SetRange(mText->GetParagraphRange(SnapPosition(run, at, delta, position)));
}

int KVAbstractParagraphDataMgr::ResolveOffset(const KVPositionSpec& position) const {
    KV_ASSERT(mText);
    return mText->GetOffset(position);
}

KVGenericRange<int> KVAbstractParagraphDataMgr::ResolveRange(const KVRangeSpec& range) const {
    KV_ASSERT(mText);
    return mText->GetRange(range);
}

int KVAbstractParagraphDataMgr::GetTextLength() const {
    KV_ASSERT(mText);
    return mText->GetTextLength();
}
