// Export formats are skipped without extension or description; the export notice is asked for
// once per format name.
#include "Common/Document/KVSaveAsFormat.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVNullSaveAsFormat.h"
#include "Common/Document/KVSaveAsFormatPrompt.h"
#include "Common/Document/KVSaveAsFormatPromptFactory.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Prefs/KVPreferenceImp.h"
#include "Common/Prefs/KVPreferencesFactory.h"

namespace {

// The formats under test never touch the document; they only pass it on.
KVDocument& SomeDocument() {
    alignas(std::max_align_t) static unsigned char storage[64];
    return *reinterpret_cast<KVDocument*>(storage);
}

class RecordingFormat : public KVSaveAsFormatImp {
public:
    RecordingFormat(std::string extension, std::string description, std::vector<bool>* saves)
        : mExtension(std::move(extension)), mDescription(std::move(description)), mSaves(saves) {}
    std::string GetExtension() const override { return mExtension; }
    std::string GetDescription() const override { return mDescription; }
    void Save(KVDocument& document, const KVFileSpec&, bool flag) override {
        EXPECT_EQ(&SomeDocument(), &document);
        mSaves->push_back(flag);
    }

private:
    std::string mExtension;
    std::string mDescription;
    std::vector<bool>* mSaves;
};

// A preference store that keeps booleans only.
class BoolPreferences : public KVPreferenceImp {
public:
    explicit BoolPreferences(std::map<std::string, bool>& values) : mValues(values) {}
    void GetBool(const std::string& key, bool& out) const override {
        if (auto it = mValues.find(key); it != mValues.end()) out = it->second;
    }
    void SetBool(const std::string& key, bool value) override { mValues[key] = value; }
    bool HasValue(const std::string& key) const override { return mValues.count(key) != 0; }

    void GetDirectorySpec(const std::string&, KVDirectorySpec&) const override {}
    void GetFileSpec(const std::string&, KVFileSpec&) const override {}
    void GetColor(const std::string&, KVColor&) const override {}
    void GetRect(const std::string&, KVGenericRect<int>&) const override {}
    void GetInt(const std::string&, std::int32_t&) const override {}
    void GetString(const std::string&, std::string&) const override {}
    void GetDictionary(const std::string&, KVPreferenceDictionary&) const override {}
    void GetUInt64(const std::string&, std::uint64_t&) const override {}
    void GetWindowFrame(const std::string&, KVGenericRect<int>&) const override {}
    void SetString(const std::string&, const std::string&) override {}
    void SetDirectorySpec(const std::string&, const KVDirectorySpec&) override {}
    void SetFileSpec(const std::string&, const KVFileSpec&) override {}
    void SetColor(const std::string&, const KVColor&) override {}
    void SetRect(const std::string&, const KVGenericRect<int>&) override {}
    void SetInt(const std::string&, std::int32_t) override {}
    void SetDictionary(const std::string&, const KVPreferenceDictionary&) override {}
    void SetUInt64(const std::string&, std::uint64_t) override {}
    void SetWindowFrame(const std::string&, const KVGenericRect<int>&) override {}
    void RemoveValue(const std::string& key) override { mValues.erase(key); }

private:
    std::map<std::string, bool>& mValues;
};

class BoolPreferencesFactory : public KVPreferencesFactory {
public:
    explicit BoolPreferencesFactory(std::map<std::string, bool>& values) : mValues(values) {}
    std::unique_ptr<KVPreferenceImp> CreatePreference() const override {
        return std::make_unique<BoolPreferences>(mValues);
    }
    std::string GetDomain() const override { return "test"; }

private:
    std::map<std::string, bool>& mValues;
};

// A notice that logs its showing and answers the configured "don't show again".
class RecordingPrompt : public KVSaveAsFormatPrompt {
public:
    RecordingPrompt(std::vector<std::string>& log, bool dontShowAgain)
        : mLog(log), mDontShowAgain(dontShowAgain) {}
    void Show() override { mLog.push_back("show"); }
    bool GetDontShowAgain() const override { return mDontShowAgain; }

private:
    std::vector<std::string>& mLog;
    bool mDontShowAgain;
};

class RecordingPromptFactory : public KVSaveAsFormatPromptFactory {
public:
    RecordingPromptFactory(std::vector<std::string>& log, bool dontShowAgain)
        : mLog(log), mDontShowAgain(dontShowAgain) {}
    std::unique_ptr<KVSaveAsFormatPrompt> CreatePrompt(const std::string& formatName) override {
        mLog.push_back("prompt " + formatName);
        return std::make_unique<RecordingPrompt>(mLog, mDontShowAgain);
    }

private:
    std::vector<std::string>& mLog;
    bool mDontShowAgain;
};

class KVSaveAsFormatPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVPreferencesFactory::SetInstance(std::make_unique<BoolPreferencesFactory>(prefs));
    }
    void TearDown() override {
        KVPreferencesFactory::Reset();
        KVSaveAsFormatPromptFactory::Reset();
    }

    std::map<std::string, bool> prefs;
    std::vector<std::string> log;
};

}  // namespace

TEST(KVSaveAsFormat, SavesOnlyWithBothExtensionAndDescription) {
    struct Case {
        const char* extension;
        const char* description;
        bool saved;
    };
    const Case cases[] = {
        {"txt", "Plain Text", true},
        {"txt", "", false},
        {"", "Plain Text", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        std::vector<bool> saves;
        const KVSaveAsFormat format(new RecordingFormat(c.extension, c.description, &saves));
        format.Save(SomeDocument(), KVFileSpec(), true);
        EXPECT_EQ(c.saved ? std::vector<bool>{true} : std::vector<bool>{}, saves)
            << "'" << c.extension << "' '" << c.description << "'";
    }
}

TEST(KVSaveAsFormat, TheFlagIsPassedThrough) {
    std::vector<bool> saves;
    const KVSaveAsFormat format(std::make_unique<RecordingFormat>("rtf", "Rich Text", &saves));
    format.Save(SomeDocument(), KVFileSpec(), false);
    EXPECT_EQ(std::vector<bool>{false}, saves);
}

TEST(KVSaveAsFormat, TheDefaultIsTheSharedNullFormat) {
    const KVSaveAsFormat format;
    EXPECT_EQ(KVSaveAsFormat::GetNullFormat().GetImp(), format.GetImp());
    EXPECT_EQ(KVSaveAsFormat::GetNullFormat().GetImp(), KVSaveAsFormat(nullptr).GetImp());
    EXPECT_NE(nullptr, dynamic_cast<KVNullSaveAsFormat*>(format.GetImp()));
    EXPECT_EQ("", format.GetExtension());
    EXPECT_EQ("", format.GetDescription());
    format.Save(SomeDocument(), KVFileSpec(), true);  // writes nothing, does not fail
}

TEST(KVSaveAsFormat, CopiesShareTheFormat) {
    std::vector<bool> saves;
    const KVSaveAsFormat original(new RecordingFormat("html", "Web Page", &saves));
    const KVSaveAsFormat copy = original;
    EXPECT_EQ(original.GetImp(), copy.GetImp());
    EXPECT_EQ("html", copy.GetExtension());
    EXPECT_EQ("Web Page", copy.GetDescription());
}

TEST_F(KVSaveAsFormatPromptTest, TheBasePromptIsAskedForOncePerFormat) {
    KVSaveAsFormatPrompt::ShowForFormat("PDF");
    EXPECT_EQ((std::map<std::string, bool>{{"Show Export To PDF", false}}), prefs);
    KVSaveAsFormatPrompt::ShowForFormat("PDF");
    KVSaveAsFormatPrompt::ShowForFormat("HTML");
    EXPECT_EQ((std::map<std::string, bool>{{"Show Export To HTML", false}, {"Show Export To PDF", false}}),
              prefs);
}

TEST_F(KVSaveAsFormatPromptTest, ShowsAndStoresTheNegatedAnswer) {
    struct Case {
        const char* label;
        std::map<std::string, bool> before;
        bool dontShowAgain;
        std::vector<std::string> log;
        bool stored;
    };
    const Case cases[] = {
        {"first use, don't show again", {}, true, {"prompt Text", "show"}, false},
        {"first use, show again", {}, false, {"prompt Text", "show"}, true},
        {"asked to show", {{"Show Export To Text", true}}, true, {"prompt Text", "show"}, false},
        {"asked not to show", {{"Show Export To Text", false}}, false, {"prompt Text"}, false},
    };
    for (const Case& c : cases) {
        prefs = c.before;
        log.clear();
        KVSaveAsFormatPromptFactory::SetInstance(
            std::make_unique<RecordingPromptFactory>(log, c.dontShowAgain));
        KVSaveAsFormatPrompt::ShowForFormat("Text");
        EXPECT_EQ(c.log, log) << c.label;
        EXPECT_EQ(c.stored, prefs["Show Export To Text"]) << c.label;
    }
}

TEST(KVSaveAsFormatPrompt, TheBasePromptShowsNothingAndAnswersDontShowAgain) {
    KVSaveAsFormatPromptFactory::Reset();
    const std::unique_ptr<KVSaveAsFormatPrompt> prompt =
        KVSaveAsFormatPromptFactory::GetInstance().CreatePrompt("PDF");
    ASSERT_NE(nullptr, prompt);
    prompt->Show();
    EXPECT_TRUE(prompt->GetDontShowAgain());
    EXPECT_EQ("Show Export To PDF", KVSaveAsFormatPrompt::GetPreferenceKey("PDF"));
}

TEST(KVSaveAsFormatPrompt, WithoutPreferencesShowingThrows) {
    KVPreferencesFactory::Reset();
    EXPECT_THROW(KVSaveAsFormatPrompt::ShowForFormat("PDF"), KVException);
}
