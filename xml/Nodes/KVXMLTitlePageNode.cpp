/*
 * Loads and saves a title page as one element: its header and footer, then the "Content"
 * paragraphs, then the "TextState". A full read does the three in one pass. A deferred read takes
 * the header and footer at once and may answer a function that holds the rest and runs the same
 * word reading on a cursor of its own. The state follows the paragraphs because its selection is
 * cut to the text, which must be there by then.
 */
#include "xml/Nodes/KVXMLTitlePageNode.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLHeaderAndFooterNode.h"
#include "xml/Nodes/KVXMLTextStateNode.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Text/KVXMLKeptText.h"
#include "xml/Text/KVXMLNodeReader.h"
#include "xml/Text/KVXMLReadBody.h"
#include "xml/Text/KVXMLText.h"

namespace {

constexpr const char* kContentChild = "Content";

}  // namespace

void KVXMLTitlePageNode::Read() {
    KVXMLReadNode node(mDocument, kElementName);
    if (!node.Exists()) return;
    KVXMLHeaderAndFooterNode(mDocument, mText.GetMultiPageData().headerMgr).Read();
    ReadWords();
}

void KVXMLTitlePageNode::ReadWords() {
    KVXMLText(mDocument, &mText).ReadElement(kContentChild);
    KVXMLTextStateNode(mDocument, mText).Read();
}

KVXMLTitlePageNode::LaterRead KVXMLTitlePageNode::ReadWordsLater() {
    KVXMLReadNode node(mDocument, kElementName);
    if (!node.Exists()) return {};
    KVXMLHeaderAndFooterNode(mDocument, mText.GetMultiPageData().headerMgr).Read();
    std::optional<int> nodes;
    {
        // This scope closes before the element's bytes are asked for: the cursor is then back on
        // the title page element, so that what is held covers "TextState" as well as "Content".
        const KVXMLReadNode content(mDocument, kContentChild);
        if (content.Exists()) nodes = KVXMLText::PlainParagraphNodes(mDocument);
    }
    // The element waits as its bytes in the file where the document holds them (parsed when the
    // words are read), else as a copy; either one's root holds the element, its cursor on the root.
    std::shared_ptr<const KVXMLReadBody> source;
    if (nodes) {
        if (const std::optional<std::string_view> bytes = mDocument.GetElementBytes())
            source = std::make_shared<const KVXMLReadBody>(std::string(*bytes));
        else if (std::unique_ptr<KVXML> copy = mDocument.CopyCurrentNode())
            source = std::make_shared<const KVXMLReadBody>(std::move(copy));
    }
    // Reached without plain paragraphs, and also when the document gives neither bytes nor a copy:
    // the words are then read now, and the empty function tells the caller that nothing is left.
    if (!source) {
        ReadWords();
        return {};
    }
    // The progress the words' readers would have counted now.
    KVXMLNodeReader::CountNodesRead(*nodes);
    // Captures neither this node, which lives on the stack, nor its text, which the caller passes
    // in. The source is shared because std::function needs a callable that can be copied.
    return [source = std::move(source)](KVMultiPageText& text) {
        KVXML& copy = source->GetCopy();
        KVXMLReadNode node(copy, kElementName);
        if (node.Exists()) KVXMLTitlePageNode(copy, text).ReadWords();
    };
}

void KVXMLTitlePageNode::Write(KVXMLKeptText* kept, KVXMLKeptHeaderAndFooter* keptHeaderAndFooter) {
    KVXMLNewNode node(mDocument, kElementName);
    KVXMLHeaderAndFooterNode(mDocument, mText.GetMultiPageData().headerMgr).Write(keptHeaderAndFooter);
    if (kept) {
        kept->WriteElement(mDocument, mText, kContentChild);
    } else {
        KVXMLText(mDocument, &mText).WriteElement(kContentChild, {});
    }
    KVXMLTextStateNode(mDocument, mText).Write();
}
