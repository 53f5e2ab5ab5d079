// The names of the temporaries a save writes beside its target.
#include "Common/Files/KVSaveTemporary.h"

#include <gtest/gtest.h>

#include <string>

#include "Common/Files/KVFileKindTable.h"

namespace {

// The target's own extension must not show through: "Act.kvx" is kind 6, but its temporary has to
// come out as 30, or it could be listed as a document.
TEST(KVSaveTemporary, ATemporaryIsHiddenAndOfNoFileKind) {
    const std::string name = KVSaveTemporary::NameFor("Act.kvx");
    EXPECT_EQ(name.front(), '.');
    EXPECT_TRUE(KVSaveTemporary::IsTemporaryName(name));
    EXPECT_EQ(KVFileKindTable::Get().GetKindOfPath(name), 30);
}

// Both the ".~" in front and the ".korvel-saving" behind are required, with something between
// them: ".~.korvel-saving" has both marks and still fails.
TEST(KVSaveTemporary, OnlyTemporariesAreTakenForThem) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {{"Act.kvx", false},
                 {".Act.kvx", false},
                 {".Act.kvx.saving", false},
                 {".~.korvel-saving", false},
                 {"Act.kvx.korvel-saving", false},
                 {".~Act.kvx", false},
                 {".~Act.kvx.korvel-saving", true},
                 {"", false}};
    for (const auto& c : cases) EXPECT_EQ(KVSaveTemporary::IsTemporaryName(c.name), c.temporary) << c.name;
}

}  // namespace
