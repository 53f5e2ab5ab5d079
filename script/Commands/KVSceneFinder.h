#pragma once
// KVSceneFinder: goes to a scene by its number and steps from scene heading to scene heading.

#include "script/Commands/KVFinder.h"

// Works on the screenplay text of the display it is handed; does nothing for another text.
class KVSceneFinder : public KVFinder {
public:
    // Selects the Scene Heading paragraph carrying the scene number (ignoring case). In a script
    // whose scenes carry no numbers, a whole number n names the n-th scene. Nothing when no scene
    // has it.
    void GoTo(const std::string& number, KVTextDisplay* display) override;
    // Selects the next (previous) Scene Heading paragraph from the caret; the beep when none is.
    void FindNext(Step step, KVTextDisplay* display) override;
    using KVFinder::FindNext;
};
