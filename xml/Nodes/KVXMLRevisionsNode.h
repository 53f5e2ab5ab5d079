#pragma once
// KVXMLRevisionsNode: the revision sets of a screenplay and how revisions show, as "Revisions".

class KVRevisionMgr;
class KVXML;
class KVXMLLeftOut;

// The display settings as attributes and one "Revision" per set, in list order. Made on the stack
// for one read or write with the cursor on the root, where it ends.
class KVXMLRevisionsNode {
public:
    // Names the data in the warning told after a read that passed over damaged values.
    static constexpr const char* kRevisionDataWords = "revision data";

    // Neither is owned.
    KVXMLRevisionsNode(KVXML& document, KVRevisionMgr& manager) : mDocument(document), mManager(manager) {}
    KVXMLRevisionsNode(const KVXMLRevisionsNode&) = delete;
    KVXMLRevisionsNode& operator=(const KVXMLRevisionsNode&) = delete;

    // The active set's id is taken after the active index is brought into range, which gives an
    // empty list its fallback set.
    void Write();
    // Without the element the manager keeps its sets and settings. Otherwise the sets become
    // those read (a set without a usable, unrepeated id is skipped) and every setting the value
    // read, or its default when the text is not usable.
    void Read();

private:
    void ReadSettings(KVXMLLeftOut& leftOut);

    KVXML& mDocument;
    KVRevisionMgr& mManager;
};
