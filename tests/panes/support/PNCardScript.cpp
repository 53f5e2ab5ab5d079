/*
 * Builds the numbered scenes that the card tests print. The text functions serve both sides:
 * MakeScenes fills the script from them and tests compare the output with them. Everything follows
 * from the scene's index, so expected texts need no stored state.
 */
#include "tests/panes/support/PNCardScript.h"

#include <vector>

#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace PanesTesting {

namespace {

const char* const kPlaces[] = {"KITCHEN", "GARAGE", "ROOF", "CELLAR", "HALLWAY", "STUDIO", "ATTIC", "PORCH"};

}  // namespace

std::string ScenePlace(int index) {
    // Places repeat after eight scenes: 0 and 8 are both KITCHEN, and only the number in the
    // heading tells them apart.
    return kPlaces[index % 8];
}

std::string SceneHeading(int index) {
    return "INT. " + ScenePlace(index) + " " + std::to_string(index + 1) + " - DAY";
}

std::string SceneAction(int index) {
    return "Mara waits in room " + std::to_string(index + 1) + ".";
}

std::string SceneSummary(int index) {
    return "Summary" + std::to_string(index + 1) + " tells the card apart.";
}

void PNCardScriptFixture::MakeScenes(int count) {
    using namespace ScriptTesting::ElementShorthands;
    std::vector<ScriptTesting::SCParagraph> paragraphs;
    for (int index = 0; index < count; ++index) {
        paragraphs.push_back({SceneHeading(index), SH});
        paragraphs.push_back({SceneAction(index), A});
    }
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    mScript->SetSceneList(KVScriptScenes::CreateFor(*mScript));
    mScript->ScriptChanged();
    // Summaries belong to scene objects, so they can be set only once the scene list exists.
    for (int index = 0; index < mScript->GetSceneCount(); ++index)
        mScript->GetScene(index).SetSummaryText(SceneSummary(index));
}

}  // namespace PanesTesting
