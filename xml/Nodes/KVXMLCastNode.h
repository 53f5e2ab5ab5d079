#pragma once
// KVXMLCastNode: who reads what when a screenplay is read aloud, as "Cast".

class KVSPTextParts;
class KVXML;

// "Narrator" holds the narrator's actor and, as "Element" children, the element definitions (in
// the script's order) whose upper-cased names are in the narrator's set; one "Member" per entry
// of the text's character list names the character and its actor. Made on the stack for one read
// or write with the cursor on the root, where it ends.
class KVXMLCastNode {
public:
    // Neither is owned.
    KVXMLCastNode(KVXML& document, KVSPTextParts& text) : mDocument(document), mText(text) {}
    KVXMLCastNode(const KVXMLCastNode&) = delete;
    KVXMLCastNode& operator=(const KVXMLCastNode&) = delete;

    void Write();
    // Runs after the actors are read. With actors, every character is first read by the first one,
    // also when the file has no "Cast". A "Narrator" makes a new narrator: its actor when an actor
    // has exactly that name, else "Man 1"; its set from the "Element" children (one empty name
    // when there are none). A "Member" whose actor and character match an actor and an entry,
    // ignoring case, gives that entry the member's actor as the file spells it.
    void Read();

private:
    void ReadNarrator();
    void ReadMembers();

    KVXML& mDocument;
    KVSPTextParts& mText;
};
