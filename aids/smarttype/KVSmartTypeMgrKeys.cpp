// SmartType's handling of a key before the text takes it: the keys of a session (space, the
// matching keys, the element choice's letters), the special keys (Return, Tab, the arrows,
// deletion) and the start of matching.

#include "aids/smarttype/KVSmartTypeMgrImp.h"

#include <algorithm>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Events/KVKey.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVCharacterElement.h"
#include "aids/smarttype/KVElementTextUtils.h"
#include "aids/smarttype/KVSceneHeading.h"
#include "aids/smarttype/KVSmartTypeGuess.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "aids/smarttype/KVSmartTypeMatching.h"
#include "aids/smarttype/KVSmartTypeUnits.h"
#include "aids/smarttype/KVSmartTypeWindow.h"
#include "aids/smarttype/KVTextElement.h"
#include "aids/smarttype/KVTransition.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/text/TETextQueries.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "script/Typing/KVTextMouseEvent.h"

using KVSmartTypeUnits::BytesOfUnits;
using KVSmartTypeUnits::UnitLength;
using KVSmartTypeUnits::UpperAscii;

namespace {

namespace Types = KVElementTypes;
using Part = KVSmartTypePart;
using Mode = KVSmartTypeMode;

bool IsSpace(const KVKey& key) {
    return key.IsCharacterKey() && key.GetCharacters() == " ";
}

// Plain range tests, independent of locale. A byte above 0x7F fails all three ranges whether char
// is signed or not, so a passing byte is a whole character.
bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

// Returns true when the key is consumed and must not reach the text. mHandled is a separate
// answer: Left Arrow in a match sets it and still returns false, so the text moves the caret.
bool KVSmartTypeMgrImp::HandleKey(KVTextKeyEvent& event) {
    const KVKey& key = event.GetKey();
    // Dropped before any return, so that a command key or a shortcut letter can't leave an earlier
    // key's note behind.
    mKeyEdit.noted = false;
    if (event.IsCommandDown() || key.IsFunctionKey()) {
        if (mMode == Mode::kElementChoice) EndSession();
        // A shown match is accepted; with nothing of it typed (the list offered in an empty part)
        // it is dropped: a command key never types an entry the writer did not begin.
        if (mMode == Mode::kMatching) FinishMatching(mText && !MatchKey(ParagraphText()).empty());
        return false;
    }
    // Must come before the dispatch below, which chooses by mType and mMode.
    SelectSession(event.GetText(), event.GetElementType());
    mHandled = false;
    if (mWindow && mWindow->HandleShortcutKey(key)) {
        mHandled = true;
        return true;
    }
    const bool consumed = HandleKeyInSession(event);
    // A key the text takes in a match types or takes back a unit: AfterKey follows it.
    if (mMode == Mode::kMatching && !consumed && !mHandled) NoteKeyEdit(key);
    // The mode is read again because the handler may have started or ended a match.
    if (mMode == Mode::kMatching) {
        const int start = CaretOffset();
        // The caret is read after the handler ran, so text it inserted is already counted. With
        // the caret at 12, a consumed key expects 12, a letter passed on 13 and Delete 11.
        mExpectedCaret = consumed ? start : key.GetKeyCode() == KVKey::kDelete ? start - 1 : start + 1;
    }
    return consumed;
}

// The order matters: an opening parenthesis in a cue and then a space are tried before the mode is
// looked at, so neither a match nor an open choice sees a space as its own key.
bool KVSmartTypeMgrImp::HandleKeyInSession(KVTextKeyEvent& event) {
    const KVKey& key = event.GetKey();
    if (mType == Types::kCharacter && key.IsCharacterKey() && key.GetCharacters() == "(")
        if (OpenExtension(event)) return true;
    if (IsSpace(key)) return HandleSpace(event);
    switch (mMode) {
        case Mode::kMatching:
            return HandleMatchingKey(event);
        case Mode::kElementChoice:
            return HandleElementChoiceKey(key);
        case Mode::kAlternatesChoice:
            if (key.GetKeyCode() == KVKey::kEnter) {
                ApplyAlternateChoice();
                return true;
            }
            EndSession();
            // The dismissing key goes on to the text, except Delete, which is consumed so that
            // closing the list doesn't also take back a character.
            mHandled = true;
            return key.GetKeyCode() == KVKey::kDelete;
        case Mode::kIdle:
            return HandleSpecialKey(event);
    }
    return false;
}

// Only a space in an empty paragraph is of interest. It starts a match and is swallowed, so the
// paragraph gets no leading space; in any other paragraph it is ordinary text.
bool KVSmartTypeMgrImp::HandleSpace(KVTextKeyEvent& event) {
    if (!ParagraphText().empty()) return false;
    if (!TryStartMatching(event)) return false;
    mHandled = true;
    return true;
}

bool KVSmartTypeMgrImp::TryStartMatching(KVTextKeyEvent& event) {
    SelectSession(event.GetText(), event.GetElementType());
    if (!IsEnabledFor(mType) || !CanStartMatching()) return false;
    StartMatching(false);
    return true;
}

bool KVSmartTypeMgrImp::HandleMatchingKey(KVTextKeyEvent& event) {
    const KVKey& key = event.GetKey();
    switch (key.GetKeyCode()) {
        case KVKey::kUpArrow:
        case KVKey::kDownArrow:
        case KVKey::kRightArrow:
            FinishMatching(true);
            mHandled = true;
            return true;
        case KVKey::kLeftArrow:
            FinishMatching(false);
            mHandled = true;
            return false;
        // The element is copied first, so the lists learn under the one the match was in even if
        // ending it changes mType. Learning follows acceptance so that the completed entry is
        // read, not the typed beginning. The key is then left to the text.
        case KVKey::kEnter: {
            const KVElementTypeID type = mType;
            FinishMatching(true);
            if (IsEnabledFor(type)) AddParagraphAtSelectionToLists(*mText, type);
            return false;
        }
        case KVKey::kDelete:
            // Tests the paragraph as it is before the deletion. The result of CancelMatching is
            // ignored, since the key goes to the text either way.
            if (ParagraphText().empty()) CancelMatching();
            return false;
        case KVKey::kTab: {
            const KVElementTypeID type = mType;
            // Read before accepting, because the insertion moves the caret and may put it in
            // another part.
            const Part part = PartAtCaret();
            const bool inserted = DoAcceptMatch();
            if (IsEnabledFor(type)) AddParagraphAtSelectionToLists(*mText, type);
            // DoAcceptMatch has already inserted the rest; passing true here would ask for a
            // second insertion.
            FinishMatching(false);
            // Tab stays in the paragraph only if something was inserted and a further part can
            // follow: in a cue, or after a heading's intro or location. An accepted transition
            // returns false, so Tab still reaches the text.
            return inserted &&
                   (type == Types::kCharacter ||
                    (type == Types::kSceneHeading && (part == Part::kSceneIntro || part == Part::kLocation)));
        }
        case KVKey::kEsc:
            return CancelMatching();
        default:
            return HandleRepeatedLetter(key);
    }
}

bool KVSmartTypeMgrImp::HandleRepeatedLetter(const KVKey& key) {
    // The letter first: most keys are not the cycling one, and need not read the key typed so far.
    if (!key.IsCharacterKey() || mCycleCharacter == 0 ||
        UpperAscii(key.GetCharacter()) != UpperAscii(mCycleCharacter))
        return false;
    // Cycling needs exactly one byte typed. After "J" another j is swallowed and steps
    // mCycleCount; after "JO" it is typed as a letter.
    if (MatchKey(ParagraphText()).size() != 1) return false;
    ++mCycleCount;
    return true;
}

// Ends the match without inserting anything. When already idle it still hides a visible window but
// returns false, so Escape isn't reported as used.
bool KVSmartTypeMgrImp::CancelMatching() {
    if (mWindow && mWindow->IsVisible()) mWindow->HideAndReset();
    if (mMode == Mode::kIdle) return false;
    mMode = Mode::kIdle;
    mHandled = true;
    mCycleCount = 0;
    mCycleCharacter = 0;
    return true;
}

bool KVSmartTypeMgrImp::HandleElementChoiceKey(const KVKey& key) {
    if (key.GetKeyCode() == KVKey::kEnter) {
        KVUsageAnalytics::TrackEvent("ChoseReturn", "ElementChooserPopup", "");
        ApplyElementChoice();
        return true;
    }
    KVUsageAnalytics::TrackEvent("Dismiss", "ElementChooserPopup", "");
    EndSession();
    mHandled = true;
    return key.GetKeyCode() == KVKey::kDelete;
}

bool KVSmartTypeMgrImp::HandleSpecialKey(KVTextKeyEvent& event) {
    const KVKey& key = event.GetKey();
    switch (key.GetKeyCode()) {
        case KVKey::kRightArrow:
            return IsEnabledFor(mType) && InsertPendingGuess();
        case KVKey::kEnter:
            return !event.IsShiftDown() && HandleReturn(event);
        case KVKey::kDelete:
            if (IsParagraphEmpty()) mHandled = true;
            return false;
        case KVKey::kFwdDelete:
            // The paragraph's length is converted to text units because the caret offset counts
            // units while the string's size counts bytes.
            if (CaretOffset() == ParagraphStart() + UnitLength(ParagraphText())) mHandled = true;
            return false;
        case KVKey::kTab:
            // Learned before HandleTab, which may add an opening parenthesis to the cue.
            AddParagraphAtSelectionToLists(*mText, mType);
            return HandleTab(event);
        default:
            return false;
    }
}

bool KVSmartTypeMgrImp::HandleReturn(KVTextKeyEvent&) {
    bool consumed = false;
    // Tried before the emptiness test: a cue filled by the guess is no longer empty, so Return
    // passes to the text instead of opening the element choice.
    if (mType == Types::kCharacter) InsertPendingGuess();
    if (IsParagraphEmpty()) {
        OpenElementChoice();
        consumed = true;
    }
    if (IsEnabledFor(mType)) AddParagraphAtSelectionToLists(*mText, mType);
    return consumed;
}

bool KVSmartTypeMgrImp::HandleTab(KVTextKeyEvent& event) {
    if (mType == Types::kSceneHeading) {
        if (!IsEnabledFor(mType) || ParagraphText().empty()) return false;
        mMatch.clear();
        return ShowListAtCaret(event);
    }
    if (mType != Types::kCharacter) return false;
    // A waiting guess wins over opening an extension, so one Tab never does both.
    if (InsertPendingGuess()) return true;
    if (IsParagraphEmpty() || PartAtCaret() != Part::kCharacterName || !mSettings.tabToExtension)
        return false;
    if (!IsAtPartEnd()) return false;
    // Typed before matching starts, so that the caret already stands in the extension: "ANNA"
    // becomes "ANNA (".
    TypeText(" (");
    StartMatching(true);
    return true;
}

// ---- The paragraph a key leaves ------------------------------------------------------------

void KVSmartTypeMgrImp::NoteKeyEdit(const KVKey& key) {
    mKeyEdit.noted = false;
    if (!mText) return;
    // A letter or a digit: what the text's key handlers give back for it is that unit alone
    // (a capital starting a sentence), never a change around it.
    const std::string& characters = key.GetCharacters();
    const bool typed = key.IsCharacterKey() && characters.size() == 1 && IsAsciiLetterOrDigit(characters[0]);
    if (!typed && key.GetKeyCode() != KVKey::kDelete) return;
    // The paragraph read holds the text's selection: only a caret is followed.
    const ReadParagraph& read = CaretParagraph();
    // Typing over a selection removes more than the single unit FollowKeyEdit can account for.
    if (!read.selection.IsEmpty()) return;
    const TextEngine::MemoryRef engine = mText->GetEngineRef();
    // The baseline is taken after the session's handler ran, so the only change expected from here
    // is the text's own edit.
    mKeyEdit = {true, read.changes, TextEngine::GetChangeCount(engine), mText->GetTextLength(),
                read.selection.start};
}

// Updates mRead in place, though const, and returns true if the noted key explains the text's new
// state. Every test comes before the first write, so false leaves mRead as it was.
bool KVSmartTypeMgrImp::FollowKeyEdit() const {
    // The paragraph read in the state the key began in, and one edit since that left the text one
    // letter or digit longer with the caret after it, or one shorter with the caret a unit back
    // inside the paragraph.
    if (!mKeyEdit.noted || mRead.text != mText || mRead.changes != mKeyEdit.changes ||
        mRead.selection != KVGenericRange<int>(mKeyEdit.caret, mKeyEdit.caret))
        return false;
    const TextEngine::MemoryRef engine = mText->GetEngineRef();
    const KVGenericRange<int> selection = mText->GetSelection();
    // Exactly one change is accepted. A second edit could leave the same length and caret over
    // different text.
    if (!selection.IsEmpty() || TextEngine::GetChangeCount(engine) != mKeyEdit.count + 1) return false;
    const int grown = mText->GetTextLength() - mKeyEdit.length;
    const int at = mKeyEdit.caret - mRead.start;
    // With a paragraph "ANN" starting at 100, caret 103 and text length 500, typing A gives length
    // 501 and caret 104; the letter goes in at unit 3, making "ANNA". Delete instead gives 499 and
    // 102, and unit 2 is erased, leaving "AN".
    if (grown == 1 && selection.start == mKeyEdit.caret + 1) {
        char16_t unit = 0;
        // The unit is read back from the text, which may have capitalised the letter. The 0x80
        // test must precede the narrowing cast: 0x0141 would otherwise shrink to 0x41 and pass as
        // "A".
        if (TextEngine::CopyTextUnits(engine, mKeyEdit.caret, 1, &unit) != 1 || unit >= 0x80 ||
            !IsAsciiLetterOrDigit(static_cast<char>(unit)))
            return false;
        mRead.paragraph.insert(static_cast<std::size_t>(BytesOfUnits(mRead.paragraph, at)), 1,
                               static_cast<char>(unit));
    } else if (grown == -1 && selection.start == mKeyEdit.caret - 1 && at > 0) {
        const auto byte = static_cast<std::size_t>(BytesOfUnits(mRead.paragraph, at - 1));
        // Only a one-byte character may be erased this way; removing one byte of a longer one
        // would break the string. The earlier test that at is above zero excludes a Delete at the
        // paragraph's start, which reaches outside it.
        if (byte >= mRead.paragraph.size() || !IsAsciiLetterOrDigit(mRead.paragraph[byte])) return false;
        mRead.paragraph.erase(byte, 1);
    } else {
        return false;
    }
    // Mark and selection move together with the paragraph, so that mRead again describes the
    // text's present state.
    mRead.changes = TextEngine::GetChangeMark(engine);
    mRead.selection = selection;
    // The note is spent, so the same edit can't be applied twice.
    mKeyEdit.noted = false;
    return true;
}
