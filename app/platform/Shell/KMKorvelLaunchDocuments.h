#pragma once
// KMKorvelLaunchDocuments: the launch's documents are the application's open documents.

#include "app/platform/Shell/KMLaunchDocuments.h"

// Asks the shared document controller whether a document is open, makes each new untitled
// screenplay in its shown script window and closes every document at the application's end.
// When the environment names a test-state folder (KMTestStateWriter), each new script window
// writes its state there. Main thread only.
class KMKorvelLaunchDocuments : public KMLaunchDocuments {
public:
    bool HasOpenDocuments() const override;
    bool NewDocument() override;
    // Closes every open document without asking and destroys them at once.
    void CloseAll() override;
};
