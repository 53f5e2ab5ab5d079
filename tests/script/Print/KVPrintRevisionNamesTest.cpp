// The revision sets the screenplay print options offer and the one they select first.
#include "script/Print/KVPrintRevisionNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "script/Revisions/KVRevisionMgr.h"

namespace {

// Sets "Blue" (id 10), "Pink" (id 20), "Yellow" (id 30), in that order.
void AddThreeSets(KVRevisionMgr& revisions) {
    // All three sets share one colour, so the expected results can differ only by name and
    // position. The ids 10, 20 and 30 differ from the list positions 0, 1 and 2, which are what
    // the tests pass in.
    revisions.SetRevisions({KVRevisionObject("Blue", KVColor::Black, 10),
                            KVRevisionObject("Pink", KVColor::Black, 20),
                            KVRevisionObject("Yellow", KVColor::Black, 30)});
}

TEST(KVPrintRevisionNamesTest, TheLaterOfTheLastFullAndTheActiveSetComesFirst) {
    const struct {
        const char* label;
        int active;
        int lastFull;
        std::string initial;
    } cases[] = {
        {"active only", 1, kNoFullRevision, "Pink"}, {"active after full", 2, 0, "Yellow"},
        {"full after active", 0, 1, "Pink"},         {"active out of range, full", 7, 2, "Yellow"},
        {"neither", 7, kNoFullRevision, ""},
    };
    // Both indexes count list positions from 0. Active index 7 lies past the three sets, so it
    // counts as no active set: with lastFull 2 the answer is "Yellow", and without a full revision
    // it is empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        KVRevisionMgr revisions;
        AddThreeSets(revisions);
        revisions.SetActiveIndex(c.active);
        EXPECT_EQ(c.initial, InitialRevisionName(revisions, c.lastFull));
    }
    EXPECT_EQ("", InitialRevisionName(KVRevisionMgr(), kNoFullRevision));
}

TEST(KVPrintRevisionNamesTest, SetsFromTheLastFullRevisionOnAreOffered) {
    KVRevisionMgr revisions;
    AddThreeSets(revisions);
    const std::vector<std::string> all = {"Blue", "Pink", "Yellow"};
    EXPECT_EQ(all, PrintableRevisionNames(revisions, kNoFullRevision));
    // Position 1 itself is included, hence "Pink" and "Yellow". Position 5 is past the end and
    // offers nothing, rather than falling back to all.
    EXPECT_EQ(std::vector<std::string>({"Pink", "Yellow"}), PrintableRevisionNames(revisions, 1));
    EXPECT_EQ(std::vector<std::string>(), PrintableRevisionNames(revisions, 5));
}

}  // namespace
