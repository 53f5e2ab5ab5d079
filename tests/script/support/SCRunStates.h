#pragma once
// The ranges and scene numbers of a screenplay paragraph data manager's runs, for comparing.

#include <ostream>
#include <string>
#include <vector>

#include "Common/Text/KVGenericRange.h"

class KVSPParagraphDataMgr;

namespace ScriptTesting {

struct SCRunState {
    KVGenericRange<int> range;
    std::string number;
    bool operator==(const SCRunState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SCRunState& state);

// One state per run, in order: its range and scene number.
std::vector<SCRunState> StatesOf(const KVSPParagraphDataMgr& manager);

}  // namespace ScriptTesting
