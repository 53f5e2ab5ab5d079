#include "collab/Session/KVCollabFactory.h"

#include "collab/Session/KVCollabController.h"

KVCollabFactory::~KVCollabFactory() = default;

std::shared_ptr<KVCollabController> KVCollabFactory::GetController() {
    if (!mController) mController = MakeController();
    return mController;
}

bool KVCollabFactory::IsSessionActive() const {
    return mController && mController->IsSessionActive();
}

bool KVCollabFactory::IsSessionDocument(const KVDocument* document) const {
    return document && mController && mController->IsSessionDocument(document);
}

bool KVCollabFactory::LocalUserHasControl() const {
    return !mController || mController->LocalUserHasControl();
}

std::atomic<bool>& KVCollabFactory::HostingFlag() {
    static std::atomic<bool> hosting{false};
    return hosting;
}

std::shared_ptr<KVCollabController> KVCollabFactory::MakeController() {
    return std::make_shared<KVCollabController>();
}
