#pragma once
// KVXMLNodeHandle: an opaque, non-owning reference to one node of a KVXML document.

// Valid while its document lives and the node is not removed. A default handle names no node.
class KVXMLNodeHandle {
public:
    KVXMLNodeHandle() = default;
    explicit KVXMLNodeHandle(void* node) : mNode(node) {}

    void* Get() const { return mNode; }
    bool IsNull() const { return mNode == nullptr; }
    bool operator==(const KVXMLNodeHandle& other) const = default;

private:
    void* mNode = nullptr;
};
