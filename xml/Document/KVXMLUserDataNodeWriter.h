#pragma once
// KVXMLUserDataNodeWriter: writes a document's user-data fragments back as they were read.

class KVUserDataCollection;
class KVXML;

// Appends a copy of every fragment of the collection, in order, to the cursor's element; the
// cursor does not move. A collection that keeps no fragments writes nothing.
class KVXMLUserDataNodeWriter {
public:
    void Write(KVXML& document, const KVUserDataCollection& collection) const;
};
