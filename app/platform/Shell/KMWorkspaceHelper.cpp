#include "app/platform/Shell/KMWorkspaceHelper.h"

#include <memory>

int KMWorkspaceHelper::GetDocumentOrder(KVDocument&) {
    return 0;
}

void KMWorkspaceHelper::Install() {
    KVWorkspaceHelper::SetCreator([] { return std::make_unique<KMWorkspaceHelper>(); });
}
