/*
 * Extends the page layout with two screenplay settings: breaking at sentences and the element that
 * holds the cast list. Both overrides run the base class first and then go on at the same cursor
 * position, so the sentence switch lands on the same element as the shared settings and the cast
 * list in a child of it. The shared settings go to the paged text, the two added here to the text
 * data.
 */
#include "xml/Nodes/KVXMLSPPageLayoutNode.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementNames.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

// The elements every script has for its own use: none of them can hold the cast list, so a file
// naming one means the cast-list element.
constexpr std::array<std::string_view, 7> kBasicElementNames{
    KVElementNames::kGeneral,    KVElementNames::kSceneHeading,  KVElementNames::kAction,
    KVElementNames::kCharacter,  KVElementNames::kParenthetical, KVElementNames::kDialogue,
    KVElementNames::kTransition,
};

// The comparison is exact, so a name in different case does not count as basic.
bool IsBasicElementName(const std::string& name) {
    return std::ranges::find(kBasicElementNames, name) != kBasicElementNames.end();
}

}  // namespace

KVXMLSPPageLayoutNode::KVXMLSPPageLayoutNode(KVXML& document, KVSPTextParts& text)
    : KVXMLPageLayoutNode(document), mText(text) {}

KVMultiPageText& KVXMLSPPageLayoutNode::GetText() const {
    return mText.GetPagedText();
}

void KVXMLSPPageLayoutNode::ReadContent() {
    KVXMLPageLayoutNode::ReadContent();
    mText.GetTextData().SetBreakDialogueAndActionAtSentences(
        KVXMLUtils::ToBool(GetDocument().GetAttribute("BreakDialogueAndActionAtSentences"), true));
    ReadCastListElement();
}

void KVXMLSPPageLayoutNode::ReadCastListElement() {
    KVXMLReadNode node(GetDocument(), kCastListChild);
    if (!node.Exists()) return;
    std::string name = node.GetAttribute("CastListElement");
    const KVElementList& elements = mText.GetElements();
    // A name that the script's elements do not include leaves the present choice alone. The
    // element list therefore has to be filled before the layout is read.
    if (!elements.FindByName(name)) return;
    if (IsBasicElementName(name)) {
        const std::string castList(KVElementNames::kCastList);
        // A file naming the action element, for example, ends up with the cast-list element's
        // display name. If the script has no such element, the filed name is kept.
        if (const KVElement* element = elements.FindByDisplayName(castList)) name = element->GetDisplayName();
    }
    mText.GetTextData().SetCastListElementName(name);
}

void KVXMLSPPageLayoutNode::WriteContent() {
    KVXMLPageLayoutNode::WriteContent();
    GetDocument().SetAttribute(
        "BreakDialogueAndActionAtSentences",
        KVXMLUtils::FromBool(mText.GetTextData().GetBreakDialogueAndActionAtSentences()));
    KVXMLNewNode node(GetDocument(), kCastListChild);
    // This attribute and the next are written with a fixed value; ReadCastListElement does not
    // look at them.
    node.SetAttribute("AddParentheses", KVXMLUtils::FromBool(true));
    node.SetAttribute("AutomaticallyGenerate", KVXMLUtils::FromBool(true));
    // The element the user chose: a file that always named the standard one lost the choice.
    std::string name = mText.GetTextData().GetCastListElementName();
    // An empty choice is filed under the default name, so reading it back can set that name
    // explicitly.
    if (name.empty()) name = KVSPTextData::kDefaultCastListElementName;
    node.SetAttribute("CastListElement", name);
}
