/*
 * Checks how a screenplay text answers for the elements of its paragraphs, reacts to text events,
 * reports deletions to its script and passes through a stream. The element list belongs to the
 * script, and the text looks types up through it, so several tests swap that list before they post
 * an event. An event's effects come at two times: an untyped last paragraph is typed within the
 * post itself, while the header and footer refresh stays pending until KVTimeHandler::ProcessAll
 * runs. The text-changed flag is static, so it has to be cleared before a test can draw anything
 * from it.
 */
#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVTimeHandler.h"
#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextEventPosting.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Pages/KVHeaderFooterTimeHandler.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCOpenScriptFixture;
using Strings = std::vector<std::string>;
namespace Types = KVElementTypes;

class KVSPTextTest : public SCOpenScriptFixture {
protected:
    // Three paragraphs: a heading, an action and an untyped last one. The text's own change
    // events would type the last paragraph, so the text is put in while the script has no
    // elements.
    void FillThreeParagraphs() {
        KVElementList elements = mScript->GetElements();
        mScript->GetElements() = KVElementList();
        mText->SetText(KVString("INT. HOUSE\rShe waits.\rlast"), KVRangeSpec(0, 0));
        // The list has to be back before the calls below, which apply element types out of it.
        mScript->GetElements() = elements;
        mScript->ApplyElementOfType(Types::kSceneHeading, KVRangeSpec(0, 0), KVScript::ElementFixups::kApply,
                                    KVScript::Restyle::kYes);
        // The heading takes offsets 0 to 9 and its return 10, so the action starts at 11 and
        // offset 12 lies inside it.
        mScript->ApplyElementOfType(Types::kAction, KVRangeSpec(12, 12), KVScript::ElementFixups::kApply,
                                    KVScript::Restyle::kYes);
    }
    // The end of the text, 26 after the fill above, is a caret position in the last paragraph,
    // which starts at 22.
    int LastParagraph() { return mText->GetTextLength(); }
};

TEST_F(KVSPTextTest, TheTextAnswersEachParagraphsElement) {
    FillThreeParagraphs();
    EXPECT_EQ(mScript.get(), mText->GetScript());
    EXPECT_EQ(Types::kSceneHeading, mText->GetElementTypeAt(KVRangeSpec(3, 5)));
    EXPECT_EQ(Types::kAction, mText->GetElementTypeAt(KVRangeSpec(12, 12)));
    EXPECT_EQ(Types::kInvalid, mText->GetElementTypeAt(KVRangeSpec(LastParagraph())));
    // For an untyped paragraph the two lookups differ: GetElementAt answers null, while GetElement
    // falls back to the list's default element and so can be used without a null check.
    EXPECT_EQ(nullptr, mText->GetElementAt(KVRangeSpec(LastParagraph())));
    EXPECT_EQ(mScript->GetElements().GetDefaultElement(), mText->GetElement(KVRangeSpec(LastParagraph())));
    EXPECT_EQ(*mScript->GetElements().FindByType(Types::kSceneHeading), mText->GetElement(KVRangeSpec(0)));
}

// Only an event of exactly "content changed" types an untyped last paragraph.
struct LastParagraphCase {
    int flags;
    KVElementTypeID lastType;
};

class KVSPTextLastParagraphTest : public KVSPTextTest,
                                  public ::testing::WithParamInterface<LastParagraphCase> {};

TEST_P(KVSPTextLastParagraphTest, AContentChangeMakesAnUntypedLastParagraphGeneral) {
    FillThreeParagraphs();
    mText->PostTextEvent(GetParam().flags, KVFolioText::EventPosting::kHold);
    EXPECT_EQ(GetParam().lastType, mText->GetElementTypeAt(KVRangeSpec(LastParagraph())));
    EXPECT_EQ(Types::kAction, mText->GetElementTypeAt(KVRangeSpec(12, 12)));
}

// The flags are matched as a whole, not by bit: 65 is 64 + 1 and contains the content bit, yet it
// leaves the paragraph untyped just as 64 does.
INSTANTIATE_TEST_SUITE_P(Flags, KVSPTextLastParagraphTest,
                         ::testing::Values(LastParagraphCase{1, Types::kGeneral},
                                           LastParagraphCase{64, Types::kInvalid},
                                           LastParagraphCase{65, Types::kInvalid},
                                           LastParagraphCase{4, Types::kInvalid}));

TEST_F(KVSPTextTest, AGeneralElementTheTextCannotShowDoesNotLoop) {
    // A General element whose style sheet the text does not know leaves its paragraph untyped.
    FillThreeParagraphs();
    KVElementList elements = mScript->GetElements();
    // The loop changes a copy, which takes effect only when it is assigned back to the script.
    for (KVElement& element : elements.GetElements())
        if (element.GetTypeID() == Types::kGeneral)
            element.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID(9999, 9999, true));
    mScript->GetElements() = elements;
    // Applying General leaves the paragraph untyped here, so code that repeated until a type
    // appeared would never return from this call. Reaching the expectation below is half of the
    // test.
    mText->PostTextEvent(1, KVFolioText::EventPosting::kHold);
    EXPECT_EQ(Types::kInvalid, mText->GetElementTypeAt(KVRangeSpec(LastParagraph())));
}

struct RefreshCase {
    int flags;
    bool scheduled;
};

class KVSPTextRefreshTest : public KVSPTextTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(KVSPTextRefreshTest, ContentAndLayoutChangesScheduleTheHeaderAndFooterRefresh) {
    // Runs whatever the setup left scheduled, so that a pending refresh seen later can only come
    // from the event posted here.
    KVTimeHandler::ProcessAll();
    EXPECT_FALSE(mText->IsPageAreaRefreshPending());
    mText->PostTextEvent(GetParam().flags, KVFolioText::EventPosting::kHold);
    EXPECT_EQ(GetParam().scheduled, mText->IsPageAreaRefreshPending());
    KVTimeHandler::ProcessAll();
    EXPECT_FALSE(mText->IsPageAreaRefreshPending());
}

// Here a single bit is enough, unlike in the typing of the last paragraph: 65 schedules the
// refresh through its 1, while 64 alone does not.
INSTANTIATE_TEST_SUITE_P(Flags, KVSPTextRefreshTest,
                         ::testing::Values(RefreshCase{1, true}, RefreshCase{4, true}, RefreshCase{65, true},
                                           RefreshCase{8, false}, RefreshCase{2, false},
                                           RefreshCase{64, false}));

TEST_F(KVSPTextTest, TheRefreshRunsOnceHoweverManyEventsArrive) {
    mText->SetActive(true);
    // A marker value: finding -1 at the end shows that the refresh really ran, since a cleared
    // pending state alone could also mean that it was dropped.
    mText->GetHeaderFooterRefresh().SetHeaderRedrawOffset(40);
    mText->PostTextEvent(4, KVFolioText::EventPosting::kHold);
    mText->PostTextEvent(4, KVFolioText::EventPosting::kHold);
    EXPECT_TRUE(mText->IsPageAreaRefreshPending());
    KVTimeHandler::ProcessAll();
    EXPECT_FALSE(mText->IsPageAreaRefreshPending());
    EXPECT_EQ(-1, mText->GetHeaderFooterRefresh().GetHeaderRedrawOffset());
}

TEST_F(KVSPTextTest, DeletionsReachTheScriptBeforeTheParagraphDataAndInsertionsDoNot) {
    mText->SetText(KVString("abcdef"), KVRangeSpec(0, 0));
    // The insertion above may already have set the flag and logged calls, so both are reset and
    // what follows belongs to the deletion alone.
    KVSPText::ClearTextChangedFlag();
    mSceneCalls->clear();
    mText->DeleteText(KVRangeSpec(1, 3));
    // Deleting 1 to 3 is reported as its start, 1, and the change in length, 1 - 3 = -2.
    EXPECT_EQ(Strings{"deleted 1 -2 0"}, *mSceneCalls);
    EXPECT_TRUE(KVSPText::GetTextChangedFlag());
}

TEST_F(KVSPTextTest, TheTextKeepsAParagraphDataManagerThatFollowsIt) {
    ASSERT_NE(nullptr, mText->GetParagraphDataMgr());
    EXPECT_EQ(mText, mText->GetParagraphDataMgr()->GetText());
}

TEST_F(KVSPTextTest, ATextThatOutlivesItsScriptNoLongerReachesIt) {
    // Shared ownership keeps the text alive through the reset of the script. From then on its
    // script pointer must be null, and lookups have to answer null or kInvalid instead of
    // following it.
    std::shared_ptr<KVSPText> kept = mScript->GetTextShared();
    mScript.reset();
    EXPECT_EQ(nullptr, kept->GetScript());
    kept->SetText(KVString("still editable"), KVRangeSpec(0, 0));
    EXPECT_EQ(nullptr, kept->GetElementAt(KVRangeSpec(0)));
    EXPECT_EQ(Types::kInvalid, kept->GetElementTypeAt(KVRangeSpec(0)));
}

TEST_F(KVSPTextTest, ScriptChangedSetsTheRedrawFlag) {
    // Cleared first, because a flag still set from earlier would let the test pass without
    // ScriptChanged doing anything.
    mText->SetRedrawFlag(false);
    mScript->ScriptChanged();
    EXPECT_TRUE(mText->GetRedrawFlag());
}

TEST_F(KVSPTextTest, AScreenplayTextIsNeverCopiedWholesale) {
    KVFolioText other;
    EXPECT_THROW(mText->CopyFrom(other), KVAssert);
}

TEST_F(KVSPTextTest, WritingRebuildsTheScenesAndTheSummaryIsSkippedOnReading) {
    mText->SetText(KVString("INT. HOUSE\rShe waits."), KVRangeSpec(0, 0));
    // Created after the text is filled, so the one notification counted below comes from Write and
    // not from the insertion.
    SCNotificationRecorder recorder({KVScript::kScriptChanged});
    KVMemObject block(1024, 1024);
    {
        KVOStream out(block);
        mText->Write(out);
    }
    EXPECT_EQ(1, recorder.Count(KVScript::kScriptChanged));
    std::unique_ptr<KVScript> copy = MakeScript();
    KVIStream in(block);
    copy->GetText()->Read(in);
    // The range 0 to 100 more than covers the 21 units written, so the whole texts are compared.
    EXPECT_EQ(mText->GetText(KVRangeSpec(0, 100), false, false),
              copy->GetText()->GetText(KVRangeSpec(0, 100), false, false));
    // Matching text is not enough: a reader that stopped before the summary would leave the stream
    // short of its end, and whatever is read next would start at the wrong place.
    EXPECT_TRUE(in.IsAtEnd());
}

}  // namespace

namespace {

TEST_F(KVSPTextTest, ACutSummaryIsReportedOnReading) {
    mText->SetText(KVString("INT. HOUSE"), KVRangeSpec(0, 0));
    KVMemObject block(1024, 1024);
    {
        KVOStream out(block);
        mText->Write(out);
    }
    // Removes the last 6 bytes, which belong to the summary at the end of the block. Although the
    // reader has no use for its content, skipping it must still notice that bytes are lacking and
    // throw.
    block.SetLength(block.GetLength() - 6);
    std::unique_ptr<KVScript> copy = MakeScript();
    block.SetPosition(0);
    KVIStream in(block);
    EXPECT_THROW(copy->GetText()->Read(in), KVException);
}

}  // namespace
