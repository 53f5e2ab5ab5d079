#pragma once
// KVXMLActorsNode: the voice actors of a screenplay, as "Actors".

class KVSPTextParts;
class KVXML;

// One "Actor" per actor of the text's list, with its name, its two voices by the speech engine's
// voice names, and its speed and pitch as words. Voice identifiers and names are converted by the
// installed speech engine; without one (or without voices) they are written and read as they are.
// Made on the stack for one read or write with the cursor on the root, where it ends.
class KVXMLActorsNode {
public:
    // Neither is owned.
    KVXMLActorsNode(KVXML& document, KVSPTextParts& text) : mDocument(document), mText(text) {}
    KVXMLActorsNode(const KVXMLActorsNode&) = delete;
    KVXMLActorsNode& operator=(const KVXMLActorsNode&) = delete;

    void Write();
    // Without the element nothing changes. Otherwise the element's actors replace the list: an
    // actor without a name, or with the name of one read before it, is passed over.
    void Read();

private:
    KVXML& mDocument;
    KVSPTextParts& mText;
};
