// The text view's command validation: which check of the command target each item's tag asks
// for and with which value (read from a recorder in place of the text's handler), the view's own
// enabled, check and title decisions, and the items that go on to the widgets around the view.
#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Commands/KVFolioCmdHandler.h"
#include "FolioText/Commands/KVFolioCommandTables.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "platform/UI/KMMenuCommandUIObject.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APCommandDoubles.h"
#include "tests/app/support/APDisplayMgrDoubles.h"
#include "tests/app/support/APRecordingTextTarget.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using apptest::RecordingTextView;
using apptest::TargetLog;
using apptest::TextCommandItem;
using Check = KMFolioTextCommandTarget::Check;
using H = KVFolioCmdHandler;
namespace ids = KMTextCommandIDs;

// kUntouched lets a test tell an item whose state was set to off from one whose state was left
// alone, so a menu item that should get no check mark is compared with kUntouched and not with
// kOff.
constexpr int kOn = KVCommandUIObjectImp::kStateOn;
constexpr int kOff = KVCommandUIObjectImp::kStateOff;
constexpr int kUntouched = TextCommandItem::kUntouched;

// Most tests here call Validate and then read the outcome in two places: the item's own enabled
// and state values, and view.log, which records the checks the view asked for. Log settings such
// as commonTakes or textColor last for the whole test, because Validate clears only the list of
// calls. The highlighter's default colour is held behind static functions and so outlives a test,
// which is why it is set back on both sides of each one.
class KMFolioTextViewValidationTest : public ::testing::Test {
protected:
    // The highlighter's default colour is the first one (Pink) until a colour is chosen, which any
    // window test before this one may have done.
    void SetUp() override { KVColorMenuMgr::ResetDefaultColor(); }
    // Two tests here choose Red as the default, so Pink is put back for whatever runs next in the
    // same process.
    void TearDown() override { KVColorMenuMgr::SetDefaultColor(KVColor::Pink); }

    // Validates the item; answers it (the shared imp) after the call.
    std::shared_ptr<TextCommandItem> Validate(std::int32_t tag, std::string title = {},
                                              bool toolbar = false) {
        // The command object ends with this function, while the shared item lives on for the
        // caller to read.
        auto item = std::make_shared<TextCommandItem>(tag, std::move(title), toolbar);
        KVCommandUIObject command(item);
        // Without this, a loop that validates several tags on the one view would find the earlier
        // tags' checks in the log.
        view.log.calls.clear();
        view.UpdateCommand(command);
        return item;
    }

    // gtest builds a new fixture for each test, so log settings made in one test do not reach the
    // next.
    RecordingTextView view;
};

TEST_F(KMFolioTextViewValidationTest, EachTagAsksItsCheckWithItsValue) {
    struct Case {
        std::int32_t tag;
        std::string title;
        TargetLog::Call expected;
        bool enabledByView;  // the view enables the item itself before the check
    };
    // The expected style value is looked up in the command tables and not written out, so the
    // style rows prove that the view passes on the table's bits for the tag, not what those bits
    // are.
    const auto bits = [](std::int32_t id) { return KVFolioCommandTables::StyleBitsForCommand(id); };
    // The title matters where the check's value is read from it: "3" on the space-before item
    // becomes 3, "14" on the size item becomes 14, "Courier" is handed over as text and "Red"
    // arrives as KVColor::Red. Rows with an empty title depend on the tag alone.
    const std::vector<Case> cases = {
        {ids::kInvisibles, "Show Invisibles", TargetLog::Checked(Check::kInvisibles), false},
        {ids::kPageBreak, "", TargetLog::Checked(Check::kPageBreak), false},
        {ids::kEditableSelection, "", TargetLog::Checked(Check::kEditableSelection), false},
        {ids::kAlignLeft, "", TargetLog::Checked(Check::kAlignment, H::kAlignLeft), false},
        {ids::kAlignCenter, "", TargetLog::Checked(Check::kAlignment, H::kAlignCenter), false},
        {ids::kAlignRight, "", TargetLog::Checked(Check::kAlignment, H::kAlignRight), false},
        {ids::kAlignFull, "", TargetLog::Checked(Check::kAlignment, H::kAlignFull), false},
        {ids::kSingleSpace, "", TargetLog::Checked(Check::kSpacing, 0), false},
        {ids::kOneAndOneHalfSpace, "", TargetLog::Checked(Check::kSpacing, 0x18000), false},
        {ids::kDoubleSpace, "", TargetLog::Checked(Check::kSpacing, 0x20000), false},
        {ids::kSpaceBeforeOther, "Other...", TargetLog::Checked(Check::kSpaceBeforeOther), true},
        {ids::kVeryTightLeading, "", TargetLog::Checked(Check::kLeading, -2), false},
        {ids::kTightLeading, "", TargetLog::Checked(Check::kLeading, -1), false},
        {ids::kRegularLeading, "", TargetLog::Checked(Check::kLeading, 0), false},
        {ids::kLooseLeading, "", TargetLog::Checked(Check::kLeading, 1), false},
        {ids::kSpaceBeforeItem, "3", TargetLog::Checked(Check::kSpaceBefore, 3), false},
        {ids::kPlain, "", TargetLog::Checked(Check::kStyle, 0), false},
        {ids::kBold, "", TargetLog::Checked(Check::kStyle, bits(ids::kBold)), false},
        {ids::kItalic, "", TargetLog::Checked(Check::kStyle, bits(ids::kItalic)), false},
        {ids::kUnderline, "", TargetLog::Checked(Check::kStyle, bits(ids::kUnderline)), false},
        {1900, "", TargetLog::Checked(Check::kStyle, bits(1900)), false},
        {1905, "", TargetLog::Checked(Check::kStyle, bits(1905)), false},
        {1908, "", TargetLog::Checked(Check::kStyle, bits(1908)), false},
        {ids::kSizeControl, "12", TargetLog::Checked(Check::kSize, 12), false},
        {ids::kSizeItem, "14", TargetLog::Checked(Check::kSize, 14), false},
        {ids::kFontItem, "Courier", TargetLog::Checked(Check::kFont, 0, "Courier"), false},
        {ids::kTextColorMenu, "Red", TargetLog::Checked(Check::kTextColor, 0, {}, KVColor::Red), true},
        {ids::kTextColorItem, "Red", TargetLog::Checked(Check::kTextColor, 0, {}, KVColor::Red), true},
        {ids::kHighlightColorMenu, "Blue", TargetLog::Checked(Check::kHighlightColor, 0, {}, KVColor::Blue),
         true},
        {ids::kHighlightColorItem, "Blue", TargetLog::Checked(Check::kHighlightColor, 0, {}, KVColor::Blue),
         true},
        {ids::kNeedsSelection, "", TargetLog::Checked(Check::kNeedsSelection), false},
        {ids::kEditable, "", TargetLog::Checked(Check::kEditable), false},
        {ids::kToggleCase, "", TargetLog::Checked(Check::kEditableSelection), false},
        {ids::kOtherSize, "", TargetLog::Checked(Check::kEditable), false},
    };
    for (const Case& c : cases) {
        const auto item = Validate(c.tag, c.title);
        // The whole list is compared, so a second check asked for the same tag fails as well as a
        // wrong one.
        EXPECT_EQ(std::vector<TargetLog::Call>{c.expected}, view.log.OwnChecks()) << c.tag;
        // The handler's own ids are asked first; the display is never asked for a tag of the table.
        ASSERT_FALSE(view.log.calls.empty());
        // front() needs a log that is not empty, hence the ASSERT before it, which ends the test
        // where an EXPECT would carry on.
        EXPECT_EQ(TargetLog::Checked(Check::kCommon), view.log.calls.front()) << c.tag;
        // Two calls are the common check and the tag's own; a third would mean the view had gone
        // on to the display.
        EXPECT_EQ(2u, view.log.calls.size()) << c.tag;
        // The recorder's answer to a check leaves the item disabled, so an enabled item shows that
        // the view itself enabled it.
        EXPECT_EQ(c.enabledByView, item->enabled) << c.tag;
    }
}

TEST_F(KMFolioTextViewValidationTest, WhatTheHandlerTakesGoesNoFurther) {
    // The recorder now claims the command at the first question, the common check.
    view.log.commonTakes = true;
    // Two tags that have a check of their own and one, 7777, that would otherwise go on to the
    // display: all must stop at the same place.
    for (std::int32_t tag : {ids::kBold, ids::kNeedsSelection, 7777}) {
        Validate(tag);
        // The full log is compared here and not OwnChecks, which leaves the common check out.
        EXPECT_EQ(std::vector<TargetLog::Call>{TargetLog::Checked(Check::kCommon)}, view.log.calls) << tag;
    }
}

TEST_F(KMFolioTextViewValidationTest, TheViewsOwnDecisions) {
    struct Case {
        std::int32_t tag;
        std::string title;
        bool enabled;
        int state;
    };
    // In these rows kUntouched means that the view decides only whether the item is enabled and
    // gives it no check mark.
    for (const Case& c :
         {// Without the application's find window the selection has nowhere to go.
          Case{ids::kFindSelection, "", false, kUntouched}, Case{ids::kLookUpWord, "", true, kUntouched},
          Case{ids::kDefaultHighlight, "", true, kUntouched},
          // The highlighter's colour items: checked for the default colour (Pink at first).
          Case{ids::kHighlighterColorItem, "Pink", true, kOn},
          Case{ids::kHighlighterColorItem, "Red", true, kOff}}) {
        const auto item = Validate(c.tag, c.title);
        EXPECT_EQ(c.enabled, item->enabled) << c.tag << c.title;
        EXPECT_EQ(c.state, item->state) << c.tag << c.title;
        // The decision must come from the view alone, with no check asked of the text.
        EXPECT_TRUE(view.log.OwnChecks().empty()) << c.tag;
    }
    // The Red item that was off in the table turns on once Red is the default, so the mark follows
    // the current default and is not tied to Pink.
    KVColorMenuMgr::SetDefaultColor(KVColor::Red);
    EXPECT_EQ(kOn, Validate(ids::kHighlighterColorItem, "Red")->state);
}

TEST_F(KMFolioTextViewValidationTest, CustomIsCheckedOnlyForAColourOutsideTheList) {
    const KVColor custom(0x1234, 0x5678, 0x9ABC);
    // One colour is tried in both menus because their lists differ: Black leaves the text item off
    // but turns the background item on, and White does the reverse. None and Red leave both off,
    // and the custom colour turns both on.
    struct Case {
        KVColor color;
        int textState;        // 50062 for that text colour
        int backgroundState;  // 50103 for that background colour
    };
    for (const Case& c :
         {Case{KVColor::Black, kOff, kOn}, Case{KVColor::White, kOn, kOff}, Case{KVColor::None, kOff, kOff},
          Case{KVColor::Red, kOff, kOff}, Case{custom, kOn, kOn}}) {
        // Both colours are set before either item is validated; they survive the first Validate
        // call, which empties only the calls.
        view.log.textColor = c.color;
        view.log.backgroundColor = c.color;
        const auto text = Validate(ids::kCustomTextColor, KVColorMenuMgr::kCustomTitle);
        EXPECT_TRUE(text->enabled);
        EXPECT_EQ(c.textState, text->state) << c.color.GetRed();
        const auto background = Validate(ids::kCustomHighlightColor, KVColorMenuMgr::kCustomTitle);
        EXPECT_TRUE(background->enabled);
        EXPECT_EQ(c.backgroundState, background->state) << c.color.GetRed();
    }
}

TEST_F(KMFolioTextViewValidationTest, TheInvisiblesButtonIsPressedWhileTheInvisiblesShow) {
    // The handler titles the item; the view presses a toolbar button by that title.
    EXPECT_EQ(kOn, Validate(ids::kInvisibles, KMFolioTextView::kHideInvisiblesTitle, true)->state);
    // A toolbar button with the other title is set to off explicitly, not just left alone.
    EXPECT_EQ(kOff, Validate(ids::kInvisibles, "Show Invisibles", true)->state);
    // The same title on an item that is not a toolbar button leaves the state alone, so title and
    // toolbar flag are both needed.
    EXPECT_EQ(kUntouched, Validate(ids::kInvisibles, KMFolioTextView::kHideInvisiblesTitle, false)->state);
}

// Before, the colour of a colour item was found by its title alone, so a title that was not the
// list's name gave the default colour.
TEST_F(KMFolioTextViewValidationTest, AColourItemIsJudgedByTheColourItCarries) {
    for (const std::int32_t tag :
         {ids::kTextColorItem, ids::kHighlightColorItem, ids::kHighlighterColorItem}) {
        // The title is deliberately not a name from the colour list, so a lookup by title could
        // not find Red.
        QAction action(QStringLiteral("Rouge"));
        action.setData(tag);
        // This property is what identifies the colour; the expectations below show that it
        // resolves to Red.
        action.setProperty(KMCommandSender::kColorCommandProperty, 1426);
        // This test goes through a QAction and not through Validate, so it has to clear the log
        // itself.
        view.log.calls.clear();
        const bool enabled =
            KMCommandUtils::ValidateUserInterfaceItem(&action, view, KMCommandUtils::ItemKind::kMenuItem);
        EXPECT_TRUE(enabled) << tag;
        // The highlighter's item is compared with the default colour by the view: Red against Pink
        // is unchecked, and checked after the default becomes Red. This tag comes last in the
        // loop, so the changed default cannot affect the other two.
        if (tag == ids::kHighlighterColorItem) {
            EXPECT_FALSE(action.isChecked());
            KVColorMenuMgr::SetDefaultColor(KVColor::Red);
            KMCommandUtils::ValidateUserInterfaceItem(&action, view, KMCommandUtils::ItemKind::kMenuItem);
            EXPECT_TRUE(action.isChecked());
        } else {
            const Check check = tag == ids::kTextColorItem ? Check::kTextColor : Check::kHighlightColor;
            EXPECT_EQ(std::vector<TargetLog::Call>{TargetLog::Checked(check, 0, {}, KVColor::Red)},
                      view.log.OwnChecks())
                << tag;
        }
    }
}

// A widget around the view that validates what the view passes on.
class ValidatingParent : public QWidget, public apptest::RecordingValidator {
public:
    // 7777 is the tag the next test sends, one that the view hands on to the display.
    ValidatingParent() : apptest::RecordingValidator({7777}) {}
};

TEST_F(KMFolioTextViewValidationTest, OtherTagsGoToTheDisplayAndThenToTheWidgetsAround) {
    ValidatingParent parent;
    // Qt's parent deletes its children, so inner is allocated with new and never deleted here.
    auto* inner = new RecordingTextView;
    inner->setParent(&parent);
    auto item = std::make_shared<TextCommandItem>(7777);
    KVCommandUIObject command(item);
    inner->UpdateCommand(command);
    // The order counts: the common check comes first, then the display, and the parent is reached
    // only when neither takes the command.
    EXPECT_EQ((std::vector<TargetLog::Call>{TargetLog::Checked(Check::kCommon),
                                            TargetLog::Checked(Check::kDisplay)}),
              inner->log.calls);
    EXPECT_EQ(1, parent.updates);
    EXPECT_TRUE(item->enabled);
    // What the display's command answers stays there.
    inner->log.displayTakes = true;
    // The count staying at 1 is the proof here; the item is already enabled from the first call
    // and would show nothing.
    inner->UpdateCommand(command);
    EXPECT_EQ(1, parent.updates);
}

// The dual-dialogue item follows the front screenplay, not the text the view shows.
TEST(KMFolioTextViewFrontScriptTest, TheDualDialogueItemFollowsTheFrontScreenplay) {
    using namespace ScriptTesting::ElementShorthands;
    apptest::StandInShell shell;
    auto front = std::make_shared<KVSPDocument>(nullptr);
    const std::vector<ScriptTesting::SCParagraph> paragraphs = {
        {"INT. HOUSE - DAY", SH}, {"BOB", C}, {"Hello.", D}, {"", C}, {"Bob runs in.", A}};
    ScriptTesting::FillParagraphs(*front->GetScript(), paragraphs);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
    KMFolioTextView& view = shell.GetView();
    // Moves the caret in the front document's text, not in the view's, and then asks the view. A
    // new item for each call keeps an earlier answer from showing through.
    const auto enabledAt = [&](int offset) {
        front->GetText()->SetSelection(KVRangeSpec(offset), false);
        auto item = std::make_shared<TextCommandItem>(ids::kSwapDualDialogue);
        KVCommandUIObject command(item);
        view.UpdateCommand(command);
        return item->enabled;
    };
    // The same offset is expected to be enabled further down, so the front document is the only
    // difference between the two.
    EXPECT_FALSE(enabledAt(starts[1]));  // no front document yet
    // The document counts as the front one for as long as this object lives, here to the end of
    // the test.
    const apptest::ScopedFrontDocument frontDocument(front);
    EXPECT_FALSE(enabledAt(starts[0]));
    EXPECT_TRUE(enabledAt(starts[1]));
    // The caret may stand inside the name, here after "BO", and not only at the paragraph's start.
    EXPECT_TRUE(enabledAt(starts[1] + 2));
    EXPECT_FALSE(enabledAt(starts[2]));
    EXPECT_FALSE(enabledAt(starts[3]));  // an empty Character paragraph
    // The line opens with "Bob" too, but the kind of paragraph decides, not its words.
    EXPECT_FALSE(enabledAt(starts[4]));
}

}  // namespace
