// The characters table's header menu: showing, hiding, adding, renaming and deleting traits.

#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/UI/KVDialogUtils.h"
#include "navigator/Characters/KVCharacterMessages.h"
#include "navigator/Characters/KVCharactersDynamicTableDelegate.h"
#include "navigator/Characters/KVNavCharactersController.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Script/KVScript.h"

namespace {

constexpr const char* kCategory = "CharacterTraits";

// A command carries its kind in extra1 and is told apart later by its title, which MakeMenuColumn
// compares with the kAddTrait family of names. The title is therefore both what the writer reads
// and what selects the action.
std::shared_ptr<KVContextMenuItem> Command(const char* title) {
    auto item = std::make_shared<KVContextMenuItem>(title, 0, true, false);
    item->extra1 = KVDynamicTable::kCommandKind;
    return item;
}

std::shared_ptr<KVContextMenuItem> Separator() {
    auto item = std::make_shared<KVContextMenuItem>("-", 0, false, false);
    item->extra1 = KVDynamicTable::kSeparatorKind;
    return item;
}

// Unlike commands and separators, a column item gets no kind in extra1; its title is the column's
// name and its check mark says whether the column is shown.
std::shared_ptr<KVContextMenuItem> ColumnItem(const std::string& title, bool shown) {
    return std::make_shared<KVContextMenuItem>(title, 0, true, shown);
}

// Refuses the text with the message, shown to the writer.
bool Refuse(const std::string& message) {
    // The constant false lets the name checks below show their message and reject the entry in one
    // return statement.
    KVDialogUtils::Alert(message);
    return false;
}

// Answers null both for no script and for a script without traits, so callers need a single test.
KVCharacterTraits* TraitsOf(KVScript* script) {
    return script ? script->GetCharacterTraits() : nullptr;
}

}  // namespace

// Shortens long text by keeping its start and end around "...". Lengths are counted in UTF-8
// characters, not bytes, so a cut never falls inside a multi-byte character. With limit 30, a text
// of 40 characters keeps its first 13 and last 14, which with the three dots makes 30.
std::string KVCharactersDynamicTableDelegate::Abbreviate(const std::string& text, int limit) {
    // Character starts of the UTF-8 text.
    std::vector<std::size_t> starts;
    // Bytes of the form 10xxxxxx continue a character, so any other byte starts one.
    for (std::size_t at = 0; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) starts.push_back(at);
    const int count = static_cast<int>(starts.size());
    // Below 6 the head would be empty or negative, so such a limit leaves the text whole. At 6 the
    // head is 1 and the tail 2. An odd limit gives one character less than allowed: 7 also yields
    // 6.
    if (count <= limit || limit < 6) return text;
    const int head = limit / 2 - 2;
    const int tail = limit / 2 - 1;
    return text.substr(0, starts[static_cast<std::size_t>(head)]) + "..." +
           text.substr(starts[static_cast<std::size_t>(count - tail)]);
}

bool KVCharactersDynamicTableDelegate::BuildHeaderMenu(KVDynamicTable& table, const std::string& column,
                                                       KVContextMenuItem::ItemList& items) {
    // Hide, rename and delete act on the clicked column, so they are offered only when that column
    // is a trait; adding a trait and choosing columns are offered on any header.
    if (IsTraitColumn(column)) {
        items.push_back(Command(kHideTrait));
        items.push_back(Command(kRenameTrait));
        items.push_back(Command(kDeleteTrait));
        items.push_back(Separator());
    }
    items.push_back(Command(kAddTrait));
    items.push_back(Separator());
    auto traits = std::make_shared<KVContextMenuItem>(kShowHideTraits, kShowHideTraitsTag, true, false);
    for (const std::string& title : GetSubmenuItems(kShowHideTraitsTag, table))
        traits->subItems.push_back(title == "-" ? Separator()
                                                : ColumnItem(title, table.IsColumnShown(title)));
    // Without traits there is nothing to show or hide: the item is there, disabled.
    traits->enabled = !traits->subItems.empty();
    items.push_back(traits);
    items.push_back(Separator());
    for (const std::string& name : GetFixedColumnNames())
        items.push_back(ColumnItem(name, table.IsColumnShown(name)));
    return true;
}

// Lists the shown trait columns in the table's order, then the traits not shown, in the order the
// script's traits give them. With traits Age and Mood and only Age shown, the answer is Age's
// column, "-", Mood's column. A kind other than kShowHideTraitsTag, or a script without traits,
// gives an empty list, which disables the parent item in BuildHeaderMenu.
std::vector<std::string> KVCharactersDynamicTableDelegate::GetSubmenuItems(int kind, KVDynamicTable& table) {
    const KVCharacterTraits* traits = TraitsOf(KVNavigatorPanes::GetActiveScript());
    if (kind != kShowHideTraitsTag || !traits) return {};
    std::vector<std::string> titles;
    for (const KVTableColumn& column : table.GetColumns())
        if (IsTraitColumn(column.name)) titles.push_back(column.name);
    if (!titles.empty() && !traits->GetTraits().empty()) titles.push_back("-");
    for (const auto& [trait, id] : traits->GetTraits())
        if (!table.IsColumnShown(TraitColumnName(trait))) titles.push_back(TraitColumnName(trait));
    return titles;
}

// Used as the dialog's filter, so a refusal shows its message while the question is still being
// answered. The name is judged trimmed: an entry of blanks counts as empty.
bool KVCharactersDynamicTableDelegate::AcceptNewTraitName(const KVCharacterTraits& traits,
                                                          const std::string& text) {
    const std::string name = KVCharacterTraits::TrimName(text);
    if (name.empty()) return Refuse("Trait names cannot be blank");
    if (!traits.HasTrait(name)) return true;
    // The stored spelling may differ from the typed one. If "age" matches a stored "Age", the
    // message names 'Age', so that the writer can see which trait is in the way.
    const std::string stored = traits.GetTraitName(name);
    return Refuse(stored == name ? std::string("Trait already exists")
                                 : "Trait already exists as '" + stored + "'");
}

bool KVCharactersDynamicTableDelegate::AcceptRenamedTraitName(const KVCharacterTraits& traits,
                                                              const std::string& oldName,
                                                              const std::string& text) {
    const std::string name = KVCharacterTraits::TrimName(text);
    if (name.empty()) return Refuse("New Trait name cannot be blank");
    if (!traits.HasTrait(name)) return true;
    const std::string stored = traits.GetTraitName(name);
    // A trait may take another spelling of its own name, such as a change of case.
    if (stored == oldName) return true;
    return Refuse(stored == name ? std::string("Trait already exists")
                                 : "Trait already exists as '" + stored + "'");
}

// Carries out the chosen menu command and answers the column to insert. Only a successful
// kAddTrait gives a real column and sets moveFlag; the other paths answer the kDoNotAddColumn
// column, even when they changed the table. A cancelled or failed command returns before the
// document is marked modified.
KVTableColumn KVCharactersDynamicTableDelegate::MakeMenuColumn(const KVContextMenuItem& item,
                                                               KVDynamicTable& table,
                                                               const std::string& column, bool& moveFlag) {
    KVTableColumn answer = MakeColumn(kDoNotAddColumn);
    moveFlag = false;
    KVScript* script = table.GetScript();
    KVCharacterTraits* traits = TraitsOf(script);
    // An item with subitems only opens its submenu, so there is nothing to carry out.
    if (!item.subItems.empty() || !traits) return answer;
    if (item.title == kAddTrait) {
        KVStringQuestion question;
        question.prompt = "Trait Name:";
        question.title = "Add New Trait";
        question.buttonTitle = "Add";
        question.filter = [traits](const std::string& entry) { return AcceptNewTraitName(*traits, entry); };
        const std::optional<std::string> entry = KVDialogUtils::AskForString(question);
        if (!entry) return answer;
        // The filter judged the trimmed form but the dialog hands back the entry itself, so it is
        // trimmed again before it is stored.
        const std::string name = KVCharacterTraits::TrimName(*entry);
        if (name.empty() || !traits->AddTrait(name)) return answer;
        answer = MakeColumn(TraitColumnName(name));
        moveFlag = true;
        KVUsageAnalytics::TrackEvent("AddTrait", kCategory, "");
        script->PostDocModified();
    } else if (item.title == kHideTrait) {
        table.HideColumn(column);
        KVUsageAnalytics::TrackEvent("ShowHideTrait", kCategory, "");
        script->PostDocModified();
    } else if (item.title == kRenameTrait) {
        std::string newName;
        if (!RenameTraitOfColumn(table, column, newName)) return answer;
        // The column argument still spells the old name, so the old trait name can be taken from
        // it after the rename. The message lives on this stack frame, so listeners must not keep a
        // pointer to it.
        const KVTraitRenamedMessage renamed(TraitOf(column), newName);
        KVNotificationCenter::GetInstance().Dispatch(KVNotification(&renamed, nullptr));
        KVUsageAnalytics::TrackEvent("RenameTrait", kCategory, "");
        script->PostDocModified();
    } else if (item.title == kDeleteTrait) {
        if (!DeleteTraitOfColumn(table, column)) return answer;
        KVNotificationCenter::GetInstance().PostNotification(kTraitDeleted);
        KVUsageAnalytics::TrackEvent("DeleteTrait", kCategory, "");
        script->PostDocModified();
    }
    return answer;
}

// Asks for the new name and applies it to the traits, the table's column and the chart settings,
// in that order. The traits go first because they can refuse, and a refusal then leaves the column
// and the settings under the old name. newName is written before that outcome is known, so it
// means something only when the answer is true.
bool KVCharactersDynamicTableDelegate::RenameTraitOfColumn(KVDynamicTable& table, const std::string& column,
                                                           std::string& newName) {
    KVCharacterTraits* traits = TraitsOf(table.GetScript());
    if (column.empty() || !traits) return false;
    const std::string oldName = TraitOf(column);
    KVStringQuestion question;
    question.prompt = "Rename Trait \n \"" + Abbreviate(oldName, 30) + "\" \n to: ";
    question.title = "Rename Trait";
    question.initialValue = oldName;
    question.buttonTitle = "Rename";
    question.filter = [traits, oldName](const std::string& entry) {
        return AcceptRenamedTraitName(*traits, oldName, entry);
    };
    const std::optional<std::string> entry = KVDialogUtils::AskForString(question);
    if (!entry) return false;
    newName = KVCharacterTraits::TrimName(*entry);
    if (newName.empty() || !traits->RenameTrait(oldName, newName)) return false;
    table.RenameColumnAndSave(column, TraitColumnName(newName));
    // The charts' choices kept for pairs of traits follow the trait to its new name.
    KVNavCharactersController::RenameTraitInSettings(*table.GetScript(), oldName, newName);
    return true;
}

bool KVCharactersDynamicTableDelegate::DeleteTraitOfColumn(KVDynamicTable& table, const std::string& column) {
    KVCharacterTraits* traits = TraitsOf(table.GetScript());
    if (column.empty() || !traits) return false;
    const std::string name = TraitOf(column);
    const std::string message =
        "Are you sure you want to delete the trait \n   \"" + Abbreviate(name, 30) + "\"?";
    const int chosen = KVDialogUtils::Alert(message, "", KVDialogUtils::kAlertKindWarning,
                                            KVDialogType::Get(KVDialogType::Role::kCautionQuestion), nullptr,
                                            "Delete", "Cancel");
    // Button 0 is "Delete". The column is hidden only once the trait is really gone, so a
    // cancelled or failed deletion leaves the table as it was.
    if (chosen != 0 || !traits->DeleteTrait(name)) return false;
    table.HideColumn(column);
    return true;
}
