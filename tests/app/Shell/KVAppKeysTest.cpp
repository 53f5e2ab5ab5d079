// The application-wide names: each text as stored and shown, and the templates reported by name.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "app/Shell/KVAppKeys.h"

namespace {

// The key is held by address, so its string is read when the test body runs and not when the case
// is built.
struct KeyCase {
    const std::string* key;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its text instead
// of dumping the struct's bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.text;
}

class KVAppKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KVAppKeysTest, EachKeyHasItsStoredText) {
    EXPECT_EQ(GetParam().text, *GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Keys, KVAppKeysTest,
                         ::testing::Values(KeyCase{&KVAppKeys::kAppPrefs, "AppP"},
                                           KeyCase{&KVAppKeys::kNavTagsDefaultListType,
                                                   "NavTags.DefListType"},
                                           KeyCase{&KVAppKeys::kProductName, "Korvel"},
                                           KeyCase{&KVAppKeys::kAppDataFolder, "Korvel 11"},
                                           KeyCase{&KVAppKeys::kTemplatesFolder, "Templates"},
                                           KeyCase{&KVAppKeys::kSpeechPlaying, "kPlayingString"},
                                           KeyCase{&KVAppKeys::kSpeechPaused, "kPausedString"},
                                           KeyCase{&KVAppKeys::kSpeechStopped, "kStoppedString"}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique. "NavTags.DefListType" becomes
                             // NavTagsDefListType, and "Korvel 11" becomes Korvel11, still
                             // distinct from Korvel.
                             std::string name;
                             for (const char c : std::string(info.param.text))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

TEST(KVAppKeysTemplatesTest, OnlyTheBuiltInTemplatesAreReportedByName) {
    EXPECT_EQ(4u, KVAppKeys::GetBuiltInTemplates().size());
    EXPECT_EQ("Treatment", KVAppKeys::GetReportedTemplateName("Treatment.kvxt"));
    EXPECT_EQ("Query Letter", KVAppKeys::GetReportedTemplateName("Query Letter.kvxt"));
    EXPECT_EQ("Outline", KVAppKeys::GetReportedTemplateName("Outline.kvxt"));
    EXPECT_EQ("Text Document", KVAppKeys::GetReportedTemplateName("Text Document.kvxt"));
    // The whole file name has to match: a built-in name with the extension .kvx gives an empty
    // answer, and so does an unlisted name with the right extension.
    EXPECT_EQ("", KVAppKeys::GetReportedTemplateName("Treatment.kvx"));
    EXPECT_EQ("", KVAppKeys::GetReportedTemplateName("My Pilot.kvxt"));
}

}  // namespace
