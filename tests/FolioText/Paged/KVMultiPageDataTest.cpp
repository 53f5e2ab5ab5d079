#include "FolioText/Paged/KVMultiPageData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/FolioText/support/FTWrapperFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using ViewMode = KVMultiPageData::ViewMode;

Bytes RecordOf(KVMultiPageData& data) {
    KVMemObject block;
    KVOStream out(block);
    out.WriteObject(data);
    return FolioTesting::BytesOf(block);
}

KVMultiPageData ReadRecord(const Bytes& record) {
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteBytes(record.data(), static_cast<int>(record.size()));
    }
    KVMultiPageData data;
    KVIStream in(block);
    in.ReadObject(data);
    return data;
}

TEST(KVMultiPageDataTest, DefaultsWriteTheirRecord) {
    KVMultiPageData data;
    const Bytes expected = {
        0, 0, 0, 34,               // record length
        0, 1,                      // page view
        0, 0, 0, 12,               // header manager record length
        0, 0, 0, 0,                // header and footer shown
        0, 0, 0, 0,                // header and footer on the first page
        0, 0, 0, 0,                // page-number offset
        0, 0, 0, 72, 0, 0, 0, 72,  // top and bottom margins
        0, 0, 0, 36, 0, 0, 0, 36,  // header and footer margins
    };
    EXPECT_EQ(expected, RecordOf(data));
}

TEST(KVMultiPageDataTest, WriteThenReadRestoresTheSettings) {
    KVMultiPageData written;
    written.headerMgr.headerShown = true;
    written.headerMgr.footerOnFirstPage = true;
    written.headerMgr.pageNumberOffset = -3;
    written.topMargin = 90;
    written.bottomMargin = 54;
    written.headerMargin = 20;
    written.footerMargin = 18;
    const Bytes record = RecordOf(written);
    KVMultiPageData read = ReadRecord(record);
    EXPECT_EQ(ViewMode::kPage, read.viewMode);
    EXPECT_TRUE(read.headerMgr.headerShown);
    EXPECT_FALSE(read.headerMgr.footerShown);
    EXPECT_FALSE(read.headerMgr.headerOnFirstPage);
    EXPECT_TRUE(read.headerMgr.footerOnFirstPage);
    EXPECT_EQ(-3, read.headerMgr.pageNumberOffset);
    EXPECT_EQ(90, read.topMargin);
    EXPECT_EQ(54, read.bottomMargin);
    EXPECT_EQ(20, read.headerMargin);
    EXPECT_EQ(18, read.footerMargin);
    EXPECT_EQ(record, RecordOf(read));
}

struct ViewModeCase {
    ViewMode saved;
    ViewMode read;
};

class KVMultiPageDataViewModeTest : public testing::TestWithParam<ViewModeCase> {};

TEST_P(KVMultiPageDataViewModeTest, OnlyPageViewSurvivesTheRecord) {
    KVMultiPageData written;
    written.viewMode = GetParam().saved;
    EXPECT_EQ(GetParam().read, ReadRecord(RecordOf(written)).viewMode);
}

INSTANTIATE_TEST_SUITE_P(Modes, KVMultiPageDataViewModeTest,
                         testing::Values(ViewModeCase{ViewMode::kPage, ViewMode::kPage},
                                         ViewModeCase{ViewMode::kNormal, ViewMode::kNormal},
                                         ViewModeCase{ViewMode::kSpeed, ViewMode::kNormal}));

}  // namespace
