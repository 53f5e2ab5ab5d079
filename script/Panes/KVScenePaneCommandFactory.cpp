/*
 * Picks the command for an id by a chain of tests in which the first match wins: the fixed
 * disabled set, the secured state, a switch over single ids, then the colour test. Each call
 * builds a new command object that borrows the pane. No state is kept between calls except the
 * disabled set, which is built once and then only read.
 */
#include "script/Panes/KVScenePaneCommandFactory.h"

#include <memory>
#include <set>

#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVDisabledCommand.h"
#include "script/Commands/KVInsertNonSpeakingCharacterCommand.h"
#include "script/Panes/KVScenePane.h"
#include "script/Panes/KVScenePaneCommands.h"

namespace {

constexpr int kFont = KVCommandIDs::kFontItem;

std::set<int> MakeAlwaysDisabled() {
    std::set<int> ids{
        1400, 1406, 1405, 1101, 1102, 2402, 1300, 2702,      1204,      2000,      2001,     2003, 2101, 1413,
        1205, 1301, 1206, 1313, 1302, 1304, 1306, 32931,     2403,      2300,      2400,     1308, 2700, 2701,
        1410, 1421, 1423, 1450, 1412, 1414, 1415, 1449,      2600,      2604,      2603,     2605, 2602, 2601,
        2607, 2608, 1201, 1203, 2203, 2204, 2202, 2200,      2201,      1903,      5012,     1501, 1500, 1401,
        2302, 2303, 2205, 1503, 1103, 5013, 2207, -10682369, -10682370, -10682371, -10682372};
    // Both ends are included and the lower must come first, also for negative ids: -9371654 to
    // -9371649 adds six, while swapped ends would add none. The 67 ids listed above and the 34
    // from the ranges give the 101 that the header states.
    const auto addRange = [&](int first, int last) {
        for (int id = first; id <= last; ++id) ids.insert(id);
    };
    addRange(13121, 13129);
    addRange(412, 415);
    addRange(2615, 2618);
    addRange(2500, 2507);
    addRange(402, 404);
    addRange(-9371654, -9371649);
    return ids;
}

// The arguments go on to the command's constructor: none for the disabled command, the pane for
// most, the pane and the id for colours.
template <typename Command, typename... Args>
KVCommand Make(Args&&... args) {
    return KVCommand(std::make_shared<Command>(std::forward<Args>(args)...));
}

}  // namespace

bool KVScenePaneCommandFactory::IsAlwaysDisabled(int id) {
    // Built on the first call and shared by all later ones.
    static const std::set<int> ids = MakeAlwaysDisabled();
    return ids.count(id) != 0;
}

KVCommand KVScenePaneCommandFactory::CreateCommand(int id, KVScenePane* pane) {
    // The set is tested before the pane, so its ids are disabled even with a null pane. A secured
    // script disables every other id too, copy and select all included.
    if (IsAlwaysDisabled(id) || (pane && pane->IsSecured())) return Make<KVDisabledCommand>();
    // The commands dereference their pane unchecked, so none is made without one.
    if (!pane) return KVCommand();
    switch (id) {
        case KVCommandIDs::kCut:
            return Make<KVScenePaneCutCommand>(pane);
        case KVCommandIDs::kCopy:
            return Make<KVScenePaneCopyCommand>(pane);
        case KVCommandIDs::kClear:
            return Make<KVScenePaneClearCommand>(pane);
        case KVCommandIDs::kPaste:
            return Make<KVScenePanePasteCommand>(pane);
        case kFont:
            return Make<KVScenePaneFontCommand>(pane);
        case KVScenePane::kInsertNewSceneCommand:
            return Make<KVScenePaneInsertNewSceneCommand>(pane);
        case KVCommandIDs::kSelectAll:
            return Make<KVScenePaneSelectAllCommand>(pane);
        case KVScenePane::kNonSpeakingCharacterCommand:
            return Make<KVInsertScenePaneNonSpeakingCharacterCommand>(pane);
        default:
            break;
    }
    // One class serves all colour ids, so it needs the id to find its colour: 1426 gives index 2
    // of the menu colours.
    if (KVScenePane::IsColorCommand(id)) return Make<KVSceneColorCommand>(pane, id);
    return KVCommand();
}
