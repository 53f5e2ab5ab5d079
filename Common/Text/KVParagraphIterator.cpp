#include "Common/Text/KVParagraphIterator.h"

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextInterface.h"

namespace {

// The paragraph, with its carriage return, of a caret at the offset.
KVGenericRange<int> ParagraphAt(KVTextInterface& text, int offset) {
    return text.GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(offset)));
}

}  // namespace

KVParagraphIterator::KVParagraphIterator(KVTextInterface& text, const KVGenericRange<int>& paragraph,
                                         bool atEnd)
    : mImp(std::make_shared<KVParagraphIteratorImp>()) {
    mImp->paragraph = paragraph;
    mImp->text = &text;
    mImp->atEnd = atEnd;
}

KVParagraphIterator KVParagraphIterator::Begin(KVTextInterface& text, const KVPositionSpec* position) {
    const int offset = position ? text.GetOffset(*position) : 0;
    return KVParagraphIterator(text, ParagraphAt(text, offset), false);
}

KVParagraphIterator KVParagraphIterator::End(KVTextInterface& text) {
    return KVParagraphIterator(text, ParagraphAt(text, 0), true);
}

KVParagraphIterator& KVParagraphIterator::operator++() {
    KVParagraphIteratorImp& imp = *mImp;
    const KVGenericRange<int> current = imp.paragraph;
    if (current.end >= imp.text->GetRange(kDocumentRangeSpec).end) imp.atEnd = true;
    imp.paragraph = ParagraphAt(*imp.text, current.end);
    // A paragraph that does not lie beyond the current one would repeat forever: the walk ends.
    if (imp.paragraph.end <= current.end) imp.atEnd = true;
    return *this;
}

bool KVParagraphIterator::operator==(const KVParagraphIterator& other) const {
    if (mImp->atEnd || other.mImp->atEnd) return mImp->atEnd == other.mImp->atEnd;
    return mImp->paragraph == other.mImp->paragraph;
}

// The paragraphs come in order, each beyond the one before, so a paragraph's index is its place
// in one walk from the start.
KVGenericRange<int> GetParagraphRangeByIndex(KVTextInterface& text, int n) {
    if (n < 0) return {};
    const KVParagraphIterator end = KVParagraphIterator::End(text);
    int index = 0;
    for (KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr); it != end; ++it, ++index) {
        if (index == n) return *it;
    }
    return {};
}
