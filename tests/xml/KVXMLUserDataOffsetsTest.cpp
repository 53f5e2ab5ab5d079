// Tests of the user-data fragments of a paragraph and the update of their "Offset" anchors.
#include <gtest/gtest.h>

#include "Common/Document/KVUserDataCollection.h"
#include "FolioText/Paragraphs/KVTextParagraphRun.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/KVXMLUserDataCollection.h"
#include "xml/KVXMLUserDataOffsets.h"

namespace {

struct OffsetCase {
    const char* name;
    int offset;
    int delta;
    int position;
    int lengthBefore;
    int expected;  // -1: the anchor loses its offset
};

const OffsetCase kOffsetCases[] = {
    {"InsertBeforeMoves", 10, 3, 4, 50, 13},
    {"InsertAtTheAnchorLeavesIt", 10, 3, 10, 50, 10},
    {"DeleteAroundTheAnchorRemovesIt", 10, -5, 8, 50, -1},
    {"DeleteAtTheAnchorRemovesIt", 10, -2, 10, 50, -1},
    {"DeleteAfterTheAnchorLeavesIt", 10, -2, 12, 50, 10},
    {"DeleteBeforeMovesBack", 48, -5, 2, 50, 43},
    // Before, the first character after the deleted stretch lost its anchor.
    {"TheCharacterAfterADeletionKeepsItsAnchor", 13, -5, 8, 50, 8},
    // Before, the length before the edit was compared, and a valid anchor pushed past it was lost.
    {"AnInsertionMayPushAnAnchorPastTheOldLength", 48, 3, 4, 50, 51},
    {"AnAnchorBeyondTheParagraphIsRemoved", 60, 1, 0, 50, -1},
};

class KVXMLUserDataOffsetsTest : public testing::TestWithParam<OffsetCase> {};

// Reads the Offset of each "Tag" element in document order ("-" for none).
std::string Offsets(KVXML& fragment) {
    const KVXMLNodeHandle start = fragment.GetCurrentNode();
    std::string offsets;
    do {
        if (fragment.GetNodeName() != "Tag") continue;
        if (!offsets.empty()) offsets += ' ';
        offsets += fragment.HasAttribute("Offset") ? fragment.GetAttribute("Offset") : "-";
    } while (fragment.MoveToNextNode());
    fragment.SetCurrentNode(start);
    return offsets;
}

TEST_P(KVXMLUserDataOffsetsTest, AnchorsFollowTheEditAtEveryDepth) {
    const OffsetCase& c = GetParam();
    const std::string offset = std::to_string(c.offset);
    // The same anchor at the top, one, two and three levels down, with siblings after the
    // nested ones. Before, the walk stopped after the first subtree two levels deep.
    auto source = xmltest::Parse(
        "<UserParagraphData><Data><Tag Offset='" + offset + "'/><Group><Inner><Tag Offset='" + offset +
        "'/></Inner></Group><Tag Offset='" + offset + "'><Deep><Deeper><Tag Offset='" + offset +
        "'/></Deeper></Deep></Tag></Data><Tag Offset='" + offset + "'/></UserParagraphData>");
    auto fragment = source->CopyCurrentNode();
    const KVXMLNodeHandle root = fragment->GetCurrentNode();
    KVXMLUserDataOffsets::Update(*fragment, c.delta, c.position, c.lengthBefore + c.delta);
    EXPECT_EQ(fragment->GetCurrentNode(), root);
    const std::string expected = c.expected < 0 ? "-" : std::to_string(c.expected);
    EXPECT_EQ(Offsets(*fragment),
              expected + " " + expected + " " + expected + " " + expected + " " + expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, KVXMLUserDataOffsetsTest, testing::ValuesIn(kOffsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KVXMLUserDataCollectionItemsTest, EveryItemIsUpdatedAndCopiesShareThem) {
    KVXMLUserDataCollection collection;
    auto first = xmltest::Parse("<A><Tag Offset='5'/></A>");
    auto second = xmltest::Parse("<B><Tag Offset='20'/><Tag/></B>");
    collection.AppendItem(first->CopyCurrentNode());
    collection.AppendItem(second->CopyCurrentNode());
    collection.AppendItem(nullptr);
    ASSERT_EQ(collection.GetItems().size(), 2u);
    KVXMLUserDataCollection copy = collection;
    copy.UpdateOffsets(2, 0, 32);
    EXPECT_EQ(Offsets(*collection.GetItems()[0]), "7");
    EXPECT_EQ(Offsets(*collection.GetItems()[1]), "22 -");
}

}  // namespace

namespace {

// The paragraph runs of both kinds of text move their user data's anchors when told an edit
// inside their (already moved) range, and ignore edits elsewhere.
template <class Run>
class KVParagraphRunAnchorsTest : public testing::Test {};

using RunKinds = testing::Types<KVTextParagraphRun, KVSPParagraphRun>;
TYPED_TEST_SUITE(KVParagraphRunAnchorsTest, RunKinds);

TYPED_TEST(KVParagraphRunAnchorsTest, AnEditInsideTheParagraphMovesTheAnchors) {
    KVXMLUserDataCollection::Install();
    TypeParam run;
    KVUserDataCollection::SetFactory({});
    auto* data = dynamic_cast<KVXMLUserDataCollection*>(run.GetUserData().get());
    ASSERT_NE(data, nullptr);
    auto source = xmltest::Parse("<UserParagraphData><Group><Tag Offset='10'/></Group></UserParagraphData>");
    data->AppendItem(source->CopyCurrentNode());
    // Three units inserted at 104 of a paragraph that spans 100..150 and now 100..153.
    run.SetRange({100, 153});
    run.OnEdit(3, 104);
    EXPECT_EQ(Offsets(*data->GetItems()[0]), "13");
    // An edit in another paragraph leaves them.
    run.OnEdit(5, 20);
    run.OnEdit(-5, 160);
    EXPECT_EQ(Offsets(*data->GetItems()[0]), "13");
}

}  // namespace
