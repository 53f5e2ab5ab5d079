#pragma once
// KVXMLTabStopsNodeWriter: writes the tab stops of a rich-text paragraph as "Tabstops".

#include <string>
#include <vector>

#include "Common/Text/KVStyleRunInfo.h"
#include "xml/Text/KVXMLNodeWriter.h"

// One "Tabstop" per stop, in list order: "Position" in inches with two decimals, then "Type" as
// its word ("Left", "Center", "Right", "Decimal"; the empty text for any other type).
class KVXMLTabStopsNodeWriter : public KVXMLNodeWriter {
public:
    // `tabStops` (not owned, positions in points) must outlive the writer.
    KVXMLTabStopsNodeWriter(KVXML& document, const std::vector<KVStyleRunInfo>& tabStops)
        : KVXMLNodeWriter(document, "Tabstops"), mTabStops(tabStops) {}

    void Write() override;

    // The word of a tab type; empty for a type without one.
    static std::string TypeWord(int type);
    // The type a word names exactly; 0 for any other text.
    static int TypeOfWord(const std::string& word);

private:
    const std::vector<KVStyleRunInfo>& mTabStops;
};
