/*
 * Answers questions about one paragraph by resolving its offset against the text afresh on each
 * call, and steps to the following paragraph of the same scene. A null text is tested first and
 * gives an empty or null answer. A step takes the end of the paragraph's range, return included,
 * as the next offset, then picks the handle type by what is embedded there. Past the scene's last
 * paragraph it gives an end handle, which is how a walk stops.
 */
#include "script/Text/KVSPParagraph.h"

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Elements/KVElementList.h"
#include "script/Embedded/KVSPDualDialogueParagraph.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPText.h"

KVElement KVSPParagraph::GetElement() {
    if (!mText) return KVElement::GetNullElement();
    return mText->GetElement(KVRangeSpec(mOffset));
}

KVElementTypeID KVSPParagraph::GetElementType() {
    // Goes through GetElement, so a paragraph without an element gives the default element's type,
    // where the text's own GetElementTypeAt gives the invalid type.
    return GetElement().GetTypeID();
}

KVGenericRange<int> KVSPParagraph::GetRange() {
    if (!mText) return {0, 0};
    return ParagraphRange(*mText, mOffset, ParagraphEnd::kWithReturn);
}

KVString KVSPParagraph::GetText() {
    if (!mText) return KVString();
    return ParagraphText(*mText, mOffset);
}

KVFolioText* KVSPParagraph::GetTextObject() {
    return mText;
}

KVSPParagraphRun* KVSPParagraph::GetParagraphRun() {
    if (!mText) return nullptr;
    KVAbstractParagraphDataMgr* manager = mText->GetParagraphDataMgr();
    if (!manager) return nullptr;
    // A text made with another manager keeps runs of another kind: those are no screenplay runs.
    return dynamic_cast<KVSPParagraphRun*>(manager->GetRunAt(KVPositionSpec(mOffset)));
}

std::unique_ptr<KVSPParagraph> KVSPParagraph::Next() {
    return NextInScript();
}

bool KVSPParagraph::ContainsCaret() {
    if (!mText) return false;
    const int caret = mText->ResolveRange(kSelectionRangeSpec).start;
    const KVGenericRange<int> paragraph = ParagraphRange(*mText, mOffset, ParagraphEnd::kWithoutReturn);
    // The end counts because a caret there still stands before the return. For "ABC" and its
    // return at offset 10 the range is 10 to 13: a caret at 13 is inside, one at 14 is in the next
    // paragraph.
    return caret >= paragraph.start && caret <= paragraph.end;
}

KVGenericRange<int> KVSPParagraph::ParagraphRange(KVFolioText& text, int offset, ParagraphEnd end) {
    const int mode = end == ParagraphEnd::kWithReturn ? KVParagraphRangeSpec::kWholeParagraph
                                                      : KVParagraphRangeSpec::kParagraphText;
    return text.ResolveRange(KVParagraphRangeSpec(mode, KVRangeSpec(offset)));
}

KVString KVSPParagraph::ParagraphText(KVFolioText& text, int offset) {
    return TextOf(text, ParagraphRange(text, offset, ParagraphEnd::kWithReturn));
}

KVString KVSPParagraph::TextOf(KVFolioText& text, const KVGenericRange<int>& paragraph) {
    const KVGenericRange<int> range = KVParagraphRangeSpec::TextOfParagraph(text, paragraph);
    return text.GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored,
                        KVFolioText::EmbeddedMarks::kStrip);
}

KVElement KVSPParagraph::DefaultElement() const {
    if (!mText || !mText->GetScript()) return KVElement::GetNullElement();
    return mText->GetElements().GetDefaultElement();
}

std::unique_ptr<KVSPParagraph> KVSPParagraph::NextInScript() {
    // This test also protects EndsScene, which uses the text without checking it.
    if (mEnd || !mText) return MakeEndHandle();
    const KVGenericRange<int> paragraph = GetRange();
    if (EndsScene(paragraph)) return MakeEndHandle();
    const int next = paragraph.end;
    if (mText->GetEmbeddedRefAt(next).GetKind() == KVSPDualDialogueParagraph::kEmbeddedKind)
        return std::make_unique<KVSPDualDialogueParagraph>(next, mText);
    return std::make_unique<KVSPParagraph>(next, mText);
}

bool KVSPParagraph::EndsScene(const KVGenericRange<int>& paragraph) const {
    // The scene holding the paragraph runs up to the next scene heading after it, or to the end
    // of the text.
    if (paragraph.end >= mText->GetTextLength()) return true;
    // A following paragraph without an element answers the invalid type, so it does not end the
    // scene.
    return mText->GetElementTypeAt(KVRangeSpec(paragraph.end)) == KVElementTypes::kSceneHeading;
}

std::unique_ptr<KVSPParagraph> KVSPParagraph::MakeEndHandle() const {
    // Copies the base part alone, so the end handle is a plain one even when a derived handle asks
    // for it.
    auto end = std::make_unique<KVSPParagraph>(*this);
    end->mEnd = true;
    return end;
}
