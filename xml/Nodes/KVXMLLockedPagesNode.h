#pragma once
// KVXMLLockedPagesNode: the locked pages of a screenplay as "LockedPages".

class KVLockedPageMgr;
class KVXML;

// Writes one "LockedPage" per page run of the manager, and reads them back in place of the
// manager's runs. Made on the stack for one read or write with the cursor on the root, where it
// ends.
class KVXMLLockedPagesNode {
public:
    // Neither is owned.
    KVXMLLockedPagesNode(KVXML& document, KVLockedPageMgr& manager)
        : mDocument(document), mManager(manager) {}
    KVXMLLockedPagesNode(const KVXMLLockedPagesNode&) = delete;
    KVXMLLockedPagesNode& operator=(const KVXMLLockedPagesNode&) = delete;

    // The element is written also when there are no runs.
    void Write();
    // Without the element the runs stay as they are; otherwise they become the pages read, whose
    // starts lie within 0 to `highestPosition` (the text's length in UTF-16 units), also when
    // that leaves none. The caller lays the text out again afterwards.
    void Read(int highestPosition);

private:
    KVXML& mDocument;
    KVLockedPageMgr& mManager;
};
