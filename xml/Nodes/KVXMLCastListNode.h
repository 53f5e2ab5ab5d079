#pragma once
// KVXMLCastListNode: how a screenplay orders its cast lists, as "CastList".

#include <string>

class KVScript;
class KVXML;

// The script's cast-list sort option as "SortOption" and its custom order of character names as
// the texts of the "Character" children of "CustomOrder". Made on the stack for one read or write
// with the cursor on the root, where it ends.
class KVXMLCastListNode {
public:
    // Neither is owned.
    KVXMLCastListNode(KVXML& document, KVScript& script) : mDocument(document), mScript(script) {}
    KVXMLCastListNode(const KVXMLCastListNode&) = delete;
    KVXMLCastListNode& operator=(const KVXMLCastListNode&) = delete;

    void Write();
    // Always sets both: without the element the order is alphabetical and the custom order empty;
    // a "SortOption" other than the exact words reads as alphabetical; empty names are dropped.
    void Read();

    // "Order of appearance in each scene", "Custom order", or "Alphabetical" for any other option.
    static std::string SortOptionToWord(int option);
    // The option of one of those words, exact and case-sensitive; alphabetical for any other text.
    static int SortOptionFromWord(const std::string& word);

private:
    KVXML& mDocument;
    KVScript& mScript;
};
