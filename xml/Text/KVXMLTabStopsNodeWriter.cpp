/*
 * Maps tab types to words and back through one table, which the collection reader shares, and
 * writes an element per stop.
 */
#include "xml/Text/KVXMLTabStopsNodeWriter.h"

#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Values/KVXMLUtils.h"
#include "xml/Values/KVXMLWord.h"

namespace {

// No type listed here may be 0: TypeOfWord answers 0 for an unknown word, and ReadItem drops such
// a stop.
const KVXMLWord<int> kTypeWords[] = {
    {KVStyleRunInfo::kLeftTab, "Left"},
    {KVStyleRunInfo::kCenterTab, "Center"},
    {KVStyleRunInfo::kRightTab, "Right"},
    {KVStyleRunInfo::kDecimalTab, "Decimal"},
};

}  // namespace

std::string KVXMLTabStopsNodeWriter::TypeWord(int type) {
    return KVXMLWords::WordOf(kTypeWords, type, "");
}

int KVXMLTabStopsNodeWriter::TypeOfWord(const std::string& word) {
    return KVXMLWords::ValueOf(kTypeWords, word, 0);
}

void KVXMLTabStopsNodeWriter::Write() {
    for (const KVStyleRunInfo& tab : mTabStops) {
        KVXMLNewNode node(GetDocument(), "Tabstop");
        node.SetAttribute("Position", KVXMLUtils::FromLength(tab.GetPosition()));
        node.SetAttribute("Type", TypeWord(tab.GetType()));
    }
}
