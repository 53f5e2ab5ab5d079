#pragma once
// KVXMLUnanchoredScriptNotesNode: the general notes of a screenplay as "UnanchoredScriptNotes".

class KVSPTextParts;
class KVXML;

// Writes one "ScriptNote" per note without an anchor, in id order (the anchored ones are written
// inside their paragraphs), and reads them back as general notes. Made on the stack for one read
// or write with the cursor on the root, where it ends.
class KVXMLUnanchoredScriptNotesNode {
public:
    // Neither is owned.
    KVXMLUnanchoredScriptNotesNode(KVXML& document, KVSPTextParts& text) : mDocument(document), mText(text) {}
    KVXMLUnanchoredScriptNotesNode(const KVXMLUnanchoredScriptNotesNode&) = delete;
    KVXMLUnanchoredScriptNotesNode& operator=(const KVXMLUnanchoredScriptNotesNode&) = delete;

    // The element is written also when there is no such note.
    void Write();
    // Adds the notes read to the text's manager; nothing without the element.
    void Read();

private:
    KVXML& mDocument;
    KVSPTextParts& mText;
};
