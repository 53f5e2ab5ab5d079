#pragma once
// KVXMLTabStopCollectionNodeReader: collects the tab stops of the "Tabstop" children.

#include <vector>

#include "Common/Text/KVStyleRunInfo.h"
#include "xml/Readers/KVXMLCollectionReader.h"

// Appends {position in points, type, common} for each "Tabstop" whose "Position" is a length of
// 0 points or more and whose "Type" is exactly one of the four type words; skips the others.
class KVXMLTabStopCollectionNodeReader : public KVXMLCollectionReader {
public:
    // `tabStops` (not owned) receives the stops, in document order.
    KVXMLTabStopCollectionNodeReader(std::vector<KVStyleRunInfo>& tabStops, KVXML& document)
        : KVXMLCollectionReader(document), mTabStops(tabStops) {}

protected:
    void ReadItem() override;

private:
    std::vector<KVStyleRunInfo>& mTabStops;
};
