// The vocabulary of usage events against the list typed from the names' table.
#include "analytics/KVUsageEventNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> Fixture() {
    std::ifstream file(std::string(KORVEL_ANALYTICS_TEST_DATA) + "/usage-event-names.txt");
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::string line; std::getline(file, line);) {
        const auto tab = line.find('\t');
        // A line without a tab is a name with an empty category: "Save" gives {"Save", ""}, and
        // "Theme", a tab and "View" would give {"Theme", "View"}.
        rows.emplace_back(line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1));
    }
    return rows;
}

TEST(KVUsageEventNamesTest, EveryNameInOrderWithItsCategory) {
    const auto expected = Fixture();
    // A data file that can't be opened gives no rows, and this count keeps the comparison from
    // passing on two empty lists. It has to change together with the list when an event is added.
    ASSERT_EQ(334u, expected.size());
    const auto& all = KVUsageEventNames::All();
    ASSERT_EQ(expected.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(expected[i].first, all[i].name) << "entry " << i;
        EXPECT_EQ(expected[i].second, all[i].category) << all[i].name;
    }
}

TEST(KVUsageEventNamesTest, CategoriesOfNamedEvents) {
    struct Case {
        // A reference, not a copy, because the search below compares addresses.
        const std::string& name;
        std::string category;
    };
    const Case cases[] = {
        {KVUsageEventNames::kRtClickAddStructurePoint, ""},
        {KVUsageEventNames::kRtClickAddBeat, "BeatBoard"},
        {KVUsageEventNames::kCreatePDF, "BeatBoard"},
        {KVUsageEventNames::kInsertIn, "Image"},
        {KVUsageEventNames::kSave, ""},
        {KVUsageEventNames::kAddTagColumn, "Tags"},
        {KVUsageEventNames::kNumbersSetFont, "SceneNumbers"},
        {KVUsageEventNames::kSetFont, ""},
    };
    for (const Case& c : cases) {
        bool found = false;
        for (const auto& entry : KVUsageEventNames::All()) {
            // Matching by address finds the entry of this very constant, even if another entry has
            // the same text under a different category.
            if (&entry.name != &c.name) continue;
            found = true;
            EXPECT_EQ(c.category, entry.category) << c.name;
        }
        // Without this a constant that is absent from the table would pass, since its category
        // would not be compared at all.
        EXPECT_TRUE(found) << c.name;
    }
    EXPECT_EQ("Tags", KVUsageEventNames::kTagsCategory);
    EXPECT_EQ("Combine", KVUsageEventNames::kCombineCategory);
    EXPECT_EQ("Go to " + KVUsageEventNames::kProductWebAddress, KVUsageEventNames::kGoToWebSite);
    EXPECT_EQ(10u, KVUsageEventNames::kLibraryProductId.size());
}

}  // namespace
