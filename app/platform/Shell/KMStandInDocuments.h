#pragma once
// KMStandInDocuments: the launch's documents until the document layer takes them over.

#include <memory>
#include <vector>

#include "app/platform/Shell/KMLaunchDocuments.h"

class KMStandInShell;

// Each new document is a stand-in window over a new screenplay (KMStandInShell on the running
// services), shown at once; the windows stay until CloseAll. Main thread only.
class KMStandInDocuments : public KMLaunchDocuments {
public:
    KMStandInDocuments();
    ~KMStandInDocuments() override;

    bool HasOpenDocuments() const override { return !mShells.empty(); }
    bool NewDocument() override;
    void CloseAll() override;

    // The windows made, oldest first.
    const std::vector<std::unique_ptr<KMStandInShell>>& GetShells() const { return mShells; }

private:
    std::vector<std::unique_ptr<KMStandInShell>> mShells;
};
