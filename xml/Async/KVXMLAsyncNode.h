#pragma once
// KVXMLAsyncNode: an asynchronous node over the data of a document.

#include "xml/Async/KVXMLAsyncNodeBase.h"

class KVDocument;

// Base of the asynchronous nodes whose element is built from a document's data; Node is the
// deriving node class. The document is not owned; the worker reads it while the caller leaves it
// alone. A node may have no document (a node that only writes into a separate document does
// this), in which case it writes what a document's defaults would give.
template <class Node>
class KVXMLAsyncNode : public KVXMLAsyncNodeBase {
public:
    KVXMLAsyncNode(KVXML& xml, KVDocument& document) : KVXMLAsyncNodeBase(xml), mDocument(&document) {}
    // `document` may be null.
    KVXMLAsyncNode(KVXML& xml, KVDocument* document) : KVXMLAsyncNodeBase(xml), mDocument(document) {}

protected:
    // Null for a node without a document.
    KVDocument* GetDocument() const { return mDocument; }

private:
    KVDocument* mDocument;
};
