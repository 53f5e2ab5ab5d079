/*
 * Answers questions about the paragraph at an offset or the caret, splits paragraphs and opens new
 * ones with their element. TextRange gives the bounds that the other paragraph checks work from.
 * An edit first puts in the break or the text and only then sets the element, because the element
 * goes to the paragraph that the edit made. Some steps use the caller's offset and others the
 * text's current selection, so the two have to agree when a split is asked for.
 */
#include "script/Typing/KVSPTypingParagraphs.h"

#include <utility>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "script/Elements/KVElementList.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPElementChanges.h"
#include "script/Text/KVSPTextParts.h"

namespace {

namespace Types = KVElementTypes;
using Range = KVGenericRange<int>;
using Fixups = KVScript::ElementFixups;
using Restyle = KVScript::Restyle;
using SceneNumbers = KVScript::SceneNumbers;

}  // namespace

KVGenericRange<int> KVSPTypingParagraphs::TextRange(int offset) const {
    return KVSPTextParts::PagedOf(mText).ResolveRange(
        KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(offset)));
}

bool KVSPTypingParagraphs::HoldsAlternates(int offset) const {
    KVAbstractParagraphDataMgr* manager = KVSPTextParts::Of(mText).GetParagraphDataMgr();
    if (!manager) return false;
    // The cast also covers an offset without a run: a null or a run of another kind answers false.
    const auto* run = dynamic_cast<const KVSPParagraphRun*>(manager->GetRunAt(KVPositionSpec(offset)));
    return run && !run->GetAltIDs().empty();
}

bool KVSPTypingParagraphs::IsCaretParagraphEffectivelyEmpty() const {
    const int caret = KVSPTextParts::PagedOf(mText).GetSelection().start;
    const Range paragraph = TextRange(caret);
    if (paragraph.IsEmpty()) return true;
    if (KVSPTextParts::Of(mText).GetElementTypeAt(KVRangeSpec(caret)) != Types::kParenthetical) return false;
    const std::u16string text = KVSPTextParts::PagedOf(mText).GetUnicodeText(
        KVRangeSpec(paragraph), KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep);
    // The match is exact, so a parenthetical holding "( )" with a space counts as having text.
    return text == u"()" || text == u"(";
}

int KVSPTypingParagraphs::IsolateCaretParagraph(int offset, KVFolioScrapText* scrap) const {
    const KVScopedDrawPrep drawing(std::as_const(KVSPTextParts::PagedOf(mText)).GetPane());
    const Range paragraph = TextRange(offset);
    if (paragraph.IsEmpty()) return offset;
    if (scrap) return scrap->PreparePasteLocation(KVSPTextParts::PagedOf(mText), offset);
    // The break goes in at the selection while the result is counted from the offset, so the
    // selection must be a caret at that offset. For text from 10 to 20: at 10 one break leaves the
    // empty paragraph at 10; at 15 two breaks leave it at 16, between the halves; at 20 one break
    // leaves it at 21.
    KVSPTextParts::PagedOf(mText).SetText(kParagraphBreak,
                                          KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()));
    if (offset == paragraph.start) return offset;
    if (offset < paragraph.end)
        KVSPTextParts::PagedOf(mText).SetText(kParagraphBreak,
                                              KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()));
    return offset + 1;
}

bool KVSPTypingParagraphs::InsertCharacterCue(int offset) const {
    KVScript* script = KVSPTextParts::Of(mText).GetScript();
    if (!script) return false;
    const Range paragraph = TextRange(offset);
    KVString name;
    if (KVSPTextParts::Of(mText).GetElementTypeAt(KVRangeSpec(offset)) == Types::kCharacter) {
        name = KVSPTextParts::PagedOf(mText).GetText(
            KVRangeSpec(paragraph), KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep);
    } else {
        bool actionSeen = false;
        bool headingSeen = false;
        // The search begins just before this paragraph, so a paragraph at the start of the text
        // has no cue to find and ends here.
        if (paragraph.start < 1 ||
            script->FindCharacterCue(name, KVPositionSpec(paragraph.start - 1), actionSeen, headingSeen,
                                     KVScript::CueName::kStripParentheses) < 0)
            return false;
    }
    const KVElement* character = KVSPTextParts::Of(mText).GetElements().FindByType(Types::kCharacter);
    if (!character) return false;
    // Copied out of the element list, so the edits below do not depend on the pointer into it
    // staying valid.
    const KVElement cue = *character;
    // The name goes in one past the offset, so the offset has to be the end of the paragraph's
    // text, just before its carriage return; only then is offset + 1 the start of the next
    // paragraph.
    KVSPTextParts::PagedOf(mText).SetText(name, KVRangeSpec(offset + 1));
    KVSPElementChanges::Of(mText).SetParagraphElement(cue, KVRangeSpec(offset + 1), Fixups::kApply,
                                                      Restyle::kYes, SceneNumbers::kClear);
    return true;
}

void KVSPTypingParagraphs::InsertNextElementParagraph(const KVElement* element) const {
    if (!element || !KVSPTextParts::Of(mText).GetScript()) return;
    const std::string returnKey = element->GetReturnKey();
    // The Return key is kept as an element name, which may be empty or name an element that the
    // list does not hold; both end in the soft line break.
    const KVElement* found =
        returnKey.empty() ? nullptr : KVSPTextParts::Of(mText).GetElements().FindByName(returnKey);
    if (!found) {
        KVSPTextParts::PagedOf(mText).SetText(KVString::FromUTF16(kSoftLineBreak),
                                              KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()));
        return;
    }
    const KVElement next = *found;
    KVTextUpdateScope drawing(KVSPTextParts::PagedOf(mText), true);
    KVSPTextParts::PagedOf(mText).SetText(kParagraphBreak,
                                          KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()));
    // The selection is read afresh: after the break it stands in the new paragraph, which is the
    // one to get the element.
    KVSPElementChanges::Of(mText).ApplyElement(next,
                                               KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()),
                                               Fixups::kApply, Restyle::kYes, SceneNumbers::kClear);
}

std::u16string KVSPTypingParagraphs::UpperCased(const std::u16string& units) {
    KVString text = KVString::FromUTF16(units);
    text.ToUpper();
    return text.ToUTF16();
}
