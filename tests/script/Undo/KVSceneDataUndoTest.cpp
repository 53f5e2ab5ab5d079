// The one undo record of a scene's heading data (title, summary, colour, cast) as its three kinds
// of caller make it: the scene panes' in-place edits, the colour of several chosen scenes and the
// cast-list edits. Over seeded edit sequences every undo gives back the scenes as they were before
// the step, and every redo the scenes as they were after it.

#include "script/Undo/KVSceneDataUndo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Panes/KVScenePane.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Scenes/KVScene.h"
#include "script/Undo/KVScriptActions.h"
#include "tests/script/support/SCScenePaneHalf.h"
#include "tests/script/support/SCScenesFixture.h"

namespace {

using ScriptTesting::SCRecordingScenePane;

// What a scene keeps with its heading, as one comparable value.
struct SceneData {
    std::string heading;
    bool hasRun = false;
    std::string title;
    std::string summary;
    std::string color;
    KVCastMemberList cast;
    bool operator==(const SceneData&) const = default;
};

void PrintTo(const SceneData& data, std::ostream* os) {
    *os << "{" << data.heading << (data.hasRun ? " run" : " no run") << ", title \"" << data.title
        << "\", summary \"" << data.summary << "\", colour " << data.color << ", " << data.cast.GetCount()
        << " in the cast}";
}

class KVSceneDataUndoTest : public ScriptTesting::SCScenesFixture {
protected:
    std::vector<SceneData> Data() const {
        std::vector<SceneData> data;
        for (int i = 0; i < mScript->GetSceneCount(); ++i) {
            const KVScene scene = mScript->GetScene(i);
            data.push_back({scene.GetHeading(), scene.GetParagraphRun() != nullptr, scene.GetTitle(),
                            scene.GetSummaryText(), scene.GetColor().GetColor().ToHexString(),
                            scene.GetCastList()});
        }
        return data;
    }

    // One random edit of the kinds the three callers make; answers whether it made an undo step.
    bool RandomEdit(std::mt19937& random, int step) {
        const int count = mScript->GetSceneCount();
        const int index = std::uniform_int_distribution<int>(0, count - 1)(random);
        const std::string mark = std::to_string(step);
        SCRecordingScenePane pane(mScript.get());
        KVCastListUtils cast(*mScript);
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0:
                return pane.CommitSceneTitle(index, "Title " + mark);
            case 1:
                return pane.CommitSceneSummary(index, "Summary " + mark + ".");
            case 2: {
                // One scene or a run of them, each taking a menu colour.
                const std::vector<KVColor>& colors = KVColor::GetMenuColors();
                const int last =
                    std::min(count - 1, index + std::uniform_int_distribution<int>(0, 2)(random));
                pane.selection.clear();
                for (int i = index; i <= last; ++i) pane.selection.push_back(i);
                const std::size_t before = mDocument->GetUndoCount();
                pane.SetSceneColor(
                    colors[std::uniform_int_distribution<std::size_t>(0, colors.size() - 1)(random)]);
                return mDocument->GetUndoCount() != before;
            }
            case 3: {
                const std::size_t before = mDocument->GetUndoCount();
                cast.AddNonSpeakingCharacter("EXTRA " + mark, mScript->GetScene(index));
                return mDocument->GetUndoCount() != before;
            }
            default: {
                const KVCastMemberList members = mScript->GetScene(index).GetCastList();
                if (members.IsEmpty()) return false;
                const int at =
                    std::uniform_int_distribution<int>(0, static_cast<int>(members.GetCount()) - 1)(random);
                return cast.RemoveNonSpeakingCharacter(members.GetAt(at).name, mScript->GetScene(index));
            }
        }
    }
};

TEST_F(KVSceneDataUndoTest, UndoingAndRedoingSeededEditsGivesTheScenesAsTheyWereAtEachStep) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        MakeScenes(5);
        std::vector<std::vector<SceneData>> states{Data()};
        for (int step = 0; step < 40; ++step) {
            const std::size_t before = mDocument->GetUndoCount();
            const bool made = RandomEdit(random, step);
            mScript->ScriptChanged();
            ASSERT_EQ(before + (made ? 1 : 0), mDocument->GetUndoCount()) << "step " << step;
            if (made)
                states.push_back(Data());
            else
                ASSERT_EQ(states.back(), Data()) << "step " << step << " made no step but changed the scenes";
        }
        // Most edits make a step (a removal from an empty cast or a colour a scene has make none).
        ASSERT_GT(states.size(), 20u);
        for (std::size_t at = states.size() - 1; at > 0; --at) {
            mDocument->Undo();
            mScript->ScriptChanged();
            ASSERT_EQ(states[at - 1], Data()) << "after undoing step " << at;
        }
        for (std::size_t at = 1; at < states.size(); ++at) {
            mDocument->Redo();
            mScript->ScriptChanged();
            ASSERT_EQ(states[at], Data()) << "after redoing step " << at;
        }
    }
}

// Each action id names its step as the Edit menu shows it.
TEST(KVSceneDataUndo, EachSceneDataActionIsNamedAfterWhatItChanges) {
    EXPECT_EQ("Scene Title", KVSceneDataUndo::NameOf(KVScriptAction::kSceneTitle));
    EXPECT_EQ("Scene Summary", KVSceneDataUndo::NameOf(KVScriptAction::kSceneSummary));
    EXPECT_EQ("Scene Color", KVSceneDataUndo::NameOf(KVScriptAction::kSceneColor));
    EXPECT_EQ("Cast List", KVSceneDataUndo::NameOf(KVScriptAction::kSceneCastList));
    EXPECT_EQ(nullptr, KVSceneDataUndo::Make(1017));
}

}  // namespace
