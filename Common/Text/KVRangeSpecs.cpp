#include "Common/Text/KVRangeSpecs.h"

#include "Common/Text/KVRangeSpecAccessor.h"

namespace {

// NewInstance for the kinds: a default object of the same class.
template <class T>
std::unique_ptr<KVRangeSpec> MakeDefault() {
    return std::make_unique<T>();
}

KVGenericRange<int> Caret(int offset) {
    return {offset, offset};
}

}  // namespace

// ---- Kinds resolved by one accessor query ----

KVGenericRange<int> KVSelectionRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    return accessor.GetSelection();
}

std::unique_ptr<KVRangeSpec> KVSelectionRangeSpec::NewInstance() const {
    return MakeDefault<KVSelectionRangeSpec>();
}

KVGenericRange<int> KVDocumentRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    return {0, accessor.GetDocumentRange().end};
}

std::unique_ptr<KVRangeSpec> KVDocumentRangeSpec::NewInstance() const {
    return MakeDefault<KVDocumentRangeSpec>();
}

KVGenericRange<int> KVVisibleRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    return accessor.GetVisibleRange();
}

std::unique_ptr<KVRangeSpec> KVVisibleRangeSpec::NewInstance() const {
    return MakeDefault<KVVisibleRangeSpec>();
}

KVGenericRange<int> KVPageRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    return accessor.GetPageRange(mPage);
}

std::unique_ptr<KVRangeSpec> KVPageRangeSpec::NewInstance() const {
    return MakeDefault<KVPageRangeSpec>();
}

void KVPageRangeSpec::CopyTo(KVRangeSpec* target) const {
    KVRangeSpec::CopyTo(target);
    CopyTarget(*this, target).mPage = mPage;
}

// ---- Ends of the selection ----

// The anchored end is the end the selection extends from; when the text gives no anchor (-1),
// the selection is taken as extended forward from its start.
KVGenericRange<int> KVAnchoredRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    const KVGenericRange<int> selection = KVSelectionRangeSpec().GetRange(accessor);
    const int anchor = accessor.GetSelectionAnchor();
    const bool anchoredAtEnd = anchor > selection.start;
    const int moving = anchoredAtEnd ? selection.start : selection.end;
    const int anchored = anchoredAtEnd ? selection.end : selection.start;
    return Caret(mWhich != kAnchoredEnd ? moving : anchored);
}

std::unique_ptr<KVRangeSpec> KVAnchoredRangeSpec::NewInstance() const {
    return MakeDefault<KVAnchoredRangeSpec>();
}

void KVAnchoredRangeSpec::CopyTo(KVRangeSpec* target) const {
    KVRangeSpec::CopyTo(target);
    CopyTarget(*this, target).mWhich = mWhich;
}

// ---- Text under a rectangle ----

// The corners are not reordered: a rectangle that runs backwards in the text gives start > end.
KVGenericRange<int> KVRectangleRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    const int start = accessor.GetOffsetFromPoint({mRect.x, mRect.y});
    if (mRect.width == 0 && mRect.height == 0) return Caret(start);
    const int end = accessor.GetOffsetFromPoint({mRect.x + mRect.width, mRect.y + mRect.height});
    return {start, end};
}

std::unique_ptr<KVRangeSpec> KVRectangleRangeSpec::NewInstance() const {
    return MakeDefault<KVRectangleRangeSpec>();
}

void KVRectangleRangeSpec::CopyTo(KVRangeSpec* target) const {
    KVRangeSpec::CopyTo(target);
    CopyTarget(*this, target).mRect = mRect;
}

// ---- Nested kinds with one-step rules ----

// Built directly rather than cloned from the shared selection specification, so that positions
// defined at start-up in other files do not depend on the order of static construction.
KVRangeSpecStartOrEnd::KVRangeSpecStartOrEnd() : KVNestedRangeSpec(KVSelectionRangeSpec()) {}

KVGenericRange<int> KVRangeSpecStartOrEnd::GetRange(KVRangeSpecAccessor& accessor) const {
    const KVGenericRange<int> inner = ResolveInner(accessor);
    return Caret(mWhich != kStart ? inner.end : inner.start);
}

std::unique_ptr<KVRangeSpec> KVRangeSpecStartOrEnd::NewInstance() const {
    return MakeDefault<KVRangeSpecStartOrEnd>();
}

void KVRangeSpecStartOrEnd::CopyTo(KVRangeSpec* target) const {
    KVNestedRangeSpec::CopyTo(target);
    CopyTarget(*this, target).mWhich = mWhich;
}

KVCharacterRangeSpec::KVCharacterRangeSpec() : KVNestedRangeSpec(KVSelectionRangeSpec()) {}

KVGenericRange<int> KVCharacterRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    const int start = ResolveInner(accessor).start;
    return {start, start + 1};
}

std::unique_ptr<KVRangeSpec> KVCharacterRangeSpec::NewInstance() const {
    return MakeDefault<KVCharacterRangeSpec>();
}

// Mode 1 drops the carriage return; the last paragraph of a text may have none.
KVGenericRange<int> KVParagraphRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    const KVGenericRange<int> paragraph = accessor.GetParagraphRange(ResolveInner(accessor).start);
    return mMode == kParagraphText ? TextOfParagraph(accessor, paragraph) : paragraph;
}

KVGenericRange<int> KVParagraphRangeSpec::TextOfParagraph(KVRangeSpecAccessor& accessor,
                                                          KVGenericRange<int> paragraph) {
    const int documentEnd = accessor.GetDocumentRange().end;
    if (paragraph.end != documentEnd) {
        paragraph.end -= 1;
    } else if (!paragraph.IsEmpty() && accessor.GetCharacter(paragraph.end - 1) == u'\r') {
        paragraph.end -= 1;
    }
    return paragraph;
}

std::unique_ptr<KVRangeSpec> KVParagraphRangeSpec::NewInstance() const {
    return MakeDefault<KVParagraphRangeSpec>();
}

void KVParagraphRangeSpec::CopyTo(KVRangeSpec* target) const {
    KVNestedRangeSpec::CopyTo(target);
    CopyTarget(*this, target).mMode = mMode;
}

KVGenericRange<int> KVWordRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    const KVGenericRange<int> inner = ResolveInner(accessor);
    const KVGenericRange<int> word = accessor.GetWordRange(inner.start);
    const bool isCaret = inner.end <= inner.start;
    const bool strictlyInside = inner.start > word.start && inner.end < word.end;
    if (mKeep && isCaret && !strictlyInside) return inner;
    return word;
}

std::unique_ptr<KVRangeSpec> KVWordRangeSpec::NewInstance() const {
    return MakeDefault<KVWordRangeSpec>();
}

void KVWordRangeSpec::CopyTo(KVRangeSpec* target) const {
    KVNestedRangeSpec::CopyTo(target);
    CopyTarget(*this, target).mKeep = mKeep;
}
