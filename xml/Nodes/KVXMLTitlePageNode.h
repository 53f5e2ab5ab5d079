#pragma once
// KVXMLTitlePageNode: the "TitlePage" element, a screenplay's title page.

#include <functional>

class KVMultiPageText;
class KVXML;
class KVXMLKeptText;
struct KVXMLKeptHeaderAndFooter;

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
    // Reads into a text later (a text of the kind the node was made with).
    using LaterRead = std::function<void(KVMultiPageText&)>;
    // Reads as Read does, except that "Content" of plain paragraphs (KVXMLText::PlainParagraphNodes)
    // and the text's state after it wait in a copy of the element: answers what reads them into
    // the text later, or an empty function when everything was read now.
    LaterRead ReadWordsLater();
    // The text's paragraphs, and its header's and footer's, through what the last save kept of
    // them when `kept` and `keptHeaderAndFooter` are given (not owned): the same bytes.
    void Write(KVXMLKeptText* kept = nullptr, KVXMLKeptHeaderAndFooter* keptHeaderAndFooter = nullptr);

private:
    // "Content" and "TextState", with the cursor on the element.
    void ReadWords();

    KVXML& mDocument;
    KVMultiPageText& mText;
};
