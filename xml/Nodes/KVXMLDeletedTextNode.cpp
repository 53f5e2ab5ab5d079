/*
 * Writes the manager's deletion runs as elements and reads them back through a collection reader
 * that sorts out damaged locations. The number dropped is reported first; the runs that remain are
 * then sorted and given to the manager in one call.
 */
#include "xml/Nodes/KVXMLDeletedTextNode.h"

#include <algorithm>
#include <vector>

#include "script/Revisions/KVDeletionMgr.h"
#include "xml/Nodes/KVXMLDeletedTextCollectionNodeReader.h"
#include "xml/Readers/KVXMLLeftOut.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

namespace {

constexpr const char* kElement = "DeletedText";
constexpr const char* kItem = "DeletedTextLocation";

}  // namespace

void KVXMLDeletedTextNode::Write() {
    const KVDeletionMgr::Runs& runs = mManager.GetDeletionRuns();
    if (runs.empty()) return;
    KVXMLNewNode node(mDocument, kElement);
    for (const KVDeletionRun& run : runs) {
        KVXMLNewNode location(mDocument, kItem);
        location.SetIntAttribute("RevisionID", run.GetRevisionID());
        location.SetIntAttribute("Offset", run.GetPosition());
    }
}

// The manager keeps its runs in order of position; runs at one position keep the file's order.
void KVXMLDeletedTextNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    KVXMLDeletedTextCollectionNodeReader reader(mDocument);
    reader.Read(kItem);
    KVXMLLeftOut leftOut(kDeletedTextWords);
    leftOut.Count(reader.GetDroppedCount());
    leftOut.Tell();
    std::vector<KVDeletionRun> runs = reader.GetRuns();
    // A plain sort could swap runs that compare equal. Positions 9, 4, 4 become 4, 4, 9, with the
    // two at 4 still in the file's order.
    std::stable_sort(runs.begin(), runs.end());
    mManager.SetDeletionRuns(runs);
}
