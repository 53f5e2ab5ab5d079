#pragma once
// KVXMLParagraphAttributes: the paragraph-format attributes of the document format.

class KVParagraphDesc;
class KVXML;

// Reads and writes "Alignment", "Spacing", "SpaceBefore", "Leading", "LeftIndent",
// "RightIndent", "FirstIndent" and "StartsNewPage" on the cursor's element, over a
// KVParagraphDesc: reading sets (and marks valid) only the fields whose attribute gives a usable
// value; writing writes only the valid fields that have a written form. Made on the stack over a
// document (not owned) for one read or write.
class KVXMLParagraphAttributes {
public:
    explicit KVXMLParagraphAttributes(KVXML& document) : mDocument(document) {}
    KVXMLParagraphAttributes(const KVXMLParagraphAttributes&) = delete;
    KVXMLParagraphAttributes& operator=(const KVXMLParagraphAttributes&) = delete;
    virtual ~KVXMLParagraphAttributes() = default;

    void Read(KVParagraphDesc& desc) const;
    void Write(const KVParagraphDesc& desc) const;

private:
    KVXML& mDocument;
};
