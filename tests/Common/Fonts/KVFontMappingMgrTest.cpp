/*
 * Checks how a requested font family is turned into one to use: an installed family stands for
 * itself, otherwise the first mapping entry with an installed substitute answers, otherwise a
 * fixed fallback does. The managers get a KVFontTable built from a literal list, so results do not
 * depend on the fonts of the machine. Saving and loading go through the process-wide preferences
 * store, which the fixture replaces by one in memory. The static MappedFamily works on the process
 * manager instead; tests of it either put the singleton back afterwards or run in a fresh process.
 */
#include "Common/Fonts/KVFontMappingMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontTable.h"
#include "tests/Common/Fonts/KVFontTestSupport.h"
#include "tests/support/KVAssertingPrefsDataStore.h"
#include "tests/support/KVFreshProcess.h"

namespace {

using kvfonttest::MemoryPrefsDataStore;

// Gives the requested names in list order, without their substitutes. Order matters, because
// entries are tried from the front.
std::vector<std::string> FontNames(const KVFontMappingMgr& mgr) {
    std::vector<std::string> names;
    for (const KVFontMapObject& m : mgr.GetMappings()) names.push_back(m.GetFontName());
    return names;
}

// Installs an in-memory preferences store for one test.
class KVFontMappingMgrPrefs : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<MemoryPrefsDataStore>();
        // Taken before the move below, which leaves the local pointer empty. The singleton owns
        // the store from then on, so mStore is good only until TearDown resets it.
        mStore = store.get();
        KVAbstractSingleton<KVPrefsDataStore>::SetInstance(std::move(store));
    }
    void TearDown() override { KVAbstractSingleton<KVPrefsDataStore>::Reset(); }

    MemoryPrefsDataStore* mStore = nullptr;
};

TEST(KVFontMappingMgr, StartsWithTheFiveDefaults) {
    // No family is installed here: the default entries are there whether or not their substitute
    // is.
    KVFontTable table({});
    KVFontMappingMgr mgr(table);
    const std::vector<KVFontMapObject> expected = {
        {"Courier New", "Courier Korvel"},
        {"Courier BC", "Courier Korvel"},
        {"System", "Courier Korvel"},
        {"Korvel Heavy", "Courier Korvel"},
        {"VTScreenplayCourier", "Courier Korvel"},
    };
    EXPECT_EQ(expected, mgr.GetMappings());
    // Emptied first, so the five entries compared next can only come from SetDefaults.
    mgr.SetMappings({});
    mgr.SetDefaults();
    EXPECT_EQ(expected, mgr.GetMappings());
}

TEST(KVFontMappingMgr, ResolvesFamiliesAgainstTheInstalledOnes) {
    struct Case {
        std::vector<std::string> installed;
        const char* requested;
        const char* expected;
    };
    // Each row takes one way through the lookup. With "Courier New" installed its mapping entry is
    // not used; without it the entry leads to "Courier Korvel". The fallback is given even when it
    // is not installed itself, so a caller cannot take the answer as proof that the font exists.
    const Case cases[] = {
        {{"Courier Korvel", "Arial"}, "Courier New", "Courier Korvel"},     // substituted
        {{"Courier Korvel", "Courier New"}, "Courier New", "Courier New"},  // installed wins
        {{"Courier Korvel"}, "Helvetica", "Courier Korvel"},                // fallback
        {{}, "Helvetica", "Courier Korvel"},                                // fallback, not installed
        {{"Courier Korvel"}, "courier new", "Courier Korvel"},              // exact names only
        {{"Arial"}, "Arial", "Arial"},
    };
    for (const Case& c : cases) {
        KVFontTable table(c.installed);
        KVFontMappingMgr mgr(table);
        EXPECT_EQ(c.expected, mgr.GetFontName(c.requested)) << c.requested;
    }
}

TEST(KVFontMappingMgr, FindSubstituteAnswersTheInstalledSubstitute) {
    KVFontTable table({"Courier Korvel"});
    KVFontMappingMgr mgr(table);
    // The argument is both input and output: it is overwritten when a substitute is found and left
    // alone when the answer is false. "Helvetica" has no entry, and the fallback of GetFontName
    // plays no part here.
    std::string name = "System";
    EXPECT_TRUE(mgr.FindSubstitute(name));
    EXPECT_EQ("Courier Korvel", name);
    name = "Helvetica";
    EXPECT_FALSE(mgr.FindSubstitute(name));
    EXPECT_EQ("Helvetica", name);
}

// Before: an entry whose substitute was not installed was deleted at its first use, and the
// shortened list was saved, so the user's substitution was lost for every later run.
TEST_F(KVFontMappingMgrPrefs, AnEntryWithAMissingSubstituteIsSkippedNotDeleted) {
    KVFontTable table({"Arial"});
    KVFontMappingMgr mgr(table);
    // "Courier BC" maps to "Courier Korvel", which is not installed, so the entry is passed over
    // and the fallback gives the same name. The answer alone therefore says little; the size check
    // after it shows that the lookup left the list whole.
    EXPECT_EQ("Courier Korvel", mgr.GetFontName("Courier BC"));
    EXPECT_EQ(5u, mgr.GetMappings().size());
    mgr.SavePreferences();
    KVFontMappingMgr reloaded(table);
    // A new manager already holds the same five defaults. Emptying it first makes sure that the
    // names compared below came out of the store.
    reloaded.SetMappings({});
    reloaded.LoadPreferences();
    EXPECT_EQ((std::vector<std::string>{"Courier New", "Courier BC", "System", "Korvel Heavy",
                                        "VTScreenplayCourier"}),
              FontNames(reloaded));
}

TEST(KVFontMappingMgr, ALaterEntryOfTheSameFamilyServesWhenTheFirstCannot) {
    KVFontTable table({"Arial", "Courier Korvel"});
    KVFontMappingMgr mgr(table);
    // A family may be listed more than once. "Missing Sans" is not installed, so the search goes
    // on to "Arial". The fallback "Courier Korvel" is installed as well, so the answer "Arial" can
    // only come from the second entry.
    mgr.SetMappings({{"Helvetica", "Missing Sans"}, {"Helvetica", "Arial"}});
    EXPECT_EQ("Arial", mgr.GetFontName("Helvetica"));
    EXPECT_EQ(2u, mgr.GetMappings().size());
}

TEST_F(KVFontMappingMgrPrefs, StoresTheListAsNestedRecordsUnderFmaP) {
    KVFontTable table({});
    KVFontMappingMgr mgr(table);
    mgr.SetMappings({{"A", "BC"}});
    mgr.SavePreferences();
    // Stops the test if the key is missing, because operator[] below would quietly add an empty
    // record under it.
    ASSERT_EQ(1u, mStore->records.count("FmaP"));
    // A record length does not count its own four bytes. The entry holds 5 + 6 = 11 bytes (0x0b),
    // the vector 4 for the count plus 4 + 11 for the entry = 19 (0x13), and the manager 4 + 19 =
    // 23 (0x17).
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("00 00 00 17"           // manager record
                                             "00 00 00 13"           // vector record
                                             "00 00 00 01"           // count
                                             "00 00 00 0b"           // entry record
                                             "00 00 00 01 41"        // "A"
                                             "00 00 00 02 42 43")),  // "BC"
              kvtest::ToHex(mStore->records["FmaP"]));
}

TEST_F(KVFontMappingMgrPrefs, LoadReplacesTheListByTheStoredOne) {
    KVFontTable table({});
    KVFontMappingMgr saved(table);
    saved.SetMappings({{"One", "Two"}, {"Three", "Four"}});
    saved.SavePreferences();
    KVFontMappingMgr loaded(table);
    // This manager starts with the five defaults, so equality with the two saved entries shows
    // that loading replaces the list and does not add to it.
    loaded.LoadPreferences();
    EXPECT_EQ(saved.GetMappings(), loaded.GetMappings());
}

TEST_F(KVFontMappingMgrPrefs, NothingStoredKeepsTheDefaults) {
    KVFontTable table({});
    KVFontMappingMgr mgr(table);
    // The store has no record under the key and GetData answers false, which must leave the list
    // as it was. A stored list without entries is another matter, as the next test shows.
    mgr.LoadPreferences();
    EXPECT_EQ(5u, mgr.GetMappings().size());
}

TEST_F(KVFontMappingMgrPrefs, AStoredEmptyListEmptiesTheList) {
    KVFontTable table({"Arial"});
    KVFontMappingMgr empty(table);
    empty.SetMappings({});
    empty.SavePreferences();
    KVFontMappingMgr mgr(table);
    mgr.LoadPreferences();
    EXPECT_TRUE(mgr.GetMappings().empty());
    // With no entries left the fallback still answers for a missing family, and an installed one
    // still stands for itself.
    EXPECT_EQ("Courier Korvel", mgr.GetFontName("Courier New"));
    EXPECT_EQ("Arial", mgr.GetFontName("Arial"));
}

TEST_F(KVFontMappingMgrPrefs, DamagedRecordsKeepTheList) {
    // The damage sits at different depths. The second row has sound outer lengths (8 and 4) but
    // claims 0x7fffffff entries with no bytes behind them, so the count must not be trusted for
    // allocation or looping. In the third the frames add up (17, 13, 5), but the string claims 9
    // bytes where one is left.
    const char* damaged[] = {
        "00 00",                                                           // no record length
        "00 00 00 08 00 00 00 04 7f ff ff ff",                             // count beyond the data
        "00 00 00 11 00 00 00 0d 00 00 00 01 00 00 00 05 00 00 00 09 41",  // string beyond its record
        "00 00 00 02",                                                     // record longer than the data
    };
    KVFontTable table({});
    for (const char* bytes : damaged) {
        mStore->records["FmaP"] = kvtest::HexBytes(bytes);
        // A new manager for each row, so that the five entries counted below are its own untouched
        // defaults. A load that failed halfway must not leave a partly filled list behind.
        KVFontMappingMgr mgr(table);
        mgr.LoadPreferences();
        EXPECT_EQ(5u, mgr.GetMappings().size()) << bytes;
    }
}

TEST(KVFontMappingMgr, WithoutADataStoreLoadAndSaveDoNothing) {
    KVAbstractSingleton<KVPrefsDataStore>::Reset();
    KVFontTable table({});
    KVFontMappingMgr mgr(table);
    mgr.LoadPreferences();
    mgr.SavePreferences();
    EXPECT_EQ(5u, mgr.GetMappings().size());
}

TEST(KVFontMappingMgr, StreamRoundTripReplacesTheList) {
    KVFontTable table({});
    KVFontMappingMgr written(table);
    written.SetMappings({{"X", "Y"}});
    KVFontMappingMgr read(table);
    // Goes through Write and Read directly, without the preferences store or the outer record
    // frame that a saved list has.
    kvfonttest::ReadBytes(read, kvfonttest::WriteBytes(written));
    EXPECT_EQ(written.GetMappings(), read.GetMappings());
}

TEST(KVFontMappingMgr, TheProcessInstanceIsMadeOnFirstUseWithTheDefaults) {
    KVAbstractSingleton<KVFontMappingMgr>::Reset();
    KVFontMappingMgr& mgr = KVAbstractSingleton<KVFontMappingMgr>::GetInstance();
    EXPECT_EQ(5u, mgr.GetMappings().size());
    // Changes the instance, so that a later one can be told from it by its content.
    mgr.SetMappings({});
    EXPECT_EQ(&mgr, &KVAbstractSingleton<KVFontMappingMgr>::GetInstance());
    // The reference mgr must not be used after this. The next instance could be given the same
    // address, so its five entries, not its address, show that it is new.
    KVAbstractSingleton<KVFontMappingMgr>::Reset();
    EXPECT_EQ(5u, KVAbstractSingleton<KVFontMappingMgr>::GetInstance().GetMappings().size());
    KVAbstractSingleton<KVFontMappingMgr>::Reset();
}

// A manager whose every answer fails, as one whose table cannot be read would.
class FailingMappingMgr : public KVFontMappingMgr {
public:
    explicit FailingMappingMgr(const KVFontTable& table) : KVFontMappingMgr(table) {}
    // Throws in place of an answer. MappedFamily has to catch this and hand back the name it was
    // given.
    std::string GetFontName(const std::string&) override { throw KVException("No font table", 0); }
};

// Measuring, drawing and coverage checks all resolve a name through MappedFamily; when the
// manager cannot answer, the document's own name stands, never a substitute it did not name.
TEST(KVFontMappingMgr, MappedFamilyGivesTheProcessManagersAnswerOrTheNameItself) {
    enum class Manager { kInstalled, kFailing, kNone };
    struct Case {
        Manager manager;
        const char* requested;
        const char* expected;
    };
    const Case cases[] = {
        {Manager::kInstalled, "Courier New", "Courier Korvel"},  // mapped
        {Manager::kInstalled, "Arial", "Arial"},                 // installed, not mapped
        {Manager::kInstalled, "Helvetica", "Courier Korvel"},    // the manager's fallback
        {Manager::kFailing, "Courier New", "Courier New"},
        {Manager::kFailing, "Helvetica", "Helvetica"},
        {Manager::kNone, "Courier New", "Courier New"},
        {Manager::kNone, "Helvetica", "Helvetica"},
    };
    // Declared outside the loop so that it outlives the managers built on it; each pass drops its
    // manager before the next begins.
    const KVFontTable table({"Courier Korvel", "Arial"});
    for (const Case& c : cases) {
        switch (c.manager) {
            case Manager::kInstalled:
                KVAbstractSingleton<KVFontMappingMgr>::SetInstance(std::make_unique<KVFontMappingMgr>(table));
                break;
            case Manager::kFailing:
                KVAbstractSingleton<KVFontMappingMgr>::SetInstance(
                    std::make_unique<FailingMappingMgr>(table));
                break;
            case Manager::kNone:
                KVAbstractSingleton<KVFontMappingMgr>::Reset();
                // Reset alone is not enough, since GetInstance makes a manager on first use. A
                // creator that returns null keeps it from having one.
                KVAbstractSingleton<KVFontMappingMgr>::SetCreator([] { return nullptr; });
                break;
        }
        EXPECT_EQ(c.expected, KVFontMappingMgr::MappedFamily(c.requested)) << c.requested;
        // Removes the null creator after each pass, so that it cannot reach the next case or a
        // later test.
        KVAbstractSingleton<KVFontMappingMgr>::SetCreator(nullptr);
        KVAbstractSingleton<KVFontMappingMgr>::Reset();
    }
}

// Before, the process manager answered only once something (reading a document) had made it:
// until then every name stood for itself, after it the mapping's answer, so the same name
// resolved to another face once the process had read a document.
TEST(KVFontMappingMgr, MappedFamilyAnswersTheSameBeforeAndAfterTheManagerIsMade) {
    // The process font table stays once it has been built from a lister, and this test needs to
    // see the very first use, hence a process of its own.
    kvtest::ExpectInFreshProcess([] {
        KVFontTable::SetFamilyLister([](std::vector<std::string>& families) {
            families = {"Courier Korvel", "Arial"};
        });
        // PeekInstance looks without creating. Calling GetInstance here would make the manager and
        // spoil the "before" half of the test.
        ASSERT_EQ(nullptr, KVAbstractSingleton<KVFontMappingMgr>::PeekInstance());
        const std::vector<std::string> names = {"", "Helvetica", "Courier New", "Arial"};
        std::vector<std::string> before;
        for (const std::string& name : names) before.push_back(KVFontMappingMgr::MappedFamily(name));
        // "Courier New" is mapped, "Helvetica" and the empty name reach the fallback, and "Arial"
        // is installed.
        EXPECT_EQ((std::vector<std::string>{"Courier Korvel", "Courier Korvel", "Courier Korvel", "Arial"}),
                  before);
        KVAbstractSingleton<KVFontMappingMgr>::GetInstance().GetFontName("Times");  // as a reader asks
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(before[i], KVFontMappingMgr::MappedFamily(names[i])) << names[i];
    });
}

// Without the platform's font services no family is known to be installed: every name stands for
// the font matcher, before a reader makes the manager and after.
TEST(KVFontMappingMgr, WithoutTheInstalledFamiliesMappedFamilyKeepsEveryName) {
    // No lister is set in the new process, so the table does not claim to know the installed
    // families. That differs from a table built from an empty list, for which the fallback
    // "Courier Korvel" would be given.
    kvtest::ExpectInFreshProcess([] {
        EXPECT_EQ("Helvetica", KVFontMappingMgr::MappedFamily("Helvetica"));
        EXPECT_EQ("", KVFontMappingMgr::MappedFamily(""));
        KVAbstractSingleton<KVFontMappingMgr>::GetInstance().GetFontName("Times");
        EXPECT_EQ("Helvetica", KVFontMappingMgr::MappedFamily("Helvetica"));
        EXPECT_EQ("", KVFontMappingMgr::MappedFamily(""));
    });
}

}  // namespace

// Before: an assertion raised by the store was taken for damaged preferences and dropped.
TEST(KVFontMappingMgr, AnAssertionInThePreferencesStoreReachesTheCaller) {
    KVAbstractSingleton<KVPrefsDataStore>::SetInstance(std::make_unique<kvtest::AssertingPrefsDataStore>());
    KVFontTable table({});
    KVFontMappingMgr mgr(table);
    // Loading swallows damaged data but has to let KVAssert through, so a handler there must not
    // be widened to catch everything.
    EXPECT_THROW(mgr.LoadPreferences(), KVAssert);
    EXPECT_THROW(mgr.SavePreferences(), KVAssert);
    // EXPECT_THROW does not end the test on failure, so this is reached either way and later tests
    // do not meet the asserting store.
    KVAbstractSingleton<KVPrefsDataStore>::Reset();
}
