// The command validation of the text view: the item's tag picks the check, run by a command
// target made for the call; what the view does not judge goes to the display's command for the
// tag and then to the widgets around the view.
#include <algorithm>
#include <iterator>

#include "Common/Document/KVDocument.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "FolioText/Commands/KVFolioCmdHandler.h"
#include "FolioText/Commands/KVFolioCommandTables.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "app/platform/Views/KMTextSelectionInputs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Text/KVSPText.h"

namespace ids = KMTextCommandIDs;
using Target = KMFolioTextCommandTarget;
using Check = KMFolioTextCommandTarget::Check;

namespace {

// One row of the table: the ids first to last (inclusive) are validated by the check with a fixed
// number, after enabling the item first where the row says so.
struct CheckRow {
    std::int32_t first;
    std::int32_t last;
    Check check;
    std::int32_t number;
    bool enableFirst = false;
};

using H = KVFolioCmdHandler;

// The checks that take their value from the row; the ids whose value comes from the item (its
// title, its colour, its style bits) and the view's own decisions are handled beside the table.
constexpr CheckRow kCheckRows[] = {
    {ids::kInvisibles, ids::kInvisibles, Check::kInvisibles, 0},
    {ids::kPageBreak, ids::kPageBreak, Check::kPageBreak, 0},
    {ids::kEditableSelection, ids::kEditableSelection, Check::kEditableSelection, 0},
    {ids::kAlignLeft, ids::kAlignLeft, Check::kAlignment, H::kAlignLeft},
    {ids::kAlignRight, ids::kAlignRight, Check::kAlignment, H::kAlignRight},
    {ids::kAlignCenter, ids::kAlignCenter, Check::kAlignment, H::kAlignCenter},
    {ids::kAlignFull, ids::kAlignFull, Check::kAlignment, H::kAlignFull},
    {ids::kSingleSpace, ids::kSingleSpace, Check::kSpacing, H::kSingleSpacing},
    {ids::kOneAndOneHalfSpace, ids::kOneAndOneHalfSpace, Check::kSpacing, H::kOneAndOneHalfSpacing},
    {ids::kDoubleSpace, ids::kDoubleSpace, Check::kSpacing, H::kDoubleSpacing},
    {ids::kSpaceBeforeOther, ids::kSpaceBeforeOther, Check::kSpaceBeforeOther, 0, true},
    {ids::kVeryTightLeading, ids::kVeryTightLeading, Check::kLeading, H::kVeryTightLeading},
    {ids::kTightLeading, ids::kTightLeading, Check::kLeading, H::kTightLeading},
    {ids::kRegularLeading, ids::kRegularLeading, Check::kLeading, H::kRegularLeading},
    {ids::kLooseLeading, ids::kLooseLeading, Check::kLeading, H::kLooseLeading},
    {ids::kNeedsSelection, ids::kNeedsSelection, Check::kNeedsSelection, 0},
    {ids::kEditable, ids::kEditable, Check::kEditable, 0},
    // The Format menu's own items: toggling case edits the selection, "Other..." asks for a size.
    {ids::kToggleCase, ids::kToggleCase, Check::kEditableSelection, 0},
    {ids::kOtherSize, ids::kOtherSize, Check::kEditable, 0},
};

const CheckRow* FindCheck(std::int32_t tag) {
    const auto found = std::find_if(std::begin(kCheckRows), std::end(kCheckRows), [tag](const CheckRow& row) {
        return tag >= row.first && tag <= row.last;
    });
    return found == std::end(kCheckRows) ? nullptr : &*found;
}

bool IsStyleCommand(std::int32_t tag) {
    return (tag >= ids::kPlain && tag <= ids::kUnderline) ||
           (tag >= ids::kFirstFurtherStyle && tag <= ids::kLastFurtherStyle);
}

int TitleNumber(const KVCommandUIObject& item) {
    return KVString(item.GetTitle()).ToInt();
}

KVColor ItemColor(const KVCommandUIObject& item) {
    return KMFolioTextView::ColorOfItem(KMCommandSender::ColorCommandOf(item), item.GetTitle());
}

void SetOn(KVCommandUIObject& item, bool on) {
    item.SetState(on ? KVCommandUIObjectImp::kStateOn : KVCommandUIObjectImp::kStateOff);
}

}  // namespace

void KMFolioTextView::UpdateCommand(KVCommandUIObject& command) {
    const std::unique_ptr<Target> target = MakeCommandTarget();
    if (target->Validate(Check::kCommon, command, {})) return;
    if (UpdateViewCommand(command, *target)) return;
    if (target->Validate(Check::kDisplay, command, {})) return;
    if (KMCommandValidator* next = NextCommandValidator()) next->UpdateCommand(command);
}

void KMFolioTextView::NoteSelectionInputsValidated() {
    std::optional<KMTextSelectionInputs> inputs = KMTextSelectionInputs::Of(GetFolioText(), GetDisplayPane());
    mValidatedInputs = inputs ? std::make_unique<KMTextSelectionInputs>(std::move(*inputs)) : nullptr;
}

bool KMFolioTextView::AreSelectionInputsAsValidated() {
    if (!mValidatedInputs) return false;
    const std::optional<KMTextSelectionInputs> inputs =
        KMTextSelectionInputs::Of(GetFolioText(), GetDisplayPane());
    return inputs && *inputs == *mValidatedInputs;
}

bool KMFolioTextView::UpdateViewCommand(KVCommandUIObject& command, Target& target) {
    const std::int32_t tag = command.GetTag();
    if (const CheckRow* row = FindCheck(tag)) {
        if (row->enableFirst) command.SetEnabled(true);
        target.Validate(row->check, command, {row->number, {}, {}});
        // The invisibles button shows pressed while the invisibles are shown.
        if (tag == ids::kInvisibles && command.IsToolbarItem())
            SetOn(command, command.GetTitle() == kHideInvisiblesTitle);
        return true;
    }
    if (IsStyleCommand(tag)) {
        target.Validate(Check::kStyle, command, {KVFolioCommandTables::StyleBitsForCommand(tag), {}, {}});
    } else if (tag == ids::kSpaceBeforeItem) {
        target.Validate(Check::kSpaceBefore, command, {TitleNumber(command), {}, {}});
    } else if (tag == ids::kSizeControl || tag == ids::kSizeItem) {
        target.Validate(Check::kSize, command, {TitleNumber(command), {}, {}});
    } else if (tag == ids::kFontItem) {
        target.Validate(Check::kFont, command, {0, command.GetTitle(), {}});
    } else if (tag == ids::kTextColorMenu || tag == ids::kTextColorItem) {
        command.SetEnabled(true);
        target.Validate(Check::kTextColor, command, {0, {}, ItemColor(command)});
    } else if (tag == ids::kHighlightColorMenu || tag == ids::kHighlightColorItem) {
        command.SetEnabled(true);
        target.Validate(Check::kHighlightColor, command, {0, {}, ItemColor(command)});
    } else if (tag == ids::kCustomTextColor || tag == ids::kCustomHighlightColor) {
        // "Custom..." is checked for a colour outside the list; black text and a white background
        // count as none.
        const bool text = tag == ids::kCustomTextColor;
        KVColor color = text ? target.GetSelectionTextColor() : target.GetSelectionBackgroundColor();
        if (color == (text ? KVColor::Black : KVColor::White)) color = KVColor::None;
        command.SetEnabled(true);
        SetOn(command, KVColorMenuMgr::GetCommandForColor(color) == -1);
    } else if (tag == ids::kHighlighterColorItem) {
        command.SetEnabled(true);
        SetOn(command, ItemColor(command) == KVColorMenuMgr::GetDefaultColor());
    } else if (tag == ids::kDefaultHighlight) {
        KVColorMenuMgr::GetDefaultColor();
        command.SetEnabled(true);
    } else if (tag == ids::kFindSelection) {
        // The selection goes to the application's find window.
        const KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
        KVFolioText* text = GetFolioText();
        command.SetEnabled(app && app->GetFindDialog() && text && !text->GetSelection().IsEmpty());
    } else if (tag == ids::kLookUpWord) {
        command.SetEnabled(true);
    } else if (tag == ids::kSwapDualDialogue) {
        command.SetEnabled(UpdateDualDialogueCommand(command));
    } else {
        return false;
    }
    return true;
}

KVSPText* KMFolioTextView::GetFrontScreenplayText() const {
    const KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    const std::shared_ptr<KVDocument> front = displays ? displays->GetCurrentDocumentPtr() : nullptr;
    const auto* script = dynamic_cast<const KVSPDocument*>(front.get());
    return script ? script->GetText() : nullptr;
}

// The dual-dialogue item follows the front screenplay, not this view's text: enabled on a dual
// dialogue or in a Character paragraph that is not empty.
bool KMFolioTextView::UpdateDualDialogueCommand(KVCommandUIObject&) const {
    KVSPText* text = GetFrontScreenplayText();
    if (!text) return false;
    const int start = text->GetRange(KVSelectionRangeSpec()).start;
    if (text->GetEmbeddedRefAt(start).GetKind() == kDualDialogueType) return true;
    const KVRangeSpec at(start);
    if (text->GetElementTypeAt(at) != KVElementTypes::kCharacter) return false;
    const KVGenericRange<int> paragraph =
        text->GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, at));
    return paragraph.start < paragraph.end;
}
