// Pane navigators: which navigator a pane gets, scenes and notes in a script text pane, and the
// scene panes' navigation.

#include "script/Panes/KVPaneNavigator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Panes/KVBeatBoardPane.h"
#include "script/Panes/KVScenePane.h"
#include "script/Panes/KVScenePaneNavigator.h"
#include "script/Panes/KVScriptTextPaneNavigator.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScenePaneHalf.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCParagraph;
using Range = KVGenericRange<int>;
using namespace ScriptTesting::ElementShorthands;

// Every paragraph is one sentence, except the second heading, whose "EXT." ends a sentence of its
// own. Three scenes; the filler makes the text taller than the view.
std::vector<SCParagraph> SmallScreenplay() {
    std::vector<SCParagraph> paragraphs = {
        {"INT HOUSE - DAY", SH},      // 0: scene 0, sentence 1
        {"Bob runs in.", A},          // 1: sentence 2
        {"He stops.", A},             // 2
        {"He looks.", A},             // 3
        {"He sits.", A},              // 4
        {"He waits.", A},             // 5
        {"He sleeps.", A},            // 6: sentence 7
        {"EXT. GARDEN - NIGHT", SH},  // 7: scene 1, two sentences
        {"Rain falls.", A},           // 8
        {"INT. CAR - DAY", SH},       // 9: scene 2
    };
    for (int i = 0; i < 40; ++i) paragraphs.push_back({"The car drives on.", A});
    return paragraphs;
}

constexpr int kSeventhSentence = 6;
constexpr int kSceneParagraphs[] = {0, 7, 9};
// The height of the view: a few lines.
constexpr KVGenericRect<int> kView{0, 0, 400, 60};

// The text's scrollable, recording every request to scroll a range into view (its mode and the
// range it resolved to when asked).
class RecordingScrollable : public KVScrollable {
public:
    struct Request {
        int mode;
        Range range;
        bool operator==(const Request&) const = default;
    };

    explicit RecordingScrollable(KVFolioText& text) : mText(text) {}
    void ScrollToSelection() override { mText.ScrollToSelection(); }
    void TrackCaret() override { mText.TrackCaret(); }
    bool IsHorizontalAutoScroll() override { return mText.IsHorizontalAutoScroll(); }
    void SetHorizontalAutoScroll(bool on) override { mText.SetHorizontalAutoScroll(on); }
    bool IsVerticalAutoScroll() override { return mText.IsVerticalAutoScroll(); }
    void SetVerticalAutoScroll(bool on) override { mText.SetVerticalAutoScroll(on); }
    void ScrollRangeIntoView(int mode, const KVRangeSpec& spec) override {
        requests.push_back({mode, mText.GetRange(spec)});
        mText.ScrollRangeIntoView(mode, spec);
    }
    void ScrollByVerbs(int horizontalVerb, int verticalVerb) override {
        mText.ScrollByVerbs(horizontalVerb, verticalVerb);
    }
    void ScrollBy(int dx, int dy) override { mText.ScrollBy(dx, dy); }
    void KeepRangeClearOfRect(const KVGenericRect<int>& rect, const KVRangeSpec& spec) override {
        mText.KeepRangeClearOfRect(rect, spec);
    }
    KVGenericPoint<int> GetScrollPosition() override { return mText.GetScrollPosition(); }
    void SetScrollPosition(const KVGenericPoint<int>& position) override {
        mText.SetScrollPosition(position);
    }
    void SetScrollPositionRaw(const KVGenericPoint<int>& position) override {
        mText.SetScrollPositionRaw(position);
    }
    KVGenericPoint<int> GetMaxScrollPosition() override { return mText.GetMaxScrollPosition(); }
    int GetScrollParameter2() override { return mText.GetScrollParameter2(); }
    int GetScrollParameter1() override { return mText.GetScrollParameter1(); }

    std::vector<Request> requests;

private:
    KVFolioText& mText;
};

// A script pane whose scrolling goes through the recorder.
class RecordingPane : public FolioTesting::FTTestPane {
public:
    RecordingPane(KVFolioText& text, const KVGenericRect<int>& bounds)
        : FTTestPane(&text, bounds), scrollable(text) {}
    KVScrollable* GetScrollable() override { return &scrollable; }
    RecordingScrollable scrollable;
};

using Request = RecordingScrollable::Request;

class KVPaneNavigatorTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        mParagraphs = SmallScreenplay();
        ScriptTesting::FillParagraphs(*mScript, mParagraphs);
        mScript->ScriptChanged();
        mText = mScript->GetText();
        mStarts = ScriptTesting::ParagraphStarts(mParagraphs);
        mText->SetNormalView();
        mText->SetVisibleRect(kView);
        mText->LayoutUpTo(KVPositionSpec(mText->GetTextLength()));
        mPane = std::make_unique<RecordingPane>(*mText, kView);
        // The front pane is its text's active pane, drawing into its own surface.
        mPane->Activate();
    }
    void TearDown() override {
        mPane.reset();
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    int Start(int paragraph) const { return mStarts[static_cast<std::size_t>(paragraph)]; }
    // The scroll requests made since the pane was moved to the middle.
    const std::vector<Request>& Requests() const { return mPane->scrollable.requests; }
    static std::vector<Request> AtTop(int start, int end) {
        return {{KVScrollable::kRangeAtTop, {start, end}}};
    }
    std::unique_ptr<KVPaneNavigator> Navigator() { return KVPaneNavigator::Create(mPane.get()); }
    int AddNote(KVScriptNoteMgr::Anchoring anchoring, int paragraph) {
        return mText->GetScriptNoteMgr().CreateNote(anchoring, KVScriptNoteMgr::kNewID, Start(paragraph));
    }
    // Moves the pane somewhere else first, so that every navigation shows its own effect.
    void ScrollToMiddle() {
        mPane->SetSelection(KVRangeSpec(Start(20)), false);
        mPane->ScrollToRange(KVScrollable::kRangeAtTop, KVSelectionRangeSpec());
        mMiddle = mText->GetScrollPosition();
        mPane->scrollable.requests.clear();
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    std::vector<SCParagraph> mParagraphs;
    std::vector<int> mStarts;
    std::unique_ptr<RecordingPane> mPane;
    KVGenericPoint<int> mMiddle;
};

TEST_F(KVPaneNavigatorTest, SmallScreenplayHasThreeScenes) {
    ASSERT_EQ(3, mScript->GetSceneCount());
    for (int scene = 0; scene < 3; ++scene)
        EXPECT_EQ(Start(kSceneParagraphs[scene]), mScript->GetSceneRange(scene).start);
}

// Each scene goes to the top of the view with the caret at its start; scene -1 goes to the start
// of the text.
TEST_F(KVPaneNavigatorTest, SceneGoesToTheTopOfTheView) {
    struct Case {
        int scene;
        int caret;
    };
    const Case cases[] = {
        {0, Start(0)}, {1, Start(7)}, {2, Start(9)}, {-1, 0}, {-5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        ScrollToMiddle();
        Navigator()->NavigateToScene(c.scene);
        EXPECT_EQ(AtTop(c.caret, c.caret), Requests());
        EXPECT_EQ(Range(c.caret, c.caret), mPane->GetSelection());
        EXPECT_EQ(Range(c.caret, c.caret), mText->GetSelection());
        EXPECT_EQ(mText->GetScrollPosition(), mPane->scrollPosition);
    }
}

// A scene already in view, below the top, still goes to the top.
TEST_F(KVPaneNavigatorTest, VisibleSceneStillGoesToTheTop) {
    mText->SetVisibleRect({0, 0, 400, 2000});
    Navigator()->NavigateToScene(-1);
    const Range visible = mText->GetRange(KVVisibleRangeSpec());
    ASSERT_TRUE(visible.start <= Start(7) && Start(7) < visible.end);
    mPane->scrollable.requests.clear();
    Navigator()->NavigateToScene(1);
    EXPECT_EQ(AtTop(Start(7), Start(7)), Requests());
}

// Indexes the scene list does not hold leave the pane as it was.
TEST_F(KVPaneNavigatorTest, SceneIndexesBeyondTheSceneListAreIgnored) {
    for (const int scene : {3, 4, 1000}) {
        SCOPED_TRACE(scene);
        ScrollToMiddle();
        Navigator()->NavigateToScene(scene);
        EXPECT_TRUE(Requests().empty());
        EXPECT_EQ(Range(Start(20), Start(20)), mPane->GetSelection());
        EXPECT_EQ(mMiddle, mText->GetScrollPosition());
    }
}

// A note shows up to five sentences before its anchor above it (the start of the fifth sentence
// back goes to the top), then selects the anchor's paragraph with its carriage return.
TEST_F(KVPaneNavigatorTest, NoteShowsFiveSentencesBeforeItsAnchorThenSelectsItsParagraph) {
    struct Case {
        const char* what;
        int anchorParagraph;
        int topParagraph;
    };
    const Case cases[] = {
        {"seventh sentence: the second at the top", kSeventhSentence, 1},
        {"second sentence: the start of the text at the top", 1, 0},
        {"first sentence: itself at the top", 0, 0},
        {"a later scene, past a heading of two sentences", 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int note = AddNote(KVScriptNoteMgr::Anchoring::kAnchored, c.anchorParagraph);
        ScrollToMiddle();
        Navigator()->NavigateToScriptNote(note, true);
        ASSERT_EQ(1u, Requests().size());
        EXPECT_EQ(KVScrollable::kRangeAtTop, Requests().front().mode);
        EXPECT_EQ(Start(c.topParagraph), Requests().front().range.start);
        const Range paragraph(Start(c.anchorParagraph), Start(c.anchorParagraph + 1));
        EXPECT_EQ(paragraph, mPane->GetSelection());
        EXPECT_EQ(paragraph, mText->GetSelection());
    }
}

TEST_F(KVPaneNavigatorTest, NoteWithoutScrollingSelectsTheParagraphInPlace) {
    const int note = AddNote(KVScriptNoteMgr::Anchoring::kAnchored, 8);
    ScrollToMiddle();
    Navigator()->NavigateToScriptNote(note, false);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Range(Start(8), Start(9)), mPane->GetSelection());
    EXPECT_EQ(mMiddle, mText->GetScrollPosition());
}

// A general note and an unknown id change neither the selection nor the scrolling.
TEST_F(KVPaneNavigatorTest, UnanchoredOrUnknownNoteDoesNothing) {
    const int general = AddNote(KVScriptNoteMgr::Anchoring::kGeneral, 3);
    ASSERT_FALSE(mText->GetScriptNoteMgr().GetNote(general)->IsAnchored());
    for (const int id : {general, 999, -1}) {
        SCOPED_TRACE(id);
        ScrollToMiddle();
        Navigator()->NavigateToScriptNote(id, true);
        EXPECT_TRUE(Requests().empty());
        EXPECT_EQ(Range(Start(20), Start(20)), mPane->GetSelection());
        EXPECT_EQ(mMiddle, mText->GetScrollPosition());
    }
}

// A text pane whose text is not a screenplay gets the text navigator, which moves nothing.
TEST_F(KVPaneNavigatorTest, TextPaneOfAnotherTextMovesNothing) {
    auto plain = std::make_shared<KVFolioText>();
    plain->SetText(KVDocumentRangeSpec(), KVString("One.\rTwo.\rThree."));
    FolioTesting::FTTestPane pane(plain.get(), kView);
    pane.SetSelection(KVRangeSpec(5), false);
    const auto navigator = KVPaneNavigator::Create(&pane);
    navigator->NavigateToScene(-1);
    navigator->NavigateToScene(0);
    navigator->NavigateToScriptNote(1, true);
    EXPECT_EQ(Range(5, 5), pane.GetSelection());
    // A pane without a text likewise.
    FolioTesting::FTTestPane empty(nullptr);
    KVPaneNavigator::Create(&empty)->NavigateToScene(-1);
    EXPECT_EQ(Range(0, 0), empty.GetSelection());
}

// A scene pane that records what it is asked.
using RecordingScenePane = ScriptTesting::SCRecordingScenePane;

TEST_F(KVPaneNavigatorTest, EachPaneGetsItsNavigator) {
    RecordingScenePane scenes(mScript.get());
    KVBeatBoardPane board(mScript.get());
    KVDisplayPane plain;
    struct Case {
        const char* what;
        KVDisplayPane* pane;
        std::type_index navigator;
    };
    const Case cases[] = {
        {"script text pane", mPane.get(), typeid(KVScriptTextPaneNavigator)},
        {"scene pane", &scenes, typeid(KVScenePaneNavigator)},
        {"beat board", &board, typeid(KVNullPaneNavigator)},
        {"plain display pane", &plain, typeid(KVNullPaneNavigator)},
        {"no pane", nullptr, typeid(KVNullPaneNavigator)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<KVPaneNavigator> navigator = KVPaneNavigator::Create(c.pane);
        ASSERT_NE(nullptr, navigator);
        EXPECT_EQ(c.navigator, std::type_index(typeid(*navigator)));
        EXPECT_EQ(c.pane, navigator->GetPane());
    }
}

// The null navigator of a board in front moves nothing, and neither does the text pane.
TEST_F(KVPaneNavigatorTest, BoardInFrontMovesNothing) {
    KVBeatBoardPane board(mScript.get());
    ScrollToMiddle();
    const auto navigator = KVPaneNavigator::Create(&board);
    navigator->NavigateToScene(1);
    navigator->NavigateToScriptNote(AddNote(KVScriptNoteMgr::Anchoring::kAnchored, 2), true);
    EXPECT_EQ(Range(Start(20), Start(20)), mPane->GetSelection());
    EXPECT_EQ(mMiddle, mText->GetScrollPosition());
}

TEST_F(KVPaneNavigatorTest, ScenePaneSelectsTheSceneOfANote) {
    RecordingScenePane pane(mScript.get());
    const auto navigator = KVPaneNavigator::Create(&pane);
    navigator->NavigateToScene(2);
    EXPECT_EQ((std::vector<std::string>{"select 2", "top 2"}), pane.log);

    struct Case {
        int paragraph;
        bool scroll;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {8, true, {"select 1", "top 1"}},
        {8, false, {"select 1"}},
        {kSeventhSentence, true, {"select 0", "top 0"}},
        {30, true, {"select 2", "top 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paragraph);
        pane.log.clear();
        navigator->NavigateToScriptNote(AddNote(KVScriptNoteMgr::Anchoring::kAnchored, c.paragraph),
                                        c.scroll);
        EXPECT_EQ(c.calls, pane.log);
    }
    // A general note, an unknown id and a pane without a script do nothing.
    pane.log.clear();
    navigator->NavigateToScriptNote(AddNote(KVScriptNoteMgr::Anchoring::kGeneral, 3), true);
    navigator->NavigateToScriptNote(999, true);
    EXPECT_TRUE(pane.log.empty());
    RecordingScenePane noScript(nullptr);
    KVPaneNavigator::Create(&noScript)->NavigateToScriptNote(1, true);
    EXPECT_TRUE(noScript.log.empty());
}

// The state every script pane keeps, and its notice of a selected scene.
TEST_F(KVPaneNavigatorTest, ScriptPaneStateStartsEmptyAndKeepsWhatItIsGiven) {
    KVBeatBoardPane pane(mScript.get());
    EXPECT_EQ(nullptr, pane.GetCurrentScriptNote().first);
    EXPECT_EQ((KVScriptPaneInterface::SceneState{-1, 0}), pane.GetCurrentScene());
    EXPECT_EQ((KVScriptPaneInterface::TagDisplayState{0, -1, -1, 0}), pane.GetTagDisplayState());
    KVScriptNote note;
    pane.SetCurrentScriptNote(&note, 42);
    pane.SetCurrentScene({2, 7});
    pane.SetTagDisplayState({1, 2, 3, 4});
    EXPECT_EQ(&note, pane.GetCurrentScriptNote().first);
    EXPECT_EQ(42, pane.GetCurrentScriptNote().second);
    EXPECT_EQ((KVScriptPaneInterface::SceneState{2, 7}), pane.GetCurrentScene());
    EXPECT_EQ((KVScriptPaneInterface::TagDisplayState{1, 2, 3, 4}), pane.GetTagDisplayState());

    ScriptTesting::SCNotificationRecorder recorder({KVScriptPaneInterface::kSelectedSceneChanged});
    pane.PostSelectedSceneChanged();
    ASSERT_EQ(1u, recorder.senders.size());
    EXPECT_EQ(static_cast<const KVSubject&>(pane).GetSubjectSender(), recorder.senders.front());
    KVBeatBoardPane noScript(nullptr);
    noScript.UpdateSceneList();  // nothing to rebuild
    EXPECT_EQ(nullptr, noScript.GetScript());
}

}  // namespace
