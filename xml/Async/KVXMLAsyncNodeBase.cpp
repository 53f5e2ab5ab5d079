#include "xml/Async/KVXMLAsyncNodeBase.h"

#include <system_error>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Scopes/KVXMLNewNode.h"

KVXMLAsyncNodeBase::~KVXMLAsyncNodeBase() {
    WaitForWriteAsync();
}

void KVXMLAsyncNodeBase::Write() {
    KVXMLNewNode node(GetXML(), GetName());
    WriteContent();
}

void KVXMLAsyncNodeBase::LaunchWriteAsync() {
    // The name is taken here, on the calling thread, like every other use of the node before the
    // worker starts.
    const std::string name = GetName();
    auto work = [this, name] {
        std::unique_ptr<KVXML> separate = KVXMLFactory::GetInstance().CreateXML();
        separate->CreateDocument(name);
        WriteContentInto(*separate);
        return separate;
    };
    std::future<std::unique_ptr<KVXML>> launched;
    try {
        launched = std::async(std::launch::async, std::move(work));
    } catch (const std::system_error& error) {
        throw std::system_error(error.code(), "thread constructor failed");
    }
    // Assigning drops the earlier result, waiting for its worker first.
    mPending = std::move(launched);
}

void KVXMLAsyncNodeBase::FinishWriteAsync() {
    if (!mPending.valid()) return;
    // get() leaves the future empty, also when it throws the worker's exception.
    const std::unique_ptr<KVXML> finished = mPending.get();
    // The element is the separate document's root, wherever its writer left the cursor.
    finished->SetCurrentNode(finished->GetRootNode());
    GetXML().AppendCopyOf(*finished);
}

void KVXMLAsyncNodeBase::WaitForWriteAsync() noexcept {
    if (mPending.valid()) mPending.wait();
    mPending = {};
}
