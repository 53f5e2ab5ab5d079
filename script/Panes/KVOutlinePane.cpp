/*
 * Builds the outline's rows and context menu from three switches, and carries out the commands
 * that flip them. The factory turns a hide/show id into a field number and a command bound to the
 * pane, and passes other ids to the scene pane's factory. Executing that command goes through the
 * pane's setters, which lay the rows out again, and rows made afterwards take the new switches.
 * Menu titles are worked out from the same switches, so they follow each toggle.
 */
#include "script/Panes/KVOutlinePane.h"

#include "Common/Strings/KVStringResource.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVContextMenuItem.h"
#include "script/Panes/KVOutlineRow.h"

namespace {

constexpr const char* kCommandKind = KVContextMenuItem::kCommandKind;
constexpr const char* kSeparatorKind = KVContextMenuItem::kSeparatorKind;

// The string resources of a field's menu titles: {while hidden, while shown}.
struct FieldTitles {
    int hidden;
    int shown;
};
// Indexed by field number less one, so the order must stay title, summary, action. For the summary
// (field 2) while shown, entry 1 gives 42843.
constexpr FieldTitles kFieldTitles[] = {{42840, 42841}, {42842, 42843}, {42844, 42845}};

// Each text fetched once, on first use.
const std::string& ResourceText(int field, bool shown) {
    // Both arrays are indexed by field less one, then by 0 for hidden or 1 for shown. The field
    // must be 1 to 3, which the cases of GetFieldMenuTitle ensure. Separate flags let a text that
    // is itself empty count as fetched. The texts are static, so the returned reference stays
    // valid after the call.
    static std::string texts[3][2];
    static bool fetched[3][2] = {};
    const int index = shown ? 1 : 0;
    if (!fetched[field - 1][index]) {
        const FieldTitles& titles = kFieldTitles[field - 1];
        texts[field - 1][index] = KVStringResource(shown ? titles.shown : titles.hidden).GetString();
        fetched[field - 1][index] = true;
    }
    return texts[field - 1][index];
}

std::shared_ptr<KVContextMenuItem> Entry(const std::string& title, int command, bool enabled,
                                         const char* kind) {
    auto item = std::make_shared<KVContextMenuItem>(title, command, enabled, false);
    item->extra1 = kind;
    return item;
}

// The result 0 means that the id toggles no field; CreateCommand then turns to the base factory.
int FieldOfCommand(int id) {
    switch (id) {
        case KVScenePane::kToggleTitleCommand:
            return KVOutlinePane::kTitleField;
        case KVScenePane::kToggleSummaryCommand:
            return KVOutlinePane::kSummaryField;
        case KVScenePane::kToggleActionCommand:
            return KVOutlinePane::kActionField;
        default:
            return 0;
    }
}

}  // namespace

// The switches are stored directly and not through the setters, because those call RelayoutRows,
// which is pure virtual here and must not be called during construction.
KVOutlinePane::KVOutlinePane(KVScript* script, bool titleShown, bool summaryShown, bool actionShown)
    : KVScenePane(kOutline, script),
      mTitleShown(titleShown),
      mSummaryShown(summaryShown),
      mActionShown(actionShown) {
    SetCommandFactory(std::make_shared<KVOutlinePaneCommandFactory>());
}

// The new value is not compared with the old one, so setting the same value again still costs a
// layout.
void KVOutlinePane::SetTitleShown(bool shown) {
    mTitleShown = shown;
    RelayoutRows();
}

void KVOutlinePane::SetSummaryShown(bool shown) {
    mSummaryShown = shown;
    RelayoutRows();
}

void KVOutlinePane::SetActionShown(bool shown) {
    mActionShown = shown;
    RelayoutRows();
}

std::string KVOutlinePane::GetFieldMenuTitle(int field) const {
    switch (field) {
        case kTitleField:
            return ResourceText(field, mTitleShown);
        case kSummaryField:
            return ResourceText(field, mSummaryShown);
        case kActionField:
            return ResourceText(field, mActionShown);
        default:
            return {};
    }
}

KVContextMenuItem::ItemList KVOutlinePane::BuildContextMenu() {
    KVScenePaneCommandFactory* factory = GetCommandFactory();
    // Makes a command just to ask whether it can run now. Without a factory every command entry is
    // disabled, and the answers are not refreshed once the list is built.
    const auto canExecute = [&](int id) { return factory && factory->CreateCommand(id, this).CanExecute(); };
    KVContextMenuItem::ItemList items;
    items.push_back(Entry(GetFieldMenuTitle(kActionField), kToggleActionCommand,
                          canExecute(kToggleActionCommand), kCommandKind));
    items.push_back(Entry(GetFieldMenuTitle(kTitleField), kToggleTitleCommand,
                          canExecute(kToggleTitleCommand), kCommandKind));
    items.push_back(Entry(GetFieldMenuTitle(kSummaryField), kToggleSummaryCommand,
                          canExecute(kToggleSummaryCommand), kCommandKind));
    items.push_back(Entry("-", 0, false, kSeparatorKind));
    items.push_back(Entry("Insert New Scene  ", kInsertNewSceneCommand, canExecute(kInsertNewSceneCommand),
                          kCommandKind));
    items.push_back(Entry("Insert Non-Speaking Character  ", kNonSpeakingCharacterCommand,
                          canExecute(kNonSpeakingCharacterCommand), kCommandKind));
    items.push_back(Entry("-", 0, false, ""));
    AddColorMenuItems(items);
    return items;
}

std::unique_ptr<KVSceneItemImp> KVOutlinePane::CreateItemForDrawing(KVGraphics& graphics, int index,
                                                                    const KVGenericPoint<int>& size, bool) {
    // Only the width of the size is used, since the row works out its own height from its fonts
    // and shown lines. The highlight argument is left unnamed because rows take no highlight.
    KVSceneItemImp::Flags flags;
    flags.hasFocus = HasFocus();
    flags.selected = IsSceneSelected(index);
    flags.showPlaceholders = index == GetLastSelectedScene();
    return std::make_unique<KVOutlineRow>(index, size.x, GetScript(), graphics, GetFont(), flags,
                                          KVOutlineRow::Lines{mTitleShown, mSummaryShown, mActionShown}, 0,
                                          0);
}

KVCommand KVOutlinePaneCommandFactory::CreateCommand(int id, KVScenePane* pane) {
    const int field = FieldOfCommand(id);
    // Showing or hiding a field changes the view only, so it stays available in a secured script.
    if (field == 0) return KVScenePaneCommandFactory::CreateCommand(id, pane);
    // A pane that is not an outline, or null, makes the cast give null; the command is still
    // created, but its CanExecute answers false.
    return KVCommand(
        std::make_shared<KVHideShowOutlineFieldCommand>(dynamic_cast<KVOutlinePane*>(pane), field));
}

bool KVHideShowOutlineFieldCommand::CanExecute() {
    return mPane && mField >= KVOutlinePane::kTitleField && mField <= KVOutlinePane::kActionField;
}

bool KVHideShowOutlineFieldCommand::Execute() {
    if (!CanExecute()) return false;
    // Read before the switch flips: the new layout changes the row heights, so the same distance
    // down the list may then fall on another scene.
    const int first = mPane->GetFirstVisibleScene();
    switch (mField) {
        case KVOutlinePane::kTitleField:
            mPane->SetTitleShown(!mPane->IsTitleShown());
            break;
        case KVOutlinePane::kSummaryField:
            mPane->SetSummaryShown(!mPane->IsSummaryShown());
            break;
        // CanExecute has already limited the field to 1 to 3, so only the action field gets here.
        default:
            mPane->SetActionShown(!mPane->IsActionShown());
            break;
    }
    mPane->RevealScene(first);
    return true;
}

bool KVHideShowOutlineFieldCommand::UpdateUI(KVCommandUIObject& item) {
    if (!CanExecute()) {
        item.SetEnabled(false);
        return false;
    }
    item.SetEnabled(true);
    item.SetTitle(mPane->GetFieldMenuTitle(mField));
    return true;
}
