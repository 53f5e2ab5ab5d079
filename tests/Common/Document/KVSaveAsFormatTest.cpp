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
#include "Common/Prefs/KVPreferencesFactory.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

// The formats under test never touch the document; they only pass it on.
KVDocument& SomeDocument() {
    // The storage is static, so each call returns the same address, and RecordingFormat::Save can
    // check by address that the document was passed on unchanged.
    alignas(std::max_align_t) static unsigned char storage[64];
    return *reinterpret_cast<KVDocument*>(storage);
}

class RecordingFormat : public KVSaveAsFormatImp {
public:
    // The vector stays with the test and must outlive the format. If it is still empty after a
    // save, the call never got as far as this class.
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
        // Creating and showing are logged separately, so "prompt Text" without "show" tells a
        // notice that was made but held back from one that was displayed.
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
        // The factory is given the same map the fixture holds, so a test can prepare preferences
        // and see what was stored without going through the preferences interface.
        KVPreferencesFactory::SetInstance(std::make_unique<kvtest::BoolPreferencesFactory>("test", mValues));
    }
    void TearDown() override {
        // Both factories are process-wide, so they are reset here; otherwise the next test would
        // inherit this one's preferences and prompt.
        KVPreferencesFactory::Reset();
        KVSaveAsFormatPromptFactory::Reset();
    }

    // Must stay declared before prefs, which binds to the map this pointer owns.
    std::shared_ptr<std::map<std::string, bool>> mValues = std::make_shared<std::map<std::string, bool>>();
    std::map<std::string, bool>& prefs = *mValues;
    std::vector<std::string> log;
};

}  // namespace

TEST(KVSaveAsFormat, SavesOnlyWithBothExtensionAndDescription) {
    struct Case {
        const char* extension;
        const char* description;
        bool saved;
    };
    // Both texts must be non-empty for the save to reach the implementation; either one missing is
    // enough to skip it without an error.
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
    // A default format, the shared null format and one built from a null pointer all hold the same
    // implementation, so equality of pointers is enough to recognise "no format".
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
    // Copying a format copies the handle, not the implementation behind it.
    EXPECT_EQ(original.GetImp(), copy.GetImp());
    EXPECT_EQ("html", copy.GetExtension());
    EXPECT_EQ("Web Page", copy.GetDescription());
}

TEST_F(KVSaveAsFormatPromptTest, TheBasePromptIsAskedForOncePerFormat) {
    // With no factory installed the base prompt is used. It answers "don't show again", so false
    // is stored under the key made from the format name.
    KVSaveAsFormatPrompt::ShowForFormat("PDF");
    EXPECT_EQ((std::map<std::string, bool>{{"Show Export To PDF", false}}), prefs);
    // PDF is already switched off, so this call changes nothing, while HTML has a key of its own
    // and gets its own entry.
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
    // What is stored is the opposite of the answer: "don't show again" true stores false. In the
    // last row the preference is already false, so the prompt is created but not shown. Its
    // answer, which would have stored true, is ignored, and the value stays false.
    const Case cases[] = {
        {"first use, don't show again", {}, true, {"prompt Text", "show"}, false},
        {"first use, show again", {}, false, {"prompt Text", "show"}, true},
        {"asked to show", {{"Show Export To Text", true}}, true, {"prompt Text", "show"}, false},
        {"asked not to show", {{"Show Export To Text", false}}, false, {"prompt Text"}, false},
    };
    for (const Case& c : cases) {
        // Assigning through the reference changes the shared map in place, so the preferences see
        // the new starting state without a new factory.
        prefs = c.before;
        log.clear();
        // The prompt's answer is fixed when its factory is built, so each row needs a fresh one.
        KVSaveAsFormatPromptFactory::SetInstance(
            std::make_unique<RecordingPromptFactory>(log, c.dontShowAgain));
        KVSaveAsFormatPrompt::ShowForFormat("Text");
        EXPECT_EQ(c.log, log) << c.label;
        EXPECT_EQ(c.stored, prefs["Show Export To Text"]) << c.label;
    }
}

TEST(KVSaveAsFormatPrompt, TheBasePromptShowsNothingAndAnswersDontShowAgain) {
    // Goes back to the default factory, so the prompt created below is the base one whichever
    // tests ran before.
    KVSaveAsFormatPromptFactory::Reset();
    const std::unique_ptr<KVSaveAsFormatPrompt> prompt =
        KVSaveAsFormatPromptFactory::GetInstance().CreatePrompt("PDF");
    ASSERT_NE(nullptr, prompt);
    prompt->Show();
    EXPECT_TRUE(prompt->GetDontShowAgain());
    EXPECT_EQ("Show Export To PDF", KVSaveAsFormatPrompt::GetPreferenceKey("PDF"));
}

TEST(KVSaveAsFormatPrompt, WithoutPreferencesShowingThrows) {
    // Removes any preferences factory, so the setting cannot be looked up and a KVException is
    // expected, not a silent default.
    KVPreferencesFactory::Reset();
    EXPECT_THROW(KVSaveAsFormatPrompt::ShowForFormat("PDF"), KVException);
}
