/*
 * Checks the list that KMGetInstalledFontFamilies adds to a caller's vector: no family comes
 * twice, and families registered in KVAppFonts follow the system's. The fixture empties that
 * table, so a test sees only the faces it adds itself.
 */
#include "platform/Fonts/KMFontFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Common/Fonts/KVAppFonts.h"
#include "tests/support/KVEmptyServiceScope.h"

namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Each test starts and ends with no application faces registered (and none to be made).
class KMFontFamilies : public ::testing::Test {
protected:
    kvtest::EmptyServiceScope<KVAppFonts> mNoAppFonts;
};

TEST_F(KMFontFamilies, ListsEachInstalledFamilyOnce) {
    std::vector<std::string> families;
    KMGetInstalledFontFamilies(families);
    ASSERT_FALSE(families.empty());
    // A set drops repeats, so a name listed twice would make its size smaller than the vector's.
    EXPECT_EQ(families.size(), std::set<std::string>(families.begin(), families.end()).size());
    // The packages the application's own faces come from.
    EXPECT_TRUE(Has(families, "Courier Prime"));
    EXPECT_TRUE(Has(families, "Noto Sans Devanagari"));
    // Nothing is registered in this test, so the application's own family name must be absent.
    EXPECT_FALSE(Has(families, "Courier Korvel"));
}

TEST_F(KMFontFamilies, AppendsTheApplicationFamiliesAfterTheSystemOnes) {
    KVAppFonts::FaceFile file;
    file.family = "Courier Korvel";
    // No font file stands behind this entry, so the name can only come from the table.
    file.path = "/nowhere/Courier Prime.otf";
    KVAbstractSingleton<KVAppFonts>::GetInstance().Add(file);
    std::vector<std::string> families = {"Already There"};
    KMGetInstalledFontFamilies(families);
    EXPECT_EQ("Already There", families.front());
    EXPECT_EQ("Courier Korvel", families.back());
    EXPECT_EQ(1, std::count(families.begin(), families.end(), "Courier Korvel"));
}

}  // namespace
