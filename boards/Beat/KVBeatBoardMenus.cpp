// The beat board's context menus: the board menu over empty canvas, the card menu over a
// selected card, and what their entries do.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVContextMenu.h"
#include "Common/UI/KVContextMenuFactory.h"
#include "FolioText/Text/KVFolioText.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Clipboard/KVBoardClipboard.h"
#include "boards/Commands/KVBoardCommands.h"
#include "script/Commands/KVInsertImageCommand.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"

namespace {

// The kind goes into extra1, where HandleCommand looks for kColorKind before it takes an id for a
// named colour; an entry made without a kind is a plain command.
std::shared_ptr<KVContextMenuItem> Entry(const std::string& title, int commandID, bool enabled,
                                         const char* kind = KVBeatDisplayBoard::kCommandKind) {
    auto item = std::make_shared<KVContextMenuItem>(title, commandID, enabled, false);
    item->extra1 = kind;
    return item;
}

std::shared_ptr<KVContextMenuItem> Separator(bool enabled = false) {
    return Entry("-", 0, enabled, KVBeatDisplayBoard::kSeparatorKind);
}

// The colour of a colour entry; None and an id outside the named colours answer white.
KVColor ColorOfCommand(int commandID) {
    const std::vector<KVColor>& colors = KVColor::GetMenuColors();
    // The id counts places in the menu colours from kFirstColorCommand, the numbering
    // AddColorEntries gives its entries, so the two must change together: kFirstColorCommand + 3
    // is colors[3]. Place 0 answers white without a look at the table.
    const int index = commandID - KVBeatDisplayBoard::kFirstColorCommand;
    if (index <= 0 || index >= static_cast<int>(colors.size())) return KVColor::White;
    const KVColor color = colors[static_cast<std::size_t>(index)];
    // White stands for "no colour" on a card, so neither None nor Unset is handed on from a named
    // entry; AddColorEntries turns white back into None to find the mark.
    return color == KVColor::None || color == KVColor::Unset ? KVColor::White : color;
}

}  // namespace

KVContextMenuItem::ItemList KVBeatDisplayBoard::AlignSubmenu() const {
    // One card can go to the grid by itself, but a column, a row or a cascade needs at least two.
    // With one card selected only "To Grid" is enabled, with none selected no entry is.
    const int selected = GetSelectedCount();
    return {Entry("To Grid", KVBoardCommandID::kAlignToGrid, selected >= 1), Separator(),
            Entry("Make Column", KVBoardCommandID::kColumnAtPress, selected > 1),
            Entry("Make Row", KVBoardCommandID::kRowAtPress, selected > 1),
            Entry("Cascade", KVBoardCommandID::kCascadeAtPress, selected > 1)};
}

// The named colours from None to Gray, then "Custom...": the one selected card's colour is marked
// (white counts as None), "Custom..." when it is none of the named ones.
void KVBeatDisplayBoard::AddColorEntries(KVContextMenuItem::ItemList& entries) const {
    // Stays empty unless exactly one card is selected, it is found and it has a colour value. Both
    // marks below test it first, so with two cards selected nothing is marked, "Custom..."
    // included.
    std::optional<KVColor> current;
    if (GetSelectedCount() == 1)
        if (const std::shared_ptr<KVListItem> item = GetListItem(GetSelectedItems().front()))
            if (const auto* value = item->FindValue(kColorAttributeKey))
                current = value->GetValue() == KVColor::White ? KVColor::None : value->GetValue();
    const std::vector<KVColor>& colors = KVColor::GetMenuColors();
    bool named = false;
    for (int id = kFirstColorCommand; id <= kLastNamedColorCommand; ++id) {
        const std::size_t index = static_cast<std::size_t>(id - kFirstColorCommand);
        // The ids may reach further than the table of colours; the menu then ends with the last
        // colour there is.
        if (index >= colors.size()) break;
        const KVColor& color = colors[index];
        auto entry = Entry(KVColor::GetColorName(color), id, true, kColorKind);
        entry->extra2 = color.ToHexString();
        entry->marked = current && *current == color;
        // Remembers a match at any place in the loop, since "Custom..." is marked only when all
        // the named colours have failed to match.
        named = named || entry->marked;
        entries.push_back(entry);
    }
    // Without a colour picker the entry is still shown, but disabled; HandleCommand tests the
    // picker again before it calls it.
    auto custom = Entry("Custom...", kCustomColorCommand, static_cast<bool>(mColorPicker), kColorKind);
    custom->marked = current && !named;
    entries.push_back(custom);
}

// A null item asks for the menu of the empty canvas, a card for the menu of that card; "Align
// Selected" heads both. The enabled states are worked out here, so the entries are to be built
// afresh for each showing.
KVContextMenuItem::ItemList KVBeatDisplayBoard::GetItemContextMenuItems(
    const std::shared_ptr<KVListItem>& item) {
    KVContextMenuItem::ItemList entries;
    // The parent entry is always enabled; the number of selected cards disables the entries inside
    // it instead.
    auto align = Entry("Align Selected", KVBoardCommandID::kAlignSelected, true);
    align->subItems = AlignSubmenu();
    entries.push_back(align);
    if (!item) {
        entries.push_back(Separator());
        entries.push_back(Entry("Paste", kPasteCommand, KVBoardClipboard(*this).CanPaste()));
        entries.push_back(Separator());
        entries.push_back(Entry("New Beat", KVBoardCommandID::kInsertBeat, true));
        entries.push_back(Entry("New Structure Point", KVBoardCommandID::kInsertStructurePoint, true));
        entries.push_back(Entry("New Beat from Image...", KVBoardCommandID::kInsertImageBeat, true));
        return entries;
    }
    entries.push_back(Entry("Remove Page Goal", kRemovePageGoalCommand, HasSelectedPageGoal()));
    // The kind is read from the card's display item on this board. The pressed card alone decides
    // which conversion is offered, though ConvertSelection then works on the selection; a card
    // without a display item here is offered the structure point.
    const std::shared_ptr<KVItem> card = item->GetDisplayItem(GetBoardID());
    const bool structurePoint = card && card->GetKind() == kStructurePointKind;
    entries.push_back(structurePoint ? Entry("Convert to Beat", kToBeatCommand, true)
                                     : Entry("Convert to Structure Point", kToStructurePointCommand, true));
    entries.push_back(Separator(true));
    AddColorEntries(entries);
    return entries;
}

namespace {

// The entry chosen from the menu; the empty entry when nothing was chosen or no platform makes
// menus (a board without a window).
KVContextMenuItem ChooseFrom(const KVContextMenuItem::ItemList& entries, const KVGenericPoint<int>& at) {
    if (!KVContextMenuFactory::TryGetInstance()) return {};
    KVContextMenu menu;
    return menu.Show(entries, at);
}

}  // namespace

// menuLocation only places the menu; the command acts at mContextPoint, which has to be set before
// this call.
void KVBeatDisplayBoard::HandleContextMenuChoice(const KVGenericPoint<int>& menuLocation) {
    const KVContextMenuItem chosen = ChooseFrom(GetItemContextMenuItems(nullptr), menuLocation);
    HandleContextCommand(chosen.commandID, mContextPoint);
}

void KVBeatDisplayBoard::ShowItemContextMenu(const KVGenericPoint<int>& menuLocation,
                                             const std::shared_ptr<KVListItem>& item) {
    // The card commands act on the selection and not on the pressed card, so a card outside the
    // selection gets no menu.
    if (!item || !IsItemSelected(item->GetID())) return;
    const KVContextMenuItem chosen = ChooseFrom(GetItemContextMenuItems(item), menuLocation);
    if (!chosen.IsEmpty()) HandleCommand(chosen, item);
}

// Serves the canvas menu and, through HandleCommand, the align entries of the card menu. The
// column, row and cascade are arranged from the point; the two grid commands don't use it. An id
// without a case does nothing.
void KVBeatDisplayBoard::HandleContextCommand(int commandID, const KVGenericPoint<int>& point) {
    switch (commandID) {
        case KVBoardCommandID::kInsertBeat:
            KVUsageAnalytics::TrackEvent("RtClickAddBeat", kUsageCategory, "");
            NewItemAt(point, 0);
            break;
        case KVBoardCommandID::kInsertStructurePoint:
            KVUsageAnalytics::TrackEvent("RtClickAddStructurePoint", "", "");
            NewItemAt(point, 2);
            break;
        case kPasteCommand:
            Paste(mContextPoint);
            break;
        case KVBoardCommandID::kInsertImageBeat:
            NewImageCardAt(point);
            break;
        case KVBoardCommandID::kSnapToGrid:
            ToggleSnapToGrid();
            break;
        case KVBoardCommandID::kAlignToGrid:
            AlignSelectedItemsToGrid();
            break;
        case KVBoardCommandID::kColumnAtPress:
            AlignSelectedItemsAsColumn(point);
            break;
        case KVBoardCommandID::kRowAtPress:
            AlignSelectedItemsAsRow(point);
            break;
        case KVBoardCommandID::kCascadeAtPress:
            CascadeSelectedItems(point);
            break;
        default:
            break;
    }
}

// The picture file is asked for through the open panel of the image command, on a text of its
// own; the card is then made as for that file dropped at the point.
void KVBeatDisplayBoard::NewImageCardAt(const KVGenericPoint<int>& point) {
    // This text only gives the image command something to run on and goes away on return; all that
    // is taken from it is the chosen path.
    auto chooser = std::make_shared<KVFolioText>();
    chooser->SetViewRect({0, 0, 240, 100});
    KVInsertImageCommand command(chooser);
    // A cancelled or failed choice, or an empty path, leaves the board as it was.
    if (!command.Execute() || command.GetImagePath().empty()) return;
    KVDropData data;
    auto block = std::make_unique<KVMemObject>(0, 256);
    {
        // The inner block ends the stream before the memory it writes to is rewound and moved into
        // the drop data.
        KVOStream out(*block);
        out << command.GetImagePath();
    }
    // Writing left the position after the path; the reader of the drop has to start at its
    // beginning.
    block->SetPosition(0);
    data[KVClipboardType::kFileNamesTypeString] = std::move(block);
    DropData(data, point, point, false);
}

// The card goes unused: the entry's id picks the action and the selection is what it changes.
void KVBeatDisplayBoard::HandleCommand(const KVContextMenuItem& entry, const std::shared_ptr<KVListItem>&) {
    const int id = entry.commandID;
    if (id == kRemovePageGoalCommand) {
        RemoveSelectedPageGoals();
    } else if (id == kToStructurePointCommand) {
        ConvertSelection(kStructurePointKind);
    } else if (id == kToBeatCommand) {
        ConvertSelection(kBeatKind);
    } else if (id == kCustomColorCommand) {
        if (!mColorPicker) return;
        KVColor start = KVColor::None;
        // The picker opens on the colour of the first selected card, or on None when nothing is
        // selected or that card has no colour value.
        if (GetSelectedCount() > 0)
            if (const std::shared_ptr<KVListItem> item = GetListItem(GetSelectedItems().front()))
                if (const auto* value = item->FindValue(kColorAttributeKey)) start = value->GetValue();
        // Unset marks "nothing picked": the selection is recoloured only when the picker answers
        // true and has also replaced this value.
        KVColor chosen = KVColor::Unset;
        if (mColorPicker(start, chosen) && chosen != KVColor::Unset) ApplyColorToSelection(chosen);
    } else if (entry.extra1 == kColorKind && id >= kFirstColorCommand && id <= kLastNamedColorCommand) {
        // The kind is tested along with the range of ids, so a plain command whose id falls among
        // the colours is not taken for one.
        ApplyColorToSelection(ColorOfCommand(id));
    } else if (id == KVBoardCommandID::kSnapToGrid || id == KVBoardCommandID::kAlignToGrid ||
               id == KVBoardCommandID::kColumnAtPress || id == KVBoardCommandID::kRowAtPress ||
               id == KVBoardCommandID::kCascadeAtPress) {
        // The align entries are shared with the canvas menu, but from a card they are carried out
        // at the drag point rather than at mContextPoint.
        HandleContextCommand(id, GetDragPoint());
    }
}
