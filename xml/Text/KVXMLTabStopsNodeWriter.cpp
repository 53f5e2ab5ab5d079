#include "xml/Text/KVXMLTabStopsNodeWriter.h"

#include <iterator>

#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

struct TypeWordRow {
    int type;
    const char* word;
};

const TypeWordRow kTypeWords[] = {
    {KVStyleRunInfo::kLeftTab, "Left"},
    {KVStyleRunInfo::kCenterTab, "Center"},
    {KVStyleRunInfo::kRightTab, "Right"},
    {KVStyleRunInfo::kDecimalTab, "Decimal"},
};

}  // namespace

std::string KVXMLTabStopsNodeWriter::TypeWord(int type) {
    for (const TypeWordRow& row : kTypeWords) {
        if (row.type == type) return row.word;
    }
    return {};
}

int KVXMLTabStopsNodeWriter::TypeOfWord(const std::string& word) {
    for (const TypeWordRow& row : kTypeWords) {
        if (word == row.word) return row.type;
    }
    return 0;
}

void KVXMLTabStopsNodeWriter::Write() {
    for (const KVStyleRunInfo& tab : mTabStops) {
        KVXMLNewNode node(GetDocument(), "Tabstop");
        node.SetAttribute("Position", KVXMLUtils::FromLength(tab.GetPosition()));
        node.SetAttribute("Type", TypeWord(tab.GetType()));
    }
}
