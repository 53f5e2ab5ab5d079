// Spelling as the writer types, in the real windows with the system's dictionary: the script and
// text document windows check what is typed, mark it (a red wavy line under the word as the view
// draws it) and unmark it once corrected; the script's own words are accepted; the context
// menu's spelling section replaces, ignores and learns; without a dictionary nothing is marked
// and the menu offers no spelling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Spelling/KVAutoSpellChecker.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "FolioText/Spelling/KVSpellingMenu.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/SplitView/KVSplitView.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Shell/KMSpellingSetup.h"
#include "app/platform/SplitView/KMScriptView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMScriptContextMenu.h"
#include "app/platform/Windows/KMRTWindow.h"
#include "app/platform/Windows/KMSPWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "engine/draw/TECaret.h"
#include "platform/App/KMPeriodicActionFactory.h"
#include "platform/Spelling/KMHunspellDictionary.h"
#include "script/Characters/KVCharacter.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVScriptedAlerts.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Show = KMKorvelDocument::Show;
using Range = KVGenericRange<int>;

// A window of either kind, as the test reaches it.
struct Window {
    KMFolioTextView* view = nullptr;
    KMFolioTextPP* pane = nullptr;
    KVFolioText* text = nullptr;
};

class KMSpellingAsYouTypeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!KMSpellingSetup::Install(KMHunspellDictionary::kSystemFolder,
                                      mHome.File("User Dictionary.kvdct")))
            GTEST_SKIP() << "no en_US dictionary in " << KMHunspellDictionary::kSystemFolder;
        // Read now, as it is by the time a writer types: the program reads it once a window has
        // painted, which no window here does.
        KVSpellCheckEngineImp::GetShared()->IsAvailable();
    }
    void TearDown() override {
        KVSpellCheckEngineImp::SetShared(nullptr);
        KMScriptContextMenu::SetSpellingItemSource({});
    }

    Window Script() {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
        mScript = dynamic_cast<KMSPDocument*>(document->GetMacDocument());
        auto* controller = dynamic_cast<KMScriptWindowController*>(document->GetFirstWindowController());
        Window window;
        window.view = controller->GetTextView();
        window.pane = mScript->GetSPWindow()->GetActiveTextPane();
        window.text = window.view->GetFolioText();
        return window;
    }
    Window TextDocument() {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankTextDoc(Show::kShown);
        KMRTWindow* rt = dynamic_cast<KMRTDocument*>(document->GetMacDocument())->GetRTWindow();
        return {rt->GetPanel(), rt->GetActiveTextPane(), rt->GetPanel()->GetFolioText()};
    }
    // The checker's idle passes until nothing is left to check.
    static void Drain(const Window& window) {
        const std::shared_ptr<KVAutoSpellChecker>& checker = window.pane->GetAutoSpellChecker();
        ASSERT_NE(nullptr, checker);
        for (int pass = 0; pass < 1000 && !checker->GetPendingRegion().empty(); ++pass)
            checker->Process(checker->GetChunkSize());
        EXPECT_TRUE(checker->GetPendingRegion().empty());
    }
    static std::vector<std::string> MarkedWords(const Window& window) {
        std::vector<std::string> words;
        const auto* manager = KVSpellingMenu::GetSpellMgr(*window.pane);
        if (!manager) return words;
        for (const KVFolioTextSpellMgr::Mark& mark : manager->GetMarks())
            words.push_back(Lower(window.text->GetText(KVRangeSpec(mark.range), false, false).StdString()));
        return words;
    }
    // A script's headings may keep their text in capitals: words are compared in lower case.
    static std::string Lower(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }
    // The range of the first occurrence of the word in the text.
    static Range Find(const Window& window, const std::string& word) {
        const std::string all =
            Lower(window.text->GetText(KVRangeSpec(Range(0, window.text->GetTextLength())), false, false)
                      .StdString());
        const auto at = static_cast<int>(all.find(Lower(word)));
        return {at, at + static_cast<int>(word.size())};
    }
    // The red pixels of the view's picture within the word's line boxes.
    static int RedPixelsUnder(const Window& window, const Range& word) {
        const QImage picture = window.view->grab().toImage();
        const double scale = window.text->GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
        int count = 0;
        for (const TextEngine::Rect& r :
             TextEngine::GetShownRangeArea(window.text->GetEngineRef(), word.start, word.end)) {
            const QRect box =
                QRectF(r.left * scale, r.top * scale, (r.right - r.left) * scale, (r.bottom - r.top) * scale)
                    .toAlignedRect() &
                picture.rect();
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    if (c.red() > 150 && c.green() < 110 && c.blue() < 110) ++count;
                }
        }
        return count;
    }

    kvtest::TempDir mHome;
    apptest::DocumentEnvironment mEnvironment;
    KMSPDocument* mScript = nullptr;
};

TEST_F(KMSpellingAsYouTypeTest, BothWindowsMarkAMisspelledWordAsTypedAndUnmarkItOnceCorrected) {
    for (const bool script : {true, false}) {
        SCOPED_TRACE(script ? "script" : "text document");
        const Window window = script ? Script() : TextDocument();
        ASSERT_NE(nullptr, window.pane);
        QTest::keyClicks(window.view, "The dorr opens");
        Drain(window);
        EXPECT_EQ(std::vector<std::string>{"dorr"}, MarkedWords(window));
        // Corrected: the misspelled word gives way to the right one.
        const Range dorr = Find(window, "dorr");
        window.text->SetSelection(KVRangeSpec(dorr), false);
        QTest::keyClicks(window.view, "door");
        Drain(window);
        EXPECT_EQ(std::vector<std::string>{}, MarkedWords(window));
    }
}

// Before, no window made a spelling manager and nothing was ever marked.
TEST_F(KMSpellingAsYouTypeTest, TheViewDrawsAWavyRedLineUnderTheMisspelledWordOnly) {
    for (const bool script : {true, false}) {
        SCOPED_TRACE(script ? "script" : "text document");
        const Window window = script ? Script() : TextDocument();
        QTest::keyClicks(window.view, "The dorr opens ");
        Drain(window);
        window.view->repaint();
        EXPECT_GT(RedPixelsUnder(window, Find(window, "dorr")), 3);
        EXPECT_EQ(0, RedPixelsUnder(window, Find(window, "opens")));
        EXPECT_EQ(0, RedPixelsUnder(window, Find(window, "The")));
    }
}

// The word being typed is not marked while the caret is in it; it is once the caret leaves.
TEST_F(KMSpellingAsYouTypeTest, TheWordBeingTypedIsMarkedOnlyOnceTheCaretLeavesIt) {
    const Window window = TextDocument();
    QTest::keyClicks(window.view, "The dorr");
    Drain(window);
    EXPECT_EQ(std::vector<std::string>{"dorr"}, MarkedWords(window));
    EXPECT_TRUE(window.view->GetShownSpellingMarks().empty());
    QTest::keyClicks(window.view, " ");
    EXPECT_EQ(std::vector<Range>{Find(window, "dorr")}, window.view->GetShownSpellingMarks());
}

// The regions of a widget's paint events while it lives.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget& widget) : mWidget(widget) { widget.installEventFilter(this); }
    ~PaintRecorder() override { mWidget.removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &mWidget && event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;

private:
    QWidget& mWidget;
};

// Where the view shows the word, in its pixels, as wide as the line boxes of its characters.
QRegion WordArea(const KMFolioTextView& view, KVFolioText& text, const Range& word) {
    QRegion area;
    const double scale = text.GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    for (const TextEngine::Rect& r : TextEngine::GetShownRangeArea(text.GetEngineRef(), word.start, word.end))
        area += QRectF(r.left * scale, r.top * scale, (r.right - r.left) * scale, (r.bottom - r.top) * scale)
                    .toAlignedRect()
                    .adjusted(-1, -1, 1, 1);
    return area & view.rect();
}

// A mark that comes or goes repaints where its word shows and nowhere else: before, every change
// of a mark in view repainted the whole view.
TEST_F(KMSpellingAsYouTypeTest, AMarkThatComesOrGoesRepaintsOnlyWhereItsWordShows) {
    for (const bool script : {true, false}) {
        SCOPED_TRACE(script ? "script" : "text document");
        const Window window = script ? Script() : TextDocument();
        QTest::keyClicks(window.view, "The door opens and the dorr closes ");
        Drain(window);
        ASSERT_EQ(std::vector<std::string>{"dorr"}, MarkedWords(window));
        struct Step {
            const char* what;
            const char* word;  // the word the step puts where the caret is
            std::vector<std::string> marked;
        };
        const Step steps[] = {{"a misspelling typed", "qwertyx ", {"dorr", "qwertyx"}},
                              {"a misspelling corrected", nullptr, {"qwertyx"}}};
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const Range changed = step.word ? Range() : Find(window, "dorr");
            // The checker is held while the keys are handled, so that the mark comes from its
            // passes: the key that takes the caret out of a word marks it itself.
            const std::shared_ptr<KVAutoSpellChecker>& checker = window.pane->GetAutoSpellChecker();
            checker->SetEnabled(false);
            if (step.word) {
                QTest::keyClicks(window.view, step.word);
            } else {
                window.text->SetSelection(KVRangeSpec(Range(changed.start + 2, changed.start + 3)), false);
                QTest::keyClicks(window.view, "o");
                window.text->SetSelection(KVRangeSpec(window.text->GetTextLength()), false);
            }
            QApplication::processEvents();
            checker->SetEnabled(true);
            const QRegion expected =
                WordArea(*window.view, *window.text, step.word ? Find(window, "qwertyx") : changed);
            ASSERT_FALSE(expected.isEmpty());
            window.view->ResetRepaintStats();
            const PaintRecorder recorder(*window.view);
            Drain(window);
            QApplication::processEvents();
            EXPECT_EQ(step.marked, MarkedWords(window));
            EXPECT_EQ(0, window.view->GetRepaintStats().wholeViewPaints);
            EXPECT_TRUE(recorder.painted.contains(expected.boundingRect()))
                << "the mark's area is not repainted";
            EXPECT_TRUE(expected.boundingRect().contains(recorder.painted.boundingRect()))
                << "repainted beyond the mark's area";
        }
    }
}

// A word marked while the caret was still in it is drawn once the caret moves away, by a key
// that changes no text: before, nothing repainted it and the mark stayed unseen.
TEST_F(KMSpellingAsYouTypeTest, AWordMarkedUnderTheCaretIsRepaintedWhenTheCaretLeaves) {
    const Window window = TextDocument();
    QTest::keyClicks(window.view, "The dorr");
    QApplication::processEvents();
    window.view->ResetRepaintStats();
    {
        const PaintRecorder recorder(*window.view);
        Drain(window);
        QApplication::processEvents();
        EXPECT_EQ(std::vector<std::string>{"dorr"}, MarkedWords(window));
        EXPECT_EQ(0, window.view->GetRepaintStats().paints) << "a mark not drawn was repainted";
    }
    const QRegion dorr = WordArea(*window.view, *window.text, Find(window, "dorr"));
    const PaintRecorder recorder(*window.view);
    QTest::keyClick(window.view, Qt::Key_Home);
    QApplication::processEvents();
    EXPECT_EQ(std::vector<Range>{Find(window, "dorr")}, window.view->GetShownSpellingMarks());
    EXPECT_TRUE(recorder.painted.contains(dorr.boundingRect())) << "the mark is not repainted";
}

// For its scope, the periodic actions made are timers that never fire: the checkers of the
// windows made then make no idle pass of their own, and what they mark is marked by the keys.
class NoIdlePasses {
public:
    NoIdlePasses() { KVPeriodicActionFactory::SetInstance(KVPeriodicActionFactory::Create()); }
    ~NoIdlePasses() { KVPeriodicActionFactory::SetInstance(std::make_unique<KMPeriodicActionFactory>()); }
    NoIdlePasses(const NoIdlePasses&) = delete;
    NoIdlePasses& operator=(const NoIdlePasses&) = delete;
};

// The key that takes the caret out of a misspelled word marks it and draws the mark as its own
// events are handled, with no idle pass of the checker; while the caret is back in the word, or
// still in it, no mark is drawn. Before, the mark waited for the checker's next idle pass, up to
// half a second after the key, and no key here found it.
TEST_F(KMSpellingAsYouTypeTest, TheKeyThatLeavesAMisspelledWordMarksItAtOnce) {
    struct Case {
        const char* what;
        const char* typed;
        std::vector<Qt::Key> keys;
        bool marked;         // the word has its mark
        bool shown;          // and it is drawn: false while the caret is in the word
        bool click = false;  // then a click on the text's first word
    };
    const Case cases[] = {
        {"Return after the word", "Teh", {Qt::Key_Return}, true, true},
        {"a space after the word", "teh", {Qt::Key_Space}, true, true},
        {"Backspace over what follows the space after it", "teh x", {Qt::Key_Backspace}, true, true},
        {"Backspace over the space after it", "teh ", {Qt::Key_Backspace}, true, false},
        {"arrow keys out of the word",
         "ab teh",
         {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left},
         true,
         true},
        {"an arrow key within the word", "ab teh", {Qt::Key_Left}, false, false},
        {"a click away", "ab teh", {}, true, true, true},
    };
    for (const bool script : {true, false}) {
        for (const Case& step : cases) {
            SCOPED_TRACE(std::string(script ? "script: " : "text document: ") + step.what);
            const NoIdlePasses noPasses;
            const Window window = script ? Script() : TextDocument();
            window.view->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            QTest::keyClicks(window.view, step.typed);
            QApplication::processEvents();
            const PaintRecorder recorder(*window.view);
            for (const Qt::Key key : step.keys) QTest::keyClick(window.view, key);
            if (step.click)
                QTest::mouseClick(
                    window.view, Qt::LeftButton, {},
                    WordArea(*window.view, *window.text, Find(window, "ab")).boundingRect().center());
            QApplication::processEvents();
            const Range teh = Find(window, "teh");
            const std::vector<Range> shown = window.view->GetShownSpellingMarks();
            if (step.marked) {
                EXPECT_EQ(std::vector<std::string>{"teh"}, MarkedWords(window));
            }
            if (step.shown) {
                EXPECT_EQ(std::vector<Range>{teh}, shown);
                EXPECT_TRUE(
                    recorder.painted.contains(WordArea(*window.view, *window.text, teh).boundingRect()))
                    << "the mark is not repainted";
                EXPECT_GT(RedPixelsUnder(window, teh), 3);
            } else {
                EXPECT_TRUE(shown.empty());
                EXPECT_EQ(0, RedPixelsUnder(window, teh));
            }
        }
    }
}

TEST_F(KMSpellingAsYouTypeTest, TheScriptsOwnWordsAreNotMarked) {
    const Window window = Script();
    KVSPDocument& core = *mScript->GetSPDocument();
    core.GetText()->GetTextData().GetSmartTypeCharacters().push_back(KVCharacter("ZORBLAX"));
    auto* view = dynamic_cast<KMScriptView*>(mScript->GetSPWindow()->GetSplitView()->GetFirstView());
    ASSERT_NE(nullptr, view);
    view->AttachSpelling(core);
    QTest::keyClicks(window.view, "INT. HOUSE - DAY ZORBLAX EXT. Qwertyx");
    Drain(window);
    // The scene intros and the character's name are the script's words; the rest is not (a word in
    // capitals is never marked, so the stranger is typed in small letters).
    EXPECT_EQ(std::vector<std::string>{"qwertyx"}, MarkedWords(window));
}

// Typed in a script's Action with Debian's dictionary: the doubled word and the misspelling.
TEST_F(KMSpellingAsYouTypeTest, TypingInAScriptMarksTheDoubledWordAndTheMisspelling) {
    const Window window = Script();
    QTest::keyClicks(window.view, "INT. HOUSE - DAY");
    QTest::keyClick(window.view, Qt::Key_Return);
    QTest::keyClicks(window.view, "The the cat sat on teh mat.");
    Drain(window);
    EXPECT_EQ((std::vector<std::string>{"the", "teh"}), MarkedWords(window));
}

TEST_F(KMSpellingAsYouTypeTest, TheContextMenuReplacesIgnoresAndLearns) {
    const Window window = TextDocument();
    QTest::keyClicks(window.view, "The dorr and the dorr opens qwertyx zzyzzo");
    Drain(window);
    ASSERT_EQ((std::vector<std::string>{"dorr", "dorr", "qwertyx", "zzyzzo"}), MarkedWords(window));

    // A guess replaces the word at the caret, as one step.
    window.text->SetSelection(KVRangeSpec(Find(window, "dorr").start + 1), false);
    KVContextMenuItem::ItemList items = KVSpellingMenu::Build(*window.pane);
    const auto door =
        std::find_if(items.begin(), items.end(), [](const auto& item) { return item->title == "door"; });
    ASSERT_NE(items.end(), door);
    EXPECT_EQ(Find(window, "dorr"), window.pane->GetErrorRange());
    EXPECT_TRUE(window.pane->ExecuteCommand((*door)->commandID));
    Drain(window);
    EXPECT_EQ((std::vector<std::string>{"dorr", "qwertyx", "zzyzzo"}), MarkedWords(window));

    // Ignore all: no "dorr" is marked.
    window.text->SetSelection(KVRangeSpec(Find(window, "dorr")), false);
    items = KVSpellingMenu::Build(*window.pane);
    EXPECT_TRUE(window.pane->ExecuteCommand(KVSpellingMenu::kIgnoreAllCommand));
    Drain(window);
    EXPECT_EQ((std::vector<std::string>{"qwertyx", "zzyzzo"}), MarkedWords(window));

    // Ignored here only.
    window.text->SetSelection(KVRangeSpec(Find(window, "qwertyx")), false);
    items = KVSpellingMenu::Build(*window.pane);
    EXPECT_TRUE(window.pane->ExecuteCommand(KVSpellingMenu::kIgnoreWordCommand));
    Drain(window);
    EXPECT_EQ((std::vector<std::string>{"zzyzzo"}), MarkedWords(window));

    // Learned: in the user's dictionary file too.
    window.text->SetSelection(KVRangeSpec(Find(window, "zzyzzo")), false);
    items = KVSpellingMenu::Build(*window.pane);
    EXPECT_TRUE(window.pane->ExecuteCommand(KVSpellingMenu::kLearnCommand));
    Drain(window);
    EXPECT_EQ(std::vector<std::string>{}, MarkedWords(window));
    std::ifstream words(mHome.File("User Dictionary.kvdct"));
    std::string line;
    ASSERT_TRUE(std::getline(words, line));
    EXPECT_EQ("zzyzzo", line);

    // A correct word: the disabled no-finding line.
    window.text->SetSelection(KVRangeSpec(Find(window, "opens").start + 1), false);
    items = KVSpellingMenu::Build(*window.pane);
    ASSERT_EQ(2u, items.size());
    EXPECT_FALSE(items[1]->enabled);
}

// Over a word list whose guesses the test sets: the menu's items and what its commands do.
class KMSpellingMenuTest : public KMSpellingAsYouTypeTest {
protected:
    void SetUp() override {
        mWords = std::make_shared<KVWordListSpellCheckEngine>(
            std::set<std::string>{"the", "cat", "door", "opens", "went", "\xC3\xA9lan", "she"});
        KMSpellingAsYouTypeTest::SetUp();
        KVSpellCheckEngineImp::SetShared(mWords);
    }
    static KVContextMenuItem::ItemList::const_iterator Titled(const KVContextMenuItem::ItemList& items,
                                                              const std::string& title) {
        return std::find_if(items.begin(), items.end(),
                            [&](const auto& item) { return item->title == title; });
    }
    std::shared_ptr<KVWordListSpellCheckEngine> mWords;
};

// Before, the second item inserted the engine's second guess, a repeat of the first.
TEST_F(KMSpellingMenuTest, AGuessCommandInsertsTheGuessItsItemShows) {
    mWords->SetGuesses("dorr", {"door", "door", "doer"});
    const Window window = TextDocument();
    QTest::keyClicks(window.view, "The dorr opens ");
    Drain(window);
    window.text->SetSelection(KVRangeSpec(Find(window, "dorr").start + 1), false);
    const KVContextMenuItem::ItemList items = KVSpellingMenu::Build(*window.pane);
    ASSERT_NE(items.end(), Titled(items, "door"));
    ASSERT_NE(items.end(), Titled(items, "doer"));
    EXPECT_EQ(KVSpellingMenu::kFirstGuessCommand, (*Titled(items, "door"))->commandID);
    EXPECT_EQ(KVSpellingMenu::kFirstGuessCommand + 1, (*Titled(items, "doer"))->commandID);
    EXPECT_TRUE(window.pane->ExecuteCommand(KVSpellingMenu::kFirstGuessCommand + 1));
    EXPECT_EQ("The doer opens ",
              window.text->GetText(KVRangeSpec(0, window.text->GetTextLength()), false, false).StdString());
    // One step back brings the word back.
    EXPECT_TRUE(window.pane->RunUndo(KMFolioTextPP::UndoStep::kUndo));
    EXPECT_EQ("The dorr opens ",
              window.text->GetText(KVRangeSpec(0, window.text->GetTextLength()), false, false).StdString());
}

TEST_F(KMSpellingMenuTest, ADoubledWordOffersIgnoreAndDeleteAndDeletesWithItsSpace) {
    const Window window = TextDocument();
    QTest::keyClicks(window.view, "The door door opens ");
    Drain(window);
    const Range second{Find(window, "door").end + 1, Find(window, "door").end + 5};
    window.text->SetSelection(KVRangeSpec(second.start + 1), false);
    const KVContextMenuItem::ItemList items = KVSpellingMenu::Build(*window.pane);
    std::vector<std::int32_t> ids;
    for (const auto& item : items) ids.push_back(item->commandID);
    EXPECT_EQ((std::vector<std::int32_t>{0, KVSpellingMenu::kIgnoreWordCommand,
                                         KVSpellingMenu::kDeleteRepeatedWordCommand}),
              ids);
    EXPECT_EQ(second, window.pane->GetErrorRange());
    EXPECT_TRUE(window.pane->ExecuteCommand(KVSpellingMenu::kDeleteRepeatedWordCommand));
    EXPECT_EQ("The door opens ",
              window.text->GetText(KVRangeSpec(0, window.text->GetTextLength()), false, false).StdString());
    EXPECT_TRUE(window.pane->RunUndo(KMFolioTextPP::UndoStep::kUndo));
    EXPECT_EQ("The door door opens ",
              window.text->GetText(KVRangeSpec(0, window.text->GetTextLength()), false, false).StdString());
}

TEST_F(KMSpellingMenuTest, CapitalisingASentenceStartUpperCasesItsFirstLetterWholeAsOneStep) {
    const Window window = TextDocument();
    // Typed by key, the letter would need a keyboard that has it: the text takes it at once.
    window.text->SetText(KVString("\xC3\xA9lan went "), KVRangeSpec(0, 0));
    Drain(window);
    window.text->SetSelection(KVRangeSpec(1), false);
    const KVContextMenuItem::ItemList items = KVSpellingMenu::Build(*window.pane);
    ASSERT_NE(items.end(), std::find_if(items.begin(), items.end(), [](const auto& item) {
                  return item->commandID == KVSpellingMenu::kCapitalizeWordCommand;
              }));
    EXPECT_TRUE(window.pane->ExecuteCommand(KVSpellingMenu::kCapitalizeWordCommand));
    const auto all = [&] {
        return window.text->GetText(KVRangeSpec(0, window.text->GetTextLength()), false, false).StdString();
    };
    EXPECT_EQ("\xC3\x89lan went ", all());
    EXPECT_TRUE(window.pane->RunUndo(KMFolioTextPP::UndoStep::kUndo));
    EXPECT_EQ("\xC3\xA9lan went ", all());
}

// The checker works on what each edit touched; after any sequence of typing, deleting and idle
// passes, its marks are what a check of the whole text finds.
TEST_F(KMSpellingAsYouTypeTest, MarksAfterRandomEditsEqualAFreshCheckOfTheWholeText) {
    const std::vector<std::string> words = {"the", "dorr", "opens", "qwertyx", "and", "teh", "cat", "sits"};
    for (const unsigned seed : {3u, 11u, 29u, 101u}) {
        SCOPED_TRACE(seed);
        const Window window = TextDocument();
        const std::shared_ptr<KVAutoSpellChecker>& checker = window.pane->GetAutoSpellChecker();
        checker->SetVisibleOnly(false);
        std::mt19937 random(seed);
        const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        for (int step = 0; step < 60; ++step) {
            const int length = window.text->GetTextLength();
            const int at = pick(length + 1);
            switch (pick(4)) {
                case 0:
                case 1:
                    window.text->SetSelection(KVRangeSpec(at), false);
                    QTest::keyClicks(window.view,
                                     QString::fromStdString(words[pick(8)] + (pick(3) ? " " : "")));
                    break;
                case 2:
                    window.text->SetSelection(KVRangeSpec(Range(at, std::min(length, at + 1 + pick(6)))),
                                              false);
                    QTest::keyClick(window.view, pick(4) ? Qt::Key_Backspace : Qt::Key_Return);
                    break;
                default:
                    checker->Process(checker->GetChunkSize());
                    break;
            }
        }
        Drain(window);
        const auto* manager = KVSpellingMenu::GetSpellMgr(*window.pane);
        EXPECT_EQ(manager->FindMarks({0, window.text->GetTextLength()}), manager->GetMarks());
        EXPECT_FALSE(manager->GetMarks().empty());
    }
}

// A user's words file with lines that are not words: the good words known, the bad lines named
// in one message once the dictionary is read, and kept as they were.
TEST(KMSpellingUserDictionaryTest, ADamagedUserDictionaryIsToldOnceAndKeptWhole) {
    kvtest::TempDir home;
    const std::string file = home.File("User Dictionary.kvdct");
    { std::ofstream(file, std::ios::binary) << "zorblax\n\xC3\x28\nquixlet\n"; }
    kvtest::ScriptedAlerts alerts({0});
    if (!KMSpellingSetup::Install(KMHunspellDictionary::kSystemFolder, file))
        GTEST_SKIP() << "no en_US dictionary in " << KMHunspellDictionary::kSystemFolder;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alerts.shown.empty(); }, 20000));
    QTest::qWait(300);
    ASSERT_EQ(1u, alerts.shown.size());
    EXPECT_NE(std::string::npos, alerts.shown[0].message.find(file)) << alerts.shown[0].message;
    EXPECT_NE(std::string::npos, alerts.shown[0].message.find(": 2.")) << alerts.shown[0].message;
    EXPECT_EQ(KVSpellResult::kNone, KVSpellCheckEngine::GetInstance().CheckWord("zorblax", 0, 0));
    KMSpellingSetup::Uninstall();
    KMScriptContextMenu::SetSpellingItemSource({});
    std::ifstream in(file, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("zorblax\n\xC3\x28\nquixlet\n", kept);
}

// A failed install turns spelling off even after a dictionary was installed: before, the earlier
// dictionary stayed and went on marking words.
TEST(KMSpellingWithoutDictionaryTest, NothingIsMarkedAndTheMenuOffersNoSpelling) {
    for (const bool installedBefore : {false, true}) {
        SCOPED_TRACE(installedBefore ? "after an installed dictionary" : "in a fresh process");
        kvtest::TempDir home;
        if (installedBefore && !KMSpellingSetup::Install(KMHunspellDictionary::kSystemFolder,
                                                         home.File("User Dictionary.kvdct")))
            GTEST_SKIP() << "no en_US dictionary in " << KMHunspellDictionary::kSystemFolder;
        kvtest::TempDir empty;
        EXPECT_FALSE(KMSpellingSetup::Install(empty.Path().string(), ""));
        EXPECT_FALSE(KVSpellCheckEngineImp::GetShared()->IsAvailable());
        apptest::DocumentEnvironment environment;
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankTextDoc(Show::kShown);
        KMRTWindow* rt = dynamic_cast<KMRTDocument*>(document->GetMacDocument())->GetRTWindow();
        KMFolioTextPP* pane = rt->GetActiveTextPane();
        QTest::keyClicks(rt->GetPanel(), "The dorr opens");
        const std::shared_ptr<KVAutoSpellChecker>& checker = pane->GetAutoSpellChecker();
        ASSERT_NE(nullptr, checker);
        for (int pass = 0; pass < 100; ++pass) checker->Process(checker->GetChunkSize());
        EXPECT_TRUE(KVSpellingMenu::GetSpellMgr(*pane)->GetMarks().empty());
        EXPECT_TRUE(KVSpellingMenu::Build(*pane).empty());
        EXPECT_TRUE(rt->GetPanel()->GetShownSpellingMarks().empty());
    }
}

}  // namespace
