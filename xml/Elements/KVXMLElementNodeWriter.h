#pragma once
// KVXMLElementNodeWriter: writes a screenplay's element definitions as "ElementSettings".

class KVElement;
class KVElementList;
class KVXML;

// One "ElementSettings" per element of the list, in list order, under the cursor's element: the
// element's name in "Type" (the name paragraphs use, so that a file reads the same under any
// interface language), its whole font spec in "FontSpec", its whole paragraph spec in
// "ParagraphSpec" (space before in points) and its "Behavior". The cursor ends where it was.
class KVXMLElementNodeWriter {
public:
    // Neither is owned.
    KVXMLElementNodeWriter(const KVElementList& elements, KVXML& document)
        : mElements(elements), mDocument(document) {}
    KVXMLElementNodeWriter(const KVXMLElementNodeWriter&) = delete;
    KVXMLElementNodeWriter& operator=(const KVXMLElementNodeWriter&) = delete;

    void Write();
    // One element's "ElementSettings" without its tag: its attributes and children, with the
    // cursor on the element written.
    void WriteContents(const KVElement& element) const;

private:
    void WriteElement(const KVElement& element) const;
    void WriteParagraphSpec(const KVElement& element) const;
    void WriteBehavior(const KVElement& element) const;

    const KVElementList& mElements;
    KVXML& mDocument;
};
