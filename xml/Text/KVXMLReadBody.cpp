#include "xml/Text/KVXMLReadBody.h"

#include <string>
#include <utility>

#include "xml/Cursor/KVXML.h"

namespace {

const std::string kContent = "Content";

}  // namespace

KVXMLReadBody::KVXMLReadBody(std::unique_ptr<KVXML> copy) : mCopy(std::move(copy)) {}

KVXMLReadBody::~KVXMLReadBody() = default;

void KVXMLReadBody::AppendParagraphs(KVXML& document) const {
    KVXML& copy = *mCopy;
    if (!copy.MoveToChild(kContent)) return;
    if (copy.MoveToFirstChild()) {
        do {
            if (copy.GetNodeType() == KVXML::kElementNode) document.AppendCopyOf(copy);
        } while (copy.MoveToNextSibling());
        copy.MoveToParent();
    }
    copy.MoveToParent();
}
