#pragma once
// KVXMLKeptParagraphs: the paragraphs of a list item's body as a document printed them, kept with it.

#include <memory>

#include "script/Lists/KVAttributeValueContent.h"

class KVXML;
class KVXMLKeptChildren;

// Reading a text's paragraphs, formats and tab stops costs the writer far more than the bytes it
// prints, and most bodies of a file's cards are saved unchanged from one save to the next. The
// bytes printed for a body are kept with its value (SetKeptForm) and appended again while the
// body's change mark stands, by any document that prints as it goes; a document that builds a
// tree has the paragraphs written every time. A new body unchanged prints what every new body
// prints (KVXMLNewBody), without being read or made.
class KVXMLKeptParagraphs final : public KVAttributeValue<std::shared_ptr<KVFolioText>>::KeptForm {
public:
    using BodyValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;

    explicit KVXMLKeptParagraphs(std::unique_ptr<KVXMLKeptChildren> children);
    ~KVXMLKeptParagraphs() override;

    // Appends to the document's current element what KVXMLText::WriteParagraphs writes for the
    // body: a body waiting to be read from a file's element, that element's paragraphs (the body
    // stays unmade); the kept bytes where they stand; otherwise written (a body that waits made
    // first), and kept where the document can.
    static void Write(KVXML& document, BodyValue& body);

private:
    std::unique_ptr<KVXMLKeptChildren> mChildren;  // never null
};
