#include "xml/Text/KVXMLSPParagraphNodeReader.h"

#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPText.h"
#include "xml/Cursor/KVXML.h"

KVXMLSPParagraphNodeReader::KVXMLSPParagraphNodeReader(KVXMLText* owner, KVXML& document, KVSPText& text)
    : KVXMLParagraphNodeReader(owner, document), mText(text) {}

KVFolioText& KVXMLSPParagraphNodeReader::GetText() const {
    return mText;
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
// the previous paragraph's style sheet references) loses them first.
void KVXMLSPParagraphNodeReader::ApplyElement() {
    const KVStyleSheetID styleSheet = mElement->GetParagraphSpec().GetStyleSheetID();
    mText.KVFolioText::ApplyStyleSheetToParagraph(styleSheet, KVRangeSpec(GetCurrentParagraph().start),
                                                  KVFolioText::LineBreaks::kKeep);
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
