#include "xml/Elements/KVXMLElementNodeReader.h"

#include <optional>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVStyleSheetID.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementNames.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Elements/detail/KVXMLElementSettings.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLParagraphAttributes.h"
#include "xml/Values/KVXMLUtils.h"

namespace Settings = KVXMLElementSettings;

namespace {

// Sets each valid field of the description read on the element's paragraph spec; the space
// before comes in points and goes in as lines of the element's point size.
void MergeParagraphDesc(KVElement& element, const KVParagraphDesc& desc) {
    KVParagraphSpec& spec = element.GetParagraphSpec();
    if (desc.IsStyleSheetIDValid()) spec.SetStyleSheetID(desc.GetStyleSheetID());
    if (desc.IsLeftIndentValid()) spec.SetLeftIndent(desc.GetLeftIndent());
    if (desc.IsRightIndentValid()) spec.SetRightIndent(desc.GetRightIndent());
    if (desc.IsFirstIndentValid()) spec.SetFirstIndent(desc.GetFirstIndent());
    if (desc.IsSpaceBeforeValid()) {
        const std::optional<int> lines =
            Settings::SpaceBeforeInLines(desc.GetSpaceBefore(), element.GetFontSpec().GetSize());
        if (lines) spec.SetSpaceBefore(*lines);
    }
    if (desc.IsLeadingValid()) spec.SetLeading(desc.GetLeading());
    if (desc.IsSpacingValid()) spec.SetSpacing(desc.GetSpacing());
    if (desc.IsNewPageValid()) spec.SetNewPage(desc.GetNewPage());
    if (desc.IsAlignmentValid()) spec.SetAlignment(desc.GetAlignment());
}

}  // namespace

void KVXMLElementNodeReader::ReadItem() {
    const std::string type = GetDocument().GetAttribute(Settings::kType);
    if (type.empty()) return;
    const KVElement* base = Settings::FindNamed(mElements, type);
    const int index = base ? mElements.IndexOf(*base) : -1;
    KVElement element = base ? *base : MakeNewElement(type);

    KVFontDesc font;
    KVXMLUtils::ReadFontSpecElement(GetDocument(), font);
    KVXMLUtils::MergeFontDesc(element.GetFontSpec(), font);
    // After the font: the space before is counted in lines of the size just read.
    ReadParagraphSpec(element);
    ReadBehavior(element);

    std::vector<KVElement>& elements = mElements.GetElements();
    if (index >= 0) {
        // Assigned, not moved: the definition in the list keeps its tab label.
        elements[static_cast<std::size_t>(index)] = element;
    } else {
        elements.push_back(std::move(element));
    }
}

KVElement KVXMLElementNodeReader::MakeNewElement(const std::string& name) const {
    const std::string action(KVElementNames::kAction);
    KVElement element = mElements.GetActionElement();
    element.SetName(name);
    element.SetShortcut(std::string());
    element.SetReturnKey(action);
    element.SetPaginateAs(action);
    element.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID());
    return element;
}

void KVXMLElementNodeReader::ReadParagraphSpec(KVElement& element) const {
    KVParagraphDesc desc;
    {
        // Without the child, the attributes are looked for on "ElementSettings" itself.
        KVXMLReadNode node(GetDocument(), Settings::kParagraphSpec);
        KVXMLParagraphAttributes(GetDocument()).Read(desc);
    }
    MergeParagraphDesc(element, desc);
}

void KVXMLElementNodeReader::ReadBehavior(KVElement& element) const {
    // Without the child, the attributes are looked for on "ElementSettings" itself.
    KVXMLReadNode node(GetDocument(), Settings::kBehavior);
    for (const Settings::BehaviorField& field : Settings::BehaviorFields()) {
        const std::string text = node.GetAttribute(field.attribute);
        if (!text.empty()) field.read(element, mElements, text);
    }
}
