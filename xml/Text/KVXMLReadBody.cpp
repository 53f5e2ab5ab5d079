#include "xml/Text/KVXMLReadBody.h"

#include <string>
#include <utility>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

const std::string kContent = "Content";
const std::string kRoot = "root";

}  // namespace

KVXMLReadBody::KVXMLReadBody(std::unique_ptr<KVXML> copy) : mCopy(std::move(copy)) {}

KVXMLReadBody::KVXMLReadBody(std::string elementBytes) : mBytes(std::move(elementBytes)) {}

KVXMLReadBody::~KVXMLReadBody() = default;

KVXML& KVXMLReadBody::GetCopy() const {
    std::call_once(mMade, [this] { MakeCopy(); });
    return *mCopy;
}

// The element below a root "root", as a copy of the node holds it; the bytes stay for saves. The bytes were
// an element of a document a parser took, so they parse alone as well; should they not, the copy holds no
// "Content" and the body reads as a body of nothing, as a file without the element does.
void KVXMLReadBody::MakeCopy() const {
    if (mCopy) return;
    std::string text;
    text.reserve(kRoot.size() * 2 + 5 + mBytes.size());
    text.append("<").append(kRoot).append(">").append(mBytes).append("</").append(kRoot).append(">");
    std::unique_ptr<KVXML> copy = KVXMLFactory::GetInstance().CreateXML();
    if (!copy->LoadText(text)) copy->CreateDocument(kRoot);
    mCopy = std::move(copy);
}

void KVXMLReadBody::AppendParagraphs(KVXML& document) const {
    // The file's bytes where they are what the document prints for the copy: no copy made.
    if (!mBytes.empty() && document.AppendChildrenAsPrinted(mBytes)) return;
    KVXML& copy = GetCopy();
    if (!copy.MoveToChild(kContent)) return;
    if (copy.MoveToFirstChild()) {
        do {
            if (copy.GetNodeType() == KVXML::kElementNode) document.AppendCopyOf(copy);
        } while (copy.MoveToNextSibling());
        copy.MoveToParent();
    }
    copy.MoveToParent();
}
