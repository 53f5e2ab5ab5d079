// Keys of a text object: typed keys, the navigation and editing keys it handles itself and word
// deletion; sentence capitalisation is the text's KVFolioTextCapitalizer.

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

std::int64_t ModifiersOf(const KVKeyEvent& event) {
    if (!event.GetKey().IsArrowKey()) return 0;
    return (event.IsShiftDown() ? kShiftModifier : 0) | (event.IsCommandDown() ? kCommandModifier : 0);
}

}  // namespace

// ---- Typed keys --------------------------------------------------------------------------

void KVFolioText::CharTyped(KVKeyEvent& event) {
    HandleKeyDown(event);
    const KVKey key = event.GetKey();
    const bool swallowed = key.IsFunctionKey() || (event.IsCommandDown() && !key.IsArrowKey());
    if (!event.IsHandled() && !swallowed) {
        const KVUndoScope group(&mUndoable, UndoActionOf(key));
        TypeKey(event);
        event.SetHandled();
    }
    OnKeyHandled(event);
    DrawCaret(GetEngineRef(), kShowCaret);
}

void KVFolioText::TypeKey(const KVKeyEvent& event) {
    const KVKey key = event.GetKey();
    bool replaced = false;
    if (GetSelectionRangeCount(GetEngineRef()) != 0 && !key.IsArrowKey()) {
        SelectForEdit(GetRangeToReplace(GetSelection(), key));
        replaced = true;
        OnCharacterTyped();
    }
    const std::string characters = key.GetCharacters();
    if (!key.IsArrowKey()) {
        if (characters.size() <= 1) {
            mUndoable.PrepareUndo(KVFolioUndo::kTypedKey, &key);
        } else {
            const std::u16string name = KVString(key.GetName()).ToUTF16();
            mUndoable.PrepareUndo(KVFolioUndo::kTypedText, &name);
        }
    }
    const std::u16string units = KVString(characters).ToUTF16();
    if (!key.IsArrowKey()) OnCharacterAboutToInsert();
    InsertText(GetEngineRef(), units.data(), static_cast<std::int64_t>(units.size()), -1, kInsertTyped,
               ModifiersOf(event), GetEditDrawMode());
    if (!key.IsArrowKey()) OnCharacterInserted();
    UpdateAtSelection();
    if (replaced) OnTextTyped();
    TrackCaret();
    if (key.IsArrowKey()) {
        PostEditNotification(kSelectionChanged);
        PostTextEvent(kTextEventCaretMoved, EventPosting::kHold);
    } else {
        PostTextEvent(kTextEventChangedAtSelection, EventPosting::kHold);
        PostEditNotification(kTextChanged);
    }
}

KVGenericRange<int> KVFolioText::GetRangeToReplace(KVGenericRange<int> selection, const KVKey& key) {
    const auto [start, end] = selection;
    if (end - start <= 1 || end >= GetTextSize()) return selection;
    if (GetParagraphRange(end - 1).end != end) return selection;
    const bool wholeParagraphs = GetParagraphRange(start).start == start && IsDeletionKey(key);
    return wholeParagraphs ? selection : KVGenericRange<int>{start, end - 1};
}

// ---- Keys handled here -------------------------------------------------------------------

void KVFolioText::HandleKeyDown(KVKeyEvent& event) {
    if (IsReadOnly()) {
        event.SetHandled();
        return;
    }
    const KVGenericRange<int> selection = GetSelection();
    const bool handled = HandleDeletionKey(event) || HandleNavigationKey(event);
    // A Command key types nothing: capitalised, it would lose Command and type its letter.
    if (IsAutoCapitalize() && !event.IsCommandDown())
        mMembers->capitalizer.Capitalize(event, selection, GetParagraphRange(selection.start));
    if (handled) event.SetHandled();
}

// The modified deletion keys are the shared editing-key table's: the word modifier deletes a
// word, the line modifier to the line's start or end; any other deletion key goes to the engine.
bool KVFolioText::HandleDeletionKey(const KVKeyEvent& event) {
    const KVKey key = event.GetKey();
    if (!IsDeletionKey(key)) return false;
    ExtendSelectionForDeletion();
    switch (KVEditingKeys::ActionOf(event)) {
        case KVEditingKeys::Action::kDeleteWordBackward:
            DeleteWordBackward();
            return true;
        case KVEditingKeys::Action::kDeleteWordForward:
            DeleteWordForward();
            return true;
        case KVEditingKeys::Action::kDeleteToLineStart:
            DeleteToLineEdge(Direction::kBackward);
            return true;
        case KVEditingKeys::Action::kDeleteToLineEnd:
            DeleteToLineEdge(Direction::kForward);
            return true;
        default:
            return false;
    }
}

// A selection that ends the text with an embedded object just before its last character is
// deleted as it stands; any other is widened for clean spacing.
void KVFolioText::ExtendSelectionForDeletion() {
    const KVGenericRange<int> selection = GetSelection();
    if (selection.IsEmpty()) return;
    const int size = GetTextSize();
    const bool embedBeforeEnd =
        selection.end == size && selection.GetLength() > 1 &&
        KVFolioUtils::FindEmbedInRange(GetEngineRef(), KVFolioUtils::SearchDirection::kForward, size - 2,
                                       size - 1)
            .object;
    if (embedBeforeEnd) return;
    SelectForEdit(ResolveRange(KVSmartExtendRangeSpec(KVRangeSpec(selection), false)));
}

bool KVFolioText::HandleNavigationKey(const KVKeyEvent& event) {
    const KVGenericRange<int> selection = GetSelection();
    switch (event.GetKey().GetKeyCode()) {
        case KVKey::kUpArrow:
        case KVKey::kDownArrow:
            return HandleParagraphKey(event);
        case KVKey::kLeftArrow:
        case KVKey::kRightArrow:
            if (event.IsShiftDown() || selection.IsEmpty()) return false;
            SelectForEdit(event.GetKey().GetKeyCode() == KVKey::kLeftArrow
                              ? KVGenericRange<int>{selection.start, selection.start}
                              : KVGenericRange<int>{selection.end, selection.end});
            return true;
        case KVKey::kEsc:
            SelectForEdit({selection.start, selection.start});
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
bool KVFolioText::HandleParagraphKey(const KVKeyEvent& event) {
    if (!event.IsCommandDown()) return false;
    const KVGenericRange<int> selection = GetSelection();
    if (event.GetKey().GetKeyCode() == KVKey::kUpArrow) {
        int target = GetParagraphRange(selection.start).start;
        if (target == selection.start && target > 0) target = GetParagraphRange(target - 1).start;
        SelectForEdit(event.IsShiftDown() ? KVGenericRange<int>{target, selection.end}
                                          : KVGenericRange<int>{target, target});
        return true;
    }
    int target = GetParagraphRange(selection.end).end;
    if (target < GetTextSize()) target = GetParagraphRange(target).start;
    SelectForEdit(event.IsShiftDown() ? KVGenericRange<int>{selection.start, target}
                                      : KVGenericRange<int>{target, target});
    return true;
}

bool KVFolioText::HandleLineKey(const KVKeyEvent& event) {
    const bool home = event.GetKey().GetKeyCode() == KVKey::kHome;
    if (!KMNavigationKeyHandlerFactory::ReadNavigationKeysMimicWord()) {
        TextEngine::ScrollByUnits(GetEngineRef(), kScrollNone, home ? kScrollHome : kScrollEnd,
                                  GetEditDrawMode());
        return true;
    }
    const KVGenericRange<int> selection = GetSelection();
    const bool shift = event.IsShiftDown();
    if (event.IsCommandDown()) {
        const int size = GetTextSize();
        if (home) {
            SelectForEdit({0, shift ? selection.end : 0});
        } else {
            SelectForEdit({shift ? selection.start : size, size});
        }
        return true;
    }
    if (home) {
        const int lineStart = ResolveRange(KVLineRangeSpec(KVRangeSpec(selection.start))).start;
        SelectForEdit({lineStart, shift ? selection.end : lineStart});
    } else {
        const int lineEnd = ResolveRange(KVLineRangeSpec(KVRangeSpec(selection.end))).end;
        SelectForEdit({shift ? selection.start : lineEnd, lineEnd});
    }
    return true;
}

// ---- Word deletion -----------------------------------------------------------------------

void KVFolioText::DeleteWordBackward() {
    const KVUndoScope group(&mUndoable, kMoveAction);
    const KVGenericRange<int> selection = GetSelection();
    int position = selection.start;
    if (position > 0) {
        // Spaces are told by ICU: the units are UTF-16, outside any C library class table.
        do {
            --position;
        } while (position > 0 &&
                 !KVFolioUtils::IsUnitOfClass(GetCharacter(position), KVFolioUtils::kClassSpace));
        if (position != selection.start - 1) ++position;
    }
    DeleteText(KVRangeSpec(GetWordStart(position), selection.end));
}

void KVFolioText::DeleteWordForward() {
    const KVUndoScope group(&mUndoable, kMoveAction);
    const KVGenericRange<int> selection = GetSelection();
    KVGenericRange<int> word = GetWordAround(selection.end);
    if (word.start < selection.end && selection.end + 1 < GetTextSize()) {
        if (GetCharacter(selection.end + 1) == u'\r') {
            word.end = selection.start + 1;
        } else {
            word = GetWordAround(selection.end + 1);
        }
    }
    const KVGenericRange<int> extended = ResolveRange(KVSmartExtendRangeSpec(KVRangeSpec(word), false));
    SelectForEdit({selection.start, extended.end});
    DeleteText(KVRangeSpec(GetSelection()));
}

// A selection goes as it stands; from a caret the text up to the edge of its laid-out line, or
// the one character beyond the caret when it stands at that edge already.
void KVFolioText::DeleteToLineEdge(Direction direction) {
    const KVUndoScope group(&mUndoable, kMoveAction);
    const KVGenericRange<int> selection = GetSelection();
    if (!selection.IsEmpty()) {
        DeleteText(KVRangeSpec(selection));
        return;
    }
    const int caret = selection.start;
    const KVGenericRange<int> line = ResolveRange(KVLineRangeSpec(KVRangeSpec(caret)));
    KVGenericRange<int> doomed = direction == Direction::kBackward ? KVGenericRange<int>{line.start, caret}
                                                                   : KVGenericRange<int>{caret, line.end};
    if (doomed.IsEmpty()) {
        doomed = direction == Direction::kBackward
                     ? KVGenericRange<int>{std::max(caret - 1, 0), caret}
                     : KVGenericRange<int>{caret, std::min(caret + 1, GetTextSize())};
    }
    if (!doomed.IsEmpty()) DeleteText(KVRangeSpec(doomed));
}

int KVFolioText::GetWordStart(int offset) {
    return GetWordAround(offset).start;
}

KVGenericRange<int> KVFolioText::GetWordAround(int offset) {
    return ResolveRange(KVWordRangeSpec(KVRangeSpec(offset), false));
}
