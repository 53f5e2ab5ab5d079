#pragma once
// KVLinkedDataBase: a data object that embedded references share through the embedded-data store.

// Images are the one kind so far; their loaders make them on worker threads.
class KVLinkedDataBase {
public:
    KVLinkedDataBase() = default;
    KVLinkedDataBase(const KVLinkedDataBase&) = delete;
    KVLinkedDataBase& operator=(const KVLinkedDataBase&) = delete;
    virtual ~KVLinkedDataBase() = default;
};
