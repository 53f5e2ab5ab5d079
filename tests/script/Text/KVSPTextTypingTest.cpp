/*
 * Sends keys, macros and mouse clicks to the text of a script and compares the paragraphs, caret,
 * beeps, undo steps or hook calls that result. A typical test fills the script with paragraphs,
 * places the caret by paragraph and offset, passes a key event to CharTyped or a macro to
 * ApplyMacro, and reads the script back as a list of paragraphs. Key behaviour is mostly held in
 * tables, so a new rule is usually a new row. The user liaison, the alert presenter and the smart
 * typing hooks are installed globally: SetUp swaps in recorders that write to members of the
 * fixture, and TearDown must take them out while those members still exist.
 */
#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "platform/Events/KMKeyTranslator.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Typing/KVSmartTypeHooks.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "script/Typing/KVTextMouseEvent.h"
#include "script/Typing/KVTypedCharacterHandler.h"
#include "tests/FolioText/support/FTAppPreferencesStore.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCKeys.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::FillParagraphs;
using ScriptTesting::ParagraphsOf;
using ScriptTesting::ParagraphStarts;
using ScriptTesting::SCParagraph;
using ScriptTesting::SCScriptFixture;
using Paragraphs = std::vector<SCParagraph>;
namespace Types = KVElementTypes;
// Short names for the tables below. kCue is the Character element and kLine the Dialogue element,
// so failure output that names an element can differ from the name used in a row.
constexpr KVElementTypeID kHeading = Types::kSceneHeading;
constexpr KVElementTypeID kAction = Types::kAction;
constexpr KVElementTypeID kCue = Types::kCharacter;
constexpr KVElementTypeID kParen = Types::kParenthetical;
constexpr KVElementTypeID kLine = Types::kDialogue;
constexpr KVElementTypeID kTransition = Types::kTransition;

// What the text asked of the user.
struct LiaisonLog {
    // Counted since the log was last replaced. The table test assigns a new log before each row,
    // so one row's beep cannot be charged to the next.
    int beeps = 0;
    std::vector<std::string> shown;
    int hidden = 0;
};

class RecordingLiaison : public KVUserLiason {
public:
    // Keeps a reference to the log and not a copy, so the fixture reads the counts directly. The
    // log must outlive this object, and a test resets it by assigning to it in place, which leaves
    // the reference valid.
    explicit RecordingLiaison(LiaisonLog& log) : mLog(log) {}
    void Beep() override { ++mLog.beeps; }
    void ShowPendingMacroPrompt(const KVString& text, const KVGenericPoint<int>&) override {
        mLog.shown.push_back(text.ToStdString());
    }
    void HidePendingMacroPrompt() override { ++mLog.hidden; }

private:
    LiaisonLog& mLog;
};

using Key = ScriptTesting::SCKey;

// After the key code and the character, a Key takes its modifiers in the order Command, Option,
// Shift. kShiftReturn therefore writes two false values to reach Shift, and a character key
// without modifiers needs only its first two values.
constexpr Key kReturn{KVKey::kEnter};
constexpr Key kShiftReturn{KVKey::kEnter, 0, false, false, true};
// kDelete removes backwards from the caret and kFwdDelete forwards. From the end of "BOB",
// kFwdDelete would join the next paragraph, while kDelete takes the second B.
constexpr Key kDelete{KVKey::kDelete};
constexpr Key kFwdDelete{KVKey::kFwdDelete};
constexpr Key kPeriod{KVKey::kCharacterKey, U'.'};
constexpr Key kColon{KVKey::kCharacterKey, U':'};
// The default Action shortcut.
constexpr Key kActionShortcut{KVKey::kCharacterKey, U'2', true};
// Option added to the same shortcut changes what happens inside dialogue: the whole paragraph is
// retyped in place, where the plain shortcut splits it at the caret.
constexpr Key kActionRetype{KVKey::kCharacterKey, U'2', true, true};

// A paragraph after every paragraph a row edits, for the rows played in the middle of the text.
const SCParagraph kLastParagraph{"FADE OUT.", kTransition};

// Where a row's paragraphs stand: before another paragraph, or at the very end of the text.
enum class RowPlace { kInTheMiddle, kAtTheEnd };

// Takes the list by value because it appends to its own copy; the row's list stays unchanged and
// can be used again for the other place. With kAtTheEnd nothing is added, so the row's last
// paragraph is also the last of the text.
Paragraphs WithLastParagraph(Paragraphs paragraphs, RowPlace place = RowPlace::kInTheMiddle) {
    if (place == RowPlace::kInTheMiddle) paragraphs.push_back(kLastParagraph);
    return paragraphs;
}

// A caret as paragraph index and offset inside that paragraph.
struct Caret {
    // Zero-based. {1, 6} in "BOB", "Hello there" is the position just before "there".
    int paragraph;
    int offset;
};

struct KeyCase {
    const char* name;
    // Before and after are written without the closing paragraph that the test may append. Carets
    // are not affected by it, since it follows the row's paragraphs and moves none of their
    // starts.
    Paragraphs before;
    Caret caret;
    Key key;
    Paragraphs after;
    Caret caretAfter;
    // A refused key is expected to beep once and to leave both paragraphs and caret alone. Rows
    // that change the text expect 0.
    int beeps;
};

class KVSPTextTypingTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        // The base fixture goes first because it opens the script the tests work on. The recorders
        // come after it, and TearDown removes them before the base class closes down.
        SCOpenScriptFixture::SetUp();
        KVUserLiason::SetInstance(std::make_unique<RecordingLiaison>(mLiaison));
        // The lambda captures this, so the previous presenter is kept and has to be restored in
        // TearDown; otherwise a later alert would call into a destroyed fixture. Returning 0
        // answers the alert at once, so no test waits for a user.
        mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return 0;
        });
    }
    void TearDown() override {
        KVDialogUtils::SetPresenter(mPreviousPresenter);
        KVUserLiason::Reset();
        SCOpenScriptFixture::TearDown();
    }

    // Turns a paragraph and offset into an offset in the whole text, where a paragraph break takes
    // one position. For "BOB", "Hello there" and {1, 6}, the second paragraph starts at 3 + 1 = 4,
    // which gives 10. The caret's paragraph must exist in the list passed in, as the index is not
    // checked.
    int OffsetOf(const Paragraphs& paragraphs, Caret caret) {
        return ParagraphStarts(paragraphs)[caret.paragraph] + caret.offset;
    }
    // Replaces the script's paragraphs and then sets the selection, in that order, because the
    // offset is worked out for the new paragraphs. A length of 0 leaves a plain caret; a longer
    // one selects forward from the caret and may run across paragraph breaks.
    void Fill(const Paragraphs& paragraphs, Caret caret, int length = 0) {
        FillParagraphs(*mScript, paragraphs);
        const int offset = OffsetOf(paragraphs, caret);
        mText->SetSelection(KVRangeSpec(offset, offset + length), KVFolioText::CaretDisplay::kShown);
    }
    // Drops the event after use. Tests that check whether the key was marked as handled build
    // their own event instead.
    void Press(const Key& key) {
        KVKeyEvent event = key.MakeEvent();
        mText->CharTyped(event);
    }
    // The start of the selection, which is the caret position only while nothing is selected.
    int Caret() { return mText->GetSelection().start; }
    // Dereferences the result of the lookup without a check, so the type must be one the script
    // defines.
    const KVElement& ElementOf(KVElementTypeID type) { return *mScript->GetElements().FindByType(type); }

    LiaisonLog mLiaison;
    std::vector<std::string> mAlerts;
    KVDialogUtils::Presenter mPreviousPresenter;
};

// Rows that belong together fix the limits of a rule. A colon turns "CUT TO" (6 characters) into a
// transition, but neither "GO TO" (5) nor "SMASH CUT BACK TO" (17), and it does nothing of the
// kind in dialogue. A colon after "FADE IN" keeps the element yet still opens a scene heading. The
// Action shortcut inside "Hello there" leaves "Hello " to BOB, opens an empty Action paragraph
// with the caret in it, and repeats the cue before "there" so that the rest still has a speaker.
const KeyCase kKeyCases[] = {
    {"ReturnAtTheEndOpensTheFollowingElement",
     {{"BOB", kCue}},
     {0, 3},
     kReturn,
     {{"BOB", kCue}, {"", kLine}},
     {1, 0},
     0},
    {"ReturnBeforeTheClosingParenthesis",
     {{"BOB", kCue}, {"(beat)", kParen}},
     {1, 5},
     kReturn,
     {{"BOB", kCue}, {"(beat)", kParen}, {"", kLine}},
     {2, 0},
     0},
    {"ReturnOnTrailingSpaces",
     {{"He runs.  ", kAction}},
     {0, 8},
     kReturn,
     {{"He runs.  ", kAction}, {"", kAction}},
     {1, 0},
     0},
    {"ReturnInsideTextSplitsKeepingTheElement",
     {{"BOB", kCue}, {"Hello there", kLine}},
     {1, 6},
     kReturn,
     {{"BOB", kCue}, {"Hello ", kLine}, {"there", kLine}},
     {2, 0},
     0},
    {"ReturnInAnEmptyParagraphBeeps",
     {{"He runs.", kAction}, {"", kAction}},
     {1, 0},
     kReturn,
     {{"He runs.", kAction}, {"", kAction}},
     {1, 0},
     1},
    {"ShiftReturnBreaksTheLine",
     {{"Hello there", kLine}},
     {0, 5},
     kShiftReturn,
     {{"Hello\n there", kLine}},
     {0, 6},
     0},
    {"DeleteAfterACueIsRefused",
     {{"BOB", kCue}, {"Hello", kLine}},
     {1, 0},
     kDelete,
     {{"BOB", kCue}, {"Hello", kLine}},
     {1, 0},
     1},
    {"DeleteAfterAnEmptyParagraphDeletes",
     {{"", kAction}, {"Hello", kLine}},
     {1, 0},
     kDelete,
     {{"Hello", kLine}},
     {0, 0},
     0},
    {"ForwardDeleteBeforeDialogueIsRefused",
     {{"BOB", kCue}, {"Hello", kLine}},
     {0, 3},
     kFwdDelete,
     {{"BOB", kCue}, {"Hello", kLine}},
     {0, 3},
     1},
    {"DeleteInsideEmptyParenthesesRemovesTheParagraph",
     {{"BOB", kCue}, {"()", kParen}, {"Hello", kLine}},
     {1, 1},
     kDelete,
     {{"BOB", kCue}, {"Hello", kLine}},
     {0, 3},
     0},
    {"ElementShortcutInDialogueRepeatsTheSpeaker",
     {{"BOB", kCue}, {"Hello there", kLine}},
     {1, 6},
     kActionShortcut,
     {{"BOB", kCue}, {"Hello ", kLine}, {"", kAction}, {"BOB", kCue}, {"there", kLine}},
     {2, 0},
     0},
    {"ElementShortcutWithOptionRetypes",
     {{"BOB", kCue}, {"Hello there", kLine}},
     {1, 6},
     kActionRetype,
     {{"BOB", kCue}, {"Hello there", kAction}},
     {1, 6},
     0},
    {"ElementShortcutInAnEmptyParagraphRetypesIt",
     {{"He runs.", kAction}, {"", kLine}},
     {1, 0},
     kActionShortcut,
     {{"He runs.", kAction}, {"", kAction}},
     {1, 0},
     0},
    {"PeriodAfterIntMakesASceneHeading",
     {{"int", kAction}},
     {0, 3},
     kPeriod,
     {{"int.", kHeading}},
     {0, 4},
     0},
    {"PeriodAfterInteriorDoesNot",
     {{"INTERIOR", kAction}},
     {0, 8},
     kPeriod,
     {{"INTERIOR.", kAction}},
     {0, 9},
     0},
    {"ColonAfterIntExtMakesASceneHeading",
     {{"I/E", kAction}},
     {0, 3},
     kColon,
     {{"I/E:", kHeading}},
     {0, 4},
     0},
    {"ColonAfterCutToMakesATransition",
     {{"CUT TO", kAction}},
     {0, 6},
     kColon,
     {{"CUT TO:", kTransition}, {"", kHeading}},
     {1, 0},
     0},
    {"PeriodAfterCutToDoesNot", {{"CUT TO", kAction}}, {0, 6}, kPeriod, {{"CUT TO.", kAction}}, {0, 7}, 0},
    {"ColonAfterFadeInStaysAction",
     {{"FADE IN", kAction}},
     {0, 7},
     kColon,
     {{"FADE IN:", kAction}, {"", kHeading}},
     {1, 0},
     0},
    {"ColonAfterSeventeenCharactersDoesNot",
     {{"SMASH CUT BACK TO", kAction}},
     {0, 17},
     kColon,
     {{"SMASH CUT BACK TO:", kAction}},
     {0, 18},
     0},
    {"ColonAfterFiveCharactersDoesNot",
     {{"GO TO", kAction}},
     {0, 5},
     kColon,
     {{"GO TO:", kAction}},
     {0, 6},
     0},
    {"ColonInDialogueDoesNot", {{"CUT TO", kLine}}, {0, 6}, kColon, {{"CUT TO:", kLine}}, {0, 7}, 0},
};

// Every row also at the very end of the text, where the empty paragraph a key leaves once took the
// element of the paragraph before it (Return after a cue opened another cue).
TEST_F(KVSPTextTypingTest, KeysChangeTheParagraphsAndUndoRevertsThem) {
    for (const RowPlace place : {RowPlace::kInTheMiddle, RowPlace::kAtTheEnd}) {
        for (const KeyCase& row : kKeyCases) {
            SCOPED_TRACE(std::string(row.name) + (place == RowPlace::kAtTheEnd ? " at the end" : ""));
            mLiaison = LiaisonLog();
            Fill(WithLastParagraph(row.before, place), row.caret);
            const Paragraphs before = ParagraphsOf(*mScript);
            // Checks the starting point before the key is pressed. If filling gave other
            // paragraphs, a comparison after the key would mean nothing. ASSERT leaves the whole
            // test function, so the remaining rows are not run either.
            ASSERT_EQ(before, WithLastParagraph(row.before, place));
            // Taken after filling, so that the undo loop below goes back only over what the key
            // recorded and never over the filling itself. The loop allows for a key that records
            // several steps, and for a refused key that records none.
            const std::size_t undoSteps = mDocument->GetUndoCount();
            Press(row.key);
            EXPECT_EQ(ParagraphsOf(*mScript), WithLastParagraph(row.after, place));
            EXPECT_EQ(Caret(), OffsetOf(row.after, row.caretAfter));
            EXPECT_EQ(mLiaison.beeps, row.beeps);
            while (mDocument->GetUndoCount() > undoSteps) mDocument->Undo();
            // Compares elements as well as text, so an undo that brings back the characters but
            // leaves a paragraph retyped fails here.
            EXPECT_EQ(ParagraphsOf(*mScript), before);
        }
    }
}

struct JoinCase {
    const char* name;
    Paragraphs before;
    Caret caret;
    // Number of positions selected from the caret on, 0 for a plain caret. The 9 in the first row
    // covers the 8 characters of "He runs." and its paragraph break, so the paragraph disappears
    // completely and BOB has to keep its own element.
    int selected;
    Key key;
    Paragraphs after;
};

// A Delete that joined paragraphs of two elements took two undo steps, the first of which left
// the joined paragraph; at the end of the text the empty last paragraph lost its element for good.
TEST_F(KVSPTextTypingTest, OneUndoGivesTheParagraphsAJoiningDeleteTookTheirElementsBack) {
    const JoinCase cases[] = {
        {"WholeParagraphBeforeACue",
         {{"He runs.", kAction}, {"BOB", kCue}, {"Hello", kLine}},
         {0, 0},
         9,
         kDelete,
         {{"BOB", kCue}, {"Hello", kLine}}},
        {"EmptyParagraphBetweenACueAndDialogue",
         {{"BOB", kCue}, {"", kAction}, {"Hello", kLine}},
         {2, 0},
         0,
         kDelete,
         {{"BOB", kCue}, {"Hello", kLine}}},
        {"DeleteIntoTheEmptyLastParagraph",
         {{"BOB", kCue}, {"", kLine}},
         {1, 0},
         0,
         kDelete,
         {{"BOB", kCue}}},
        {"ForwardDeleteOfTheEmptyLastParagraph",
         {{"He runs.", kAction}, {"", kHeading}},
         {0, 8},
         0,
         kFwdDelete,
         {{"He runs.", kAction}}},
    };
    for (const JoinCase& row : cases) {
        SCOPED_TRACE(row.name);
        Fill(row.before, row.caret, row.selected);
        // Empties the undo history after filling, so that the count below is exactly the number of
        // steps the key made.
        mDocument->ClearAll();
        Press(row.key);
        EXPECT_EQ(ParagraphsOf(*mScript), row.after);
        // One step is the point of this test: with two, a single Undo would stop halfway, at a
        // joined paragraph with the wrong element.
        EXPECT_EQ(mDocument->GetUndoCount(), 1u);
        mDocument->Undo();
        EXPECT_EQ(ParagraphsOf(*mScript), row.before);
        // Redo has to reach the same result as the key did, including the elements of the
        // paragraphs that remain.
        mDocument->Redo();
        EXPECT_EQ(ParagraphsOf(*mScript), row.after);
    }
}

// Deleting an empty paragraph of another element leaves the paragraph before it as it was.
TEST_F(KVSPTextTypingTest, DeletingAnEmptyParagraphKeepsTheOneBefore) {
    for (const Key& key : {kDelete, kFwdDelete}) {
        // Both keys remove the same paragraph break from opposite sides. "He runs." has 8
        // characters, so 8 is its end, where forward delete starts, and 9 is the start of the
        // empty paragraph, where Delete starts. Either way the caret ends at 8.
        const int caret = key.code == KVKey::kDelete ? 9 : 8;
        Fill({{"He runs.", kAction}, {"", kLine}, kLastParagraph}, {0, caret});
        Press(key);
        EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"He runs.", kAction}, kLastParagraph}));
        EXPECT_EQ(Caret(), 8);
    }
}

// An empty dialogue paragraph with alternate lines is not deleted into the cue before it.
TEST_F(KVSPTextTypingTest, DeleteKeepsAnEmptyParagraphWithAlternates) {
    Fill({{"BOB", kCue}, {"", kLine}, kLastParagraph}, {1, 0});
    KVSPParagraphRun run;
    run.AddAltID(7);
    // Offset 4 is the start of the empty dialogue paragraph: 3 characters of "BOB" and one break.
    // The cast is not checked at run time, so the text's manager must really be a
    // KVSPParagraphDataMgr.
    static_cast<KVSPParagraphDataMgr*>(mText->GetParagraphDataMgr())->SetRunAt(run, 4);
    Press(kDelete);
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"BOB", kCue}, {"", kLine}, kLastParagraph}));
    EXPECT_EQ(mLiaison.beeps, 1);
}

// Being ignored means three things here: the event counts as handled, so it is not passed on; the
// paragraphs stay as they were; and there is no beep. The caret stands in an empty paragraph on
// purpose, since Return would beep there in a text that can be edited.
TEST_F(KVSPTextTypingTest, AReadOnlyTextIgnoresEveryKey) {
    for (const Key& key : {kReturn, kDelete, kActionShortcut, kPeriod, Key{KVKey::kCharacterKey, U'x'}}) {
        Fill({{"int", kAction}, {"", kAction}}, {1, 0});
        mText->SetReadOnly(true);
        KVKeyEvent event = key.MakeEvent();
        mText->CharTyped(event);
        EXPECT_TRUE(event.IsHandled());
        EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"int", kAction}, {"", kAction}}));
        EXPECT_EQ(mLiaison.beeps, 0);
        // Lifted again at the end of each pass, so that the next key starts with an editable text
        // to fill.
        mText->SetReadOnly(false);
    }
}

// Complements the table row in which "FADE IN:" stays Action: the paragraph keeps its element,
// while its characters take the font style of the transition element. The first character is
// checked as a sample.
TEST_F(KVSPTextTypingTest, FadeInTakesTheTransitionStyle) {
    Fill({{"FADE IN", kAction}}, {0, 7});
    Press(kColon);
    const std::int32_t style = ElementOf(kTransition).GetFontSpec().GetStyle();
    EXPECT_EQ(mText->GetFontDesc(KVRangeSpec(0, 1)).GetStyle(), style);
}

// Keys as the view receives them from Qt: Ctrl is Command, so Ctrl+2 is the Action shortcut.
TEST_F(KVSPTextTypingTest, QtKeyEventsReachTheKeyHandlers) {
    struct QtCase {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        Paragraphs after;
    };
    const QtCase cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r", {{"BOB", kCue}, {"", kLine}, kLastParagraph}},
        {"KeypadEnter",
         Qt::Key_Enter,
         Qt::KeypadModifier,
         "\r",
         {{"BOB", kCue}, {"", kLine}, kLastParagraph}},
        {"CtrlDigit", Qt::Key_2, Qt::ControlModifier, "2", {{"BOB", kCue}, {"", kAction}, kLastParagraph}},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", {{"BO", kCue}, kLastParagraph}},
    };
    for (const QtCase& row : cases) {
        SCOPED_TRACE(row.name);
        Fill({{"BOB", kCue}, kLastParagraph}, {0, 3});
        // Built by hand to go through the translator, which the other tests bypass. The rows show
        // that keypad Enter works like Return although it carries a modifier of its own, and that
        // Backspace arrives as the key that deletes backwards.
        const QKeyEvent qtEvent(QEvent::KeyPress, row.qtKey, row.modifiers, QString::fromUtf8(row.text));
        KVKeyEvent event = KMKeyTranslator::TranslateKeyEvent(qtEvent);
        mText->CharTyped(event);
        EXPECT_EQ(ParagraphsOf(*mScript), row.after);
    }
}

// A key without a name is nobody's shortcut, not that of an element without one.
TEST_F(KVSPTextTypingTest, AKeyWithoutANameIsNoElementShortcut) {
    mScript->GetElements().GetElements()[mScript->GetElements().IndexOfType(kAction)].SetShortcut("");
    Fill({{"BOB", kCue}, kLastParagraph}, {0, 3});
    KVKeyEvent event(true, false, false, 0, KVKey::MakeCharacterKey("", 0));
    mText->CharTyped(event);
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"BOB", kCue}, kLastParagraph}));
}

// ---- Macros ------------------------------------------------------------------------------

struct MacroCase {
    const char* trigger;
    const char* text;
    // Chooses a cue instead of an Action paragraph. The stored text itself is then in capitals,
    // even for the trigger "int", so the paragraph's style outweighs the case of the trigger.
    bool allCapsParagraph;
    const char* typed;
};

// The trigger's case decides how the text is typed. "Int" raises the first letter, "INT" raises
// all letters, and "int" or the mixed "iNT" leave the text as it is. "Interior X" after "Int"
// comes out unchanged, so the rest of the text is not lowered.
TEST_F(KVSPTextTypingTest, SmartReplaceFollowsTheTriggersCase) {
    const MacroCase cases[] = {
        {"Int", "interior", false, "Interior"},     {"INT", "interior", false, "INTERIOR"},
        {"int", "interior", false, "interior"},     {"", "interior", false, "interior"},
        {"Int", "Interior X", false, "Interior X"}, {"iNT", "interior", false, "interior"},
        {"int", "interior", true, "INTERIOR"},
    };
    for (const MacroCase& row : cases) {
        SCOPED_TRACE(std::string(row.trigger) + " / " + row.text);
        // Character paragraphs are in capitals by their style.
        const KVElementTypeID type = row.allCapsParagraph ? kCue : kAction;
        Fill({{"He said ", type}}, {0, 8});
        const KVMacroObject macro("m", row.text, "", "");
        mText->ApplyMacro(macro, KVString(row.trigger));
        EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{std::string("He said ") + row.typed, type}}));
    }
}

TEST_F(KVSPTextTypingTest, SmartReplaceDoesNotDoubleASpace) {
    Fill(WithLastParagraph({{"EXT. HOUSE ", kHeading}}), {0, 11});
    // The text before the caret ends with a space and the macro starts with one, so only one is
    // kept. The last two arguments name the element for the macro's text and the element of the
    // paragraph opened after it.
    mText->ApplyMacro(KVMacroObject("DAY", " - DAY", "Scene Heading", "Action"), KVString());
    EXPECT_EQ(ParagraphsOf(*mScript), WithLastParagraph({{"EXT. HOUSE - DAY", kHeading}, {"", kAction}}));
    // "EXT. HOUSE - DAY" has 16 characters, and the break after it puts the start of the new
    // Action paragraph at 17. Had the space been doubled, the caret would be at 18.
    EXPECT_EQ(Caret(), 17);
}

TEST_F(KVSPTextTypingTest, AMacroOfAnotherElementOpensItsParagraphAsOneUndoStep) {
    // The caret stands inside "He runs.", after 3 characters. The macro's paragraph goes after the
    // whole paragraph and does not split it at the caret.
    Fill(WithLastParagraph({{"He runs.", kAction}}), {0, 3});
    const std::size_t undoSteps = mDocument->GetUndoCount();
    mText->ApplyMacro(KVMacroObject("CUTTO", "CUT TO:", "Transition", "Scene Heading"), KVString());
    EXPECT_EQ(ParagraphsOf(*mScript),
              WithLastParagraph({{"He runs.", kAction}, {"CUT TO:", kTransition}, {"", kHeading}}));
    // Inserting the text, setting its element and opening the next paragraph must count as one
    // step, so that the single Undo below removes all of it.
    EXPECT_EQ(mDocument->GetUndoCount(), undoSteps + 1);
    mDocument->Undo();
    EXPECT_EQ(ParagraphsOf(*mScript), WithLastParagraph({{"He runs.", kAction}}));
}

// ---- Automatic capitalisation ----------------------------------------------------------

// Keys typed into an empty Action paragraph, "\r" standing for Return, with the application's
// capitalise preference on and off. Before, a screenplay never capitalised.
TEST_F(KVSPTextTypingTest, ThePreferenceCapitalisesParagraphAndSentenceStarts) {
    struct Case {
        const char* typed;
        Paragraphs on;
        Paragraphs off;
    };
    const Case cases[] = {
        {"she runs.", {{"She runs.", kAction}}, {{"she runs.", kAction}}},
        {"she runs.\rhe walks.",
         {{"She runs.", kAction}, {"He walks.", kAction}},
         {{"she runs.", kAction}, {"he walks.", kAction}}},
        {"she runs. he walks!  it rains",
         {{"She runs. He walks!  It rains", kAction}},
         {{"she runs. he walks!  it rains", kAction}}},
        // Two periods end no sentence; a Return after a space still opens a paragraph.
        {"she runs.. he walks. \rit rains",
         {{"She runs.. he walks. ", kAction}, {"It rains", kAction}},
         {{"she runs.. he walks. ", kAction}, {"it rains", kAction}}},
    };
    for (const bool capitalize : {true, false}) {
        // A fresh store for each pass, while the text is the one made in SetUp. Its answers must
        // follow the preference as it is now, not as it was when the text was created.
        FolioTesting::FTAppPreferencesStore preferences;
        preferences.StoreRecord(capitalize);
        EXPECT_EQ(capitalize, mText->IsAutoCapitalizeEnabled());
        EXPECT_EQ(capitalize, mText->IsAutoCapitalize());
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.typed) + (capitalize ? ", on" : ", off"));
            Fill(WithLastParagraph({{"", kAction}}), {0, 0});
            // Types one key at a time, since capitals depend on what stands before the caret at
            // that moment. Each character is widened to a code point by itself, so the typed
            // strings must stay plain ASCII.
            for (const char* c = test.typed; *c != '\0'; ++c)
                Press(*c == '\r' ? kReturn : Key{KVKey::kCharacterKey, static_cast<char32_t>(*c)});
            EXPECT_EQ(ParagraphsOf(*mScript), WithLastParagraph(capitalize ? test.on : test.off));
        }
    }
}

TEST_F(KVSPTextTypingTest, AnEmptyMacroDoesNothing) {
    Fill({{"He runs.", kAction}}, {0, 3});
    const std::size_t undoSteps = mDocument->GetUndoCount();
    mText->ApplyMacro(KVMacroObject("", "", "Transition", "Scene Heading"), KVString());
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"He runs.", kAction}}));
    // Unchanged paragraphs alone would not show a step that does nothing but still takes up an
    // Undo, so the count is compared too.
    EXPECT_EQ(mDocument->GetUndoCount(), undoSteps);
}

TEST_F(KVSPTextTypingTest, MacroShortcutKeysApplyTheMatchingMacro) {
    // Letters: Command with a digit is an element shortcut, tried first.
    KVMacroObject ext("EXT", "EXT. ", "Scene Heading", "");
    // The three digits before the key name are Shift, Command and Option, which is not the order
    // used in a Key. "011x" therefore matches Command+Option+X, and "111y" wants Shift as well.
    ext.SetShortcut("011x");
    KVMacroObject cut("CUTTO", "CUT TO:", "Transition", "Scene Heading");
    cut.SetShortcut("111y");
    // The macro that does not match comes first in the list, so the first key press also shows
    // that the search goes on past it.
    mText->GetMacros() = {cut, ext};
    Fill(WithLastParagraph({{"", kAction}}), {0, 0});
    Press(Key{KVKey::kCharacterKey, U'x', true, true});
    EXPECT_EQ(ParagraphsOf(*mScript), WithLastParagraph({{"EXT. ", kHeading}}));

    Fill(WithLastParagraph({{"", kAction}}), {0, 0});
    Press(Key{KVKey::kCharacterKey, U'y', true, true});
    EXPECT_EQ(ParagraphsOf(*mScript), WithLastParagraph({{"", kAction}})) << "Shift is required";
}

// The keys the text claims before any menu's key (Alt+letter, F10) are its element and macro
// shortcuts, and asking runs nothing.
TEST_F(KVSPTextTypingTest, TheTextClaimsItsElementAndMacroShortcutsOnly) {
    KVMacroObject phone("PHONE", "phone rings", "", "");
    phone.SetShortcut("001f");
    mText->GetMacros() = {phone};
    Fill(WithLastParagraph({{"", kAction}}), {0, 0});
    const Paragraphs before = ParagraphsOf(*mScript);
    struct Case {
        Key key;
        bool claimed;
    };
    for (const Case& c :
         {Case{Key{KVKey::kCharacterKey, U'f', false, true}, true},
          Case{Key{KVKey::kCharacterKey, U'e', false, true}, false}, Case{kActionShortcut, true},
          Case{Key{KVKey::kCharacterKey, U'f'}, false}, Case{Key{KVKey::kDelete, 0, true}, false}}) {
        const KVKeyEvent event = c.key.MakeEvent();
        // Asked with the event alone, before any typing. Option+F belongs to the macro and
        // Command+2 to the Action element. Option+E, a plain F and Command+Delete belong to
        // neither, although the text itself handles some of them when typed.
        EXPECT_EQ(c.claimed, mText->ClaimsShortcutKey(event)) << static_cast<int>(c.key.character);
    }
    EXPECT_EQ(before, ParagraphsOf(*mScript));
    Press(Key{KVKey::kCharacterKey, U'f', false, true});
    // The same key pressed for real runs the macro, which shows that the unchanged paragraphs
    // above come from asking only and not from a shortcut that does not work.
    EXPECT_EQ(ParagraphsOf(*mScript), WithLastParagraph({{"phone rings", kAction}}));
}

// Before, a macro naming the word modifier with Delete took the key from word deletion.
TEST_F(KVSPTextTypingTest, AMacroCannotTakeAnEditingKey) {
    KVMacroObject macro("GONE", "gone", "", "");
    macro.SetShortcut("010Delete");
    mText->GetMacros() = {macro};
    Fill(WithLastParagraph({{"He runs away", kAction}}), {0, 12});
    // Exactly the key that "010Delete" describes: Command and nothing else. Word deletion still
    // wins and removes "away", leaving the space before it.
    Press(Key{KVKey::kDelete, 0, true});
    EXPECT_EQ(ParagraphsOf(*mScript), WithLastParagraph({{"He runs ", kAction}}));
}

TEST_F(KVSPTextTypingTest, ReturnConfirmsThePendingMacro) {
    Fill({{"He said ty", kAction}}, {0, 10});
    // The range covers the trigger "ty", positions 8 to 10. Confirming replaces those two
    // characters with the macro's text, and Return is used up by it: no new paragraph opens.
    mText->SetPendingMacro(KVMacroObject("ty", "thank you", "", ""), {8, 10});
    Press(kReturn);
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"He said thank you", kAction}}));
    EXPECT_FALSE(mText->IsMacroPending());
    EXPECT_EQ(mLiaison.hidden, 1);
}

// A trigger range recorded before the text shrank is not deleted: nothing outside the text is
// touched and the macro still goes in.
TEST_F(KVSPTextTypingTest, AStalePendingRangeIsNotDeleted) {
    Fill({{"Hi", kAction}}, {0, 2});
    // The text has only 2 characters, so the range 40 to 50 lies completely outside it. The
    // macro's text is then inserted at the caret, after "Hi".
    mText->SetPendingMacro(KVMacroObject("ty", " there", "", ""), {40, 50});
    Press(kReturn);
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"Hi there", kAction}}));
}

class CountingHandler : public KVTypedCharacterHandler {
public:
    // Returning true uses the character up, so the text does not insert it; false lets typing go
    // on as usual. Both are needed by the test: "x" is passed on and "!" is kept back.
    bool HandleTypedCharacter(KVSPText&, char16_t character) override {
        characters.push_back(character);
        return character == u'!';
    }
    std::u16string characters;
};

TEST_F(KVSPTextTypingTest, TypedCharactersGoToTheMacroHandler) {
    // Shared, so the test can still read the recorded characters while the text holds the handler
    // too.
    const auto handler = std::make_shared<CountingHandler>();
    mText->SetMacroHandler(handler);
    Fill({{"Hi", kAction}}, {0, 2});
    Press(Key{KVKey::kCharacterKey, U'x'});
    Press(Key{KVKey::kCharacterKey, U'!'});
    EXPECT_EQ(handler->characters, u"x!");
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"Hix", kAction}})) << "a used character is not typed";
    mText->SetMacroHandler(nullptr);
}

// ---- Smart typing ------------------------------------------------------------------------

struct SmartTypeLog {
    std::vector<std::string> calls;
    // What HandleKey returns. True tells the text that smart typing has dealt with the key.
    bool takeKeys = false;
};

class RecordingSmartType : public KVSmartTypeHooks {
public:
    explicit RecordingSmartType(SmartTypeLog& log) : mLog(log) {}
    bool HandleKey(KVTextKeyEvent& event) override {
        const KVElement* element = event.GetElement();
        // Notes the element the key event reports, or "-" if it has none, so a test can check the
        // order of the calls and also where each key was typed.
        mLog.calls.push_back("key " + (element ? element->GetName() : std::string("-")));
        return mLog.takeKeys;
    }
    void HandleMouse(KVTextMouseEvent& event) override {
        mLog.calls.push_back("mouse " + std::to_string(event.GetElementType()));
    }
    void BeginParagraph(KVSPText&) override { mLog.calls.push_back("begin"); }
    void RefreshSession(KVSPText&) override { mLog.calls.push_back("refresh"); }

private:
    SmartTypeLog& mLog;
};

class KVSPTextSmartTypeTest : public KVSPTextTypingTest {
protected:
    void SetUp() override {
        KVSPTextTypingTest::SetUp();
        // Installed after the base SetUp and reset before the base TearDown. The hooks refer to
        // mSmartType, so they must be gone before the fixture is destroyed.
        KVSmartTypeHooks::SetInstance(std::make_unique<RecordingSmartType>(mSmartType));
    }
    void TearDown() override {
        KVSmartTypeHooks::Reset();
        KVSPTextTypingTest::TearDown();
    }
    SmartTypeLog mSmartType;
};

TEST_F(KVSPTextSmartTypeTest, OnlyAnActiveTextOffersKeysAndPresses) {
    Fill({{"BOB", kCue}, kLastParagraph}, {0, 3});
    Press(kReturn);
    mText->OnMouseClick(KVMouseEvent());
    // An inactive text offers neither the key nor the click to smart typing, but the paragraph
    // opened by Return is still announced.
    EXPECT_EQ(mSmartType.calls, (std::vector<std::string>{"begin"}));

    mSmartType.calls.clear();
    mText->SetActive(true);
    // Filled again because the first Return has changed the paragraphs. The exact list below also
    // shows that filling and activating the text make no call of their own.
    Fill({{"BOB", kCue}, kLastParagraph}, {0, 3});
    Press(kReturn);
    mText->OnMouseClick(KVMouseEvent());
    mText->OnEditingFinished();
    // The order matters: the key is offered while the caret is still in the cue, and the new
    // paragraph is announced only afterwards. The end of editing refreshes the session.
    EXPECT_EQ(mSmartType.calls, (std::vector<std::string>{"key Character", "begin", "mouse 7", "refresh"}));
}

TEST_F(KVSPTextSmartTypeTest, AKeySmartTypingTakesGoesNoFurther) {
    mText->SetActive(true);
    mSmartType.takeKeys = true;
    Fill({{"BOB", kCue}, kLastParagraph}, {0, 3});
    KVKeyEvent event = kReturn.MakeEvent();
    mText->CharTyped(event);
    // A key taken by smart typing must also be marked as handled, or whoever sent it could act on
    // it a second time. The unchanged paragraphs show that Return itself was not carried out.
    EXPECT_TRUE(event.IsHandled());
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"BOB", kCue}, kLastParagraph}));
}

}  // namespace
