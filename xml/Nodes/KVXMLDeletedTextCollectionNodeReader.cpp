/*
 * Turns each item into a deletion run, passing the offset before the revision ID, and counts the
 * items with a negative number; 0 is accepted for both.
 */
#include "xml/Nodes/KVXMLDeletedTextCollectionNodeReader.h"

#include "Common/Strings/KVString.h"
#include "xml/Cursor/KVXML.h"

void KVXMLDeletedTextCollectionNodeReader::ReadItem() {
    const int revisionID = KVString(GetDocument().GetAttribute("RevisionID")).ToInt();
    const int offset = KVString(GetDocument().GetAttribute("Offset")).ToInt();
    if (revisionID < 0 || offset < 0) {
        ++mDropped;
        return;
    }
    mRuns.emplace_back(offset, revisionID);
}
