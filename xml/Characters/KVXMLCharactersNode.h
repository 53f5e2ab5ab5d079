#pragma once
// KVXMLCharactersNode: the characters table, the character traits and the inclusivity chart of a
// screenplay, as "Characters".

class KVScript;
class KVXML;

// "Characters" holds the characters table's "TableColumnSettings", the "CharacterTraitData" and
// the "ChartOptions" of the inclusivity chart. Made on the stack for one read or write with the
// cursor on the root, where it ends.
class KVXMLCharactersNode {
public:
    static constexpr const char* kElement = "Characters";
    static constexpr const char* kChartIdentifier = "InclusivityAnalysis";

    // Neither is owned.
    KVXMLCharactersNode(KVXML& document, KVScript& script) : mDocument(document), mScript(script) {}
    KVXMLCharactersNode(const KVXMLCharactersNode&) = delete;
    KVXMLCharactersNode& operator=(const KVXMLCharactersNode&) = delete;

    void Write();
    // Without the element the script gets the standard traits and the characters table's default
    // columns, sorted by "Character" ascending.
    void Read();
    // Another document's element merged into the script: the table's missing columns and the
    // traits; its sorting and charts are not read. Nothing without the element.
    void MergeRead();

private:
    void SetDefaults();

    KVXML& mDocument;
    KVScript& mScript;
};
