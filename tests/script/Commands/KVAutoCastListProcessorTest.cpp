// The text's cast-list processor: made with the text, and its passes rebuild the cast lists of the
// scenes that edits touched, through the script's scene list.

#include "script/Commands/KVAutoCastListProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCOpenScriptFixture;
using ScriptTesting::SCScriptFixture;
using Strings = std::vector<std::string>;

class KVAutoCastListProcessorTest : public SCOpenScriptFixture {
protected:
    KVAutoCastListProcessor& Processor() { return *mText->GetAutoCastListProcessor(); }
};

TEST_F(KVAutoCastListProcessorTest, TheTextMakesItEnabledAndRegistered) {
    ASSERT_NE(nullptr, mText->GetAutoCastListProcessor());
    EXPECT_TRUE(Processor().IsEnabled());
    EXPECT_EQ(static_cast<KVTextInterface*>(mText), &Processor().GetText());
    EXPECT_TRUE(KVTextProcessorRegistry::GetInstance().IsRegistered(Processor()));
}

TEST_F(KVAutoCastListProcessorTest, APassRebuildsTheCastListsAroundAnEdit) {
    mText->SetText(KVString("INT. HOUSE - DAY\rJOHN\rHi."), KVRangeSpec(0, 0));
    while (Processor().IsReady()) Processor().Perform();
    mSceneCalls->clear();
    mText->SetText(KVString("MARY"), KVRangeSpec(17, 21));
    ASSERT_TRUE(Processor().IsReady());
    Processor().Perform();
    // The text's own report of the deletion, then one pass over the deletion and the insertion,
    // two characters wider on each side, as one range.
    EXPECT_EQ((Strings{"deleted 17 -4 0", "cast lists: 15-23"}), *mSceneCalls);
    EXPECT_FALSE(Processor().IsReady());
}

// A script pasted in whole: one pass rebuilds every scene's cast list in one walk and leaves
// nothing pending (before, each pass took 600 characters and rebuilt the scenes they touched, and
// the passes went on long after the paste); a later edit goes back to the scenes it touched.
TEST_F(KVAutoCastListProcessorTest, OnePassRebuildsEverySceneOfAWholePastedScript) {
    std::string content;
    for (int scene = 0; scene < 20; ++scene)
        content += "INT. HOUSE " + std::to_string(scene) + " - DAY\rJOHN\rA line long enough to count.\r";
    mText->SetText(KVString(content), KVRangeSpec(0, 0));
    mSceneCalls->clear();
    ASSERT_TRUE(Processor().IsPendingWorkBroad());
    Processor().Perform();
    EXPECT_EQ((Strings{"cast lists: all"}), *mSceneCalls);
    EXPECT_FALSE(Processor().IsReady());
    mSceneCalls->clear();
    mText->SetText(KVString("MARY"), KVRangeSpec(17, 21));
    while (Processor().IsReady()) Processor().Perform();
    EXPECT_EQ((Strings{"deleted 17 -4 0", "cast lists: 15-23"}), *mSceneCalls);
}

class KVAutoCastListProcessorAloneTest : public SCScriptFixture {};

TEST_F(KVAutoCastListProcessorAloneTest, ATextWithoutScriptIsLeftAlone) {
    KVSPText text(nullptr);
    text.SetText(KVString("JOHN\rHi."), KVRangeSpec(0, 0));
    ASSERT_TRUE(text.GetAutoCastListProcessor()->IsReady());
    text.GetAutoCastListProcessor()->Perform();
    EXPECT_TRUE(mSceneCalls->empty());
    EXPECT_EQ(nullptr, text.GetAutoContinuedsProcessor());
}

}  // namespace
