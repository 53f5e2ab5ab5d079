/*
 * Turns a command id into a command in two steps: the table gives the id's kind, then the
 * installed maker builds the command from that kind, the pane and the pane's text. The first row
 * whose range holds the id wins, so a new row that overlaps an earlier one loses the shared ids.
 * An id outside the table never reaches the maker.
 */
#include "FolioText/Display/KVTextPaneCommandFactory.h"

#include <algorithm>
#include <array>

#include "Common/UI/KVCommandID.h"
#include "FolioText/Display/KVTextPane.h"
#include "FolioText/Display/KVTextPaneCommandMaker.h"

namespace {

using Kind = KVTextPaneCommandFactory::CommandKind;
using Row = KVTextPaneCommandFactory::Row;

// Both ends count, so the ten suggestion ids run from 1250 to 1259.
constexpr int kLastSuggestionID = KVTextPaneCommandFactory::kFirstSuggestionID + 9;

// The id -1 is a real entry here, so it cannot serve as a mark for no command.
constexpr std::array kTable{
    Row{KVTextPaneCommandFactory::kFirstSuggestionID, kLastSuggestionID, Kind::kSpellingSuggestion},
    Row{10001, 10001, Kind::kLearn},
    Row{10003, 10003, Kind::kIgnoreAll},
    Row{10000, 10000, Kind::kIgnoreWord},
    Row{10002, 10002, Kind::kDeleteRepeatedWord},
    Row{10004, 10004, Kind::kCapitalizeWord},
    Row{KVCommandIDs::kCut, KVCommandIDs::kCut, Kind::kCut},
    Row{KVCommandIDs::kCopy, KVCommandIDs::kCopy, Kind::kCopy},
    Row{KVCommandIDs::kPaste, KVCommandIDs::kPaste, Kind::kPaste},
    Row{KVCommandIDs::kClear, KVCommandIDs::kClear, Kind::kClear},
    Row{KVCommandIDs::kSelectAll, KVCommandIDs::kSelectAll, Kind::kSelectAll},
    Row{1400, 1400, Kind::kFindReplace},
    Row{1406, 1406, Kind::kFindReplace},
    Row{-1, -1, Kind::kTheme},
};

}  // namespace

std::span<const Row> KVTextPaneCommandFactory::GetTable() {
    return kTable;
}

std::optional<KVTextPaneCommandFactory::CommandKind> KVTextPaneCommandFactory::KindOf(int commandID) {
    const auto row = std::find_if(kTable.begin(), kTable.end(), [commandID](const Row& r) {
        return commandID >= r.first && commandID <= r.last;
    });
    if (row == kTable.end()) return std::nullopt;
    return row->kind;
}

KVCommand KVTextPaneCommandFactory::CreateCommand(int commandID, KVTextPane& pane) {
    const std::optional<CommandKind> kind = KindOf(commandID);
    if (!kind) return KVCommand();
    // Id 1253 gives index 3; the other kinds get -1, which no suggestion has.
    const int index = *kind == CommandKind::kSpellingSuggestion ? commandID - kFirstSuggestionID : -1;
    return KVTextPaneCommandMaker::GetInstance().Make(
        {*kind, pane, pane.GetTextInterface(), commandID, index});
}
