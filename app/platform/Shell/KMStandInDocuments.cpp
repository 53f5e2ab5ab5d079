#include "app/platform/Shell/KMStandInDocuments.h"

#include "app/platform/Shell/KMStandInShell.h"

KMStandInDocuments::KMStandInDocuments() = default;

KMStandInDocuments::~KMStandInDocuments() {
    CloseAll();
}

bool KMStandInDocuments::NewDocument() {
    auto shell = std::make_unique<KMStandInShell>(KMStandInShell::Services::kRunning);
    shell->Show();
    mShells.push_back(std::move(shell));
    return true;
}

void KMStandInDocuments::CloseAll() {
    // Newest first, so the front document falls back in the order the windows came.
    while (!mShells.empty()) mShells.pop_back();
}
