/*
 * Checks the settings for the texts that mark dialogue and scenes broken across pages: their byte
 * record, their standard values, and their access by number and by name. The fixture installs an
 * application and a font mapping first, because a fresh object takes its font name from the
 * application and a read passes names through the mapping. Expected records are spelled out in
 * hex, and both sides are compared as hex text.
 */
#include "script/Pages/KVMoreContinued.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVApp.h"
#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Fonts/KVFontTable.h"
#include "tests/script/support/SCElementStrings.h"
#include "tests/support/KVStubApp.h"

namespace {

// An application whose default font tells the fresh object's font apart from the standard one.
class ArialApp : public kvtest::StubApp {
public:
    std::string GetDefaultFontName() override { return "Arial"; }
};

// The font record of a 12-point plain font, black on white, named by `nameHex` (its length first).
std::string FontRecord(const std::string& lengthHex, const std::string& nameHex) {
    // The length is worked out by the caller and must cover the name, with its own four-byte
    // length, plus the 44 fixed bytes below.
    return lengthHex + nameHex +
           "00 00 00 0c 00 00 00 00"               // 12 points, plain
           "00 00 00 00 00 00 00 00 00 00 00 00"   // black
           "00 00 ff ff 00 00 ff ff 00 00 ff ff"   // on white
           "00 00 00 00 00 00 00 00 00 00 00 00";  // custom, adornment, tag
}

// Five letters and their length make 9 bytes, and 9 + 44 = 53 or 0x35. The font records must stay
// above the full records built from them, since globals in one file are initialised from top to
// bottom.
const std::string kArialFont = FontRecord("00 00 00 35", "00 00 00 05 41 72 69 61 6c");
// Here the name has 14 letters: 4 + 14 + 44 = 62 or 0x3e. The damaged-record test counts on this
// size to find its byte.
const std::string kCourierKorvelFont =
    FontRecord("00 00 00 3e", "00 00 00 0e 43 6f 75 72 69 65 72 20 4b 6f 72 76 65 6c");

// A fresh object: the font, four 1s, four empty strings, 1 (numbering), 1 (automatic).
const std::string kFreshRecord = "00 00 00 55" + kArialFont +
                                 "00 01 00 01 00 01 00 01"
                                 "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                 "00 01 00 01";

// The standard settings: switches 1, 1, 0, 0, the four texts, 0 (numbering), 1 (automatic).
const std::string kStandardRecord = "00 00 00 81" + kCourierKorvelFont +
                                    "00 01 00 01 00 00 00 00"
                                    "00 00 00 06 28 4d 4f 52 45 29"                 // (MORE)
                                    "00 00 00 08 28 43 4f 4e 54 27 44 29"           // (CONT'D)
                                    "00 00 00 0b 28 43 4f 4e 54 49 4e 55 45 44 29"  // (CONTINUED)
                                    "00 00 00 0a 43 4f 4e 54 49 4e 55 45 44 3a"     // CONTINUED:
                                    "00 00 00 01";

class KVMoreContinuedTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVApp::SetApp(&mApp);
        KVAbstractSingleton<KVFontMappingMgr>::SetInstance(std::make_unique<KVFontMappingMgr>(mFonts));
    }
    // The application is registered by address, so it has to be unregistered before the fixture
    // and its mApp are destroyed. Resetting the mapping keeps it from reaching the next test.
    void TearDown() override {
        KVAbstractSingleton<KVFontMappingMgr>::Reset();
        KVApp::SetApp(nullptr);
    }

    ArialApp mApp;
    // The installed fonts. "Courier New" is left out on purpose of the cases below: it can only be
    // resolved by a mapping.
    KVFontTable mFonts{{"Arial", "Courier Korvel"}};
};

TEST_F(KVMoreContinuedTest, AFreshObjectStreamsItsConstructionValues) {
    KVMoreContinued settings;
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes(kFreshRecord)), kvtest::ToHex(sctest::RecordOf(settings)));
}

TEST_F(KVMoreContinuedTest, TheStandardSettingsStreamNumberingBeforeAutomaticContinueds) {
    KVMoreContinued settings = KVMoreContinued::StandardSettings();
    // Numbering is 0 and automatic is 1 here, so swapping the two would change the bytes. In a
    // fresh record both are 1 and a swap would go unseen.
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes(kStandardRecord)), kvtest::ToHex(sctest::RecordOf(settings)));
}

TEST_F(KVMoreContinuedTest, StandardMarkersLeaveTheFontAndTheOtherSwitches) {
    KVMoreContinued settings;
    // Both switches are set to the opposite of their standard values, so applying the whole
    // standard settings instead of just the markers would fail below.
    settings.SetContinuedNumber(true);
    settings.SetAutomaticCharacterContinueds(false);
    settings.ApplyStandardMarkers();
    EXPECT_EQ("Arial", settings.GetFontSpec().GetName());
    EXPECT_TRUE(settings.GetContinuedNumber());
    EXPECT_FALSE(settings.GetAutomaticCharacterContinueds());
    // A fresh object has all four switches on, so the last two must really be turned off.
    const std::vector<bool> switches{true, true, false, false};
    const std::vector<std::string> texts{"(MORE)", "(CONT'D)", "(CONTINUED)", "CONTINUED:"};
    for (int which = 0; which < KVMoreContinued::kMarkCount; ++which) {
        EXPECT_EQ(switches[which], settings.GetBreakSwitch(which)) << which;
        EXPECT_EQ(texts[which], settings.GetMarkerText(which)) << which;
    }
}

TEST_F(KVMoreContinuedTest, ReadsBackWhatItWrote) {
    KVMoreContinued written = KVMoreContinued::StandardSettings();
    // Size, switch and text each depart from the standard values, so the read must take them from
    // the record.
    written.GetFontSpec().SetSize(10);
    written.SetSceneTopOfNext(true);
    written.SetDialogueTop("(CONT)");
    KVMoreContinued read;
    sctest::ReadRecord(sctest::RecordOf(written), read);
    EXPECT_EQ(kvtest::ToHex(sctest::RecordOf(written)), kvtest::ToHex(sctest::RecordOf(read)));
}

TEST_F(KVMoreContinuedTest, FontNamesPassThroughTheFontMapping) {
    struct Case {
        std::string stored;
        std::string read;
    };
    const std::vector<Case> cases{
        {"Arial", "Arial"},                   // installed
        {"Courier New", "Courier Korvel"},    // a default mapping
        {"Not Installed", "Courier Korvel"},  // neither
    };
    for (const Case& c : cases) {
        KVMoreContinued written = KVMoreContinued::StandardSettings();
        written.GetFontSpec().SetName(c.stored);
        // The scene text comes after the font in the record, so it also shows that reading goes on
        // at the right place after a name was replaced.
        written.SetSceneBottom("(GOES ON)");
        KVMoreContinued read;
        sctest::ReadRecord(sctest::RecordOf(written), read);
        EXPECT_EQ(c.read, read.GetFontSpec().GetName()) << c.stored;
        // Once the written settings carry the resolved name, the two records must agree in every
        // byte: the mapping may change the name and nothing else.
        written.GetFontSpec().SetName(c.read);
        EXPECT_EQ(kvtest::ToHex(sctest::RecordOf(written)), kvtest::ToHex(sctest::RecordOf(read)))
            << c.stored;
    }
}

TEST_F(KVMoreContinuedTest, ADamagedRecordThrowsAndChangesNothing) {
    kvtest::Bytes record = kvtest::HexBytes(kStandardRecord);
    // The offset skips the record length (4), the font length (4), the font (62) and the four
    // switches (8). Byte 78 is the high byte of the text length, which turns from 00 00 00 06 into
    // 7f 00 00 06.
    record[4 + 4 + 0x3e + 8] = 0x7f;  // "(MORE)" claims far more bytes than the record holds
    KVMoreContinued settings;
    // The font and switches before the damage are readable and differ from the fresh ones, so a
    // read that stored fields as it went would show up against this copy.
    const kvtest::Bytes before = sctest::RecordOf(settings);
    EXPECT_THROW(sctest::ReadRecord(record, settings), KVException);
    EXPECT_EQ(kvtest::ToHex(before), kvtest::ToHex(sctest::RecordOf(settings)));
}

// Each named accessor pair reaches the numbered field it stands for.
TEST_F(KVMoreContinuedTest, NamedAccessorsAreTheNumberedFields) {
    using Settings = KVMoreContinued;
    struct Switch {
        int which;
        // A std::function holding a member function pointer takes the object as its first
        // argument, so getters and setters fit in one table.
        std::function<bool(const Settings&)> get;
        std::function<void(Settings&, bool)> set;
    };
    const std::vector<Switch> switches{
        {0, &Settings::GetBottomOfPage, &Settings::SetBottomOfPage},
        {1, &Settings::GetTopOfNext, &Settings::SetTopOfNext},
        {2, &Settings::GetSceneBottomOfPage, &Settings::SetSceneBottomOfPage},
        {3, &Settings::GetSceneTopOfNext, &Settings::SetSceneTopOfNext},
    };
    for (const Switch& s : switches) {
        Settings settings;
        // Fresh switches are all on, so turning one off by number first proves that the named
        // getter reads that very field. The setter is then tried in the other direction.
        settings.SetBreakSwitch(s.which, false);
        EXPECT_FALSE(s.get(settings)) << s.which;
        s.set(settings, true);
        EXPECT_TRUE(settings.GetBreakSwitch(s.which)) << s.which;
    }
    struct Text {
        int which;
        std::function<std::string(const Settings&)> get;
        std::function<void(Settings&, const std::string&)> set;
    };
    const std::vector<Text> texts{
        {0, &Settings::GetDialogueBottom, &Settings::SetDialogueBottom},
        {1, &Settings::GetDialogueTop, &Settings::SetDialogueTop},
        {2, &Settings::GetSceneBottom, &Settings::SetSceneBottom},
        {3, &Settings::GetSceneTop, &Settings::SetSceneTop},
    };
    for (const Text& t : texts) {
        Settings settings;
        settings.SetMarkerText(t.which, "by number");
        EXPECT_EQ("by number", t.get(settings)) << t.which;
        t.set(settings, "by name");
        EXPECT_EQ("by name", settings.GetMarkerText(t.which)) << t.which;
    }
}

TEST_F(KVMoreContinuedTest, MarkNumbersOutsideTheFourThrow) {
    KVMoreContinued settings;
    // The nearest numbers on either side of the valid range 0 to 3.
    for (int which : {-1, 4}) {
        EXPECT_THROW(settings.GetBreakSwitch(which), KVException) << which;
        EXPECT_THROW(settings.SetBreakSwitch(which, false), KVException) << which;
        EXPECT_THROW(settings.GetMarkerText(which), KVException) << which;
        EXPECT_THROW(settings.SetMarkerText(which, "x"), KVException) << which;
    }
}

}  // namespace
