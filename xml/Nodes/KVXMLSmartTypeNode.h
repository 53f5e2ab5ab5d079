#pragma once
// KVXMLSmartTypeNode: the SmartType lists and separators of a screenplay as "SmartType".

class KVSPTextParts;
class KVXML;

// Six list elements in a fixed order ("Characters", "Extensions", "SceneIntros", "Locations",
// "TimesOfDay", "Transitions"), each with one item element per entry holding its name, and the
// scene-intro and time-of-day separators as "Separator" of "SceneIntros" and "TimesOfDay". Only
// names are stored: a character read back has no actor. Made on the stack for one read or write
// with the cursor on the root, where it ends.
class KVXMLSmartTypeNode {
public:
    // Neither is owned.
    KVXMLSmartTypeNode(KVXML& document, KVSPTextParts& text) : mDocument(document), mText(text) {}
    KVXMLSmartTypeNode(const KVXMLSmartTypeNode&) = delete;
    KVXMLSmartTypeNode& operator=(const KVXMLSmartTypeNode&) = delete;

    // Every list element is written, also for an empty list.
    void Write();
    // Without "SmartType" the lists and separators stay as they are. Otherwise every list becomes
    // the entries of its element (empty when the element is missing), and each separator its
    // "Separator" (empty when the attribute or its element is missing).
    void Read();

private:
    void WriteSeparators();
    void ReadSeparators();

    KVXML& mDocument;
    KVSPTextParts& mText;
};
