// The revision set a print of one set's pages goes by: named, else the active one.

#include "script/Revisions/KVRevisionUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "script/Revisions/KVRevisionMgr.h"

// Looks sets up by name in a list of three and checks when the active set's index is answered
// instead.
TEST(KVRevisionUtilsTest, ASetIsFoundByItsNameElseTheActiveSetStandsIn) {
    struct Case {
        std::string name;
        int active;
        int want;
    };
    KVRevisionMgr manager;
    manager.SetRevisions({KVRevisionObject("Blue", KVColor::Blue, 11),
                          KVRevisionObject("Pink", KVColor::Pink, 12),
                          KVRevisionObject("Yellow", KVColor::Yellow, 13)});
    // Names match by case, so "pink" falls back to active index 0. With index 7 there is no set to
    // fall back on, and the answer is -1.
    for (const Case& c : {Case{"Pink", 0, 1}, Case{"Yellow", 1, 2}, Case{"Salmon", 1, 1}, Case{"", 2, 2},
                          Case{"pink", 0, 0}, Case{"Salmon", 7, -1}}) {
        manager.SetActiveIndex(c.active);
        EXPECT_EQ(c.want, KVRevisionUtils::FindRevisionIndexByName(manager, c.name))
            << "\"" << c.name << "\" with set " << c.active << " active";
    }
}

TEST(KVRevisionUtilsTest, WithoutSetsThereIsNoneToStandIn) {
    // Seen through const calls a new manager holds no sets, so its active index 0 points at
    // nothing.
    const KVRevisionMgr manager;
    EXPECT_EQ(-1, KVRevisionUtils::FindRevisionIndexByName(manager, "Blue"));
}
