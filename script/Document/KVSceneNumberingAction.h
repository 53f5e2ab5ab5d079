#pragma once
// KVSceneNumberingAction: the numbering of scene paragraphs that the Number Scenes command runs.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"

class KVElement;
class KVSPText;

// Reached through KVAbstractSingleton<KVSceneNumberingAction>::GetInstance (tests install their
// own). The form made by Create numbers through the text's scene-number manager. Main thread only.
class KVSceneNumberingAction : public KVAbstractSingleton<KVSceneNumberingAction> {
public:
    // What one numbering run is asked to do.
    struct Request {
        const KVElement* element = nullptr;
        bool keepExisting = false;
        std::string startNumber;
        // Where numbering starts: the caret, or the start of the text.
        int startOffset = 0;
        bool restartNumbering = false;
        const KVElement* restartElement = nullptr;
    };

    ~KVSceneNumberingAction() override = default;

    static std::unique_ptr<KVSceneNumberingAction> Create();

    // Numbers the paragraphs of the request's element from its start offset to the end.
    virtual void NumberScenes(KVSPText& text, const Request& request);
};
