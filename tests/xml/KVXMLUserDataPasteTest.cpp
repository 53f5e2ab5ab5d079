// Tests of a paragraph's XML fragments on their way through a copy and paste of script text.
#include <gtest/gtest.h>

#include <memory>

#include "Common/Document/KVUserDataCollection.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scrap/KVSPScrapText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVStreamBytes.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/KVXMLUserDataCollection.h"

namespace {

namespace Types = KVElementTypes;

// Takes a paragraph's XML fragment through copy, the scrap's byte record and paste, and checks
// that it reaches the target script unchanged. The fixture provides a source script of two
// paragraphs and a target of one. Install runs before the scripts are made, so that user data
// created with them is an XML collection, which the casts in the test rely on. Teardown drops the
// scripts first and then clears the shared factory.
class KVXMLUserDataPasteTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVXMLUserDataCollection::Install();
        mSource = MakeScript();
        ScriptTesting::FillParagraphs(
            *mSource, {{"INT. HOUSE - DAY", Types::kSceneHeading}, {"Rain falls.", Types::kAction}});
        mTarget = MakeScript();
        ScriptTesting::FillParagraphs(*mTarget, {{"Old text.", Types::kAction}});
    }
    void TearDown() override {
        mTarget.reset();
        mSource.reset();
        KVUserDataCollection::SetFactory({});
        SCScriptFixture::TearDown();
    }

    static KVSPParagraphDataMgr& Runs(KVScript& script) { return *script.GetText()->GetParagraphDataMgr(); }

    std::unique_ptr<KVScript> mSource;
    std::unique_ptr<KVScript> mTarget;
};

// Before, a paragraph whose user data held fragments and no named entries was copied without them.
TEST_F(KVXMLUserDataPasteTest, APastedParagraphKeepsItsFragments) {
    // The first paragraph may have no run of its own yet. A default one is set then, so that there
    // is user data to append to.
    if (!Runs(*mSource).GetRunAt(KVPositionSpec(0))) Runs(*mSource).SetRunAt(KVSPParagraphRun(), 0);
    auto& data =
        dynamic_cast<KVXMLUserDataCollection&>(*Runs(*mSource).GetRunAt(KVPositionSpec(0))->GetUserData());
    auto fragment = xmltest::Parse("<UserParagraphData><Tag Offset='4'/></UserParagraphData>");
    data.AppendItem(KVXMLUserDataCollection::MakeItem(*fragment));

    // The heading has 16 characters, so 0 to 17 takes it together with the end of its paragraph
    // and leaves "Rain falls." behind.
    std::unique_ptr<KVFolioScrapText> scrap = mSource->GetText()->CopyToNewScrap(KVRangeSpec(0, 17));
    // As the clipboard carries it: the scrap's record, read into a new scrap.
    KVSPScrapText carried;
    kvtest::ReadRecord(kvtest::RecordOf(*scrap), carried);
    // Pasting at the start of the target puts the copied paragraph ahead of "Old text.", which is
    // why its run is looked up at position 0.
    mTarget->GetText()->PasteScrap(carried, KVRangeSpec(0));

    const KVSPParagraphRun* pasted = Runs(*mTarget).GetRunAt(KVPositionSpec(0));
    ASSERT_NE(pasted, nullptr);
    const auto& kept = dynamic_cast<const KVXMLUserDataCollection&>(*pasted->GetUserData());
    ASSERT_EQ(kept.size(), 1u);
    auto written = xmltest::Create("Paragraph");
    KVXMLUserDataCollection::WriteItem(*written, *kept.GetItems()[0]);
    // The anchor is still 4: it counts from the paragraph's start, and the paragraph was pasted
    // whole.
    EXPECT_EQ(xmltest::Serialise(*written),
              xmltest::Serialise(*xmltest::Parse("<Paragraph><UserParagraphData><Tag Offset='4'/>"
                                                 "</UserParagraphData></Paragraph>")));
}

}  // namespace
