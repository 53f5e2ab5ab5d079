#pragma once
// KVSmartTypeMgrImp: the writing aids' SmartType manager, as the screenplay text reaches it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVGenericRange.h"
#include "aids/smarttype/KVSmartTypeListItem.h"
#include "aids/smarttype/KVSmartTypeNumbers.h"
#include "aids/smarttype/KVSmartTypeWindow.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Typing/KVSmartTypeHooks.h"

class KVFolioText;
class KVKey;
class KVSmartTypeLists;
class KVSmartTypeWindow;
class KVSPText;
class KVTextElement;

// Type-ahead completion of a screenplay text. While the writer types a Scene Heading, Character
// or Transition paragraph, the entries of the text's SmartType lists that begin with the part
// being typed are offered: the untyped rest of the first (or of the row selected in the pop-up
// list) is drawn after the part by the text's view, and the rows are listed in the pop-up window
// beside the line. Return, Tab, Right Arrow accept; Left Arrow and Escape drop; typing the first
// letter again steps through the rows. Return in an empty paragraph lists the elements with their
// letters. Leaving a heading, cue or transition adds its parts to the text's lists; an empty cue
// guesses who speaks next. Every insertion is one undo step. Main thread only.
class KVSmartTypeMgrImp : public KVSmartTypeHooks {
public:
    // The SmartType settings and their preference keys.
    struct Settings {
        bool characters = true;                         // "SmartType Character"
        bool sceneHeadings = true;                      // "SmartType Scene Heading"
        bool transitions = true;                        // "SmartType Transition"
        bool alphabetize = false;                       // "SmartType Alphabetize SmartType"
        bool guessCharacters = true;                    // "SmartType Guess Characters"
        bool tabToExtension = false;                    // "SmartType Tab To Character Extension"
        bool autoPosition = true;                       // "SmartType Auto Position Window"
        bool usesWindow = true;                         // "SmartType Use SmartType Window"
        KVColor colour{0xC0C0, 0xC0C0, 0xC0C0};         // "SmartType Color"
        KVGenericRect<int> windowRect{0, 0, 200, 150};  // "SmartType Window Rect"

        // The stored settings; the defaults where a key is missing or no preferences exist.
        static Settings Read();
        // All ten keys, in the order Read takes them; nothing without a preferences store.
        void Write() const;
        // The window rectangle's key alone (the list window keeps its frame on every hiding).
        void WriteWindowRect() const;
    };
    using Switches = Settings;

    // The window is made on first need by the factory (a headless one without a factory).
    using WindowFactory = std::function<std::unique_ptr<KVSmartTypeWindow>()>;

    KVSmartTypeMgrImp();
    explicit KVSmartTypeMgrImp(Settings settings, WindowFactory windowFactory = {});
    ~KVSmartTypeMgrImp() override;

    // ---- The screenplay text's hooks ----
    bool HandleKey(KVTextKeyEvent& event) override;
    void AfterKey(KVTextKeyEvent& event) override;
    KVSmartTypeShownRest GetShownRest(const KVSPText& text) const override;
    void HandleMouse(KVTextMouseEvent& event) override;
    void BeginParagraph(KVSPText& text) override;
    void RefreshSession(KVSPText& text) override;
    bool IsListShowing() const override;
    void HandleListKey(KVTextKeyEvent& event) override;
    void AcceptMatch(bool accept) override;
    void SelectSession(KVSPText& text, KVElementTypeID type) override;
    bool HandleNavigationKey(KVTextKeyEvent& event) override;
    void ShowListForCurrentElement(KVSPText& text) override;
    // The versions of a paragraph, numbered, in the list window over the paragraph: Return or a
    // click shows the chosen one in the paragraph; any other key or a click in the text drops it.
    void ShowAltsList(KVSPText& text, const KVAltsListRequest& list) override;
    // Whatever the settings: a shared script's copies learn alike whoever typed.
    void LearnParagraphAtSelection(KVSPText& text) override;

    // ---- The manager's own operations ----
    bool IsEnabledFor(KVElementTypeID type) const override;
    const Settings& GetSettings() const { return mSettings; }
    void SetSettings(const Settings& settings);
    const Settings& GetSwitches() const { return mSettings; }
    // The settings as stored, and stored as they are now.
    void ReadPreferences() { SetSettings(Settings::Read()); }
    void WritePreferences() const { mSettings.Write(); }
    void SetSwitches(const Settings& settings) { SetSettings(settings); }

    KVSmartTypeMode GetMode() const { return mMode; }
    // The key the match reads from the paragraph, the rest GetShownRest answers worked out afresh
    // from the paragraph (the kept one dropped), and how many keys were followed from the rest before them
    // without reading the paragraph (for tests).
    const std::string& GetMatchedKey() const { return mMatch; }
    KVSmartTypeShownRest GetShownRestAfresh(const KVSPText& text) const;
    std::size_t GetTypedOnCount() const { return mTypedOn; }
    KVSmartTypePart GetCurrentPart() const { return mPart; }
    const std::string& GetPendingGuess() const { return mPendingGuess; }
    KVSmartTypeWindow& GetWindow();
    bool IsWindowVisible() const;
    // Acts on the window's selected row by mode (a click, Return, a shortcut letter).
    void ChooseSelected(bool alreadyReported);
    // Escape's part, and a click in the text while the list shows.
    void Cancel();
    // Hides the window and forgets the session.
    void Reset();
    // Ends the match: accepted inserts the rest of the offered entry.
    void FinishMatching(bool accept);
    // Hides the window and ends the element choice.
    void EndSession();

    // The parts of the paragraph at the text's selection added to its lists.
    void AddParagraphAtSelectionToLists(KVSPText& text, KVElementTypeID type);
    // The lists of the text, their index kept while the text is the last one typed in (and lives).
    KVSmartTypeLists& ListsOf(KVSPText& text);

private:
    // ---- The session of the caret paragraph's element ----
    std::unique_ptr<KVTextElement> MakeParser(const std::string& paragraph);
    // The paragraph parsed by the element's parser, kept while the paragraph, the element and the
    // lists' revision stay: a key asks for the caret paragraph's parts several times over. Valid
    // until the next call.
    const KVTextElement& ParsedParagraph(const std::string& paragraph);
    // The caret's paragraph as typed and where it starts, read once for the text's state.
    struct ReadParagraph {
        const KVSPText* text = nullptr;
        std::uint64_t changes = 0;
        KVGenericRange<int> selection{-1, -1};
        std::string paragraph;
        int start = 0;
    };
    const ReadParagraph& CaretParagraph() const;
    // The text's state before a key that types or takes back one unit at a caret, noted by
    // HandleKey and dropped when AfterKey is done: the paragraph the key leaves is the one read
    // before with that unit put in or taken out, without reading it again.
    struct KeyEdit {
        bool noted = false;
        std::uint64_t changes = 0;
        std::int64_t count = 0;
        int length = 0;
        int caret = -1;
    };
    void NoteKeyEdit(const KVKey& key);
    bool FollowKeyEdit() const;
    mutable KeyEdit mKeyEdit;
    std::string ParagraphText() const;
    int ParagraphStart() const;
    int CaretOffset() const;
    // The caret's offset in its paragraph, in bytes of the parsed paragraph's text (its quotes
    // straightened: as many units as the paragraph, not as many bytes).
    int CaretByteIn(const KVTextElement& parsed) const;
    // The same from the caret's paragraph as read for the text's state now.
    static int CaretByteIn(const KVTextElement& parsed, const ReadParagraph& read);
    KVSmartTypePart DefaultPart();
    KVSmartTypePart PartAtCaret();
    const std::vector<std::string>& ListNames(KVSmartTypePart part);
    std::string MatchKey(const std::string& paragraph);
    std::string FirstMatch(const std::string& key);
    // The text offset where the current part ends (of the caret's paragraph, read as typed).
    int PartEndOffset(bool keepTrailingSpaces);
    int PartEndOffset(const std::string& paragraph, bool keepTrailingSpaces);
    int PartEndOffset(const KVTextElement& parsed, bool keepTrailingSpaces);
    bool KeepsTrailingSpaces() const;
    bool CanStartMatching();
    bool IsAtPartEnd();
    bool IsParagraphEmpty() const;
    void InsertText(const std::string& text);
    void ResetSession();
    // The session selected for the element at the caret, and the text's state it was read in: a
    // refresh in that same state (the paint after a key) would read the same element again.
    void SelectSessionAtCaret(KVSPText& text, KVElementTypeID typeAtCaret);
    bool IsSessionAtCaretCurrent(KVSPText& text) const;
    struct SessionAtCaret {
        const KVSPText* text = nullptr;
        std::uint64_t changes = 0;
        KVGenericRange<int> selection{-1, -1};
        KVElementTypeID type = KVElementTypes::kInvalid;
    };
    SessionAtCaret mSessionAtCaret;

    // ---- Matching ----
    bool HandleKeyInSession(KVTextKeyEvent& event);
    bool HandleSpace(KVTextKeyEvent& event);
    bool TryStartMatching(KVTextKeyEvent& event);
    bool HandleMatchingKey(KVTextKeyEvent& event);
    bool HandleRepeatedLetter(const KVKey& key);
    bool CancelMatching();
    bool HandleElementChoiceKey(const KVKey& key);
    bool HandleSpecialKey(KVTextKeyEvent& event);
    bool HandleReturn(KVTextKeyEvent& event);
    bool HandleTab(KVTextKeyEvent& event);
    void StartMatching(bool force);
    void ContinueMatching(char16_t typed, const std::string& paragraph);
    void MaybeStartMatching(KVTextKeyEvent& event);
    void FillWindow(const std::vector<std::string>& names, const std::string& key);
    // Whether the rows shown stay for a key that grew (they all begin with it).
    bool KeepsRowsFor(const std::vector<std::string>& names, const std::string& key) const;
    void ShowWindow();
    bool ShowListAtCaret(KVTextKeyEvent& event);
    bool ShowListForPart(const std::string& prefix);
    void CompleteSeparator();
    bool DoAcceptMatch();
    // The rest of the offered entry after the key the paragraph (read as typed) gives; outside a
    // match, the guess offered in an empty cue (the paragraph is not read).
    std::string MatchSuffix(const std::string& paragraph) const;
    std::string AcceptSuffix();
    std::string PartSeparator() const;
    // Types the text after the paragraph's end without repeating what already ends it.
    void TypeText(const std::string& text);

    // ---- Cues ----
    bool OpenExtension(KVTextKeyEvent& event);
    bool InsertPendingGuess();
    void GuessText();

    // ---- Element choice ----
    void OpenElementChoice();
    void ApplyElementChoice();
    void ApplyAlternateChoice();
    KVSmartTypeWindow::Placement WindowPlacement() const;
    // The list window's frame as it hid: kept, and stored when it changed, so that the next
    // showing (in this run or the next) has the size the writer gave it.
    void KeepWindowFrame(const KVGenericRect<int>& frame);

    Settings mSettings;
    WindowFactory mWindowFactory;
    std::unique_ptr<KVSmartTypeWindow> mWindow;

    // The session: the text and element it works in and what it is doing.
    KVSPText* mText = nullptr;
    std::weak_ptr<KVFolioText> mTextOwner;
    KVElementTypeID mType = KVElementTypes::kInvalid;
    KVSmartTypeMode mMode = KVSmartTypeMode::kIdle;
    KVSmartTypePart mPart = KVSmartTypePart::kNone;
    std::string mMatch;
    std::string mPendingGuess;
    bool mHandled = true;
    int mExpectedCaret = -1;
    int mLastCaret = -1;
    std::size_t mCycleCount = 0;
    char16_t mCycleCharacter = 0;

    // The names and the key the window's rows were filtered from (null: other rows).
    const std::vector<std::string>* mRowsNames = nullptr;
    std::size_t mRowsNamesCount = 0;
    std::string mRowsKey;
    // What every row begins with, folded as the prefix test reads it: a longer key begins every
    // row exactly when its folded form begins this.
    std::string mRowsCommonPrefix;

    // The alternates choice: the paragraph and the version each row shows.
    int mAltsParagraphStart = -1;
    std::vector<int> mAltPositions;

    mutable ReadParagraph mRead;

    // The last paragraph parsed and the match key read from it for one part.
    struct Parsed {
        std::string paragraph;
        KVElementTypeID type = KVElementTypes::kInvalid;
        std::uint64_t revision = 0;
        std::unique_ptr<KVTextElement> parser;
        bool hasKey = false;
        KVSmartTypePart keyPart = KVSmartTypePart::kNone;
        std::string key;
    };
    Parsed mParsed;

    // The rest GetShownRest last answered while matching, and the state it answered for: the text
    // and its selection, the session, the lists and the rows. The same state answers the same
    // rest without reading the paragraph again.
    struct ShownRestState {
        const KVSPText* text = nullptr;
        std::uint64_t changes = 0;
        KVGenericRange<int> selection{-1, -1};
        KVElementTypeID type = KVElementTypes::kInvalid;
        KVSmartTypePart part = KVSmartTypePart::kNone;
        std::string key;
        std::uint64_t lists = 0;
        const KVSmartTypeWindow* window = nullptr;
        int reloads = -1;
        int row = -1;
        bool visible = false;
        friend bool operator==(const ShownRestState&, const ShownRestState&) = default;
    };
    struct KeptShownRest {
        bool kept = false;
        ShownRestState state;
        KVSmartTypeShownRest rest;
    };
    mutable KeptShownRest mShownRest;
    std::size_t mTypedOn = 0;
    // The state a rest is answered for, as it is now.
    ShownRestState ShownRestStateNow() const;
    void KeepShownRest(const KVSmartTypeShownRest& rest) const;
    // A letter or digit typed at the end of a cue's name of letters and digits that is the first
    // of the rest shown before the key: the name is the one before and that letter, the row offered
    // is the same and so are the rows, and the rest is the one before without the letter. Follows
    // the key so, without parsing the paragraph; false, changing nothing, for any other key.
    bool ContinueTypedOn(const KVKey& key, const ReadParagraph& read, bool keyEditNoted);

    std::weak_ptr<KVFolioText> mListsOwner;
    const KVSPText* mListsText = nullptr;
    std::unique_ptr<KVSmartTypeLists> mLists;
};
