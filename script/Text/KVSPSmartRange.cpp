/*
 * Reads the elements around a range and reshapes a selection that begins in a cue or a
 * parenthetical and ends below it, before a key replaces it. Adjust chooses by the type at the
 * end: dialogue can lead to ExtendOverCue, a parenthetical leads to TrimParentheses, and these two
 * may call each other. Both change mRange in place; ExtendOverCue may also delete text, so
 * paragraph bounds are looked up anew afterwards.
 */
#include "script/Text/KVSPSmartRange.h"

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "script/Elements/KVElement.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

using Range = KVGenericRange<int>;
namespace Types = KVElementTypes;

KVElementTypeID TypeOf(const KVElement* element) {
    return element ? element->GetTypeID() : Types::kInvalid;
}

}  // namespace

KVSPSmartRange::KVSPSmartRange(KVScript& script)
    : mScript(script), mRange(script.GetText()->GetSelection()) {}

KVSPSmartRange::KVSPSmartRange(KVScript& script, const KVRangeSpec& range)
    : mScript(script), mRange(script.GetText()->ResolveRange(range)) {}

KVSPText& KVSPSmartRange::Text() const {
    return *mScript.GetText();
}

Range KVSPSmartRange::WholeParagraphAt(int offset) const {
    return Text().GetParagraphRange(offset);
}

bool KVSPSmartRange::StartsWithReturn() const {
    return !mRange.IsEmpty() && Text().GetCharacter(mRange.start) == u'\r';
}

bool KVSPSmartRange::EndsWithReturn() const {
    return !mRange.IsEmpty() && Text().GetCharacter(mRange.end - 1) == u'\r';
}

int KVSPSmartRange::EndElementOffset() const {
    // A range 10 to 15 over "ANNA" and its return ends at 15, where the next paragraph starts; 14
    // still lies in the cue.
    return EndsWithReturn() ? mRange.end - 1 : mRange.end;
}

const KVElement* KVSPSmartRange::GetElementAtStart() const {
    return mScript.GetElementAt(KVPositionSpec(mRange.start));
}

const KVElement* KVSPSmartRange::GetElementAtEnd() const {
    return mScript.GetElementAt(KVPositionSpec(EndElementOffset()));
}

const KVElement* KVSPSmartRange::GetElementAfterEnd() const {
    const Range paragraph = WholeParagraphAt(mRange.end);
    if (paragraph.end >= Text().GetTextLength()) return nullptr;
    return mScript.GetElementAt(KVPositionSpec(paragraph.end + 1));
}

KVElementTypeID KVSPSmartRange::TypeAtStart() const {
    return TypeOf(GetElementAtStart());
}

KVElementTypeID KVSPSmartRange::TypeAtEnd() const {
    return TypeOf(GetElementAtEnd());
}

KVElementTypeID KVSPSmartRange::TypeAfterEnd() const {
    return TypeOf(GetElementAfterEnd());
}

bool KVSPSmartRange::StartsInCue() const {
    return TypeAtStart() == Types::kCharacter && !StartsWithReturn();
}

bool KVSPSmartRange::ContainsType(KVElementTypeID type) const {
    const int last = WholeParagraphAt(mRange.end).start;
    for (int at = WholeParagraphAt(mRange.start).start;; at = WholeParagraphAt(at).end) {
        if (mScript.GetElementTypeAt(KVPositionSpec(at)) == type) return true;
        // The second test stops the walk when a paragraph's end does not move past its start.
        if (at >= last || WholeParagraphAt(at).end <= at) return false;
    }
}

void KVSPSmartRange::Adjust() {
    const KVElementTypeID type = TypeAtEnd();
    if (EndsWithReturn()) return;
    if (type == Types::kDialogue) {
        if (StartsInCue() || TypeAtStart() == Types::kParenthetical) ExtendOverCue();
    } else if (type == Types::kParenthetical) {
        TrimParentheses();
    }
}

void KVSPSmartRange::TrimParentheses() {
    if (StartsInCue() &&
        (TypeAfterEnd() == Types::kDialogue || mRange.end < WholeParagraphAt(mRange.end).end - 1))
        ExtendOverCue();
    // Asked afresh, since ExtendOverCue may have moved the start from the cue into the
    // parenthetical.
    if (TypeAtStart() != Types::kParenthetical) return;
    const Range first = WholeParagraphAt(mRange.start);
    const Range last = WholeParagraphAt(mRange.end);
    const bool fromParagraphStart = mRange.start == first.start;
    // A selection of everything up to the return keeps both parentheses, so the key replaces them
    // too.
    if (fromParagraphStart && mRange.end >= last.end - 1) return;
    // Leaves the closing parenthesis out. For "(quietly)" at 50 the return is at 59: a selection
    // 53 to 59 becomes 53 to 58. One of 50 to 55 becomes 51 to 55 by the next step.
    if (mRange.end + 1 == last.end && first.end >= 2 && Text().GetCharacter(first.end - 2) == u')')
        mRange.end = last.end - 2;
    if (fromParagraphStart && Text().GetCharacter(mRange.start) == u'(') ++mRange.start;
}

void KVSPSmartRange::ExtendOverCue() {
    const Range cue = WholeParagraphAt(mRange.start);
    // The selection starts inside the cue's text: the speech part is deleted here and the range
    // shrinks to the cue. With "ANNA" at 10 and its speech from 15, a selection 12 to 20 ends as
    // 12 to 14, so the key replaces "NA" and the cue keeps its return.
    if (mRange.start != cue.start && mRange.start != cue.end - 1) {
        const Range extended =
            Text().ResolveRange(KVSmartExtendRangeSpec(KVRangeSpec(cue.end, mRange.end), false));
        int from = cue.end;
        if (TypeAtEnd() == Types::kParenthetical && Text().GetCharacter(cue.end) == u'(') ++from;
        if (extended.end > from) DeleteWithUndo({from, extended.end});
        // The old end lay in the deleted text, so the end is taken from the start's paragraph,
        // just before its return.
        mRange.end = WholeParagraphAt(mRange.start).end - 1;
        if (TypeAtEnd() == Types::kParenthetical) TrimParentheses();
        return;
    }
    // The selection starts at the cue's first character or at its return, and the speech is
    // selected in part: the cue is dropped from the range, so 10 to 20 becomes 15 to 20.
    if (mRange.end < WholeParagraphAt(mRange.end).end - 1)
        mRange.start = WholeParagraphAt(mRange.end).start;
    else if (TypeAtEnd() == Types::kParenthetical)
        mRange.start = WholeParagraphAt(mRange.start).end - 1;
}

void KVSPSmartRange::DeleteWithUndo(Range range) {
    KVSPText& text = Text();
    // The preparations come before the removal, while the offsets still name the text to be
    // deleted.
    text.PrepareUndo(KVFolioUndo::kDeletionStart, &range.start);
    text.PrepareUndo(KVFolioUndo::kDeletionEndOffset, &range.end);
    text.PrepareUndo(KVFolioUndo::kDeletionEnd, nullptr);
    text.RemoveRange(KVRangeSpec(range));
}
