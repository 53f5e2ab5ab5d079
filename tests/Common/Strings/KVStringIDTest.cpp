#include "Common/Strings/KVStringID.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "Common/Strings/KVStringIDs.h"
#include "Common/Strings/KVStringResourceMgr.h"

namespace {

struct IdentifierCase {
    const KVStringID* id;
    const char* listName;
    int index;
};

void PrintTo(const IdentifierCase& c, std::ostream* os) {
    *os << c.listName << "[" << c.index << "]";
}

class KVStringIDTables : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(KVStringIDTables, IndexIsThePositionInItsTable) {
    EXPECT_EQ(GetParam().listName, GetParam().id->GetListName());
    EXPECT_EQ(GetParam().index, GetParam().id->GetIndex());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, KVStringIDTables,
    ::testing::Values(IdentifierCase{&KVStrings::Korvel::kUndoWord, "Korvel", 0},
                      IdentifierCase{&KVStrings::Korvel::kKorvel559, "Korvel", 559},
                      IdentifierCase{&KVStrings::Additional::kAdditional000, "Additional Strings", 0},
                      IdentifierCase{&KVStrings::Additional::kCLocaleName, "Additional Strings", 422},
                      IdentifierCase{&KVStrings::Additional::kAdditional445, "Additional Strings", 445},
                      IdentifierCase{&KVStrings::Core::kStyleBold, "Core", 1},
                      IdentifierCase{&KVStrings::Core::kStyleAllCaps, "Core", 8},
                      IdentifierCase{&KVStrings::Core::kStyleSubscript, "Core", 12},
                      IdentifierCase{&KVStrings::Core::kCore111, "Core", 111}));

std::string ReadResource(const std::string& name) {
    std::ifstream in(std::string(KORVEL_SOURCE_DIR) + "/resources/Data/Resources/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ResourceFileCase {
    const char* fileName;
    const char* listName;
    int count;
};

void PrintTo(const ResourceFileCase& c, std::ostream* os) {
    *os << c.fileName;
}

class KVStringIDResourceFiles : public ::testing::TestWithParam<ResourceFileCase> {};

// Each list's string file holds exactly one text for every identifier of its table.
TEST_P(KVStringIDResourceFiles, HoldOneTextPerIdentifier) {
    KVStringResourceMgr mgr{KVStringResourceMgr::EmptyTag{}};
    mgr.LoadStringText(ReadResource(GetParam().fileName));
    ASSERT_EQ(1u, mgr.GetListCount());
    EXPECT_EQ(GetParam().listName, mgr.GetList(0).GetName());
    EXPECT_EQ(static_cast<std::size_t>(GetParam().count), mgr.GetList(0).GetStrings().size());
}

INSTANTIATE_TEST_SUITE_P(Files, KVStringIDResourceFiles,
                         ::testing::Values(ResourceFileCase{"Korvel.txt", "Korvel",
                                                            KVStrings::Korvel::kCount},
                                           ResourceFileCase{"AdditionalStrings.txt", "Additional Strings",
                                                            KVStrings::Additional::kCount},
                                           ResourceFileCase{"Core.txt", "Core", KVStrings::Core::kCount}));

TEST(KVStringIDResourceFiles, QuotedEntriesHoldTheirTexts) {
    KVStringResourceMgr mgr{KVStringResourceMgr::EmptyTag{}};
    mgr.LoadStringText(ReadResource("Korvel.txt"));
    mgr.LoadStringText(ReadResource("AdditionalStrings.txt"));
    mgr.LoadStringText(ReadResource("Core.txt"));
    EXPECT_EQ("en_US.UTF-8", mgr.GetString(KVStrings::Additional::kCLocaleName));
    EXPECT_EQ("Bold", mgr.GetString(KVStrings::Core::kStyleBold));
    EXPECT_EQ("Italic", mgr.GetString(KVStrings::Core::kStyleItalic));
    EXPECT_EQ("Underline", mgr.GetString(KVStrings::Core::kStyleUnderline));
    EXPECT_EQ("Undo", mgr.GetString(KVStrings::Korvel::kUndoWord));
    // The question before unlocking all pages is a text of its own, not the writing progress.
    EXPECT_EQ("Unlock all pages? This cannot be undone.",
              mgr.GetString(KVStrings::Korvel::kUnlockAllPagesQuestion));
    // The dual-dialogue refusals are messages 2 and 3 of the list, where the undo menu's fallback
    // titles once stood (a refusal read "Can't Undo").
    EXPECT_EQ(2, KVStrings::Korvel::kDualDialogueNotACueAlert.GetIndex());
    EXPECT_EQ(3, KVStrings::Korvel::kDualDialogueNoSecondSpeechAlert.GetIndex());
    EXPECT_EQ(0u, mgr.GetString(KVStrings::Korvel::kDualDialogueNotACueAlert).find("Dual dialogue"));
    EXPECT_EQ(0u, mgr.GetString(KVStrings::Korvel::kDualDialogueNoSecondSpeechAlert).find("Dual dialogue"));
    EXPECT_EQ("Can't Undo", mgr.GetString(KVStrings::Korvel::kCantUndoTitle));
    EXPECT_EQ("Can't Redo", mgr.GetString(KVStrings::Korvel::kCantRedoTitle));
    // The scene placard's texts: the label for no scene, and the prefix of a scene number (its
    // space kept).
    EXPECT_EQ("No Scene", mgr.GetString(KVStrings::Korvel::kNoScenePlacard));
    EXPECT_EQ("Scene ", mgr.GetString(KVStrings::Korvel::kScenePlacardPrefix));
    // The descriptions of the print jobs, shown after "Printing" in their progress.
    EXPECT_EQ("Script", mgr.GetString(KVStrings::Korvel::kPrintScriptDescription));
    EXPECT_EQ("Document", mgr.GetString(KVStrings::Korvel::kPrintTextDescription));
    EXPECT_EQ("Index Cards", mgr.GetString(KVStrings::Korvel::kPrintCardsDescription));
    // A text not written yet holds its identifier's name.
    EXPECT_EQ("kCore000", mgr.GetString(KVStrings::Core::kCore000));
}

// Every identifier of the three tables, with its name as the table spells it.
struct NamedIdentifier {
    const KVStringID* id;
    const char* name;
};

#define KV_STRING_ID(name) NamedIdentifier{&KVStrings::Korvel::name, #name},
const NamedIdentifier kKorvelIdentifiers[] = {
#include "Common/Strings/KVStringIDsKorvel.inc"
};
#undef KV_STRING_ID
#define KV_STRING_ID(name) NamedIdentifier{&KVStrings::Additional::name, #name},
const NamedIdentifier kAdditionalIdentifiers[] = {
#include "Common/Strings/KVStringIDsAdditional.inc"
};
#undef KV_STRING_ID
#define KV_STRING_ID(name) NamedIdentifier{&KVStrings::Core::name, #name},
const NamedIdentifier kCoreIdentifiers[] = {
#include "Common/Strings/KVStringIDsCore.inc"
};
#undef KV_STRING_ID

// An identifier named after its position only ("kKorvel012") stands for a text nobody shows.
bool IsPositionalName(const std::string& name) {
    static const std::regex positional("k(Korvel|Additional|Core)[0-9]{3}");
    return std::regex_match(name, positional);
}

// A text that is an identifier's name, such as a placeholder left in the file.
bool LooksLikeIdentifier(const std::string& text) {
    static const std::regex identifier("k[A-Z][A-Za-z0-9_]*");
    return std::regex_match(text, identifier);
}

// The keys of another desktop, where a Linux desktop names Ctrl and Alt.
bool NamesForeignKeys(const std::string& text) {
    static const std::regex keys(
        "\\b(Command|Cmd|Option|Opt)( key|-click| click|-[A-Za-z0-9]|\\+)|\\bCmd\\b|⌘|⌥");
    return std::regex_search(text, keys);
}

TEST(KVStringIDResourceFiles, EveryNamedIdentifierHasARealText) {
    KVStringResourceMgr mgr{KVStringResourceMgr::EmptyTag{}};
    mgr.LoadStringText(ReadResource("Korvel.txt"));
    mgr.LoadStringText(ReadResource("AdditionalStrings.txt"));
    mgr.LoadStringText(ReadResource("Core.txt"));
    std::vector<NamedIdentifier> all(std::begin(kKorvelIdentifiers), std::end(kKorvelIdentifiers));
    all.insert(all.end(), std::begin(kAdditionalIdentifiers), std::end(kAdditionalIdentifiers));
    all.insert(all.end(), std::begin(kCoreIdentifiers), std::end(kCoreIdentifiers));
    ASSERT_EQ(static_cast<std::size_t>(KVStrings::Korvel::kCount + KVStrings::Additional::kCount +
                                       KVStrings::Core::kCount),
              all.size());
    std::size_t named = 0;
    for (const NamedIdentifier& entry : all) {
        const std::string text = mgr.GetString(*entry.id);
        SCOPED_TRACE(std::string(entry.name) + " = \"" + text + "\"");
        EXPECT_FALSE(NamesForeignKeys(text));
        if (IsPositionalName(entry.name)) {
            // Nothing shows it: the file keeps the placeholder, or a text for a feature to come.
            continue;
        }
        ++named;
        EXPECT_FALSE(text.empty());
        EXPECT_FALSE(LooksLikeIdentifier(text));
        EXPECT_EQ(std::string::npos, text.find(entry.name));
    }
    EXPECT_GT(named, 100u);
}

// The texts of the platform's numeric string resources: none empty, none an identifier's name,
// none naming another desktop's keys.
TEST(KVStringIDResourceFiles, NumericResourcesHoldRealTexts) {
    std::ifstream in(std::string(KORVEL_SOURCE_DIR) + "/resources/StringTables/Localizable.plist",
                     std::ios::binary);
    const std::string plist((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex entry("<key>([^<]*)</key>\\s*<string>([^<]*)</string>");
    std::size_t count = 0;
    for (auto it = std::sregex_iterator(plist.begin(), plist.end(), entry); it != std::sregex_iterator();
         ++it) {
        const std::string key = (*it)[1];
        const std::string text = (*it)[2];
        SCOPED_TRACE(key + " = \"" + text + "\"");
        ++count;
        EXPECT_FALSE(text.empty());
        EXPECT_FALSE(LooksLikeIdentifier(text));
        EXPECT_FALSE(NamesForeignKeys(text));
    }
    EXPECT_GT(count, 20u);
}

TEST(KVStringIDResourceFiles, ForeignKeyNamesAreRecognised) {
    for (const char* text : {"Command-click a word", "Hold Option-Shift", "Press Cmd+S", "⌘S", "⌥-drag",
                             "the Option key", "Command+P"})
        EXPECT_TRUE(NamesForeignKeys(text)) << text;
    for (const char* text :
         {"Ctrl+click a word", "Options >>", "Change Element command", "Alt shows the macros"})
        EXPECT_FALSE(NamesForeignKeys(text)) << text;
}

}  // namespace
