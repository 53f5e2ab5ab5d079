#pragma once
// KVXMLDeletedTextNode: where revised text was deleted in a screenplay, as "DeletedText".

class KVDeletionMgr;
class KVXML;

// One "DeletedTextLocation" per deletion run, in the manager's order. Made on the stack for one
// read or write with the cursor on the root, where it ends.
class KVXMLDeletedTextNode {
public:
    // Names the data in the warning told after a read that passed over damaged locations.
    static constexpr const char* kDeletedTextWords = "deleted text data";

    // Neither is owned.
    KVXMLDeletedTextNode(KVXML& document, KVDeletionMgr& manager) : mDocument(document), mManager(manager) {}
    KVXMLDeletedTextNode(const KVXMLDeletedTextNode&) = delete;
    KVXMLDeletedTextNode& operator=(const KVXMLDeletedTextNode&) = delete;

    // Nothing is written when there are no runs.
    void Write();
    // Without the element the runs stay as they are; otherwise they become the runs read (put in
    // order of position), also when that leaves none.
    void Read();

private:
    KVXML& mDocument;
    KVDeletionMgr& mManager;
};
