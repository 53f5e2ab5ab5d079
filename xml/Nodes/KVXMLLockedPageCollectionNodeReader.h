#pragma once
// KVXMLLockedPageCollectionNodeReader: collects the page runs of the "LockedPage" children.

#include <vector>

#include "script/Pages/KVPageRun.h"
#include "xml/Readers/KVXMLCollectionReader.h"

// Each "LockedPage" whose "Position" lies within 0 to the highest valid position becomes a page
// run; the others are skipped. Integer attributes that are missing or empty give their defaults,
// those that are not numbers -1, and values below -1 become 0.
class KVXMLLockedPageCollectionNodeReader : public KVXMLCollectionReader {
public:
    KVXMLLockedPageCollectionNodeReader(KVXML& document, int highestPosition)
        : KVXMLCollectionReader(document), mHighestPosition(highestPosition) {}

    const std::vector<KVPageRun>& GetPageRuns() const { return mRuns; }

protected:
    void ReadItem() override;

private:
    int ReadInt(const char* attribute, int missing) const;

    std::vector<KVPageRun> mRuns;
    int mHighestPosition;
};
