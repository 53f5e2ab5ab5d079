// The split view over a real QSplitter in a shown window: the panels and the splitter's sizes
// after each command, restoring a saved layout, unsplitting keeping the focused panel, typing
// into either panel of the one screenplay.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "app/SplitView/KVSplitViewCommands.h"
#include "app/platform/SplitView/KMScriptView.h"
#include "app/platform/SplitView/KMSplitView.h"
#include "app/platform/SplitView/KMView.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APSplitViewDoubles.h"
#include "tests/app/support/APSplitWindowTest.h"
#include "tests/app/support/APStandInShell.h"

namespace {

using State = KVSplitViewState;

// The split window of the fixture; its split view starts with the default layout.
class KMSplitViewTest : public apptest::SplitWindowTest {
protected:
    KMSplitView& Split() { return *mSplit; }
    // Null stands for an empty panel and gives null. Any other view must be a KMView, since the
    // reference cast throws std::bad_cast instead of returning null.
    QWidget* WidgetOf(KVView* view) { return view ? dynamic_cast<KMView&>(*view).GetWidget() : nullptr; }
    // Pending events are processed before returning, so that layout and focus changes queued by
    // the command have taken effect when a test reads sizes or the active panel.
    void Run(int id) {
        Split().RunCommand(id);
        QApplication::processEvents();
    }
    QList<int> Sizes() const { return mSplitter->sizes(); }
    // The second panel's expected size along the split: what is left after the first panel and the
    // handle. With an extent of 600, a position of 300 and a handle 4 wide it would be 296. The
    // handle width is asked of the splitter because it depends on the style.
    int Rest(int position, int extent) const { return extent - position - mSplitter->handleWidth(); }
};

TEST_F(KMSplitViewTest, ANewWindowShowsOneScriptPanelWithTheFocus) {
    EXPECT_EQ(1, mSplitter->count());
    EXPECT_EQ(0, Split().GetOrientation());
    ASSERT_NE(nullptr, Split().GetFirstView());
    EXPECT_EQ(State::kScriptPanel, Split().GetFirstView()->GetType());
    EXPECT_EQ(nullptr, Split().GetSecondView());
    EXPECT_EQ(Split().GetFirstView(), Split().GetActiveView());
    EXPECT_TRUE(Split().GetFirstView()->IsActive());
    // The arguments are position, orientation, the two kinds, the active panel and the two modes.
    // An unsplit window has 0 for position, orientation and everything about the second panel.
    EXPECT_EQ(State::OfLayout(0, 0, 1, 0, 1, State::kPageViewMode, 0), mWindow->GetSplitViewState());
}

// Every command of a session, with the splitter's widgets and sizes after each.
TEST_F(KMSplitViewTest, TheSplitterFollowsEachCommand) {
    KVView* script = Split().GetFirstView();
    Run(50305);  // side by side, divider in the middle
    ASSERT_EQ(2, mSplitter->count());
    EXPECT_EQ(Qt::Horizontal, mSplitter->orientation());
    EXPECT_EQ(QList<int>({450, Rest(450, kWidth)}), Sizes());
    EXPECT_EQ(450, Split().GetPosition());
    // The adjusted position is a value apart from the position, 7 less here. The splitter's first
    // size follows the unadjusted 450.
    EXPECT_EQ(443, Split().GetAdjustedPosition());
    // Splitting keeps the existing view object in the first place and adds a new one beside it, so
    // the pointer taken before the command still matches.
    EXPECT_EQ(script, Split().GetFirstView());
    EXPECT_EQ(State::kScriptPanel, Split().GetSecondView()->GetType());
    EXPECT_EQ(script, Split().GetActiveView());

    Run(50304);  // stacked, the divider in the middle again
    EXPECT_EQ(Qt::Vertical, mSplitter->orientation());
    EXPECT_EQ(QList<int>({300, Rest(300, kHeight)}), Sizes());
    EXPECT_EQ(1, Split().GetOrientation());

    Run(7103);  // the active first panel shows index cards
    ASSERT_EQ(2, mSplitter->count());
    EXPECT_EQ(State::kIndexCardPanel, Split().GetFirstView()->GetType());
    EXPECT_EQ(State::kSummaryCardsMode, Split().GetFirstView()->GetDisplayMode());
    // The splitter must hold the new view's widget at index 0. A widget appended at the end would
    // leave the count at 2 but put the cards below the script.
    EXPECT_EQ(WidgetOf(Split().GetFirstView()), mSplitter->widget(0));
    EXPECT_EQ(QList<int>({300, Rest(300, kHeight)}), Sizes());
    EXPECT_EQ(Split().GetFirstView(), Split().GetActiveView());

    // Both pointers are read afresh, because the first panel no longer shows the kind that script
    // was taken from.
    KVView* cards = Split().GetFirstView();
    KVView* other = Split().GetSecondView();
    Run(50307);  // swap: the cards go below and keep the focus
    EXPECT_EQ(other, Split().GetFirstView());
    EXPECT_EQ(cards, Split().GetSecondView());
    EXPECT_EQ(WidgetOf(other), mSplitter->widget(0));
    EXPECT_EQ(WidgetOf(cards), mSplitter->widget(1));
    EXPECT_EQ(cards, Split().GetActiveView());
    EXPECT_EQ(2, Split().GetActivePanel());
    // The sizes travel with the panels: the view that moved up keeps the height it had below, so
    // the first size is now the former second one.
    EXPECT_EQ(Rest(300, kHeight), Sizes()[0]);

    // The cards are in the second place at this point, so unsplitting has to move them to the
    // first, both in the split view and in the splitter.
    Run(50306);  // unsplit: the focused cards stay
    EXPECT_EQ(1, mSplitter->count());
    EXPECT_EQ(cards, Split().GetFirstView());
    EXPECT_EQ(nullptr, Split().GetSecondView());
    EXPECT_EQ(WidgetOf(cards), mSplitter->widget(0));
    EXPECT_EQ(0, Split().GetOrientation());
    EXPECT_EQ(0, Split().GetPosition());
}

TEST_F(KMSplitViewTest, UnsplittingKeepsThePanelWithTheFocus) {
    for (int focused : {1, 2}) {
        Run(50305);
        // Different kinds in the two panels make the outcome telling: with two script panels,
        // keeping the wrong one would look much the same. The command acts on the first panel
        // because a fresh split leaves the focus there.
        Run(7101);  // the first panel shows the beat board, the second the script
        KVView* kept = focused == 1 ? Split().GetFirstView() : Split().GetSecondView();
        Split().ActivateView(kept);
        QApplication::processEvents();
        // Unsplitting decides by the active panel, so the round stops here if the activation did
        // not take effect.
        ASSERT_EQ(focused, Split().GetActivePanel());
        Run(50306);
        EXPECT_EQ(kept, Split().GetFirstView()) << focused;
        EXPECT_EQ(1, mSplitter->count()) << focused;
        EXPECT_EQ(WidgetOf(kept), mSplitter->widget(0)) << focused;
        // The first round leaves the beat board alone in the window. Going back to the script lets
        // the second round split from the same start.
        Run(7102);
    }
}

TEST_F(KMSplitViewTest, ASavedLayoutIsRestoredAndReadBack) {
    struct Case {
        State state;
        Qt::Orientation orientation;
        int extent;
    };
    const Case cases[] = {
        {State(300, State::kSideBySide, State::kScriptPanel, State::kIndexCardPanel, 2, State::kPageViewMode,
               State::kScriptCardsMode),
         Qt::Horizontal, kWidth},
        {State(220, State::kStacked, State::kOutlinePanel, State::kScriptPanel, 1, State::kOutlineMode,
               State::kPageViewMode),
         Qt::Vertical, kHeight},
    };
    for (const Case& c : cases) {
        // Both cases start from one script panel, so nothing left by the case before can pass for
        // a restored value.
        Run(50306);
        Run(7102);
        const int active = c.state.GetActivePanel();
        EXPECT_TRUE(mWindow->RestoreSplitViewState(c.state));
        QApplication::processEvents();
        ASSERT_EQ(2, mSplitter->count());
        EXPECT_EQ(c.orientation, mSplitter->orientation());
        // The saved position is the first panel's size along the split: 300 of the width in the
        // first case, 220 of the height in the second.
        EXPECT_EQ(QList<int>({c.state.GetPosition(), Rest(c.state.GetPosition(), c.extent)}), Sizes());
        EXPECT_EQ(c.state.GetKind(1), Split().GetFirstView()->GetType());
        EXPECT_EQ(c.state.GetKind(2), Split().GetSecondView()->GetType());
        EXPECT_EQ(active, Split().GetActivePanel());
        const State read = mWindow->GetSplitViewState();
        // The expected state is put together from the case's getters, so the state read back must
        // agree in position, orientation, both kinds, the active panel and both modes.
        EXPECT_EQ(State::OfLayout(c.state.GetPosition(), c.state.GetOrientation(), c.state.GetKind(1),
                                  c.state.GetKind(2), c.state.GetActivePanel(), c.state.GetMode(1),
                                  c.state.GetMode(2)),
                  read);
    }
}

TEST_F(KMSplitViewTest, AKindWithoutAViewChangesNothing) {
    KVView* first = Split().GetFirstView();
    for (int kind : {2, 4, 7}) {
        EXPECT_FALSE(Split().SetPanelType(1, kind, 0)) << kind;
        EXPECT_EQ(first, Split().GetFirstView()) << kind;
        EXPECT_EQ(1, mSplitter->count()) << kind;
    }
    // The kind shown already: only the mode changes.
    EXPECT_FALSE(Split().SetPanelType(1, State::kScriptPanel, State::kNormalViewMode));
    // The call answers false although the mode was applied, so false must not be read as "nothing
    // happened". The view object stays the same.
    EXPECT_EQ(first, Split().GetFirstView());
    EXPECT_EQ(State::kNormalViewMode, first->GetDisplayMode());
}

// Both panels show the one screenplay: what is typed in either goes into its text, and the
// panel left after unsplitting, whichever it is, still types.
TEST_F(KMSplitViewTest, EitherPanelTypesIntoTheOneScreenplay) {
    KVSPText& text = *mShell.GetDocument().GetText();
    for (int typed : {2, 1}) {
        Run(50305);
        // The reference cast doubles as a check that the panel shows the script: another kind of
        // view would throw std::bad_cast and fail the test.
        auto& panel =
            dynamic_cast<KMScriptView&>(typed == 2 ? *Split().GetSecondView() : *Split().GetFirstView());
        Split().ActivateView(&panel);
        QApplication::processEvents();
        // The key clicks below are sent to the widget they name, so the focus has to be checked on
        // its own.
        ASSERT_TRUE(panel.GetTextView().hasFocus()) << typed;
        // The length is taken anew in each round, as a round leaves three more characters in the
        // text: two typed while split and one after.
        const int length = text.GetTextLength();
        QTest::keyClicks(&panel.GetTextView(), "ab");
        EXPECT_EQ(length + 2, text.GetTextLength()) << typed;
        Run(50306);
        auto& kept = dynamic_cast<KMScriptView&>(*Split().GetFirstView());
        // The addresses are compared to show that the very panel typed into survives, and not
        // another script view over the same text.
        EXPECT_EQ(&panel, &kept) << typed;
        QTest::keyClicks(&kept.GetTextView(), "c");
        EXPECT_EQ(length + 3, text.GetTextLength()) << typed;
    }
}

// A panel-type change is undone and redone through the screenplay's undo, over the splitter.
TEST_F(KMSplitViewTest, PanelChangesUndoAndRedo) {
    Run(50304);
    KVSPDocument& document = mShell.GetDocument();
    // The first panel has the focus after the split, so it is the one that changes to the outline.
    Run(1705);
    ASSERT_EQ(State::kOutlinePanel, Split().GetFirstView()->GetType());
    document.Undo();
    QApplication::processEvents();
    EXPECT_EQ(State::kScriptPanel, Split().GetFirstView()->GetType());
    // Undo runs through the document and not through a split view command, so the splitter's
    // widget is checked as well as the view's kind.
    EXPECT_EQ(WidgetOf(Split().GetFirstView()), mSplitter->widget(0));
    document.Redo();
    QApplication::processEvents();
    EXPECT_EQ(State::kOutlinePanel, Split().GetFirstView()->GetType());
    EXPECT_EQ(2, mSplitter->count());
}

// The layout a sequence of commands should leave, computed afresh: panel kinds and modes (the
// script panels share their text's view mode), the orientation and the focused panel.
struct LayoutModel {
    // Orientation 0 means one panel, and kind 0 means that the second panel is absent. Panels are
    // numbered from 1, so the arrays are read at panel - 1.
    int orientation = 0;
    std::array<int, 2> kinds{State::kScriptPanel, 0};
    std::array<std::int32_t, 2> modes{State::kPageViewMode, 0};
    std::int32_t textMode = State::kPageViewMode;
    int active = 1;

    bool Split() const { return orientation != 0; }
    // For a script panel the entry in modes can be out of date, so the shared textMode answers.
    // With two script panels, showing panel 1 in normal view makes ModeOf(2) normal view too.
    std::int32_t ModeOf(int panel) const {
        return kinds[panel - 1] == State::kScriptPanel ? textMode : modes[panel - 1];
    }
    void Show(int panel, int kind, std::int32_t mode) {
        kinds[panel - 1] = kind;
        modes[panel - 1] = mode;
        if (kind == State::kScriptPanel) textMode = mode;
    }
    void PanelType(int kind, std::int32_t mode) {
        if (kinds[active - 1] == kind && ModeOf(active) == mode) return;
        Show(active, kind, mode);
    }
    // Asking for the orientation already in use changes nothing, not even the active panel. Every
    // real change ends with panel 1 active, including one from stacked to side by side, which
    // keeps both kinds.
    void Orient(int to) {
        if (to == orientation) return;
        if (to == 0) {
            // The surviving second panel moves into the first place. With kinds {index cards,
            // script} and panel 2 active, the result is {script, 0}. ModeOf is used because
            // modes[1] may be stale for a script.
            if (active == 2) Show(1, kinds[1], ModeOf(2));
            kinds[1] = 0;
        } else if (!Split()) {
            // A split starts with two panels alike: one outline panel becomes two outlines in the
            // same mode.
            kinds[1] = kinds[0];
            modes[1] = modes[0];
        }
        orientation = to;
        active = 1;
    }
    void Swap() {
        if (!Split()) return;
        std::swap(kinds[0], kinds[1]);
        std::swap(modes[0], modes[1]);
        // The focus stays with its view, which now has the other number: 3 - 1 = 2 and 3 - 2 = 1.
        active = 3 - active;
    }
};

// Random sequences of commands and focus changes, each step checked against the model; the
// saved state of every layout is valid.
TEST_F(KMSplitViewTest, CommandSequencesLeaveTheLayoutTheModelComputes) {
    // The 0 at the end is no command but marks a change of focus, which the loop handles itself.
    const int ids[] = {7102, 50308, 50309, 7103, 1703, 1705, 7101, 50305, 50304, 50306, 50307, 0};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        Run(50306);
        Run(7102);
        LayoutModel model;
        // The generator yields the same numbers for a seed everywhere, but the distribution may
        // map them differently in another standard library. A failing seed therefore repeats with
        // the same library.
        std::mt19937 random(seed);
        std::string trail;
        for (int step = 0; step < 60; ++step) {
            const int id = ids[std::uniform_int_distribution<int>(0, std::size(ids) - 1)(random)];
            trail += " " + std::to_string(id);
            if (id == 0) {
                // The other panel takes the focus.
                if (!model.Split()) continue;
                // The model switches first, and its new value then picks the view to activate.
                model.active = 3 - model.active;
                Split().ActivateView(model.active == 2 ? Split().GetSecondView() : Split().GetFirstView());
                QApplication::processEvents();
            } else {
                if (const KVSplitViewCommands::Entry* entry = KVSplitViewCommands::Find(id)) {
                    if (entry->action == KVSplitViewCommands::Action::kPanelType)
                        model.PanelType(entry->kind, entry->mode);
                    else if (entry->action == KVSplitViewCommands::Action::kOrientation)
                        model.Orient(entry->orientation);
                    else
                        model.Swap();
                }
                Run(id);
            }
            // A failure prints the seed and all ids so far, enough to replay the sequence by hand.
            SCOPED_TRACE("seed " + std::to_string(seed) + ":" + trail);
            // Orientation and count are asserted before the views are used, so a missing second
            // panel ends the test before its pointer is dereferenced.
            ASSERT_EQ(model.orientation, Split().GetOrientation());
            ASSERT_EQ(model.Split() ? 2 : 1, mSplitter->count());
            ASSERT_EQ(model.kinds[0], Split().GetFirstView()->GetType());
            ASSERT_EQ(model.ModeOf(1), Split().GetFirstView()->GetDisplayMode());
            ASSERT_EQ(WidgetOf(Split().GetFirstView()), mSplitter->widget(0));
            if (model.Split()) {
                ASSERT_EQ(model.kinds[1], Split().GetSecondView()->GetType());
                ASSERT_EQ(model.ModeOf(2), Split().GetSecondView()->GetDisplayMode());
                ASSERT_EQ(WidgetOf(Split().GetSecondView()), mSplitter->widget(1));
            } else {
                ASSERT_EQ(nullptr, Split().GetSecondView());
            }
            ASSERT_EQ(model.active, Split().GetActivePanel());
            ASSERT_TRUE(mWindow->GetSplitViewState().IsValid());
        }
    }
}

}  // namespace
