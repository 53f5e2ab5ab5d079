/*
 * Checks which handler the script pane's factory picks for a key and what that handler does to the
 * script. Each test fills the script with typed paragraphs, puts the caret in one of them and asks
 * the factory for a handler; it then looks at the handler's type, its result, the paragraphs, the
 * caret or the calls made to smart typing. Smart typing and the keyboard's modifier state are
 * reached through static instances, so the fixture or a test installs its own object and TearDown
 * resets both. The smart typing object writes to a log owned by the fixture, whose flags also
 * steer its answers.
 */
#include "script/Panes/KVScriptPaneKeyHandlerFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVKeyboardState.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "FolioText/Keys/KVFolioKeyHandler.h"
#include "FolioText/Keys/KVNullKeyHandler.h"
#include "FolioText/Keys/KVTextCharacterKeyHandler.h"
#include "FolioText/Keys/KVWordNavigators.h"
#include "script/Panes/KVScriptPaneKeyHandler.h"
#include "script/Panes/KVScriptPaneTabKeyHandler.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Typing/KVSmartTypeHooks.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCKeys.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::FillParagraphs;
using ScriptTesting::ParagraphsOf;
using ScriptTesting::ParagraphStarts;
using ScriptTesting::SCParagraph;
using Paragraphs = std::vector<SCParagraph>;
using namespace ScriptTesting::ElementShorthands;

// What the script pane asked of smart typing; it takes the keys it is told to.
struct SmartTypeLog {
    // While this is set, arrow keys work on the list and the caret stays where it is.
    bool listShowing = false;
    // The answer HandleKey gives: true means smart typing took the key, so the pane must not type
    // it as well.
    bool takeKeys = false;
    // Calls in the order they came, such as "list DownArrow" or "accept". Tests compare the whole
    // vector, so an extra or repeated call fails as well as a missing one.
    std::vector<std::string> calls;
};

// Ownership of this object passes to KVSmartTypeHooks, so the tests reach it through the log. It
// keeps a reference to that log, which must therefore outlive it.
class RecordingSmartType : public KVSmartTypeHooks {
public:
    explicit RecordingSmartType(SmartTypeLog& log) : mLog(log) {}
    // The call is logged before the answer is given, so a key that was offered but not taken still
    // shows up.
    bool HandleKey(KVTextKeyEvent& event) override {
        mLog.calls.push_back("key " + event.GetKey().GetName());
        return mLog.takeKeys;
    }
    bool IsListShowing() const override { return mLog.listShowing; }
    void HandleListKey(KVTextKeyEvent& event) override {
        mLog.calls.push_back("list " + event.GetKey().GetName());
    }
    // The argument is not logged: a test can see that a match was accepted, but not with which
    // flag.
    void AcceptMatch(bool) override { mLog.calls.push_back("accept"); }
    void SelectSession(KVSPText&, KVElementTypeID type) override {
        mLog.calls.push_back("session " + std::to_string(type));
    }

private:
    SmartTypeLog& mLog;
};

// The modifier keys held now, as the test says.
class HeldModifiers : public KVKeyboardState {
public:
    explicit HeldModifiers(std::uint32_t flags) : mFlags(flags) {}
    std::uint32_t GetModifierFlags() const override { return mFlags; }

private:
    std::uint32_t mFlags;
};

using Key = ScriptTesting::SCKey;

constexpr Key kTab{KVKey::kTab};
// Differs from kTab in its last flag, Shift, which asks for the preceding element instead of the
// following one.
constexpr Key kShiftTab{KVKey::kTab, 0, false, false, true};
constexpr Key kReturn{KVKey::kEnter};

class KVScriptPaneKeysTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        // The base must be set up first, because the pane and the factory below are both built on
        // its mText.
        SCOpenScriptFixture::SetUp();
        KVSmartTypeHooks::SetInstance(std::make_unique<RecordingSmartType>(mSmartType));
        mPane = std::make_unique<FolioTesting::FTTestPane>(mText);
        mFactory = std::make_unique<KVScriptPaneKeyHandlerFactory>(
            std::make_unique<KMNavigationKeyHandlerFactory>(), mText);
    }
    void TearDown() override {
        // Taken down in reverse: the factory and the pane use the text, so they go before the base
        // fixture releases its part.
        mFactory.reset();
        mPane.reset();
        // The installed hooks refer to mSmartType, a member of this fixture, and must not stay
        // behind once the fixture is gone.
        KVSmartTypeHooks::Reset();
        // Done here and not in the test that sets the state, so held modifiers cannot leak into
        // the next test even if that one stops early.
        KVKeyboardState::Reset();
        SCOpenScriptFixture::TearDown();
    }
    void Fill(const Paragraphs& paragraphs, int paragraph, int offset) {
        FillParagraphs(*mScript, paragraphs);
        // The offset counts from the start of the chosen paragraph. For "BOB" and "Hi." the starts
        // are 0 and 4, as the paragraph break takes a position, so paragraph 1 with offset 3 puts
        // the caret at 7, after the full stop.
        const int caret = ParagraphStarts(paragraphs)[paragraph] + offset;
        mText->SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kShown);
    }
    // The choice depends on the text, the caret and the held modifiers at the time of the call, so
    // Fill has to come first and a handler should not be kept across another Fill.
    std::unique_ptr<KVKeyHandler> HandlerOf(const Key& key) {
        return mFactory->CreateKeyHandler(mPane.get(), key.MakeEvent());
    }
    bool Press(const Key& key) { return HandlerOf(key)->HandleKey(); }
    int Caret() { return mText->GetSelection().start; }

    SmartTypeLog mSmartType;
    std::unique_ptr<FolioTesting::FTTestPane> mPane;
    std::unique_ptr<KVScriptPaneKeyHandlerFactory> mFactory;
};

// One key press: the script before it, the caret as paragraph and offset, and the whole script
// expected after it. Comparing all paragraphs also catches a change to a neighbour.
struct TabCase {
    const char* name;
    Paragraphs before;
    int paragraph;
    int offset;
    Key key;
    Paragraphs after;
};

// An empty paragraph changes its own element, while one with text and the caret at its end gets a
// new paragraph after it. A new Parenthetical arrives with "()" already in it.
const TabCase kTabCases[] = {
    {"EmptyActionBecomesCharacter", {{"", A}}, 0, 0, kTab, {{"", C}}},
    {"EmptyActionBacksToSceneHeading", {{"", A}}, 0, 0, kShiftTab, {{"", SH}}},
    {"SceneHeadingOpensAction", {{"INT. HOUSE", SH}}, 0, 10, kTab, {{"INT. HOUSE", SH}, {"", A}}},
    {"SceneHeadingBacksToTransition", {{"INT. HOUSE", SH}}, 0, 10, kShiftTab, {{"INT. HOUSE", SH}, {"", T}}},
    {"ActionOpensAnotherAction", {{"He runs.", A}}, 0, 8, kTab, {{"He runs.", A}, {"", A}}},
    {"EmptyCharacterBecomesTransition", {{"", C}}, 0, 0, kTab, {{"", T}}},
    {"EmptyCharacterBacksToAction", {{"", C}}, 0, 0, kShiftTab, {{"", A}}},
    {"CharacterOpensParenthetical", {{"BOB", C}}, 0, 3, kTab, {{"BOB", C}, {"()", P}}},
    {"DialogueOpensParenthetical", {{"BOB", C}, {"Hi.", D}}, 1, 3, kTab, {{"BOB", C}, {"Hi.", D}, {"()", P}}},
    {"ParentheticalOpensDialogueBeforeItsClosingParenthesis",
     {{"BOB", C}, {"(beat)", P}},
     1,
     5,
     kTab,
     {{"BOB", C}, {"(beat)", P}, {"", D}}},
    // A Parenthetical of only "(" or "()" is empty: Tab changes its element.
    {"EmptyParenthesesBecomeDialogue", {{"BOB", C}, {"()", P}}, 1, 1, kTab, {{"BOB", C}, {"", D}}},
    {"OpenParenthesisBecomesDialogue", {{"BOB", C}, {"(", P}}, 1, 1, kTab, {{"BOB", C}, {"", D}}},
    {"EmptyTransitionBecomesSceneHeading", {{"", T}}, 0, 0, kTab, {{"", SH}}},
    {"EmptyTransitionBacksToCharacter", {{"", T}}, 0, 0, kShiftTab, {{"", C}}},
    {"EmptyGeneralStaysGeneral", {{"", G}}, 0, 0, kTab, {{"", G}}},
    // In the middle of a paragraph Tab does nothing.
    {"TabInsideAnActionDoesNothing", {{"He runs.", A}}, 0, 3, kTab, {{"He runs.", A}}},
};

TEST_F(KVScriptPaneKeysTest, TabGivesTheElementThatFollows) {
    for (const TabCase& c : kTabCases) {
        SCOPED_TRACE(c.name);
        Fill(c.before, c.paragraph, c.offset);
        // True is expected in every row, even for Tab inside an Action: there the key counts as
        // handled although the text stays as it was.
        EXPECT_TRUE(Press(c.key));
        EXPECT_EQ(c.after, ParagraphsOf(*mScript));
    }
}

TEST_F(KVScriptPaneKeysTest, TabIsOneUndoStep) {
    Fill({{"BOB", C}}, 0, 3);
    EXPECT_TRUE(Press(kTab));
    ASSERT_EQ((Paragraphs{{"BOB", C}, {"()", P}}), ParagraphsOf(*mScript));
    // Tab added a paragraph, gave it an element and put "()" in it; a single Undo must take all of
    // that back.
    mScript->GetUndoMgr()->Undo();
    EXPECT_EQ((Paragraphs{{"BOB", C}}), ParagraphsOf(*mScript));
}

TEST_F(KVScriptPaneKeysTest, ReturnCannotSplitARestrictedElement) {
    struct Case {
        Paragraphs paragraphs;
        int paragraph;
        int offset;
        // True when the factory must answer with the null handler, which is how Return is kept
        // from splitting the paragraph.
        bool blocked;
    };
    const Case cases[] = {
        {{{"BOB", C}}, 0, 1, true},
        {{{"INT. HOUSE", SH}}, 0, 4, true},
        {{{"CUT TO:", T}}, 0, 2, true},
        {{{"BOB", C}, {"(beat)", P}}, 1, 2, true},
        // At the start and at the end (the closing ")" counts as the end) Return passes.
        {{{"BOB", C}}, 0, 0, false},
        {{{"BOB", C}}, 0, 3, false},
        {{{"BOB", C}, {"(beat)", P}}, 1, 5, false},
        // "()" counts as empty, so Return inside it passes.
        {{{"BOB", C}, {"()", P}}, 1, 1, false},
        // Dialogue and Action split as usual.
        {{{"BOB", C}, {"Hello there", D}}, 1, 5, false},
        {{{"He runs.", A}}, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paragraphs.front().text + " at " + std::to_string(c.offset));
        Fill(c.paragraphs, c.paragraph, c.offset);
        const auto handler = HandlerOf(kReturn);
        // The type is compared exactly. A case that is not blocked only proves that some other
        // handler was chosen; its key is never run here.
        const bool isNull = typeid(*handler) == typeid(KVNullKeyHandler);
        EXPECT_EQ(c.blocked, isNull);
        if (c.blocked) {
            EXPECT_FALSE(handler->HandleKey());
            EXPECT_EQ(c.paragraphs, ParagraphsOf(*mScript));
        }
    }
}

TEST_F(KVScriptPaneKeysTest, ShiftTabIsRefusedInsideAnAction) {
    Fill({{"He runs.", A}}, 0, 3);
    // At the same caret, Tab gets the real handler and Shift+Tab the null one. The type_info that
    // typeid yields outlives the temporary handler, so comparing it is fine.
    EXPECT_EQ(typeid(KVScriptPaneTabKeyHandler), typeid(*HandlerOf(kTab)));
    EXPECT_EQ(typeid(KVNullKeyHandler), typeid(*HandlerOf(kShiftTab)));
    // Inside a Character even plain Tab is refused, unlike inside an Action.
    Fill({{"BOB", C}}, 0, 1);
    EXPECT_EQ(typeid(KVNullKeyHandler), typeid(*HandlerOf(kTab)));
}

// No list is showing and no modifiers are installed, so these are the plain choices. In particular
// ">" is ordinary text here, while with Control and Shift held it gets the alternates handler.
TEST_F(KVScriptPaneKeysTest, EachKeyGetsItsScriptPaneHandler) {
    Fill({{"He runs.", A}}, 0, 3);
    const struct {
        Key key;
        std::type_index handler;
    } cases[] = {
        {{KVKey::kRightArrow}, typeid(KVScriptPaneRightArrowKeyHandler)},
        {{KVKey::kLeftArrow}, typeid(KVScriptPaneLeftArrowKeyHandler)},
        {{KVKey::kLeftArrow, 0, true}, typeid(KVPreviousWordNavigator)},
        {{KVKey::kUpArrow}, typeid(KVScriptPaneNavKeyHandler)},
        {{KVKey::kPageDown}, typeid(KVScriptPaneNavKeyHandler)},
        {{KVKey::kEnd}, typeid(KVScriptPaneNavKeyHandler)},
        {{KVKey::kCharacterKey, U' '}, typeid(KVScriptPaneSpaceKeyHandler)},
        {{KVKey::kCharacterKey, U'x'}, typeid(KVTextCharacterKeyHandler)},
        {{KVKey::kCharacterKey, U'>'}, typeid(KVTextCharacterKeyHandler)},
        {kReturn, typeid(KVTextCharacterKeyHandler)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.MakeEvent().GetKey().GetName());
        EXPECT_EQ(c.handler, std::type_index(typeid(*HandlerOf(c.key))));
    }
}

TEST_F(KVScriptPaneKeysTest, ControlShiftAngleBracketsFlipAlternatesOnlyWhereThereAreSome) {
    KVKeyboardState::SetInstance(
        std::make_unique<HeldModifiers>(KVKeyboardState::kShift | KVKeyboardState::kControl));
    Fill({{"BOB", C}, {"Hi.", D}}, 1, 1);
    // The key itself carries Shift only; Control is known solely from the keyboard state installed
    // above.
    const Key greater{KVKey::kCharacterKey, U'>', false, false, true};
    const auto handler = HandlerOf(greater);
    EXPECT_EQ(typeid(KVScriptPaneNavAltsHandler), typeid(*handler));
    // The handler is chosen by the key alone. That this paragraph has no alternates shows only
    // when it runs: it returns false and changes nothing.
    EXPECT_FALSE(handler->HandleKey());
    EXPECT_EQ((Paragraphs{{"BOB", C}, {"Hi.", D}}), ParagraphsOf(*mScript));
}

TEST_F(KVScriptPaneKeysTest, SpaceInAnEmptyParagraphGoesToSmartTyping) {
    Fill({{"BOB", C}, {"()", P}}, 1, 1);
    mSmartType.takeKeys = true;
    EXPECT_TRUE(Press({KVKey::kCharacterKey, U' '}));
    // The name of the space key is a space itself, hence two spaces: one from the "key " prefix
    // and one from the name.
    EXPECT_EQ(std::vector<std::string>{"key  "}, mSmartType.calls);
    EXPECT_EQ((Paragraphs{{"BOB", C}, {"()", P}}), ParagraphsOf(*mScript));
    // In a paragraph with text the space is typed.
    mSmartType.calls.clear();
    mSmartType.takeKeys = false;
    Fill({{"He runs.", A}}, 0, 2);
    EXPECT_TRUE(Press({KVKey::kCharacterKey, U' '}));
    // The caret stood at 2, just before the existing space, so the typed one makes two.
    EXPECT_EQ((Paragraphs{{"He  runs.", A}}), ParagraphsOf(*mScript));
}

TEST_F(KVScriptPaneKeysTest, NavigationKeysMoveInAShowingList) {
    Fill({{"He runs.", A}}, 0, 3);
    mSmartType.listShowing = true;
    // Down is passed on to the list, whereas Right accepts the match. Neither may move the caret
    // from 3.
    EXPECT_TRUE(Press({KVKey::kDownArrow}));
    EXPECT_TRUE(Press({KVKey::kRightArrow}));
    EXPECT_EQ((std::vector<std::string>{"list DownArrow", "accept"}), mSmartType.calls);
    EXPECT_EQ(3, Caret());
    // Without the list, the session is picked and the caret moves.
    mSmartType.listShowing = false;
    mSmartType.calls.clear();
    EXPECT_TRUE(Press({KVKey::kRightArrow}));
    EXPECT_EQ(std::vector<std::string>{"session " + std::to_string(A)}, mSmartType.calls);
    EXPECT_EQ(4, Caret());
}

}  // namespace
