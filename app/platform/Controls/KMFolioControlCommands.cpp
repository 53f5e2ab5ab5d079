// The formatting and clipboard actions of the board item's text control and their validation:
// each formatting change runs at once inside the drawing bracket of the control's edit and then
// prepares the item's undo; the item's tag picks the check of a validation.
#include <QAction>
#include <QContextMenuEvent>

#include <algorithm>
#include <iterator>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "Common/UI/KVContextMenu.h"
#include "FolioText/Commands/KVFolioCmdHandler.h"
#include "FolioText/Commands/KVFolioCommandTables.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/Controls/KMFolioControl.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMQtFolioTextEdit.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "app/platform/Views/KMUsageContext.h"
#include "platform/UI/KMContextMenuImp.h"

namespace ids = KMTextCommandIDs;
using Target = KMFolioTextCommandTarget;
using Action = KMFolioTextCommandTarget::Action;
using Check = KMFolioTextCommandTarget::Check;

namespace {

constexpr const char* kInsertImageContext = "InsertIn";
constexpr const char* kInsertImageEvent = "Image";

// The formats that take no value: the command id and its operation.
struct FormatRow {
    std::int32_t commandID;
    Action action;
};
// PerformCommand searches this table after the style ranges and before its switch, so an id listed
// here never reaches a case of the switch. A format that needs a number, a title or a colour
// cannot be a row, because RunFormat then gets an empty value.
constexpr FormatRow kFormatRows[] = {
    {ids::kAlignLeft, Action::kAlignLeft},       {ids::kAlignCenter, Action::kAlignCenter},
    {ids::kAlignRight, Action::kAlignRight},     {ids::kAlignFull, Action::kAlignFull},
    {ids::kSingleSpace, Action::kSingleSpace},   {ids::kOneAndOneHalfSpace, Action::kOneAndOneHalfSpace},
    {ids::kDoubleSpace, Action::kDoubleSpace},   {ids::kVeryTightLeading, Action::kVeryTightLeading},
    {ids::kTightLeading, Action::kTightLeading}, {ids::kRegularLeading, Action::kRegularLeading},
    {ids::kLooseLeading, Action::kLooseLeading}, {ids::kSpaceBeforeOther, Action::kSpaceBeforeOther},
    {ids::kOtherSize, Action::kSetOtherSize},    {ids::kShowFonts, Action::kShowFontDialog},
};

// The checks whose value is fixed by the tag.
struct CheckRow {
    std::int32_t tag;
    Check check;
    // Handed to Validate as the number of the value: the alignment, spacing or leading that the
    // item stands for. The kEditable row carries 0.
    std::int32_t number;
};
using H = KVFolioCmdHandler;
// A tag found here is settled before the style ranges and the switch of UpdateControlCommand. For
// example, kAlignCenter becomes Check::kAlignment with H::kAlignCenter.
constexpr CheckRow kCheckRows[] = {
    {ids::kAlignLeft, Check::kAlignment, H::kAlignLeft},
    {ids::kAlignCenter, Check::kAlignment, H::kAlignCenter},
    {ids::kAlignRight, Check::kAlignment, H::kAlignRight},
    {ids::kAlignFull, Check::kAlignment, H::kAlignFull},
    {ids::kSingleSpace, Check::kSpacing, H::kSingleSpacing},
    {ids::kOneAndOneHalfSpace, Check::kSpacing, H::kOneAndOneHalfSpacing},
    {ids::kDoubleSpace, Check::kSpacing, H::kDoubleSpacing},
    {ids::kVeryTightLeading, Check::kLeading, H::kVeryTightLeading},
    {ids::kTightLeading, Check::kLeading, H::kTightLeading},
    {ids::kRegularLeading, Check::kLeading, H::kRegularLeading},
    {ids::kLooseLeading, Check::kLeading, H::kLooseLeading},
    {ids::kEditable, Check::kEditable, 0},
};

// The result points into the constant table, so it stays valid and is not owned by the caller;
// null means the id has no row. The first match wins, so a second row for the same id would have
// no effect.
const FormatRow* FindFormat(std::int32_t id) {
    const auto found = std::find_if(std::begin(kFormatRows), std::end(kFormatRows),
                                    [id](const FormatRow& row) { return row.commandID == id; });
    return found == std::end(kFormatRows) ? nullptr : &*found;
}

const CheckRow* FindCheck(std::int32_t tag) {
    const auto found = std::find_if(std::begin(kCheckRows), std::end(kCheckRows),
                                    [tag](const CheckRow& row) { return row.tag == tag; });
    return found == std::end(kCheckRows) ? nullptr : &*found;
}

// Both ranges include their ends. The test relies on the ids between them being styles: a new id
// placed inside a range would be run and validated as a style.
bool IsStyleCommand(std::int32_t tag) {
    return (tag >= ids::kPlain && tag <= ids::kUnderline) ||
           (tag >= ids::kFirstFurtherStyle && tag <= ids::kLastFurtherStyle);
}

// For numeric items the title itself is the value: an item titled "12" gives 12. Changing or
// translating such a title therefore changes what the command applies.
int TitleNumber(const std::string& title) {
    return KVString(title).ToInt();
}

// "None" as a text colour of this control is white text.
KVColor TextColorOf(std::int32_t colorCommand, const std::string& title) {
    // PerformCommand and the validation both take the text colour from here, so the colour
    // compared for an item is the one that choosing it would apply. Highlights skip the
    // replacement and keep None as it is.
    const KVColor color = KMFolioTextView::ColorOfItem(colorCommand, title);
    return color == KVColor::None ? KVColor::White : color;
}

KVColor ItemColor(const KVCommandUIObject& item) {
    return KMFolioTextView::ColorOfItem(KMCommandSender::ColorCommandOf(item), item.GetTitle());
}

void SetOn(KVCommandUIObject& item, bool on) {
    item.SetState(on ? KVCommandUIObjectImp::kStateOn : KVCommandUIObjectImp::kStateOff);
}

std::shared_ptr<KVContextMenuItem> MenuItem(const char* title, std::int32_t id, bool enabled,
                                            const char* kind = "") {
    auto item = std::make_shared<KVContextMenuItem>(title, id, enabled, false);
    // The separator of the context menu is told from the ordinary items by this kind, not by its
    // title.
    item->extra1 = kind;
    return item;
}

}  // namespace

// Each action or validation builds its own target and drops it afterwards. The target receives
// plain pointers to the edit and the text, so it must not be kept beyond the control. Being
// virtual, this is the one place to substitute another target.
std::unique_ptr<KMFolioTextCommandTarget> KMFolioControl::MakeCommandTarget() {
    return std::make_unique<KMPaneCommandTarget>(&GetEdit(), mText.get());
}

void KMFolioControl::PerformDrawAction(const DrawAction& action) {
    if (!mText) return;
    {
        // The inner block ends the bracket before the Refresh below. The undo is prepared while
        // the bracket is still open, and only after the action has answered.
        const KVScopedDrawPrep drawing(&GetEdit());
        if (action(GetEdit(), *mText)) PrepareUndoForItemControl();
    }
    // Reached also when the action answers false, but not when it throws.
    GetEdit().Refresh();
}

// The answer of Perform is passed on, so an operation that answers false leaves the item's undo
// unprepared. The value is captured by reference, which holds only because PerformDrawAction runs
// the action before it returns.
void KMFolioControl::RunFormat(Action action, Target::Value value) {
    PerformDrawAction([this, action, &value](KVFolioTextEdit&, KVFolioText&) {
        return MakeCommandTarget()->Perform(action, value);
    });
}

void KMFolioControl::PerformCommand(const KMCommandSender& sender) {
    const std::int32_t id =
        sender.kind == KMCommandSender::Kind::kSegmentedControl ? sender.segmentTag : sender.commandID;
    // The order decides who handles an id: first the style ranges, then the format table, then the
    // switch. Ids that none of them knows end in ExecuteCommand.
    if (IsStyleCommand(id)) {
        SetStyle(id);
        return;
    }
    if (const FormatRow* row = FindFormat(id)) {
        RunFormat(row->action);
        return;
    }
    switch (id) {
        case ids::kSpaceBeforeItem:
            RunFormat(Action::kSetSpaceBefore, {TitleNumber(sender.title), {}, {}});
            return;
        case ids::kSizeControl:
        case ids::kSizeItem:
            // The size is applied from the title as text, while its validation compares the number
            // read from the title.
            RunFormat(Action::kSetSize, {0, sender.title, {}});
            return;
        case ids::kFontItem:
            RunFormat(Action::kSetFont, {0, sender.title, {}});
            return;
        // Neither changes the item: no undo is prepared for it.
        case ids::kToggleCase:
        case ids::kInvisibles:
            MakeCommandTarget()->Perform(
                id == ids::kToggleCase ? Action::kToggleCase : Action::kToggleInvisibles, {});
            // These toggles go around PerformDrawAction, so the refresh it would have made is done
            // here.
            GetEdit().Refresh();
            return;
        case ids::kTextColorItem:
            SetTextColor(TextColorOf(sender.colorCommand, sender.title));
            return;
        case ids::kHighlightColorItem:
        case ids::kHighlighterColorItem:
            SetHighlightColor(KMFolioTextView::ColorOfItem(sender.colorCommand, sender.title));
            return;
        case ids::kCustomTextColor:
        case ids::kCustomHighlightColor: {
            const bool text = id == ids::kCustomTextColor;
            const std::unique_ptr<Target> target = MakeCommandTarget();
            // The dialog starts from the colour of the selection, text or background according to
            // the command. When no colour is chosen the method returns before any change, so
            // neither the undo nor the default highlight colour is touched.
            const KVColor current =
                text ? target->GetSelectionTextColor() : target->GetSelectionBackgroundColor();
            KVColor chosen;
            if (!KMFolioTextView::ChooseCustomColor(current, chosen)) return;
            if (text)
                SetTextColor(chosen);
            else
                SetHighlightColor(chosen);
            return;
        }
        case ids::kCut:
        case ids::kPaste:
            // Posted before the command runs and whatever its outcome. It belongs to this path
            // only: a direct call of ExecuteCommand with the same id posts nothing.
            KVNotificationCenter::GetInstance().PostNotification(kBeatBoardWasEdited);
            ExecuteCommand(id);
            return;
        default:
            ExecuteCommand(id);
            return;
    }
}

// A bare id brings no title or colour, so only the number of the value is filled. The style ranges
// and the format table are not consulted here; ids that need them must come through
// PerformCommand. No drawing bracket is opened and no undo is prepared by the display path, unlike
// InsertImage.
void KMFolioControl::ExecuteCommand(std::int32_t commandID) {
    if (commandID == ids::kInsertImage) {
        InsertImage();
        return;
    }
    MakeCommandTarget()->Perform(Action::kExecuteCommand, {commandID, {}, {}});
    GetEdit().Refresh();
}

// The bits come from the one table of the text views and the toolbar.
void KMFolioControl::SetStyle(std::int32_t tag) {
    const std::int32_t bits = KVFolioCommandTables::StyleBitsForCommand(tag);
    // Unlike RunFormat, this always answers true, so the undo is prepared whatever the toggle
    // reports. The typing font is synchronised after the toggle and on the same target.
    PerformDrawAction([this, bits](KVFolioTextEdit&, KVFolioText&) {
        const std::unique_ptr<Target> target = MakeCommandTarget();
        target->Perform(Action::kToggleStyle, {bits, {}, {}});
        target->SyncTypingFont();
        return true;
    });
}

void KMFolioControl::SetTextColor(const KVColor& color) {
    RunFormat(Action::kApplyTextColor, {0, {}, color});
}

void KMFolioControl::SetHighlightColor(const KVColor& color) {
    // The default is stored before the notification goes out, so an observer that reads it gets
    // the new colour. The text changes only after both, and the default stays changed even if the
    // text does not.
    KVColorMenuMgr::SetDefaultColor(color);
    KVNotificationCenter::GetInstance().PostNotification(KMFolioTextView::kHighlighterColorChanged);
    RunFormat(Action::kApplyHighlightColor, {0, {}, color});
}

void KMFolioControl::InsertImage() {
    RunFormat(Action::kInsertImage);
    // RunFormat does not report its result, so the event is counted even when no image was
    // inserted.
    KMUsageContext::TrackContextEvent(kInsertImageContext, kInsertImageEvent);
}

// ---- Validation ----

bool KMFolioControl::CanPaste() {
    // Either kind of data is enough. The paste validation and the context menu both ask here,
    // which keeps their clipboard test the same.
    return KVClipboard::HasData(KVClipboardType::GetPlainTextType()) ||
           KVClipboard::HasData(KVClipboardType(KVString(KVFolioText::kScrapType)));
}

void KMFolioControl::UpdateCommand(KVCommandUIObject& command) {
    if (command.GetTag() == ids::kPaste) {
        command.SetEnabled(CanPaste());
        return;
    }
    const std::unique_ptr<Target> target = MakeCommandTarget();
    // The checks run from general to particular, and the first that answers true ends the
    // validation. The display sees only tags that neither the common check nor the control's own
    // table has taken.
    if (target->Validate(Check::kCommon, command, {})) return;
    if (UpdateControlCommand(command, *target)) return;
    target->Validate(Check::kDisplay, command, {});
}

// True means that the tag belongs to the control, not that the command is enabled; the answers of
// the single checks are dropped. False passes the tag on to the display.
bool KMFolioControl::UpdateControlCommand(KVCommandUIObject& command, Target& target) {
    const std::int32_t tag = command.GetTag();
    if (const CheckRow* row = FindCheck(tag)) {
        target.Validate(row->check, command, {row->number, {}, {}});
        return true;
    }
    if (IsStyleCommand(tag)) {
        // These are the same bits that SetStyle toggles, so the state shown matches what the
        // command acts on.
        target.Validate(Check::kStyle, command, {KVFolioCommandTables::StyleBitsForCommand(tag), {}, {}});
        return true;
    }
    switch (tag) {
        case ids::kInvisibles:
            target.Validate(Check::kInvisibles, command, {});
            // A toolbar item takes its state from its title: on while it reads as the hide title.
            // This comes after the check, so it reads the title the check left and overrides the
            // state it set.
            if (command.IsToolbarItem())
                SetOn(command, command.GetTitle() == KMFolioTextView::kHideInvisiblesTitle);
            return true;
        case ids::kSpaceBeforeOther:
            // Enabled first, so that the check that follows has the last word. The colour cases
            // below keep the same order.
            command.SetEnabled(true);
            target.Validate(Check::kSpaceBeforeOther, command, {});
            return true;
        case ids::kSpaceBeforeItem:
            target.Validate(Check::kSpaceBefore, command, {TitleNumber(command.GetTitle()), {}, {}});
            return true;
        case ids::kDefaultHighlight:
            KVColorMenuMgr::GetDefaultColor();
            command.SetEnabled(true);
            return true;
        case ids::kSizeControl:
        case ids::kSizeItem:
            target.Validate(Check::kSize, command, {TitleNumber(command.GetTitle()), {}, {}});
            return true;
        case ids::kTextColorMenu:
        case ids::kTextColorItem:
            command.SetEnabled(true);
            target.Validate(
                Check::kTextColor, command,
                {0, {}, TextColorOf(KMCommandSender::ColorCommandOf(command), command.GetTitle())});
            return true;
        case ids::kHighlightColorMenu:
        case ids::kHighlightColorItem:
            command.SetEnabled(true);
            target.Validate(Check::kHighlightColor, command, {0, {}, ItemColor(command)});
            return true;
        case ids::kFontItem:
            target.Validate(Check::kFont, command, {0, command.GetTitle(), {}});
            return true;
        case ids::kCustomTextColor:
            command.SetEnabled(true);
            // The custom item is on when the lookup answers -1 for the selection's text colour; a
            // colour that has a menu command of its own turns it off.
            SetOn(command, KVColorMenuMgr::GetCommandForColor(target.GetSelectionTextColor()) == -1);
            return true;
        case ids::kCustomHighlightColor:
            command.SetEnabled(true);
            SetOn(command, KVColorMenuMgr::GetCommandForColor(target.GetSelectionBackgroundColor()) == -1);
            return true;
        case ids::kHighlighterColorItem:
            command.SetEnabled(true);
            // Compared with the stored default and not with the selection. Since SetHighlightColor
            // stores that default, applying a highlight also moves this mark.
            SetOn(command, ItemColor(command) == KVColorMenuMgr::GetDefaultColor());
            return true;
        default:
            return false;
    }
}

bool KMFolioControl::ValidateMenuItem(QAction& action) {
    if (!hasFocus()) return false;
    const std::int32_t tag = action.data().toInt();
    // Answered before the general validation, so the kEditable check of the table is not reached
    // for a menu item.
    if (tag == ids::kInsertImage || tag == ids::kEditable) return true;
    return KMCommandUtils::ValidateUserInterfaceItem(&action, *this, KMCommandUtils::ItemKind::kMenuItem);
}

// ---- Context menu ----

KVContextMenuItem::ItemList KMFolioControl::GetContextMenuItems() {
    const KVFolioCmdHandler handler(mText.get());
    // The flags are taken once, when the list is built. With a selection in a read-only text Cut
    // is disabled and Copy enabled; with no selection both are disabled.
    const bool selection = !mText->GetSelection().IsEmpty();
    KVContextMenuItem::ItemList items = {
        MenuItem("Cut", ids::kCut, selection && !handler.IsReadOnly()),
        MenuItem("Copy", ids::kCopy, selection),
        MenuItem("Paste", ids::kPaste, CanPaste() && !handler.IsReadOnly()),
    };
    // The separator has the id 0, which ShowContextMenu treats as nothing to run.
    items.push_back(MenuItem("None", 0, true, kSeparatorKind));
    items.push_back(MenuItem(kInsertImageTitle, ids::kInsertImage, true));
    return items;
}

void KMFolioControl::contextMenuEvent(QContextMenuEvent* event) {
    // The right press shows the menu of a mouse click (see RightMouseDown).
    if (!IsFirstResponder()) {
        // An ignored event goes on to the parent widget, here the box.
        event->ignore();
        return;
    }
    event->accept();
    // A mouse event is accepted but shows nothing; otherwise one right click would bring up two
    // menus.
    if (event->reason() != QContextMenuEvent::Mouse) ShowContextMenu(event->pos());
}

// The menu's point is in the content area of the front window.
void KMFolioControl::ShowContextMenu(const QPoint& at) {
    QWidget* content = KMContextMenuImp::ContentWidget();
    // With the content's origin at global (100, 50), a click at global (130, 90) becomes (30, 40).
    // Without a content widget the point is taken relative to the control's own window.
    const QPoint point = content ? content->mapFromGlobal(mapToGlobal(at)) : mapTo(window(), at);
    // Declared outside the block so that the choice outlives the menu, which is destroyed before
    // the command runs.
    KVContextMenuItem chosen;
    {
        KVContextMenu menu;
        chosen = menu.Show(GetContextMenuItems(), {point.x(), point.y()}, false);
    }
    // Goes through PerformCommand rather than ExecuteCommand, so Cut and Paste from the menu also
    // post the edited notification.
    if (chosen.commandID != 0) PerformCommand(KMCommandSender::ForCommand(chosen.commandID));
}
