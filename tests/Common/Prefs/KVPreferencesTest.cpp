#include "Common/Prefs/KVPreferences.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferencesFactory.h"

namespace {

// An in-memory preference store that keeps typed values in a map shared by every store the fake
// factory makes, so values set through one KVPreferences object are seen by another.
class FakePreferenceImp : public KVPreferenceImp {
public:
    using Value = std::variant<bool, std::int32_t, std::string, KVGenericRect<int>, KVPreferenceDictionary,
                               std::uint64_t>;
    using Map = std::map<std::string, Value>;

    explicit FakePreferenceImp(std::shared_ptr<Map> values) : mValues(std::move(values)) {}

    void GetDirectorySpec(const std::string&, KVDirectorySpec&) const override {}
    void GetFileSpec(const std::string&, KVFileSpec&) const override {}
    void GetBool(const std::string& key, bool& out) const override { Get(key, out); }
    void GetColor(const std::string&, KVColor&) const override {}
    void GetRect(const std::string& key, KVGenericRect<int>& out) const override { Get(key, out); }
    void GetInt(const std::string& key, std::int32_t& out) const override { Get(key, out); }
    void GetString(const std::string& key, std::string& out) const override { Get(key, out); }
    void GetDictionary(const std::string& key, KVPreferenceDictionary& out) const override { Get(key, out); }
    void GetUInt64(const std::string& key, std::uint64_t& out) const override { Get(key, out); }
    void GetWindowFrame(const std::string&, KVGenericRect<int>&) const override {}
    bool HasValue(const std::string& key) const override { return mValues->count(key) != 0; }

    void SetString(const std::string& key, const std::string& value) override { (*mValues)[key] = value; }
    void SetDirectorySpec(const std::string&, const KVDirectorySpec&) override {}
    void SetFileSpec(const std::string&, const KVFileSpec&) override {}
    void SetBool(const std::string& key, bool value) override { (*mValues)[key] = value; }
    void SetColor(const std::string&, const KVColor&) override {}
    void SetRect(const std::string& key, const KVGenericRect<int>& value) override {
        (*mValues)[key] = value;
    }
    void SetInt(const std::string& key, std::int32_t value) override { (*mValues)[key] = value; }
    void SetDictionary(const std::string& key, const KVPreferenceDictionary& value) override {
        (*mValues)[key] = value;
    }
    void SetUInt64(const std::string& key, std::uint64_t value) override { (*mValues)[key] = value; }
    void SetWindowFrame(const std::string&, const KVGenericRect<int>&) override {}
    void RemoveValue(const std::string& key) override { mValues->erase(key); }

private:
    template <class T>
    void Get(const std::string& key, T& out) const {
        auto it = mValues->find(key);
        if (it == mValues->end()) return;
        if (const T* value = std::get_if<T>(&it->second)) out = *value;
    }

    std::shared_ptr<Map> mValues;
};

class FakePreferencesFactory : public KVPreferencesFactory {
public:
    std::unique_ptr<KVPreferenceImp> CreatePreference() const override {
        ++mCreated;
        return std::make_unique<FakePreferenceImp>(mValues);
    }
    std::string GetDomain() const override { return "test.domain"; }

    std::shared_ptr<FakePreferenceImp::Map> mValues = std::make_shared<FakePreferenceImp::Map>();
    mutable int mCreated = 0;
};

class KVPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto factory = std::make_unique<FakePreferencesFactory>();
        mFactory = factory.get();
        KVPreferencesFactory::SetInstance(std::move(factory));
    }
    void TearDown() override { KVPreferencesFactory::Reset(); }

    FakePreferencesFactory* mFactory = nullptr;
};

TEST_F(KVPreferencesTest, EachObjectAsksTheFactoryForAStoreAndCopiesShareIt) {
    KVPreferences first;
    KVPreferences copy = first;
    EXPECT_EQ(1, mFactory->mCreated);
    KVPreferences second;
    EXPECT_EQ(2, mFactory->mCreated);
}

TEST_F(KVPreferencesTest, GetBoolOfAnUnsetKeyKeepsThePreset) {
    KVPreferences prefs;
    bool presetTrue = true;
    bool presetFalse = false;
    prefs.GetBool("Never Set", presetTrue);
    prefs.GetBool("Never Set", presetFalse);
    EXPECT_TRUE(presetTrue);
    EXPECT_FALSE(presetFalse);
}

TEST_F(KVPreferencesTest, AValueSetThroughOneObjectIsReadByANewOne) {
    KVPreferences().SetInt(KVPreferenceNames::kBackupMaximumFiles, 7);
    std::int32_t value = 0;
    KVPreferences().GetInt(KVPreferenceNames::kBackupMaximumFiles, value);
    EXPECT_EQ(7, value);
}

TEST_F(KVPreferencesTest, AnInstalledSwitchIsStoredAndReadBackOverItsFallback) {
    EXPECT_TRUE(KVPreferences::TryOpen().has_value());
    EXPECT_TRUE(KVPreferences::GetInstalledBool("Never Set", true));
    EXPECT_FALSE(KVPreferences::GetInstalledBool("Never Set", false));
    KVPreferences::SetInstalledBool("Switch", false);
    EXPECT_FALSE(KVPreferences::GetInstalledBool("Switch", true));
}

TEST_F(KVPreferencesTest, SettersAndGettersForwardEveryKind) {
    KVPreferences prefs;
    prefs.SetString("s", "text");
    prefs.SetBool("b", true);
    prefs.SetRect("r", KVGenericRect<int>(1, 2, 3, 4));
    prefs.SetDictionary("d", {{"k", "v"}});
    prefs.SetUInt64("u", 0x0102030405060708ull);

    std::string s;
    bool b = false;
    KVGenericRect<int> r;
    KVPreferenceDictionary d;
    std::uint64_t u = 0;
    prefs.GetString("s", s);
    prefs.GetBool("b", b);
    prefs.GetRect("r", r);
    prefs.GetDictionary("d", d);
    prefs.GetUInt64("u", u);
    EXPECT_EQ("text", s);
    EXPECT_TRUE(b);
    EXPECT_EQ(KVGenericRect<int>(1, 2, 3, 4), r);
    EXPECT_EQ((KVPreferenceDictionary{{"k", "v"}}), d);
    EXPECT_EQ(0x0102030405060708ull, u);
}

TEST_F(KVPreferencesTest, SetStringTakesCText) {
    KVPreferences prefs;
    prefs.SetString("c", static_cast<const char*>("plain"));
    prefs.SetString("null", static_cast<const char*>(nullptr));
    std::string c, null = "preset";
    prefs.GetString("c", c);
    prefs.GetString("null", null);
    EXPECT_EQ("plain", c);
    EXPECT_EQ("", null);
}

TEST_F(KVPreferencesTest, RemoveValueThenHasValueAnswersFalse) {
    KVPreferences prefs;
    prefs.SetBool(KVPreferenceNames::kRulerShown, true);
    EXPECT_TRUE(prefs.HasValue(KVPreferenceNames::kRulerShown));
    prefs.RemoveValue(KVPreferenceNames::kRulerShown);
    EXPECT_FALSE(prefs.HasValue(KVPreferenceNames::kRulerShown));
}

TEST(KVPreferenceNames, SharedKeysAreTheSystemsTexts) {
    EXPECT_EQ("Default Template", KVPreferenceNames::kDefaultTemplate);
    EXPECT_EQ("Backup Directory", KVPreferenceNames::kBackupDirectory);
    EXPECT_EQ("Backup Active", KVPreferenceNames::kBackupActive);
    EXPECT_EQ("Backup Maximum Files", KVPreferenceNames::kBackupMaximumFiles);
    EXPECT_EQ("Ruler Shown", KVPreferenceNames::kRulerShown);
    EXPECT_EQ("Alts Shown", KVPreferenceNames::kAltsShown);
    EXPECT_EQ("DoNotShowWhatsNewDialog", KVPreferenceNames::kDoNotShowWhatsNewDialog);
    EXPECT_EQ("Show Two Pages Preview", KVPreferenceNames::kShowTwoPagesPreview);
    EXPECT_EQ("Snap To Grid", KVPreferenceNames::kSnapToGrid);
    EXPECT_EQ("ScenesTabHideCastList", KVPreferenceNames::kScenesTabHideCastList);
    EXPECT_EQ("Documents Folder", KVPreferenceNames::kDocumentsFolder);
}

TEST(KVPreferencesNoFactory, ConstructionThrowsWhenNoFactoryIsInstalled) {
    KVPreferencesFactory::Reset();
    EXPECT_THROW(KVPreferences(), KVException);
}

TEST(KVPreferencesNoFactory, WithoutAFactoryNothingOpensASwitchReadsItsFallbackAndAStoreIsDropped) {
    KVPreferencesFactory::Reset();
    EXPECT_FALSE(KVPreferences::TryOpen().has_value());
    EXPECT_TRUE(KVPreferences::GetInstalledBool("Switch", true));
    EXPECT_FALSE(KVPreferences::GetInstalledBool("Switch", false));
    EXPECT_NO_THROW(KVPreferences::SetInstalledBool("Switch", true));
}

}  // namespace
