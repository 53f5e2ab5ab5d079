#include "xml/Elements/KVXMLElementNodeWriter.h"

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Elements/detail/KVXMLElementSettings.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Values/KVXMLParagraphAttributes.h"
#include "xml/Values/KVXMLUtils.h"

namespace Settings = KVXMLElementSettings;

void KVXMLElementNodeWriter::Write() {
    for (const KVElement& element : mElements.GetElements()) WriteElement(element);
}

void KVXMLElementNodeWriter::WriteElement(const KVElement& element) const {
    const KVXMLNewNode settings(mDocument, Settings::kElementSettings);
    WriteContents(element);
}

void KVXMLElementNodeWriter::WriteContents(const KVElement& element) const {
    mDocument.SetAttribute(Settings::kType, element.GetName());
    KVXMLUtils::WriteFontSpecElement(mDocument, KVFontDesc(element.GetFontSpec()));
    WriteParagraphSpec(element);
    WriteBehavior(element);
}

void KVXMLElementNodeWriter::WriteParagraphSpec(const KVElement& element) const {
    KVParagraphSpec spec = element.GetParagraphSpec();
    spec.SetSpaceBefore(
        Settings::SpaceBeforeInPoints(spec.GetSpaceBefore(), element.GetFontSpec().GetSize()));
    KVXMLNewNode node(mDocument, Settings::kParagraphSpec);
    KVXMLParagraphAttributes(mDocument).Write(KVParagraphDesc(spec));
}

void KVXMLElementNodeWriter::WriteBehavior(const KVElement& element) const {
    KVXMLNewNode behavior(mDocument, Settings::kBehavior);
    for (const Settings::BehaviorField& field : Settings::BehaviorFields())
        behavior.SetAttribute(field.attribute, field.write(element, mElements));
}
