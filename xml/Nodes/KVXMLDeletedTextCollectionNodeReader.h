#pragma once
// KVXMLDeletedTextCollectionNodeReader: collects the deletion runs of the "DeletedTextLocation"
// children.

#include <vector>

#include "script/Revisions/KVDeletionRun.h"
#include "xml/Readers/KVXMLCollectionReader.h"

// A location whose "RevisionID" or "Offset" is missing, not a number or below 0 is skipped.
class KVXMLDeletedTextCollectionNodeReader : public KVXMLCollectionReader {
public:
    using KVXMLCollectionReader::KVXMLCollectionReader;

    const std::vector<KVDeletionRun>& GetRuns() const { return mRuns; }
    // The locations skipped.
    int GetDroppedCount() const { return mDropped; }

protected:
    void ReadItem() override;

private:
    std::vector<KVDeletionRun> mRuns;
    int mDropped = 0;
};
