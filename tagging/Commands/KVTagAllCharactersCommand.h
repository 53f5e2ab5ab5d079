#pragma once
// KVTagAllCharactersCommand: tags the speakers of a screenplay in one step.

#include <string>

#include "Common/UI/KVCommandImp.h"

class KVScript;
class KVSPDocument;

// Every Character cue's name (the part before any extension, trimmed and upper-cased) becomes a
// tag of the cast category (made when missing), tagged at its first cue in every scene and, when
// text comes before the first scene, at its first cue in the whole text. One undo step ("Tag
// Characters"). Enabled while tag mode is on. Cues inside dual-dialogue blocks are not walked.
class KVTagAllCharactersCommand : public KVCommandImp {
public:
    explicit KVTagAllCharactersCommand(KVSPDocument& document);
    // The script's own text (a script outside a document window).
    explicit KVTagAllCharactersCommand(KVScript& script);

    bool Execute() override;
    bool UpdateUI(KVCommandUIObject& item) override;

    // The cue's name as tagged: before the first "(", tab, carriage return and blank trimmed,
    // upper-cased.
    static std::string NameOfCue(const std::string& cue);

private:
    KVScript* mScript;
};
