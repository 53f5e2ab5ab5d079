#pragma once
// KVXMLTitlePageNode: the "TitlePage" element, a screenplay's title page.

class KVMultiPageText;
class KVXML;
class KVXMLKeptText;

// The title page's own header and footer ("HeaderAndFooter") and its text ("Content"). Made on
// the stack for one read or one write, with the cursor on the root element, which is current
// again afterwards.
class KVXMLTitlePageNode {
public:
    static constexpr const char* kElementName = "TitlePage";

    // Neither is owned.
    KVXMLTitlePageNode(KVXML& document, KVMultiPageText& titlePage) : mDocument(document), mText(titlePage) {}
    KVXMLTitlePageNode(const KVXMLTitlePageNode&) = delete;
    KVXMLTitlePageNode& operator=(const KVXMLTitlePageNode&) = delete;

    // Without the element the title page keeps what it has; with it, the title page's header and
    // footer are emptied before they are read, and "Content" is appended to the text.
    void Read();
    // The text's paragraphs through what the last save kept of them when `kept` is given (not
    // owned): the same bytes.
    void Write(KVXMLKeptText* kept = nullptr);

private:
    KVXML& mDocument;
    KVMultiPageText& mText;
};
