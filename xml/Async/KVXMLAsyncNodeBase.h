#pragma once
// KVXMLAsyncNodeBase: a top-level element that can be built on a worker thread.

#include <future>
#include <memory>
#include <string>

class KVXML;

// Base of the nodes of large top-level elements whose data needs no text engine. Write builds the
// element at once under the main document's cursor. LaunchWriteAsync builds it instead on a new
// thread, into a separate document whose root is the element; FinishWriteAsync waits for it and
// appends a copy as the last child of the main document's cursor at that moment, so the caller
// places the element by where it finishes. The main document is touched on the calling thread
// only; the worker touches its own document and reads the node's model data, which the caller
// leaves alone until the work is finished.
//
// The worker calls WriteContentInto on the node, so a node that is launched waits for it in its
// own destructor (WaitForWriteAsync): the wait of this base's destructor comes after the derived
// parts are gone.
class KVXMLAsyncNodeBase {
public:
    // The main document is not owned and outlives the node.
    explicit KVXMLAsyncNodeBase(KVXML& document) : mDocument(&document) {}
    KVXMLAsyncNodeBase(const KVXMLAsyncNodeBase&) = delete;
    KVXMLAsyncNodeBase& operator=(const KVXMLAsyncNodeBase&) = delete;
    // Waits for unfinished work and discards its document (or its exception).
    virtual ~KVXMLAsyncNodeBase();

    // The element's name.
    virtual std::string GetName() const = 0;
    // Creates the element under the main document's cursor and writes its content there; the
    // cursor returns to where it stood.
    virtual void Write();
    // Writes the element's attributes and children at the main document's cursor, which stands on
    // the element. Nothing here.
    virtual void WriteContent() {}
    // Reads the element from the main document.
    virtual void Read() = 0;
    // Starts building the element on a new thread; unfinished earlier work is waited for and
    // discarded. Throws std::system_error "thread constructor failed" when no thread can start.
    virtual void LaunchWriteAsync();
    // Waits for the launched work and appends its element as the last child of the main
    // document's cursor; throws again, on this thread, what the worker threw. Nothing when no work
    // is pending.
    virtual void FinishWriteAsync();
    // Writes the element's attributes and children into the document, whose cursor stands on the
    // element. Runs on the worker thread for LaunchWriteAsync.
    virtual void WriteContentInto(KVXML& document) = 0;

protected:
    KVXML& GetXML() const { return *mDocument; }
    // Waits for unfinished work and discards its result; nothing when none is pending.
    void WaitForWriteAsync() noexcept;

private:
    KVXML* mDocument;
    std::future<std::unique_ptr<KVXML>> mPending;
};
