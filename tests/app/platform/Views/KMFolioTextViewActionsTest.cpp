// The text view's formatting and editing actions: which operation of the command target each
// chosen item runs and with which value, read from a recorder in place of the text's handler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>

#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "FolioText/Commands/KVFolioCommandTables.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Colors/KMColorPicker.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "platform/Graphics/KMColor.h"
#include "tests/app/support/APRecordingTextTarget.h"

namespace {

using apptest::RecordingTextView;
using apptest::TargetLog;
using Action = KMFolioTextCommandTarget::Action;
using Kind = KMCommandSender::Kind;
namespace ids = KMTextCommandIDs;

// A colorCommand of 0 stands for an item that carries no colour command, which leaves the title to
// decide the colour. The title is taken by value and moved in, so callers can pass a literal.
KMCommandSender Sender(std::int32_t id, std::string title = {}, std::int32_t colorCommand = 0,
                       Kind kind = Kind::kToolbarItem) {
    KMCommandSender sender = KMCommandSender::ForCommand(id, kind);
    sender.title = std::move(title);
    sender.colorCommand = colorCommand;
    return sender;
}

// The control keeps the same id, 2999, whatever segment is chosen, so only segmentTag can tell the
// view what to run: Segment(ids::kAlignRight) has to end in kAlignRight although commandID is
// still 2999.
KMCommandSender Segment(std::int32_t segmentTag) {
    KMCommandSender sender = KMCommandSender::ForCommand(2999, Kind::kSegmentedControl);
    sender.segmentTag = segmentTag;
    return sender;
}

// Every test gets a new fixture and so a new view with its own log. The colour chooser and the
// default colour are static and outlive the view, which is why they need a reset of their own.
class KMFolioTextViewActionsTest : public ::testing::Test {
protected:
    // A chooser set by a test may capture that test's locals by reference, so it must not stay
    // installed once the test has returned. Clearing it also matters to the colour panel test,
    // which depends on no chooser being set. The default colour goes back to Pink so that a
    // highlight applied in one test is not seen by the next.
    void TearDown() override {
        KMFolioTextView::SetCustomColorChooser({});
        KVColorMenuMgr::SetDefaultColor(KVColor::Pink);
    }
    // Replacing the whole log also puts its settings, such as displayTakes and textColor, back to
    // their defaults; a test that needs other settings has to call PerformCommand itself. The
    // check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    std::vector<TargetLog::Call> Run(const KMCommandSender& sender) {
        view.log = {};
        EXPECT_TRUE(view.PerformCommand(sender)) << sender.commandID;
        return view.log.calls;
    }

    RecordingTextView view;
};

TEST_F(KMFolioTextViewActionsTest, EachItemRunsItsOperationWithItsValue) {
    struct Case {
        KMCommandSender sender;
        TargetLog::Call expected;
    };
    // The expected bits are looked up by id, so these cases check that an id's own bits reach the
    // target, not which bits they are. Only kPlain is held to a literal, 0.
    const auto bits = [](std::int32_t id) { return KVFolioCommandTables::StyleBitsForCommand(id); };
    // After the action, Did takes a number, a text and a colour, each left out when it plays no
    // part. Space before is parsed from the title, so "2" gives 2 and "x", which is no number,
    // gives -1, while a size stays text: "12" arrives as "12". In the colour rows, "Red" with
    // command 1433 gives Blue, since the command outranks the title, and "Rouge" with 1426 still
    // gives Red.
    const std::vector<Case> cases = {
        {Sender(ids::kAlignLeft), TargetLog::Did(Action::kAlignLeft)},
        {Sender(ids::kAlignCenter), TargetLog::Did(Action::kAlignCenter)},
        {Sender(ids::kAlignRight), TargetLog::Did(Action::kAlignRight)},
        {Sender(ids::kAlignFull), TargetLog::Did(Action::kAlignFull)},
        {Sender(ids::kSingleSpace), TargetLog::Did(Action::kSingleSpace)},
        {Sender(ids::kOneAndOneHalfSpace), TargetLog::Did(Action::kOneAndOneHalfSpace)},
        {Sender(ids::kDoubleSpace), TargetLog::Did(Action::kDoubleSpace)},
        {Sender(ids::kVeryTightLeading), TargetLog::Did(Action::kVeryTightLeading)},
        {Sender(ids::kTightLeading), TargetLog::Did(Action::kTightLeading)},
        {Sender(ids::kRegularLeading), TargetLog::Did(Action::kRegularLeading)},
        {Sender(ids::kLooseLeading), TargetLog::Did(Action::kLooseLeading)},
        {Sender(ids::kSpaceBeforeItem, "2"), TargetLog::Did(Action::kSetSpaceBefore, 2)},
        {Sender(ids::kSpaceBeforeItem, "x"), TargetLog::Did(Action::kSetSpaceBefore, -1)},
        {Sender(ids::kSpaceBeforeOther, "Other..."), TargetLog::Did(Action::kSpaceBeforeOther)},
        {Sender(ids::kPageBreak), TargetLog::Did(Action::kTogglePageBreak)},
        {Sender(ids::kPlain), TargetLog::Did(Action::kToggleStyle, 0)},
        {Sender(ids::kBold), TargetLog::Did(Action::kToggleStyle, bits(ids::kBold))},
        {Sender(ids::kUnderline), TargetLog::Did(Action::kToggleStyle, bits(ids::kUnderline))},
        {Sender(1906), TargetLog::Did(Action::kToggleStyle, bits(1906))},
        {Sender(1908), TargetLog::Did(Action::kToggleStyle, bits(1908))},
        // A segmented control stands for its selected segment.
        {Segment(ids::kItalic), TargetLog::Did(Action::kToggleStyle, bits(ids::kItalic))},
        {Segment(ids::kAlignRight), TargetLog::Did(Action::kAlignRight)},
        {Sender(ids::kSizeControl, "12"), TargetLog::Did(Action::kSetSize, 0, "12")},
        {Sender(ids::kSizeItem, "14"), TargetLog::Did(Action::kSetSize, 0, "14")},
        {Sender(ids::kOtherSize, "Other..."), TargetLog::Did(Action::kSetOtherSize)},
        {Sender(ids::kFontItem, "Courier"), TargetLog::Did(Action::kSetFont, 0, "Courier")},
        {Sender(ids::kShowFonts), TargetLog::Did(Action::kShowFontDialog)},
        {Sender(ids::kToggleCase), TargetLog::Did(Action::kToggleCase)},
        {Sender(ids::kInvisibles), TargetLog::Did(Action::kToggleInvisibles)},
        {Sender(ids::kInsertImage), TargetLog::Did(Action::kInsertImage)},
        {Sender(ids::kCut), TargetLog::Did(Action::kExecuteCommand, ids::kCut)},
        {Sender(ids::kCopy), TargetLog::Did(Action::kExecuteCommand, ids::kCopy)},
        {Sender(ids::kPaste), TargetLog::Did(Action::kExecuteCommand, ids::kPaste)},
        {Sender(ids::kClear), TargetLog::Did(Action::kExecuteCommand, ids::kClear)},
        {Sender(ids::kSelectAll), TargetLog::Did(Action::kExecuteCommand, ids::kSelectAll)},
        {Sender(ids::kInsertNonSpeakingCharacter),
         TargetLog::Did(Action::kExecuteCommand, ids::kInsertNonSpeakingCharacter)},
        // Colours: by the colour command the item carries, else by its title; "None" is black text.
        {Sender(ids::kTextColorItem, "Red"), TargetLog::Did(Action::kApplyTextColor, 0, {}, KVColor::Red)},
        {Sender(ids::kTextColorItem, "None"), TargetLog::Did(Action::kApplyTextColor, 0, {}, KVColor::Black)},
        {Sender(ids::kTextColorItem, "Rouge", 1426),
         TargetLog::Did(Action::kApplyTextColor, 0, {}, KVColor::Red)},
        {Sender(ids::kTextColorItem, "Red", 1433),
         TargetLog::Did(Action::kApplyTextColor, 0, {}, KVColor::Blue)},
        {Sender(ids::kTextColorItem, "None", 1424),
         TargetLog::Did(Action::kApplyTextColor, 0, {}, KVColor::Black)},
        {Sender(ids::kHighlightColorItem, "Blue"),
         TargetLog::Did(Action::kApplyHighlightColor, 0, {}, KVColor::Blue)},
        {Sender(ids::kHighlightColorItem, "Bleu", 1433),
         TargetLog::Did(Action::kApplyHighlightColor, 0, {}, KVColor::Blue)},
        {Sender(ids::kHighlighterColorItem, "Green"),
         TargetLog::Did(Action::kApplyHighlightColor, 0, {}, KVColor::Green)},
    };
    for (const Case& c : cases) {
        const std::vector<TargetLog::Call> calls = Run(c.sender);
        // The count is asserted, not just expected, because front() on an empty vector is
        // undefined. It also catches an item that runs its operation twice.
        ASSERT_EQ(1u, calls.size()) << c.sender.commandID << " " << c.sender.title;
        EXPECT_EQ(c.expected, calls.front()) << c.sender.commandID << " " << c.sender.title;
    }
}

TEST_F(KMFolioTextViewActionsTest, AStyleChangeSyncsTheTypingFontAfterTheStyle) {
    // The calls Run returns are not needed here; the events list is what keeps the order of the
    // two steps.
    Run(Sender(ids::kBold));
    EXPECT_EQ((std::vector<std::string>{"perform", "typing font"}), view.log.events);
}

TEST_F(KMFolioTextViewActionsTest, AnUnknownIdGoesToTheDisplaysCommandFactory) {
    // The result is false when the display declines, so Run, which expects true, cannot be used.
    // The call is recorded even then.
    view.log.displayTakes = false;
    EXPECT_FALSE(view.PerformCommand(Sender(7777)));
    EXPECT_EQ(std::vector<TargetLog::Call>{TargetLog::Did(Action::kExecuteCommand, 7777)}, view.log.calls);
    view.log = {};
    // This has to follow the reset above, which would otherwise overwrite it.
    view.log.displayTakes = true;
    EXPECT_TRUE(view.PerformCommand(Sender(7777)));
    // The answer depends on the id alone: 7777 is not a view command even though the display has
    // just taken it.
    EXPECT_FALSE(KMFolioTextView::IsViewCommand(7777));
    EXPECT_TRUE(KMFolioTextView::IsViewCommand(ids::kBold));
}

TEST_F(KMFolioTextViewActionsTest, AHighlightBecomesTheDefaultColourAndIsAnnouncedBeforeItIsApplied) {
    // The announcer writes into the same events list as the view's target, so one comparison shows
    // which came first. It observes from construction to destruction and must be removed before it
    // dies, or the notification centre would be left with a dangling pointer.
    struct Announcer : KVObserver {
        explicit Announcer(TargetLog& log) : log(log) {
            KVNotificationCenter::GetInstance().AddObserver(this, KMFolioTextView::kHighlighterColorChanged);
        }
        ~Announcer() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
        void Notify(const KVNotification&) override { log.events.push_back("announced"); }
        TargetLog& log;
    };
    for (const std::int32_t id : {ids::kHighlightColorItem, ids::kHighlighterColorItem}) {
        view.log = {};
        // Living for one pass of the loop, it is gone before the next is made, so each id yields a
        // single "announced". Its reference stays good across resets, as they assign to the log
        // and do not replace the object.
        const Announcer announcer(view.log);
        ASSERT_TRUE(view.PerformCommand(Sender(id, "Yellow")));
        EXPECT_EQ((std::vector<std::string>{"announced", "perform"}), view.log.events) << id;
        EXPECT_EQ(KVColor::Yellow, KVColorMenuMgr::GetDefaultColor()) << id;
        // Without this the second id would find Yellow left by the first, and its check would pass
        // even if it set nothing.
        KVColorMenuMgr::SetDefaultColor(KVColor::Pink);
    }
}

TEST_F(KMFolioTextViewActionsTest, TheCustomColourItemsStartFromTheSelectionAndCancelChangesNothing) {
    const KVColor custom(0x1234, 0x5678, 0x9ABC);
    std::vector<KVColor> startedFrom;
    // Captured by reference, so the chooser installed once below can be switched from confirming
    // to cancelling.
    bool confirm = true;
    view.log.textColor = KVColor::Red;
    view.log.backgroundColor = KVColor::Aqua;
    // On cancel it returns false and leaves chosen untouched.
    KMFolioTextView::SetCustomColorChooser([&](const KVColor& current, KVColor& chosen) {
        startedFrom.push_back(current);
        if (confirm) chosen = custom;
        return confirm;
    });
    ASSERT_TRUE(view.PerformCommand(Sender(ids::kCustomTextColor)));
    EXPECT_EQ(std::vector<TargetLog::Call>{TargetLog::Did(Action::kApplyTextColor, 0, {}, custom)},
              view.log.calls);
    // Only the calls are cleared: a full reset would also lose the textColor and backgroundColor
    // set above, from which the chooser is to start.
    view.log.calls.clear();
    ASSERT_TRUE(view.PerformCommand(Sender(ids::kCustomHighlightColor)));
    EXPECT_EQ(std::vector<TargetLog::Call>{TargetLog::Did(Action::kApplyHighlightColor, 0, {}, custom)},
              view.log.calls);
    EXPECT_EQ(custom, KVColorMenuMgr::GetDefaultColor());
    // Text colour was asked for first and highlight second, hence Red, then Aqua. The check stands
    // before the cancelled rounds, which call the chooser again and would lengthen the list.
    EXPECT_EQ((std::vector<KVColor>{KVColor::Red, KVColor::Aqua}), startedFrom);
    confirm = false;
    view.log.calls.clear();
    view.PerformCommand(Sender(ids::kCustomTextColor));
    view.PerformCommand(Sender(ids::kCustomHighlightColor));
    EXPECT_TRUE(view.log.calls.empty());
}

// Without a chooser of their own the custom colour items show the process's one colour panel,
// not modal, from the selection's colour; the colour confirmed there goes on the selection, and
// the panel's Cancel changes nothing.
TEST_F(KMFolioTextViewActionsTest, WithoutAChooserTheCustomColourItemsShowTheColourPanelThatIsNotModal) {
    view.log.textColor = KVColor::Red;
    view.log.backgroundColor = KVColor::Aqua;
    for (const bool highlight : {false, true}) {
        SCOPED_TRACE(highlight);
        view.log.calls.clear();
        ASSERT_TRUE(
            view.PerformCommand(Sender(highlight ? ids::kCustomHighlightColor : ids::kCustomTextColor)));
        // PerformCommand has returned with the panel still open, so nothing may be applied yet.
        EXPECT_TRUE(view.log.calls.empty());
        QColorDialog* panel = KMColorPicker::GetPanel();
        ASSERT_NE(nullptr, panel);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(nullptr, QApplication::activeModalWidget());
        // Comparing rgb() values means comparing 8 bits a channel, with alpha left out.
        EXPECT_EQ(KMColor::ToQColor(highlight ? KVColor::Aqua : KVColor::Red).rgb(),
                  panel->currentColor().rgb());
        panel->reject();
        EXPECT_TRUE(view.log.calls.empty());
        // The reject above closed the panel, so the command is run again to open it for the
        // confirming round.
        ASSERT_TRUE(
            view.PerformCommand(Sender(highlight ? ids::kCustomHighlightColor : ids::kCustomTextColor)));
        panel->setCurrentColor(QColor(0x12, 0x34, 0x56));
        panel->accept();
        // The expected colour goes through the same conversion from QColor, so both sides widen
        // the 8-bit channels alike.
        const KVColor chosen = KMColor::FromQColor(QColor(0x12, 0x34, 0x56));
        EXPECT_EQ(std::vector<TargetLog::Call>{TargetLog::Did(
                      highlight ? Action::kApplyHighlightColor : Action::kApplyTextColor, 0, {}, chosen)},
                  view.log.calls);
    }
    // The panel belongs to the process and outlasts this fixture's view, so the view is dropped as
    // its target before it is destroyed.
    KMColorPicker::DropTarget(&view);
}

}  // namespace
