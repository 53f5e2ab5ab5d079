#include "xml/Nodes/KVXMLTitlePageNode.h"

#include <memory>
#include <optional>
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
        const KVXMLReadNode content(mDocument, kContentChild);
        if (content.Exists()) nodes = KVXMLText::PlainParagraphNodes(mDocument);
    }
    // The copy's root holds the copied element, and its cursor stands on the root.
    std::shared_ptr<KVXML> copy;
    if (nodes) copy = mDocument.CopyCurrentNode();
    if (!copy) {
        ReadWords();
        return {};
    }
    // The progress the words' readers would have counted now.
    KVXMLNodeReader::CountNodesRead(*nodes);
    return [copy = std::move(copy)](KVMultiPageText& text) {
        KVXMLReadNode node(*copy, kElementName);
        if (node.Exists()) KVXMLTitlePageNode(*copy, text).ReadWords();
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
