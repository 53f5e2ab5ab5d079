// The screenplay text's keys: the dispatcher, element shortcuts, Return, the Delete keys, scene
// heading and transition detection, and the paragraph helpers they share.

#include "script/Text/KVSPText.h"

#include <array>
#include <string>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Utils/KVCapitalizePreference.h"
#include "FolioText/Utils/KVFolioCharacters.h"
#include "script/Elements/KVElementList.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSmartTypeHooks.h"
#include "script/Text/KVTextKeyEvent.h"
#include "script/Text/KVTextMouseEvent.h"
#include "script/Text/KVTypedCharacterHandler.h"

namespace {

namespace Types = KVElementTypes;
using Range = KVGenericRange<int>;
using Fixups = KVScript::ElementFixups;
using Restyle = KVScript::Restyle;
using SceneNumbers = KVScript::SceneNumbers;

// The engine's line break inside a paragraph.
constexpr const char16_t kSoftLineBreak[] = u"\n";
// Put in at the selection, this splits the paragraph, while the soft break above leaves it one.
constexpr const char* kParagraphBreak = "\r";
// Undo group of the restyle after a Delete key.
constexpr int kRestyleAction = 0;

// Lengths of the lines that detection looks at.
constexpr std::size_t kSceneHeadingPrefixLength = 3;
// Both limits are inclusive and count the line without its colon: "CUT TO" has 6 units and passes,
// "SMASH CUT TO BLACK" has 18 and does not.
constexpr std::size_t kShortestTransition = 6;
constexpr std::size_t kLongestTransition = 16;
constexpr std::u16string_view kFadeIn = u"FADE IN";
// The leading space makes the ending a word of its own: "CUT TO" matches, "TOMATO" does not.
constexpr std::array<std::u16string_view, 4> kTransitionEndings{u" TO", u" IN", u" OUT", u" BLACK"};

void Beep() {
    KVUserLiason::GetInstance().Beep();
}

bool IsOfType(const KVElement* element, KVElementTypeID type) {
    return element && element->GetTypeID() == type;
}

bool IsSpaceUnit(char16_t unit) {
    return KVFolioUtils::IsUnitOfClass(unit, KVFolioUtils::kClassSpace);
}

bool IsCharacterKey(const KVKey& key, char16_t character) {
    return key.IsCharacterKey() && key.GetCharacter() == character;
}

std::u16string UpperCased(const std::u16string& units) {
    KVString text = KVString::FromUTF16(units);
    text.ToUpper();
    return text.ToUTF16();
}

// Letters with an upper- and a lower-case form: the lines detection looks at are Latin.
bool IsCasedLetter(char16_t unit) {
    // A digit, a space or a punctuation mark has the same form both ways and answers false.
    return KVString::ToLowerChar(unit) != KVString::ToUpperChar(unit);
}

bool EndsWith(std::u16string_view text, std::u16string_view ending) {
    // The size test comes first, because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// The letters that make an Action line of three a scene heading: INT, EXT or I/E.
bool IsSceneHeadingPrefix(const std::u16string& upper) {
    if (upper.size() != kSceneHeadingPrefixLength) return false;
    const std::u16string_view lastTwo = std::u16string_view(upper).substr(1);
    return (upper[0] == u'I' && (lastTwo == u"NT" || lastTwo == u"/E")) ||
           (upper[0] == u'E' && lastTwo == u"XT");
}

// Whether Return at the selection has text after it in the paragraph: not for a selection, at the
// paragraph's end, or just before the closing parenthesis of a Parenthetical or a Character
// extension; white space alone does not count.
bool TextFollowsCaret(KVSPText& text, const KVElement* element, Range selection, Range paragraph) {
    if (!selection.IsEmpty() || selection.start == paragraph.end) return false;
    // In "(beat)" at 10 to 16, a caret at 15 stands just before the parenthesis, since 15 is 16 -
    // 1.
    const bool closesParentheses =
        (IsOfType(element, Types::kParenthetical) || IsOfType(element, Types::kCharacter)) &&
        selection.start == paragraph.end - 1 && text.GetCharacterAt(selection.start) == u')';
    if (closesParentheses) return false;
    for (int offset = selection.start; offset < paragraph.end; ++offset)
        if (!IsSpaceUnit(text.GetCharacterAt(offset))) return true;
    return false;
}

}  // namespace

// ---- The dispatcher ----------------------------------------------------------------------

void KVSPText::HandleKeyDown(KVKeyEvent& event) {
    // Cleared at the start of a key, so that OnKeyHandled never acts on an element left by an
    // earlier one.
    mDeleteKeyElement.reset();
    KVTextKeyEvent textEvent(event, GetElementAt(KVRangeSpec(GetSelection().start)), *this);
    // A read-only text swallows the key: it is marked handled and reaches neither the handlers
    // below nor the base.
    if (IsReadOnly()) {
        event.SetHandled();
        return;
    }
    if (IsActive() && KVSmartTypeHooks::GetInstance().HandleKey(textEvent)) {
        event.SetHandled();
        return;
    }
    // The first handler that answers true ends the chain, so the order decides who gets a key that
    // several could take. An answer of false does not mean nothing happened: HandleDeleteKey may
    // have recorded the paragraph's element, and HandlePunctuation may have made a scene heading,
    // before the key goes on to the base.
    const bool handled = HandleElementShortcut(textEvent) || HandleMacroKey(textEvent) ||
                         HandleReturnKey(textEvent) || HandleDeleteKey(textEvent) ||
                         HandlePunctuation(textEvent);
    if (handled) {
        textEvent.MarkHandled();
        return;
    }
    KVMultiPageText::HandleKeyDown(event);
    if (event.IsHandled()) return;
    // The macro handler sees the typed character only when the base has left the event unhandled.
    if (HandleTypedCharacter(event.GetKey().GetCharacter())) event.SetHandled();
}

bool KVSPText::HandleTypedCharacter(char16_t character) {
    return mMacroHandler && mMacroHandler->HandleTypedCharacter(*this, character);
}

void KVSPText::SetMacroHandler(std::shared_ptr<KVTypedCharacterHandler> handler) {
    mMacroHandler = std::move(handler);
}

// The element recorded at the Delete key is compared by value: the key may have merged its
// paragraph into one of another element. The restyle extends the key's undo step, so that one
// undo gives back the paragraphs the key joined.
void KVSPText::OnKeyHandled(const KVKeyEvent& event) {
    KVMultiPageText::OnKeyHandled(event);
    // Without an element recorded by HandleDeleteKey there is nothing to compare, so other keys
    // end here.
    if (!mDeleteKeyElement) return;
    const KVElement* current = GetElementAt(KVRangeSpec(GetSelection().start));
    const bool differs = current && !(*current == *mDeleteKeyElement);
    mDeleteKeyElement.reset();
    if (!differs) return;
    const KVStyleSheetID style = current->GetParagraphSpec().GetStyleSheetID();
    const KVUndoScope group(GetUndoable(), kRestyleAction, true);
    // The whole paragraph now holding the caret gets the style sheet of its current element, which
    // evens out text that came from a paragraph of another element.
    SetStyleSheetID(style, KVRangeSpec(GetParagraphRange(GetSelection().start)));
}

bool KVSPText::IsAutoCapitalizeEnabled() const {
    return KVCapitalizePreference::IsOn();
}

void KVSPText::OnEditingFinished() {
    KVMultiPageText::OnEditingFinished();
    KVSmartTypeHooks::GetInstance().RefreshSession(*this);
}

void KVSPText::OnMouseClick(const KVMouseEvent& event) {
    KVMultiPageText::OnMouseClick(event);
    if (!IsActive()) return;
    // The element type is read after the base has dealt with the click, so it belongs to the
    // selection as the click left it.
    KVTextMouseEvent textEvent(event, GetElementTypeAt(KVRangeSpec(GetSelection().start)), *this);
    KVSmartTypeHooks::GetInstance().HandleMouse(textEvent);
}

// ---- Element shortcuts -------------------------------------------------------------------

bool KVSPText::HandleElementShortcut(KVTextKeyEvent& event) {
    if (!mScript) return false;
    const KVKey key = event.GetKey();
    // A plain character key cannot be a shortcut; it takes Command or a function key.
    if (!event.IsCommandDown() && !key.IsFunctionKey()) return false;
    const std::string name = key.GetName();
    const KVElement* found = name.empty() ? nullptr : GetElements().FindByShortcut(name);
    if (!found) return false;
    // The paragraph splits below may not move the list, but a copy costs nothing and never dangles.
    const KVElement target = *found;
    KVTextUpdateScope drawing(*this, true);
    const KVUndoScope group(GetUndoable(), kElementTypingAction);
    // With Option down, or in an effectively empty paragraph, the paragraph at the selection
    // changes its element in place. Otherwise a paragraph is first opened at the caret, and the
    // text around it keeps its element.
    if (!event.IsOptionDown() && !IsParagraphEffectivelyEmpty()) {
        const int caret = IsolateCaretParagraph(GetSelection().start, nullptr);
        SetSelection(KVRangeSpec(caret), CaretDisplay::kShown);
        if (caret < GetTextLength()) SplitDialogueAroundCaret(caret, target);
    }
    SetParagraphElement(target, KVRangeSpec(GetSelection()), Fixups::kApply, Restyle::kYes,
                        SceneNumbers::kClear);
    mScript->ScriptChanged();
    return true;
}

// The lower half of dialogue split by a paragraph of another kind keeps its speaker.
void KVSPText::SplitDialogueAroundCaret(int caret, const KVElement& target) {
    if (caret < 1) return;
    const KVElementTypeID type = target.GetTypeID();
    if (type == Types::kCharacter || type == Types::kParenthetical || type == Types::kDialogue) return;
    // The caret stands in the empty paragraph that IsolateCaretParagraph opened, so one offset to
    // either side lies in a neighbouring paragraph. Dialogue "AB" at 10 to 12, split at 11,
    // becomes A, break, break, B with the caret at 12: offset 11 belongs to the upper half and 13
    // to the lower.
    if (GetElementTypeAt(KVRangeSpec(caret - 1)) != Types::kDialogue ||
        GetElementTypeAt(KVRangeSpec(caret + 1)) != Types::kDialogue)
        return;
    // A second empty paragraph makes room for the cue. The caret goes back to the first one, which
    // will take the target element, and InsertCharacterCue writes the name at caret + 1, directly
    // before the lower half.
    SetText(kParagraphBreak, KVRangeSpec(GetSelection()));
    SetSelection(KVRangeSpec(caret), CaretDisplay::kShown);
    InsertCharacterCue(caret);
}

// ---- Return ------------------------------------------------------------------------------

bool KVSPText::HandleReturnKey(KVTextKeyEvent& event) {
    if (event.GetKey().GetKeyCode() != KVKey::kEnter) return false;
    bool handled = true;
    // A pending macro comes before the other meanings of Return, so the key confirms it and opens
    // no paragraph, even with Shift down.
    if (IsMacroPending()) {
        ConfirmPendingMacro();
    } else if (event.IsShiftDown()) {
        const KVUndoScope group(GetUndoable(), kLineBreakAction);
        SetText(KVString::FromUTF16(kSoftLineBreak), KVRangeSpec(GetSelection()));
        KVNotificationCenter::GetInstance().PostNotification(kTextChanged, GetSubjectSender());
        ScrollToSelection();
    } else if (IsOmittedSceneMarkerSelected()) {
        AskUnomitScene(KVPositionSpec(GetSelection().start));
    } else {
        // Only this branch can answer false, which lets the base split the paragraph.
        handled = ReturnOpensParagraph(event);
    }
    if (handled) SetRedrawFlag(true);
    return handled;
}

// Return at the end of the paragraph's text, on trailing white space or just before a closing
// parenthesis opens the following element's paragraph; inside text the key goes on to the base,
// which splits the paragraph. An empty paragraph, or a whole one selected, only beeps.
bool KVSPText::ReturnOpensParagraph(KVTextKeyEvent& event) {
    const Range selection = GetSelection();
    const Range paragraph = GetParagraphTextRange(selection.start);
    const bool textFollows = TextFollowsCaret(*this, event.GetElement(), selection, paragraph);
    // One comparison covers both cases: in an empty paragraph at 10 the caret is 10 to 10 as well,
    // and so equals the paragraph's range.
    if (paragraph.start == selection.start && paragraph.end == selection.end) {
        Beep();
        return true;
    }
    if (textFollows) return false;
    // The caret moves past trailing white space or the closing parenthesis first, so these stay
    // with the old paragraph: in "(beat)" at 10 to 16 it goes from 15 to 16.
    SetSelection(KVRangeSpec(paragraph.end), CaretDisplay::kShown);
    if (!event.GetElement()) return false;
    const KVUndoScope group(GetUndoable(), kElementTypingAction);
    InsertNextElementParagraph(event.GetElement());
    KVSmartTypeHooks::GetInstance().BeginParagraph(*this);
    ScrollToSelection();
    return true;
}

// ---- The Delete keys ---------------------------------------------------------------------

bool KVSPText::HandleDeleteKey(KVTextKeyEvent& event) {
    const std::int32_t code = event.GetKey().GetKeyCode();
    if (code != KVKey::kDelete && code != KVKey::kFwdDelete) return false;
    // The refusals come before the element is recorded, so a refused key leaves nothing for
    // OnKeyHandled to restyle.
    if (IsUnlikeParagraphMerge(event)) {
        Beep();
        return true;
    }
    if (RefuseLockedPageDelete(event)) return true;
    // A copy is taken while the paragraph is still whole, because afterwards the caret may lie in
    // a paragraph of another element.
    if (event.GetElement()) mDeleteKeyElement = *event.GetElement();
    // Forward Delete always goes on to the base from here; the parentheses and the Shift-Command
    // form are for Delete alone.
    return code == KVKey::kDelete && HandleParentheticalDelete(event);
}

bool KVSPText::RefuseLockedPageDelete(const KVTextKeyEvent& event) {
    if (mTextData->GetLockedPageMgr().CheckDeleteKey(event.GetKey()) != KVLockedPageMgr::kRefuseKey)
        return false;
    KVDialogUtils::Alert(KVStrings::Korvel::kLockedPageDeleteRefusal.GetString());
    return true;
}

// Deleting the break between paragraphs of different styles would leave one paragraph of two
// elements; an empty paragraph on either side may go, unless it holds alternates.
bool KVSPText::IsUnlikeParagraphMerge(const KVTextKeyEvent& event) {
    const Range selection = GetSelection();
    // Only a bare caret is checked; deleting a selection is not held back here.
    if (!selection.IsEmpty()) return false;
    const int caret = selection.start;
    const Range paragraph = GetParagraphTextRange(caret);
    if (paragraph.IsEmpty() && !ParagraphHoldsAlternates(caret)) return false;
    const KVStyleSheetID style = GetStyleSheetID(KVRangeSpec(caret));
    if (event.GetKey().GetKeyCode() == KVKey::kDelete) {
        // Delete joins paragraphs only from the start of one, and at offset 0 there is none before
        // it.
        if (caret != paragraph.start || caret == 0) return false;
        // The offset before the caret is the break that ends the previous paragraph, and so
        // resolves to that paragraph. With Action text at 0 to 5 and dialogue from 6, a caret at 6
        // looks at offset 5 and finds the Action.
        if (GetParagraphTextRange(caret - 1).IsEmpty()) return false;
        return style.DiffersInParagraphStyle(GetStyleSheetID(KVRangeSpec(caret - 1)));
    }
    // The mirror case for Forward Delete: at the end of the text at 5, offset 6 is the first of
    // the following paragraph.
    if (caret != paragraph.end || caret >= GetTextLength()) return false;
    if (GetParagraphTextRange(caret + 1).IsEmpty()) return false;
    return style.DiffersInParagraphStyle(GetStyleSheetID(KVRangeSpec(caret + 1)));
}

// Shift-Command-Delete empties the caret paragraph; Delete inside an otherwise empty "()" takes
// the parentheses and the break before them, so the parenthetical disappears into the paragraph
// before it.
bool KVSPText::HandleParentheticalDelete(KVTextKeyEvent& event) {
    const Range selection = GetSelection();
    const Range paragraph = GetParagraphTextRange(selection.start);
    // For Shift-Command-Delete this stays the paragraph's text without its break, so an empty
    // paragraph remains.
    Range doomed = paragraph;
    if (!event.IsShiftDown() || !event.IsCommandDown()) {
        const bool emptyParentheses = IsOfType(event.GetElement(), Types::kParenthetical) &&
                                      paragraph.GetLength() == 2 && GetCharacterAt(paragraph.start) == u'(' &&
                                      GetCharacterAt(paragraph.start + 1) == u')' && selection.IsEmpty() &&
                                      selection.start == paragraph.start + 1;
        if (!emptyParentheses) return false;
        // The break is one unit before the paragraph: "()" at 20 to 22 dooms 19 to 22. A
        // parenthetical at the start of the text has no break before it, and the range then starts
        // at 0.
        doomed.start = paragraph.start > 0 ? paragraph.start - 1 : 0;
    }
    const KVUndoScope group(GetUndoable(), kDeleteKeyAction);
    DeleteText(KVRangeSpec(doomed));
    return true;
}

// ---- Period and colon --------------------------------------------------------------------

// A period or colon typed after INT, EXT or I/E makes a scene heading and is then typed as usual;
// a colon after a transition line is typed here.
bool KVSPText::HandlePunctuation(KVTextKeyEvent& event) {
    const KVKey key = event.GetKey();
    const bool colon = IsCharacterKey(key, u':');
    if (!colon && !IsCharacterKey(key, u'.')) return false;
    // A paragraph without an element gets the invalid type, which neither detection accepts.
    const KVElementTypeID type = event.GetElement() ? event.GetElement()->GetTypeID() : Types::kInvalid;
    // After a scene heading was made the answer is still false, so that the base types the period
    // or colon into it. A period goes no further than this, as transitions take a colon only.
    if (DetectSceneHeading(type) || !colon) return false;
    return DetectTransition(type);
}

bool KVSPText::DetectSceneHeading(KVElementTypeID type) {
    if (type != Types::kAction || !mScript) return false;
    const Range paragraph = GetParagraphTextRange(GetSelection().start);
    // The paragraph must consist of the three units and nothing else, so a period later in an
    // Action line never turns it into a heading.
    if (paragraph.GetLength() != static_cast<int>(kSceneHeadingPrefixLength)) return false;
    // The comparison is made on an upper-cased copy, so "int" works like "INT"; the stored text
    // keeps its case.
    const std::u16string upper =
        UpperCased(GetUnicodeText(KVRangeSpec(paragraph), CaseMapping::kAsStored, EmbeddedMarks::kKeep));
    if (!IsSceneHeadingPrefix(upper)) return false;
    const KVUndoScope group(GetUndoable(), kElementTypingAction);
    mScript->ApplyElementOfType(Types::kSceneHeading, KVRangeSpec(GetSelection()), Fixups::kApply,
                                Restyle::kYes);
    return true;
}

bool KVSPText::DetectTransition(KVElementTypeID type) {
    if ((type != Types::kSceneHeading && type != Types::kAction) || !mScript) return false;
    const Range paragraph = GetParagraphTextRange(GetSelection().start);
    const auto length = static_cast<std::size_t>(paragraph.GetLength());
    // The length test also makes sure that there is a first unit to look at below.
    if (length < kShortestTransition || length > kLongestTransition) return false;
    const std::u16string upper =
        UpperCased(GetUnicodeText(KVRangeSpec(paragraph), CaseMapping::kAsStored, EmbeddedMarks::kKeep));
    if (!IsCasedLetter(upper[0])) return false;
    // "FADE IN" also matches the ending " IN", so it is noted separately: it decides the branch
    // taken, not whether the line is a transition.
    const bool fadeIn = upper == kFadeIn;
    bool transition = fadeIn;
    for (std::u16string_view ending : kTransitionEndings) transition = transition || EndsWith(upper, ending);
    if (!transition) return false;

    const KVUndoScope group(GetUndoable(), kTransitionAction);
    // The colon has to go in before the next paragraph opens. The key then counts as handled, so
    // the base does not type a second one.
    SetText(":", KVRangeSpec(GetSelection()));
    const KVElement* transitionElement = GetElements().FindByType(Types::kTransition);
    if (!fadeIn) {
        mScript->ApplyElementOfType(Types::kTransition, KVRangeSpec(GetSelection()), Fixups::kApply,
                                    Restyle::kYes);
        InsertNextElementParagraph(transitionElement);
        return true;
    }
    // "FADE IN:" remains an Action paragraph and only borrows the font style of the Transition
    // element, if the list has one.
    mScript->ApplyElementOfType(Types::kAction, KVRangeSpec(GetSelection()), Fixups::kApply, Restyle::kYes);
    if (transitionElement) {
        const KVFontDesc style = KVFontDesc::MakeAllStyles(transitionElement->GetFontSpec().GetStyle());
        SetFontDesc(style, KVRangeSpec(GetParagraphTextRange(GetSelection().start)), UndoRecording::kRecord);
    }
    if (const KVElement* action = GetElements().FindByType(Types::kAction))
        SetParagraphElement(*action, KVRangeSpec(GetSelection()), Fixups::kApply, Restyle::kYes,
                            SceneNumbers::kClear);
    // What follows is chosen by the Transition element's Return key in both branches, although
    // this line is an Action.
    InsertNextElementParagraph(transitionElement);
    return true;
}

// ---- Paragraph helpers -------------------------------------------------------------------

bool KVSPText::ParagraphHoldsAlternates(int offset) {
    KVAbstractParagraphDataMgr* manager = GetParagraphDataMgr();
    if (!manager) return false;
    // No run at the offset, or a run of another class, makes the cast null and counts as holding
    // no alternates.
    const auto* run = dynamic_cast<const KVSPParagraphRun*>(manager->GetRunAt(KVPositionSpec(offset)));
    return run && !run->GetAltIDs().empty();
}

KVGenericRange<int> KVSPText::GetParagraphTextRange(int offset) {
    // The range leaves out the paragraph's break, so an empty paragraph gives an empty range. The
    // emptiness and caret-at-end tests in this file depend on that.
    return ResolveRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(offset)));
}

bool KVSPText::IsParagraphEffectivelyEmpty() {
    const int caret = GetSelection().start;
    const Range paragraph = GetParagraphTextRange(caret);
    if (paragraph.IsEmpty()) return true;
    // A Parenthetical that holds just its parentheses, or only the opening one, counts as empty;
    // the same characters in another element are text.
    if (GetElementTypeAt(KVRangeSpec(caret)) != Types::kParenthetical) return false;
    const std::u16string text =
        GetUnicodeText(KVRangeSpec(paragraph), CaseMapping::kAsStored, EmbeddedMarks::kKeep);
    return text == u"()" || text == u"(";
}

int KVSPText::IsolateCaretParagraph(int offset, KVFolioScrapText* scrap) {
    const KVScopedDrawPrep drawing(std::as_const(*this).GetPane());
    const Range paragraph = GetParagraphTextRange(offset);
    // An empty paragraph already stands alone. For text at 10 to 20 without a scrap, offset 10
    // takes one break and answers 10, the empty paragraph before the text; offset 20 takes one and
    // answers 21; offset 15 takes two and answers 16, between the halves. With a scrap, the scrap
    // picks the place.
    if (paragraph.IsEmpty()) return offset;
    if (scrap) return scrap->PreparePasteLocation(*this, offset);
    SetText(kParagraphBreak, KVRangeSpec(GetSelection()));
    if (offset == paragraph.start) return offset;
    if (offset < paragraph.end) SetText(kParagraphBreak, KVRangeSpec(GetSelection()));
    return offset + 1;
}

bool KVSPText::InsertCharacterCue(int offset) {
    if (!mScript) return false;
    const Range paragraph = GetParagraphTextRange(offset);
    KVString name;
    // A cue at the offset supplies the name itself. Otherwise the search runs backwards from the
    // paragraph before, and a paragraph at the very start of the text has none to search.
    if (GetElementTypeAt(KVRangeSpec(offset)) == Types::kCharacter) {
        name = GetText(KVRangeSpec(paragraph), CaseMapping::kAsStored, EmbeddedMarks::kKeep);
    } else {
        bool actionSeen = false;
        bool headingSeen = false;
        if (paragraph.start < 1 ||
            mScript->FindCharacterCue(name, KVPositionSpec(paragraph.start - 1), actionSeen, headingSeen,
                                      KVScript::CueName::kStripParentheses) < 0)
            return false;
    }
    const KVElement* character = GetElements().FindByType(Types::kCharacter);
    if (!character) return false;
    const KVElement cue = *character;
    // The name goes one past the offset, into the paragraph the caller has opened there. The ways
    // to fail all lie above, so an answer of false leaves the text as it was.
    SetText(name, KVRangeSpec(offset + 1));
    SetParagraphElement(cue, KVRangeSpec(offset + 1), Fixups::kApply, Restyle::kYes, SceneNumbers::kClear);
    return true;
}

void KVSPText::InsertNextElementParagraph(const KVElement* element) {
    if (!element || !mScript) return;
    const std::string returnKey = element->GetReturnKey();
    const KVElement* found = returnKey.empty() ? nullptr : GetElements().FindByName(returnKey);
    // An element that names no following element, or one the list does not have, gets a soft line
    // break and stays in the same paragraph.
    if (!found) {
        SetText(KVString::FromUTF16(kSoftLineBreak), KVRangeSpec(GetSelection()));
        return;
    }
    // A copy, so that the edits below do not depend on the list entry staying where it is.
    const KVElement next = *found;
    KVTextUpdateScope drawing(*this, true);
    SetText(kParagraphBreak, KVRangeSpec(GetSelection()));
    // The break goes in first, so the selection now lies in the new paragraph and the element is
    // applied there, not to the one just left.
    ApplyElement(next, KVRangeSpec(GetSelection()), Fixups::kApply, Restyle::kYes, SceneNumbers::kClear);
}
