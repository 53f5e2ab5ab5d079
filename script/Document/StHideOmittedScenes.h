#pragma once
// StHideOmittedScenes: hides a document's omitted scenes for the life of the guard.

#include "script/Document/StHideNotesFlag.h"

// Hides the omitted scenes of the document's script text when they are shown, and shows them
// again on destruction only when it hid them.
class StHideOmittedScenes : public StHideNotesFlag {
public:
    explicit StHideOmittedScenes(KVSPDocument& document);
};
