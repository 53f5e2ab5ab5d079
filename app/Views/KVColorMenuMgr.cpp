/*
 * Keeps one table of named colours, each row with its command id and name, and answers the
 * look-ups between the three by searching it. The menu colours are derived from that table and the
 * context menu is built from them, so a row added or moved there changes all of them together.
 * Running the menu turns the picked id back into a colour through the same table, or hands over to
 * the subclass's colour panel for the custom id. What changes at run time is the default colour,
 * shared by the whole program behind a mutex.
 */
#include "app/Views/KVColorMenuMgr.h"

#include <algorithm>
#include <mutex>

#include "Common/UI/KVContextMenu.h"

namespace {

const std::vector<KVColorMenuMgr::NamedColor>& NamedColors() {
    static const std::vector<KVColorMenuMgr::NamedColor> colors = {
        {1424, KVColor::None, "None"},     {1425, KVColor::Pink, "Pink"},
        {1426, KVColor::Red, "Red"},       {1427, KVColor::Orange, "Orange"},
        {1428, KVColor::Yellow, "Yellow"}, {1429, KVColor::Lime, "Lime"},
        {1430, KVColor::Green, "Green"},   {1431, KVColor::Mint, "Mint"},
        {1432, KVColor::Aqua, "Aqua"},     {1433, KVColor::Blue, "Blue"},
        {1434, KVColor::Violet, "Violet"}, {1435, KVColor::Purple, "Purple"},
        {1436, KVColor::Gray, "Gray"},
    };
    return colors;
}

// Answers the first matching row, or null so that each caller can choose its own fallback. The
// pointer stays good because the table is a static that is never changed.
const KVColorMenuMgr::NamedColor* FindEntry(auto&& matches) {
    const auto& colors = NamedColors();
    const auto found = std::find_if(colors.begin(), colors.end(), matches);
    return found == colors.end() ? nullptr : &*found;
}

// Guards the two variables below. It is not recursive, so code holding it must not call
// GetDefaultColor, nor GetColorByName, which falls back to it.
std::mutex gDefaultMutex;
bool gDefaultSet = false;
KVColor gDefaultColor = KVColor::Pink;

}  // namespace

std::vector<KVColorMenuMgr::NamedColor> KVColorMenuMgr::GetNamedColors() {
    return NamedColors();
}

const KVColorMenuMgr::ColorList& KVColorMenuMgr::GetMenuColors() {
    static const ColorList colors = [] {
        ColorList list;
        for (const NamedColor& entry : NamedColors()) list.push_back(entry.color);
        return list;
    }();
    return colors;
}

std::string KVColorMenuMgr::GetColorName(int commandID) {
    const NamedColor* entry = FindEntry([&](const NamedColor& e) { return e.commandID == commandID; });
    return entry ? entry->name : std::string();
}

KVColor KVColorMenuMgr::GetColorByName(const std::string& name) {
    const NamedColor* entry = FindEntry([&](const NamedColor& e) { return e.name == name; });
    return entry ? entry->color : GetDefaultColor();
}

KVColor KVColorMenuMgr::GetDefaultColor() {
    const std::lock_guard lock(gDefaultMutex);
    if (!gDefaultSet) {
        // Looked up under the lock, which works because GetColorForCommand reads the table alone
        // and never takes the mutex.
        gDefaultColor = GetColorForCommand(kPinkCommand);
        gDefaultSet = true;
    }
    return gDefaultColor;
}

void KVColorMenuMgr::SetDefaultColor(const KVColor& color) {
    const std::lock_guard lock(gDefaultMutex);
    gDefaultColor = color;
    gDefaultSet = true;
}

void KVColorMenuMgr::ResetDefaultColor() {
    const std::lock_guard lock(gDefaultMutex);
    // The old colour stays in gDefaultColor but is not read again: GetDefaultColor overwrites it
    // while the flag is down.
    gDefaultSet = false;
}

int KVColorMenuMgr::GetCommandForColor(const KVColor& color) {
    const NamedColor* entry = FindEntry([&](const NamedColor& e) { return e.color == color; });
    return entry ? entry->commandID : -1;
}

KVColor KVColorMenuMgr::GetColorForCommand(int commandID) {
    const NamedColor* entry = FindEntry([&](const NamedColor& e) { return e.commandID == commandID; });
    return entry ? entry->color : KVColor::Unset;
}

KVColor KVColorMenuMgr::GetColorAt(int index, const ColorList* list) {
    const ColorList& colors = list ? *list : GetMenuColors();
    // With the thirteen menu colours, index 1 gives Pink and index 13, one past the end, gives
    // Unset.
    return index >= 0 && index < static_cast<int>(colors.size()) ? colors[index] : KVColor::Unset;
}

int KVColorMenuMgr::IndexOfColor(const KVColor& color, const ColorList* list) {
    const ColorList& colors = list ? *list : GetMenuColors();
    const auto found = std::find(colors.begin(), colors.end(), color);
    return found == colors.end() ? -1 : static_cast<int>(found - colors.begin());
}

int KVColorMenuMgr::GetColorCount(const ColorList* list) {
    return static_cast<int>((list ? *list : GetMenuColors()).size());
}

KVContextMenuItem::ItemList KVColorMenuMgr::GetContextMenuItems(const KVColor* selected) {
    KVContextMenuItem::ItemList items;
    bool matched = false;
    for (const KVColor& color : GetMenuColors()) {
        const bool checked = selected && *selected == color;
        // Remembered over the whole loop, so that a selected colour outside the table puts the
        // check mark on the custom item.
        matched = matched || checked;
        auto item = std::make_shared<KVContextMenuItem>(KVColor::GetColorName(color),
                                                        GetCommandForColor(color), true, checked);
        item->extra1 = kColorItemKind;
        item->extra2 = color.ToHexString();
        items.push_back(std::move(item));
    }
    auto custom =
        std::make_shared<KVContextMenuItem>(kCustomTitle, kCustomColorCommand, true, selected && !matched);
    custom->extra1 = kColorItemKind;
    custom->extra2 = KVColor::None.ToHexString();
    items.push_back(std::move(custom));
    return items;
}

KVColor KVColorMenuMgr::RunColorContextMenu(KVGenericPoint<int> location, const KVColor& current) {
    int chosenID = 0;
    {
        // The menu lives in its own block and is gone before the colour panel can open.
        KVContextMenu menu;
        chosenID = menu.Show(GetContextMenuItems(&current), location, false).commandID;
    }
    if (chosenID == kCustomColorCommand) {
        KVColor chosen = current;
        return ChooseCustomColor(current, chosen) ? chosen : current;
    }
    if (chosenID == 0) return current;
    // An id the list does not hold (a platform menu answering something else) keeps the colour.
    const KVColor color = GetColorForCommand(chosenID);
    return color == KVColor::Unset ? current : color;
}
