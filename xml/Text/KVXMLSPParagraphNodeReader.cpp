#include "xml/Text/KVXMLSPParagraphNodeReader.h"

#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLText.h"

KVXMLSPParagraphNodeReader::KVXMLSPParagraphNodeReader(KVXMLText* owner, KVXML& document, KVSPTextParts& text)
    : KVXMLParagraphNodeReader(owner, document), mText(text) {}

KVFolioText& KVXMLSPParagraphNodeReader::GetText() const {
    return mText.GetPagedText();
}

void KVXMLSPParagraphNodeReader::ReadAttributes() {
    const KVXML& document = GetDocument();
    const KVElementList& elements = mText.GetElements();
    mElement = elements.FindByName(document.GetAttribute("Type"));
    if (!mElement) mElement = &elements.GetActionElement();
    mNumber = document.GetAttribute("Number");
    mBookmark = document.GetAttribute("Bookmark");
    mLabel = document.GetAttribute("Label");
    KVXMLParagraphNodeReader::ReadAttributes();
}

void KVXMLSPParagraphNodeReader::ApplyParagraphFormat() {
    ApplyElement();
    ApplyRunTexts();
    KVXMLParagraphNodeReader::ApplyParagraphFormat();
}

// The paragraph is the text's last one. Applied to it alone, the style sheet opens no undo group
// of its own: what is read is not an edit. An empty paragraph (the break just appended copied
// the previous paragraph's style sheet references) loses them first, unless the new style sheet
// replaces them whole and nothing that looks at the paragraph on the way could tell.
void KVXMLSPParagraphNodeReader::ApplyElement() {
    const KVStyleSheetID styleSheet = mElement->GetParagraphSpec().GetStyleSheetID();
    if (KVXMLText::SkipsNeedlessFormats() && OldStyleSheetGoesUnseen()) {
        mText.GetPagedText().GetStyleSheetParagraphs().ApplyStyleSheetToEndParagraph(styleSheet);
        return;
    }
    mText.GetPagedText().KVFolioText::ApplyStyleSheetToParagraph(
        styleSheet, KVRangeSpec(GetCurrentParagraph().start), KVFolioText::LineBreaks::kKeep);
}

// Restyling the caret's paragraph, the script looks at the element the paragraph had before: a
// heading hands its cast on. Cleared, the paragraph has the element of no style sheet; left as
// the break made it, that of the paragraph before. Where neither is a heading, and no command
// delegate could decline the restyle after the clearing, the two ways end alike.
bool KVXMLSPParagraphNodeReader::OldStyleSheetGoesUnseen() const {
    if (mText.GetCommandDelegate()) return false;
    const KVScript* script = mText.GetScript();
    if (!script) return true;
    const KVElement* none = script->GetElements().FindByStyleSheetID(KVStyleSheetID());
    if (none && none->GetTypeID() == KVElementTypes::kSceneHeading) return false;
    return script->GetElementTypeAt(KVPositionSpec(mText.GetPagedText().GetTextLength())) !=
           KVElementTypes::kSceneHeading;
}

void KVXMLSPParagraphNodeReader::ApplyRunTexts() {
    if (mNumber.empty() && mBookmark.empty() && mLabel.empty()) return;
    auto* run = static_cast<KVSPParagraphRun*>(GetOrCreateParagraphRun());
    if (!run) return;
    if (!mNumber.empty()) run->SetSceneNumber(mNumber);
    if (!mBookmark.empty()) run->SetBookmark(mBookmark);
    if (!mLabel.empty()) run->SetLabel(mLabel);
}

void KVXMLSPParagraphNodeReader::CreateParagraphRun() {
    mText.GetParagraphDataMgr()->SetRunAt(KVSPParagraphRun(), GetCurrentParagraph().start);
}

KVUserDataCollection* KVXMLSPParagraphNodeReader::GetOrCreateUserData() {
    auto* run = static_cast<KVSPParagraphRun*>(GetOrCreateParagraphRun());
    return run ? run->GetUserData().get() : nullptr;
}
