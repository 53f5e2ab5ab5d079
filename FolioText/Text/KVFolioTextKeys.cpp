/*
 * Turns key events into edits, caret moves and scrolling of a text object. CharTyped first lets
 * HandleKeyDown offer the key to HandleOwnKey, which tries the deletion keys and then the
 * navigation keys; a key still unhandled goes through TypeKey to the engine, unless it is a
 * function key or a Command combination other than an arrow. The steps share the text's selection
 * and change it as they go, so later steps read it again. Word and line edges come from range
 * specs resolved against the text.
 */
#include "FolioText/Text/KVFolioTextKeys.h"

#include <algorithm>
#include <string>

#include "Common/Events/KVEditingKeys.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/detail/KVFolioTextMembers.h"
#include "FolioText/Utils/KVEngineEmbedLookup.h"
#include "FolioText/Utils/KVFolioCharacters.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/TEScroll.h"
#include "engine/edit/TEInsertText.h"
#include "engine/select/TESelection.h"

using namespace TextEngine;

namespace {

// Undo group action ids of typed keys.
constexpr int kTypingAction = 1;
constexpr int kDeleteKeyAction = 2;
constexpr int kFwdDeleteKeyAction = 3;
// The word and line deletions below open their undo groups under this id too, not under those of
// the deletion keys.
constexpr int kMoveAction = 11;

// The engine's modifier word of an arrow key.
constexpr std::int64_t kShiftModifier = 0x1;
constexpr std::int64_t kCommandModifier = 0x200;

// The caret verb that shows the caret.
constexpr std::int64_t kShowCaret = 3;

bool IsDeletionKey(const KVKey& key) {
    return key.GetKeyCode() == KVKey::kDelete || key.GetKeyCode() == KVKey::kFwdDelete;
}

int UndoActionOf(const KVKey& key) {
    switch (key.GetKeyCode()) {
        case KVKey::kDelete:
            return kDeleteKeyAction;
        case KVKey::kFwdDelete:
            return kFwdDeleteKeyAction;
        default:
            return key.IsArrowKey() ? kMoveAction : kTypingAction;
    }
}

// Keys other than arrows pass no modifiers to the engine. The two bits combine, so Shift and
// Command together on an arrow give 0x201.
std::int64_t ModifiersOf(const KVKeyEvent& event) {
    if (!event.GetKey().IsArrowKey()) return 0;
    return (event.IsShiftDown() ? kShiftModifier : 0) | (event.IsCommandDown() ? kCommandModifier : 0);
}

}  // namespace

// ---- Typed keys --------------------------------------------------------------------------

void KVFolioText::CharTyped(KVKeyEvent& event) {
    HandleKeyDown(event);
    // The key is read only after HandleKeyDown, since the capitaliser called there is given the
    // event and may change its key.
    const KVKey key = event.GetKey();
    // A Command combination must not type its letter. Command with an arrow is let through because
    // the engine takes that modifier.
    const bool swallowed = key.IsFunctionKey() || (event.IsCommandDown() && !key.IsArrowKey());
    if (!event.IsHandled() && !swallowed) {
        // The group stays open for the whole of TypeKey, so replacing the selection and inserting
        // the characters fall within one group.
        const KVUndoScope group(&mUndoable, UndoActionOf(key));
        mMembers->keys.TypeKey(event);
        event.SetHandled();
    }
    // This and the caret call run for each key, including those already handled and those
    // swallowed.
    OnKeyHandled(event);
    DrawCaret(GetEngineRef(), kShowCaret);
}

void KVFolioTextKeys::TypeKey(const KVKeyEvent& event) {
    const KVKey key = event.GetKey();
    bool replaced = false;
    if (GetSelectionRangeCount(mText.GetEngineRef()) != 0 && !key.IsArrowKey()) {
        // The selection is narrowed before the undo step is prepared, so both the undo step and
        // the insertion below work with the range that will really be replaced. Arrow keys skip
        // this and leave the selection to the engine.
        mText.SelectForEdit(GetRangeToReplace(mText.GetSelection(), key));
        replaced = true;
        mText.OnCharacterTyped();
    }
    const std::string characters = key.GetCharacters();
    if (!key.IsArrowKey()) {
        // The size counts bytes, not characters: a single character that takes several bytes is
        // recorded as typed text, by the key's name.
        if (characters.size() <= 1) {
            mText.mUndoable.PrepareUndo(KVFolioUndo::kTypedKey, &key);
        } else {
            const std::u16string name = KVString(key.GetName()).ToUTF16();
            mText.mUndoable.PrepareUndo(KVFolioUndo::kTypedText, &name);
        }
    }
    const std::u16string units = KVString(characters).ToUTF16();
    if (!key.IsArrowKey()) mText.OnCharacterAboutToInsert();
    // Arrow keys go through this call as well, with their modifier word. The length passed is in
    // UTF-16 units, which can differ from the byte count tested above.
    InsertText(mText.GetEngineRef(), units.data(), static_cast<std::int64_t>(units.size()), -1, kInsertTyped,
               ModifiersOf(event), mText.GetEditDrawMode());
    if (!key.IsArrowKey()) mText.OnCharacterInserted();
    mText.UpdateAtSelection();
    if (replaced) mText.OnTextTyped();
    mText.TrackCaret();
    // An arrow changes no text, so it is reported as a selection change and a caret move. The
    // other keys report a text change.
    if (key.IsArrowKey()) {
        mText.PostEditNotification(KVFolioText::kSelectionChanged);
        mText.PostTextEvent(KVFolioText::kTextEventCaretMoved, KVFolioText::EventPosting::kHold);
    } else {
        mText.PostTextEvent(KVFolioText::kTextEventChangedAtSelection, KVFolioText::EventPosting::kHold);
        mText.PostEditNotification(KVFolioText::kTextChanged);
    }
}

KVGenericRange<int> KVFolioTextKeys::GetRangeToReplace(KVGenericRange<int> selection, const KVKey& key) {
    const auto [start, end] = selection;
    // A selection of at most one character, or one that reaches the end of the text, is replaced
    // as it stands.
    if (end - start <= 1 || end >= mText.GetTextSize()) return selection;
    // This tests whether the selection ends exactly at a paragraph's end. If a paragraph covers 0
    // to 6 and more text follows, typing over 2 to 6 replaces 2 to 5 and keeps the break at 5. A
    // deletion key over 0 to 6 takes the whole paragraph, but over 2 to 6 it also stops at 5.
    if (mText.GetParagraphRange(end - 1).end != end) return selection;
    const bool wholeParagraphs = mText.GetParagraphRange(start).start == start && IsDeletionKey(key);
    return wholeParagraphs ? selection : KVGenericRange<int>{start, end - 1};
}

// ---- Keys handled here -------------------------------------------------------------------

void KVFolioText::HandleKeyDown(KVKeyEvent& event) {
    // In a read-only text each key is marked handled here, so CharTyped types nothing, and the
    // navigation keys do not move the selection either.
    if (IsReadOnly()) {
        event.SetHandled();
        return;
    }
    // Taken before HandleOwnKey can move or delete the selection, so that the capitaliser gets the
    // one the key was pressed on.
    const KVGenericRange<int> selection = GetSelection();
    const bool handled = mMembers->keys.HandleOwnKey(event);
    // A Command key types nothing: capitalised, it would lose Command and type its letter.
    if (IsAutoCapitalize() && !event.IsCommandDown())
        mMembers->capitalizer.Capitalize(event, selection, GetParagraphRange(selection.start));
    if (handled) event.SetHandled();
}

KVFolioTextKeys& KVFolioText::GetKeys() {
    return mMembers->keys;
}

bool KVFolioTextKeys::HandleOwnKey(const KVKeyEvent& event) {
    return HandleDeletionKey(event) || HandleNavigationKey(event);
}

// The modified deletion keys are the shared editing-key table's: the word modifier deletes a
// word, the line modifier to the line's start or end; any other deletion key goes to the engine.
bool KVFolioTextKeys::HandleDeletionKey(const KVKeyEvent& event) {
    const KVKey key = event.GetKey();
    if (!IsDeletionKey(key)) return false;
    // Done before the action is looked up, so a plain deletion key, which returns false and goes
    // on to the engine, also removes the widened selection.
    ExtendSelectionForDeletion();
    switch (KVEditingKeys::ActionOf(event)) {
        case KVEditingKeys::Action::kDeleteWordBackward:
            DeleteWordBackward();
            return true;
        case KVEditingKeys::Action::kDeleteWordForward:
            DeleteWordForward();
            return true;
        case KVEditingKeys::Action::kDeleteToLineStart:
            DeleteToLineEdge(KVFolioText::Direction::kBackward);
            return true;
        case KVEditingKeys::Action::kDeleteToLineEnd:
            DeleteToLineEdge(KVFolioText::Direction::kForward);
            return true;
        default:
            return false;
    }
}

// A selection that ends the text with an embedded object just before its last character is
// deleted as it stands; any other is widened for clean spacing.
void KVFolioTextKeys::ExtendSelectionForDeletion() {
    const KVGenericRange<int> selection = mText.GetSelection();
    if (selection.IsEmpty()) return;
    const int size = mText.GetTextSize();
    // A selection longer than one character that ends at the text's end means the size is at least
    // 2. The earlier conditions therefore keep size - 2 from going negative in the search.
    const bool embedBeforeEnd =
        selection.end == size && selection.GetLength() > 1 &&
        KVFolioUtils::FindEmbedInRange(mText.GetEngineRef(), KVFolioUtils::SearchDirection::kForward,
                                       size - 2, size - 1)
            .object;
    if (embedBeforeEnd) return;
    mText.SelectForEdit(mText.ResolveRange(KVSmartExtendRangeSpec(KVRangeSpec(selection), false)));
}

bool KVFolioTextKeys::HandleNavigationKey(const KVKeyEvent& event) {
    const KVGenericRange<int> selection = mText.GetSelection();
    switch (event.GetKey().GetKeyCode()) {
        case KVKey::kUpArrow:
        case KVKey::kDownArrow:
            return HandleParagraphKey(event);
        case KVKey::kLeftArrow:
        case KVKey::kRightArrow:
            // With Shift or from a caret the engine moves or extends. Otherwise the arrow only
            // collapses the selection to an edge: 3 to 8 becomes 3 for the left arrow and 8 for
            // the right.
            if (event.IsShiftDown() || selection.IsEmpty()) return false;
            mText.SelectForEdit(event.GetKey().GetKeyCode() == KVKey::kLeftArrow
                                    ? KVGenericRange<int>{selection.start, selection.start}
                                    : KVGenericRange<int>{selection.end, selection.end});
            return true;
        case KVKey::kEsc:
            mText.SelectForEdit({selection.start, selection.start});
            return true;
        case KVKey::kHome:
        case KVKey::kEnd:
            return HandleLineKey(event);
        default:
            return false;
    }
}

// Command+Up goes to the start of the paragraph, or of the one before when already there;
// Command+Down to the start of the next paragraph (the end of the text in the last one).
bool KVFolioTextKeys::HandleParagraphKey(const KVKeyEvent& event) {
    if (!event.IsCommandDown()) return false;
    const KVGenericRange<int> selection = mText.GetSelection();
    if (event.GetKey().GetKeyCode() == KVKey::kUpArrow) {
        // With paragraphs starting at 0 and 6, a caret at 9 goes to 6. A caret already at 6 looks
        // up offset 5 and goes to 0, and a caret at 0 stays there.
        int target = mText.GetParagraphRange(selection.start).start;
        if (target == selection.start && target > 0) target = mText.GetParagraphRange(target - 1).start;
        mText.SelectForEdit(event.IsShiftDown() ? KVGenericRange<int>{target, selection.end}
                                                : KVGenericRange<int>{target, target});
        return true;
    }
    // The search starts from the selection's end, so repeated Shift presses grow it paragraph by
    // paragraph: with paragraphs 0 to 6 and 6 to 12, a selection of 0 to 6 becomes 0 to 12.
    int target = mText.GetParagraphRange(selection.end).end;
    if (target < mText.GetTextSize()) target = mText.GetParagraphRange(target).start;
    mText.SelectForEdit(event.IsShiftDown() ? KVGenericRange<int>{selection.start, target}
                                            : KVGenericRange<int>{target, target});
    return true;
}

bool KVFolioTextKeys::HandleLineKey(const KVKeyEvent& event) {
    const bool home = event.GetKey().GetKeyCode() == KVKey::kHome;
    // With this setting off, Home and End only scroll the view. The selection stays where it is,
    // and the key still counts as used.
    if (!KMNavigationKeyHandlerFactory::ReadNavigationKeysMimicWord()) {
        TextEngine::ScrollByUnits(mText.GetEngineRef(), kScrollNone, home ? kScrollHome : kScrollEnd,
                                  mText.GetEditDrawMode());
        return true;
    }
    const KVGenericRange<int> selection = mText.GetSelection();
    const bool shift = event.IsShiftDown();
    if (event.IsCommandDown()) {
        const int size = mText.GetTextSize();
        if (home) {
            mText.SelectForEdit({0, shift ? selection.end : 0});
        } else {
            mText.SelectForEdit({shift ? selection.start : size, size});
        }
        return true;
    }
    // Home works from the line holding the selection's start and End from the line holding its
    // end, so a selection over several lines goes to its outer edges. With Shift the opposite end
    // stays fixed.
    if (home) {
        const int lineStart = mText.ResolveRange(KVLineRangeSpec(KVRangeSpec(selection.start))).start;
        mText.SelectForEdit({lineStart, shift ? selection.end : lineStart});
    } else {
        const int lineEnd = mText.ResolveRange(KVLineRangeSpec(KVRangeSpec(selection.end))).end;
        mText.SelectForEdit({shift ? selection.start : lineEnd, lineEnd});
    }
    return true;
}

// ---- Word deletion -----------------------------------------------------------------------

void KVFolioTextKeys::DeleteWordBackward() {
    const KVUndoScope group(&mText.mUndoable, kMoveAction);
    const KVGenericRange<int> selection = mText.GetSelection();
    int position = selection.start;
    if (position > 0) {
        // Spaces are told by ICU: the units are UTF-16, outside any C library class table.
        do {
            --position;
        } while (position > 0 &&
                 !KVFolioUtils::IsUnitOfClass(mText.GetCharacter(position), KVFolioUtils::kClassSpace));
        // Steps back onto the word's first character, unless the scan moved only one place. In
        // "one two" with the caret at 7 the scan stops on the space at 3, so position becomes 4
        // and 4 to 7 is deleted. With a space directly before the caret, position stays on that
        // space.
        if (position != selection.start - 1) ++position;
    }
    // Deleting up to the selection's end removes a highlighted selection together with the word
    // before it.
    mText.DeleteText(KVRangeSpec(GetWordStart(position), selection.end));
}

void KVFolioTextKeys::DeleteWordForward() {
    const KVUndoScope group(&mText.mUndoable, kMoveAction);
    const KVGenericRange<int> selection = mText.GetSelection();
    KVGenericRange<int> word = GetWordAround(selection.end);
    // A word that starts before the selection's end means the position is not at a word's start,
    // so the lookup is repeated one character further on. The size test keeps that offset inside
    // the text.
    if (word.start < selection.end && selection.end + 1 < mText.GetTextSize()) {
        if (mText.GetCharacter(selection.end + 1) == u'\r') {
            word.end = selection.start + 1;
        } else {
            word = GetWordAround(selection.end + 1);
        }
    }
    const KVGenericRange<int> extended = mText.ResolveRange(KVSmartExtendRangeSpec(KVRangeSpec(word), false));
    // Only the end of the widened range is used. The start stays where the selection began, so
    // nothing before it is deleted.
    mText.SelectForEdit({selection.start, extended.end});
    mText.DeleteText(KVRangeSpec(mText.GetSelection()));
}

// A selection goes as it stands; from a caret the text up to the edge of its laid-out line, or
// the one character beyond the caret when it stands at that edge already.
void KVFolioTextKeys::DeleteToLineEdge(KVFolioText::Direction direction) {
    const KVUndoScope group(&mText.mUndoable, kMoveAction);
    const KVGenericRange<int> selection = mText.GetSelection();
    if (!selection.IsEmpty()) {
        mText.DeleteText(KVRangeSpec(selection));
        return;
    }
    const int caret = selection.start;
    const KVGenericRange<int> line = mText.ResolveRange(KVLineRangeSpec(KVRangeSpec(caret)));
    KVGenericRange<int> doomed = direction == KVFolioText::Direction::kBackward
                                     ? KVGenericRange<int>{line.start, caret}
                                     : KVGenericRange<int>{caret, line.end};
    if (doomed.IsEmpty()) {
        // With a line from 10 to 20, Backward from a caret at 10 finds nothing on the line and
        // takes 9 to 10 instead. The clamps keep the range inside the text.
        doomed = direction == KVFolioText::Direction::kBackward
                     ? KVGenericRange<int>{std::max(caret - 1, 0), caret}
                     : KVGenericRange<int>{caret, std::min(caret + 1, mText.GetTextSize())};
    }
    // The range is still empty at the very start or end of the text, and then nothing is deleted.
    if (!doomed.IsEmpty()) mText.DeleteText(KVRangeSpec(doomed));
}

int KVFolioTextKeys::GetWordStart(int offset) {
    return GetWordAround(offset).start;
}

// Both word deletions take their word edges from here, so a change to the spec affects them alike.
KVGenericRange<int> KVFolioTextKeys::GetWordAround(int offset) {
    return mText.ResolveRange(KVWordRangeSpec(KVRangeSpec(offset), false));
}
