#include "xml/Nodes/KVXMLHeaderAndFooterNode.h"

#include <array>
#include <limits>
#include <string>

#include "Common/Strings/KVString.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

struct SwitchField {
    const char* attribute;
    bool KVHeaderMgr::*field;
};

// In writing order.
const std::array<SwitchField, 4> kSwitches{{
    {"HeaderVisible", &KVHeaderMgr::headerVisible},
    {"HeaderFirstPage", &KVHeaderMgr::headerFirstPage},
    {"FooterVisible", &KVHeaderMgr::footerVisible},
    {"FooterFirstPage", &KVHeaderMgr::footerFirstPage},
}};

constexpr const char* kStartingPage = "StartingPage";
constexpr const char* kHeaderChild = "Header";
constexpr const char* kFooterChild = "Footer";

}  // namespace

void KVXMLHeaderAndFooterNode::Read() {
    mManager.EmptyText(KVHeaderMgr::Part::kHeader);
    mManager.EmptyText(KVHeaderMgr::Part::kFooter);
    KVXMLReadNode node(mDocument, kElementName);
    if (!node.Exists()) return;
    ReadSwitches();
    ReadStartingPage();
    ReadText(KVHeaderMgr::Part::kHeader, kHeaderChild);
    ReadText(KVHeaderMgr::Part::kFooter, kFooterChild);
}

void KVXMLHeaderAndFooterNode::ReadSwitches() {
    for (const SwitchField& entry : kSwitches) {
        const std::string text = mDocument.GetAttribute(entry.attribute);
        if (KVXMLUtils::IsYesNo(text)) mManager.*entry.field = KVXMLUtils::ToBool(text, false);
    }
}

void KVXMLHeaderAndFooterNode::ReadStartingPage() {
    // Written counted from 1; a text that is no number, or below 0, counts from the first page.
    const int page = KVString(mDocument.GetAttribute(kStartingPage)).ToInt();
    mManager.startingPage = page >= 0 ? page - 1 : 0;
}

// Read emptied the text, so the file's paragraphs go straight into it: a copy to read into and
// copy back cost two streamings of a whole text. A read that fails fails the whole open.
void KVXMLHeaderAndFooterNode::ReadText(KVHeaderMgr::Part part, const char* childName) {
    KVXMLText(mDocument, &mManager.GetText(part)).ReadElement(childName);
    mManager.InvalidateHeights();
}

void KVXMLHeaderAndFooterNode::Write(KVXMLKeptHeaderAndFooter* kept) {
    KVXMLNewNode node(mDocument, kElementName);
    for (const SwitchField& entry : kSwitches)
        node.SetAttribute(entry.attribute, KVXMLUtils::FromBool(mManager.*entry.field));
    // Counted from 1 in the file; the last page index there is cannot be counted on.
    const int page = mManager.startingPage;
    node.SetIntAttribute(kStartingPage, page < std::numeric_limits<int>::max() ? page + 1 : page);
    WriteText(KVHeaderMgr::Part::kHeader, kHeaderChild, kept ? &kept->header : nullptr);
    WriteText(KVHeaderMgr::Part::kFooter, kFooterChild, kept ? &kept->footer : nullptr);
}

void KVXMLHeaderAndFooterNode::WriteText(KVHeaderMgr::Part part, const char* childName, KVXMLKeptText* kept) {
    if (kept) {
        kept->WriteElement(mDocument, mManager.GetText(part), childName);
    } else {
        KVXMLText(mDocument, &mManager.GetText(part)).WriteElement(childName, {});
    }
}
