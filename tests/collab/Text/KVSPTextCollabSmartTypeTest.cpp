// SmartType's lists in a shared script: every copy learns the headings, cues and transitions
// whoever typed them, with SmartType handling keys only in the window that is active (as each
// participant's program has its own), the program's SmartType in the text's seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "aids/smarttype/KVSmartTypeMgrImp.h"
#include "collab/Session/KVCollabController.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Panes/KVScriptPaneTabKeyHandler.h"
#include "script/Script/KVElementOptions.h"
#include "script/Text/KVSPText.h"
#include "tests/collab/support/CLSharedScripts.h"

namespace {

using collabtest::CLParticipant;
using List = KVSmartTypeListNumber;
using Names = std::vector<std::string>;

// The opening, then one line for each writer, after which the writer types.
const std::vector<std::string> kScript = {"INT. KITCHEN - DAY", "Ann pours coffee.", "Bob waits.",
                                          "Cy sleeps."};

// How a writer leaves a cue: Return typed into the text (it travels as the key), or Tab through
// the script pane's own handler (the new paragraph and its element travel). Headings are left
// with Return.
struct LeavingCase {
    const char* name;
    bool tab;
};

class KVSPTextCollabSmartTypeTest : public collabtest::CLSharedScriptsFixture,
                                    public ::testing::WithParamInterface<LeavingCase> {
protected:
    void SetUp() override {
        CLSharedScriptsFixture::SetUp();
        mPrevious = KVSmartTypeHooks::ExchangeInstance(
            std::make_unique<KVSmartTypeMgrImp>(KVSmartTypeMgrImp::Settings{}));
    }
    void TearDown() override {
        EndSession();
        KVSmartTypeHooks::ExchangeInstance(std::move(mPrevious));
        CLSharedScriptsFixture::TearDown();
    }

    static void Key(KVSPText& text, const KVKey& key) {
        KVKeyEvent event(false, false, false, 0, key);
        text.CharTyped(event);
    }
    bool PumpUntil(const std::function<bool()>& done) { return mQueue.PumpUntil(done, 10); }

    // A new paragraph of the element typed a key at a time by the writer, with only the writer's
    // copy active, and left: the writer's first opens after its own line of the script, the next
    // goes where leaving the last put the writer's caret.
    void TypeParagraph(std::size_t writer, KVElementTypeID type, const std::string& typed, bool tab) {
        for (std::size_t i = 0; i < mParticipants.size(); ++i) mParticipants[i].text->SetActive(i == writer);
        // Each writer's program has a SmartType of its own: one made fresh for each writer here.
        if (writer != mWriter)
            KVSmartTypeHooks::ExchangeInstance(
                std::make_unique<KVSmartTypeMgrImp>(KVSmartTypeMgrImp::Settings{}));
        KVSPText& text = *mParticipants[writer].text;
        if (writer != mWriter || mParagraphs == 0) {
            const std::string own = kScript[writer + 1];
            const int line =
                static_cast<int>(TextOf(mParticipants[writer]).find(own)) + static_cast<int>(own.size());
            text.SetSelection(KVRangeSpec(line), false);
            const int length = text.GetTextLength();
            Key(text, KVKey(KVKey::kEnter));
            ASSERT_TRUE(PumpUntil([&] { return text.GetTextLength() > length; }));
        }
        mWriter = writer;
        ++mParagraphs;
        const KVElement* element = text.GetElements().FindByType(type);
        ASSERT_TRUE(element);
        text.ApplyElement(*element, KVSelectionRangeSpec(), KVElementFixups::kApply, KVElementRestyle::kYes,
                          KVElementSceneNumbers::kClear);
        ASSERT_TRUE(
            PumpUntil([&] { return text.GetElementTypeAt(KVRangeSpec(text.GetSelection().start)) == type; }));
        for (char c : typed) Key(text, KVKey(static_cast<char32_t>(static_cast<unsigned char>(c)), 0));
        ASSERT_TRUE(Settle(5)) << DescribeDifferences();
        const int end = text.GetTextLength();
        if (tab) {
            KVKeyEvent event(false, false, false, 0, KVKey(KVKey::kTab));
            KVScriptPaneTabKeyHandler(event, nullptr, text).HandleKey();
        } else {
            Key(text, KVKey(KVKey::kEnter));
        }
        ASSERT_TRUE(PumpUntil([&] { return text.GetTextLength() > end; }));
    }
    static Names ListOf(CLParticipant& participant, List list) {
        return KVSmartTypeLists(*participant.text).GetNames(list);
    }

private:
    std::unique_ptr<KVSmartTypeHooks> mPrevious;
    std::size_t mWriter = 0;
    int mParagraphs = 0;
};

// Before, a copy learned only what was typed in it while it was active: the others' headings and
// cues reached it as keys or commands it replays without SmartType, and its lists and cast
// differed from the others' after the session.
TEST_P(KVSPTextCollabSmartTypeTest, EveryCopysListsLearnWhatEachParticipantTyped) {
    const bool tab = GetParam().tab;
    ASSERT_NO_FATAL_FAILURE(StartSession(2, kScript));
    const char* cues[] = {"MARA", "BOB", "CY"};
    for (std::size_t writer = 0; writer < mParticipants.size(); ++writer) {
        SCOPED_TRACE(mParticipants[writer].controller->GetLocalName());
        const std::string place = "FIELD " + std::to_string(writer);
        ASSERT_NO_FATAL_FAILURE(
            TypeParagraph(writer, KVElementTypes::kSceneHeading, "EXT. " + place + " - NIGHT", false));
        ASSERT_NO_FATAL_FAILURE(TypeParagraph(writer, KVElementTypes::kCharacter, cues[writer], tab));
    }
    // The native files (the lists and the cast among them) equal.
    ASSERT_TRUE(Settle(5)) << DescribeDifferences();
    for (CLParticipant& participant : mParticipants) {
        SCOPED_TRACE(participant.controller->GetLocalName());
        const Names characters = ListOf(participant, List::kCharacters);
        const Names locations = ListOf(participant, List::kLocations);
        for (const char* cue : cues)
            EXPECT_NE(std::find(characters.begin(), characters.end(), cue), characters.end()) << cue;
        for (const char* place : {"FIELD 0", "FIELD 1", "FIELD 2"})
            EXPECT_NE(std::find(locations.begin(), locations.end(), place), locations.end()) << place;
        EXPECT_EQ(characters, ListOf(mParticipants[0], List::kCharacters));
        EXPECT_EQ(ListOf(participant, List::kTimesOfDay), ListOf(mParticipants[0], List::kTimesOfDay));
    }
}

INSTANTIATE_TEST_SUITE_P(Leaving, KVSPTextCollabSmartTypeTest,
                         ::testing::Values(LeavingCase{"Return", false}, LeavingCase{"Tab", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
