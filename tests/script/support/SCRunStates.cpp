/*
 * Copies the runs' ranges and scene numbers into values that tests can compare and print, in a
 * form such as {0, 12 "3"} for range 0 to 12.
 */
#include "tests/script/support/SCRunStates.h"

#include "script/Paragraphs/KVSPParagraphDataMgr.h"

namespace ScriptTesting {

std::ostream& operator<<(std::ostream& out, const SCRunState& state) {
    return out << "{" << state.range.start << ", " << state.range.end << " \"" << state.number << "\"}";
}

std::vector<SCRunState> StatesOf(const KVSPParagraphDataMgr& manager) {
    std::vector<SCRunState> states;
    for (const KVSPParagraphRun& run : manager.GetRuns())
        states.push_back({run.GetRange(), run.GetSceneNumber()});
    return states;
}

}  // namespace ScriptTesting
