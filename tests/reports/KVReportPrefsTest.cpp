// The report preference records as bytes, their round trips and their defaults, and the rules of
// the report titles, scene weights and sorts.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVByteVectorStreamIMP.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "reports/Cast/KVCastReport.h"
#include "reports/Framework/KVReportImp.h"
#include "reports/Prefs/KVCastReportPrefs.h"
#include "reports/Prefs/KVCharacterReportPrefs.h"
#include "reports/Prefs/KVLocationReportPrefs.h"
#include "reports/Prefs/KVSceneReportPrefs.h"
#include "reports/Prefs/KVScriptNoteReportPrefs.h"
#include "reports/Prefs/KVScriptReportPrefs.h"
#include "reports/Prefs/KVStatisticsReportPrefs.h"
#include "reports/Prefs/KVTagsReportPrefs.h"
#include "reports/Scene/KVSceneReport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class Prefs>
Bytes Written(Prefs& prefs) {
    Bytes data;
    KVByteVectorStreamIMP imp(data);
    KVOStream stream(&imp);
    stream.WriteObject(prefs);
    return data;
}

template <class Prefs>
void ReadInto(Prefs& prefs, Bytes data) {
    KVByteVectorStreamIMP imp(data);
    KVIStream stream(&imp);
    stream.ReadObject(prefs);
}

Bytes Str(const std::string& text) {
    Bytes out{0, 0, 0, static_cast<std::uint8_t>(text.size())};
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

TEST(KVReportPrefsTest, EachClassKeepsItsRecordUnderItsKey) {
    EXPECT_STREQ("ChrT", KVCharacterReportPrefs::kKey);
    EXPECT_STREQ("StrT", KVStatisticsReportPrefs::kKey);
    EXPECT_STREQ("SprT", KVScriptReportPrefs::kKey);
    EXPECT_STREQ("SnrT", KVScriptNoteReportPrefs::kKey);
    EXPECT_STREQ("LorT", KVLocationReportPrefs::kKey);
    EXPECT_STREQ("ScrT", KVSceneReportPrefs::kKey);
    EXPECT_STREQ("CarT", KVCastReportPrefs::kKey);
    EXPECT_STREQ("TarT", KVTagsReportPrefs::kKey);
}

TEST(KVReportPrefsTest, TheTagsRecordIsItsFormatAndItsHeadingsFlag) {
    KVTagsReportPrefs prefs;
    EXPECT_EQ((Bytes{0, 0, 0, 6, 0, 0, 0, 1, 0, 0}), Written(prefs));
}

TEST(KVReportPrefsTest, TheSceneRecordIsTheFontRecordTheSortAndTheTagsFlag) {
    KVSceneReportPrefs prefs;
    prefs.SetSortOrder("Script Order");
    prefs.SetIncludeTags(true);
    Bytes body;
    const Bytes font = Str("Courier Korvel");
    body.insert(body.end(), {0, 0, 0, static_cast<std::uint8_t>(font.size())});
    body.insert(body.end(), font.begin(), font.end());
    const Bytes sort = Str("Script Order");
    body.insert(body.end(), sort.begin(), sort.end());
    body.insert(body.end(), {0, 1});
    Bytes expected{0, 0, 0, static_cast<std::uint8_t>(body.size())};
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(expected, Written(prefs));

    KVSceneReportPrefs read;
    ReadInto(read, expected);
    EXPECT_EQ("Script Order", read.GetSortOrder());
    EXPECT_TRUE(read.GetIncludeTags());
    EXPECT_EQ(expected, Written(read));
}

TEST(KVReportPrefsTest, AShorterRecordLeavesTheLaterFieldsAtTheirDefaults) {
    KVCastReportPrefs prefs;
    const std::string sort = prefs.GetSortOrder();
    // Only the font record, with another font.
    Bytes data{0, 0, 0, 12, 0, 0, 0, 8};
    const Bytes font = Str("Mono");
    data.insert(data.end(), font.begin(), font.end());
    ReadInto(prefs, data);
    EXPECT_EQ("Mono", prefs.GetFontName());
    EXPECT_EQ("Mono", prefs.FindElement(7).GetFontSpec().GetName());
    EXPECT_EQ(sort, prefs.GetSortOrder());
    EXPECT_TRUE(prefs.GetTotalDialogues());
}

// Before, a string count past the data read garbage; it must be one clear failure.
TEST(KVReportPrefsTest, ACorruptRecordThrows) {
    KVSceneReportPrefs prefs;
    EXPECT_THROW(ReadInto(prefs, Bytes{0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0x7F, 0}), KVException);
}

TEST(KVReportPrefsTest, TheNineFormatsHaveTheirSizesStylesAndIndents) {
    KVCastReportPrefs prefs;
    const int sizes[] = {18, 14, 12, 12, 12, 12, 12, 10, 10};
    const int styles[] = {0x8005, 0x8003, 0x5, 0x1, 0x8001, 0x8000, 0, 0x8001, 0x8001};
    for (int kind = 1; kind <= 9; ++kind) {
        const KVReportElement element = prefs.FindElement(kind);
        EXPECT_EQ(kind, element.GetKind());
        EXPECT_EQ(sizes[kind - 1], element.GetFontSpec().GetSize()) << kind;
        EXPECT_EQ(styles[kind - 1], element.GetFontSpec().GetStyle()) << kind;
        EXPECT_EQ(72, element.GetParagraphDesc().GetLeftIndent());
        EXPECT_EQ(540, element.GetParagraphDesc().GetRightIndent());
    }
    EXPECT_EQ(0, prefs.FindElement(10).GetKind());
}

TEST(KVReportPrefsTest, TitlesLoseEverythingFromTheirLastDot) {
    const struct {
        const char* title;
        const char* base;
    } cases[] = {{"a.b.kvx", "a.b"}, {".kvx", ""}, {"Draft", "Draft"}, {"Pilot.kvx", "Pilot"}};
    for (const auto& c : cases) EXPECT_EQ(c.base, KVReportImp::TitleBase(c.title)) << c.title;
}

TEST(KVReportPrefsTest, SceneWeightsFollowInteriorAndTimeOfDay) {
    EXPECT_EQ(1010, KVSceneReport::Weight("EXT", "NIGHT"));
    EXPECT_EQ(1020, KVSceneReport::Weight("EXT", "DAY"));
    EXPECT_EQ(1090, KVSceneReport::Weight("EXT", "DUSK"));
    EXPECT_EQ(2010, KVSceneReport::Weight("I/E", "NIGHT"));
    EXPECT_EQ(3020, KVSceneReport::Weight("INT", "DAY"));
    EXPECT_EQ(10090, KVSceneReport::Weight("int", "DAY"));
}

// Before, an empty paper rectangle divided by zero.
TEST(KVReportPrefsTest, TheLengthSampleNeedsNoPaper) {
    EXPECT_EQ("1 2/8", KVSceneReport::LengthSample("1 2/8", 1.25, 0));
    EXPECT_EQ("1 2/80", KVSceneReport::LengthSample("1 2/8", 1.25, 792));
}

// Before, an unstable sort gave equal members in any order.
TEST(KVReportPrefsTest, EqualCastMembersKeepTheOrderOfFirstAppearance) {
    std::vector<KVCastReportMember> members;
    for (const char* name : {"ZED", "AMY", "BOB"}) members.push_back({name, 1, {0}, {0}});
    KVCastReport::SortMembers(members, KVCastReportPrefs().GetSortOrder() + "-none");
    EXPECT_EQ("ZED", members[0].name);
    KVCastReportPrefs prefs;
    KVCastReport::SortMembers(members, prefs.GetSortOrder());
    EXPECT_EQ("AMY", members[0].name);
    EXPECT_EQ("ZED", members[2].name);
}

}  // namespace
