// The one walk over a screenplay's paragraphs and elements, and the passes that use it at open (the
// cues' continued marks, the scene list): each gives what the per-paragraph lookups give, over the
// reference screenplay and seeded random scripts with dual dialogue, omitted scenes and the
// automatic continueds on and off.

#include "script/Elements/KVElementParagraphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementParagraphsMemo.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPParagraph.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextStamp.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;
using Range = KVGenericRange<int>;

// The element pointer is later compared by address, so a walk has to answer the very element the
// text's own query answers, not an equal copy. It stays null when the query finds none.
struct Looked {
    Range range;
    const KVElement* element = nullptr;
};

// Scenes of random paragraphs: cues of a few names (some typed with the dialogue-top marker or
// another extension, some empty) with their speeches, actions, transitions, end-of-act markers,
// blank paragraphs; sometimes text before the first heading and an empty heading at the end.
std::vector<SCParagraph> RandomScript(std::mt19937& random) {
    const std::vector<std::string> names = {"ANN", "BOB", "ann", "BOB (V.O.)", "ANN (CONT'D)", ""};
    // Cues and speeches are listed twice among the nine kinds, so they come up about twice as
    // often as the others. With a draw from 0 to 99 taken modulo 9, index 0 is hit by 12 draws and
    // each other index by 11, which makes 23 draws in 100 a cue and 11 an action.
    const std::vector<KVElementTypeID> kinds = {Types::kCharacter,  Types::kDialogue,      Types::kCharacter,
                                                Types::kDialogue,   Types::kParenthetical, Types::kAction,
                                                Types::kTransition, Types::kGeneral,       Types::kEndOfAct};
    // This one distribution feeds every choice below, and the calls consume the generator in a
    // fixed order. Adding or moving a draw changes every script that a seed produces from that
    // point on.
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<SCParagraph> paragraphs;
    if (percent(random) < 40) paragraphs.push_back({"Written by nobody", Types::kAction});
    // Gives 3 to 12 scenes.
    const int scenes = 3 + percent(random) % 10;
    for (int scene = 0; scene < scenes; ++scene) {
        paragraphs.push_back({"INT. ROOM " + std::to_string(scene) + " - DAY", Types::kSceneHeading});
        // Gives 0 to 13 paragraphs, so a scene can be a bare heading followed directly by the next
        // heading.
        const int count = percent(random) % 14;
        for (int p = 0; p < count; ++p) {
            const KVElementTypeID type = kinds[static_cast<std::size_t>(percent(random)) % kinds.size()];
            // Either branch takes exactly one draw. A cue is empty when the draw modulo 6 is 5,
            // which is 16 draws in 100; any other kind of paragraph is empty for 10 in 100.
            const std::string text = type == Types::kCharacter
                                         ? names[static_cast<std::size_t>(percent(random)) % names.size()]
                                         : (percent(random) < 10 ? "" : "Rain on the window.");
            paragraphs.push_back({text, type});
        }
    }
    if (percent(random) < 25) paragraphs.push_back({"", Types::kSceneHeading});
    return paragraphs;
}

class KVElementParagraphsTest : public ScriptTesting::SCScriptFixture {
protected:
    // The base fixture is set up first, because the script is made through it. The text pointer is
    // fetched once here and used by the helpers for the rest of the test.
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        mText = mScript->GetText();
        // Page view, as a script window shows it: the many small edits here lay out far faster.
        mText->SetPageView();
        mScript->SetMoreContinued(KVMoreContinued::StandardSettings());
    }
    // The script is released before the base fixture is torn down. Left to the destructor it would
    // go only after TearDown, outliving whatever the base takes away there. After the reset mText
    // no longer points to anything usable.
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    // Some speech pairs made dual dialogue and some scenes omitted, as far as the text allows.
    void AddBlocksAndMarkers(std::mt19937& random) {
        std::uniform_int_distribution<int> percent(0, 99);
        // The ranges are collected once, before any edit. The type is tested before the draw, so
        // only cues consume a random number here.
        for (const Looked& paragraph : LookedUp()) {
            if (paragraph.element && paragraph.element->GetTypeID() == Types::kCharacter &&
                percent(random) < 15) {
                // One attempt ends the loop whether or not the text accepted it, because an
                // insertion makes the ranges collected above out of date. A call therefore adds
                // one dual dialogue block at most; a negative answer means that none was made and
                // is not counted.
                if (mText->InsertDualDialogue(KVRangeSpec(paragraph.range.start)) >= 0) ++blocks;
                break;
            }
        }
        mScript->ScriptChanged();
        // Counted after ScriptChanged, so that the indexes used below belong to the text as it
        // stands after the insertion.
        const int scenes = mScript->GetSceneCount();
        // Runs from the last scene down, so that whatever an omission does to the scenes at or
        // after its index, the lower indexes still to be visited keep their meaning.
        for (int index = scenes - 1; index >= 0; --index) {
            // Omit may decline, and only a scene that reports kDone raises the counter.
            if (percent(random) < 20 && mScript->GetScene(index).Omit() == KVScene::EditResult::kDone)
                ++omitted;
        }
        mScript->ScriptChanged();
    }

    // Paragraph by paragraph as the text's own queries answer.
    std::vector<Looked> LookedUp() {
        std::vector<Looked> paragraphs;
        // Each paragraph begins where the one before it ended. With ranges 0-5 and 5-9 the starts
        // asked for are 0, 5 and 9.
        for (int start = 0;;) {
            const Range range = mText->GetParagraphRange(start);
            // A range that begins elsewhere means the offset starts no paragraph of its own. In
            // the example, an answer of 5-9 for offset 9 ends the loop without listing that
            // paragraph twice.
            if (range.start != start) break;
            paragraphs.push_back({range, mText->GetElementAt(KVRangeSpec(start))});
            // An empty range is recorded first and ends the loop afterwards, so an empty last
            // paragraph is counted. Going on from it would ask for the same offset for ever.
            if (range.end <= start) break;
            start = range.end;
        }
        return paragraphs;
    }

    // Returns one entry for each paragraph, not only for cues, so that the result can be indexed
    // alongside LookedUp(). A paragraph without a run counts as unmarked.
    std::vector<bool> MarksOfCues() {
        std::vector<bool> marks;
        for (const Looked& paragraph : LookedUp()) {
            const KVSPParagraphRun* run = KVSPParagraph(paragraph.range.start, mText).GetParagraphRun();
            marks.push_back(run && run->GetContinuedMark());
        }
        return marks;
    }
    // Every run marked, so that a pass must set each mark itself.
    void MarkEveryRun() {
        for (const Looked& paragraph : LookedUp()) {
            if (KVSPParagraphRun* run = KVSPParagraph(paragraph.range.start, mText).GetParagraphRun())
                run->SetContinuedMark(true);
        }
    }

    void ExpectTheLookups(const std::string& what) {
        const std::vector<Looked> looked = LookedUp();
        const KVElementParagraphs walk(*mText);
        // A differing count ends this helper, which keeps the indexing below within both lists. It
        // doesn't end the calling test, which goes on with its next check.
        ASSERT_EQ(looked.size(), walk.GetParagraphs().size()) << what;
        for (std::size_t i = 0; i < looked.size(); ++i) {
            const KVElementParagraphs::Paragraph& paragraph = walk.GetParagraphs()[i];
            EXPECT_EQ(looked[i].range, paragraph.range) << what << ", paragraph " << i;
            EXPECT_EQ(looked[i].element, paragraph.element) << what << ", paragraph " << i;
            // The walk stores the type beside the element, so it is checked against the text's own
            // type query as well.
            EXPECT_EQ(mText->GetElementTypeAt(KVRangeSpec(paragraph.range.start)), paragraph.type) << what;
        }
        std::vector<int> scenes;
        // The same scenes are asked for in two ways, over a document range and through
        // CollectAllScenes, and compared by offset and order.
        for (const KVScene& scene : mScript->CollectScenes(KVDocumentRangeSpec()))
            scenes.push_back(scene.GetOffset());
        std::vector<int> walked;
        for (const KVScene& scene : mScript->CollectAllScenes()) walked.push_back(scene.GetOffset());
        EXPECT_EQ(scenes, walked) << what;
        // A walk between two offsets holds the whole walk's paragraphs from the one holding the
        // first to the one holding the second.
        const std::vector<KVElementParagraphs::Paragraph>& all = walk.GetParagraphs();
        const int length = mText->GetTextLength();
        // For a length of 90 the pairs are 0-30, 22-45, 45-90 and 30-30. The last has equal ends
        // and must still give the one paragraph holding that offset; in an empty text all four
        // become 0-0.
        for (const auto& [from, to] : std::vector<std::pair<int, int>>{
                 {0, length / 3}, {length / 4, length / 2}, {length / 2, length}, {length / 3, length / 3}}) {
            const KVElementParagraphs part(*mText, from, to);
            // A negative index is taken as the first paragraph. Both ends are included, so indexes
            // 3 and 5 call for three paragraphs.
            const int first = std::max(0, walk.IndexAt(from));
            const int last = std::max(0, walk.IndexAt(to));
            ASSERT_EQ(static_cast<std::size_t>(last - first + 1), part.GetParagraphs().size())
                << what << ", " << from << "-" << to;
            // The partial walk counts from its own first paragraph, hence the shift by first when
            // reading from it.
            for (int i = first; i <= last; ++i) {
                const KVElementParagraphs::Paragraph& whole = all[static_cast<std::size_t>(i)];
                const KVElementParagraphs::Paragraph& read =
                    part.GetParagraphs()[static_cast<std::size_t>(i - first)];
                EXPECT_EQ(whole.range, read.range) << what << ", " << from << "-" << to;
                EXPECT_EQ(whole.element, read.element) << what << ", " << from << "-" << to;
            }
        }
        // The paragraphs of each type read from their runs alone, and from the shared walk.
        for (const KVElementTypeID type : {Types::kSceneHeading, Types::kCharacter, Types::kTransition}) {
            std::vector<int> ofType;
            for (const KVElementParagraphs::Paragraph& paragraph : walk.GetParagraphs())
                if (paragraph.type == type) ofType.push_back(paragraph.range.start);
            EXPECT_EQ(ofType, KVElementParagraphs::StartsOfTypeFromRuns(*mText, type))
                << what << ", type " << type;
            // The returned pointer is dropped. The call is there so that the shared walk has been
            // asked for before StartsOfType runs.
            static_cast<void>(KVElementParagraphs::Of(*mText));
            EXPECT_EQ(ofType, KVElementParagraphs::StartsOfType(*mText, type)) << what << ", type " << type;
        }
    }

    // The whole-script run against the same range taken up paragraph by paragraph.
    void ExpectTheMarksOfEachCue(const std::string& what) {
        KVAutoContinuedsProcessor& processor = *mScript->GetAutoContinuedsProcessor();
        MarkEveryRun();
        // The result is copied out before the runs are marked again, so the second pass can't
        // inherit a mark that the first one left.
        processor.RunAll();
        const std::vector<bool> walked = MarksOfCues();
        MarkEveryRun();
        Range range{0, mText->GetTextLength()};
        std::vector<Range> redo;
        // Starts at 0 and spans the whole text, the same ground RunAll covers. The ranges gathered
        // in redo are not examined.
        processor.ProcessText(&range, redo);
        EXPECT_EQ(MarksOfCues(), walked) << what;
        for (const bool mark : walked) marked += mark ? 1 : 0;
        processor.ClearAll();
        const std::vector<Looked> looked = LookedUp();
        const std::vector<bool> cleared = MarksOfCues();
        for (std::size_t i = 0; i < looked.size(); ++i) {
            // Only cues have to be unmarked after ClearAll. MarkEveryRun has marked the runs of
            // other paragraphs too, and this check says nothing about those.
            if (looked[i].element && looked[i].element->GetTypeID() == Types::kCharacter) {
                EXPECT_FALSE(cleared[i]) << what << ", paragraph " << i;
            }
        }
    }

    // Starts from the standard settings on each call and replaces the script's settings as a
    // whole, so two calls differ in this one switch only.
    void SetContinueds(bool on) {
        KVMoreContinued settings = KVMoreContinued::StandardSettings();
        settings.SetAutomaticCharacterContinueds(on);
        mScript->SetMoreContinued(settings);
    }

    std::unique_ptr<KVScript> mScript;
    // Borrowed from mScript, which owns it; valid only between SetUp and TearDown.
    KVSPText* mText = nullptr;
    int marked = 0;
    // This total and the next add up over all calls within a test, so one seed without a block or
    // an omission does no harm.
    int blocks = 0;
    int omitted = 0;
};

TEST_F(KVElementParagraphsTest, OneWalkGivesWhatEachParagraphLookedUpGivesOverRandomScripts) {
    for (unsigned seed = 1; seed <= 24; ++seed) {
        // One generator serves both the script and the edits made to it, so the seed in a failure
        // message is enough to repeat the round with the same standard library.
        std::mt19937 random(seed);
        ScriptTesting::FillParagraphs(*mScript, RandomScript(random));
        mScript->ScriptChanged();
        AddBlocksAndMarkers(random);
        // The text isn't rebuilt between the two settings: the same paragraphs, blocks and
        // omissions are checked with the automatic continueds on and then off.
        for (const bool on : {true, false}) {
            SetContinueds(on);
            const std::string what = "seed " + std::to_string(seed) + (on ? ", on" : ", off");
            ExpectTheLookups(what);
            ExpectTheMarksOfEachCue(what);
        }
    }
    EXPECT_GT(marked, 0);
    // Without these totals the comparisons could all pass on scripts that never held a dual
    // dialogue block or an omitted scene.
    EXPECT_GT(blocks, 0);
    EXPECT_GT(omitted, 0);
}

TEST_F(KVElementParagraphsTest, OneWalkGivesWhatEachParagraphLookedUpGivesOverTheReferenceScreenplay) {
    ScriptTesting::FillParagraphs(*mScript, ScriptTesting::ReferenceScriptParagraphs(124));
    mScript->ScriptChanged();
    SetContinueds(true);
    ExpectTheLookups("reference");
    ExpectTheMarksOfEachCue("reference");
    EXPECT_EQ(124u, mScript->CollectAllScenes().size());
    EXPECT_GT(marked, 0);
}

TEST_F(KVElementParagraphsTest, EmptyTextsAndTextsEndingInAnEmptyHeading) {
    // The smallest shapes: no paragraphs at all, a lone empty heading, a heading followed by an
    // empty one, and the same cue twice with no speech between.
    for (const std::vector<SCParagraph>& paragraphs :
         {std::vector<SCParagraph>{}, std::vector<SCParagraph>{{"", Types::kSceneHeading}},
          std::vector<SCParagraph>{{"INT. ROOM", Types::kSceneHeading}, {"", Types::kSceneHeading}},
          std::vector<SCParagraph>{{"ANN", Types::kCharacter}, {"ANN", Types::kCharacter}}}) {
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        const std::string what = std::to_string(paragraphs.size()) + " paragraphs";
        ExpectTheLookups(what);
        ExpectTheMarksOfEachCue(what);
    }
}

// The shared walk against a fresh one, paragraph by paragraph.
void ExpectSameWalk(const KVElementParagraphs& fresh, const KVElementParagraphs& shared,
                    const std::string& what) {
    ASSERT_EQ(fresh.GetParagraphs().size(), shared.GetParagraphs().size()) << what;
    for (std::size_t i = 0; i < fresh.GetParagraphs().size(); ++i) {
        const KVElementParagraphs::Paragraph& a = fresh.GetParagraphs()[i];
        const KVElementParagraphs::Paragraph& b = shared.GetParagraphs()[i];
        EXPECT_EQ(a.range, b.range) << what << ", paragraph " << i;
        EXPECT_EQ(a.element, b.element) << what << ", paragraph " << i;
        EXPECT_EQ(a.type, b.type) << what << ", paragraph " << i;
    }
}

// The scene list and the continueds share one walk of an unchanged text; after any edit (typing,
// deleting, an element changed) the walk answered is a new one equal to a fresh walk.
TEST_F(KVElementParagraphsTest, TheSharedWalkServesOneStateOfTheTextAndNoOther) {
    // A reference into the text's own data, so the counts read from it later reflect every edit
    // made in between.
    const KVElementParagraphsMemo& memo = KVSPTextData::Of(*mText).GetElementParagraphsMemo();
    std::mt19937 random(50);
    ScriptTesting::FillParagraphs(*mScript, RandomScript(random));
    mScript->ScriptChanged();
    SetContinueds(true);
    // At most one walk of this state, whichever pass asks first (the script's own update may have).
    const int before = memo.GetWalkCount();
    for (int pass = 0; pass < 2; ++pass) {
        mScript->CollectAllScenes();
        mScript->GetAutoContinuedsProcessor()->RunAll();
    }
    const std::shared_ptr<const KVElementParagraphs> shared = KVElementParagraphs::Of(*mText);
    // An upper bound rather than an exact count, because the walk may already have been made
    // before the count was first read.
    EXPECT_LE(memo.GetWalkCount(), before + 1);
    // Compares the pointers, not the contents: a second request must answer the same object.
    EXPECT_EQ(shared, KVElementParagraphs::Of(*mText));
    ExpectSameWalk(KVElementParagraphs(*mText), *shared, "unchanged");
    std::uniform_int_distribution<int> percent(0, 99);
    const KVElementTypeID kinds[] = {Types::kAction, Types::kCharacter, Types::kSceneHeading,
                                     Types::kDialogue};
    for (int step = 0; step < 40; ++step) {
        const std::string what = "step " + std::to_string(step);
        const int length = mText->GetTextLength();
        // Always lands before the end of a non-empty text: with length 250 and a draw of 99 it is
        // 247. An empty text gives 0.
        const int at = length > 0 ? percent(random) * length / 100 : 0;
        const int walks = memo.GetWalkCount();
        // Taken before the edit, so that the check at the end of the step can tell whether the
        // edit changed the text's state.
        const KVSPTextStamp stamp = KVSPTextStamp::Of(*mText);
        switch (percent(random) % 3) {
            case 0:
                mText->InsertTextAt(KVString(percent(random) < 30 ? "A\rB" : "x"), KVRangeSpec(at));
                break;
            case 1:
                // Takes 1 to 20 characters, cut off at the end of the text: from 247 in a text of
                // 250 it removes three at most. In an empty text the range is 0-0.
                mText->DeleteText(KVRangeSpec(at, std::min(length, at + 1 + percent(random) % 20)));
                break;
            case 2:
                mText->ApplyElementType(kinds[percent(random) % 4], KVRangeSpec(at),
                                        KVScript::ElementFixups::kApply, KVScript::Restyle::kYes);
                break;
        }
        const std::shared_ptr<const KVElementParagraphs> after = KVElementParagraphs::Of(*mText);
        ExpectSameWalk(KVElementParagraphs(*mText), *after, what);
        EXPECT_EQ(after, KVElementParagraphs::Of(*mText)) << what;
        // A changed stamp allows exactly one new walk however often the step asked for it, and an
        // equal stamp allows none. The fresh walk built directly for the comparison is not
        // expected to count.
        EXPECT_EQ(stamp == KVSPTextStamp::Of(*mText) ? walks : walks + 1, memo.GetWalkCount()) << what;
    }
}

}  // namespace
