/*
 * Saves and loads the notes that have no anchor, under one element of their own. Write filters the
 * manager's notes and gives each to a KVXMLScriptNoteWriter; Read runs the collection loop, whose
 * items go to the manager through KVXMLScriptNoteReader.
 */
#include "xml/Notes/KVXMLUnanchoredScriptNotesNode.h"

#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Notes/KVXMLScriptNoteReader.h"
#include "xml/Notes/KVXMLScriptNoteWriter.h"
#include "xml/Readers/KVXMLCollectionReader.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

namespace {

constexpr const char* kElement = "UnanchoredScriptNotes";
constexpr const char* kItem = "ScriptNote";

// Reads each "ScriptNote" as a general note of the text.
class GeneralNoteReader : public KVXMLCollectionReader {
public:
    GeneralNoteReader(KVXML& document, KVSPTextParts& text) : KVXMLCollectionReader(document), mText(text) {}

protected:
    void ReadItem() override {
        // A new reader for each note, so no attribute or count carries over from the one before.
        KVXMLScriptNoteReader(GetDocument(), mText, KVScriptNoteMgr::Anchoring::kGeneral).Read();
    }

private:
    KVSPTextParts& mText;
};

}  // namespace

void KVXMLUnanchoredScriptNotesNode::Write() {
    KVXMLNewNode node(mDocument, kElement);
    for (const KVScriptNote* note : mText.GetScriptNoteMgr().GetNotesInIDOrder()) {
        // The anchor is tested first because making the writer already creates the element.
        if (!note->IsAnchored()) KVXMLScriptNoteWriter(mDocument, *note).Write();
    }
}

void KVXMLUnanchoredScriptNotesNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    GeneralNoteReader(mDocument, mText).Read(kItem);
}
