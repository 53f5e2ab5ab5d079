/*
 * Turns one child element at a time into a page run. ReadItem looks at the position first and
 * gives up before building anything when it is unusable; ReadInt supplies the other numbers.
 */
#include "xml/Nodes/KVXMLLockedPageCollectionNodeReader.h"

#include <string>

#include "Common/Strings/KVString.h"
#include "xml/Cursor/KVXML.h"

int KVXMLLockedPageCollectionNodeReader::ReadInt(const char* attribute, int missing) const {
    const std::string text = GetDocument().GetAttribute(attribute);
    if (text.empty()) return missing;
    const int value = KVString(text).ToInt();
    // -1 passes through unchanged, whereas -2 becomes 0.
    return value < -1 ? 0 : value;
}

void KVXMLLockedPageCollectionNodeReader::ReadItem() {
    const std::string position = GetDocument().GetAttribute("Position");
    if (position.empty()) return;
    const int offset = KVString(position).ToInt();
    // A position equal to mHighestPosition is still accepted.
    if (offset < 0 || offset > mHighestPosition) return;
    KVPageRun run(offset, ReadInt("LevelIndex", 0), ReadInt("LockLevel", 0),
                  GetDocument().GetAttribute("PageNumber"));
    run.SetRevisionID(ReadInt("RevisionIDAtPageCreation", KVPageRun::kNoRevision));
    run.SetDeletedCount(ReadInt("Deleted", 0));
    mRuns.push_back(run);
}
