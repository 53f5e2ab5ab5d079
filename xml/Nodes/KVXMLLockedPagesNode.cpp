/*
 * Files the manager's page runs as one child element each and rebuilds them through the collection
 * reader. Read hands over the finished list in one call, after the reader has gone through the
 * children and dropped the runs it cannot use.
 */
#include "xml/Nodes/KVXMLLockedPagesNode.h"

#include <string>

#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageRun.h"
#include "xml/Nodes/KVXMLLockedPageCollectionNodeReader.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

namespace {

constexpr const char* kElement = "LockedPages";
constexpr const char* kItem = "LockedPage";

}  // namespace

void KVXMLLockedPagesNode::Write() {
    KVXMLNewNode node(mDocument, kElement);
    for (const KVPageRun& run : mManager.GetPageRuns()) {
        KVXMLNewNode page(mDocument, kItem);
        page.SetIntAttribute("Position", run.GetOffset());
        page.SetIntAttribute("LockLevel", run.GetLevel());
        page.SetIntAttribute("LevelIndex", run.GetIndex());
        page.SetAttribute("PageNumber", run.GetLabel());
        // A negative revision id is left out, and the reader then gives the run kNoRevision for
        // the missing attribute.
        if (run.GetRevisionID() >= 0) page.SetIntAttribute("RevisionIDAtPageCreation", run.GetRevisionID());
        page.SetAttribute("Deleted", std::to_string(run.GetDeletedCount()));
    }
}

void KVXMLLockedPagesNode::Read(int highestPosition) {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    KVXMLLockedPageCollectionNodeReader reader(mDocument, highestPosition);
    reader.Read(kItem);
    mManager.SetPageRuns(reader.GetPageRuns());
}
