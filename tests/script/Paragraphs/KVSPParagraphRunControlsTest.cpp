// The margin controls of a screenplay paragraph: which are drawn when, where they sit, how they
// are drawn and what a click on them does.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVAltManager.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Messages/KVNavigateScriptNoteMessage.h"
#include "script/Messages/KVSelectScriptNoteMessage.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Paragraphs/KVAltCommands.h"
#include "script/Paragraphs/KVAltsListRequest.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Typing/KVSmartTypeHooks.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

namespace Types = KVElementTypes;
using PRun = KVSPParagraphRun;
using Kinds = std::set<int>;
using Strings = std::vector<std::string>;

constexpr int kCue = 0;   // "JOHN\r"
constexpr int kLine = 5;  // "I stay.\r", the dialogue paragraph
constexpr int kActionLine = 13;

// A script of a cue, a line of dialogue and an action, with runs on the last two. Each test starts
// with the caret inside the dialogue, alternates switched on in the preferences and no undo steps,
// which is the state in which the add button is drawn.
class KVSPParagraphRunControlsTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        // The factory shares the map behind mPrefs, so a test can change a preference later by
        // writing to the map.
        KVPreferencesFactory::SetInstance(
            std::make_unique<kvtest::BoolPreferencesFactory>("test.script", mPrefs));
        (*mPrefs)[KVPreferenceNames::kAltsShown] = true;
        // The sink captures this fixture, so it must not stay installed after the test; the
        // previous one is kept here and put back in TearDown.
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& event) { mEvents.push_back(event.name); });
        mScript = MakeScript();
        mText = mScript->GetText();
        ScriptTesting::FillParagraphs(
            *mScript,
            {{"JOHN", Types::kCharacter}, {"I stay.", Types::kDialogue}, {"He leaves.", Types::kAction}});
        mText->SetViewRect({36, 0, 540, 720});
        RunAt(kLine);
        RunAt(kActionLine);
        PutCaret(kLine + 2);
        // Drops the undo steps of the setup, because tests compare the undo count with 0.
        mDocument->ClearAll();
    }
    void TearDown() override {
        KVUsageAnalytics::SetSink(std::move(mPreviousSink));
        mScript.reset();
        KVPreferencesFactory::Reset();
        SCScriptFixture::TearDown();
    }

    // Answers the run at the offset, adding an empty one if there is none. The reference points
    // into the manager's vector of runs, so adding another run can invalidate it; tests therefore
    // call this again instead of holding on to it.
    PRun& RunAt(int start) {
        KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
        if (!runs.GetRunAt(KVPositionSpec(start))) runs.SetRunAt(KVSPParagraphRun(), start);
        return *runs.GetRunAt(KVPositionSpec(start));
    }
    PRun& Line() { return RunAt(kLine); }
    void PutCaret(int offset) {
        mText->SetSelection(KVRangeSpec(offset, offset), KVFolioText::CaretDisplay::kHidden);
    }
    KVAltManager& Store() { return mText->GetTextData().GetAltManager(); }
    // Stores the texts and gives their ids to the dialogue run, with the version now in the script
    // as the first. That version is not among the ids, so two texts make three versions and the
    // label reads "1/3". This goes past the commands and leaves no undo step.
    void GiveAlternates(const Strings& texts) {
        std::vector<int> ids;
        for (const std::string& content : texts) {
            auto text = std::make_shared<KVFolioText>();
            text->SetText(KVString(content), KVRangeSpec(0, 0));
            ids.push_back(Store().AddAlt(text));
        }
        Line().SetAltIDs(ids);
        Line().SetCurrentAlt(0);
    }
    // Reads the version from the script itself, not from the store of alternates.
    std::string Shown() {
        return mText->GetText(KVRangeSpec(KVAltCommands::GetAltRange(Line(), *mText)), false, false)
            .ToStdString();
    }

    // Draws the run's controls into a recording graphics and answers the calls.
    std::vector<kvtest::GraphicsCall> Draw(PRun& run) {
        auto imp = std::make_unique<kvtest::FakeGraphicsImp>();
        // Taken before the graphics becomes the owner of the recorder. It stays valid while the
        // graphics lives, and the recorded calls are copied out on return.
        kvtest::FakeGraphicsImp* calls = imp.get();
        KVGraphics graphics(std::move(imp));
        run.DrawMarginControls(graphics, *mText);
        return calls->calls;
    }
    // Draws first, because the run's control areas are those of its last drawing.
    Kinds DrawnKinds(PRun& run) {
        Draw(run);
        Kinds kinds;
        for (const PRun::ControlArea& area : run.GetControlAreas(*mText, PRun::Coordinates::kView))
            kinds.insert(area.kind);
        return kinds;
    }
    // Needs a drawing beforehand. The rectangle is in document coordinates, the ones the tests
    // pass on to HandleMarginClick. A missing control is reported as a failure, but the test goes
    // on with an empty rectangle.
    KVGenericRect<int> AreaOf(PRun& run, int kind) {
        for (const PRun::ControlArea& area : run.GetControlAreas(*mText, PRun::Coordinates::kDocument))
            if (area.kind == kind) return area.rect;
        ADD_FAILURE() << "control " << kind << " not drawn";
        return {};
    }
    // Draws the line's controls and clicks the middle of one.
    bool Click(int kind) {
        Draw(Line());
        const KVGenericRect<int> rect = AreaOf(Line(), kind);
        return Line().HandleMarginClick(*mText, {rect.x + rect.width / 2, rect.y + rect.height / 2}, 1);
    }

    kvtest::ScopedGraphicsFactory mGraphics;
    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mPrefs =
        std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    KVUsageAnalytics::Sink mPreviousSink;
    Strings mEvents;
    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
};

const Kinds kAllAltControls = {PRun::kAddAltControl, PRun::kDeleteAltControl, PRun::kNextAltControl,
                               PRun::kPreviousAltControl, PRun::kAltPositionControl};

}  // namespace

TEST_F(KVSPParagraphRunControlsTest, ToolTipsNameWhatEachControlDoes) {
    // The kinds run from 1 to 7; the numbers on either side, 0 and 8, have an empty tip. The count
    // badge and the position label share one text.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""},
        {1, "Show ScriptNote Text"},
        {2, "Add New Alt"},
        {3, "Show Current Alts"},
        {4, "Delete Current Alt"},
        {5, "Show Next Alt"},
        {6, "Show Previous Alt"},
        {7, "Show Current Alts"},
        {8, ""},
    };
    for (const auto& [kind, tip] : cases) EXPECT_EQ(PRun::GetControlToolTip(kind), tip) << kind;
}

TEST_F(KVSPParagraphRunControlsTest, TheDialogueRangeIsTheParagraphWithoutItsBreak) {
    // The paragraph is {5, 13} with its break, so the dialogue ends at 12.
    EXPECT_EQ(Line().GetDialogueRange(*mText), KVGenericRange<int>(5, 12));
    // For a paragraph that is not dialogue the start lies past the end, so no offset can fall
    // inside the range.
    EXPECT_EQ(RunAt(kActionLine).GetDialogueRange(*mText), KVGenericRange<int>(INT_MAX, 0));
}

// Each row: what the paragraph has and where the script stands, and the controls drawn.
TEST_F(KVSPParagraphRunControlsTest, ControlsAreDrawnOnlyWhenTheyApply) {
    struct Case {
        const char* name;
        bool alternates;
        bool note;
        bool notesHidden;
        bool locked;
        bool preference;
        int caret;
        Kinds drawn;
    };
    // The count badge, 3, is missing here: it stands in for the other alternates controls when the
    // caret is elsewhere, and no row draws it together with the position label, 7.
    const Kinds allWithNote = {1, 2, 4, 5, 6, 7};
    // The caret at kLine + 7 is 12, the end of the dialogue range, and still counts as inside.
    // Locked pages take away the alternates controls but not the note marker, which disappears
    // when notes are hidden.
    const std::vector<Case> cases = {
        {"caret in the dialogue, no alternates", false, false, false, false, true, kLine + 2, {2}},
        {"caret in the dialogue, alternates", true, false, false, false, true, kLine + 2, kAllAltControls},
        {"caret at the paragraph's end", true, false, false, false, true, kLine + 7, kAllAltControls},
        {"caret elsewhere: the count badge", true, false, false, false, true, kCue + 1, {3}},
        {"caret elsewhere, no alternates", false, false, false, false, true, kCue + 1, {}},
        {"preference off", true, false, false, false, false, kLine + 2, {}},
        {"locked pages", true, false, false, true, true, kLine + 2, {}},
        {"locked pages, caret elsewhere", true, false, false, true, true, kCue + 1, {}},
        {"a note", true, true, false, false, true, kLine + 2, allWithNote},
        {"a note, notes hidden", true, true, true, false, true, kLine + 2, kAllAltControls},
        {"a note, locked pages", true, true, false, true, true, kLine + 2, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is stored under these ids; that the run has ids is enough for the controls to be
        // drawn.
        Line().SetAltIDs(c.alternates ? std::vector<int>{1, 2} : std::vector<int>{});
        Line().SetScriptNoteIDs(c.note ? std::vector<int>{7} : std::vector<int>{});
        // Forgets the controls of the previous row, so each row starts as if nothing had been
        // drawn yet.
        Line().SetControlAreas({});
        mText->GetScriptNoteMgr().SetHidden(c.notesHidden);
        // A list with just the end run is enough to make the pages count as locked, and an empty
        // list unlocks them.
        mText->GetTextData().GetLockedPageMgr().SetPageRuns(
            c.locked ? KVLockedPageMgr::Runs{KVLockedPageMgr::MakeEndRun()} : KVLockedPageMgr::Runs{});
        (*mPrefs)[KVPreferenceNames::kAltsShown] = c.preference;
        PutCaret(c.caret);
        EXPECT_EQ(DrawnKinds(Line()), c.drawn);
    }
}

TEST_F(KVSPParagraphRunControlsTest, ANonDialogueParagraphShowsNoAlternatesControls) {
    // The caret, the preference and the alternate id all speak for the controls here; the
    // paragraph's type alone keeps them away.
    RunAt(kActionLine).SetAltIDs({1});
    PutCaret(kActionLine + 2);
    EXPECT_EQ(DrawnKinds(RunAt(kActionLine)), Kinds{});
}

TEST_F(KVSPParagraphRunControlsTest, ControlsSitBesideTheParagraphInTheMargin) {
    GiveAlternates({"I go.", "I run."});
    const std::vector<kvtest::GraphicsCall> calls = Draw(Line());
    const KVGenericRect<int> add = Line().GetControlRect(*mText, PRun::kAddAltControl);
    const KVGenericRect<int> remove = Line().GetControlRect(*mText, PRun::kDeleteAltControl);
    const KVGenericRect<int> next = Line().GetControlRect(*mText, PRun::kNextAltControl);
    const KVGenericRect<int> label = Line().GetControlRect(*mText, PRun::kAltPositionControl);
    const KVGenericRect<int> previous = Line().GetControlRect(*mText, PRun::kPreviousAltControl);
    EXPECT_EQ(add.width, 12);
    EXPECT_EQ(add.height, 12);
    // A button of 12 and a gap of 4.
    EXPECT_EQ(remove.x, add.x + 16);
    EXPECT_EQ(remove.y, add.y);
    EXPECT_EQ(label.width, 30);  // "1/3" at the fake's 10 units a character
    // The label is 30 wide with a gap of 4 before the next button, and the previous button stands
    // another 16 to the left, so previous.x is next.x - 50.
    EXPECT_EQ(label.x, next.x - 30 - 4);
    EXPECT_EQ(label.y, next.y + 1);
    EXPECT_EQ(previous.x, label.x - 16);
    EXPECT_LT(next.x, add.x);  // previous, position and next left of the line, add and delete right
}

TEST_F(KVSPParagraphRunControlsTest, ControlsAreDrawnWithTheirImagesAndTheLabel) {
    GiveAlternates({"I go.", "I run."});
    Line().SetHoveredControl(PRun::kNextAltControl);
    std::vector<std::string> drawn;
    for (const kvtest::GraphicsCall& call : Draw(Line())) {
        if (call.name == "DrawImage") drawn.push_back("image " + std::to_string(call.number));
        if (call.name == "DrawTextInRect") drawn.push_back("label " + call.text);
        if (call.name == "FillRect") drawn.push_back("fill");
    }
    // The fill comes right before the label, so the text is drawn over a cleared background.
    EXPECT_EQ(drawn, (Strings{"image 2", "image 8", "fill", "label 1/3", "image 7", "image 6"}));
    // The hovered button grows by 2 on every side.
    const KVGenericRect<int> next = Line().GetControlRect(*mText, PRun::kNextAltControl);
    bool grown = false;
    // A button of 12 grown by 2 on both sides is 16 wide and begins 2 further left and up. The
    // control's own rectangle keeps its size; just the drawn image is larger.
    for (const kvtest::GraphicsCall& call : Draw(Line()))
        grown |= call.name == "DrawImage" && call.number == 7 &&
                 call.rect == KVGenericRect<int>(next.x - 2, next.y - 2, 16, 16);
    EXPECT_TRUE(grown);
}

TEST_F(KVSPParagraphRunControlsTest, RedrawingErasesControlsThatNoLongerApply) {
    GiveAlternates({"I go."});
    // Leaves five controls on record, which the next drawing has to erase once the caret has moved
    // away.
    Draw(Line());
    PutCaret(kCue + 1);
    std::vector<std::string> drawn;
    for (const kvtest::GraphicsCall& call : Draw(Line())) {
        if (call.name == "FillRect") drawn.push_back("erase");
        if (call.name == "DrawImage") drawn.push_back("image " + std::to_string(call.number));
        if (call.name == "DrawTextInRect") drawn.push_back("label " + call.text);
    }
    // The five old controls are erased before the badge is drawn. Its label counts versions, not
    // stored alternates: one stored text and the one in the script make 2.
    EXPECT_EQ(drawn, (Strings{"erase", "erase", "erase", "erase", "erase", "image 4", "label 2"}));
    EXPECT_EQ(DrawnKinds(Line()), Kinds{PRun::kAltCountControl});
}

TEST_F(KVSPParagraphRunControlsTest, TheNoteMarkerIsTintedAtTheRightOfTheView) {
    Line().SetScriptNoteIDs({7});
    // With the caret in the cue and no alternates, the marker is the single thing to draw.
    PutCaret(kCue + 1);
    const std::vector<kvtest::GraphicsCall> calls = Draw(Line());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "DrawTintedImage");
    EXPECT_EQ(calls[0].number, 0);
    const KVGenericRect<int> view = mText->GetViewRect();
    // With the view at x 36 and 540 wide, the marker starts at 552.
    EXPECT_EQ(calls[0].rect.x, view.x + view.width - 24);
}

// Clicks at the corners of the add button, just inside and just outside.
TEST_F(KVSPParagraphRunControlsTest, AClickCountsInsideTheRectangleOnly) {
    Draw(Line());
    const KVGenericRect<int> add = AreaOf(Line(), PRun::kAddAltControl);
    struct Case {
        int x;
        int y;
        bool taken;
    };
    // The left and top edges belong to the button, Right() and Bottom() do not: a button of 12 at
    // x takes clicks from x to x + 11.
    const std::vector<Case> cases = {
        {add.x - 1, add.y, false},
        {add.x, add.y - 1, false},
        {add.Right(), add.y, false},
        {add.x, add.Bottom(), false},
        {add.Right() - 1, add.Bottom() - 1, true},
        {add.x, add.y, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Read again for each row, because an accepted click adds an undo step that later rows
        // would otherwise count.
        const std::size_t undos = mDocument->GetUndoCount();
        Draw(Line());
        EXPECT_EQ(Line().HandleMarginClick(*mText, {c.x, c.y}, 1), c.taken);
        EXPECT_EQ(mDocument->GetUndoCount(), undos + (c.taken ? 1 : 0));
    }
}

TEST_F(KVSPParagraphRunControlsTest, AClickOutsideEveryControlChangesNothing) {
    GiveAlternates({"I go."});
    Draw(Line());
    EXPECT_FALSE(Line().HandleMarginClick(*mText, {-500, -500}, 1));
    EXPECT_EQ(Shown(), "I stay.");
    EXPECT_EQ(mDocument->GetUndoCount(), 0u);
    EXPECT_TRUE(mEvents.empty());
}

// The versions through a row of clicks: the text shown, the label, the event recorded.
TEST_F(KVSPParagraphRunControlsTest, ClicksStepThroughTheVersions) {
    GiveAlternates({"I go.", "I run."});
    EXPECT_EQ(Line().GetAltPositionLabel(), "1/3");
    struct Step {
        int control;
        std::string shown;
        std::string label;
        std::string event;
    };
    const std::vector<Step> steps = {
        {PRun::kNextAltControl, "I go.", "2/3", "NextAlt"},
        {PRun::kNextAltControl, "I run.", "3/3", "NextAlt"},
        {PRun::kNextAltControl, "I stay.", "1/3", "NextAlt"},
        {PRun::kPreviousAltControl, "I run.", "3/3", "PreviousAlt"},
        {PRun::kPreviousAltControl, "I go.", "2/3", "PreviousAlt"},
        {PRun::kAddAltControl, "", "3/4", "InScriptAddAlt"},
        {PRun::kDeleteAltControl, "I run.", "3/3", "InScriptDelAlt"},
        {PRun::kDeleteAltControl, "I go.", "2/2", "InScriptDelAlt"},
        {PRun::kAltPositionControl, "I go.", "2/2", "AltsTable"},
        {PRun::kDeleteAltControl, "I stay.", "1/1", "InScriptDelAlt"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("control " + std::to_string(step.control) + " to \"" + step.shown + "\"");
        mEvents.clear();
        // The paragraph's length changes with each version, and its start is an offset that lies
        // in the dialogue of each one, even the empty one.
        PutCaret(kLine);
        EXPECT_TRUE(Click(step.control));
        EXPECT_EQ(Shown(), step.shown);
        EXPECT_EQ(Line().GetAltPositionLabel(), step.label);
        EXPECT_EQ(mEvents, Strings{step.event});
    }
}

TEST_F(KVSPParagraphRunControlsTest, ChoosingAVersionShowsIt) {
    GiveAlternates({"I go.", "I run."});
    KVAltCommands::ChooseAlt(*mText, kLine, 1);
    EXPECT_EQ(Shown(), "I go.");
    EXPECT_EQ(Line().GetAltPositionLabel(), "2/3");
    EXPECT_EQ(Line().GetAltCountLabel(), "3");
}

// A paragraph whose alternates went after its controls were drawn.
TEST_F(KVSPParagraphRunControlsTest, AClickOnAControlThatNoLongerAppliesDoesNothing) {
    for (int control : {PRun::kNextAltControl, PRun::kPreviousAltControl, PRun::kDeleteAltControl,
                        PRun::kAltPositionControl}) {
        SCOPED_TRACE(control);
        GiveAlternates({"I go."});
        Draw(Line());
        const KVGenericRect<int> rect = AreaOf(Line(), control);
        // The ids go, but the areas of the last drawing remain, so the click still hits a
        // rectangle and has to be refused for want of alternates.
        Line().SetAltIDs({});
        mEvents.clear();
        EXPECT_NO_THROW(EXPECT_FALSE(Line().HandleMarginClick(*mText, {rect.x, rect.y}, 1)));
        EXPECT_EQ(Shown(), "I stay.");
        EXPECT_EQ(mDocument->GetUndoCount(), 0u);
        EXPECT_TRUE(mEvents.empty());
    }
}

TEST_F(KVSPParagraphRunControlsTest, AStaleCurrentIndexStillStepsToAStoredVersion) {
    GiveAlternates({"I go."});
    const std::vector<int> ids = Line().GetAltIDs();
    // The index can be set out of range while the list of ids is empty. Putting the one id back
    // leaves an index of 5 where 1 is the highest valid position.
    Line().SetAltIDs({});
    Line().SetCurrentAlt(5);  // kept while there are no alternates
    Line().SetAltIDs(ids);
    for (int control : {PRun::kNextAltControl, PRun::kPreviousAltControl, PRun::kDeleteAltControl}) {
        SCOPED_TRACE(control);
        PutCaret(kLine);
        EXPECT_NO_THROW(Click(control));
        // The index may equal the number of ids, since n stored texts and the one in the script
        // fill the positions 0 to n.
        EXPECT_LE(Line().GetCurrentAlt(), static_cast<int>(Line().GetAltIDs().size()));
    }
    EXPECT_EQ(Shown(), "I go.");
    EXPECT_TRUE(Line().GetAltIDs().empty());
}

TEST_F(KVSPParagraphRunControlsTest, ANoteMarkerClickSelectsTheFirstNote) {
    const std::int32_t note = mText->GetScriptNoteMgr().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored,
                                                                   KVScriptNoteMgr::kNewID, kLine);
    // Created after the note, so the list holds nothing but the messages caused by the clicks.
    ScriptTesting::SCNotificationRecorder recorder(
        {KVSelectScriptNoteMessage::kName, KVNavigateScriptNoteMessage::kName});
    // Creating the anchored note at the line's start also puts its id on the run, without which no
    // marker would be drawn.
    ASSERT_EQ(Line().GetScriptNoteIDs(), std::vector<int>{note});
    Line().SetHoveredControl(PRun::kNoteMarker);
    Draw(Line());
    const KVGenericRect<int> marker = AreaOf(Line(), PRun::kNoteMarker);
    EXPECT_TRUE(Line().HandleMarginClick(*mText, {marker.x + 2, marker.y + 2}, 1));
    EXPECT_EQ(Line().GetHoveredControl(), PRun::kNoControl);
    Draw(Line());
    // The last argument is the number of clicks: 1 selects the note and 2 navigates to it, each
    // sending a single one of the two messages.
    EXPECT_TRUE(Line().HandleMarginClick(*mText, {marker.x + 2, marker.y + 2}, 2));
    EXPECT_EQ(recorder.names,
              (Strings{KVSelectScriptNoteMessage::kName, KVNavigateScriptNoteMessage::kName}));
    EXPECT_TRUE(mEvents.empty());
}

namespace {

// Keeps the lists it is asked to show.
class RecordingSmartTypeHooks : public KVSmartTypeHooks {
public:
    // The vector belongs to the test and must outlive these hooks, which hold a bare pointer to
    // it.
    explicit RecordingSmartTypeHooks(std::vector<KVAltsListRequest>* shown) : mShown(shown) {}
    void ShowAltsList(KVSPText&, const KVAltsListRequest& list) override { mShown->push_back(list); }

private:
    std::vector<KVAltsListRequest>* mShown;
};

using Rows = std::vector<KVAltsListRequest::Row>;

}  // namespace

TEST_F(KVSPParagraphRunControlsTest, ThePositionLabelOpensTheListOfVersions) {
    std::vector<KVAltsListRequest> shown;
    KVSmartTypeHooks::SetInstance(std::make_unique<RecordingSmartTypeHooks>(&shown));
    GiveAlternates({"I go.", "I run."});
    Line().SetCurrentAlt(1);
    PutCaret(kLine + 3);
    EXPECT_TRUE(Click(PRun::kAltPositionControl));
    // Done before the first ASSERT: a failing one leaves the test at once, and the hooks would
    // stay installed with a pointer to a vector that is gone.
    KVSmartTypeHooks::Reset();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rows, (Rows{{"I go.", 0}, {"I stay.", 1}, {"I run.", 2}}));
    EXPECT_EQ(shown[0].selectedRow, 1);
    EXPECT_EQ(shown[0].paragraphStart, kLine);
    // The click also moves the caret from the middle of the line to its start.
    EXPECT_EQ(mText->GetSelection(), KVGenericRange<int>(kLine, kLine));
    EXPECT_EQ(mEvents, Strings{"AltsTable"});
}

// A version whose text went missing has no row; the rows after it still choose their own
// versions.
TEST_F(KVSPParagraphRunControlsTest, AVersionWithoutItsTextIsLeftOutOfTheListWithoutShiftingTheOthers) {
    GiveAlternates({"I go.", "I hide.", "I run."});
    // Takes the text out of the store but leaves its id on the run, so position 2 still exists
    // with nothing to show.
    Store().RemoveAlt(Line().GetAltIDs()[1]);
    const KVAltsListRequest list = Line().MakeAltsList(*mText);
    EXPECT_EQ(list.rows, (Rows{{"I stay.", 0}, {"I go.", 1}, {"I run.", 3}}));
    EXPECT_EQ(list.selectedRow, 0);
    // Chooses by the row's stored position, 3, and not by its index in the list; 2 would mean the
    // version whose text is gone.
    KVAltCommands::ChooseAlt(*mText, kLine, list.rows[2].position);
    EXPECT_EQ(Shown(), "I run.");
}

TEST_F(KVSPParagraphRunControlsTest, AStaleCurrentIndexListsTheShownVersionLast) {
    GiveAlternates({"I go."});
    const std::vector<int> ids = Line().GetAltIDs();
    Line().SetAltIDs({});
    Line().SetCurrentAlt(9);  // kept while there are no alternates
    Line().SetAltIDs(ids);
    ASSERT_EQ(Line().GetCurrentAlt(), 9);
    const KVAltsListRequest list = Line().MakeAltsList(*mText);
    EXPECT_EQ(list.rows, (Rows{{"I go.", 0}, {"I stay.", 1}}));
    EXPECT_EQ(list.selectedRow, 1);
}
