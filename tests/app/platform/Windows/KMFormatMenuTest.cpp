// The Format menu of a script window, through its real menus under the offscreen platform: its
// items and submenus, their validation as a menu is about to show, and the formatting a chosen
// item does to the focused script text. The checks of the formatting itself need the text's
// command handler; they are skipped while its operations are still the interface's first form.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Commands/KVFolioCommandTables.h"
#include "FolioText/Commands/KVTextPaneCommandHandler.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Documents/KVDocumentCommandTable.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "app/platform/Windows/KMFormatMenu.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

namespace ids = KMTextCommandIDs;
using namespace ScriptTesting::ElementShorthands;

class KMFormatMenuTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (mAsking) KVDialogUtils::SetStringAsker(std::move(mPreviousAsker));
    }

    // Answers the input dialog's questions with the entries, in order; then as cancelled.
    void AnswerQuestions(std::vector<std::string> answers) {
        auto pending = std::make_shared<std::vector<std::string>>(std::move(answers));
        mPreviousAsker =
            KVDialogUtils::SetStringAsker([pending](const KVStringQuestion&) -> std::optional<std::string> {
                if (pending->empty()) return std::nullopt;
                std::string answer = pending->front();
                pending->erase(pending->begin());
                return answer;
            });
        mAsking = true;
    }

    // A new script holding the paragraphs, in a shown, active window with the focus in its text.
    KMScriptWindowController& OpenActive(const std::vector<ScriptTesting::SCParagraph>& paragraphs) {
        KMScriptWindowController& controller =
            apptest::OpenActiveScriptWindow([&](KMScriptWindowController& c) {
                ScriptTesting::FillParagraphs(*c.GetKVSPDocument()->GetScript(), paragraphs);
            });
        // Each menu is validated as it is about to show.
        for (QMenu* menu : controller.GetMenuBar().findChildren<QMenu*>()) mValidation.WatchMenu(*menu);
        return controller;
    }
    static KVSPText& TextOf(const KMScriptWindowController& controller) {
        return *controller.GetKVSPDocument()->GetText();
    }
    static void Select(const KMScriptWindowController& controller, int start, int end) {
        controller.GetTextView()->GetTextDisplay()->SetSelection(KVRangeSpec(start, end), false);
    }
    static QMenu& FormatMenu(const KMScriptWindowController& controller) {
        QMenu* menu = KMScriptMenuBar::FindMenu(controller.GetMenuBar(), KMMenuTag::kFormat);
        EXPECT_NE(nullptr, menu);
        return *menu;
    }
    static QMenu& Submenu(const KMScriptWindowController& controller, const char* title) {
        for (QAction* action : FormatMenu(controller).actions())
            if (action->menu() && KMMenuMnemonics::Plain(action->text()) == QString::fromUtf8(title))
                return *action->menu();
        ADD_FAILURE() << title;
        return FormatMenu(controller);
    }
    // The item as the menu shows it: its menu validated as it is about to show.
    static QAction& Shown(QMenu& menu, std::int32_t id, const char* title = nullptr) {
        emit menu.aboutToShow();
        for (QAction* action : menu.actions())
            if (action->data().isValid() && action->data().toInt() == id &&
                (!title || KMMenuMnemonics::Plain(action->text()) == QString::fromUtf8(title)))
                return *action;
        ADD_FAILURE() << id;
        return *menu.actions().front();
    }
    // Chooses the item as the user does: the menu shows, then the item is triggered.
    static void Choose(QMenu& menu, std::int32_t id, const char* title = nullptr) {
        Shown(menu, id, title).trigger();
        QApplication::processEvents();
    }

    apptest::DocumentEnvironment mEnvironment;
    KVDialogUtils::StringAsker mPreviousAsker;
    bool mAsking = false;
    KMCommandValidation mValidation;  // no application validator: the window's chain only
};

TEST_F(KMFormatMenuTest, TheMenuHoldsItsSubmenusAndItems) {
    KMScriptWindowController& controller = OpenActive({{"INT. HOUSE - DAY", SH}});
    QMenu& format = FormatMenu(controller);
    EXPECT_EQ(QString::fromUtf8(KMFormatMenu::kTitle), KMMenuMnemonics::Plain(format.title()));
    struct Case {
        const char* title;
        int tag;
        std::vector<std::int32_t> ids;
    };
    const std::vector<std::int32_t> fonts = {50001, 50001, 50001, 50001};
    // The colour submenus as their delegate rebuilds them: the thirteen colours share the first
    // item's id, "Custom..." keeps the last one's.
    const auto colours = [](std::int32_t colourItem, std::int32_t customItem) {
        std::vector<std::int32_t> items(13, colourItem);
        items.push_back(customItem);
        return items;
    };
    for (const Case& c : {
             Case{"Font", 5000, fonts},
             Case{"Size",
                  0,
                  {50011, 50011, 50011, 50011, 50011, 50011, 50011, 50011, 50011, 50011, 50011, 1801}},
             Case{"Style", 0, {401, 402, 403, 404, 1900, 1901, 1902, 1903, 1904, 1905, 1906, 1907, 1908}},
             Case{"Alignment", 0, {412, 413, 414, 415}},
             Case{"Spacing", 0, {2000, 2003, 2001}},
             Case{"Leading", 0, {2615, 2616, 2617, 2618}},
             Case{"Space Before", 0, {50051, 50051, 50051, 50051, 2101}},
             Case{"Text Color", ids::kTextColorMenu, colours(50061, 50062)},
             Case{"Highlight Color", ids::kHighlightColorMenu, colours(50101, 50103)},
             Case{"Change Element", ids::kChangeElement, {}},
         }) {
        QMenu& submenu = Submenu(controller, c.title);
        if (c.tag != 0) {
            EXPECT_EQ(&submenu, KMFormatMenu::FindSubmenu(format, c.tag)) << c.title;
        }
        std::vector<std::int32_t> found;
        for (QAction* action : submenu.actions())
            if (!action->isSeparator()) found.push_back(action->data().toInt());
        EXPECT_EQ(c.ids, found) << c.title;
    }
    std::vector<std::int32_t> own;
    for (QAction* action : format.actions())
        if (!action->isSeparator() && !action->menu()) own.push_back(action->data().toInt());
    EXPECT_EQ((std::vector<std::int32_t>{ids::kShowFonts, 1302, 1301, 1304, 1205, 1313, 1413,
                                         ids::kToggleCase, 1102, KVDocumentCommandTable::kHighlightCharacters,
                                         KVDocumentCommandTable::kFormatAssistant}),
              own);
    // The first colour items carry their colour, which the colour list's delegate keeps.
    EXPECT_EQ(KVColorMenuMgr::kFirstColorCommand,
              KMCommandSender::ColorCommandOf(*Submenu(controller, "Text Color").actions().front()));
}

TEST_F(KMFormatMenuTest, CustomColourIsCheckedOnlyForAColourOutsideTheList) {
    KMScriptWindowController& controller = OpenActive({{"Bob runs in.", A}});
    Select(controller, 0, 3);
    KVSPText& text = TextOf(controller);
    struct Case {
        KVColor color;
        bool checked;
    };
    for (const Case& c : {Case{KVColor::Black, false}, Case{KVColor::Red, false},
                          Case{KVColor(0x1234, 0x5678, 0x9ABC), true}}) {
        text.ApplyFontDesc(KVFontDesc::MakeTextColor(c.color), KVRangeSpec(0, 3),
                           KVFolioText::UndoRecording::kNone);
        QAction& custom = Shown(Submenu(controller, "Text Color"), ids::kCustomTextColor);
        EXPECT_TRUE(custom.isEnabled());
        EXPECT_EQ(c.checked, custom.isChecked()) << c.color.GetRed();
    }
}

TEST_F(KMFormatMenuTest, ASecuredScriptDisablesItsFormattingItems) {
    KMScriptWindowController& controller = OpenActive({{"Bob runs in.", A}});
    TextOf(controller).SetReadOnly(true);
    Select(controller, 0, 3);
    struct Case {
        const char* submenu;  // null: the Format menu itself
        std::int32_t id;
    };
    for (const Case& c : {Case{"Style", ids::kBold}, Case{"Style", ids::kPlain}, Case{"Style", 1906},
                          Case{"Font", ids::kFontItem}, Case{"Size", ids::kSizeItem},
                          Case{"Size", ids::kOtherSize}, Case{nullptr, ids::kToggleCase}}) {
        QMenu& menu = c.submenu ? Submenu(controller, c.submenu) : FormatMenu(controller);
        EXPECT_FALSE(Shown(menu, c.id).isEnabled()) << c.id;
    }
    TextOf(controller).SetReadOnly(false);
}

// A chosen item reaches the focused text view with its sender: the custom colour panel starts
// from the selection's colour, and a highlight colour item (by the colour it carries) becomes the
// colour menus' default colour.
TEST_F(KMFormatMenuTest, AChosenItemReachesTheFocusedTextView) {
    KMScriptWindowController& controller = OpenActive({{"Bob runs in.", A}});
    KVSPText& text = TextOf(controller);
    text.ApplyFontDesc(KVFontDesc::MakeTextColor(KVColor::Red), KVRangeSpec(0, 3),
                       KVFolioText::UndoRecording::kNone);
    Select(controller, 0, 3);
    std::vector<KVColor> startedFrom;
    KMFolioTextView::SetCustomColorChooser([&](const KVColor& current, KVColor&) {
        startedFrom.push_back(current);
        return false;
    });
    Choose(Submenu(controller, "Text Color"), ids::kCustomTextColor);
    KMFolioTextView::SetCustomColorChooser({});
    EXPECT_EQ(std::vector<KVColor>{KVColor::Red}, startedFrom);
    QAction& none = Shown(Submenu(controller, "Highlight Color"), ids::kHighlightColorItem);
    none.setText(QStringLiteral("Aucune"));  // a shown title that is not the list's name
    KVColorMenuMgr::SetDefaultColor(KVColor::Pink);
    Choose(Submenu(controller, "Highlight Color"), ids::kHighlightColorItem);
    EXPECT_EQ(KVColor::None, KVColorMenuMgr::GetDefaultColor());
    KVColorMenuMgr::SetDefaultColor(KVColor::Pink);
}

// A menu item brings its view's window to the front and gives the view the focus before it acts;
// of the toolbar's alignment items only Center does.
TEST_F(KMFormatMenuTest, AMenuItemActivatesItsViewFirst) {
    KMScriptWindowController& first = OpenActive({{"Bob runs in.", A}});
    KMScriptWindowController& second = OpenActive({{"Bob runs out.", A}});
    KMFolioTextView& firstView = *first.GetTextView();
    const auto focusSecond = [&] {
        second.GetWindow()->activateWindow();
        second.GetTextView()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(second.GetTextView(), QApplication::focusWidget());
    };
    focusSecond();
    first.PerformCommand(KMCommandSender::ForCommand(ids::kPageBreak, KMCommandSender::Kind::kMenuItem));
    QApplication::processEvents();
    EXPECT_EQ(&firstView, QApplication::focusWidget());
    focusSecond();
    firstView.PerformCommand(
        KMCommandSender::ForCommand(ids::kAlignLeft, KMCommandSender::Kind::kToolbarItem));
    QApplication::processEvents();
    EXPECT_EQ(second.GetTextView(), QApplication::focusWidget());
    firstView.PerformCommand(
        KMCommandSender::ForCommand(ids::kAlignCenter, KMCommandSender::Kind::kToolbarItem));
    QApplication::processEvents();
    EXPECT_EQ(&firstView, QApplication::focusWidget());
}

// A selection of 25,000 characters whose first 10,000 are bold shows Bold checked; choosing it
// removes bold from the whole selection.
TEST_F(KMFormatMenuTest, ToggleBoldOverALongSelection) {
    const std::string action = ScriptTesting::RepeatedSentence("Bob runs in.", 2000);
    KMScriptWindowController& controller = OpenActive({{action.substr(0, 25000), A}});
    KVSPText& text = TextOf(controller);
    text.ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), KVRangeSpec(0, 10000),
                       KVFolioText::UndoRecording::kNone);
    Select(controller, 0, 25000);
    QMenu& style = Submenu(controller, "Style");
    QAction& bold = Shown(style, ids::kBold);
    EXPECT_TRUE(bold.isEnabled());
    EXPECT_TRUE(bold.isChecked());
    Choose(style, ids::kBold);
    const KVFontDesc after = text.GetFontDesc(KVRangeSpec(0, 25000));
    EXPECT_TRUE(after.GetValidStyles() & KVFontSpec::kBold);
    EXPECT_EQ(0, after.GetStyle() & KVFontSpec::kBold);
    EXPECT_FALSE(Shown(style, ids::kBold).isChecked());
    Choose(style, ids::kBold);
    EXPECT_TRUE(text.GetFontDesc(KVRangeSpec(0, 25000)).GetStyle() & KVFontSpec::kBold);
}

TEST_F(KMFormatMenuTest, ToggleCaseSwapsTheCaseOfTheSelectedLetters) {
    KMScriptWindowController& controller = OpenActive({{"aB1", A}});
    Select(controller, 0, 3);
    Choose(FormatMenu(controller), ids::kToggleCase);
    EXPECT_EQ("Ab1", TextOf(controller).GetText(KVRangeSpec(0, 3), false, false).StdString());
}

// "Other..." of Space Before answered with 45 sets the most lines, 30.
TEST_F(KMFormatMenuTest, SpaceBeforeOtherIsLimitedToThirtyLines) {
    AnswerQuestions({"45"});
    const std::vector<ScriptTesting::SCParagraph> paragraphs = {{"Bob runs in.", A}, {"Bob runs out.", A}};
    KMScriptWindowController& controller = OpenActive(paragraphs);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
    KVSPText& text = TextOf(controller);
    Select(controller, starts[1], starts[1]);
    KVTextPaneCommandHandler(controller.GetTextView()->GetTextDisplay(), &text).SetSpaceBefore(30);
    Select(controller, 0, 0);
    QMenu& spaceBefore = Submenu(controller, "Space Before");
    Choose(spaceBefore, ids::kSpaceBeforeOther);
    EXPECT_EQ(text.GetParagraphDesc(KVRangeSpec(starts[1])).GetSpaceBefore(),
              text.GetParagraphDesc(KVRangeSpec(0)).GetSpaceBefore());
    EXPECT_TRUE(Shown(spaceBefore, ids::kSpaceBeforeOther).isChecked());
    EXPECT_FALSE(Shown(spaceBefore, ids::kSpaceBeforeItem, "3").isChecked());
}

// Choosing a colour item applies the colour it carries; "None" is black text.
TEST_F(KMFormatMenuTest, TheTextColourItemAppliesItsColour) {
    KMScriptWindowController& controller = OpenActive({{"Bob runs in.", A}});
    KVSPText& text = TextOf(controller);
    text.ApplyFontDesc(KVFontDesc::MakeTextColor(KVColor::Red), KVRangeSpec(0, 3),
                       KVFolioText::UndoRecording::kNone);
    Select(controller, 0, 3);
    Choose(Submenu(controller, "Text Color"), ids::kTextColorItem);
    EXPECT_EQ(KVColor::Black, text.GetFontDesc(KVRangeSpec(0, 3)).GetTextColor());
    // Every colour of the rebuilt submenu applies its own colour, and the highlight colours
    // become the highlighter's colour.
    for (const KVColorMenuMgr::NamedColor& colour : KVColorMenuMgr::GetNamedColors()) {
        if (colour.commandID == KVColorMenuMgr::kFirstColorCommand) continue;
        Choose(Submenu(controller, "Text Color"), ids::kTextColorItem, colour.name.c_str());
        EXPECT_EQ(colour.color, text.GetFontDesc(KVRangeSpec(0, 3)).GetTextColor()) << colour.name;
        Choose(Submenu(controller, "Highlight Color"), ids::kHighlightColorItem, colour.name.c_str());
        EXPECT_EQ(colour.color, text.GetFontDesc(KVRangeSpec(0, 3)).GetBackgroundColor()) << colour.name;
        EXPECT_EQ(colour.color, KVColorMenuMgr::GetDefaultColor()) << colour.name;
    }
}

}  // namespace
