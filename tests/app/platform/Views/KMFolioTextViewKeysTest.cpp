// Keys and input-method text typed into the Qt text view over the stand-in's new screenplay,
// end to end: each step is checked for the text, the paragraphs' elements and the selection.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "platform/Fonts/KMLanguageUtils.h"
#include "script/Document/KVSPDocument.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using Paragraphs = std::vector<ScriptTesting::SCParagraph>;
using Range = KVGenericRange<int>;

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// One step typed into the view: the characters, or else the key with its modifiers, and what the
// text holds afterwards.
struct Step {
    const char* typed;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Paragraphs after;
    Range selection;
};

class EnglishKeyboard : public KMLanguageUtils {
public:
    int GetKeyboardLanguage() override { return KVLanguageUtils::kEnglish; }
};

class KMFolioTextViewKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sentence rules of whole phrases follow an English keyboard.
        KVAbstractSingleton<KMLanguageUtils>::SetInstance(std::make_unique<EnglishKeyboard>());
        mShell.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mShell.GetWindow()));
        mShell.GetWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mShell.GetWindow()));
        ASSERT_TRUE(View().hasFocus());
    }
    void TearDown() override {
        if (mPreferences) KVPreferencesFactory::Reset();
        KVAbstractSingleton<KMLanguageUtils>::Reset();
    }

    KMFolioTextView& View() { return mShell.GetView(); }
    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    Paragraphs ParagraphsNow() { return ScriptTesting::ParagraphsOf(*mShell.GetDocument().GetScript()); }
    Range Selection() { return Text().GetRange(KVSelectionRangeSpec()); }

    void SetMimicWord(bool on) {
        if (!mPreferences) {
            mPreferences = std::make_shared<kvtest::BoolPreferencesFactory::Values>();
            KVPreferencesFactory::SetInstance(
                std::make_unique<kvtest::BoolPreferencesFactory>("test.keys", mPreferences));
        }
        (*mPreferences)[KMNavigationKeyHandlerFactory::kNavigationKeysMimicWord] = on;
    }

    void Run(const Step& step) {
        if (step.typed)
            QTest::keyClicks(&View(), QString::fromUtf8(step.typed));
        else
            QTest::keyClick(&View(), step.key, step.modifiers);
    }

    void RunSteps(const std::vector<Step>& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i) +
                         (steps[i].typed ? std::string(" typing ") + steps[i].typed : ""));
            Run(steps[i]);
            EXPECT_EQ(steps[i].after, ParagraphsNow());
            EXPECT_EQ(steps[i].selection, Selection());
        }
    }

    // Sends a commit of the input method with its replacement range.
    void Commit(const QString& text, int replacementStart = 0, int replacementLength = 0) {
        QInputMethodEvent event;
        event.setCommitString(text, replacementStart, replacementLength);
        QCoreApplication::sendEvent(&View(), &event);
    }

    apptest::StandInShell mShell;
    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mPreferences;
};

Step Typed(const char* text, Paragraphs after, Range selection) {
    return {text, Qt::Key_unknown, kNone, std::move(after), selection};
}

Step Key(Qt::Key key, Qt::KeyboardModifiers modifiers, Paragraphs after, Range selection) {
    return {nullptr, key, modifiers, std::move(after), selection};
}

TEST_F(KMFolioTextViewKeysTest, ReturnAndTabFollowTheElementsOfAScene) {
    RunSteps({
        Typed("INT. HOUSE - DAY", {{"INT. HOUSE - DAY", SH}}, {16, 16}),
        Key(Qt::Key_Return, kNone, {{"INT. HOUSE - DAY", SH}, {"", A}}, {17, 17}),
        Typed("Bob runs in.", {{"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}}, {29, 29}),
        Key(Qt::Key_Return, kNone, {{"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}, {"", A}}, {30, 30}),
        Key(Qt::Key_Tab, kNone, {{"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}, {"", C}}, {30, 30}),
        Typed("BOB", {{"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}, {"BOB", C}}, {33, 33}),
        Key(Qt::Key_Return, kNone, {{"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}, {"BOB", C}, {"", D}},
            {34, 34}),
        Typed("Hello.", {{"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}, {"BOB", C}, {"Hello.", D}}, {40, 40}),
        // The keypad's Enter is Return.
        Key(Qt::Key_Enter, Qt::KeypadModifier,
            {{"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}, {"BOB", C}, {"Hello.", D}, {"", A}}, {41, 41}),
    });
}

// Inside a Character Return is refused; Tab after a name opens a Parenthetical with the caret
// between its parentheses, and a Parenthetical of only "()" counts as empty.
TEST_F(KMFolioTextViewKeysTest, ReturnIsRefusedInsideACharacterAndTabOpensParentheses) {
    const Paragraphs named{{"INT. HOUSE", SH}, {"BOB", C}};
    RunSteps({
        Typed("INT. HOUSE", {{"INT. HOUSE", SH}}, {10, 10}),
        // Nor does a Scene Heading split.
        Key(Qt::Key_Left, kCtrl, {{"INT. HOUSE", SH}}, {5, 5}),
        Key(Qt::Key_Return, kNone, {{"INT. HOUSE", SH}}, {5, 5}),
        Key(Qt::Key_End, kNone, {{"INT. HOUSE", SH}}, {10, 10}),
        Key(Qt::Key_Return, kNone, {{"INT. HOUSE", SH}, {"", A}}, {11, 11}),
        Key(Qt::Key_Tab, kNone, {{"INT. HOUSE", SH}, {"", C}}, {11, 11}),
        Typed("BOB", named, {14, 14}),
        Key(Qt::Key_Left, kNone, named, {13, 13}),
        Key(Qt::Key_Return, kNone, named, {13, 13}),
        Key(Qt::Key_End, kNone, named, {14, 14}),
        Key(Qt::Key_Tab, kNone, {{"INT. HOUSE", SH}, {"BOB", C}, {"()", P}}, {16, 16}),
        Key(Qt::Key_Tab, kNone, {{"INT. HOUSE", SH}, {"BOB", C}, {"", D}}, {15, 15}),
        Key(Qt::Key_Tab, kNone, {{"INT. HOUSE", SH}, {"BOB", C}, {"()", P}}, {16, 16}),
        Typed("beat", {{"INT. HOUSE", SH}, {"BOB", C}, {"(beat)", P}}, {20, 20}),
        Key(Qt::Key_Return, kNone, {{"INT. HOUSE", SH}, {"BOB", C}, {"(beat)", P}, {"", D}}, {22, 22}),
    });
}

// Alt+Shift and a digit run the macro with that shortcut whatever symbol the layout types for
// the shifted digit; Alt with a letter, or the symbol when no macro has the shortcut, is typed.
TEST_F(KMFolioTextViewKeysTest, AltShiftDigitsAreMacroShortcuts) {
    KVMacroObject macro("cut", "CUT TO:", "", "");
    macro.SetShortcut("1011");  // Shift, no Command, Option, "1"
    Text().GetMacros().push_back(macro);
    QTest::keyClick(&View(), Qt::Key_2, kCtrl | kAlt);
    QTest::keyClicks(&View(), "Then");
    QTest::keyClick(&View(), Qt::Key_A, kAlt);
    QTest::keyClick(&View(), Qt::Key_At, kAlt | kShift);
    EXPECT_EQ((Paragraphs{{"Thena@", A}}), ParagraphsNow());
    // Before, the macro was looked for under "!" and the symbol was typed.
    QTest::keyClick(&View(), Qt::Key_Exclam, kAlt | kShift);
    EXPECT_EQ((Paragraphs{{"Thena@CUT TO:", A}}), ParagraphsNow());
}

// Ctrl with "+", "=" or "-" asks the view's controller to zoom; Ctrl+"=" on the keypad does
// nothing, and none of them types.
TEST_F(KMFolioTextViewKeysTest, ZoomKeysAskTheController) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int zoomIns;
        int zoomOuts;
    } cases[] = {
        {Qt::Key_Plus, kCtrl | kShift, "+", 1, 0},
        {Qt::Key_Equal, kCtrl, "=", 1, 0},
        {Qt::Key_Minus, kCtrl, "-", 0, 1},
        {Qt::Key_Plus, kCtrl | Qt::KeypadModifier, "+", 1, 0},
        {Qt::Key_Equal, kCtrl | Qt::KeypadModifier, "=", 0, 0},
        {Qt::Key_Minus, kNone, "-", 0, 0},
    };
    QTest::keyClick(&View(), Qt::Key_2, kCtrl | kAlt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QSignalSpy zoomIns(&View(), &KMFolioTextView::ZoomInRequested);
        QSignalSpy zoomOuts(&View(), &KMFolioTextView::ZoomOutRequested);
        View().KeepSelection({0, Text().GetTextLength()});
        QTest::keyClick(&View(), Qt::Key_Backspace);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
        QCoreApplication::sendEvent(&View(), &press);
        EXPECT_EQ(c.zoomIns, zoomIns.count());
        EXPECT_EQ(c.zoomOuts, zoomOuts.count());
        const bool typed = c.modifiers == kNone;
        EXPECT_EQ((Paragraphs{{typed ? c.text : "", A}}), ParagraphsNow());
    }
}

// Shift+Return breaks the line inside the paragraph, which keeps its element.
TEST_F(KMFolioTextViewKeysTest, ShiftReturnBreaksTheLineInsideTheParagraph) {
    RunSteps({
        Typed("Bob", {{"Bob", SH}}, {3, 3}),
        Key(Qt::Key_Return, kShift, {{"Bob\n", SH}}, {4, 4}),
        Typed("X", {{"Bob\nX", SH}}, {5, 5}),
    });
}

// Ctrl and a digit give the caret paragraph the element with that shortcut: the caret is first
// isolated in a paragraph of its own, unless Alt is held too or the paragraph is empty.
TEST_F(KMFolioTextViewKeysTest, ElementShortcutsChangeTheCaretParagraph) {
    RunSteps({
        Typed("Bob", {{"Bob", SH}}, {3, 3}),
        Key(Qt::Key_2, kCtrl | kAlt, {{"Bob", A}}, {3, 3}),
        Key(Qt::Key_2, kCtrl, {{"Bob", A}, {"", A}}, {4, 4}),
        Key(Qt::Key_3, kCtrl, {{"Bob", A}, {"", C}}, {4, 4}),
        Typed("MARY", {{"Bob", A}, {"MARY", C}}, {8, 8}),
        Key(Qt::Key_6, kCtrl | kAlt, {{"Bob", A}, {"MARY", T}}, {8, 8}),
        Key(Qt::Key_1, kCtrl | kAlt, {{"Bob", A}, {"MARY", SH}}, {8, 8}),
    });
}

// The caret moves of the arrows, Home, End and the pages, each from the same caret, in either
// setting of "Navigation Keys Mimic Word". Ctrl is Command, Alt is Option.
TEST_F(KMFolioTextViewKeysTest, CaretMovesFollowTheNavigationSetting) {
    struct Move {
        bool mimicWord;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Range selection;
    };
    // "INT. HOUSE - DAY" then "Bob runs in fast." from 17; the caret is in "in", at 27.
    const Move moves[] = {
        {true, Qt::Key_Left, kNone, {26, 26}},
        {true, Qt::Key_Right, kNone, {28, 28}},
        {true, Qt::Key_Left, kShift, {26, 27}},
        {true, Qt::Key_Right, kShift, {27, 28}},
        {true, Qt::Key_Left, kCtrl, {26, 26}},
        {true, Qt::Key_Right, kCtrl, {29, 29}},
        {true, Qt::Key_Left, kAlt, {26, 26}},
        {true, Qt::Key_Right, kAlt, {29, 29}},
        {true, Qt::Key_Left, kCtrl | kShift, {26, 27}},
        {true, Qt::Key_Right, kCtrl | kShift, {27, 29}},
        {true, Qt::Key_Up, kCtrl, {17, 17}},
        {true, Qt::Key_Down, kCtrl, {34, 34}},
        {true, Qt::Key_Up, kCtrl | kShift, {17, 27}},
        {true, Qt::Key_Home, kNone, {17, 17}},
        {true, Qt::Key_End, kNone, {34, 34}},
        {true, Qt::Key_Home, kShift, {17, 27}},
        {true, Qt::Key_End, kShift, {27, 34}},
        {true, Qt::Key_Home, kCtrl, {0, 0}},
        {true, Qt::Key_End, kCtrl, {34, 34}},
        {true, Qt::Key_Home, kCtrl | kShift, {0, 27}},
        {true, Qt::Key_End, kCtrl | kShift, {27, 34}},
        {true, Qt::Key_Up, kNone, {10, 10}},
        {true, Qt::Key_Up, kShift, {10, 27}},
        {true, Qt::Key_PageUp, kNone, {0, 0}},
        {true, Qt::Key_PageDown, kNone, {34, 34}},
        {false, Qt::Key_Left, kNone, {26, 26}},
        {false, Qt::Key_Left, kCtrl, {17, 17}},
        {false, Qt::Key_Right, kCtrl, {34, 34}},
        {false, Qt::Key_Left, kAlt, {26, 26}},
        {false, Qt::Key_Right, kAlt, {28, 28}},
        {false, Qt::Key_Left, kCtrl | kShift, {17, 27}},
        {false, Qt::Key_Right, kAlt | kShift, {27, 28}},
        {false, Qt::Key_Up, kCtrl, {0, 0}},
        {false, Qt::Key_Down, kCtrl, {34, 34}},
        {false, Qt::Key_Up, kAlt, {17, 17}},
        {false, Qt::Key_Down, kCtrl | kShift, {27, 34}},
        {false, Qt::Key_Home, kNone, {27, 27}},
        {false, Qt::Key_Home, kShift, {0, 27}},
        {false, Qt::Key_End, kShift, {27, 34}},
        {false, Qt::Key_Home, kCtrl, {27, 27}},
        {false, Qt::Key_End, kCtrl, {27, 27}},
        {false, Qt::Key_End, kNone, {27, 27}},
        {false, Qt::Key_PageDown, kNone, {27, 27}},
    };
    QTest::keyClicks(&View(), "INT. HOUSE - DAY");
    QTest::keyClick(&View(), Qt::Key_Return);
    QTest::keyClicks(&View(), "Bob runs in fast.");
    const Paragraphs typed{{"INT. HOUSE - DAY", SH}, {"Bob runs in fast.", A}};
    ASSERT_EQ(typed, ParagraphsNow());
    for (const Move& move : moves) {
        SCOPED_TRACE(QKeySequence(move.key | move.modifiers).toString().toStdString());
        SCOPED_TRACE(move.mimicWord ? "mimic word" : "not mimic word");
        SetMimicWord(move.mimicWord);
        View().KeepSelection({27, 27});
        QTest::keyClick(&View(), move.key, move.modifiers);
        EXPECT_EQ(move.selection, Selection());
        EXPECT_EQ(typed, ParagraphsNow());
    }
}

// Page Up and Page Down move the caret a page with "Navigation Keys Mimic Word", and with Shift
// extend the selection as far; without it they only scroll, with Shift too.
TEST_F(KMFolioTextViewKeysTest, PageKeysMoveAPageOrScroll) {
    const Paragraphs longText(120, ScriptTesting::SCParagraph{"Bob runs in and out of the house again.", A});
    ScriptTesting::FillParagraphs(*mShell.GetDocument().GetScript(), longText);
    const int size = Text().GetTextLength();
    SetMimicWord(true);
    View().KeepSelection({0, 0});
    QTest::keyClick(&View(), Qt::Key_PageDown);
    const int pageDown = Selection().start;
    EXPECT_GT(pageDown, 0);
    EXPECT_LT(pageDown, size);
    EXPECT_EQ(pageDown, Selection().end);
    // Each step starts from the same place and scroll position as the first.
    const KVGenericPoint<int> pageDownScroll = Text().GetScrollPosition();
    Text().SetScrollPosition({0, 0});
    View().KeepSelection({0, 0});
    QTest::keyClick(&View(), Qt::Key_PageDown, kShift);
    EXPECT_EQ(Range(0, pageDown), Selection());
    Text().SetScrollPosition(pageDownScroll);
    View().KeepSelection({pageDown, pageDown});
    QTest::keyClick(&View(), Qt::Key_PageUp);
    EXPECT_EQ(Range(0, 0), Selection());
    SetMimicWord(false);
    View().KeepSelection({50, 50});
    const int scrolled = View().GetDisplayPane()->GetScrollPosition().y;
    QTest::keyClick(&View(), Qt::Key_PageDown);
    EXPECT_EQ(Range(50, 50), Selection());
    EXPECT_GT(View().GetDisplayPane()->GetScrollPosition().y, scrolled);
    const int scrolledOnce = View().GetDisplayPane()->GetScrollPosition().y;
    QTest::keyClick(&View(), Qt::Key_PageDown, kShift);
    EXPECT_EQ(Range(50, 50), Selection());
    EXPECT_GT(View().GetDisplayPane()->GetScrollPosition().y, scrolledOnce);
    EXPECT_EQ(longText, ParagraphsNow());
}

// Ctrl+Backspace and Ctrl+Delete delete a word, Ctrl+Shift+Delete to the line's end; in a
// screenplay Ctrl+Shift+Backspace empties the caret paragraph, a rule of the script's keys.
TEST_F(KMFolioTextViewKeysTest, WordAndLineDeletionAreDifferentKeys) {
    struct Deletion {
        int caret;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* after;
        Range selection;
    };
    const Deletion deletions[] = {
        {28, Qt::Key_Backspace, kNone, "Bob runs i fast.", {27, 27}},
        {28, Qt::Key_Delete, kNone, "Bob runs infast.", {28, 28}},
        {28, Qt::Key_Backspace, kCtrl, "Bob runs  fast.", {26, 26}},
        {26, Qt::Key_Delete, kCtrl, "Bob runs fast.", {26, 26}},
        {26, Qt::Key_Delete, kCtrl | kShift, "Bob runs ", {26, 26}},
        {26, Qt::Key_Backspace, kCtrl | kShift, "", {17, 17}},
    };
    for (const Deletion& deletion : deletions) {
        SCOPED_TRACE(QKeySequence(deletion.key | deletion.modifiers).toString().toStdString());
        View().KeepSelection({0, Text().GetTextLength()});
        QTest::keyClicks(&View(), "INT. HOUSE - DAY");
        QTest::keyClick(&View(), Qt::Key_Return);
        QTest::keyClicks(&View(), "Bob runs in fast.");
        View().KeepSelection({deletion.caret, deletion.caret});
        QTest::keyClick(&View(), deletion.key, deletion.modifiers);
        EXPECT_EQ((Paragraphs{{"INT. HOUSE - DAY", SH}, {deletion.after, A}}), ParagraphsNow());
        EXPECT_EQ(deletion.selection, Selection());
    }
}

// Ctrl+Z and Ctrl+Shift+Z undo and redo the typing one step at a time: a run of typed characters
// is one step, and Return ends the run. Before, the Shift press of Ctrl+Shift+Z reached the text
// as an empty typed key, which dropped the step to redo.
TEST_F(KMFolioTextViewKeysTest, UndoAndRedoGoOneTypingRunAtATime) {
    const Paragraphs heading{{"INT. HOUSE", SH}};
    const Paragraphs returned{{"INT. HOUSE", SH}, {"", A}};
    const Paragraphs typed{{"INT. HOUSE", SH}, {"Bob runs.", A}};
    RunSteps({
        Typed("INT. HOUSE", heading, {10, 10}),
        Key(Qt::Key_Return, kNone, returned, {11, 11}),
        Typed("Bob runs.", typed, {20, 20}),
        Key(Qt::Key_Z, kCtrl, returned, {11, 11}),
        Key(Qt::Key_Z, kCtrl, heading, {10, 10}),
        Key(Qt::Key_Z, kCtrl, {{"", SH}}, {0, 0}),
        Key(Qt::Key_Z, kCtrl, {{"", SH}}, {0, 0}),
        Key(Qt::Key_Z, kCtrl | kShift, heading, {10, 10}),
        Key(Qt::Key_Z, kCtrl | kShift, returned, {11, 11}),
        Key(Qt::Key_Z, kCtrl | kShift, typed, {20, 20}),
        Key(Qt::Key_Z, kCtrl | kShift, typed, {20, 20}),
        // The first function key undoes too.
        Key(Qt::Key_F1, kNone, returned, {11, 11}),
    });
}

// Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X did nothing from the keyboard; they run the Edit menu's
// commands, and what is copied reaches other programs with line feeds between paragraphs.
TEST_F(KMFolioTextViewKeysTest, ClipboardKeysRunTheEditCommands) {
    QGuiApplication::clipboard()->clear();
    const Paragraphs heading{{"INT. HOUSE", SH}, {"Bob runs.", A}};
    RunSteps({
        Typed("INT. HOUSE", {{"INT. HOUSE", SH}}, {10, 10}),
        Key(Qt::Key_Return, kNone, {{"INT. HOUSE", SH}, {"", A}}, {11, 11}),
        Typed("Bob runs.", heading, {20, 20}),
        Key(Qt::Key_A, kCtrl, heading, {0, 20}),
        Key(Qt::Key_C, kCtrl, heading, {0, 20}),
    });
    EXPECT_EQ(QStringLiteral("INT. HOUSE\nBob runs."), QGuiApplication::clipboard()->text());
    QTest::keyClick(&View(), Qt::Key_End, kCtrl);
    QTest::keyClick(&View(), Qt::Key_V, kCtrl);
    const Paragraphs pasted = ParagraphsNow();
    ASSERT_EQ(4u, pasted.size());
    EXPECT_EQ(heading[0], pasted[2]);
    EXPECT_EQ(Text().GetTextLength(), Selection().end);
    QTest::keyClick(&View(), Qt::Key_A, kCtrl);
    QTest::keyClick(&View(), Qt::Key_X, kCtrl);
    EXPECT_EQ(0, Text().GetTextLength());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("INT. HOUSE\nBob runs.")));
    EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(QLatin1Char('\r')));
}

// An input method's commit replaces exactly its replacement range, given relative to the caret:
// an empty range keeps the text before the caret, a longer one is replaced entirely.
TEST_F(KMFolioTextViewKeysTest, InputMethodCommitsReplaceExactlyTheirRange) {
    struct CommitCase {
        const char* name;
        QString commit;
        int replacementStart;
        int replacementLength;
        Paragraphs after;
        Range selection;
    };
    const CommitCase cases[] = {
        {"plain commit", QStringLiteral("S"), 0, 0, {{"INT. HOUSES", SH}}, {11, 11}},
        // Before, any range deleted the character before the caret.
        {"empty range", QStringLiteral("S"), -1, 0, {{"INT. HOUSES", SH}}, {11, 11}},
        {"one character", QStringLiteral("É"), -1, 1, {{"INT. HOUSÉ", SH}}, {10, 10}},
        // Before, only one character of a longer range went.
        {"a word", QStringLiteral("CASTLE"), -5, 5, {{"INT. CASTLE", SH}}, {11, 11}},
        {"nothing committed", QString(), -2, 2, {{"INT. HOU", SH}}, {8, 8}},
        {"two line feeds", QStringLiteral("\n\n"), 0, 0, {{"INT. HOUSE", SH}, {"", A}}, {11, 11}},
        // A phrase right after a word gets a space before it.
        {"a phrase", QStringLiteral("- DAY"), 0, 0, {{"INT. HOUSE - DAY", SH}}, {16, 16}},
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.name);
        View().KeepSelection({0, Text().GetTextLength()});
        QTest::keyClick(&View(), Qt::Key_Backspace);
        QTest::keyClick(&View(), Qt::Key_1, kCtrl);
        QTest::keyClicks(&View(), "INT. HOUSE");
        ASSERT_EQ((Paragraphs{{"INT. HOUSE", SH}}), ParagraphsNow());
        Commit(c.commit, c.replacementStart, c.replacementLength);
        EXPECT_EQ(c.after, ParagraphsNow());
        EXPECT_EQ(c.selection, Selection());
    }
}

// A replacing commit is one step to undo, whatever it replaced.
TEST_F(KMFolioTextViewKeysTest, AReplacingCommitIsUndoneAtOnce) {
    QTest::keyClicks(&View(), "INT. HOUSE");
    QTest::keyClick(&View(), Qt::Key_Right);  // ends the typing run
    Commit(QStringLiteral("CASTLE"), -5, 5);
    ASSERT_EQ((Paragraphs{{"INT. CASTLE", SH}}), ParagraphsNow());
    QTest::keyClick(&View(), Qt::Key_Z, kCtrl);
    EXPECT_EQ((Paragraphs{{"INT. HOUSE", SH}}), ParagraphsNow());
    View().KeepSelection({10, 10});
    Commit(QString(), -3, 3);
    ASSERT_EQ((Paragraphs{{"INT. HO", SH}}), ParagraphsNow());
    QTest::keyClick(&View(), Qt::Key_Z, kCtrl);
    EXPECT_EQ((Paragraphs{{"INT. HOUSE", SH}}), ParagraphsNow());
}

// A key name committed whole is that key; the candidate window goes to the caret.
TEST_F(KMFolioTextViewKeysTest, ACommittedKeyNameIsTheKeyAndTheCandidatesShowAtTheCaret) {
    QTest::keyClicks(&View(), "INT. HOUSE");
    QTest::keyClick(&View(), Qt::Key_Return);
    Commit(QStringLiteral("Tab"));
    EXPECT_EQ((Paragraphs{{"INT. HOUSE", SH}, {"", C}}), ParagraphsNow());
    EXPECT_TRUE(View().testAttribute(Qt::WA_InputMethodEnabled));
    const QRect caret = View().inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const KVGenericRect<int> expected = Text().GetCaretRect(KVRangeSpec(11));
    EXPECT_EQ(QRect(expected.x, expected.y, expected.width, expected.height), caret);
    EXPECT_FALSE(caret.isEmpty());
}

// A dictated phrase is fitted to the sentence it goes into; with "Use Speech Commands" a phrase
// that ends in punctuation gets a space after it.
TEST_F(KMFolioTextViewKeysTest, DictatedPhrasesFollowTheSentence) {
    SetMimicWord(true);  // the preferences of this test are the fixture's
    QTest::keyClick(&View(), Qt::Key_2, kCtrl | kAlt);
    const struct {
        QString phrase;
        const char* after;
    } steps[] = {
        {QStringLiteral("He runs."), "He runs. "},
        {QStringLiteral("Then he stops"), "He runs. Then he stops"},
        {QStringLiteral("And Waits"), "He runs. Then he stops and Waits"},
        {QStringLiteral("Later"), "He runs. Then he stops and Waits later"},
        {QStringLiteral("."), "He runs. Then he stops and Waits later."},
        {QStringLiteral("quietly"), "He runs. Then he stops and Waits later. Quietly"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.after);
        Commit(step.phrase);
        EXPECT_EQ((Paragraphs{{step.after, A}}), ParagraphsNow());
    }
    (*mPreferences)[KMFolioTextView::kUseSpeechCommands] = false;
    Commit(QStringLiteral("At last."));
    EXPECT_EQ((Paragraphs{{"He runs. Then he stops and Waits later. Quietly at last.", A}}), ParagraphsNow());
}

}  // namespace

// Ctrl+V of text another program put on the clipboard made no undo step: Ctrl+Z then undid the
// Return's step over the pasted text, failed with an alert and cleared the history. The paste is
// one step, with or without line feeds: one Ctrl+Z gives back the paragraphs before it, with no
// alert, and Ctrl+Shift+Z the pasted ones.
TEST_F(KMFolioTextViewKeysTest, CtrlZUndoesAPasteFromAnotherProgramAtOnce) {
    apptest::AlertRecorder alerts;
    for (const char* outside : {"alpha beta", "one\ntwo", "one\ntwo\n"}) {
        SCOPED_TRACE(outside);
        QTest::keyClick(&View(), Qt::Key_A, kCtrl);
        QTest::keyClick(&View(), Qt::Key_Backspace);
        QTest::keyClicks(&View(), QStringLiteral("INT. HOUSE"));
        QTest::keyClick(&View(), Qt::Key_Return);
        const Paragraphs before = ParagraphsNow();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(outside));
        QTest::keyClick(&View(), Qt::Key_V, kCtrl);
        const Paragraphs pasted = ParagraphsNow();
        EXPECT_NE(before, pasted);
        QTest::keyClick(&View(), Qt::Key_Z, kCtrl);
        EXPECT_EQ(before, ParagraphsNow());
        QTest::keyClick(&View(), Qt::Key_Z, kCtrl | kShift);
        EXPECT_EQ(pasted, ParagraphsNow());
    }
    EXPECT_EQ(std::vector<std::string>(), alerts.messages);
}

// Typing over a selection took two Ctrl+Z, the first leaving "One s": the keys and the text they
// replace are one step.
TEST_F(KMFolioTextViewKeysTest, CtrlZUndoesTypingOverASelectionAtOnce) {
    QTest::keyClicks(&View(), QStringLiteral("One two"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(&View(), Qt::Key_Left, kShift);
    const Paragraphs before = ParagraphsNow();
    QTest::keyClicks(&View(), QStringLiteral("small"));
    const Paragraphs typed = ParagraphsNow();
    QTest::keyClick(&View(), Qt::Key_Z, kCtrl);
    EXPECT_EQ(before, ParagraphsNow());
    QTest::keyClick(&View(), Qt::Key_Z, kCtrl | kShift);
    EXPECT_EQ(typed, ParagraphsNow());
    ASSERT_EQ(1u, typed.size());
    EXPECT_EQ("One small", typed[0].text);
}
