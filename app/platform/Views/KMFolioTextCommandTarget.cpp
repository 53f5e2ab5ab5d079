/*
 * Carries out a text view's formatting actions and menu checks by passing each one to a command
 * handler built over the same display and text. Two paths go elsewhere: command ids and the
 * display check go straight to the display, and setting a font by name is done here, on the text.
 * Either pointer may be null, so code that uses them directly tests them first. Nothing is kept
 * between calls except these pointers and the handler.
 */
#include "app/platform/Views/KMFolioTextCommandTarget.h"

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"

// The display and text are borrowed: the target never deletes them, so both must outlive it. The
// handler is built from the same pair, so its operations and the direct calls below act on the
// same objects.
KMPaneCommandTarget::KMPaneCommandTarget(KVTextDisplay* display, KVFolioText* text)
    : mDisplay(display), mText(text), mHandler(display, text) {}

// Each action reads at most one field of the value and ignores the others. A field left unset
// still goes through as its default: kToggleStyle with an untouched value passes 0, the plain
// style.
bool KMPaneCommandTarget::Perform(Action action, const Value& value) {
    switch (action) {
        case Action::kAlignLeft:
            mHandler.AlignLeft();
            break;
        case Action::kAlignCenter:
            mHandler.AlignCenter();
            break;
        case Action::kAlignRight:
            mHandler.AlignRight();
            break;
        case Action::kAlignFull:
            mHandler.AlignFull();
            break;
        case Action::kSingleSpace:
            mHandler.SingleSpace();
            break;
        case Action::kOneAndOneHalfSpace:
            mHandler.OneAndOneHalfSpace();
            break;
        case Action::kDoubleSpace:
            mHandler.DoubleSpace();
            break;
        case Action::kVeryTightLeading:
            mHandler.VeryTightLeading();
            break;
        case Action::kTightLeading:
            mHandler.TightLeading();
            break;
        case Action::kRegularLeading:
            mHandler.RegularLeading();
            break;
        case Action::kLooseLeading:
            mHandler.LooseLeading();
            break;
        case Action::kSetSpaceBefore:
            mHandler.SetSpaceBefore(value.number);
            break;
        case Action::kSpaceBeforeOther:
            mHandler.SpaceBeforeOther();
            break;
        case Action::kTogglePageBreak:
            mHandler.TogglePageBreak();
            break;
        case Action::kToggleStyle:
            mHandler.ToggleStyle(value.number);
            break;
        case Action::kSetSize:
            mHandler.SetSize(value.text);
            break;
        case Action::kSetOtherSize:
            mHandler.SetOtherSize();
            break;
        case Action::kSetFont:
            SetFont(value.text);
            break;
        case Action::kShowFontDialog:
            mHandler.ShowFontDialog();
            break;
        case Action::kToggleCase:
            mHandler.ToggleCase();
            break;
        case Action::kToggleInvisibles:
            mHandler.ToggleInvisibles();
            break;
        case Action::kInsertImage:
            mHandler.InsertImage();
            break;
        case Action::kApplyTextColor:
            mHandler.ApplyTextColor(value.color);
            break;
        case Action::kApplyHighlightColor:
            mHandler.ApplyHighlightColor(value.color);
            break;
        // The one action with an answer of its own: false without a display, otherwise whatever
        // the display returns for the id.
        case Action::kExecuteCommand:
            return mDisplay && mDisplay->ExecuteCommand(value.number);
    }
    // True means that the action was passed on, not that the text changed: kSetFont without a text
    // also ends here.
    return true;
}

// The handler's update methods set the item themselves, so for most checks the result is in the
// item and the returned true carries no news. Only kCommon and kDisplay return early, with an
// answer the caller can act on.
bool KMPaneCommandTarget::Validate(Check check, KVCommandUIObject& item, const Value& value) {
    switch (check) {
        case Check::kCommon:
            return mHandler.UpdateCommand(item);
        case Check::kInvisibles:
            mHandler.UpdateInvisiblesUI(item);
            break;
        case Check::kPageBreak:
            mHandler.UpdatePageBreakUI(item);
            break;
        // The cut and copy rules serve here for any item with the same needs: cut for one that
        // changes the selected text, copy for one that only needs a selection.
        case Check::kEditableSelection:
            mHandler.UpdateCutUI(item);
            break;
        case Check::kNeedsSelection:
            mHandler.UpdateCopyUI(item);
            break;
        case Check::kEditable:
            mHandler.UpdateEditableUI(item);
            break;
        case Check::kAlignment:
            mHandler.UpdateAlignmentUI(item, value.number);
            break;
        case Check::kSpacing:
            mHandler.UpdateSpacingUI(item, value.number);
            break;
        case Check::kLeading:
            mHandler.UpdateLeadingUI(item, value.number);
            break;
        case Check::kSpaceBefore:
            mHandler.UpdateSpaceBeforeUI(item, value.number);
            break;
        case Check::kSpaceBeforeOther:
            mHandler.UpdateSpaceBeforeOtherUI(item);
            break;
        case Check::kStyle:
            mHandler.UpdateStyleUI(item, value.number);
            break;
        case Check::kSize:
            mHandler.UpdateSizeUI(item, value.number);
            break;
        case Check::kFont:
            mHandler.UpdateFontUI(item, value.text);
            break;
        case Check::kTextColor:
            mHandler.UpdateTextColorUI(item, value.color);
            break;
        case Check::kHighlightColor:
            mHandler.UpdateHighlightColorUI(item, value.color);
            break;
        case Check::kDisplay:
            return mDisplay && mDisplay->UpdateCommand(item);
    }
    return true;
}

KVColor KMPaneCommandTarget::GetSelectionTextColor() {
    return mText ? mText->GetFontDesc(KVRangeSpecStartOrEnd()).GetTextColor() : KVColor::Unset;
}

KVColor KMPaneCommandTarget::GetSelectionBackgroundColor() {
    return mText ? mText->GetFontDesc(KVRangeSpecStartOrEnd()).GetBackgroundColor() : KVColor::Unset;
}

// Needs both pointers, since the format is read from the text and stored in the display.
void KMPaneCommandTarget::SyncTypingFont() {
    if (!mDisplay || !mText) return;
    const KVTextDisplay::Range selection = mDisplay->GetSelection();
    // Only a caret goes on: a selection from 5 to 5 sets the typing font, one from 5 to 9 returns
    // and leaves it as it was.
    if (selection.start < selection.end) return;
    mDisplay->SetTypingFont(mText->GetFontDesc(KVRangeSpecStartOrEnd()));
}

void KMPaneCommandTarget::SetFont(const std::string& name) {
    // Tracked ahead of the null test, so a font choice counts even when there is no text to
    // change.
    KVUsageAnalytics::TrackEvent(kFontEvent, std::string(), std::string());
    if (!mText) return;
    // The scope must be a named local: an unnamed temporary would end at its own semicolon, before
    // the font change it is meant to enclose.
    const KVUndoScope undo(mText, kFontUndo);
    mText->SetFontDesc(KVFontDesc::MakeFont(name), KVSelectionRangeSpec(),
                       KVFolioText::UndoRecording::kRecord);
}
