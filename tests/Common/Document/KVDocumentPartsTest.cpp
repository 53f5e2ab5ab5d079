// Tests of the small types beside the document: security flag, display pane defaults, user data.
#include <gtest/gtest.h>

#include "Common/Document/KVDocumentSecurity.h"
#include "Common/Document/KVUserDataCollection.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVDisplayPane.h"
#include "tests/support/KVTestSupport.h"

using kvtest::HexBytes;
using kvtest::ToHex;

TEST(KVDocumentSecurityTest, WritesTheFlagAsBigEndianInt16AndReadsItBack) {
    for (bool secured : {false, true}) {
        KVDocumentSecurity security(secured);
        KVMemObject block;
        {
            // The inner scope ends the output stream's life before the block's bytes are inspected
            // and the block is read again.
            KVOStream out(block);
            security.Write(out);
        }
        EXPECT_EQ(ToHex(block.GetData(), block.GetLength()), secured ? "00 01" : "00 00");
        // Rewinds to the first byte, since writing has moved on from it.
        block.SetPosition(0);
        // Starts with the opposite flag, so the comparison below can succeed only if Read really
        // changes it.
        KVDocumentSecurity read(!secured);
        KVIStream in(block);
        read.Read(in);
        EXPECT_EQ(read, security);
        EXPECT_NE(read, KVDocumentSecurity(!secured));
    }
}

namespace {

// A pane that keeps the ranges it is given.
class RecordingPane : public KVDisplayPane {
public:
    RangeList GetSelectedRanges() override { return ranges; }
    void SelectRanges(const RangeList& list) override { ranges = list; }
    RangeList ranges;
};

}  // namespace

TEST(KVDisplayPaneTest, BaseDefaults) {
    // A plain KVDisplayPane is used, not a subclass, so these are the values a pane reports when
    // it overrides nothing.
    KVDisplayPane pane;
    EXPECT_EQ(pane.GetViewMode(), 0);
    EXPECT_FALSE(pane.HasFocus());
    EXPECT_EQ(pane.ReservedQuery(), 0);
    EXPECT_EQ(pane.GetZoomLevel(), 100);
    EXPECT_EQ(pane.GetReservedRange(), (std::pair<int, int>{50, 300}));
    EXPECT_EQ(pane.GetReservedLevel(), 100);
    EXPECT_TRUE(pane.GetSelectedRanges().empty());
}

TEST(KVDisplayPaneTest, CopySelectionHandsTheRangesOver) {
    RecordingPane from;
    RecordingPane to;
    // Two separate ranges show that the whole list is handed over, not just its first entry.
    from.ranges = {KVGenericRange<int>(1, 4), KVGenericRange<int>(10, 12)};
    KVDisplayPane::CopySelection(from, to);
    EXPECT_EQ(to.ranges, from.ranges);
}

TEST(KVUserDataCollectionTest, PlainCollectionKeepsNamedEntriesInOrder) {
    auto data = KVUserDataCollection::Create();
    data->SetValue("b", "1");
    data->SetValue("a", "2");
    // Setting "b" again replaces its value but keeps its place: the names stay b, a and not a, b.
    data->SetValue("b", "3");
    EXPECT_EQ(data->GetNames(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(data->GetValue("b"), "3");
    EXPECT_EQ(data->GetValue("missing"), "");
    EXPECT_TRUE(data->Remove("b"));
    // The second removal finds nothing and says so, leaving "a" as the single entry.
    EXPECT_FALSE(data->Remove("b"));
    EXPECT_EQ(data->GetCount(), 1u);
}
