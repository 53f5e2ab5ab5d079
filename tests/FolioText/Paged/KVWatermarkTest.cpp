// Tests of the watermark record a paged text owns: its defaults, its setters storing what they are
// given, the name list copied in and out, and the text object that stays the same for its life.
#include "FolioText/Paged/KVWatermark.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Names = std::vector<std::string>;

class KVWatermarkTest : public FolioTesting::FTTextFixture {};

TEST_F(KVWatermarkTest, ANewPagedTextsRecordHasTheDefaultLookAnEmptyTextAndNoNames) {
    KVMultiPageText text;
    KVWatermark& watermark = text.GetWatermark();
    EXPECT_EQ(70, watermark.GetOpacity());
    EXPECT_EQ("Diagonal Descending", watermark.GetPosition());
    EXPECT_EQ("", watermark.GetImage());
    EXPECT_EQ(144, watermark.GetHeight());
    ASSERT_NE(nullptr, watermark.GetText());
    EXPECT_EQ(0, watermark.GetText()->GetTextLength());
    EXPECT_TRUE(watermark.GetDistribution().empty());
    // The paged text keeps the same record for its life.
    EXPECT_EQ(&watermark, &text.GetWatermark());
}

// The record carries data only: any number is stored as opacity or height (the reader stores -1
// for a height that is no number), any string as position or image.
struct StoredCase {
    std::int32_t number;
    const char* text;
};

class KVWatermarkStoresTest : public KVWatermarkTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(KVWatermarkStoresTest, EverySetterStoresWhatItIsGivenAndEveryGetterAnswersIt) {
    KVWatermark watermark;
    watermark.SetOpacity(GetParam().number);
    watermark.SetHeight(GetParam().number);
    watermark.SetPosition(GetParam().text);
    watermark.SetImage(GetParam().text);
    EXPECT_EQ(GetParam().number, watermark.GetOpacity());
    EXPECT_EQ(GetParam().number, watermark.GetHeight());
    EXPECT_EQ(GetParam().text, watermark.GetPosition());
    EXPECT_EQ(GetParam().text, watermark.GetImage());
}

INSTANTIATE_TEST_SUITE_P(Values, KVWatermarkStoresTest,
                         ::testing::Values(StoredCase{0, ""}, StoredCase{-1, "Horizontal"},
                                           StoredCase{100, "stamp.png"},
                                           StoredCase{std::numeric_limits<std::int32_t>::min(), "a & b <c>"},
                                           StoredCase{std::numeric_limits<std::int32_t>::max(), "é"}));

TEST_F(KVWatermarkTest, TheNamesGoInAndOutAsCopiesInTheirOrder) {
    KVWatermark watermark;
    Names names{"Ann", "Bo", "Ann"};
    watermark.SetDistribution(names);
    names.push_back("Cy");
    EXPECT_EQ((Names{"Ann", "Bo", "Ann"}), watermark.GetDistribution());

    Names answered = watermark.GetDistribution();
    answered.clear();
    EXPECT_EQ((Names{"Ann", "Bo", "Ann"}), watermark.GetDistribution());

    watermark.SetDistribution({});
    EXPECT_TRUE(watermark.GetDistribution().empty());
}

TEST_F(KVWatermarkTest, TheTextObjectStaysTheSameWhenThePagedTextReplacesTheWatermarkText) {
    KVMultiPageText text;
    KVFolioText* before = text.GetWatermark().GetText();
    text.SetWatermarkText(KVString("DRAFT"));
    EXPECT_EQ(before, text.GetWatermark().GetText());
    EXPECT_EQ(5, before->GetTextLength());
    text.SetWatermarkText(KVString());
    EXPECT_EQ(before, text.GetWatermark().GetText());
    EXPECT_EQ(0, before->GetTextLength());
    // The watermark text is not the paged text's own.
    EXPECT_EQ(0, text.GetTextLength());
}

}  // namespace
