// The Format menu's delegates with real script windows: the colour submenus filled with the
// colour list and their command ids, the element submenu rebuilt each time it shows (the
// current element checked, empty without a front script), choosing an element, the
// change-element item's rule during a collaboration session, and the main menu's delegate made
// only for a bar with a Format menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpecs.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Colors/KMColorMenuMgr.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Menus/KMMenuDelegates.h"
#include "app/platform/Menus/KMMenuUtilities.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APCollabDoubles.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using Show = KMKorvelDocument::Show;
using namespace ScriptTesting::ElementShorthands;

// Drives a Format menu built by hand, with one element submenu and two colour submenus, through
// the delegate under test. Nothing is shown on screen: emitting aboutToShow stands for opening a
// menu, and triggering an item stands for choosing it. Tests that need a front script open one
// themselves; the others run without.
class KMMenuDelegatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVDisplayMgr::SetInstance(std::make_unique<KMDisplayMgr>());
        KMDisplayMgr::GetInstance()->RegisterNotifications(KVNotificationCenter::GetInstance());
        mElements = Submenu(52000, "Change Element");
        mTextColour = ColourSubmenu(KMFormatMenuDelegate::kTextColorTag, "Text Color", 50061, 50062);
        mHighlight = ColourSubmenu(KMFormatMenuDelegate::kHighlightColorTag, "Highlight Color", 50101, 50103);
        // Made last, because the colour submenus are filled during construction and need their
        // builder's items by then: a colour submenu that is still empty is left alone.
        mDelegate = std::make_unique<KMFormatMenuDelegate>(mFormat, &mValidation);
    }
    void TearDown() override {
        // The delegate goes before the display manager is reset; left to the member's own
        // destruction, it would go after it.
        mDelegate.reset();
        KVDisplayMgr::Reset();
    }

    // The tag belongs to the submenu's own action in the Format menu, not to the items inside it.
    QMenu* Submenu(int tag, const char* title) {
        QMenu* submenu = mFormat.addMenu(QString::fromLatin1(title));
        KMMenuUtilities::SetTag(*submenu->menuAction(), tag);
        return submenu;
    }
    // A colour submenu as its builder leaves it: a first colour item and "Custom...".
    QMenu* ColourSubmenu(int tag, const char* title, int colourItem, int customItem) {
        // These two items carry the data values that the rebuilt list takes over, the first for
        // the colours and the last for "Custom...".
        QMenu* submenu = Submenu(tag, title);
        submenu->addAction(QStringLiteral("Pink"))->setData(colourItem);
        submenu->addAction(QStringLiteral("Custom..."))->setData(customItem);
        return submenu;
    }
    QAction* ChangeElementItem() const { return mElements->menuAction(); }

    // A new script in the active window, the focus in its text, its paragraphs as given.
    KMScriptWindowController& OpenActive(const std::vector<ScriptTesting::SCParagraph>& paragraphs) {
        KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
        ScriptTesting::FillParagraphs(*controller.GetKVSPDocument()->GetScript(), paragraphs);
        return controller;
    }
    // Start and end are equal, so this sets a caret and selects no text.
    static void Select(KVSPText& text, int offset) { text.SetSelection(KVRangeSpec(offset, offset), false); }
    // Opens the submenu first, so the titles are those of a fresh rebuild. The argument may be
    // null; otherwise it receives the checked title and keeps its old value when no item is
    // checked.
    std::vector<std::string> ShownElements(std::string* checked) {
        emit mElements->aboutToShow();
        std::vector<std::string> titles;
        for (QAction* item : mElements->actions()) {
            titles.push_back(item->text().toStdString());
            EXPECT_EQ(52000, item->data().toInt());
            if (item->isChecked() && checked) *checked = titles.back();
        }
        return titles;
    }
    // Expected titles come from the script's own element list, in its order, so the tests hold no
    // fixed list of names.
    static std::vector<std::string> ElementNames(KVScript& script) {
        std::vector<std::string> names;
        for (const KVElement& element : script.GetElements().GetElements())
            names.push_back(element.GetName());
        return names;
    }

    apptest::DocumentEnvironment mEnvironment;
    // Declared before the delegate that is given its address, so it is destroyed after it. The
    // same holds for the Format menu.
    KMCommandValidation mValidation;
    QMenu mFormat;
    QMenu* mElements = nullptr;
    QMenu* mTextColour = nullptr;
    QMenu* mHighlight = nullptr;
    std::unique_ptr<KMFormatMenuDelegate> mDelegate;
};

TEST_F(KMMenuDelegatesTest, TheColourSubmenusListTheColoursWithTheirCommandIds) {
    struct Case {
        QMenu* menu;
        int colourItem;
        int customItem;
    };
    for (const Case& c : {Case{mTextColour, 50061, 50062}, Case{mHighlight, 50101, 50103}}) {
        std::vector<std::pair<std::string, int>> items;
        for (QAction* item : c.menu->actions()) {
            // The size is read after the append: "Gray" makes it 13 and still expects the colour
            // tag, "Custom..." makes it 14 and expects the other.
            items.emplace_back(item->text().toStdString(), KMColorMenuMgr::ColorCommandOf(*item));
            // The colour items keep the tag of the first item, "Custom..." that of the last.
            EXPECT_EQ(items.size() < 14 ? c.colourItem : c.customItem, item->data().toInt())
                << items.back().first;
        }
        // One list serves both submenus: the command ids are the same for text and highlight, and
        // only the item data tells the two apart. "Pink" appears once, in second place, so the
        // builder's item doesn't survive beside the new ones.
        const std::vector<std::pair<std::string, int>> expected{
            {"None", 1424},   {"Pink", 1425},   {"Red", 1426},  {"Orange", 1427},   {"Yellow", 1428},
            {"Lime", 1429},   {"Green", 1430},  {"Mint", 1431}, {"Aqua", 1432},     {"Blue", 1433},
            {"Violet", 1434}, {"Purple", 1435}, {"Gray", 1436}, {"Custom...", 1442}};
        EXPECT_EQ(expected, items);
    }
}

TEST_F(KMMenuDelegatesTest, WithoutAFrontScriptTheElementMenuIsEmptyAndTheItemDisabled) {
    // The item is enabled and a stale entry added beforehand, so the results below can only come
    // from the openings.
    ChangeElementItem()->setEnabled(true);
    mElements->addAction(QStringLiteral("stale"));
    EXPECT_TRUE(ShownElements(nullptr).empty());
    emit mFormat.aboutToShow();
    EXPECT_FALSE(ChangeElementItem()->isEnabled());
}

TEST_F(KMMenuDelegatesTest, TheElementMenuIsRebuiltEachTimeWithTheCurrentElementChecked) {
    KMScriptWindowController& controller =
        OpenActive({{"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}, {"BOB", C}});
    KVSPDocument& document = *controller.GetKVSPDocument();
    KVSPText& text = *document.GetText();
    KVScript& script = *document.GetScript();
    // Must be given the same paragraphs as the script above, or the offsets point elsewhere.
    const std::vector<int> starts =
        ScriptTesting::ParagraphStarts({{"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}, {"BOB", C}});
    struct Case {
        int paragraph;
        KVElementTypeID type;
    };
    // Paragraph 1 comes up twice, with moves both down and up the script, so a check mark kept
    // from an earlier opening would be noticed.
    for (const Case& c : {Case{1, A}, Case{2, C}, Case{0, SH}, Case{1, A}}) {
        // One past the start puts the caret inside the paragraph and not on its boundary: starts
        // 0, 17 and 30 give 1, 18 and 31.
        Select(text, starts[static_cast<std::size_t>(c.paragraph)] + 1);
        std::string checked;
        const std::vector<std::string> shown = ShownElements(&checked);
        // No item is added twice, however often the menu opens.
        EXPECT_EQ(ElementNames(script), shown);
        EXPECT_EQ(text.GetElementAt(KVSelectionRangeSpec())->GetName(), checked) << c.paragraph;
        // Confirms that the caret is in the intended paragraph; the name comparison alone would
        // also pass in a wrong one.
        EXPECT_EQ(c.type, text.GetElementTypeAt(KVSelectionRangeSpec()));
    }
    // The current paragraph's element renamed: the next opening marks the new name.
    std::vector<KVElement>& elements = script.GetElements().GetElements();
    // The caret is still in paragraph 1 from the last case. The name is copied, because the loop
    // below changes the element it is read from.
    const std::string current = text.GetElementAt(KVSelectionRangeSpec())->GetName();
    for (KVElement& element : elements)
        if (element.GetName() == current) element.SetName("Business");
    std::string checked;
    ShownElements(&checked);
    EXPECT_EQ("Business", checked);
}

TEST_F(KMMenuDelegatesTest, ChoosingAnElementGivesTheParagraphThatElement) {
    KMScriptWindowController& controller = OpenActive({{"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}});
    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    // The second paragraph starts at 17, so 20 lies three characters into it, just after "Bob".
    Select(text, 20);
    // The items exist only after an opening, so this must come before the search.
    ShownElements(nullptr);
    QAction* character = nullptr;
    // Each item is matched by the element index it carries, not by its title, so the search
    // doesn't depend on what the element is called.
    for (QAction* item : mElements->actions())
        if (text.GetElements()
                .GetElements()[static_cast<std::size_t>(
                    item->property(KMChangeElementMenuDelegate::kElementIndexProperty).toInt())]
                .GetTypeID() == C)
            character = item;
    ASSERT_NE(nullptr, character);
    character->trigger();
    EXPECT_EQ(C, text.GetElementTypeAt(KVSelectionRangeSpec()));
}

TEST_F(KMMenuDelegatesTest, TheChangeElementItemFollowsTheTargetAndTheSessionsControl) {
    apptest::ScriptedCollabScope collaboration;
    KMScriptWindowController& controller = OpenActive({{"INT. HOUSE - DAY", SH}});
    KVSPDocument& document = *controller.GetKVSPDocument();
    apptest::ScriptedCollabController& session = collaboration.Controller();
    struct Case {
        bool sessionOnThisScript;
        bool localHasControl;
        bool secured;
        bool enabled;
    };
    // Without a session, lacking control doesn't matter. With a session on this script, control
    // decides. Read-only text disables the item even when there is no session and control is held.
    for (const Case& c : {Case{false, false, false, true}, Case{true, false, false, false},
                          Case{true, true, false, true}, Case{false, true, true, false}}) {
        session.sessionActive = c.sessionOnThisScript;
        session.sessionDocument = c.sessionOnThisScript ? &document : nullptr;
        session.localHasControl = c.localHasControl;
        document.GetText()->SetReadOnly(c.secured);
        // The rule is applied as the Format menu opens, so the state must be set before this; the
        // submenu itself is not opened.
        emit mFormat.aboutToShow();
        EXPECT_EQ(c.enabled, ChangeElementItem()->isEnabled())
            << c.sessionOnThisScript << c.localHasControl << c.secured;
    }
    document.GetText()->SetReadOnly(false);
    session.sessionActive = false;
}

TEST(KMMainMenuDelegateTest, TheFormatDelegateIsMadeOnlyForABarWithAFormatMenu) {
    QMenuBar with;
    QMenu* format = with.addMenu(QStringLiteral("Format"));
    KMMenuUtilities::SetTag(*format->menuAction(), KMMenuTag::kFormat);
    QMenu* colours = format->addMenu(QStringLiteral("Highlight"));
    KMMenuUtilities::SetTag(*colours->menuAction(), KMFormatMenuDelegate::kHighlightColorTag);
    auto* delegate = new KMMainMenuDelegate(with, nullptr);
    ASSERT_NE(nullptr, delegate->GetFormatMenuDelegate());
    // This Format menu has no change-element submenu, so the delegate exists without that part.
    EXPECT_EQ(nullptr, delegate->GetFormatMenuDelegate()->GetChangeElementMenuDelegate());
    EXPECT_TRUE(colours->actions().isEmpty());  // an empty colour submenu is left alone

    // A colour submenu that holds its builder's items is rebuilt from the colour list.
    QMenuBar built;
    QMenu* builtFormat = built.addMenu(QStringLiteral("Format"));
    KMMenuUtilities::SetTag(*builtFormat->menuAction(), KMMenuTag::kFormat);
    QMenu* builtColours = builtFormat->addMenu(QStringLiteral("Text Color"));
    KMMenuUtilities::SetTag(*builtColours->menuAction(), KMFormatMenuDelegate::kTextColorTag);
    // A single item is enough to have the submenu rebuilt, even without a "Custom..." item from
    // the builder.
    builtColours->addAction(QStringLiteral("Red"))->setData(50061);
    new KMMainMenuDelegate(built, nullptr);
    EXPECT_EQ(14, builtColours->actions().size());  // 13 colours, "Custom..."

    QMenuBar without;
    KMMenuUtilities::SetTag(*without.addMenu(QStringLiteral("Edit"))->menuAction(), -4);
    // The main delegate can still be made for such a bar; only its Format delegate is null.
    EXPECT_EQ(nullptr, (new KMMainMenuDelegate(without, nullptr))->GetFormatMenuDelegate());
}

}  // namespace
