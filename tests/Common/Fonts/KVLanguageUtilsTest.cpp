// Tests of the language utilities: the font constants, the two language tables and the rules
// that switch the typing font, with a fake keyboard language and a fake text.

#include "Common/Fonts/KVLanguageUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontInputTarget.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Fonts/KVFontSpecHolder.h"
#include "Common/Text/KVRangeSpecStatics.h"

namespace {

constexpr int kFrench = 12;
constexpr int kJapanese = 17;
constexpr int kBeyondHindi = 58;

// Language utilities with a keyboard language the test chooses.
class FakeLanguageUtils : public KVLanguageUtils {
public:
    explicit FakeLanguageUtils(int language) : mLanguage(language) {}
    int GetKeyboardLanguage() override { return mLanguage; }

private:
    int mLanguage;
};

// Records what the language utilities do to the text.
class FakeText : public KVFontInputTarget {
public:
    void SuspendDrawing() override { calls.push_back("suspend"); }
    void ResumeDrawing(int redraw) override { calls.push_back("resume " + std::to_string(redraw)); }
    void SetFontDesc(const KVFontDesc& format, const KVRangeSpec& range, int flag) override {
        calls.push_back("set " + format.GetName() + " flag " + std::to_string(flag));
        toSelection = &range == &kSelectionRangeSpec;
    }

    std::vector<std::string> calls;
    bool toSelection = false;
};

// An element definition set in a font of its own.
class FakeElement : public KVFontSpecHolder {
public:
    const KVFontSpec& GetFontSpec() const override { return mSpec; }

private:
    KVFontSpec mSpec{"Courier Element", 12, 0, KVColor::Black, KVColor::White};
};

}  // namespace

TEST(KVLanguageUtils, FontNamesAndFiles) {
    EXPECT_EQ("Courier Korvel", kScreenplayFontName);
    EXPECT_EQ("Arial", kTextFontName);
    EXPECT_EQ("Sans Devanagari Korvel", kDevanagariFontName);
    EXPECT_EQ("Sans Mono CJK Korvel", kCJKFontName);
    EXPECT_EQ((std::array<std::string, 4>{"Courier Korvel Regular.ttf", "Courier Korvel Bold.ttf",
                                          "Courier Korvel Italic.ttf", "Courier Korvel Bold Italic.ttf"}),
              kScreenplayFontFiles);
    EXPECT_EQ((std::array<std::string, 2>{"Sans Mono CJK Korvel.otf", "Sans Mono CJK Korvel Bold.otf"}),
              kCJKFontFiles);
    EXPECT_EQ((std::array<std::string, 2>{"Sans Devanagari Korvel.otf", "Sans Devanagari Korvel Bold.otf"}),
              kDevanagariFontFiles);
}

TEST(KVLanguageUtils, TablesByLanguage) {
    KVLanguageUtils utils;
    FakeElement element;
    EXPECT_EQ(9, utils.GetKeyboardLanguage());
    const struct {
        int language;
        std::string defaultFont;
        std::string scriptFont;  // with the element
    } cases[] = {
        {9, kTextFontName, "Courier Element"},
        {4, kCJKFontName, kCJKFontName},
        {57, kDevanagariFontName, kDevanagariFontName},
        {31, kTextFontName, "Courier Element"},
        {21, kTextFontName, "Courier Element"},
        {22, kTextFontName, "Courier Element"},
        {25, kCJKFontName, kCJKFontName},
        {5, kTextFontName, "Courier Element"},
        {kFrench, kTextFontName, "Courier Element"},
        {0, kTextFontName, "Courier Element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(c.defaultFont, utils.GetDefaultFontName(c.language));
        EXPECT_EQ(c.scriptFont, utils.GetScriptFontName(c.language, &element));
    }
    EXPECT_EQ(kScreenplayFontName, utils.GetScriptFontName(kFrench, nullptr));
    EXPECT_EQ(kCJKFontName, utils.GetScriptFontName(25, nullptr));
}

TEST(KVLanguageUtils, AdjustFontForInputRules) {
    FakeElement element;
    const struct {
        const char* what;
        int language;
        bool screenplay;
        bool hasCharacter;
        std::string fontName;
        bool withElement;
        bool applied;
        std::string newFont;  // the format's family afterwards
    } cases[] = {
        // The selection's font lacks the character: the language's font.
        {"Hindi text, missing", 57, false, false, kTextFontName, false, true, kDevanagariFontName},
        {"French text, missing", kFrench, false, false, kTextFontName, false, true, kTextFontName},
        {"Russian script, missing", 25, true, false, kScreenplayFontName, true, true, kCJKFontName},
        {"English script, missing", 9, true, false, kCJKFontName, true, true, "Courier Element"},
        {"English script without element, missing", 9, true, false, kCJKFontName, false, true,
         kScreenplayFontName},
        {"beyond Hindi, missing", kBeyondHindi, false, false, kTextFontName, false, true, kTextFontName},
        // Latin keyboards leave the CJK and Devanagari fonts.
        {"English into CJK, script", 9, true, true, kCJKFontName, true, true, "Courier Element"},
        {"English into CJK, text", 9, false, true, kCJKFontName, false, true, kTextFontName},
        {"Czech into Devanagari, script", 5, true, true, kDevanagariFontName, false, true,
         kScreenplayFontName},
        {"Polish into Devanagari, text", 21, false, true, kDevanagariFontName, false, true, kTextFontName},
        {"Portuguese into CJK", 22, false, true, kCJKFontName, false, true, kTextFontName},
        {"Turkish into CJK", 31, true, true, kCJKFontName, true, true, "Courier Element"},
        {"English into Arial", 9, false, true, kTextFontName, false, false, "Unchanged"},
        {"English into Courier", 9, true, true, kScreenplayFontName, true, false, "Unchanged"},
        // Chinese, Russian and Hindi keyboards leave the text font.
        {"Chinese into Arial", 4, false, true, kTextFontName, false, true, kCJKFontName},
        {"Russian into Arial", 25, true, true, kTextFontName, true, true, kCJKFontName},
        {"Hindi into Arial", 57, false, true, kTextFontName, false, true, kDevanagariFontName},
        {"Chinese into Courier", 4, true, true, kScreenplayFontName, true, false, "Unchanged"},
        {"Hindi into CJK", 57, false, true, kCJKFontName, false, false, "Unchanged"},
        // Other languages change nothing when the font has the character.
        {"French into CJK", kFrench, false, true, kCJKFontName, false, false, "Unchanged"},
        {"Japanese into Arial", kJapanese, false, true, kTextFontName, false, false, "Unchanged"},
        {"beyond Hindi into CJK", kBeyondHindi, false, true, kCJKFontName, false, false, "Unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeLanguageUtils utils(c.language);
        FakeText text;
        KVFontDesc format = KVFontDesc::MakeSize(14);
        format.SetName("Unchanged");
        format.SetFontValid(false);
        const bool applied = utils.AdjustFontForInput(c.screenplay, format, c.hasCharacter, &text, c.fontName,
                                                      c.withElement ? &element : nullptr);
        EXPECT_EQ(c.applied, applied);
        EXPECT_EQ(c.newFont, format.GetName());
        EXPECT_EQ(c.applied, format.IsFontValid());
        if (c.applied) {
            EXPECT_EQ((std::vector<std::string>{"suspend", "set " + c.newFont + " flag 0", "resume 1"}),
                      text.calls);
            EXPECT_TRUE(text.toSelection);
        } else {
            EXPECT_TRUE(text.calls.empty());
        }
    }
}

TEST(KVLanguageUtils, ScriptAndTextFormsChooseTheRules) {
    FakeLanguageUtils utils(9);
    FakeElement element;
    FakeText text;
    KVFontDesc format;
    EXPECT_TRUE(utils.AdjustScriptFontForInput(format, true, &text, kCJKFontName, &element));
    EXPECT_EQ("Courier Element", format.GetName());
    EXPECT_TRUE(utils.AdjustTextFontForInput(format, true, &text, kDevanagariFontName));
    EXPECT_EQ(kTextFontName, format.GetName());
    EXPECT_EQ(6u, text.calls.size());
}

TEST(KVLanguageUtils, WithoutATextTheFormatIsStillSwitched) {
    FakeLanguageUtils utils(4);
    KVFontDesc format;
    EXPECT_TRUE(utils.AdjustTextFontForInput(format, true, nullptr, kTextFontName));
    EXPECT_EQ(kCJKFontName, format.GetName());
}
