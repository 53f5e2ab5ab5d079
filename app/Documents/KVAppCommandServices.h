#pragma once
// KVAppCommandServices: the screenplay commands' services with the application's tagging.

#include "script/Document/KVSPCommandServices.h"

// Tag mode is the application-wide switch of the tagging layer, allowed unless a collaboration
// session forbids it; Tag All Characters runs the tagging layer's command on the document. The
// rest is the form KVSPCommandServices::Create makes. Installed when the application starts.
// Main thread only.
class KVAppCommandServices : public KVSPCommandServices {
public:
    static void Install();
    // Back to the form KVSPCommandServices::Create makes, when the application shuts down.
    static void Uninstall();

    bool IsTaggingAllowed() const override;
    bool IsTagMode(const KVSPText& text) const override;
    void SetTagMode(KVSPText& text, bool on) override;
    void TagAllCharacters(KVSPDocument& document) override;
};
