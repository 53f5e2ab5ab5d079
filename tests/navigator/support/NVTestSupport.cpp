#include "tests/navigator/support/NVTestSupport.h"

namespace NavigatorTesting {

NVActivePaneScope::NVActivePaneScope(KVDisplayPane* pane)
    : mPrevious(KVNavigatorPanes::SetActivePaneSource([pane] { return pane; })) {}

NVActivePaneScope::~NVActivePaneScope() {
    KVNavigatorPanes::SetActivePaneSource(std::move(mPrevious));
}

std::vector<std::string> NVRecordingTable::ColumnTexts(const std::string& column) {
    std::vector<std::string> texts;
    for (int row = 0; row < GetRowCount(); ++row) texts.push_back(GetCell(row, column).text);
    return texts;
}

}  // namespace NavigatorTesting
