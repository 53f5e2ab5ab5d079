/*
 * Completes cues, scene headings and transitions as they are typed: it offers the list entries
 * that the part at the caret begins, shows the untyped rest of one, and inserts that rest when it
 * is accepted. SelectSession ties the state to one text and element type and has to run before
 * code that reads the paragraph. AfterKey then starts, continues or finishes a match, while
 * GetShownRest and DoAcceptMatch take the rest from the selected row, or from the first match when
 * no window shows. The paragraph, its parse, the rows and the shown rest are cached, so a new
 * input to one of them needs a matching check or reset.
 */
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
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "script/Typing/KVTextMouseEvent.h"

using KVSmartTypeUnits::BytesOfUnits;
using KVSmartTypeUnits::UnitLength;
using KVSmartTypeUnits::UnitsOfBytes;
using KVSmartTypeUnits::UpperAscii;

namespace {

namespace Types = KVElementTypes;
using Part = KVSmartTypePart;
using Mode = KVSmartTypeMode;

// Undo action ids of SmartType's edits.
constexpr int kCompletionTypingAction = 7;
constexpr int kInsertionAction = 1;
constexpr int kSeparatorAction = 16;
// The all-capitals style bit of a character format.
constexpr std::int32_t kAllCapsStyle = 0x8000;

const char* const kListTitle = "SmartType";

// A non-ASCII byte falls outside all three ranges, so a string that passes throughout has as many
// bytes as caret units. ContinueTypedOn counts on that when it compares sizes with offsets.
bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The part of the entry the key leaves untyped: all of it for an empty key.
std::string RestOf(const std::string& entry, const std::string& key) {
    // The prefix test counts an empty key as no match, so that case is answered here. Entry "INT"
    // gives "INT" for an empty key and "T" for the key "in".
    return key.empty() ? entry : KVSmartTypeMatching::RestAfterKey(entry, key);
}

}  // namespace

// ---- Settings --------------------------------------------------------------------------------

KVSmartTypeMgrImp::Settings KVSmartTypeMgrImp::Settings::Read() {
    // The fields are filled one after another, so a throw part-way leaves those already read with
    // their stored values and the others with their defaults.
    Settings settings;
    try {
        const KVPreferences preferences;
        preferences.GetBool("SmartType Character", settings.characters);
        preferences.GetBool("SmartType Scene Heading", settings.sceneHeadings);
        preferences.GetBool("SmartType Transition", settings.transitions);
        preferences.GetBool("SmartType Use SmartType Window", settings.usesWindow);
        preferences.GetBool("SmartType Alphabetize SmartType", settings.alphabetize);
        preferences.GetBool("SmartType Guess Characters", settings.guessCharacters);
        preferences.GetColor("SmartType Color", settings.colour);
        preferences.GetRect("SmartType Window Rect", settings.windowRect);
        preferences.GetBool("SmartType Auto Position Window", settings.autoPosition);
        preferences.GetBool("SmartType Tab To Character Extension", settings.tabToExtension);
    } catch (const KVException&) {
        // No preferences store (a tool, a test without one): the defaults hold.
    }
    return settings;
}

// The key strings must stay the same as in Read: a setting added to only one of the two does not
// survive the run.
void KVSmartTypeMgrImp::Settings::Write() const {
    try {
        KVPreferences preferences;
        preferences.SetBool("SmartType Character", characters);
        preferences.SetBool("SmartType Scene Heading", sceneHeadings);
        preferences.SetBool("SmartType Transition", transitions);
        preferences.SetBool("SmartType Use SmartType Window", usesWindow);
        preferences.SetBool("SmartType Alphabetize SmartType", alphabetize);
        preferences.SetBool("SmartType Guess Characters", guessCharacters);
        preferences.SetColor("SmartType Color", colour);
        preferences.SetRect("SmartType Window Rect", windowRect);
        preferences.SetBool("SmartType Auto Position Window", autoPosition);
        preferences.SetBool("SmartType Tab To Character Extension", tabToExtension);
    } catch (const KVException&) {
        // Nowhere to keep them: they last for the run.
    }
}

// Stores the frame alone, for KeepWindowFrame, so that moving the window does not write the other
// settings.
void KVSmartTypeMgrImp::Settings::WriteWindowRect() const {
    try {
        KVPreferences preferences;
        preferences.SetRect("SmartType Window Rect", windowRect);
    } catch (const KVException&) {
        // Nowhere to keep it: it lasts for the run.
    }
}

KVSmartTypeMgrImp::KVSmartTypeMgrImp() : KVSmartTypeMgrImp(Settings::Read()) {}

KVSmartTypeMgrImp::KVSmartTypeMgrImp(Settings settings, WindowFactory windowFactory)
    : mSettings(settings), mWindowFactory(std::move(windowFactory)) {}

// Defined here, after the includes that complete the window, list and parser types, because
// unique_ptr needs a complete type to delete what it owns.
KVSmartTypeMgrImp::~KVSmartTypeMgrImp() = default;

void KVSmartTypeMgrImp::SetSettings(const Settings& settings) {
    mSettings = settings;
    // The kept rest carries the colour, and its state does not compare settings. Without this,
    // GetShownRest would go on answering with the old colour.
    mShownRest.kept = false;
    if (mWindow) mWindow->SetAlphabetical(mSettings.alphabetize);
}

// Makes the window on first need and so always has one to return; a factory that is absent or
// gives null is replaced by a plain KVSmartTypeWindow. Code that uses mWindow directly has to test
// it for null first.
KVSmartTypeWindow& KVSmartTypeMgrImp::GetWindow() {
    if (!mWindow) {
        mWindow = mWindowFactory ? mWindowFactory() : nullptr;
        if (!mWindow) mWindow = std::make_unique<KVSmartTypeWindow>();
        // Both callbacks hold this manager's address, so the manager must stay at that address for
        // as long as the window may call them.
        mWindow->SetChooser([this](bool reported) { ChooseSelected(reported); });
        mWindow->SetFrameKeeper([this](const KVGenericRect<int>& frame) { KeepWindowFrame(frame); });
        mWindow->SetAlphabetical(mSettings.alphabetize);
    }
    return *mWindow;
}

// Asks without making a window, unlike GetWindow, so a query before the first list costs nothing.
bool KVSmartTypeMgrImp::IsWindowVisible() const {
    return mWindow && mWindow->IsVisible();
}

// The reference, and any name vector taken from it, lasts until the next call that rebuilds the
// lists. For a text without a shared owner every call does so; there nothing taken from the lists
// may be held across another call.
KVSmartTypeLists& KVSmartTypeMgrImp::ListsOf(KVSPText& text) {
    // The text the lists were made for, at the same place while its owner lives, is that text: a
    // key asks for its lists many times over, and this needs no shared pointer taken.
    if (mLists && mListsText == &text && !mListsOwner.expired()) return *mLists;
    // A text no shared pointer owns cannot tell when it goes: its lists are read afresh each time.
    const std::shared_ptr<KVFolioText> owner = text.weak_from_this().lock();
    if (!mLists || !owner || mListsOwner.lock() != owner) {
        mLists = std::make_unique<KVSmartTypeLists>(text);
        // It pointed into the lists just replaced. A new vector could stand at the same address
        // and pass for the one the rows were made from.
        mRowsNames = nullptr;
        mListsOwner = owner;
        mListsText = &text;
    }
    return *mLists;
}

// Types other than these three are off, which keeps MaybeStartMatching, ShowListAtCaret and
// OpenExtension from offering anything in them.
bool KVSmartTypeMgrImp::IsEnabledFor(KVElementTypeID type) const {
    if (type == Types::kCharacter) return mSettings.characters;
    if (type == Types::kSceneHeading) return mSettings.sceneHeadings;
    if (type == Types::kTransition) return mSettings.transitions;
    return false;
}

void KVSmartTypeMgrImp::AddParagraphAtSelectionToLists(KVSPText& text, KVElementTypeID type) {
    if (type != Types::kCharacter && type != Types::kSceneHeading && type != Types::kTransition) return;
    // Learning may change a vector in place, with address and count looking as before. Null makes
    // the next FillWindow build its rows anew.
    mRowsNames = nullptr;
    ListsOf(text).AddParagraph(KVTextElement::ParagraphAtSelectionAsTyped(text), type);
}

void KVSmartTypeMgrImp::LearnParagraphAtSelection(KVSPText& text) {
    AddParagraphAtSelectionToLists(text, text.GetElementTypeAt(KVRangeSpec(text.GetSelection().start)));
}

// ---- The session -----------------------------------------------------------------------------

void KVSmartTypeMgrImp::SelectSession(KVSPText& text, KVElementTypeID type) {
    // The remaining element types all become kInvalid, so moving from one of them to another in
    // the same text keeps the session instead of resetting it.
    const KVElementTypeID kind =
        type == Types::kCharacter || type == Types::kSceneHeading || type == Types::kTransition
            ? type
            : Types::kInvalid;
    // The text of the session, at the same place while its owner lives, is that text.
    if (kind == mType && mText == &text && !mTextOwner.expired()) return;
    const std::shared_ptr<KVFolioText> owner = text.weak_from_this().lock();
    // For a text without a shared owner both pointers are null and compare equal, so the address
    // alone decides.
    const bool sameText = mText == &text && mTextOwner.lock() == owner;
    if (kind != mType) {
        if (mWindow) mWindow->HideAndReset();
        mType = kind;
        // When the text differs too, the block below does the reset, so it is left to that block.
        if (sameText) ResetSession();
    }
    if (!sameText) {
        if (mWindow) mWindow->HideAndReset();
        ResetSession();
        mText = &text;
        mTextOwner = owner;
        // A read is recognised by text address, change mark and selection, which another text at
        // the same address could repeat; the old read is therefore dropped with the old text.
        mRead = {};
    }
}

// Notes the change mark, selection and type the session was chosen for, so RefreshSession can skip
// looking up the caret's element while none of them has changed. The type noted is mType, already
// reduced by SelectSession, because that is what the later comparison uses.
void KVSmartTypeMgrImp::SelectSessionAtCaret(KVSPText& text, KVElementTypeID typeAtCaret) {
    SelectSession(text, typeAtCaret);
    mSessionAtCaret = {&text, TextEngine::GetChangeMark(text.GetEngineRef()), text.GetSelection(), mType};
}

bool KVSmartTypeMgrImp::IsSessionAtCaretCurrent(KVSPText& text) const {
    return mText == &text && mSessionAtCaret.text == &text && mSessionAtCaret.type == mType &&
           mSessionAtCaret.selection == text.GetSelection() &&
           mSessionAtCaret.changes == TextEngine::GetChangeMark(text.GetEngineRef());
}

// Clears the state of a match but keeps mText, mType and mPart, and leaves the window alone:
// callers hide it themselves.
void KVSmartTypeMgrImp::ResetSession() {
    mRowsNames = nullptr;
    mMode = Mode::kIdle;
    mCycleCount = 0;
    mCycleCharacter = 0;
    // AfterKey looks at the paragraph only while this is false, so a match finished in the course
    // of handling a key is not begun again after it.
    mHandled = true;
    mLastCaret = -1;
    mExpectedCaret = -1;
    mPendingGuess.clear();
    mMatch.clear();
}

// A heading or cue needs mText set, since its parser is given that text's lists.
std::unique_ptr<KVTextElement> KVSmartTypeMgrImp::MakeParser(const std::string& paragraph) {
    if (mType == Types::kSceneHeading) return std::make_unique<KVSceneHeading>(paragraph, ListsOf(*mText));
    if (mType == Types::kCharacter) return std::make_unique<KVCharacterElement>(paragraph, ListsOf(*mText));
    if (mType == Types::kTransition) return std::make_unique<KVTransition>(paragraph);
    return std::make_unique<KVTextElement>(paragraph);
}

// Keeps a single parse, for the last paragraph, type and list revision asked for. The reference is
// good until a call with a different one of these replaces the parser.
const KVTextElement& KVSmartTypeMgrImp::ParsedParagraph(const std::string& paragraph) {
    // Only a heading's and a cue's parsers read the lists.
    const bool readsLists = mType == Types::kSceneHeading || mType == Types::kCharacter;
    const std::uint64_t revision = mText && readsLists ? ListsOf(*mText).GetRevision(mType) : 0;
    if (!mParsed.parser || mParsed.type != mType || mParsed.revision != revision ||
        mParsed.paragraph != paragraph) {
        mParsed.parser = MakeParser(paragraph);
        mParsed.paragraph = paragraph;
        mParsed.type = mType;
        mParsed.revision = revision;
        // The kept key was cut from the parse just replaced; MatchKey has to cut it again.
        mParsed.hasKey = false;
    }
    return *mParsed.parser;
}

const KVSmartTypeMgrImp::ReadParagraph& KVSmartTypeMgrImp::CaretParagraph() const {
    // A key asks for the caret's paragraph several times over: it is read once while the text
    // and its selection stay as they are.
    const std::uint64_t changes = TextEngine::GetChangeMark(mText->GetEngineRef());
    const KVGenericRange<int> selection = mText->GetSelection();
    // FollowKeyEdit is tried only when the kept read is stale. If it returns true, mRead is
    // returned as it then stands, without the full read below.
    if ((mRead.text != mText || mRead.changes != changes || mRead.selection != selection) &&
        !FollowKeyEdit()) {
        mRead.text = mText;
        mRead.changes = changes;
        mRead.selection = selection;
        // The paragraph as KVTextElement::ParagraphAtSelectionAsTyped reads it: the text of the
        // paragraph holding the selection's start, as a paragraph range of the selection
        // resolves it, without making that range object.
        KVRangeSpecAccessor& accessor = *mText;
        const KVGenericRange<int> paragraph = accessor.GetParagraphRange(accessor.GetSelection().start);
        const KVGenericRange<int> range = KVParagraphRangeSpec::TextOfParagraph(accessor, paragraph);
        mRead.paragraph = mText
                              ->GetText(KVRangeSpec(range), KVFolioText::CaseMapping::kAsStored,
                                        KVFolioText::EmbeddedMarks::kKeep)
                              .ToStdString();
        // The start is counted in text offsets, like the selection, while the paragraph is a byte
        // string. Positions have to pass through BytesOfUnits or UnitsOfBytes to get from one to
        // the other.
        mRead.start = paragraph.start;
    }
    return mRead;
}

// Returns a copy, so a caller can keep it across an edit that makes CaretParagraph read again.
std::string KVSmartTypeMgrImp::ParagraphText() const {
    return mText ? CaretParagraph().paragraph : std::string();
}

int KVSmartTypeMgrImp::ParagraphStart() const {
    return CaretParagraph().start;
}

int KVSmartTypeMgrImp::CaretOffset() const {
    return mText ? mText->GetSelection().start : -1;
}

int KVSmartTypeMgrImp::CaretByteIn(const KVTextElement& parsed) const {
    return CaretByteIn(parsed, CaretParagraph());
}

// Turns the caret into a byte index: with the paragraph at 100 and the caret at 104 it asks for
// the bytes of the first 4 units, which may be more than 4. The read must be that of the caret's
// paragraph, and parsed must be made from it.
int KVSmartTypeMgrImp::CaretByteIn(const KVTextElement& parsed, const ReadParagraph& read) {
    // The paragraph read holds the selection it was read for, which is the text's own.
    return BytesOfUnits(parsed.GetText(), read.selection.start - read.start);
}

// The part an empty paragraph starts with is the first in typing order whose list has entries.
// With no intros and 3 locations, a heading starts at kLocation. The last candidate is returned
// without a count, so its list may be empty.
KVSmartTypePart KVSmartTypeMgrImp::DefaultPart() {
    KVSmartTypeLists& lists = ListsOf(*mText);
    if (mType == Types::kSceneHeading) {
        if (lists.GetCount(KVSmartTypeListNumber::kSceneIntros) > 0) return Part::kSceneIntro;
        if (lists.GetCount(KVSmartTypeListNumber::kLocations) > 0) return Part::kLocation;
        return Part::kTimeOfDay;
    }
    if (mType == Types::kCharacter)
        return lists.GetCount(KVSmartTypeListNumber::kCharacters) > 0 ? Part::kCharacterName
                                                                      : Part::kCharacterExtension;
    if (mType == Types::kTransition) return Part::kTransition;
    return Part::kNone;
}

KVSmartTypePart KVSmartTypeMgrImp::PartAtCaret() {
    if (!mText) return Part::kNone;
    if (mType == Types::kTransition) return Part::kTransition;
    if (mType != Types::kSceneHeading && mType != Types::kCharacter) return Part::kNone;
    const std::string paragraph = ParagraphText();
    const KVTextElement& parser = ParsedParagraph(paragraph);
    // With no text there is no part for the caret to be in, so the lists decide.
    if (parser.IsEmpty()) return DefaultPart();
    return parser.GetPartAt(CaretByteIn(parser));
}

const std::vector<std::string>& KVSmartTypeMgrImp::ListNames(KVSmartTypePart part) {
    static const std::vector<std::string> kNone;
    const KVSmartTypeListNumber list = ListOfPart(part);
    // A part that ListOfPart answers with kAll has no names to offer. The static vector gives the
    // returned reference something lasting to point to. The address returned also serves
    // FillWindow as the identity of the names.
    if (!mText || list == KVSmartTypeListNumber::kAll) return kNone;
    return ListsOf(*mText).GetIndexedNames(list);
}

// Cuts the key for mPart as it was last set, not for the part now at the caret, so mPart has to be
// set first. The part is checked apart from the parse because one parse yields different keys for
// different parts.
std::string KVSmartTypeMgrImp::MatchKey(const std::string& paragraph) {
    if (!mText) return paragraph;
    const KVTextElement& parsed = ParsedParagraph(paragraph);
    if (!mParsed.hasKey || mParsed.keyPart != mPart) {
        mParsed.key = KVSmartTypeMatching::GetMatchKey(parsed, paragraph, mType, mPart);
        mParsed.keyPart = mPart;
        mParsed.hasKey = true;
    }
    return mParsed.key;
}

std::string KVSmartTypeMgrImp::FirstMatch(const std::string& key) {
    return KVSmartTypeMatching::FindFirstMatch(ListNames(mPart), key);
}

bool KVSmartTypeMgrImp::KeepsTrailingSpaces() const {
    return mType == Types::kSceneHeading;
}

int KVSmartTypeMgrImp::PartEndOffset(bool keepTrailingSpaces) {
    return PartEndOffset(ParagraphText(), keepTrailingSpaces);
}

int KVSmartTypeMgrImp::PartEndOffset(const std::string& paragraph, bool keepTrailingSpaces) {
    return PartEndOffset(ParsedParagraph(paragraph), keepTrailingSpaces);
}

// Goes from caret offset to byte, asks the parse for the part's end in bytes, and goes back to a
// text offset. If the paragraph starts at 100 and the part ends 3 units into it, the result is
// 103. The parse must be of the caret's paragraph.
int KVSmartTypeMgrImp::PartEndOffset(const KVTextElement& parsed, bool keepTrailingSpaces) {
    const ReadParagraph& read = CaretParagraph();
    const int end = parsed.GetPartEnd(CaretByteIn(parsed, read), keepTrailingSpaces);
    return read.start + UnitsOfBytes(parsed.GetText(), end);
}

bool KVSmartTypeMgrImp::CanStartMatching() {
    if (!mText || !mText->GetSelection().IsEmpty()) return false;
    const std::string paragraph = ParagraphText();
    // Headings and transitions are completed only at the paragraph's very end: one that starts at
    // 50 and is 6 units long needs the caret at 56. A cue leaves the question to its parser, as
    // text may follow the name.
    if (mType == Types::kSceneHeading || mType == Types::kTransition)
        return CaretOffset() == ParagraphStart() + UnitLength(paragraph);
    if (mType != Types::kCharacter) return false;
    const KVTextElement& parsed = ParsedParagraph(paragraph);
    return parsed.CanComplete(CaretByteIn(parsed));
}

bool KVSmartTypeMgrImp::IsAtPartEnd() {
    const std::string paragraph = ParagraphText();
    const KVTextElement& parsed = ParsedParagraph(paragraph);
    return parsed.CanComplete(CaretByteIn(parsed));
}

bool KVSmartTypeMgrImp::IsParagraphEmpty() const {
    return mText && mText->IsParagraphEffectivelyEmpty();
}

void KVSmartTypeMgrImp::InsertText(const std::string& text) {
    const KVUndoScope group(mText->GetUndoable(), kInsertionAction);
    // Read before the edit, which replaces the selection and may move it. From start 10, inserting
    // "NIGHT" puts the caret at 15.
    const int start = mText->GetSelection().start;
    mText->SetText(KVString(text), KVSelectionRangeSpec());
    mText->SetSelection(KVRangeSpec(start + UnitLength(text)), KVFolioText::CaretDisplay::kShown);
}

void KVSmartTypeMgrImp::TypeText(const std::string& text) {
    const std::string paragraph = ParagraphText();
    // Looks for the longest head of the text that the paragraph already ends with, comparing exact
    // case, and types only what follows. For paragraph "FADE T" and text "TO:", lengths 3 and 2
    // fail, 1 fits, and "O:" is inserted.
    std::size_t kept = std::min(text.size(), paragraph.size());
    while (kept > 0 && paragraph.compare(paragraph.size() - kept, kept, text, 0, kept) != 0) --kept;
    const KVUndoScope group(mText->GetUndoable(), kCompletionTypingAction);
    InsertText(text.substr(kept));
}

// ---- After a key -----------------------------------------------------------------------------

void KVSmartTypeMgrImp::AfterKey(KVTextKeyEvent& event) {
    const KVKey& key = event.GetKey();
    if (event.IsCommandDown() || key.IsFunctionKey() || !mText) {
        // The note describes one key's edit. It is cleared on this way out as well as at the end,
        // so that ContinueTypedOn cannot apply it to a later key.
        mKeyEdit.noted = false;
        return;
    }
    if (!mHandled) {
        // The key's element is the one at the caret as the key left it.
        SelectSessionAtCaret(event.GetText(), event.GetElementType());
        // The paragraph as the key left it, read with the caret it was read for.
        const bool keyEditNoted = mKeyEdit.noted;
        const ReadParagraph& read = CaretParagraph();
        if (mMode == Mode::kMatching) {
            // A match goes on only when the caret stands where it was expected after the key.
            // Anywhere else it is dropped without being accepted.
            if (mExpectedCaret == read.selection.start) {
                if (!ContinueTypedOn(key, read, keyEditNoted)) {
                    // Copied because read refers to mRead, which a new read during
                    // ContinueMatching could overwrite.
                    const std::string paragraph = read.paragraph;
                    // A key that is no character passes 0, which takes no part in cycling through
                    // the rows.
                    ContinueMatching(key.IsCharacterKey() ? key.GetCharacter() : 0, paragraph);
                }
            } else {
                FinishMatching(false);
            }
        } else {
            MaybeStartMatching(event);
        }
        // A match that continues or starts keeps the key it read from the paragraph as it stands.
        if (mMode == Mode::kMatching && key.IsCharacterKey() && mMatch.size() == 1)
            mCycleCharacter = key.GetCharacter();
    }
    mKeyEdit.noted = false;
    mLastCaret = CaretOffset();
}

void KVSmartTypeMgrImp::MaybeStartMatching(KVTextKeyEvent& event) {
    if (!IsEnabledFor(mType) || event.IsCommandDown()) return;
    const KVKey& key = event.GetKey();
    // Only characters and the two deletions can open a match; other keys pass without touching the
    // session.
    if (key.IsCharacterKey() || key.GetKeyCode() == KVKey::kDelete || key.GetKeyCode() == KVKey::kFwdDelete)
        TryStartMatching(event);
}

// Returning early leaves the mode as it was, but mPart and the window's rows have already been set
// for the key. With force, the match starts even when there is nothing to offer.
void KVSmartTypeMgrImp::StartMatching(bool force) {
    mPart = PartAtCaret();
    const std::string paragraph = ParagraphText();
    const std::string key = MatchKey(paragraph);
    const std::vector<std::string>& names = ListNames(mPart);
    const std::string first = KVElementTextUtils::ToUpper(KVSmartTypeMatching::FindFirstMatch(names, key));
    FillWindow(names, key);
    const std::size_t rows = GetWindow().GetItems().size();
    // An entry is worth offering when it goes beyond the key, or equals it with longer ones beside
    // it. "JO" offers JOHN; "JOHN" is offered with JOHN and JOHNNY listed, but not with JOHN
    // alone, for which FilterList gives no rows.
    const bool offered = (!first.empty() && first != key) || (!first.empty() && first == key && rows > 1);
    if (!offered && !paragraph.empty() && !force) return;
    mMode = Mode::kMatching;
    mMatch = key;
    if (mSettings.usesWindow) ShowWindow();
}

void KVSmartTypeMgrImp::ContinueMatching(char16_t typed, const std::string& paragraph) {
    const std::string key = MatchKey(paragraph);
    const std::vector<std::string>& names = ListNames(mPart);
    // An empty key finds no first match although it lists all names, so an emptied paragraph needs
    // its own test to keep the match going.
    if (KVSmartTypeMatching::FindFirstMatch(names, key).empty() && !paragraph.empty()) {
        FinishMatching(false);
        return;
    }
    FillWindow(names, key);
    KVSmartTypeWindow& window = GetWindow();
    // Typing the cycle letter again, in either case, selects row mCycleCount instead of leaving
    // the selection alone. The count wraps at the end: with 3 rows, a count of 3 selects row 0.
    if (window.IsVisible() && typed != 0 && mCycleCharacter != 0 &&
        UpperAscii(typed) == UpperAscii(mCycleCharacter)) {
        if (mCycleCount >= window.GetItems().size()) mCycleCount = 0;
        window.SelectRow(static_cast<int>(mCycleCount));
    }
    // The rows can be empty even though a first match was found: the one entry left is the key
    // itself, typed in full, and the match is over.
    if (window.GetItems().empty()) {
        FinishMatching(false);
        return;
    }
    mMatch = key;
    if (mSettings.usesWindow && !window.IsVisible()) ShowWindow();
}

// The short way for a letter that just types the next character of the rest shown. With "JO" typed
// and "HN" shown at 102, an "H" makes the key "JOH" and the rest "N" at 103, with no new parse or
// rows. Until all tests have passed, the match, the rows and the kept rest are untouched, so after
// false AfterKey can go on to ContinueMatching.
bool KVSmartTypeMgrImp::ContinueTypedOn(const KVKey& key, const ReadParagraph& read, bool keyEditNoted) {
    if (mType != Types::kCharacter || mPart != Part::kCharacterName || !mShownRest.kept || !keyEditNoted ||
        !mSettings.usesWindow || !IsWindowVisible())
        return false;
    // The cycle letter is refused here because ContinueMatching has to move the selection for it.
    const std::string& characters = key.GetCharacters();
    if (!key.IsCharacterKey() || characters.size() != 1 || !IsAsciiLetterOrDigit(characters[0]) ||
        (mCycleCharacter != 0 && UpperAscii(characters[0]) == UpperAscii(mCycleCharacter)))
        return false;
    // The rest answered in the state the key began in, the session and the rows as they were.
    const ShownRestState& before = mShownRest.state;
    const KVSmartTypeShownRest& rest = mShownRest.rest;
    if (before.text != mText || before.changes != mKeyEdit.changes ||
        before.selection != KVGenericRange<int>(mKeyEdit.caret, mKeyEdit.caret) || before.type != mType ||
        before.part != mPart || before.key != mMatch || before.window != mWindow.get() ||
        before.reloads != mWindow->GetReloadCount() || before.row != mWindow->GetSelectedRow() ||
        !before.visible || rest.text.size() < 2 || rest.offset != mKeyEdit.caret)
        return false;
    // One edit put one unit in at the caret, the rest's first; the paragraph is letters and digits
    // alone with the caret at its end (the cue's name, all of it), and the key before was its
    // letters in capitals.
    const std::string& paragraph = read.paragraph;
    // Bytes are taken for units here; the letters-and-digits test in the condition below turns
    // away a paragraph where the two could differ.
    const int units = static_cast<int>(paragraph.size());
    if (read.selection != KVGenericRange<int>(mKeyEdit.caret + 1, mKeyEdit.caret + 1) ||
        read.selection.start != read.start + units || mText->GetTextLength() != mKeyEdit.length + 1 ||
        TextEngine::GetChangeCount(mText->GetEngineRef()) != mKeyEdit.count + 1 || units < 2 ||
        paragraph.back() != rest.text.front() || mMatch.size() + 1 != paragraph.size() ||
        !std::all_of(paragraph.begin(), paragraph.end(), IsAsciiLetterOrDigit))
        return false;
    for (std::size_t i = 0; i < mMatch.size(); ++i)
        if (mMatch[i] != UpperAscii(paragraph[i])) return false;
    // A name learned or removed since the rest was made may change the rows, even though the text
    // and window look the same.
    if (before.lists != ListsOf(*mText).GetRevision(mType)) return false;
    // The longer key begins every row shown: the rows stay, the same row offered.
    std::string longer = mMatch;
    longer.push_back(static_cast<char>(UpperAscii(paragraph.back())));
    // Has to be asked while mRowsKey still holds the shorter key, since the test is whether the
    // new key extends it.
    if (!KeepsRowsFor(ListNames(mPart), longer)) return false;
    mRowsKey = longer;
    mMatch = std::move(longer);
    KVSmartTypeShownRest now = rest;
    now.text.erase(0, 1);
    now.offset = rest.offset + 1;
    // Comes after mMatch has been updated, because the state stored with the rest records it.
    // Stored earlier, it would not equal the state GetShownRest compares and the rest would be
    // made again.
    KeepShownRest(now);
    ++mTypedOn;
    return true;
}

bool KVSmartTypeMgrImp::KeepsRowsFor(const std::vector<std::string>& names, const std::string& key) const {
    // A key that only grew keeps the rows it still begins: when it begins every row shown for the
    // shorter key (from the same names), the rows stay as they are, without a pass over the list.
    if (!mWindow) return false;
    const KVSmartTypeWindow::Items& shown = mWindow->GetItems();
    // A longer key cannot match names the shorter one missed, so it is enough that all rows still
    // begin with it. Rows JOHN and JOHNNY share "JOHN": going from "JO" to "JOH" keeps them,
    // "JOHNN" does not. A single row equal to the key fails the test, since FilterList offers
    // nothing then. The address and count together tell whether the names are the same.
    return &names == mRowsNames && names.size() == mRowsNamesCount && !shown.empty() && !mRowsKey.empty() &&
           key.size() > mRowsKey.size() && KVSmartTypeMatching::StartsWithNoCase(key, mRowsKey) &&
           mRowsCommonPrefix.starts_with(KVSmartTypeMatching::Folded(key)) &&
           !(shown.size() == 1 && shown.front().GetName() == key);
}

// Makes new rows only when neither shortcut shows that they would come out the same. The shortcuts
// update mRowsKey alone and leave the selection and the common prefix as they are.
void KVSmartTypeMgrImp::FillWindow(const std::vector<std::string>& names, const std::string& key) {
    KVSmartTypeWindow& window = GetWindow();
    const KVSmartTypeWindow::Items& shown = window.GetItems();
    if (KeepsRowsFor(names, key)) {
        mRowsKey = key;
        return;
    }
    // A key that only shrank (a letter taken back) keeps the rows when no more names begin with
    // it than with the longer key: the rows would be the same, and counting makes no rows. Rows
    // made of every name leave none to count.
    if (&names == mRowsNames && names.size() == mRowsNamesCount && shown.size() > 1 && !key.empty() &&
        key.size() < mRowsKey.size() && KVSmartTypeMatching::StartsWithNoCase(mRowsKey, key)) {
        if (shown.size() == names.size()) {
            mRowsKey = key;
            return;
        }
        // Counting stops one past the rows shown, which is enough to know they differ. If "JOH"
        // showed 2 rows and "JO" also begins JOSE, the third hit ends the loop and the rows are
        // made anew.
        std::size_t matching = 0;
        for (const std::string& name : names)
            if (KVSmartTypeMatching::StartsWithNoCase(name, key) && ++matching > shown.size()) break;
        if (matching == shown.size()) {
            mRowsKey = key;
            return;
        }
    }
    bool allCaps = false;
    // The rows follow the element's own style, so an entry reads in the list as it will in the
    // paragraph; without a text, script or element they stay as listed.
    if (mText && mText->GetScript())
        if (const KVElement* element = mText->GetElements().FindByType(mType))
            allCaps = (element->GetFontSpec().GetStyle() & kAllCapsStyle) != 0;
    const auto letters =
        allCaps ? KVSmartTypeMatching::Letters::kAllCaps : KVSmartTypeMatching::Letters::kAsListed;
    const bool changed = window.SetItems(
        KVSmartTypeMatching::FilterList(names, key, letters, KVSmartTypeMatching::Order::kList));
    mRowsNames = &names;
    mRowsNamesCount = names.size();
    mRowsKey = key;
    mRowsCommonPrefix.clear();
    const KVSmartTypeWindow::Items& rows = window.GetItems();
    if (!rows.empty()) {
        // Narrows the prefix row by row: JOHN, JOHNNY, JOAN give "JOHN", "JOHN", then "JO". It is
        // folded because rows and keys may differ in case or quotes, and KeepsRowsFor compares it
        // with a folded key.
        mRowsCommonPrefix = KVSmartTypeMatching::Folded(rows.front().GetName());
        for (const KVSmartTypeListItem& row : rows) {
            const std::string folded = KVSmartTypeMatching::Folded(row.GetName());
            // Both ends are passed because either string may be the shorter; the comparison then
            // stops at the end of that one.
            const auto differ = std::mismatch(mRowsCommonPrefix.begin(), mRowsCommonPrefix.end(),
                                              folded.begin(), folded.end());
            mRowsCommonPrefix.erase(differ.first, mRowsCommonPrefix.end());
        }
    }
    // The same rows keep their selection: a typed letter that changes nothing moves nothing.
    if (changed) window.SelectFirstRow();
}

// Without rows the mode is left alone. With the window turned off in the settings the mode still
// becomes kMatching, and the rest is then taken from the first match.
void KVSmartTypeMgrImp::ShowWindow() {
    KVSmartTypeWindow& window = GetWindow();
    if (window.GetItems().empty()) return;
    if (mSettings.usesWindow) window.ShowWithTitle(kListTitle, true, WindowPlacement());
    mMode = Mode::kMatching;
}

// Lists by the key last matched. After ResetSession that is empty, and an empty prefix lists every
// entry of the part.
bool KVSmartTypeMgrImp::ShowListAtCaret(KVTextKeyEvent&) {
    if (!IsEnabledFor(mType) || !IsAtPartEnd()) return false;
    return ShowListForPart(mMatch);
}

// Unlike StartMatching it takes the part from GetNextListPart, so the list may be that of a part
// not yet begun. When false is returned, mPart and the rows have changed but the mode has not.
bool KVSmartTypeMgrImp::ShowListForPart(const std::string& prefix) {
    const std::string paragraph = ParagraphText();
    const KVTextElement& parsed = ParsedParagraph(paragraph);
    mPart = parsed.GetNextListPart(CaretByteIn(parsed));
    FillWindow(ListNames(mPart), prefix);
    if (GetWindow().GetItems().empty()) return false;
    mMode = Mode::kMatching;
    mMatch = prefix;
    ShowWindow();
    CompleteSeparator();
    mHandled = true;
    // Read after CompleteSeparator, whose insertion moves the caret. An earlier value would make
    // AfterKey drop the match at the next key.
    mExpectedCaret = CaretOffset();
    return true;
}

// Types what the heading still lacks of the separator at the caret, as the heading's parse reports
// it. When nothing is lacking it returns before an undo scope is opened.
void KVSmartTypeMgrImp::CompleteSeparator() {
    if (mType != Types::kSceneHeading) return;
    const std::string paragraph = ParagraphText();
    KVSmartTypeLists& lists = ListsOf(*mText);
    const KVSceneHeading heading(paragraph, lists);
    const std::string rest = heading.GetSeparatorRest(CaretByteIn(heading), lists.GetSceneIntroSeparator(),
                                                      lists.GetTimeOfDaySeparator());
    if (rest.empty()) return;
    const KVUndoScope group(mText->GetUndoable(), kSeparatorAction);
    InsertText(rest);
}

std::string KVSmartTypeMgrImp::PartSeparator() const {
    if (mType != Types::kSceneHeading || mPart != Part::kSceneIntro || !mText) return {};
    // The cast is needed because ListsOf may rebuild the kept lists, even for a question that
    // changes nothing in the session.
    return const_cast<KVSmartTypeMgrImp*>(this)->ListsOf(*mText).GetSceneIntroSeparator();
}

std::string KVSmartTypeMgrImp::MatchSuffix(const std::string& paragraph) const {
    auto& self = const_cast<KVSmartTypeMgrImp&>(*this);
    if (mMode != Mode::kMatching) {
        // Outside a match the only thing to show is the guess for the next speaker, and only while
        // the cue is empty.
        return mType == Types::kCharacter && self.IsParagraphEmpty() ? mPendingGuess : std::string();
    }
    const std::string key = self.MatchKey(paragraph);
    std::string rest;
    if (IsWindowVisible()) {
        rest = RestOf(mWindow->GetSelectedItem().GetName(), key);
    } else {
        rest = RestOf(self.FirstMatch(key), key);
    }
    // A finished entry shows nothing, not even the separator. For the key "IN", the entry "INT"
    // and a separator ". ", the suffix is "T. "; for the key "INT" it is empty.
    if (rest.empty()) return rest;
    return rest + PartSeparator();
}

// The same rest without the separator, so DoAcceptMatch can tell whether any of the entry is left
// before it adds one. A guess is not covered here; InsertPendingGuess puts that in.
std::string KVSmartTypeMgrImp::AcceptSuffix() {
    if (mMode != Mode::kMatching) return {};
    const std::string key = MatchKey(ParagraphText());
    const std::string entry = IsWindowVisible() ? mWindow->GetSelectedItem().GetName() : FirstMatch(key);
    return RestOf(entry, key);
}

bool KVSmartTypeMgrImp::DoAcceptMatch() {
    if (!mText) return false;
    std::string rest = AcceptSuffix();
    if (rest.empty()) {
        // With nothing to insert, accepting still moves the caret past the part; false tells the
        // caller that the text is unchanged.
        mText->SetSelection(KVRangeSpec(PartEndOffset(true)), KVFolioText::CaretDisplay::kShown);
        return false;
    }
    rest += PartSeparator();
    const KVUndoScope group(mText->GetUndoable(), kInsertionAction);
    // The caret may stand inside the part, and InsertText inserts at the selection, so it goes to
    // the part's end first.
    mText->SetSelection(KVRangeSpec(PartEndOffset(KeepsTrailingSpaces())), KVFolioText::CaretDisplay::kShown);
    InsertText(rest);
    return true;
}

KVSmartTypeShownRest KVSmartTypeMgrImp::GetShownRest(const KVSPText& text) const {
    KVSmartTypeShownRest shown;
    if (mText != &text || !mText) return shown;
    const KVGenericRange<int> selection = mText->GetSelection();
    if (!selection.IsEmpty()) return shown;
    // While a key is still unhandled and the caret is away from the expected place, a rest worked
    // out now would belong to the old position, so none is shown.
    if (mMode == Mode::kMatching && mExpectedCaret >= 0 && mExpectedCaret != selection.start && !mHandled)
        return shown;
    // While matching, one reading of the paragraph serves the rest and where it stands; the
    // guess offered in an empty cue needs none.
    const bool matching = mMode == Mode::kMatching;
    if (matching && mShownRest.kept && mShownRest.state == ShownRestStateNow()) return mShownRest.rest;
    // Lets the reference below bind to something lasting when there is no match; MatchSuffix does
    // not read the paragraph in that case.
    static const std::string kUnread;
    const std::string& paragraph = matching ? CaretParagraph().paragraph : kUnread;
    shown.text = MatchSuffix(paragraph);
    if (!shown.text.empty()) {
        auto& self = const_cast<KVSmartTypeMgrImp&>(*this);
        // A match's rest came from the parse of this very paragraph, which gives where its part
        // ends.
        shown.offset = matching ? self.PartEndOffset(*mParsed.parser, KeepsTrailingSpaces())
                                : self.PartEndOffset(ParagraphText(), KeepsTrailingSpaces());
        shown.colour = mSettings.colour;
    }
    // An empty rest is kept too, so asking again is cheap. A guess is not kept, because
    // ShownRestState does not hold mPendingGuess and could not tell when it changed.
    if (matching) KeepShownRest(shown);
    return shown;
}

// Skips the kept answer once; during a match the fresh one is kept in its place.
KVSmartTypeShownRest KVSmartTypeMgrImp::GetShownRestAfresh(const KVSPText& text) const {
    mShownRest.kept = false;
    return GetShownRest(text);
}

// Lists what a match's rest is worked out from. An input added to MatchSuffix has to be added
// here, or has to drop the kept rest when it changes, as SetSettings does. The values are in the
// order of the struct's fields.
KVSmartTypeMgrImp::ShownRestState KVSmartTypeMgrImp::ShownRestStateNow() const {
    const bool window = mWindow != nullptr;
    return {mText,
            TextEngine::GetChangeMark(mText->GetEngineRef()),
            mText->GetSelection(),
            mType,
            mPart,
            mMatch,
            const_cast<KVSmartTypeMgrImp&>(*this).ListsOf(*mText).GetRevision(mType),
            mWindow.get(),
            window ? mWindow->GetReloadCount() : -1,
            window ? mWindow->GetSelectedRow() : -1,
            window && mWindow->IsVisible()};
}

void KVSmartTypeMgrImp::KeepShownRest(const KVSmartTypeShownRest& rest) const {
    mShownRest = {true, ShownRestStateNow(), rest};
}

// The order matters: accepting reads the selected row only while the window is visible and only in
// kMatching. Hidden first, it would insert the first match instead of the chosen row; reset first,
// it would insert nothing.
void KVSmartTypeMgrImp::FinishMatching(bool accept) {
    if (accept && mText) DoAcceptMatch();
    if (mWindow && mWindow->IsVisible()) mWindow->HideAndReset();
    ResetSession();
}

// The two choice lists are closed here without applying their row, whatever accept says; a row is
// applied through ChooseSelected.
void KVSmartTypeMgrImp::AcceptMatch(bool accept) {
    if (mMode == Mode::kElementChoice || mMode == Mode::kAlternatesChoice) {
        EndSession();
        return;
    }
    FinishMatching(accept);
}

void KVSmartTypeMgrImp::Cancel() {
    if (mMode == Mode::kElementChoice || mMode == Mode::kAlternatesChoice) {
        EndSession();
    } else if (mMode == Mode::kMatching) {
        FinishMatching(false);
    }
}

void KVSmartTypeMgrImp::Reset() {
    if (mWindow) mWindow->HideAndReset();
    ResetSession();
}

// Closes a choice list more lightly than ResetSession: mMatch, mHandled and the pending guess
// stay. It discards the alternates' positions, so ApplyAlternateChoice copies what it needs before
// calling it.
void KVSmartTypeMgrImp::EndSession() {
    if (mWindow && mWindow->IsVisible()) mWindow->HideAndReset();
    mMode = Mode::kIdle;
    mAltPositions.clear();
    mAltsParagraphStart = -1;
}

// Tells whether a mode is active, not whether a window is up: it is also true for a match that
// shows only its rest in the paragraph.
bool KVSmartTypeMgrImp::IsListShowing() const {
    return mMode != Mode::kIdle;
}

void KVSmartTypeMgrImp::HandleListKey(KVTextKeyEvent& event) {
    // Without a window there are no rows to move through, so the key accepts the match straight
    // away.
    if (mMode == Mode::kMatching && !IsWindowVisible()) {
        FinishMatching(true);
        return;
    }
    GetWindow().HandleKey(event.GetKey());
}

bool KVSmartTypeMgrImp::HandleNavigationKey(KVTextKeyEvent& event) {
    SelectSession(event.GetText(), event.GetElementType());
    return HandleSpecialKey(event);
}

void KVSmartTypeMgrImp::HandleMouse(KVTextMouseEvent& event) {
    // Cancelled first because a click in the same text and element type would pass SelectSession
    // with the match still running.
    if (mMode != Mode::kIdle) Cancel();
    SelectSession(event.GetText(), event.GetElementType());
}

// The session is selected first, since GuessText works on its text and type.
void KVSmartTypeMgrImp::BeginParagraph(KVSPText& text) {
    SelectSession(text, text.GetElementTypeAt(KVRangeSpec(text.GetSelection().start)));
    GuessText();
}

void KVSmartTypeMgrImp::RefreshSession(KVSPText& text) {
    if (!mText || IsSessionAtCaretCurrent(text)) return;
    SelectSessionAtCaret(text, text.GetElementTypeAt(KVRangeSpec(text.GetSelection().start)));
}

// Opens no window itself: it selects the session and prepares the guess, which GetShownRest then
// offers in an empty cue.
void KVSmartTypeMgrImp::ShowListForCurrentElement(KVSPText& text) {
    BeginParagraph(text);
}

// ---- Cues ------------------------------------------------------------------------------------

bool KVSmartTypeMgrImp::OpenExtension(KVTextKeyEvent& event) {
    const std::string paragraph = ParagraphText();
    const std::string straight = KVElementTextUtils::StraightenQuotes(paragraph);
    const std::string marker = ListsOf(*mText).GetDialogueTopMarker();
    // Searching for an empty marker would succeed at position 0 and put the caret before the name,
    // so that case counts as not found and the caret goes to the end.
    const std::size_t at = marker.empty() ? std::string::npos : straight.find(marker);
    const int start = ParagraphStart();
    const int caret = at == std::string::npos ? start + UnitLength(paragraph)
                                              : start + UnitsOfBytes(paragraph, static_cast<int>(at));
    mText->SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kShown);
    // The check needs the caret at its new place, so the caret has already moved, and stays there,
    // when false is returned.
    if (!IsEnabledFor(event.GetElementType()) || !IsAtPartEnd()) return false;
    const KVUndoScope group(mText->GetUndoable(), kInsertionAction);
    const std::string extension = KVCharacterElement(paragraph, ListsOf(*mText)).GetExtension();
    // Adds a blank only before a new extension and only where none precedes it: "JOHN" and "JOHN "
    // both become "JOHN (". A cue that already has an extension gets neither blank nor
    // parenthesis.
    if (caret > 0 && extension.empty()) {
        const char16_t before = mText->GetCharacterAt(caret - 1);
        if (before != u'\t' && before != u' ' && caret > start) InsertText(" ");
    }
    if (extension.empty()) InsertText("(");
    // Part, paragraph and key are read again because the insertions above made the earlier
    // paragraph out of date.
    mPart = PartAtCaret();
    const std::string now = ParagraphText();
    mMatch = KVSmartTypeMatching::GetMatchKey(now, mType, mPart, ListsOf(*mText));
    ShowListForPart(mMatch);
    const int after = CaretOffset();
    // Parts the new parenthesis from one that follows directly: "JOHN ((CONT'D)" becomes "JOHN (
    // (CONT'D)". The caret then returns to its place before the blank, which is what
    // ShowListForPart noted in mExpectedCaret if it opened a list.
    if (after > 0 && after < mText->GetTextSize() && mText->GetCharacterAt(after) == u'(') {
        InsertText(" ");
        mText->SetSelection(KVRangeSpec(after), KVFolioText::CaretDisplay::kShown);
    }
    mHandled = true;
    return true;
}

// Works only in a cue without any text, and uses the guess up; false means nothing was inserted.
bool KVSmartTypeMgrImp::InsertPendingGuess() {
    if (mType != Types::kCharacter || mPendingGuess.empty() || !ParagraphText().empty()) return false;
    const std::string guess = mPendingGuess;
    mPendingGuess.clear();
    InsertText(guess);
    mHandled = true;
    return true;
}

void KVSmartTypeMgrImp::GuessText() {
    // Cleared before the tests, so that a guess made for another paragraph is not left over when
    // this one gets none.
    mPendingGuess.clear();
    if (mType != Types::kCharacter || !mSettings.guessCharacters || !IsEnabledFor(mType)) return;
    if (!ParagraphText().empty()) return;
    mPendingGuess = KVSmartTypeGuess::GuessNextSpeaker(*mText, CaretOffset(), ListsOf(*mText));
    // ShowListAtCaret takes mMatch as its prefix, so a list opened in the empty cue starts from
    // the guess; without a guess it lists every entry.
    mMatch = mPendingGuess;
}

// Frames without area are ignored so that they do not replace a usable saved one, and an unchanged
// frame is not written again.
void KVSmartTypeMgrImp::KeepWindowFrame(const KVGenericRect<int>& frame) {
    if (frame.width <= 0 || frame.height <= 0 || frame == mSettings.windowRect) return;
    mSettings.windowRect = frame;
    mSettings.WriteWindowRect();
}

KVSmartTypeWindow::Placement KVSmartTypeMgrImp::WindowPlacement() const {
    KVSmartTypeWindow::Placement placement;
    placement.saved = mSettings.windowRect;
    if (!mText) return placement;
    // Without automatic placement the window goes to its saved corner and the paragraph is not
    // measured; lineTop is then that same height.
    if (!mSettings.autoPosition) {
        placement.below = {mSettings.windowRect.x, mSettings.windowRect.y};
        placement.lineTop = placement.below.y;
        return placement;
    }
    // Measured from the paragraph's start, so the window keeps to its first line when the text
    // wraps. For a line at y 200 with height 16, the window goes below 221 in the view and lineTop
    // comes from 200, both turned into screen coordinates.
    const int start = ParagraphStart();
    const KVGenericRect<int> line =
        mText->GetLineRect(KVFolioText::RectOrigin::kView, KVFolioText::RectUnits::kView, KVRangeSpec(start));
    placement.below = mText->ViewToScreen({line.x, line.y + line.height + 5});
    placement.lineTop = mText->ViewToScreen({line.x, line.y}).y;
    return placement;
}
