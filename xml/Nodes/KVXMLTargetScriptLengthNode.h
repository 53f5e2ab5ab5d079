#pragma once
// KVXMLTargetScriptLengthNode: a script's target length in pages, as "TargetScriptLength".

class KVScript;
class KVXML;

// The length is the element's text. Made on the stack for one read or write with the cursor on
// the root, where it ends.
class KVXMLTargetScriptLengthNode {
public:
    // Neither is owned.
    KVXMLTargetScriptLengthNode(KVXML& document, KVScript& script) : mDocument(document), mScript(script) {}
    KVXMLTargetScriptLengthNode(const KVXMLTargetScriptLengthNode&) = delete;
    KVXMLTargetScriptLengthNode& operator=(const KVXMLTargetScriptLengthNode&) = delete;

    void Write();
    // A number of 0 or more goes to the script, which keeps it when it is above 0 and new (and
    // then tells its observers); a missing or empty element, or any other text, changes nothing.
    void Read();

private:
    KVXML& mDocument;
    KVScript& mScript;
};
