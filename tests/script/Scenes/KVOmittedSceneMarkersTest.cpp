// The omitted-scene markers found in one walk of the text answer for every scene what a search of
// the scene finds, over seeded random scripts with random scenes omitted.
#include "script/Scenes/KVOmittedSceneMarkers.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Print/KVPrintFactory.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "engine/layout/TELineLayout.h"
#include "script/Pages/KVPageLengthUtils.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

// Each Build replaces mScript, and mText is a plain pointer borrowed from it, so a scene or
// pointer kept from one seed must not be used after the next Build.
class KVOmittedSceneMarkersTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    }
    void TearDown() override {
        // The script goes first, in the reverse of the set-up order, while the print factory it
        // was made under is still in place.
        mScript.reset();
        KVPrintFactory::Reset();
        SCScriptFixture::TearDown();
    }

    // A script of random scenes, some of them omitted (the later ones first, so that the earlier
    // headings keep their offsets).
    void Build(std::mt19937& random) {
        // Gives 0 to n - 1; n must not be 0. The raw output of mt19937 is fixed by the C++
        // standard, so a seed builds the same script with every library.
        const auto pick = [&](unsigned n) { return static_cast<int>(random() % n); };
        std::vector<SCParagraph> paragraphs;
        // Holds positions in paragraphs, not text offsets; starts turns them into offsets once the
        // text is complete.
        std::vector<std::size_t> headings;
        // Sometimes action before the first heading, which belongs to no scene.
        if (pick(3) == 0) paragraphs.push_back({"Black.", Types::kAction});
        const int scenes = 1 + pick(10);
        for (int scene = 0; scene < scenes; ++scene) {
            headings.push_back(paragraphs.size());
            paragraphs.push_back({"INT. ROOM " + std::to_string(scene) + " - DAY", Types::kSceneHeading});
            // Zero to four steps of one or two paragraphs, so a scene may be a heading alone.
            for (int body = pick(5); body > 0; --body) {
                if (pick(2) == 0) {
                    paragraphs.push_back({"Rain falls.", Types::kAction});
                } else {
                    paragraphs.push_back({"ANNA", Types::kCharacter});
                    paragraphs.push_back({"Not now.", Types::kDialogue});
                }
            }
        }
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        mScript->ScriptChanged();
        mText = mScript->GetText();
        const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
        for (auto heading = headings.rbegin(); heading != headings.rend(); ++heading)
            if (pick(3) == 0) KVScene(starts[*heading], mText).Omit();
        // The scenes were omitted through KVScene objects made on the spot, so the script is told
        // of the change before the test walks its scene list.
        mScript->ScriptChanged();
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
};

TEST_F(KVOmittedSceneMarkersTest, TheMarkersOfOneWalkAnswerEverySceneAsASearchOfTheSceneDoes) {
    int omitted = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        Build(random);
        KVMultiPageText& paged = *mText;
        // The whole text is laid out before anything is read from it. The text is not edited again
        // for this seed, so paragraphs, usable and markers serve all its scenes.
        TextEngine::LayoutRange(paged.GetEngineRef(), 0, paged.GetTextLength());
        const KVLaidOutParagraphs paragraphs(paged);
        const int usable = KVPageLengthUtils::GetUsablePageHeight(paged);
        const KVOmittedSceneMarkers markers(*mText);
        for (auto scene = mScript->ScenesBegin(); scene != mScript->ScenesEnd(); ++scene) {
            const KVGenericRange<int> range = scene->GetRange(paragraphs);
            // Checked for kept and omitted scenes alike: a neighbour's marker counted in this
            // range would fail here just as a missed one would.
            EXPECT_EQ(scene->IsOmitted(), markers.AnyIn(scene->GetOffset(), range.end))
                << "seed " << seed << " scene at " << scene->GetOffset();
            // The two calls differ only in the markers argument, so a difference in the text comes
            // from the markers.
            EXPECT_EQ(scene->GetLengthText(range, paragraphs, usable),
                      scene->GetLengthText(range, paragraphs, usable, &markers))
                << "seed " << seed << " scene at " << scene->GetOffset();
            omitted += scene->IsOmitted() ? 1 : 0;
        }
    }
    // The seeds omit scenes, or the comparison would show nothing.
    EXPECT_GT(omitted, 10);
}

}  // namespace
