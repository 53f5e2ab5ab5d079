/*
 * Checks the sorted list of font families and the single table shared by the process. Sorting
 * ignores case while look-up is exact, so names that differ only in case are separate entries. The
 * process table is filled by a lister function set from outside and is kept once one has filled
 * it, which is why the test of an early use runs in a fresh process.
 */
#include "Common/Fonts/KVFontTable.h"

#include <gtest/gtest.h>

#include "tests/support/KVFreshProcess.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const KVFontTable& table) {
    std::vector<std::string> names;
    for (int i = 0; i < table.GetCount(); ++i) names.push_back(table.GetItem(i)->name);
    return names;
}

TEST(KVFontTable, SortsIgnoringCaseAndKeepsTheSystemOrderOfEqualNames) {
    // Upper-cased, the three spellings of "courier" are equal and keep the order given here.
    // "ARIAL" is a prefix of "ARIAL BLACK" and so comes first. "Ärger" comes last because its
    // first UTF-8 byte is above that of "Z".
    KVFontTable table({"courier", "Arial Black", "Zapfino", "COURIER", "arial", "Courier", "Ärger"});
    EXPECT_EQ((std::vector<std::string>{"arial", "Arial Black", "courier", "COURIER", "Courier", "Zapfino",
                                        "Ärger"}),
              Names(table));
}

TEST(KVFontTable, CompareNamesUpperCasesThenComparesBytes) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"arial", "ARIAL", 0}, {"Arial", "Arial Black", -1}, {"b", "A", 1}, {"", "a", -1}, {"", "", 0},
        {"é", "É", 0},  // upper-casing is Unicode-aware
    };
    for (const Case& c : cases) {
        const int result = KVFontTable::CompareNames(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign matters.
        EXPECT_EQ(c.sign, (result > 0) - (result < 0)) << c.a << " / " << c.b;
    }
}

TEST(KVFontTable, LookUpIsExact) {
    KVFontTable table({"Courier New", "Arial", "Arial"});
    // Duplicates are kept and the first one is found: "Arial" fills positions 0 and 1, which puts
    // "Courier New" at 2.
    EXPECT_EQ(0, table.IndexOf("Arial"));
    EXPECT_EQ(2, table.IndexOf("Courier New"));
    EXPECT_EQ(-1, table.IndexOf("courier new"));
    EXPECT_FALSE(table.Contains("courier new"));
    EXPECT_TRUE(table.Contains("Courier New"));
    EXPECT_FALSE(table.Contains(""));
}

TEST(KVFontTable, PositionsOutsideTheTableGiveNoEntry) {
    KVFontTable table({"Arial"});
    ASSERT_EQ(1, table.GetCount());
    EXPECT_NE(nullptr, table.GetItem(0));
    EXPECT_EQ(nullptr, table.GetItem(1));
    EXPECT_EQ(nullptr, table.GetItem(-1));
    KVFontTable empty({});
    EXPECT_EQ(0, empty.GetCount());
    EXPECT_EQ(nullptr, empty.GetItem(0));
}

TEST(KVFontTable, TheProcessTableIsBuiltOnceFromTheLister) {
    int calls = 0;
    KVFontTable::SetFamilyLister([&calls](std::vector<std::string>& families) {
        ++calls;
        families.push_back("Zeta");
        families.push_back("alpha");
    });
    // Needs a process in which no lister has filled the table yet; otherwise the count of calls
    // would stay 0.
    KVFontTable& table = KVFontTable::GetInstance();
    EXPECT_EQ((std::vector<std::string>{"alpha", "Zeta"}), Names(table));
    // Set too late to matter: the table exists, so this lister is not asked and the two families
    // remain.
    KVFontTable::SetFamilyLister([](std::vector<std::string>& families) { families.push_back("Other"); });
    EXPECT_EQ(&table, &KVFontTable::GetInstance());
    EXPECT_EQ(2, KVFontTable::GetInstance().GetCount());
    EXPECT_EQ(1, calls);
    KVFontTable::SetFamilyLister(nullptr);
}

// Before, a use before the platform installed its lister (reading a document does one) built the
// process table empty for the rest of the run, so that every name looked missing.
TEST(KVFontTable, AUseBeforeTheListerIsInstalledDoesNotFixTheTableEmpty) {
    kvtest::ExpectInFreshProcess([] {
        // With no lister yet the table is empty and says that it does not know the families. A
        // later GetInstance must look again once a lister is there.
        const KVFontTable& early = KVFontTable::GetInstance();
        EXPECT_FALSE(early.ListsInstalledFamilies());
        EXPECT_EQ(0, early.GetCount());
        KVFontTable::SetFamilyLister([](std::vector<std::string>& families) { families.push_back("Arial"); });
        const KVFontTable& installed = KVFontTable::GetInstance();
        EXPECT_TRUE(installed.ListsInstalledFamilies());
        EXPECT_TRUE(installed.Contains("Arial"));
        KVFontTable::SetFamilyLister(nullptr);
    });
    // An explicit empty list counts as knowledge that nothing is installed, unlike a table made
    // without a lister.
    EXPECT_TRUE(KVFontTable({}).ListsInstalledFamilies());
}

}  // namespace
