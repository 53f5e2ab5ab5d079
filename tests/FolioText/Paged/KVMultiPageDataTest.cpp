/*
 * Checks the saved form of the paged text settings, both byte by byte and by writing and reading
 * back. One helper streams an object into a memory block and returns its bytes, and another loads
 * such bytes into a fresh object. The round-trip tests chain the two, so they show that writer and
 * reader agree, while the default-record test pins the byte layout itself.
 */
#include "FolioText/Paged/KVMultiPageData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/FolioText/support/FTTextFixture.h"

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
        // The inner scope ends the output stream before the input stream opens on the same block.
        KVOStream out(block);
        out.WriteBytes(record.data(), static_cast<int>(record.size()));
    }
    KVMultiPageData data;
    KVIStream in(block);
    in.ReadObject(data);
    return data;
}

class KVMultiPageDataTest : public FolioTesting::FTTextFixture {};

Bytes HeaderMgrRecordOf(KVHeaderMgr& headers) {
    KVMemObject block;
    KVOStream out(block);
    out.WriteObject(headers);
    return FolioTesting::BytesOf(block);
}

TEST_F(KVMultiPageDataTest, DefaultsWriteTheirRecord) {
    KVMultiPageData data;
    // Taken from the same object, so the expected bytes follow whatever the header manager writes;
    // its own layout isn't checked here.
    const Bytes headers = HeaderMgrRecordOf(data.headerMgr);
    Bytes expected = {0, 1};  // page view
    expected.insert(expected.end(), headers.begin(), headers.end());
    const Bytes margins = {
        0, 0, 0, 72, 0, 0, 0, 72,  // top and bottom margins
        0, 0, 0, 36, 0, 0, 0, 36,  // header and footer margins
    };
    expected.insert(expected.end(), margins.begin(), margins.end());
    const auto length = static_cast<std::uint32_t>(expected.size());
    // The length goes in front, high byte first, and was taken before this insert, so it excludes
    // its own four bytes. A length of 300 would give 0, 0, 1, 44. The two fixed zeros hold only
    // below 65536.
    expected.insert(expected.begin(),
                    {0, 0, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    EXPECT_EQ(expected, RecordOf(data));
}

TEST_F(KVMultiPageDataTest, WriteThenReadRestoresTheSettings) {
    KVMultiPageData written;
    written.headerMgr.headerVisible = true;
    written.headerMgr.footerFirstPage = true;
    written.headerMgr.startingPage = -3;
    // The four margins differ from each other and from the defaults of 72 and 36, so a skipped or
    // swapped one shows up.
    written.topMargin = 90;
    written.bottomMargin = 54;
    written.headerMargin = 20;
    written.footerMargin = 18;
    const Bytes record = RecordOf(written);
    KVMultiPageData read = ReadRecord(record);
    EXPECT_EQ(ViewMode::kPage, read.viewMode);
    EXPECT_TRUE(read.headerMgr.headerVisible);
    EXPECT_FALSE(read.headerMgr.footerVisible);
    EXPECT_FALSE(read.headerMgr.headerFirstPage);
    EXPECT_TRUE(read.headerMgr.footerFirstPage);
    EXPECT_EQ(-3, read.headerMgr.startingPage);
    EXPECT_EQ(90, read.topMargin);
    EXPECT_EQ(54, read.bottomMargin);
    EXPECT_EQ(20, read.headerMargin);
    EXPECT_EQ(18, read.footerMargin);
}

struct ViewModeCase {
    ViewMode saved;
    ViewMode read;
};

class KVMultiPageDataViewModeTest : public FolioTesting::FTTextFixture,
                                    public testing::WithParamInterface<ViewModeCase> {};

// Page and normal view come back as saved, but speed view comes back as normal.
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
