#pragma once
// KVXMLAsyncNode: an asynchronous node over the data of a document.

#include "xml/Async/KVXMLAsyncNodeBase.h"

class KVDocument;

// Base of the asynchronous nodes whose element is built from a document's data; Node is the
// deriving node class. The document is not owned; the worker reads it while the caller leaves it
// alone.
template <class Node>
class KVXMLAsyncNode : public KVXMLAsyncNodeBase {
public:
    KVXMLAsyncNode(KVXML& xml, KVDocument& document) : KVXMLAsyncNodeBase(xml), mDocument(&document) {}

protected:
    KVDocument& GetDocument() const { return *mDocument; }

private:
    KVDocument* mDocument;
};
