// The display names of untitled documents: the name they came with, their type and the names
// the open documents already show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Documents/KVDocumentTypes.h"
#include "app/Documents/KVUntitledName.h"

namespace {

using namespace KVDocumentTypes;

struct NameCase {
    const char* name;
    const char* type;
    std::vector<std::string> open;
    const char* expected;
};

class KVUntitledNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(KVUntitledNameTest, NamesTheDocumentUniquelyAmongTheOpenOnes) {
    const NameCase& c = GetParam();
    EXPECT_EQ(c.expected, KVUntitledName::UniqueDisplayName(c.name, c.type, c.open));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KVUntitledNameTest,
    ::testing::Values(
        // A screenplay template is "Untitled" and its name; later ones count from 2.
        NameCase{"Screenplay.kvxt", kScreenplayTemplate, {}, "Untitled Screenplay"},
        NameCase{"Screenplay.kvxt", kScreenplayTemplate, {"Untitled Screenplay"}, "Untitled Screenplay 2"},
        NameCase{"Screenplay.kvxt",
                 kScreenplayTemplate,
                 {"Untitled Screenplay", "Untitled Screenplay 2"},
                 "Untitled Screenplay 3"},
        // A gap is filled: the smallest free number.
        NameCase{"Screenplay.kvxt",
                 kScreenplayTemplate,
                 {"Untitled Screenplay", "Untitled Screenplay 3"},
                 "Untitled Screenplay 2"},
        // Only a name shown exactly counts.
        NameCase{"Screenplay.kvxt", kScreenplayTemplate, {"untitled screenplay"}, "Untitled Screenplay"},
        // Cut at the last dot only.
        NameCase{"Stage.Play.kvxt", kScreenplayTemplate, {}, "Untitled Stage.Play"},
        // Imports are documents, whatever their name.
        NameCase{"Notes.rtf", kRTF, {}, "Untitled Document"},
        NameCase{"notes.txt", kPlainText, {"Untitled Document"}, "Untitled Document 2"},
        // A legacy document keeps its name without extension, even when another shows it.
        NameCase{"Pilot.kvr", kLegacyDocument, {"Pilot"}, "Pilot"},
        // A legacy template keeps its name, made unique.
        NameCase{"Sitcom.kvt", kLegacyTemplate, {}, "Sitcom"},
        NameCase{"Sitcom.kvt", kLegacyTemplate, {"Sitcom"}, "Sitcom 2"},
        // A name without a dot is not cut.
        NameCase{"Screenplay", kScreenplayTemplate, {}, "Untitled Screenplay"}));

}  // namespace
