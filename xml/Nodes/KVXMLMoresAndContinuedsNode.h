#pragma once
// KVXMLMoresAndContinuedsNode: the MORE and CONTINUED settings of a screenplay as
// "MoresAndContinueds".

class KVSPTextParts;
class KVXML;

// Writes the script's marker font ("FontSpec"), the dialogue marks ("DialogueBreaks") and the
// scene marks ("SceneBreaks"), and reads them back into the script through the screenplay text.
// Made on the stack for one read or write with the cursor on the root, where it ends.
class KVXMLMoresAndContinuedsNode {
public:
    // Neither is owned; the text must belong to a script.
    KVXMLMoresAndContinuedsNode(KVXML& document, KVSPTextParts& text) : mDocument(document), mText(text) {}
    KVXMLMoresAndContinuedsNode(const KVXMLMoresAndContinuedsNode&) = delete;
    KVXMLMoresAndContinuedsNode& operator=(const KVXMLMoresAndContinuedsNode&) = delete;

    void Write();
    // Without the element the script gets the standard settings. Otherwise every setting starts
    // standard and takes what the element holds: a marker text when it is not empty, a switch
    // when it is a yes/no word in any case (yes in any case is on), the marker font from
    // "FontSpec" over the application's default format.
    void Read();

private:
    KVXML& mDocument;
    KVSPTextParts& mText;
};
