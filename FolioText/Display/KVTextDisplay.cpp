/*
 * Connects one pane to the text it shows: it caches the pane's own selection and typing font, and
 * passes keys, mouse events, drops and commands on. State flows both ways. Activate pushes the
 * cached selection and font into the text, while UpdateSelection, PrepareToDraw and
 * SyncScrollPosition pull the text's state back, and Notify calls these when a change is posted.
 * As several panes can show one text, PrepareToDraw puts this pane's surface on it and DoneDrawing
 * gives back the one found there; part of the reaction to notices is kept for the pane with focus.
 */
#include "FolioText/Display/KVTextDisplay.h"

#include <algorithm>
#include <utility>

#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVKeyListener.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVSubject.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/UI/KVCommand.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioMouseListener.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Display/KVSelectionMove.h"
#include "FolioText/Display/KVTextPaneCommandFactory.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Display/StTrackingInput.h"
#include "FolioText/Keys/KVKeyHandler.h"
#include "FolioText/Keys/KVKeyHandlerFactory.h"
#include "FolioText/Text/KVFolioText.h"

namespace {

KVNotificationCenter& Center() {
    return KVNotificationCenter::GetInstance();
}

const void* TextSender(KVTextInterface& text) {
    return text.GetSubjectSender();
}

}  // namespace

KVTextDisplay::KVTextDisplay() : mCommandFactory(std::make_unique<KVTextPaneCommandFactory>()) {}

KVTextDisplay::~KVTextDisplay() {
    // Comes first, so that the text does not keep a pointer to this pane or its mouse listener
    // once they are gone.
    LeaveShownText();
    mCommandFactory.reset();
    // The center can be gone already; then there is nobody to tell and no registration to take
    // back.
    KVNotificationCenter* center = KVNotificationCenter::TryGetInstance();
    if (!center) return;
    center->PostNotification(kTextPaneDestroyed, PaneSender());
    center->RemoveObserver(this);
}

// Records which text is shown and watches for its destruction, so that mShownText does not dangle;
// Activate does the attaching. The watch on the former text is removed by sender, as its end no
// longer matters here.
void KVTextDisplay::ShowText(KVTextInterface& text) {
    if (mShownText == &text) return;
    KVNotificationCenter& center = Center();
    if (mShownText) center.RemoveObserverForSender(this, kKVSubjectWasDestroyed, TextSender(*mShownText));
    mShownText = &text;
    center.AddObserver(this, kKVSubjectWasDestroyed, TextSender(text));
}

void KVTextDisplay::LeaveShownText() {
    if (!mShownText) return;
    // Another pane may have taken the text over since, so the pane and the mouse listener are each
    // cleared only while they are still this display's.
    if (mShownText->GetPane() == this) mShownText->SetPane(nullptr);
    auto* folio = dynamic_cast<KVFolioText*>(mShownText);
    if (folio && folio->GetMouseListener() == &GetMouseListener())
        folio->SetMouseListener(static_cast<KVMouseListener*>(nullptr));
    mShownText = nullptr;
}

const void* KVTextDisplay::PaneSender() const {
    return static_cast<const KVDisplayPane*>(this)->GetSubjectSender();
}

void KVTextDisplay::PostFromPane(const char* name) const {
    Center().PostNotification(name, PaneSender());
}

// ---- Cached selection and typing font ----------------------------------------------------

void KVTextDisplay::ChangeCachedSelection(const Range& selection) {
    // The cache is replaced before anything is posted, so an observer that asks the pane gets the
    // new selection; the old one is kept for the SelectionDidChange hook.
    const Range old = std::exchange(mSelection, selection);
    RefreshTypingFont();
    // While a document opens, the cached selection and font still follow the text, but no notice
    // goes out and the hook is not called.
    if (mOpening) return;
    PostFromPane(kSelectionChanged);
    PostFromPane(kSelectionDidChange);
    SelectionDidChange(old);
}

void KVTextDisplay::RefreshTypingFont() {
    // Without a text, the font read last is kept.
    if (KVTextInterface* text = GetTextInterface()) mTypingFont = text->GetFontDesc(KVSelectionRangeSpec());
}

void KVTextDisplay::SetSelection(const KVRangeSpec& spec, bool redraw) {
    KVTextInterface* text = GetTextInterface();
    if (!text) return;
    // Puts this pane's surface on the text before the selection is drawn; DoneDrawing below gives
    // the earlier surface back.
    if (redraw) PrepareToDraw();
    // Resolved to plain offsets once, so that the text and the cache receive the same range even
    // when the spec depends on the current selection.
    const Range range = text->GetRange(spec);
    text->SetSelection(KVRangeSpec(range), redraw);
    ChangeCachedSelection(range);
    if (redraw) DoneDrawing();
}

void KVTextDisplay::UpdateSelection() {
    KVTextInterface* text = GetTextInterface();
    if (!text) return;
    const Range current = text->GetRange(KVSelectionRangeSpec());
    // An unchanged selection posts nothing, so this can be called after any event that might have
    // moved it.
    if (current == mSelection) return;
    const Range old = mSelection;
    ChangeCachedSelection(current);
    // Only a shrinking selection repaints the focused pane here: going from 10 to 20 down to 10 to
    // 12 compares 2 with 10 and refreshes, while a selection that grows or keeps its length does
    // not.
    if (HasFocus() && current.end - current.start < old.end - old.start) {
        Refresh();
        DidScroll();
    }
}

void KVTextDisplay::SelectionDidChange(const Range&) {}

void KVTextDisplay::TextChanged() {}

KVDisplayPane::RangeList KVTextDisplay::GetSelectedRanges() {
    return {mSelection};
}

void KVTextDisplay::SelectRanges(const RangeList& ranges) {
    // The pane holds a single selection, so the first range is taken and the others are ignored;
    // an empty list changes nothing.
    if (!ranges.empty()) SelectRange(ranges.front());
}

void KVTextDisplay::SelectRange(const std::optional<Range>& range) {
    if (!range) return;
    // Must come before the scroll, which asks for the text's selection and not for the range
    // passed in.
    SetSelection(KVRangeSpec(*range), false);
    ScrollToRange(KVScrollable::kRangeAtTop, KVSelectionRangeSpec());
}

// ---- Drawing bracket ---------------------------------------------------------------------

void KVTextDisplay::PrepareToDraw() {
    KVTextInterface* text = GetTextInterface();
    if (!text) return;
    // Read before the pane's own surface is attached, since DoneDrawing puts this one back.
    mSavedSurface = text->GetPaintSurface();
    AttachPaintSurface();
    // During tracked input the cache is left alone; the mouse and key methods call UpdateSelection
    // themselves once the event has been handled.
    if (mTrackingInput) return;
    const Range textSelection = text->GetRange(KVSelectionRangeSpec());
    if (textSelection == mSelection) return;
    // Another pane of the text changed the selection: this pane adopts it. The text keeps its
    // selection untouched: setting a caret again would reset the style typing takes to the
    // character before it, and lose the one a new paragraph's element chose.
    ChangeCachedSelection(textSelection);
}

void KVTextDisplay::DoneDrawing() {
    if (KVTextInterface* text = GetTextInterface()) text->SetPaintSurface(mSavedSurface, false);
}

void KVTextDisplay::NotifyChange(int, int) {}

void KVTextDisplay::LockFocus() {}

void KVTextDisplay::UnlockFocus() {}

// ---- Scrolling ---------------------------------------------------------------------------

void KVTextDisplay::ViewResized() {
    KVScrollable* scrollable = GetScrollable();
    if (!GetTextInterface() || !scrollable) return;
    scrollable->ScrollToSelection(GetViewBounds());
    // The text may have chosen another position for the new view, so the pane reads it back.
    SyncScrollPosition();
}

void KVTextDisplay::Scroll(int horizontalVerb, int verticalVerb) {
    KVScrollable* scrollable = GetScrollable();
    if (!GetTextInterface() || !scrollable) return;
    scrollable->ScrollByVerbs(horizontalVerb, verticalVerb);
    SyncScrollPosition();
}

bool KVTextDisplay::IsSelectionStartVisible() {
    KVTextInterface* text = GetTextInterface();
    if (!text) return false;
    // Goes by the pane's cached selection, which can differ from the text's while another pane is
    // in use.
    const KVGenericRect<int> start = text->GetCharacterRect(KVPositionSpec(mSelection.start));
    return text->GetSurfaceBounds().Contains(start);
}

void KVTextDisplay::OnScrollPositionChanged() {}

// Only a changed position is handed on: the base SetScrollPosition gives it to the text, whose
// notice of the change would come back here.
void KVTextDisplay::SyncScrollPosition() {
    KVScrollable* scrollable = GetScrollable();
    if (!scrollable) return;
    const KVGenericPoint<int> position = scrollable->GetScrollPosition();
    if (position != GetScrollPosition()) SetScrollPosition(position);
}

int KVTextDisplay::GetSelectionStartOffsetInView() {
    KVTextInterface* text = GetTextInterface();
    if (!text) return 0;
    // Negative when the start lies above the surface: a character at y 80 on a surface that begins
    // at y 100 gives -20.
    return text->GetCharacterRect(KVPositionSpec(mSelection.start)).y - text->GetSurfaceBounds().y;
}

void KVTextDisplay::ScrollToRange(int mode, const KVRangeSpec& spec) {
    KVTextInterface* text = GetTextInterface();
    KVScrollable* scrollable = GetScrollable();
    if (!text || !scrollable) return;
    scrollable->ScrollRangeIntoView(mode, spec);
    SyncScrollPosition();
    // What follows works on the cached selection and not on the spec, so a caret has nothing to
    // hand over.
    if (mSelection.IsEmpty()) return;
    const KVRangeSpec selected(mSelection);
    text->ScrollTo(text->GetText(selected, false, false), selected);
}

void KVTextDisplay::UpdateDisplay() {
    // Selection and scroll position are brought up to date first, so that the refresh paints from
    // current values.
    UpdateSelection();
    SyncScrollPosition();
    Refresh();
}

// ---- Activation and notifications --------------------------------------------------------

void KVTextDisplay::Activate() {
    KVTextInterface* text = GetTextInterface();
    if (!text) return;
    ShowText(*text);
    {
        // The inner block ends the batch before kPaneActivated is posted, so observers of that
        // notice find the text already set up for this pane.
        const KVTextUpdateScope batch(*text, false);
        text->SetPane(this);
        text->SetPaintSurface(GetPaintSurface(), false);
        // The cast gives null for a listener of another type, and the text is then handed null.
        text->SetMouseListener(dynamic_cast<KVFolioMouseListener*>(&GetMouseListener()));
        // The text may still hold another pane's selection, so this pane's own is put back. An
        // equal one is not set again, because setting a caret resets the style that typing takes.
        if (text->GetRange(KVSelectionRangeSpec()) != mSelection)
            text->SetSelection(KVRangeSpec(mSelection), false);
        // For a caret only: applied to a non-empty selection, the font would reformat the selected
        // text.
        if (mSelection.IsEmpty()) text->ApplyFontDesc(mTypingFont, KVSelectionRangeSpec(), 0);
        text->SetActive(true);
    }
    PostFromPane(kPaneActivated);
}

namespace {

// What a display hears from its text.
using Names = KVTextDisplay;
// Registering and unregistering both walk this list, so a name added here is handled by both.
constexpr const char* kTextNotifications[] = {
    Names::kSelectionChanged,      Names::kScrollPositionChanged,
    Names::kParagraphStyleChanged, Names::kTextAboutToDraw,
    Names::kFontChanged,           Names::kTextChanged,
    Names::kScriptNoteDataUpdated, Names::kAllScriptNoteDataUpdated};

}  // namespace

void KVTextDisplay::RegisterObservers() {
    KVTextInterface* text = GetTextInterface();
    KVNotificationCenter& center = Center();
    if (text) {
        for (const char* name : kTextNotifications) center.AddObserver(this, name, TextSender(*text));
    }
    // These are registered without a sender, whether or not there is a text, and
    // UnregisterTextObservers leaves them in place.
    for (const char* name : {kDocumentBeingOpened, kDocumentFinishedOpening, kThemeChanged})
        center.AddObserver(this, name);
}

void KVTextDisplay::UnregisterTextObservers(KVTextInterface& text) {
    for (const char* name : kTextNotifications)
        Center().RemoveObserverForSender(this, name, TextSender(text));
}

void KVTextDisplay::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == kKVSubjectWasDestroyed) {
        // The pointer is only dropped; the text is going away, so it is not detached as in
        // LeaveShownText.
        if (mShownText && notification.GetSender() == TextSender(*mShownText)) mShownText = nullptr;
        return;
    }
    // Handled without regard to focus, so that a pane in the background keeps its cached selection
    // current too.
    if (name == kSelectionChanged) {
        UpdateSelection();
        return;
    }
    // The focused pane's work comes first; the names tested below are handled with or without
    // focus.
    if (HasFocus()) NotifyFocused(name, notification);
    if (name == kScriptNoteDataUpdated || name == kAllScriptNoteDataUpdated || name == kThemeChanged)
        Refresh();
    // Between this notice and the finishing one, ChangeCachedSelection stays silent.
    if (name == kDocumentBeingOpened) mOpening = true;
    if (name == kDocumentFinishedOpening) mOpening = false;
}

void KVTextDisplay::NotifyFocused(const std::string& name, const KVNotification& notification) {
    if (name == kFontChanged) {
        RefreshTypingFont();
    } else if (name == kScrollPositionChanged) {
        // The hook runs before the position is synchronised, so an override can still compare the
        // pane's old position with the text's new one.
        OnScrollPositionChanged();
        SyncScrollPosition();
        DidScroll();
    } else if (name == kTextAboutToDraw) {
        PrepareToDraw();
    } else if (name == kParagraphStyleChanged) {
        // Posted again with the pane as sender, for observers that watch the pane and not the
        // text.
        PostFromPane(kParagraphStyleChanged);
    } else if (name == kTextChanged && IsOwnText(notification.GetSender())) {
        TextChanged();
    }
}

bool KVTextDisplay::IsOwnText(const void* sender) {
    KVTextInterface* text = GetTextInterface();
    return text && sender == TextSender(*text);
}

std::vector<KVString> KVTextDisplay::GetScrapTypes() {
    KVTextInterface* text = GetTextInterface();
    return text ? text->GetScrapTypes() : std::vector<KVString>{};
}

// ---- Undo --------------------------------------------------------------------------------

KVUndoMgr* KVTextDisplay::GetUndoMgr() {
    KVUndoable* undoable = GetTextUndoable();
    return undoable ? undoable->GetUndoMgr() : nullptr;
}

std::unique_ptr<KVUndoObject> KVTextDisplay::CreateUndoObject(int kind) {
    KVUndoable* undoable = GetTextUndoable();
    // The qualified name runs the base version; an unqualified call would come back to this method
    // without end.
    return undoable ? undoable->CreateUndoObject(kind) : KVUndoable::CreateUndoObject(kind);
}

void KVTextDisplay::ReplaceSelectionText(const KVString& replacement) {
    KVTextInterface* text = GetTextInterface();
    if (!text) return;
    {
        // Only a KVFolioText gets an undoable here; for any other text the scope is given null.
        KVUndoable* undoable = dynamic_cast<KVFolioText*>(text) ? GetTextUndoable() : nullptr;
        const KVUndoScope undo(undoable, kReplaceSelectionAction);
        text->SetText(KVRangeSpec(mSelection), replacement);
    }
    // The replacement can change the selection's length, so the cache is read again once the undo
    // scope has closed.
    UpdateSelection();
}

// ---- Keys and mouse ----------------------------------------------------------------------

void KVTextDisplay::PassKeyToText(KVKeyEvent& event) {
    if (KVKeyListener* listener = GetTextKeyListener()) listener->CharTyped(event);
}

bool KVTextDisplay::HandleKeyEvent(const KVKeyEvent& event) {
    KVKeyHandlerFactory* factory = GetKeyHandlerFactory();
    if (!factory) return false;
    // Lives until the method returns, so it also covers the notice and the UpdateSelection call at
    // the end.
    const StTrackingInput tracking(*this);
    const std::unique_ptr<KVKeyHandler> handler = factory->CreateKeyHandler(this, event);
    const bool handled = handler && handler->HandleKey();
    // Posted whether or not the key was handled; the text is asked for again because the handler
    // has run in between.
    if (KVTextInterface* text = GetTextInterface())
        Center().PostNotification(kMaxScrollMayHaveChanged, TextSender(*text));
    UpdateSelection();
    return handled;
}

KVMouseListener* KVTextDisplay::MouseDown(KVMouseEvent& event) {
    // Stays set from the press to the release, so a PrepareToDraw during the drag does not adopt
    // the text's selection; UpdateSelection does so after each event.
    mTrackingInput = true;
    KVMouseListener* taken = GetMouseListener().MouseDown(event);
    UpdateSelection();
    return taken;
}

void KVTextDisplay::MouseDragged(KVMouseEvent& event) {
    GetMouseListener().MouseDragged(event);
    UpdateSelection();
}

void KVTextDisplay::MouseUp(KVMouseEvent& event) {
    GetMouseListener().MouseUp(event);
    UpdateSelection();
    // Cleared only after the last update, and the notice follows, so observers hear once per
    // gesture and not for each drag step.
    mTrackingInput = false;
    Center().PostNotification(kUserChangedSelection);
}

// ---- Drops -------------------------------------------------------------------------------

void KVTextDisplay::ReceiveDrop(const KVTextInterface::DropData& data, int dropOffset, bool sameSource,
                                bool copy) {
    KVTextInterface* text = GetTextInterface();
    if (!text) return;
    const StSetDisplayPane displayed(*text, this);
    // Only a move within the same text takes the source out first; a copy or a drop from elsewhere
    // keeps the offset it was given.
    if (sameSource && !copy) {
        const std::optional<int> offset = RemoveMovedSelection(*text, dropOffset);
        // The selection was dropped onto itself, so nothing is removed, inserted or posted.
        if (!offset) return;
        dropOffset = *offset;
    }
    Range inserted{dropOffset, dropOffset};
    {
        const KVTextUpdateScope batch(*text, false);
        const int before = text->GetTextSize();
        text->DropText(data, dropOffset);
        // The inserted length is measured by the text's growth: a size of 100 before and 112 after
        // a drop at 30 selects 30 to 42. The lower limit of 0 keeps the range from running
        // backwards if the text did not grow.
        inserted.end = dropOffset + std::max(text->GetTextSize() - before, 0);
    }
    SetSelection(KVRangeSpec(inserted), true);
    Refresh();
    // Sent with the text as sender, so other panes registered on this text update their cached
    // selections; the notices from SetSelection name only this pane.
    Center().PostNotification(kSelectionChanged, TextSender(*text));
}

// Takes the dragged selection out (with the smart extension's extra space) and answers where the
// drop lands in the text without it; a drop onto the selection itself removes nothing.
std::optional<int> KVTextDisplay::RemoveMovedSelection(KVTextInterface& text, int dropOffset) {
    const Range selection = text.GetRange(KVSelectionRangeSpec());
    const KVSmartExtendRangeSpec extended(KVRangeSpec(selection), true);
    // Resolved before the deletion, because the selection, the removed range and the drop offset
    // must all refer to the same text.
    const Range removed = text.GetRange(extended);
    const std::optional<int> landing =
        KVSelectionMove::DropOffsetAfterRemoval(selection, removed, dropOffset);
    if (!landing) return std::nullopt;
    {
        const KVTextUpdateScope batch(text, false);
        text.DeleteText(KVRangeSpec(removed));
    }
    return landing;
}

// ---- Commands ----------------------------------------------------------------------------

bool KVTextDisplay::ExecuteCommand(int commandID) {
    const KVCommand command = mCommandFactory->CreateCommand(commandID, *this);
    // An empty command counts as not executed.
    return !command.IsEmpty() && command.Execute();
}

bool KVTextDisplay::UpdateCommand(KVCommandUIObject& item) {
    // The item's tag serves as the command ID, and a command is made afresh for each query.
    const KVCommand command = mCommandFactory->CreateCommand(item.GetTag(), *this);
    return command.UpdateUI(item);
}

void KVTextDisplay::SetCommandFactory(std::unique_ptr<KVTextPaneCommandFactory> factory) {
    // A null factory is ignored, because the command methods use mCommandFactory without testing
    // it.
    if (factory) mCommandFactory = std::move(factory);
}
