// The formatting and editing actions of the text view: a chosen item's command id picks the
// action, which runs one operation of a command target made for the call and redraws.
#include <QColorDialog>
#include <QPointer>

#include <algorithm>
#include <iterator>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Commands/KVFolioCommandTables.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Shell/KVFindDialog.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Colors/KMColorPicker.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "app/platform/Views/KMUsageContext.h"

namespace ids = KMTextCommandIDs;
using Target = KMFolioTextCommandTarget;

namespace {

// The usage events of looking a word up, by the kind of sender.
constexpr const char* kThesaurusMenuEvent = "ThesaurusMenu";
// Sent for toolbar items and segmented controls alike; LookupWord makes the choice.
constexpr const char* kThesaurusToolbarEvent = "ThesaurusToolbar";
constexpr const char* kThesaurusContextMenuEvent = "ThesaurusContextMenu";
constexpr const char* kInsertImageContext = "InsertIn";
constexpr const char* kInsertImageEvent = "Image";

// One chooser for the whole process, built empty on first use and handed out by reference, so that
// SetCustomColorChooser can assign through it. While it is empty, ShowColorPanel shows the panel.
KMFolioTextView::CustomColorChooser& CustomChooser() {
    static KMFolioTextView::CustomColorChooser chooser;
    return chooser;
}

// Channels are taken as 16-bit values without scaling, so 65535 is full intensity. An unset colour
// gives the dialog black to start from.
QColor ToQColor(const KVColor& color) {
    if (color == KVColor::Unset) return QColor(Qt::black);
    return QColor::fromRgba64(static_cast<quint16>(color.GetRed()), static_cast<quint16>(color.GetGreen()),
                              static_cast<quint16>(color.GetBlue()));
}

// Blocks until the dialog closes. A cancelled dialog hands back an invalid colour: the result is
// then false and `chosen` keeps its old value.
bool RunColorDialog(const KVColor& current, KVColor& chosen) {
    const QColor picked = QColorDialog::getColor(ToQColor(current));
    if (!picked.isValid()) return false;
    // The 64-bit form keeps the 16-bit scale that ToQColor reads: a channel of 128 on the 0 to 255
    // scale comes out as 128 * 257 = 32896. Alpha is dropped.
    const QRgba64 rgb = picked.rgba64();
    chosen = KVColor(rgb.red(), rgb.green(), rgb.blue());
    return true;
}

// The number comes from the item's wording, so retitling an item changes the amount SpaceBefore
// asks for.
int TitleNumber(const std::string& title) {
    return KVString(title).ToInt();
}

}  // namespace

// Scans the table from the top and returns the first row whose range holds the id, or null. The
// row lives in a static table, so the pointer stays valid after the call.
const KMFolioTextView::ActionRow* KMFolioTextView::FindAction(std::int32_t commandID) {
    // A row covers every id from its first to its last. An id newly numbered between kCut and
    // kClear, say, would go to ExecuteEditingCommand without a row of its own, and where ranges
    // overlap the earlier row wins.
    static const ActionRow kActions[] = {
        {ids::kPlain, ids::kUnderline, &KMFolioTextView::SetStyle},
        {ids::kFirstFurtherStyle, ids::kLastFurtherStyle, &KMFolioTextView::SetStyle},
        {ids::kAlignLeft, ids::kAlignLeft, &KMFolioTextView::AlignLeft},
        {ids::kAlignCenter, ids::kAlignCenter, &KMFolioTextView::AlignCenter},
        {ids::kAlignRight, ids::kAlignRight, &KMFolioTextView::AlignRight},
        {ids::kAlignFull, ids::kAlignFull, &KMFolioTextView::AlignFull},
        {ids::kSingleSpace, ids::kSingleSpace, &KMFolioTextView::SingleSpace},
        {ids::kOneAndOneHalfSpace, ids::kOneAndOneHalfSpace, &KMFolioTextView::OneAndOneHalfSpace},
        {ids::kDoubleSpace, ids::kDoubleSpace, &KMFolioTextView::DoubleSpace},
        {ids::kVeryTightLeading, ids::kVeryTightLeading, &KMFolioTextView::VeryTightLeading},
        {ids::kTightLeading, ids::kTightLeading, &KMFolioTextView::TightLeading},
        {ids::kRegularLeading, ids::kRegularLeading, &KMFolioTextView::RegularLeading},
        {ids::kLooseLeading, ids::kLooseLeading, &KMFolioTextView::LooseLeading},
        {ids::kSpaceBeforeItem, ids::kSpaceBeforeItem, &KMFolioTextView::SpaceBefore},
        {ids::kSpaceBeforeOther, ids::kSpaceBeforeOther, &KMFolioTextView::SpaceBeforeOther},
        {ids::kPageBreak, ids::kPageBreak, &KMFolioTextView::InsertPageBreak},
        {ids::kSizeControl, ids::kSizeControl, &KMFolioTextView::SetSize},
        {ids::kSizeItem, ids::kSizeItem, &KMFolioTextView::SetSize},
        {ids::kOtherSize, ids::kOtherSize, &KMFolioTextView::SetOtherSize},
        {ids::kFontItem, ids::kFontItem, &KMFolioTextView::PerformSetFont},
        {ids::kShowFonts, ids::kShowFonts, &KMFolioTextView::ShowFontDialog},
        {ids::kToggleCase, ids::kToggleCase, &KMFolioTextView::ToggleCase},
        {ids::kInvisibles, ids::kInvisibles, &KMFolioTextView::ToggleTextInvisibles},
        {ids::kTextColorItem, ids::kTextColorItem, &KMFolioTextView::SetColor},
        {ids::kCustomTextColor, ids::kCustomTextColor, &KMFolioTextView::SetCustomColor},
        {ids::kHighlightColorItem, ids::kHighlightColorItem, &KMFolioTextView::HighlightText},
        {ids::kHighlighterColorItem, ids::kHighlighterColorItem, &KMFolioTextView::HighlightText},
        {ids::kCustomHighlightColor, ids::kCustomHighlightColor, &KMFolioTextView::TextCustomBackgroundColor},
        {ids::kCut, ids::kClear, &KMFolioTextView::ExecuteEditingCommand},
        {ids::kSelectAll, ids::kSelectAll, &KMFolioTextView::SelectAll},
        {ids::kInsertNonSpeakingCharacter, ids::kInsertNonSpeakingCharacter,
         &KMFolioTextView::ExecuteEditingCommand},
        {ids::kInsertImage, ids::kInsertImage, &KMFolioTextView::InsertImage},
        {ids::kFindSelection, ids::kFindSelection, &KMFolioTextView::FindSelection},
        {ids::kLookUpWord, ids::kLookUpWord, &KMFolioTextView::LookupWord},
    };
    // Both ends count, which is why a row for a single command names the same id twice.
    const auto found = std::find_if(
        std::begin(kActions), std::end(kActions),
        [commandID](const ActionRow& row) { return commandID >= row.first && commandID <= row.last; });
    return found == std::end(kActions) ? nullptr : &*found;
}

// True just for ids with a row in the table. PerformCommand also passes other ids on to the
// command target, so false here does not mean that PerformCommand would refuse the id.
bool KMFolioTextView::IsViewCommand(std::int32_t commandID) {
    return FindAction(commandID) != nullptr;
}

bool KMFolioTextView::PerformCommand(const KMCommandSender& sender) {
    // A segmented control stands for the command of its selected segment.
    KMCommandSender chosen = sender;
    // Only the id is replaced in the copy. The kind stays kSegmentedControl, so an action can
    // still tell where the command came from, as LookupWord does.
    if (sender.kind == KMCommandSender::Kind::kSegmentedControl) chosen.commandID = sender.segmentTag;
    // The lookup uses the segment's id, while the focus test below looks at the kind of sender
    // alone: a menu item moves the focus even when its id has no row.
    const ActionRow* row = FindAction(chosen.commandID);
    // A menu action brings the view's window to the front and the view the focus first.
    if (sender.kind == KMCommandSender::Kind::kMenuItem && GetDisplayPane()) GetDisplayPane()->TakeFocus();
    if (!row) {
        // Any other id is the display's command factory's, when it makes one.
        const std::unique_ptr<Target> target = MakeCommandTarget();
        // The target's own answer is returned, so this is the one path that can report false.
        return target->Perform(Target::Action::kExecuteCommand, {chosen.commandID, {}, {}});
    }
    (this->*row->action)(chosen);
    // True means that a row took the id, not that anything changed: a cancelled colour choice or a
    // missing find dialog ends here too.
    return true;
}

// Walks up from the parent, so the view never finds itself and the nearest ancestor wins. The cast
// goes sideways from QWidget, so a validator need not be a widget type by declaration; it is
// enough that the ancestor object is both.
KMCommandValidator* KMFolioTextView::NextCommandValidator() const {
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto* validator = dynamic_cast<KMCommandValidator*>(widget)) return validator;
    return nullptr;
}

// Built anew for each action from the display and text the view has at that moment, so no action
// works on a target left from an earlier text. The caller owns it.
std::unique_ptr<KMFolioTextCommandTarget> KMFolioTextView::MakeCommandTarget() const {
    return std::make_unique<KMPaneCommandTarget>(GetTextDisplay(), GetFolioText());
}

// The caret is redrawn only when there is both a pane and a text. The update is asked for in
// either case and merely schedules the paint, so several calls in a row can end in one repaint.
void KMFolioTextView::ForceRedrawChanges() {
    if (KMFolioTextPP* pane = GetDisplayPane(); pane && GetFolioText()) pane->RedrawCaret();
    update();
}

// The target is a temporary, gone before the redraw starts. Perform's result is not looked at, so
// the view is redrawn even when the operation changed nothing. An action that needs two operations
// on one target cannot use this; see SetStyle.
void KMFolioTextView::RunAndRedraw(Target::Action action, Target::Value value) {
    MakeCommandTarget()->Perform(action, value);
    ForceRedrawChanges();
}

// A command within the menu's range, both ends included, decides the colour by itself; the title
// counts only for items whose command lies outside it.
KVColor KMFolioTextView::ColorOfItem(std::int32_t colorCommand, const std::string& title) {
    // The item's colour command, not its title: a title may be translated or shown differently.
    if (colorCommand >= KVColorMenuMgr::kFirstColorCommand &&
        colorCommand <= KVColorMenuMgr::kLastColorCommand)
        return KVColorMenuMgr::GetColorForCommand(colorCommand);
    return KVColorMenuMgr::GetColorByName(title);
}

// Replaces the chooser for every view in the process. Passing an empty one brings back the colour
// panel.
void KMFolioTextView::SetCustomColorChooser(CustomColorChooser chooser) {
    CustomChooser() = std::move(chooser);
}

// Read `chosen` only after a true result.
bool KMFolioTextView::ChooseCustomColor(const KVColor& current, KVColor& chosen) {
    const CustomColorChooser& chooser = CustomChooser();
    return chooser ? chooser(current, chosen) : RunColorDialog(current, chosen);
}

// ---- Paragraph formats ----

void KMFolioTextView::AlignLeft(const KMCommandSender&) {
    // The alignment, line spacing and leading actions ignore their sender: the table row has
    // already made the choice, and the parameter is there because all actions share one member
    // pointer type.
    RunAndRedraw(Target::Action::kAlignLeft);
}

void KMFolioTextView::AlignCenter(const KMCommandSender&) {
    // Whoever sent it, the view's window comes to the front first.
    if (KMFolioTextPP* pane = GetDisplayPane()) pane->TakeFocus();
    RunAndRedraw(Target::Action::kAlignCenter);
}

void KMFolioTextView::AlignRight(const KMCommandSender&) {
    RunAndRedraw(Target::Action::kAlignRight);
}
void KMFolioTextView::AlignFull(const KMCommandSender&) {
    RunAndRedraw(Target::Action::kAlignFull);
}
void KMFolioTextView::SingleSpace(const KMCommandSender&) {
    RunAndRedraw(Target::Action::kSingleSpace);
}
void KMFolioTextView::OneAndOneHalfSpace(const KMCommandSender&) {
    RunAndRedraw(Target::Action::kOneAndOneHalfSpace);
}
void KMFolioTextView::DoubleSpace(const KMCommandSender&) {
    RunAndRedraw(Target::Action::kDoubleSpace);
}
void KMFolioTextView::VeryTightLeading(const KMCommandSender&) {
    RunAndRedraw(Target::Action::kVeryTightLeading);
}
void KMFolioTextView::TightLeading(const KMCommandSender&) {
    RunAndRedraw(Target::Action::kTightLeading);
}
void KMFolioTextView::RegularLeading(const KMCommandSender&) {
    RunAndRedraw(Target::Action::kRegularLeading);
}
void KMFolioTextView::LooseLeading(const KMCommandSender&) {
    RunAndRedraw(Target::Action::kLooseLeading);
}

void KMFolioTextView::SpaceBefore(const KMCommandSender& sender) {
    // A value carries a number, a text and a colour, in that order. Each action fills the part its
    // operation needs and leaves the others empty or zero; a title of "12" goes out here as the
    // number 12.
    RunAndRedraw(Target::Action::kSetSpaceBefore, {TitleNumber(sender.title), {}, {}});
}

void KMFolioTextView::SpaceBeforeOther(const KMCommandSender&) {
    RunAndRedraw(Target::Action::kSpaceBeforeOther);
}

// The operation is a toggle, whatever the method's name suggests, and no repaint is scheduled from
// here.
void KMFolioTextView::InsertPageBreak(const KMCommandSender&) {
    MakeCommandTarget()->Perform(Target::Action::kTogglePageBreak, {});
}

// ---- Character formats ----

void KMFolioTextView::SetStyle(const KMCommandSender& sender) {
    // A tag that is no style command gives plain text.
    const std::int32_t bits = KVFolioCommandTables::StyleBitsForCommand(sender.commandID);
    // One target is kept for both operations. The toggle has to come first, so that the typing
    // font is synced with the style already changed.
    const std::unique_ptr<Target> target = MakeCommandTarget();
    target->Perform(Target::Action::kToggleStyle, {bits, {}, {}});
    target->SyncTypingFont();
    ForceRedrawChanges();
}

// Serves the size control and the size items. The title travels as text, unparsed, and the zero is
// only a filler for the number.
void KMFolioTextView::SetSize(const KMCommandSender& sender) {
    RunAndRedraw(Target::Action::kSetSize, {0, sender.title, {}});
}

void KMFolioTextView::SetOtherSize(const KMCommandSender&) {
    RunAndRedraw(Target::Action::kSetOtherSize);
}

void KMFolioTextView::PerformSetFont(const KMCommandSender& sender) {
    RunAndRedraw(Target::Action::kSetFont, {0, sender.title, {}});
}

void KMFolioTextView::ShowFontDialog(const KMCommandSender&) {
    MakeCommandTarget()->Perform(Target::Action::kShowFontDialog, {});
    // The text is fetched after the operation returns, so the pointer is the view's current one,
    // and may be null.
    if (KVFolioText* text = GetFolioText()) text->Redraw();
    update();
}

void KMFolioTextView::ToggleCase(const KMCommandSender&) {
    MakeCommandTarget()->Perform(Target::Action::kToggleCase, {});
    update();
}

void KMFolioTextView::ToggleTextInvisibles(const KMCommandSender&) {
    MakeCommandTarget()->Perform(Target::Action::kToggleInvisibles, {});
    update();
}

// ---- Colours ----

void KMFolioTextView::SetTextColor(const KVColor& color) {
    RunAndRedraw(Target::Action::kApplyTextColor, {0, {}, color});
}

// Only text colours turn None into black; HighlightText passes None through unchanged.
void KMFolioTextView::SetColor(const KMCommandSender& sender) {
    KVColor color = ColorOfItem(sender.colorCommand, sender.title);
    // "None" as a text colour is black text.
    if (color == KVColor::None) color = KVColor::Black;
    SetTextColor(color);
}

void KMFolioTextView::SetCustomColor(const KMCommandSender&) {
    const KVColor current = MakeCommandTarget()->GetSelectionTextColor();
    // True means that the panel is up and will apply the colour later through its callback, not
    // that a colour has been chosen.
    if (ShowColorPanel(false, current)) return;
    KVColor chosen;
    // On a cancelled choice the selection keeps its colour.
    if (ChooseCustomColor(current, chosen)) SetTextColor(chosen);
}

// Without a chooser of its own the view shows the process's colour panel, which is not modal: the
// colour the writer confirms there goes on the view's selection then, while the view lives.
bool KMFolioTextView::ShowColorPanel(bool highlight, const KVColor& current) {
    if (CustomChooser()) return false;
    // The callback runs after this method has returned, perhaps after the view is destroyed. The
    // QPointer turns null in that case, where a plain captured pointer would dangle.
    KMColorPicker picker(this, [view = QPointer<KMFolioTextView>(this), highlight](const KVColor& chosen) {
        if (!view) return;
        // Both branches use the same setters as the menu items, so a highlight from the panel also
        // becomes the default and is announced.
        if (highlight)
            view->SetHighlightColor(chosen);
        else
            view->SetTextColor(chosen);
    });
    picker.ShowPanel(KVColorPicker::PanelColorFor(current));
    return true;
}

// The default is stored before the notification goes out, so an observer that asks for it finds
// the new colour. The selection is coloured last.
void KMFolioTextView::SetHighlightColor(const KVColor& color) {
    KVColorMenuMgr::SetDefaultColor(color);
    KVNotificationCenter::GetInstance().PostNotification(kHighlighterColorChanged);
    RunAndRedraw(Target::Action::kApplyHighlightColor, {0, {}, color});
}

void KMFolioTextView::HighlightText(const KMCommandSender& sender) {
    SetHighlightColor(ColorOfItem(sender.colorCommand, sender.title));
}

void KMFolioTextView::TextCustomBackgroundColor(const KMCommandSender&) {
    const KVColor current = MakeCommandTarget()->GetSelectionBackgroundColor();
    if (ShowColorPanel(true, current)) return;
    KVColor chosen;
    // A cancelled choice leaves the default highlight colour alone as well as the selection.
    if (ChooseCustomColor(current, chosen)) SetHighlightColor(chosen);
}

// ---- Editing and insertion ----

void KMFolioTextView::ExecuteEditingCommand(const KMCommandSender& sender) {
    MakeCommandTarget()->Perform(Target::Action::kExecuteCommand, {sender.commandID, {}, {}});
}

// ExecuteEditingCommand schedules no redraw itself, so the pane is refreshed here for the new
// selection.
void KMFolioTextView::SelectAll(const KMCommandSender& sender) {
    ExecuteEditingCommand(sender);
    if (KMFolioTextPP* pane = GetDisplayPane()) pane->Refresh();
}

void KMFolioTextView::InsertImage(const KMCommandSender&) {
    MakeCommandTarget()->Perform(Target::Action::kInsertImage, {});
    // Recorded whatever Perform returned, so the event counts requests rather than images placed.
    KMUsageContext::TrackContextEvent(kInsertImageContext, kInsertImageEvent);
}

void KMFolioTextView::FindSelection(const KMCommandSender&) {
    KVKorvelApp* application = KVKorvelApp::GetKorvelApp();
    // Without an application or a find dialog the command does nothing.
    KVFindDialog* find = application ? application->GetFindDialog() : nullptr;
    if (find) find->FindSelection();
}

// Linux has no system dictionary panel: the event is kept, nothing is shown.
void KMFolioTextView::LookupWord(const KMCommandSender& sender) {
    // Stays null for kOther, which records no event.
    const char* event = nullptr;
    // There is no default case, so a compiler that warns about unhandled enumerators will point
    // here when a kind is added.
    switch (sender.kind) {
        case KMCommandSender::Kind::kMenuItem:
            event = kThesaurusMenuEvent;
            break;
        case KMCommandSender::Kind::kToolbarItem:
        case KMCommandSender::Kind::kSegmentedControl:
            event = kThesaurusToolbarEvent;
            break;
        case KMCommandSender::Kind::kNumber:
            event = kThesaurusContextMenuEvent;
            break;
        case KMCommandSender::Kind::kOther:
            break;
    }
    if (event) KVUsageAnalytics::TrackEvent(event, std::string(), std::string());
}
