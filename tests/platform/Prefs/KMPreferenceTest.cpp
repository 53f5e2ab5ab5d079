/*
 * Checks how preference values of each kind are written to an INI settings file and read back. The
 * fixture gives each test a temporary home and installs a factory for a settings file in it, so
 * separate KVPreferences objects in a test share their values. Getters fill a variable the caller
 * has preset, and leaving it untouched is how they answer a missing or unsuitable value. Colours
 * and rectangles are built on dictionaries, so their tests look at both forms. The last tests
 * cover listing keys by prefix and the encoding that lets a key hold any character.
 */
#include "platform/Prefs/KMPreference.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectorySpec.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Prefs/KMSettingsFile.h"
#include "tests/platform/KMTestUserHome.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Every test works on a settings file of its own and keeps the user's home out of reach: the
// default settings file is looked for in a home of the test's own.
class KMPreferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::InstallFileSystem();
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(SettingsFile()));
    }
    // Runs before the members are destroyed, so the factory is dropped while the folder of its
    // settings file still exists.
    void TearDown() override { KVPreferencesFactory::Reset(); }

    std::string SettingsFile() const { return mHome.File("settings.ini"); }

    // Must stay ahead of mUserHome, which is built from its path. Destruction runs the other way,
    // so the environment is restored before the folder is removed.
    kvtest::TempDir mHome;
    kvtest::ScopedUserHome mUserHome{mHome.Path()};
};

TEST_F(KMPreferenceTest, GetterOfAnAbsentKeyKeepsThePreset) {
    KVPreferences prefs;
    // Both values are tried, since a getter that wrote a fixed default would go unnoticed with one
    // of them.
    bool presetTrue = true, presetFalse = false;
    std::int32_t i = 42;
    std::string s = "preset";
    KVGenericRect<int> r(1, 2, 3, 4);
    KVPreferenceDictionary d{{"k", "v"}};
    KVColor c(1, 2, 3);
    prefs.GetColor("absent", c);
    EXPECT_EQ(KVColor(1, 2, 3), c);
    std::uint64_t u = 9;
    prefs.GetBool("absent", presetTrue);
    prefs.GetBool("absent", presetFalse);
    prefs.GetInt("absent", i);
    prefs.GetString("absent", s);
    prefs.GetRect("absent", r);
    prefs.GetDictionary("absent", d);
    prefs.GetUInt64("absent", u);
    EXPECT_TRUE(presetTrue);
    EXPECT_FALSE(presetFalse);
    EXPECT_EQ(42, i);
    EXPECT_EQ("preset", s);
    EXPECT_EQ(KVGenericRect<int>(1, 2, 3, 4), r);
    EXPECT_EQ((KVPreferenceDictionary{{"k", "v"}}), d);
    EXPECT_EQ(9u, u);
    EXPECT_FALSE(prefs.HasValue("absent"));
}

TEST_F(KMPreferenceTest, GetterOfAMistypedKeyKeepsThePreset) {
    KVPreferences prefs;
    prefs.SetInt("an int", 1);
    prefs.SetString("a string", "true");
    prefs.SetBool("a bool", true);
    bool b = false;
    std::int32_t i = 42;
    std::string s = "preset";
    // The stored kind decides, not whether the text could be converted: neither the number 1 nor
    // the string "true" is accepted as a bool.
    prefs.GetBool("an int", b);
    prefs.GetBool("a string", b);
    prefs.GetInt("a bool", i);
    prefs.GetInt("a string", i);
    prefs.GetString("an int", s);
    EXPECT_FALSE(b);
    EXPECT_EQ(42, i);
    EXPECT_EQ("preset", s);
    KVColor c(1, 2, 3);
    // A colour is read from a dictionary, so a plain string leaves the preset as well.
    prefs.GetColor("a string", c);
    EXPECT_EQ(KVColor(1, 2, 3), c);
}

TEST_F(KMPreferenceTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheValuesKept) {
    // A failed write of the settings file used to go unnoticed, and later to throw out of every
    // setter, which stopped the program at its start.
    std::ofstream(mHome.File("plain")) << "not a folder";
    int told = 0;
    // The reporter is shared by the whole process, so the previous one is kept and put back at the
    // end of the test.
    const KMSettingsFile::Reporter previous =
        KMSettingsFile::SetReporter([&](const std::string&, const std::string&) { ++told; });
    // "plain" is a regular file, so no folder of that name can be made and settings.ini below it
    // cannot be written.
    KMPreference prefs(KMPreferencesFactory::OpenSettings(mHome.File("plain/settings.ini")));
    EXPECT_NO_THROW(prefs.SetString("a string", "text"));
    std::string value;
    prefs.GetString("a string", value);
    EXPECT_EQ(value, "text");
    EXPECT_TRUE(prefs.HasValue("a string"));
    EXPECT_NO_THROW(prefs.RemoveValue("a string"));
    EXPECT_FALSE(prefs.HasValue("a string"));
    // Both the set and the removal change a file that cannot be written, yet the failure is
    // reported only once.
    EXPECT_EQ(told, 1);
    KMSettingsFile::SetReporter(previous);
}

TEST_F(KMPreferenceTest, AValueSetThroughOneObjectIsReadByANewObject) {
    KVPreferences().SetInt("Backup Maximum Files", 7);
    std::int32_t value = 0;
    KVPreferences().GetInt("Backup Maximum Files", value);
    EXPECT_EQ(7, value);
    // and by another settings object on the same file, as a later run would
    QSettings later(QString::fromStdString(SettingsFile()), QSettings::IniFormat);
    // The value lies in a group named after its kind, "Int", followed by the key. INI files keep
    // no types, so a fresh QSettings reads it as the text "7".
    EXPECT_EQ(QStringLiteral("7"), later.value("Int/Backup Maximum Files").toString());
}

TEST_F(KMPreferenceTest, ValuesRoundTripThroughTheFile) {
    KVPreferences prefs;
    prefs.SetBool("b", false);
    // The smallest 32-bit value, written as a subtraction because 2147483648 alone does not fit an
    // int.
    prefs.SetInt("i", -2147483647 - 1);
    // Holds characters with a meaning of their own in Qt's INI files, such as the comma that
    // separates list items, and a two-byte UTF-8 letter.
    prefs.SetString("s", "caf\xC3\xA9, @home / 1,5");
    // The largest unsigned 64-bit value, which would be lost if it passed through a signed type.
    prefs.SetUInt64("u", 18446744073709551615ull);
    prefs.SetDictionary("d", {{"one", "1"}, {"two", "zwei"}});

    KVPreferences other;
    // Each variable starts with something other than the expected result, so a getter that does
    // nothing fails the checks.
    bool b = true;
    std::int32_t i = 0;
    std::string s;
    std::uint64_t u = 0;
    KVPreferenceDictionary d;
    other.GetBool("b", b);
    other.GetInt("i", i);
    other.GetString("s", s);
    other.GetUInt64("u", u);
    other.GetDictionary("d", d);
    EXPECT_FALSE(b);
    EXPECT_EQ(-2147483647 - 1, i);
    EXPECT_EQ("caf\xC3\xA9, @home / 1,5", s);
    EXPECT_EQ(18446744073709551615ull, u);
    EXPECT_EQ((KVPreferenceDictionary{{"one", "1"}, {"two", "zwei"}}), d);
}

TEST_F(KMPreferenceTest, KeysWithSlashesStayOneKey) {
    KVPreferences prefs;
    prefs.SetBool("Show Export To PDF/X", true);
    // This key is the other one up to its slash. QSettings takes a slash as a group separator, so
    // unencoded keys would nest, and removing one could touch the other.
    prefs.SetBool("Show Export To PDF", false);
    bool slash = false;
    prefs.GetBool("Show Export To PDF/X", slash);
    EXPECT_TRUE(slash);
    prefs.RemoveValue("Show Export To PDF/X");
    EXPECT_FALSE(prefs.HasValue("Show Export To PDF/X"));
    EXPECT_TRUE(prefs.HasValue("Show Export To PDF"));
}

TEST_F(KMPreferenceTest, RemoveValueThenHasValueAnswersFalse) {
    KVPreferences prefs;
    prefs.SetBool("Ruler Shown", true);
    EXPECT_TRUE(prefs.HasValue("Ruler Shown"));
    prefs.RemoveValue("Ruler Shown");
    EXPECT_FALSE(prefs.HasValue("Ruler Shown"));
    // A new object must not find the value either, so the removal is not just remembered by the
    // object that made it.
    EXPECT_FALSE(KVPreferences().HasValue("Ruler Shown"));
}

TEST_F(KMPreferenceTest, SettingAnotherKindReplacesTheValue) {
    KVPreferences prefs;
    prefs.SetInt("k", 3);
    prefs.SetBool("k", true);
    std::int32_t i = -1;
    // The old 3 is gone once the bool is set, so i keeps its preset -1. A key holds one kind at a
    // time, and a single RemoveValue then leaves nothing behind.
    prefs.GetInt("k", i);
    EXPECT_EQ(-1, i);
    prefs.RemoveValue("k");
    EXPECT_FALSE(prefs.HasValue("k"));
}

TEST_F(KMPreferenceTest, ColourIsStoredAsARedGreenBlueDictionary) {
    KVPreferences prefs;
    prefs.SetColor("Scene Colour", KVColor(0xFFFF, 0x7E7E, 0x7979));
    KVPreferenceDictionary d;
    prefs.GetDictionary("Scene Colour", d);
    // Components are stored as decimal text of their 16-bit values: 0x7E7E is 32382 and 0x7979 is
    // 31097.
    EXPECT_EQ((KVPreferenceDictionary{{"red", "65535"}, {"green", "32382"}, {"blue", "31097"}}), d);
    KVColor c;
    prefs.GetColor("Scene Colour", c);
    EXPECT_EQ(KVColor(0xFFFF, 0x7E7E, 0x7979), c);

    prefs.SetDictionary("Partial", {{"red", "1"}, {"green", "2"}});  // no "blue"
    KVColor preset(4, 5, 6);
    // A colour is taken whole or not at all: red 1 and green 2 are present, but without blue the
    // preset 4, 5, 6 stays.
    prefs.GetColor("Partial", preset);
    EXPECT_EQ(KVColor(4, 5, 6), preset);
}

TEST_F(KMPreferenceTest, RectIsStoredAsAPositionAndSizeDictionary) {
    KVPreferences prefs;
    prefs.SetRect("Window", KVGenericRect<int>(100, 50, 600, 400));
    KVPreferenceDictionary d;
    prefs.GetDictionary("Window", d);
    EXPECT_EQ((KVPreferenceDictionary{
                  {"X Position", "100"}, {"Y Position", "50"}, {"Width", "600"}, {"Height", "400"}}),
              d);
    KVGenericRect<int> r;
    prefs.GetRect("Window", r);
    EXPECT_EQ(KVGenericRect<int>(100, 50, 600, 400), r);

    // "4x" is not a number throughout, so the rectangle is refused as a whole and the three good
    // entries are not applied either.
    prefs.SetDictionary("Bad", {{"X Position", "1"}, {"Y Position", "2"}, {"Width", "3"}, {"Height", "4x"}});
    KVGenericRect<int> preset(9, 9, 9, 9);
    prefs.GetRect("Bad", preset);
    EXPECT_EQ(KVGenericRect<int>(9, 9, 9, 9), preset);
}

TEST_F(KMPreferenceTest, WindowFrameRoundTrips) {
    KVPreferences prefs;
    prefs.SetWindowFrame("Frame", KVGenericRect<int>(10, 20, 300, 200));
    KVGenericRect<int> frame;
    prefs.GetWindowFrame("Frame", frame);
    EXPECT_EQ(KVGenericRect<int>(10, 20, 300, 200), frame);
}

TEST_F(KMPreferenceTest, FoldersAndExistingFilesAreStoredAsPaths) {
    KVPreferences prefs;
    // The path carries a trailing slash because the folder read back is expected to end with one.
    const std::string folder = mHome.Path().string() + "/";
    prefs.SetDirectorySpec("Backup Directory", KVDirectoryFactory::GetDirectorySpec(folder));
    KVDirectorySpec readFolder;
    prefs.GetDirectorySpec("Backup Directory", readFolder);
    EXPECT_EQ(folder, readFolder.GetPath());

    const std::string file = mHome.File("template.kvxt");
    // The file has to exist before it is stored: SetFileSpec writes no value for a missing file,
    // as the last check of this test shows.
    std::ofstream(file) << "x";
    prefs.SetFileSpec("Default Template", KVFileSpec(file));
    KVFileSpec readFile;
    prefs.GetFileSpec("Default Template", readFile);
    EXPECT_EQ(file, readFile.GetPath());

    prefs.SetFileSpec("Missing", KVFileSpec(mHome.File("missing.kvxt")));
    EXPECT_FALSE(prefs.HasValue("Missing"));
}

TEST_F(KMPreferenceTest, DefaultFactoryWritesTheUsersKorvelSettingsFile) {
    // Built without a file name, so it uses the default settings file. That one is found through
    // XDG_CONFIG_HOME, which mUserHome points at the "config" folder of the test's home.
    KMPreferencesFactory factory;
    EXPECT_EQ("Korvel", factory.GetDomain());
    factory.CreatePreference()->SetBool("Snap To Grid", true);
    EXPECT_TRUE(std::filesystem::exists(mHome.Path() / "config" / "Korvel" / "Korvel.ini"));
}

}  // namespace

namespace {

TEST_F(KMPreferenceTest, TheKeysWithAPrefixAreListedOnceWhateverTheirKindAndCharacters) {
    {
        KVPreferences prefs;
        prefs.SetString("Item2", "b");
        prefs.SetBool("Item1", true);
        prefs.SetInt("Item/3%", 3);
        prefs.SetDictionary("Item\\4", {{"k", "v"}});
        prefs.SetString("Other", "x");
        prefs.SetString("Ite", "x");
    }
    const KVPreferences prefs;
    // The keys come back decoded and in byte order: "/" sorts before the digits and the backslash
    // after them. "Ite" is left out because it is shorter than the prefix.
    EXPECT_EQ(prefs.GetKeysWithPrefix("Item"),
              (std::vector<std::string>{"Item/3%", "Item1", "Item2", "Item\\4"}));
    // The slash in a prefix is compared as an ordinary character of the key, not as a group
    // separator.
    EXPECT_EQ(prefs.GetKeysWithPrefix("Item/"), std::vector<std::string>{"Item/3%"});
    EXPECT_TRUE(prefs.GetKeysWithPrefix("None").empty());
    EXPECT_EQ(prefs.GetKeysWithPrefix("").size(), 6u);
    // Listed keys are in the form the other methods take, so they can be passed straight back.
    for (const std::string& key : prefs.GetKeysWithPrefix("Item")) EXPECT_TRUE(prefs.HasValue(key)) << key;
}

// The samples include keys that already look encoded: "%2F" must come back as those three
// characters and not as a slash, which requires the percent sign itself to survive the round trip.
TEST(KMPreferenceKeyTest, DecodingUndoesTheEncodingOfAKey) {
    for (const std::string key : {"plain", "a/b", "100%", "%2F", "back\\slash", "%", "/%/", ""})
        EXPECT_EQ(KMPreference::DecodeKey(KMPreference::EncodeKey(key)), key);
}

}  // namespace
