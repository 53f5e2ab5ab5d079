#pragma once
// KMWorkspaceHelper: the workspace helper of the Linux program.

#include "app/Shell/KVWorkspaceHelper.h"

// Every document has the order key 0, so the workspace keeps the order the documents were opened
// in.
class KMWorkspaceHelper : public KVWorkspaceHelper {
public:
    int GetDocumentOrder(KVDocument& document) override;

    // Makes this the form of the helper that the first use creates.
    static void Install();
};
