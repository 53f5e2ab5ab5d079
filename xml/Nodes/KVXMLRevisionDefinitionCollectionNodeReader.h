#pragma once
// KVXMLRevisionDefinitionCollectionNodeReader: collects the revision sets of the "Revision"
// children.

#include <unordered_set>
#include <vector>

#include "script/Revisions/KVRevisionObject.h"
#include "xml/Readers/KVXMLCollectionReader.h"

// A "Revision" whose "ID" is not a number above 0, or repeats an id read before, is skipped. The
// other attributes fall back one by one: the name to "Revision", a page colour that is no
// standard page colour to the one a word of the name gives (white when none), the mark colour to
// the default, the mark to "*", the full-revision flag to false.
class KVXMLRevisionDefinitionCollectionNodeReader : public KVXMLCollectionReader {
public:
    using KVXMLCollectionReader::KVXMLCollectionReader;

    static constexpr const char* kDefaultName = "Revision";
    // The mark colour of a set that names none.
    static const KVColor kDefaultMarkColor;

    const std::vector<KVRevisionObject>& GetRevisions() const { return mRevisions; }
    // The sets skipped and the values replaced.
    int GetDroppedCount() const { return mDropped; }

    // The standard page colour a set's name points to: the first of "blue", "pink", "yellow",
    // "green", "goldenrod", "buff", "salmon", "cherry", "tan" that the lower-cased name holds;
    // white when it holds none.
    static KVColor PageColorForName(const std::string& name);

protected:
    void ReadItem() override;

private:
    std::vector<KVRevisionObject> mRevisions;
    std::unordered_set<int> mIDs;
    int mDropped = 0;
};
