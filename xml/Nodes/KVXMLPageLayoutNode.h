#pragma once
// KVXMLPageLayoutNode: the "PageLayout" element, the page settings of a document's paged text.

class KVMultiPageText;
class KVXML;

// The four margins, the document leading, smart quotes, the three display colours and the paper
// size of the text GetText answers. Made on the stack for one read or one write, with the cursor
// on the root element, which is current again afterwards. Reading is silent: every value the
// element does not give usably takes its default.
class KVXMLPageLayoutNode {
public:
    static constexpr const char* kElementName = "PageLayout";

    // The document is not owned.
    explicit KVXMLPageLayoutNode(KVXML& document) : mDocument(document) {}
    KVXMLPageLayoutNode(const KVXMLPageLayoutNode&) = delete;
    KVXMLPageLayoutNode& operator=(const KVXMLPageLayoutNode&) = delete;
    virtual ~KVXMLPageLayoutNode() = default;

    // Without the element every value takes its default and the paper stays.
    void Read();
    void Write();

protected:
    // With the cursor on the element (on the root when there is none).
    virtual void ReadContent();
    virtual void WriteContent();
    virtual KVMultiPageText& GetText() const = 0;

    KVXML& GetDocument() const { return mDocument; }

private:
    void ReadMargins();
    void ReadPaperSize();
    void WritePaperSize();

    KVXML& mDocument;
};
