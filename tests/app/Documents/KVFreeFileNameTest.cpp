// A new file never takes the name of one that is there: " 2", " 3", ... go before the extension.
#include "app/Documents/KVFreeFileName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(KVFreeFileNameTest, TheFirstNameNoFileHas) {
    struct Case {
        std::set<std::string> taken;
        const char* stem;
        const char* name;
    };
    const Case cases[] = {
        {{}, "Pilot", "Pilot.kvx"},
        {{"Pilot.kvx"}, "Pilot", "Pilot 2.kvx"},
        {{"Pilot.kvx", "Pilot 2.kvx", "Pilot 3.kvx"}, "Pilot", "Pilot 4.kvx"},
        // Only the names asked about count: a gap is not filled from above.
        {{"Pilot.kvx", "Pilot 3.kvx"}, "Pilot", "Pilot 2.kvx"},
        {{"Pilot 2.kvx"}, "Pilot", "Pilot.kvx"},
        {{"My.Script.kvx"}, "My.Script", "My.Script 2.kvx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.name,
                  KVFreeFileName::First(c.stem, "kvx",
                                        [&c](const std::string& name) { return c.taken.count(name) > 0; }))
            << c.stem;
    }
}

}  // namespace
