#pragma once
// KVXMLParagraphAttributes: the paragraph-format attributes of the document format.

#include <string>
#include <string_view>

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

    // The attributes' texts, gathered by a reader that visits an element's attributes once for
    // its own as well: Take keeps the value of one of these attributes (answers whether the name
    // was one), ApplyTo sets the format as Read does from the same attributes.
    class Texts {
    public:
        bool Take(std::string_view name, std::string_view value);
        void ApplyTo(KVParagraphDesc& desc) const;

    private:
        friend class KVXMLParagraphAttributes;
        std::string alignment;
        std::string spacing;
        std::string spaceBefore;
        std::string leading;
        std::string leftIndent;
        std::string rightIndent;
        std::string firstIndent;
        std::string startsNewPage;
    };

private:
    KVXML& mDocument;
};
