#pragma once
// Helpers for tests of list items: display-item kinds registered for a test, and a recorder of
// the "Did update ListItem" messages.

#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Notify/KVObserver.h"

namespace ScriptTesting {

// Registers a plain display item under every class name of the kind table for its lifetime and
// records the class names made.
class SCItemKindsScope {
public:
    SCItemKindsScope();
    ~SCItemKindsScope();
    SCItemKindsScope(const SCItemKindsScope&) = delete;
    SCItemKindsScope& operator=(const SCItemKindsScope&) = delete;

    std::vector<std::string> made;
};

// The item and board ids of every "Did update ListItem" message while it lives.
class SCItemUpdates : public KVObserver {
public:
    SCItemUpdates();
    ~SCItemUpdates() override;
    void Notify(const KVNotification& notification) override;

    std::vector<KVUUID> items;
    std::vector<KVUUID> boards;
};

}  // namespace ScriptTesting
