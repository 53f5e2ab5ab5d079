#pragma once
// KVXMLSpellCheckIgnoreListsNode: the ranges and words a text's spelling check ignores, as
// "SpellCheckIgnoreLists".

class KVFolioText;
class KVXML;

// "IgnoredRanges" with one "Range" ("Start", "End") per ignored range, then "IgnoredWords" with
// one "Word" per non-empty ignored word, in byte order. Made on the stack for one read or write
// with the cursor on the root, where it ends.
class KVXMLSpellCheckIgnoreListsNode {
public:
    // Neither is owned; the lists are the text's spelling data (KVFolioText::GetMarkedRanges).
    KVXMLSpellCheckIgnoreListsNode(KVXML& document, KVFolioText& text) : mDocument(document), mText(text) {}
    KVXMLSpellCheckIgnoreListsNode(const KVXMLSpellCheckIgnoreListsNode&) = delete;
    KVXMLSpellCheckIgnoreListsNode& operator=(const KVXMLSpellCheckIgnoreListsNode&) = delete;

    void Write();
    // Without the element nothing changes. A present "IgnoredRanges" replaces the ranges with
    // those that fit the text (read after the content); a present "IgnoredWords" the words.
    void Read();

private:
    void ReadRanges();
    void ReadWords();

    KVXML& mDocument;
    KVFolioText& mText;
};
