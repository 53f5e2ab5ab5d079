/*
 * Recognises a scene heading or a transition from the text of the caret paragraph at the moment a
 * period or colon is typed. HandleKey tries the heading first, and only a colon goes on to the
 * transition test. The two outcomes differ in who types the character: a heading changes the
 * element and passes the key on, while a transition inserts the colon itself and takes the key.
 * Both compare upper-cased text, so the case the writer typed does not matter, and both leave the
 * document untouched when nothing matches.
 */
#include "script/Typing/KVSPPunctuationHandler.h"

#include <array>
#include <string>
#include <string_view>

#include "Common/Events/KVKey.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPElementChanges.h"
#include "script/Text/KVSPTextParts.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "script/Undo/KVScriptActions.h"

namespace {

namespace Types = KVElementTypes;
using Range = KVGenericRange<int>;
using Fixups = KVScript::ElementFixups;
using Restyle = KVScript::Restyle;

// Lengths of the lines that detection looks at.
constexpr std::size_t kSceneHeadingPrefixLength = 3;
// Lengths are counted before the colon is inserted: "CUT TO" is exactly 6 units, the shortest line
// accepted.
constexpr std::size_t kShortestTransition = 6;
constexpr std::size_t kLongestTransition = 16;
constexpr std::u16string_view kFadeIn = u"FADE IN";
// The leading space makes the ending a whole word: "CUT TO" matches, but "WALK INTO" does not,
// since its last three units are "NTO".
constexpr std::array<std::u16string_view, 4> kTransitionEndings{u" TO", u" IN", u" OUT", u" BLACK"};

bool IsCharacterKey(const KVKey& key, char16_t character) {
    return key.IsCharacterKey() && key.GetCharacter() == character;
}

// Letters with an upper- and a lower-case form: the lines detection looks at are Latin.
bool IsCasedLetter(char16_t unit) {
    // A digit, space or punctuation mark maps to itself both ways and so gives false.
    return KVString::ToLowerChar(unit) != KVString::ToUpperChar(unit);
}

bool EndsWith(std::u16string_view text, std::u16string_view ending) {
    // The size test must come first: the subtraction is unsigned and would wrap for a text shorter
    // than the ending.
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// The letters that make an Action line of three a scene heading: INT, EXT or I/E.
bool IsSceneHeadingPrefix(const std::u16string& upper) {
    // Guards the indexing and the substr below. "I/E" then splits into 'I' and "/E", "EXT" into
    // 'E' and "XT".
    if (upper.size() != kSceneHeadingPrefixLength) return false;
    const std::u16string_view lastTwo = std::u16string_view(upper).substr(1);
    return (upper[0] == u'I' && (lastTwo == u"NT" || lastTwo == u"/E")) ||
           (upper[0] == u'E' && lastTwo == u"XT");
}

std::u16string UpperCasedText(KVMultiPageText& text, Range paragraph) {
    return KVSPTypingParagraphs::UpperCased(text.GetUnicodeText(
        KVRangeSpec(paragraph), KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep));
}

}  // namespace

bool KVSPPunctuationHandler::HandleKey(KVTextKeyEvent& event) {
    const KVKey& key = event.GetKey();
    const bool colon = IsCharacterKey(key, u':');
    if (!colon && !IsCharacterKey(key, u'.')) return false;
    const KVElementTypeID type = event.GetElementType();
    // False even after a heading was made, so that the period or colon is still typed by a later
    // step, now in the new element.
    if (DetectSceneHeading(type) || !colon) return false;
    return DetectTransition(type);
}

bool KVSPPunctuationHandler::DetectSceneHeading(KVElementTypeID type) {
    KVScript* script = KVSPTextParts::Of(mText).GetScript();
    if (type != Types::kAction || !script) return false;
    const Range paragraph = mParagraphs.TextRange(KVSPTextParts::PagedOf(mText).GetSelection().start);
    // The line must be the prefix and nothing else: "INT" qualifies, "INT " with its trailing
    // space has length 4 and does not.
    if (paragraph.GetLength() != static_cast<int>(kSceneHeadingPrefixLength)) return false;
    if (!IsSceneHeadingPrefix(UpperCasedText(KVSPTextParts::PagedOf(mText), paragraph))) return false;
    const KVUndoScope group(KVSPTextParts::PagedOf(mText).GetUndoable(), KVScriptAction::kElementChange);
    script->ApplyElementOfType(Types::kSceneHeading,
                               KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()), Fixups::kApply,
                               Restyle::kYes);
    return true;
}

bool KVSPPunctuationHandler::DetectTransition(KVElementTypeID type) {
    KVScript* script = KVSPTextParts::Of(mText).GetScript();
    if ((type != Types::kSceneHeading && type != Types::kAction) || !script) return false;
    const Range paragraph = mParagraphs.TextRange(KVSPTextParts::PagedOf(mText).GetSelection().start);
    const auto length = static_cast<std::size_t>(paragraph.GetLength());
    if (length < kShortestTransition || length > kLongestTransition) return false;
    const std::u16string upper = UpperCasedText(KVSPTextParts::PagedOf(mText), paragraph);
    // Refuses lines that open with a digit or a mark: "3 CUT TO" has an accepted length and ending
    // but stops here.
    if (!IsCasedLetter(upper[0])) return false;
    // "FADE IN" also has the ending " IN", so the exact match is kept separately to choose the
    // branch below.
    const bool fadeIn = upper == kFadeIn;
    bool transition = fadeIn;
    for (std::u16string_view ending : kTransitionEndings) transition = transition || EndsWith(upper, ending);
    if (!transition) return false;

    // Opened only after the last test, so a line that fails leaves no undo group; the colon, the
    // element change and the new paragraph share this one.
    const KVUndoScope group(KVSPTextParts::PagedOf(mText).GetUndoable(),
                            KVSPElementChanges::kTransitionAction);
    // Typed now, while the selection is still in this paragraph; after InsertNextElementParagraph
    // it would land in the wrong place.
    KVSPTextParts::PagedOf(mText).SetText(":", KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()));
    if (fadeIn) {
        MakeFadeIn();
    } else {
        script->ApplyElementOfType(Types::kTransition,
                                   KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()), Fixups::kApply,
                                   Restyle::kYes);
    }
    // Both branches pass the Transition element, so the paragraph after "FADE IN:" is also chosen
    // from Transition, although that line itself is Action.
    mParagraphs.InsertNextElementParagraph(
        KVSPTextParts::Of(mText).GetElements().FindByType(Types::kTransition));
    return true;
}

// "FADE IN:" opens the script: an Action paragraph that looks like a transition.
void KVSPPunctuationHandler::MakeFadeIn() {
    // The script is used without a null test because DetectTransition has already made it.
    KVSPTextParts::Of(mText).GetScript()->ApplyElementOfType(
        Types::kAction, KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()), Fixups::kApply,
        Restyle::kYes);
    const KVElementList& elements = KVSPTextParts::Of(mText).GetElements();
    if (const KVElement* transition = elements.FindByType(Types::kTransition)) {
        const KVFontDesc style = KVFontDesc::MakeAllStyles(transition->GetFontSpec().GetStyle());
        // The range is read again here and so includes the colon just inserted, which takes the
        // Transition's style with the rest of the line.
        KVSPTextParts::PagedOf(mText).SetFontDesc(
            style, KVRangeSpec(mParagraphs.TextRange(KVSPTextParts::PagedOf(mText).GetSelection().start)),
            KVFolioText::UndoRecording::kRecord);
    }
    if (const KVElement* action = elements.FindByType(Types::kAction))
        KVSPElementChanges::Of(mText).SetParagraphElement(
            *action, KVRangeSpec(KVSPTextParts::PagedOf(mText).GetSelection()), Fixups::kApply, Restyle::kYes,
            KVScript::SceneNumbers::kClear);
}
