#pragma once
// KVXMLScriptAsyncNode: an asynchronous node over the data of a script.

#include "xml/Async/KVXMLAsyncNodeBase.h"

class KVScript;

// Base of the asynchronous nodes whose element is built from a script's data (its lists and
// boards); Node is the deriving node class. The script is not owned; the worker reads it while
// the caller leaves it alone.
template <class Node>
class KVXMLScriptAsyncNode : public KVXMLAsyncNodeBase {
public:
    KVXMLScriptAsyncNode(KVXML& xml, KVScript& script) : KVXMLAsyncNodeBase(xml), mScript(&script) {}

protected:
    KVScript& GetScript() const { return *mScript; }

private:
    KVScript* mScript;
};
