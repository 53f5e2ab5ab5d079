#pragma once
// KVXMLScriptNoteDefinitionsNode: the note definitions of a screenplay as "ScriptNoteDefinitions".

#include "xml/Readers/KVXMLCollectionReader.h"
#include "xml/Readers/KVXMLLeftOut.h"

class KVScriptNoteMgr;

// "ScriptNoteDefinitions" holds the id of the active definition ("Active") and one
// "ScriptNoteDefinition" per definition ("ID", "Name", "Marker", "Color"). Reading replaces the
// manager's definitions; a document without the element has the single default one. Writing
// writes every definition (nothing when there is none), so none is lost on saving. Made on the
// stack with the cursor on the root, where it ends.
class KVXMLScriptNoteDefinitionsNode : public KVXMLCollectionReader {
public:
    // Names the data in the warning told after a read that passed over damaged values.
    static constexpr const char* kNoteDefinitionDataWords = "note definition data";

    // The manager is not owned.
    KVXMLScriptNoteDefinitionsNode(KVXML& document, KVScriptNoteMgr& notes)
        : KVXMLCollectionReader(document), mNotes(notes) {}

    void Read();
    void Write();

protected:
    // A definition with a missing or negative "ID" is dropped; one whose id is already in the
    // list replaces that one.
    void ReadItem() override;

private:
    void ReadActive();

    KVScriptNoteMgr& mNotes;
    KVXMLLeftOut mLeftOut{kNoteDefinitionDataWords};
};
