#include "FolioText/Paged/KVHeaderMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Rect = KVGenericRect<int>;
using Part = KVHeaderMgr::Part;

class KVHeaderMgrTest : public FolioTesting::FTTextFixture {};

std::vector<std::uint8_t> RecordOf(KVHeaderMgr& headers) {
    KVMemObject block;
    KVOStream out(block);
    out.WriteObject(headers);
    return FolioTesting::BytesOf(block);
}

TEST_F(KVHeaderMgrTest, TextsAreMadeOnFirstUseAndNothingIsLaidOutBefore) {
    KVHeaderMgr headers;
    EXPECT_FALSE(headers.HasText(Part::kHeader));
    EXPECT_EQ((KVGenericDimension<int>{0, 0}), headers.GetLaidOutHeights(Rect(0, 0, 612, 792)));
    headers.GetFooterText();
    EXPECT_FALSE(headers.HasText(Part::kHeader));
    EXPECT_TRUE(headers.HasText(Part::kFooter));
    EXPECT_EQ(&headers.GetFooterText(), &headers.GetText(Part::kFooter));
}

TEST_F(KVHeaderMgrTest, HeightsAreTheTextsLaidOutAtTheViewWidth) {
    KVHeaderMgr headers;
    KVFolioText& header = headers.GetHeaderText();
    header.SetText(KVString(std::string(200, 'w') + " " + std::string(200, 'w')), KVRangeSpec(0, 0));
    headers.GetFooterText().SetText(KVString("one\rtwo\rthree"), KVRangeSpec(0, 0));
    const KVGenericDimension<int> wide = headers.GetLaidOutHeights(Rect(0, 0, 10000, 792));
    const KVGenericDimension<int> narrow = headers.GetLaidOutHeights(Rect(0, 0, 300, 792));
    EXPECT_GT(wide.width, 0);
    EXPECT_GT(narrow.width, wide.width);
    EXPECT_EQ(wide.height, narrow.height);
    EXPECT_EQ(3 * wide.width, wide.height);
}

TEST_F(KVHeaderMgrTest, ZoomAndColoursReachBothTextsAlsoWhenMadeLater) {
    KVHeaderMgr headers;
    KVFolioText& header = headers.GetHeaderText();
    const KVColor red(255, 0, 0);
    const KVColor blue(0, 0, 255);
    headers.SetZoom(1500);
    headers.SetBackgroundColor(red);
    headers.SetForegroundColor(blue);
    EXPECT_EQ(1500, header.GetZoomLevel());
    EXPECT_EQ(red, header.GetBackgroundColor());
    EXPECT_EQ(blue, header.GetForegroundColor());
    KVFolioText& footer = headers.GetFooterText();
    EXPECT_EQ(1500, footer.GetZoomLevel());
    EXPECT_EQ(red, footer.GetBackgroundColor());
    EXPECT_EQ(blue, footer.GetForegroundColor());
}

// Files written today hold only the switches and the offset.
TEST_F(KVHeaderMgrTest, TheTextsAreNotPartOfTheRecord) {
    KVHeaderMgr plain;
    plain.headerShown = true;
    plain.pageNumberOffset = 3;
    KVHeaderMgr withTexts;
    withTexts.headerShown = true;
    withTexts.pageNumberOffset = 3;
    withTexts.GetHeaderText().SetText(KVString("Title"), KVRangeSpec(0, 0));
    EXPECT_EQ(RecordOf(plain), RecordOf(withTexts));
}

}  // namespace
