// Editing of a text object: typing, replacing and deleting ranges, each one undoable step.

#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/core/TEGeometry.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/select/TESelection.h"

using namespace TextEngine;

namespace {

// Undo group action ids of the edits.
constexpr int kTypingAction = 1;
// DeleteText opens its group with this id even when it runs inside the typing group of SetText.
constexpr int kDeleteAction = 2;

// Whether the range touches the selection (a caret touches a range it stands in or at an end of).
bool TouchesSelection(KVGenericRange<int> range, KVGenericRange<int> selection) {
    // Both comparisons include the ends: a caret at 5 touches the range 5 to 9, a selection from
    // 10 to 12 does not.
    return selection.start <= range.end && range.start <= selection.end;
}

}  // namespace

// ---- Typing and replacing ----------------------------------------------------------------

void KVFolioText::TypeText(const KVString& text) {
    const std::u16string units = text.ToUTF16();
    // Empty text returns before the undo group opens, so it leaves no undo step and posts nothing.
    if (units.empty()) return;
    const KVUndoScope group(&mUndoable, kTypingAction);
    mUndoable.PrepareUndo(KVFolioUndo::kTypedText, &units);
    InsertAt(units, -1, kInsertBulk);
    // Announced whatever the engine answers about drawing: text went in.
    PostEditNotification(kTextChanged);
}

// Deletes the range and inserts the text at its start under one outer undo group. A selection that
// starts elsewhere is put back afterwards, moved along if it lay behind the insertion.
void KVFolioText::SetText(const KVString& text, const KVRangeSpec& spec) {
    const KVUndoScope group(&mUndoable, kTypingAction);
    const KVGenericRange<int> range = ResolveRange(spec);
    if (range.IsUnresolved()) return;
    // DeleteText may leave the paragraph's last character in place (see GetRangeToDelete); the new
    // text then goes in before it.
    if (!range.IsEmpty()) DeleteText(KVRangeSpec(range));
    const std::u16string units = text.ToUTF16();
    // Nothing is left to announce here: if there was text to delete, DeleteText has posted its own
    // notifications.
    if (units.empty()) return;
    const int start = range.start;
    const int length = static_cast<int>(units.size());
    // Read after the deletion, so its offsets already belong to the shortened text.
    KVGenericRange<int> selection = GetSelection();
    if (selection.start != start) SelectForEdit({start, start});
    InsertWithUndo(units, start);
    if (selection.start != start) {
        // With 3 units inserted at 4, a selection from 10 to 12 becomes 13 to 15. One that starts
        // before 4 gets its old offsets back.
        if (start < selection.start) selection = {selection.start + length, selection.end + length};
        SelectForEdit(selection);
    }
    PostEditNotification(kTextChanged);
}

// Records the place and length, then inserts. The caller opens the undo group and posts the
// notification.
void KVFolioText::InsertWithUndo(const std::u16string& units, int start) {
    int length = static_cast<int>(units.size());
    mUndoable.PrepareUndo(KVFolioUndo::kInsertionStart, &start);
    mUndoable.PrepareUndo(KVFolioUndo::kInsertionLength, &length);
    mUndoable.PrepareUndo(KVFolioUndo::kInsertionEnd, nullptr);
    InsertAt(units, start, kInsertBulk);
}

// Inserts at the range's start and deletes nothing. Unlike SetText, it records no undo, posts no
// notification and leaves the selection to the engine.
void KVFolioText::InsertTextAt(const KVString& text, const KVRangeSpec& range) {
    const KVGenericRange<int> resolved = ResolveRange(range);
    if (resolved.IsUnresolved()) return;
    const std::u16string units = text.ToUTF16();
    InsertText(GetEngineRef(), units.data(), static_cast<std::int64_t>(units.size()), resolved.start,
               kInsertBulk, 0, 0);
}

void KVFolioText::InsertAt(const std::u16string& units, std::int64_t position, std::int64_t mode) {
    InsertText(GetEngineRef(), units.data(), static_cast<std::int64_t>(units.size()), position, mode, 0,
               GetEditDrawMode());
}

// ---- Deleting ----------------------------------------------------------------------------

KVGenericRange<int> KVFolioText::GetRangeToDelete(KVGenericRange<int> range) {
    const auto [start, end] = range;
    // A single unit is deleted as asked, so a paragraph break can be removed by itself. A range
    // reaching the text's end is not shortened either.
    if (end - start <= 1 || end >= GetTextSize()) return range;
    const bool endsParagraph = GetParagraphRange(end - 1).end == end;
    const bool startsParagraph = GetParagraphRange(start).start == start;
    // Keeps the break when the range starts inside a paragraph and ends with one, so the next
    // paragraph is not joined on. With paragraphs at 0 to 6 and 6 to 12, deleting 3 to 6 removes 3
    // to 5, while 0 to 6 goes whole.
    if (endsParagraph && !startsParagraph) return {start, end - 1};
    return range;
}

void KVFolioText::DeleteText(const KVRangeSpec& spec) {
    const KVGenericRange<int> resolved = ResolveRange(spec);
    if (resolved.IsEmpty()) return;
    const KVUndoScope group(&mUndoable, kDeleteAction);
    const KVGenericRange<int> range = GetRangeToDelete(resolved);
    // Asked before the removal, because afterwards neither the range nor the selection has its old
    // offsets.
    const bool touchedSelection = TouchesSelection(range, GetSelection());
    RemoveRangeWithUndo(range);
    if (touchedSelection) PostEditNotification(kSelectionChanged);
    PostEditNotification(kTextChanged);
    PostEditNotification(kMaxScrollMayHaveChanged);
}

// Takes the range as it is, without shortening it. The records are prepared while the characters
// are still there; the undo group and the notifications are the caller's.
void KVFolioText::RemoveRangeWithUndo(KVGenericRange<int> range) {
    int start = range.start;
    int end = range.end;
    mUndoable.PrepareUndo(KVFolioUndo::kDeletionStart, &start);
    mUndoable.PrepareUndo(KVFolioUndo::kDeletionEndOffset, &end);
    mUndoable.PrepareUndo(KVFolioUndo::kDeletionEnd, nullptr);
    RemoveRange(KVRangeSpec(range));
}

// The bare deletion, with no undo record and no notification.
void KVFolioText::RemoveRange(const KVRangeSpec& spec) {
    const KVGenericRange<int> range = ResolveRange(spec);
    const OffsetRange engineRange{range.start, range.end};
    DeleteRanges(GetEngineRef(), &engineRange, GetEditDrawMode());
}

// For offset 9 in a paragraph from 6 to 12 the answer is 3.
int KVFolioText::GetOffsetInParagraph(const KVPositionSpec& position) {
    const int offset = GetOffset(position);
    return offset - GetParagraphRange(offset).start;
}

// ---- Helpers -----------------------------------------------------------------------------

std::int64_t KVFolioText::GetEditDrawMode() const {
    return GetDrawMode(1);
}

// Sets the engine's selection directly and posts nothing itself.
void KVFolioText::SelectForEdit(KVGenericRange<int> range) {
    TextEngine::SetSelection(GetEngineRef(), range.start, range.end, 0, SelectionRedraw::kYes);
}

void KVFolioText::PostEditNotification(const char* name) {
    KVNotificationCenter::GetInstance().PostNotification(name, GetSubjectSender());
}
