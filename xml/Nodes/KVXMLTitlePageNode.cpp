#include "xml/Nodes/KVXMLTitlePageNode.h"

#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLHeaderAndFooterNode.h"
#include "xml/Nodes/KVXMLTextStateNode.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Text/KVXMLKeptText.h"
#include "xml/Text/KVXMLText.h"

namespace {

constexpr const char* kContentChild = "Content";

}  // namespace

void KVXMLTitlePageNode::Read() {
    KVXMLReadNode node(mDocument, kElementName);
    if (!node.Exists()) return;
    KVXMLHeaderAndFooterNode(mDocument, mText.GetMultiPageData().headerMgr).Read();
    KVXMLText(mDocument, &mText).ReadElement(kContentChild);
    KVXMLTextStateNode(mDocument, mText).Read();
}

void KVXMLTitlePageNode::Write(KVXMLKeptText* kept) {
    KVXMLNewNode node(mDocument, kElementName);
    KVXMLHeaderAndFooterNode(mDocument, mText.GetMultiPageData().headerMgr).Write();
    if (kept) {
        kept->WriteElement(mDocument, mText, kContentChild);
    } else {
        KVXMLText(mDocument, &mText).WriteElement(kContentChild, {});
    }
    KVXMLTextStateNode(mDocument, mText).Write();
}
