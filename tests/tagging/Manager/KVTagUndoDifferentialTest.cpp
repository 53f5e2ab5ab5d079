// Undo and redo of tagging mixed with text edits, against the states taken after each step:
// seeded random sequences of typing, deleting, tagging, untagging, deleting and merging tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "script/Embedded/KVSPDualDialogueParagraph.h"
#include "script/Text/KVSPText.h"
#include "tagging/Manager/KVTagRunWalk.h"
#include "tests/tagging/support/TGTaggingFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using TaggingTesting::NumbersOf;
using TaggingTesting::TGTaggingFixture;
using Range = KVGenericRange<int>;

// What the writer can see of text and tags: the text, each unit's tag number, the number table
// and the tags with their names and links.
struct TagState {
    std::string content;
    std::string numbers;
    KVTagManager::TagNumbers table;
    std::map<KVUUID, std::string> tags;
    // The defaulted comparison takes in all members, so a field added here joins the undo and redo
    // checks without further code.
    bool operator==(const TagState&) const = default;
};

// GoogleTest calls this to print a state when a comparison fails. Carriage returns become '|' in a
// copy, which keeps the paragraphs on one line. The table and the tags show as counts, so two
// states that differ just in a link or a name print alike.
void PrintTo(const TagState& state, std::ostream* out) {
    std::string content = state.content;
    std::replace(content.begin(), content.end(), '\r', '|');
    *out << "\"" << content << "\" " << state.numbers << " numbers " << state.table.size() << " tags "
         << state.tags.size();
}

class KVTagUndoDifferentialTest : public TGTaggingFixture {
protected:
    void Start(unsigned seed) {
        mRandom.seed(seed);
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                                 {"A chair and a table.", A},
                                                 {"BOB", C},
                                                 {"Sit down.", D},
                                                 {"EXT. YARD - NIGHT", SH},
                                                 {"Rain on the car.", A}});
        // One fixture serves all the seeds of a test, so the ids of the seed before must go: the
        // tests pick tags by index, and mTags[2] has to be this seed's CAR.
        mTags.clear();
        for (const char* name : {"CHAIR", "TABLE", "CAR", "BOB"}) mTags.push_back(AddPropTag(name));
        // The link gives the states something beyond names to lose and get back, since Take()
        // writes a tag's links into its entry.
        Manager().AddLink(mTags[0], mTags[1]);
        mDocument->ClearAll();
    }
    // Gives 0 to count - 1, so count must be at least 1. The sequence of mt19937 is fixed by the
    // standard but that of the distribution is not: a failing seed may not replay the same steps
    // with another standard library.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(mRandom); }
    // The start may be the very end of the text, and the length is 0 to 14, so empty ranges come
    // up too. In a text of 50 units, start 45 with length 14 is cut from 59 to 50.
    Range PickRange() {
        const int length = mText->GetTextLength();
        const int start = Pick(length + 1);
        return {start, std::min(length, start + Pick(15))};
    }
    // Draws from the definitions alive now, not from mTags, because earlier steps may have deleted
    // or merged some of those. With none left it gives the nil id, as Pick(0) would have no valid
    // range.
    KVUUID PickTag() {
        std::vector<KVUUID> live;
        for (const auto& [id, tag] : Manager().GetDefinitions()) live.push_back(id);
        return live.empty() ? KVUUID::Nil() : live[Pick(static_cast<int>(live.size()))];
    }
    TagState Take() {
        TagState state{ScriptTesting::ContentOf(*mText), NumbersOf(*mText), Manager().GetTagNumbers(), {}};
        for (const auto& [id, tag] : Manager().GetDefinitions()) {
            std::string entry = tag.GetName() + ":";
            for (const KVUUID& linked : tag.GetLinks()) entry += KVUUID::ToString(linked) + ",";
            state.tags[id] = entry;
        }
        return state;
    }
    // The tag picker is passed as a function, so the live tags are looked up when it is called.
    // The text returned names the step in the log.
    std::string Step() {
        const Range range = PickRange();
        const int kind = Pick(6);
        return TagEditStep(kind, range, [this] { return PickTag(); });
    }

    std::mt19937 mRandom;
    std::vector<KVUUID> mTags;
};

}  // namespace

// states[0] is the start and each recorded step adds one state, so one Undo() must take back
// exactly one step. Three recorded steps give states 0 to 3: the undos are compared with 2, 1 and
// 0, the redos with 1, 2 and 3.
TEST_F(KVTagUndoDifferentialTest, UndoAndRedoReturnEveryState) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Start(seed);
        std::vector<TagState> states{Take()};
        std::string log;
        for (int i = 0; i < 60; ++i) {
            const std::size_t before = mDocument->GetUndoCount();
            const std::string what = Step();
            // A step that changed nothing records nothing.
            if (mDocument->GetUndoCount() == before) continue;
            log += what + "; ";
            states.push_back(Take());
        }
        // Keeps the test from passing on idle steps: more than 15 states means at least 15 of the
        // 60 steps were recorded.
        EXPECT_GT(states.size(), 15u) << "seed " << seed << ": many steps change something";
        EXPECT_NE(std::string::npos, log.find("tag ")) << log;
        for (std::size_t i = states.size() - 1; i > 0; --i) {
            mDocument->Undo();
            ASSERT_EQ(states[i - 1], Take()) << "seed " << seed << " undoing to " << i - 1 << " of " << log;
        }
        for (std::size_t i = 1; i < states.size(); ++i) {
            mDocument->Redo();
            ASSERT_EQ(states[i], Take()) << "seed " << seed << " redoing to " << i << " of " << log;
        }
    }
}

// The numbers in use are read from the text's run list in place; the walk over every run (and into
// the columns of a dual dialogue) is what they must equal, after every step, undo and redo.
TEST_F(KVTagUndoDifferentialTest, TheNumbersInUseAreThoseTheWalkOfEveryRunFinds) {
    const auto walked = [this]() {
        std::set<std::uint16_t> numbers;
        KVTagRunWalk::ForEachTaggedRun(*mText, mText->GetDocumentRange(),
                                       [&](std::uint16_t number, const Range&) { numbers.insert(number); });
        return numbers;
    };
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Start(seed);
        ASSERT_TRUE(FillWithDualDialogue());
        {
            // The inner braces end this object's life before the random steps, which may change
            // the text it was made on.
            KVSPDualDialogueParagraph block(kDualBlockOffset, mText);
            ASSERT_NE(nullptr, block.GetDualDialogue());
            Manager().AddTagInText(*block.GetDualDialogue()->GetLeftText(), mTags[2], {0, 3}, false);
            Manager().AddTagInText(*block.GetDualDialogue()->GetRightText(), mTags[3], {4, 7}, false);
        }
        // Start() made its call before the block and its column tags were added, so a second one
        // is needed here to keep the random undos from reaching back into the setup.
        mDocument->ClearAll();
        std::string log;
        for (int i = 0; i < 80; ++i) {
            // Two of the four picks edit, so about half of the 80 steps do. Undo and redo are
            // called without asking whether there is anything to take back or repeat, and the
            // numbers must agree then too.
            switch (Pick(4)) {
                case 0:
                    mDocument->Undo();
                    log += "undo; ";
                    break;
                case 1:
                    mDocument->Redo();
                    log += "redo; ";
                    break;
                default:
                    log += Step() + "; ";
                    break;
            }
            ASSERT_EQ(walked(), Manager().GetUsedTagNumbers()) << "seed " << seed << " after " << log;
        }
        EXPECT_NE(std::string::npos, log.find("tag ")) << log;
    }
}
