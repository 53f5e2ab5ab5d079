// The context menu of a text pane: the selection a right click makes, the items built from the
// Edit and Insert menus, the paragraph's element and the selection, and the chosen command's road.
#include "app/platform/Views/KMScriptContextMenu.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVContextMenuFactory.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "platform/UI/KMContextMenuFactory.h"
#include "platform/UI/KMContextMenuImp.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APContextMenuDoubles.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

using namespace ScriptTesting;
using Range = KVGenericRange<int>;
using Point = KVGenericPoint<int>;

constexpr const char* kHeading = "INT. HOUSE - DAY";
constexpr const char* kAction = "Tom runs home.";
constexpr const char* kCue = "TOM";
constexpr int kActionStart = 17;  // after the heading and its return
// The action's 14 characters take offsets 17 to 30 and its return takes 31, so 15 more lead to the
// cue at 32. Rewording either paragraph above moves these starts, and the word offsets written
// into the tests with them.
constexpr int kCueStart = kActionStart + 15;

// The menus the context menu reads: Edit (-4) and Insert (-7), each item's enabled state set by
// the test and every choice of an item recorded.
struct MenuState {
    std::vector<int> enabled;  // the command ids enabled
};

// Runs the menu against a real window, view and script. The tests set `mState`, which the menus'
// update handlers read, and check `mChosen`, which the items' triggers fill, so a command is
// followed from building to running without the application's own menus.
class KMScriptContextMenuTest : public ::testing::Test {
protected:
    // The window is exposed and active before the text is filled, because `Fill` repaints the view
    // and the click points are later taken from character rectangles. A failed wait is a fatal
    // failure, so the test body is then not run.
    void SetUp() override {
        BuildMenus();
        mShell.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mShell.GetWindow()));
        mShell.GetWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mShell.GetWindow()));
        Fill({{kHeading, KVElementTypes::kSceneHeading},
              {kAction, KVElementTypes::kAction},
              {kCue, KVElementTypes::kCharacter}});
    }
    // The spelling source is static and outlives a test. One test installs a lambda holding a
    // reference to a local variable, so a source left in place could be called after that variable
    // is gone.
    void TearDown() override { KMScriptContextMenu::SetSpellingItemSource({}); }

    void BuildMenus() {
        auto* bar = new QMenuBar;  // owned by the window
        QMenu* edit = bar->addMenu("Edit");
        // The menu is marked by this property on its menu action, not by its title.
        edit->menuAction()->setProperty("tag", -4);
        // "Select &All" carries a mnemonic mark, while the build cases expect "Select All", so
        // those cases also check that the mark is gone from the shown title.
        for (auto [id, title] : std::vector<std::pair<int, const char*>>{{11, "Undo Typing"},
                                                                         {28, "Redo"},
                                                                         {12, "Cut"},
                                                                         {13, "Copy"},
                                                                         {14, "Paste"},
                                                                         {15, "Clear"},
                                                                         {16, "Select &All"}})
            AddItem(*edit, id, title);
        QMenu* insert = bar->addMenu("Insert");
        insert->menuAction()->setProperty("tag", -7);
        for (auto [id, title] : std::vector<std::pair<int, const char*>>{
                 {2400, "ScriptNote"}, {2405, "General Note"}, {1211, "Page Break"}})
            AddItem(*insert, id, title);
        // The menus' validation, as the application's runs it before a menu shows.
        for (QMenu* menu : {edit, insert}) {
            // The handler reads `mState` when the signal arrives, not when it is connected, so a
            // test can change the enabled ids up to the moment the menus update. The count lets a
            // test see how often that happened.
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
                ++mUpdates;
                for (QAction* action : menu->actions())
                    action->setEnabled(std::find(mState.enabled.begin(), mState.enabled.end(),
                                                 action->data().toInt()) != mState.enabled.end());
            });
        }
        mShell.GetWindow().setMenuBar(bar);
    }

    void AddItem(QMenu& menu, int id, const char* title) {
        QAction* item = menu.addAction(title);
        item->setData(id);
        // Items start disabled, so one that turns up in the context menu proves that the menu's
        // update ran before it was read.
        item->setEnabled(false);
        QObject::connect(item, &QAction::triggered, item, [this, id] { mChosen.push_back(id); });
    }

    KMFolioTextView& View() { return mShell.GetView(); }
    KMFolioTextPP& Pane() { return *View().GetDisplayPane(); }
    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    Range Selection() { return Text().GetRange(KVSelectionRangeSpec()); }
    // A range with equal start and end places a caret. Events are processed before returning so
    // that work posted by the change is done when the test goes on.
    void Select(Range range) {
        Pane().SetSelection(KVRangeSpec(range.start, range.end), true);
        QApplication::processEvents();
    }

    // Puts the caret back at 0 before the redraw, so a test that selects nothing starts from the
    // range (0, 0). The display is updated and painted at once because `PointAt` needs the new
    // text's character rectangles.
    void Fill(const std::vector<SCParagraph>& paragraphs) {
        FillParagraphs(*mShell.GetDocument().GetScript(), paragraphs);
        Text().SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
        Pane().UpdateDisplay();
        View().repaint();
        QApplication::processEvents();
    }

    // A point inside the character at the offset, in the text's coordinates.
    Point PointAt(int offset) {
        // One unit in from the left edge and half way down keeps the point off the borders shared
        // with the previous character and the neighbouring lines.
        const KVGenericRect<int> box = Text().GetCharacterRect(KVRangeSpec(offset));
        return {box.x + 1, box.y + box.height / 2};
    }

    // The first point is where the menu opens, the second is where the text was clicked. The two
    // are independent, and tests that use this helper don't depend on the first.
    KMScriptContextMenu MenuAt(Point click) { return KMScriptContextMenu({5, 6}, click, &Pane()); }

    // Members are built in the order declared: the values exist before the installer that takes
    // them, and the preferences are in place before the shell is built. Destruction runs the other
    // way, so the shell goes while they are still installed. Keep this order.
    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mPrefs =
        std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    kvtest::BoolPreferencesInstalled mPrefsInstalled{"test.menu", mPrefs};
    apptest::StandInShell mShell;
    MenuState mState;
    int mUpdates = 0;
    std::vector<int> mChosen;
};

// ---- Selection -------------------------------------------------------------------------------

TEST_F(KMScriptContextMenuTest, TheMenuReadsThePanesWindowMenuBar) {
    EXPECT_EQ(mShell.GetWindow().menuWidget(), MenuAt({0, 0}).GetMenuBar());
}

// Offset 22 is the "u" of "runs", and the expected range 21 to 25 is the whole word without the
// blanks around it.
TEST_F(KMScriptContextMenuTest, AClickOnAnotherWordSelectsThatWord) {
    MenuAt(PointAt(kActionStart + 5)).PrepareSelection();  // in "runs"
    EXPECT_EQ(Range(kActionStart + 4, kActionStart + 8), Selection());
}

// The selection runs from 19 to 29 and the click is at 22. Selecting the clicked word would shrink
// it to 21 to 25, so the two outcomes can't be confused.
TEST_F(KMScriptContextMenuTest, AClickInsideTheSelectionKeepsIt) {
    const Range kept(kActionStart + 2, kActionStart + 12);
    Select(kept);
    MenuAt(PointAt(kActionStart + 5)).PrepareSelection();
    EXPECT_EQ(kept, Selection());
}

// The full stop is at offset 30, so the caret belongs at 31, before the paragraph's return. The
// click lies 40 units to the right of the full stop, at the height of the same line.
TEST_F(KMScriptContextMenuTest, AClickPastTheEndOfALinesTextPutsTheCaretAtTheParagraphsEnd) {
    const KVGenericRect<int> last = Text().GetCharacterRect(KVRangeSpec(kActionStart + 13));  // "."
    MenuAt({last.x + last.width + 40, last.y + last.height / 2}).PrepareSelection();
    EXPECT_EQ(Range(kActionStart + 14, kActionStart + 14), Selection());
}

// The same click selects 21 to 25 in an unsecured text. Here the caret must stay at 0, where
// `Fill` put it.
TEST_F(KMScriptContextMenuTest, InASecuredTextTheSelectionNeverMoves) {
    mShell.GetDocument().SetSecured(true);
    ASSERT_TRUE(Text().IsSecured());
    MenuAt(PointAt(kActionStart + 5)).PrepareSelection();
    EXPECT_EQ(Range(0, 0), Selection());
    mShell.GetDocument().SetSecured(false);
}

TEST_F(KMScriptContextMenuTest, AClickOutsideTheTextLeavesTheSelection) {
    Select({kActionStart, kActionStart + 3});
    MenuAt({-50, -50}).PrepareSelection();
    EXPECT_EQ(Range(kActionStart, kActionStart + 3), Selection());
}

// ---- Items -----------------------------------------------------------------------------------

// The entries as the menu shows them (separators dropped where the platform menu drops them):
// titles, "-" for a separator.
std::vector<std::string> Shown(const KVContextMenuItem::ItemList& items) {
    // Filling a real QMenu tests the list as the platform shows it: leading or doubled separators
    // may be in the built list but must not be in these titles.
    QMenu menu;
    KMContextMenuImp::FillMenu(menu, items);
    std::vector<std::string> titles;
    for (QAction* action : menu.actions())
        titles.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return titles;
}

struct BuildCase {
    const char* label;
    std::vector<int> enabled;
    // Offsets count from the start of the whole text, not of the paragraph.
    Range selection;
    std::vector<std::string> shown;
};

// GoogleTest finds this by name and prints the label for a case; without it the struct would be
// printed as raw bytes.
void PrintTo(const BuildCase& c, std::ostream* os) {
    *os << c.label;
}

class KMScriptContextMenuBuildTest : public KMScriptContextMenuTest,
                                     public ::testing::WithParamInterface<BuildCase> {};

// The leading "-" is the separator that the test's spelling source supplies itself, so the
// expected lists must not add another before it.
const std::vector<std::string> kSpelling{"-", "Guess", "Learn Spelling"};

TEST_P(KMScriptContextMenuBuildTest, ItemsFollowTheMenusTheElementAndTheSelection) {
    // Stands in for the spell checker with fixed items, so the result doesn't depend on a
    // dictionary. It stays installed for the cue case too, whose expected list has no spelling
    // items: there the extensions come last instead.
    KMScriptContextMenu::SetSpellingItemSource([](KMFolioTextPP&, KVTextInterface* text) {
        KVContextMenuItem::ItemList items;
        if (!text) return items;
        items.push_back(KMScriptContextMenu::MakeItem("-", 0, "seperator"));
        items.push_back(KMScriptContextMenu::MakeItem("Guess", 1250, "spelling"));
        items.push_back(KMScriptContextMenu::MakeItem("Learn Spelling", 1240, "command"));
        return items;
    });
    mState.enabled = GetParam().enabled;
    Select(GetParam().selection);
    EXPECT_EQ(GetParam().shown, Shown(MenuAt({0, 0}).BuildItems()));
    // One update for Edit and one for Insert. A larger count would mean that a menu was updated
    // twice for a single build.
    EXPECT_EQ(2, mUpdates) << "both menus update before they are read";
}

// Joins the parts in order and adds nothing between them. An image item joined with `kSpelling`
// gives "Insert Image...", "-", "Guess", "Learn Spelling".
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Carets at offsets 18, 33 and 2, each inside its paragraph and so clear of the boundary between
// two elements.
const Range kInAction(kActionStart + 1, kActionStart + 1);
const Range kInCue(kCueStart + 1, kCueStart + 1);
const Range kInHeading(2, 2);

// Entries from the Insert menu gain the prefix "Insert ", and a group with nothing enabled leaves
// no separator behind. The last three cases select "runs" (21 to 25), the blank before it (20 to
// 21) and the action's return (31 to 32). The labels become test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, KMScriptContextMenuBuildTest,
    ::testing::Values(
        // Nothing to undo, an empty clipboard, no selection: the leading separator goes.
        BuildCase{"NothingEnabledInAction", {}, kInAction, Join({{"Insert Image..."}, kSpelling})},
        BuildCase{
            "SelectAllOnly", {16}, kInAction, Join({{"Select All", "-", "Insert Image..."}, kSpelling})},
        BuildCase{"UndoAndTheClipboard",
                  {11, 12, 13, 14},
                  kInHeading,
                  Join({{"Undo Typing", "-", "Cut", "Copy", "Paste", "-", "Insert Image..."}, kSpelling})},
        BuildCase{"RedoOnly", {28}, kInHeading, Join({{"Redo", "-", "Insert Image..."}, kSpelling})},
        BuildCase{"TheInsertMenu",
                  {2400, 2405, 1211},
                  kInAction,
                  Join({{"Insert ScriptNote", "Insert General Note", "-", "Insert Page Break", "-",
                         "Insert Image..."},
                        kSpelling})},
        BuildCase{"OnlyTheInsertItem",
                  {1211},
                  kInAction,
                  Join({{"Insert Page Break", "-", "Insert Image..."}, kSpelling})},
        BuildCase{"ACharacterCueOffersTheExtensions",
                  {12},
                  kInCue,
                  {"Cut", "-", "Insert Image...", "-", "cont'd", "O.S.", "o.s.", "V.O.", "v.o."}},
        BuildCase{"ASelectedWordAddsNoThesaurus",
                  {},
                  Range(kActionStart + 4, kActionStart + 8),
                  Join({{"Insert Image..."}, kSpelling})},
        BuildCase{"SelectedBlanksAddNoThesaurus",
                  {},
                  Range(kActionStart + 3, kActionStart + 4),
                  Join({{"Insert Image..."}, kSpelling})},
        BuildCase{"ASelectedReturnAddsNoThesaurus",
                  {},
                  Range(kActionStart + 14, kActionStart + 15),
                  Join({{"Insert Image..."}, kSpelling})}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.label); });

// Looks at the built list itself, before a platform menu drops separators. No spelling source is
// installed here, so "command" is the one kind expected for an item with an id.
TEST_F(KMScriptContextMenuTest, EveryItemIsAnEnabledUncheckedCommandOrASeparator) {
    mState.enabled = {11, 12, 2400, 1211};
    Select({kActionStart, kActionStart + 3});
    const auto items = MenuAt({0, 0}).BuildItems();
    ASSERT_FALSE(items.empty());
    for (const auto& item : items) {
        EXPECT_TRUE(item->enabled);
        EXPECT_FALSE(item->marked);
        EXPECT_TRUE(item->extra2.empty());
        EXPECT_TRUE(item->subItems.empty());
        // A zero id marks a separator, which comes in two forms: "None" with no kind, or "-" with
        // the kind "seperator". That spelling is compared exactly, so it must match wherever such
        // items are made.
        if (item->commandID == 0) {
            EXPECT_TRUE((item->title == "None" && item->extra1.empty()) ||
                        (item->title == "-" && item->extra1 == "seperator"))
                << item->title;
        } else {
            EXPECT_EQ("command", item->extra1) << item->title;
        }
    }
    EXPECT_EQ("Undo Typing", items.front()->title);
    EXPECT_EQ(11, items.front()->commandID);
}

TEST_F(KMScriptContextMenuTest, ACastListParagraphOffersNeitherExtensionsNorSpelling) {
    Fill({{"CAST", KVElementTypes::kCastList}});
    // The skip ends the test here, since with another element type the expectations below would
    // not apply.
    if (Text().GetElementTypeAt(KVRangeSpec(0)) != KVElementTypes::kCastList)
        GTEST_SKIP() << "the new script's element list has no Cast List";
    // The source returns an empty list, so the shown titles alone could not tell whether it was
    // called. The flag can.
    bool asked = false;
    KMScriptContextMenu::SetSpellingItemSource([&](KMFolioTextPP&, KVTextInterface*) {
        asked = true;
        return KVContextMenuItem::ItemList{};
    });
    EXPECT_EQ(std::vector<std::string>{"Insert Image..."}, Shown(MenuAt({0, 0}).BuildItems()));
    EXPECT_FALSE(asked);
}

TEST_F(KMScriptContextMenuTest, WithoutMenusOnlyTheImageItemAndTheElementsItemsRemain) {
    // The window takes over the new bar and discards the old one with its menus. The ids enabled
    // next therefore have nothing to act on, and what remains shown comes from the context menu
    // itself.
    mShell.GetWindow().setMenuBar(new QMenuBar);
    mState.enabled = {11, 12, 13, 2400};
    Select(kInCue);
    EXPECT_EQ((std::vector<std::string>{"Insert Image...", "-", "cont'd", "O.S.", "o.s.", "V.O.", "v.o."}),
              Shown(MenuAt({0, 0}).BuildItems()));
}

// ---- Run -------------------------------------------------------------------------------------

TEST_F(KMScriptContextMenuTest, TheMenuOpensAtItsLocationWithTheFlagSet) {
    // Takes the place of the shown menu: it records each request and gives back `answer` as the
    // chosen id, so `Run` returns without a user.
    apptest::ContextMenuRecorder menus;
    KMScriptContextMenu menu({31, 42}, {0, 0}, &Pane());
    menu.Run(menu.BuildItems());
    ASSERT_EQ(1u, menus.shown.size());
    EXPECT_EQ(31, menus.shown[0].point.x);
    EXPECT_EQ(42, menus.shown[0].point.y);
    EXPECT_TRUE(menus.shown[0].flag);
    EXPECT_TRUE(mChosen.empty()) << "nothing chosen, nothing run";
}

TEST_F(KMScriptContextMenuTest, ACommandTheDisplayDoesNotKnowRunsThroughTheMenus) {
    apptest::ContextMenuRecorder menus;
    mState.enabled = {2400};
    menus.answer = 2400;
    KMScriptContextMenu menu({0, 0}, {0, 0}, &Pane());
    menu.Run(menu.BuildItems());
    EXPECT_EQ(std::vector<int>{2400}, mChosen);
}

// The list is built by one menu object and run by another, with the item disabled in between. The
// choice must therefore be carried by the id alone and not be checked again against the item's
// state.
TEST_F(KMScriptContextMenuTest, TheChosenMenuCommandIsSentEvenWhenItsItemWasDisabledSince) {
    apptest::ContextMenuRecorder menus;
    mState.enabled = {2405};
    const auto items = MenuAt({0, 0}).BuildItems();
    mState.enabled = {};
    menus.answer = 2405;
    MenuAt({0, 0}).Run(items);
    EXPECT_EQ(std::vector<int>{2405}, mChosen);
}

// The caret in the cue decides which paragraph gets the extension: "TOM" becomes "TOM (V.O.)".
// `mChosen` stays empty because the command goes to the script and not through the window's menus.
TEST_F(KMScriptContextMenuTest, AnExtensionGoesToTheScriptsCue) {
    apptest::ContextMenuRecorder menus;
    Select(kInCue);
    menus.answer = KMScriptContextMenu::kVO;
    KMScriptContextMenu menu({0, 0}, {0, 0}, &Pane());
    menu.Run(menu.BuildItems());
    EXPECT_EQ(std::string(kCue) + " (V.O.)", ParagraphsOf(*mShell.GetDocument().GetScript()).back().text);
    EXPECT_TRUE(mChosen.empty());
}

TEST_F(KMScriptContextMenuTest, UnknownIdsAreDropped) {
    apptest::ContextMenuRecorder menus;
    Select({kActionStart + 4, kActionStart + 8});
    KMScriptContextMenu menu({0, 0}, {0, 0}, &Pane());
    const std::string before = ContentOf(Text());
    // The item is made by hand so that the id is offered and chosen, yet no item in the window's
    // menus carries it. "runs" is selected, so a stray edit would show up in the text.
    auto unknown = KMScriptContextMenu::MakeItem("Mystery", 31337, "command");
    menus.answer = 31337;
    menu.Run({unknown});
    EXPECT_TRUE(mChosen.empty());
    EXPECT_EQ(before, ContentOf(Text()));
}

// A null pane must be accepted by all three steps. Nothing is checked after the last call: the
// test passes if the image command returns without a pane to act on.
TEST_F(KMScriptContextMenuTest, WithoutAPaneTheMenuStillShowsItsFixedItems) {
    apptest::ContextMenuRecorder menus;
    KMScriptContextMenu menu({0, 0}, {0, 0}, nullptr);
    menu.PrepareSelection();
    const auto items = menu.BuildItems();
    EXPECT_EQ(std::vector<std::string>{"Insert Image..."}, Shown(items));
    menus.answer = KMScriptContextMenu::kInsertImage;
    menu.Run(items);
}

// Follows the whole road from a mouse event: offset 26 is the "h" of "home", so the word at 26 to
// 30 is selected, the menu is shown once and the answer reaches the Insert menu.
TEST_F(KMScriptContextMenuTest, ARightClickInTheViewOpensTheMenuAtTheClick) {
    apptest::ContextMenuRecorder menus;
    mState.enabled = {2400};
    menus.answer = 2400;
    const Point click = PointAt(kActionStart + 9);  // in "home"
    QTest::mouseClick(&View(), Qt::RightButton, {}, QPoint(click.x, click.y));
    ASSERT_EQ(1u, menus.shown.size());
    QWidget* content = mShell.GetWindow().centralWidget();
    // The menu's location is in the central widget's coordinates, and the click is in the view's.
    // Going through global coordinates holds however deep the view is nested.
    const QPoint expected = content->mapFromGlobal(View().mapToGlobal(QPoint(click.x, click.y)));
    EXPECT_EQ(expected.x(), menus.shown[0].point.x);
    EXPECT_EQ(expected.y(), menus.shown[0].point.y);
    EXPECT_EQ(Range(kActionStart + 9, kActionStart + 13), Selection());
    EXPECT_EQ(std::vector<int>{2400}, mChosen);
}

// ---- Shown with QMenu ------------------------------------------------------------------------

// Chooses the entry titled so once the pop-up menu is up.
void ChooseWhenMenuOpens(const QString& title) {
    auto* timer = new QTimer;
    // The count is shared through a pointer because the lambda can't change a value it has
    // captured by copy.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, title] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Looks every 10 ms and gives up at the 500th try, after about five seconds, so the timer
        // doesn't run on when no menu opens.
        if (!menu && ++*tries < 500) return;
        // Stopped before the key is sent, so that events handled during the choice can't start a
        // second one. Deletion is deferred because this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            if (action->text() != title) continue;
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        // With no entry of that title the menu is closed, since otherwise the blocked call that
        // opened it would not return.
        menu->close();
    });
    timer->start(10);
}

TEST_F(KMScriptContextMenuTest, ShownWithQMenuTheChosenItemsCommandRuns) {
    // The factory is shared by the whole program, so it is reset at the end to keep real pop-up
    // menus out of later tests.
    KVContextMenuFactory::SetInstance(std::make_unique<KMContextMenuFactory>());
    // "Copy" is enabled as well, so the right command must come from the entry's title and not
    // from its being the single menu command on offer.
    mState.enabled = {2400, 13};
    ChooseWhenMenuOpens("Insert ScriptNote");
    MenuAt(PointAt(kActionStart + 5)).Show();
    EXPECT_EQ(std::vector<int>{2400}, mChosen);
    EXPECT_EQ(Range(kActionStart + 4, kActionStart + 8), Selection()) << "the click selected its word first";
    KVContextMenuFactory::Reset();
}

}  // namespace
