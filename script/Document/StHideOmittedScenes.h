#pragma once
// StHideOmittedScenes: hides a document's omitted scenes for the life of the guard.

class KVSPDocument;

// Hides the omitted scenes of the document's script text when they are shown, and shows them
// again on destruction only when it hid them.
class StHideOmittedScenes {
public:
    explicit StHideOmittedScenes(KVSPDocument& document);
    virtual ~StHideOmittedScenes();
    StHideOmittedScenes(const StHideOmittedScenes&) = delete;
    StHideOmittedScenes& operator=(const StHideOmittedScenes&) = delete;

private:
    KVSPDocument& mDocument;
    bool mChanged = false;
};
