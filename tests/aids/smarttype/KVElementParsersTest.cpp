// The element parsers: scene headings, cues and transitions split into the parts SmartType
// completes, with and without list entries, and the static parse functions the rebuild uses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/smarttype/KVCharacterElement.h"
#include "aids/smarttype/KVFormatPageEighths.h"
#include "aids/smarttype/KVSceneHeading.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "aids/smarttype/KVTransition.h"
#include "script/Text/KVSPTextData.h"

namespace {

using List = KVSmartTypeListNumber;

struct ListEntries {
    std::vector<std::string> intros{}, locations{}, times{}, characters{}, extensions{};
};

class ParsersTest : public ::testing::Test {
protected:
    void Fill(const ListEntries& entries) {
        for (const auto& name : entries.intros) mLists.AddToList(List::kSceneIntros, name);
        for (const auto& name : entries.locations) mLists.AddToList(List::kLocations, name);
        for (const auto& name : entries.times) mLists.AddToList(List::kTimesOfDay, name);
        for (const auto& name : entries.characters) mLists.AddToList(List::kCharacters, name);
        for (const auto& name : entries.extensions) mLists.AddToList(List::kExtensions, name);
    }

    KVSPTextData mData{nullptr};
    KVSmartTypeLists mLists{mData, "(CONT'D)", "SAME"};
};

struct HeadingCase {
    const char* text;
    ListEntries entries;
    const char* intro;
    const char* location;
    const char* time;
    int introEnd, locationStart, locationEnd, timeStart, timeEnd;
};

class SceneHeadingTest : public ParsersTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(SceneHeadingTest, SplitsIntoParts) {
    const HeadingCase& c = GetParam();
    Fill(c.entries);
    const KVSceneHeading heading(c.text, mLists);
    EXPECT_EQ(heading.GetIntro(), c.intro);
    EXPECT_EQ(heading.GetLocation(), c.location);
    EXPECT_EQ(heading.GetTimeOfDay(), c.time);
    EXPECT_EQ(heading.GetIntroEnd(), c.introEnd);
    EXPECT_EQ(heading.GetLocationStart(), c.locationStart);
    EXPECT_EQ(heading.GetLocationEnd(), c.locationEnd);
    EXPECT_EQ(heading.GetTimeStart(), c.timeStart);
    EXPECT_EQ(heading.GetTimeEnd(), c.timeEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneHeadingTest,
    ::testing::Values(
        // Intro, separator, location, separator, time: three parts by the separators alone.
        HeadingCase{"INT. HOUSE - DAY", {}, "INT", "HOUSE", "DAY", 3, 5, 10, 13, 16},
        // Lower case is read upper-cased.
        HeadingCase{"int. house - day", {}, "INT", "HOUSE", "DAY", 3, 5, 10, 13, 16},
        // Ending right after the time separator: an empty time at the end.
        HeadingCase{"INT. HOUSE - ", {}, "INT", "HOUSE", "", 3, 5, 10, 13, 13},
        // A text inside an intro entry is all intro.
        HeadingCase{"INT", {{"INT", "EXT"}}, "INT", "", "", 3, 3, 3, 3, 3},
        HeadingCase{"IN", {{"INT"}}, "IN", "", "", 2, 2, 2, 2, 2},
        // A text inside a location entry is all location; inside a time entry all time.
        HeadingCase{"KITCH", {{}, {"KITCHEN"}}, "", "KITCH", "", 0, 0, 5, 5, 5},
        HeadingCase{"NIG", {{}, {}, {"NIGHT"}}, "", "", "NIG", 0, 0, 0, 0, 3},
        // A known intro and the start of its separator: the separator is being typed.
        HeadingCase{"INT.", {{"INT"}, {"HOUSE"}}, "INT", "", "", 3, 4, 4, 4, 4},
        // A known location followed by the start of the time separator.
        HeadingCase{"EXT. GARDEN -", {{}, {"GARDEN"}}, "EXT", "GARDEN", "", 3, 5, 11, 13, 13},
        // A location being typed that lies inside a longer entry.
        HeadingCase{"EXT. GAR", {{}, {"GARDEN"}}, "EXT", "GAR", "", 3, 5, 8, 8, 8},
        // No time separator: the rest is location.
        HeadingCase{"INT. HOUSE", {}, "INT", "HOUSE", "", 3, 5, 10, 10, 10},
        // The location keeps a separator-like dash inside; the last separator decides the time.
        HeadingCase{"INT. HOUSE - KITCHEN - NIGHT", {}, "INT", "HOUSE - KITCHEN", "NIGHT", 3, 5, 20, 23, 28},
        // Curly quotes are straightened.
        HeadingCase{"INT. JOE\xE2\x80\x99S BAR - DAY", {}, "INT", "JOE'S BAR", "DAY", 3, 5, 14, 17, 20},
        HeadingCase{"", {}, "", "", "", 0, 0, 0, 0, 0}));

TEST_F(ParsersTest, SceneHeadingPartsAndCompletion) {
    const KVSceneHeading heading("INT. HOUSE - ", mLists);
    EXPECT_EQ(heading.GetPartAt(0), KVSmartTypePart::kSceneIntro);
    EXPECT_EQ(heading.GetPartAt(3), KVSmartTypePart::kSceneIntro);
    EXPECT_EQ(heading.GetPartAt(7), KVSmartTypePart::kLocation);
    EXPECT_EQ(heading.GetPartAt(13), KVSmartTypePart::kTimeOfDay);
    EXPECT_EQ(heading.GetPartEnd(1, false), 3);
    EXPECT_EQ(heading.GetPartEnd(6, false), 10);
    EXPECT_EQ(heading.GetPartEnd(12, false), 12);  // the trailing space left out
    EXPECT_EQ(heading.GetPartEnd(12, true), 13);
    EXPECT_TRUE(heading.CanComplete(10));
    EXPECT_TRUE(heading.CanComplete(13));
    EXPECT_FALSE(heading.CanComplete(7));
    EXPECT_EQ(heading.GetNextListPart(2), KVSmartTypePart::kLocation);
    EXPECT_EQ(heading.GetNextListPart(7), KVSmartTypePart::kTimeOfDay);
}

TEST_F(ParsersTest, SeparatorRestIsWhatIsNotTypedYet) {
    Fill({{"INT"}});
    const KVSceneHeading intro("INT.", mLists);
    EXPECT_EQ(intro.GetSeparatorRest(4, ". ", " - "), " ");
    EXPECT_EQ(intro.GetSeparatorRest(3, ". ", " - "), ". ");
    mLists.AddToList(KVSmartTypeListNumber::kLocations, "HOUSE");
    const KVSceneHeading time("INT. HOUSE -", mLists);
    EXPECT_EQ(time.GetLocationEnd(), 10);
    EXPECT_EQ(time.GetSeparatorRest(12, ". ", " - "), " ");
    EXPECT_EQ(time.GetSeparatorRest(6, ". ", " - "), "");
}

struct CueCase {
    const char* text;
    ListEntries entries;
    const char* name;
    const char* extension;
    int extensionStart, extensionEnd, markerStart, markerEnd;
};

class CueTest : public ParsersTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(CueTest, SplitsIntoNameAndExtension) {
    const CueCase& c = GetParam();
    Fill(c.entries);
    const KVCharacterElement cue(c.text, mLists);
    EXPECT_EQ(cue.GetName(), c.name);
    EXPECT_EQ(cue.GetExtension(), c.extension);
    EXPECT_EQ(cue.GetExtensionStart(), c.extensionStart);
    EXPECT_EQ(cue.GetExtensionEnd(), c.extensionEnd);
    EXPECT_EQ(cue.GetMarkerStart(), c.markerStart);
    EXPECT_EQ(cue.GetMarkerEnd(), c.markerEnd);
}

INSTANTIATE_TEST_SUITE_P(Table, CueTest,
                         ::testing::Values(
                             // An extension not in the list ends before the marker, without the space.
                             CueCase{"BOB (V.O.) (CONT'D)", {}, "BOB", "(V.O.)", 4, 10, 11, 19},
                             CueCase{
                                 "BOB (V.O.)", {{}, {}, {}, {}, {"(V.O.)"}}, "BOB", "(V.O.)", 4, 10, 10, 10},
                             CueCase{"BOB", {}, "BOB", "", 3, 3, 3, 3},
                             // Part of a known name is all name, in any case.
                             CueCase{"jo", {{}, {}, {}, {"JOHN"}}, "JO", "", 2, 2, 2, 2},
                             // Part of a known extension is all extension.
                             CueCase{"(O.", {{}, {}, {}, {}, {"(O.S.)"}}, "", "(O.", 0, 3, 3, 3},
                             // A cue equal to the marker has no extension, whatever "(" it holds.
                             CueCase{"(CONT'D)", {}, "(CONT'D)", "", 8, 8, 0, 8},
                             // The marker runs to the end of the cue: nothing after it is an extension.
                             CueCase{"BOB (CONT'D) (O.S.)", {}, "BOB", "", 4, 4, 4, 19},
                             // A curly apostrophe in the marker is read straight.
                             CueCase{"ANN (CONT\xE2\x80\x99"
                                     "D)",
                                     {},
                                     "ANN",
                                     "",
                                     4,
                                     4,
                                     4,
                                     12}));

TEST_F(ParsersTest, CuePartsAndCompletion) {
    const KVCharacterElement cue("BOB (V.O.) (CONT'D)", mLists);
    EXPECT_EQ(cue.GetPartAt(2), KVSmartTypePart::kCharacterName);
    EXPECT_EQ(cue.GetPartAt(4), KVSmartTypePart::kCharacterName);
    EXPECT_EQ(cue.GetPartAt(6), KVSmartTypePart::kCharacterExtension);
    EXPECT_EQ(cue.GetPartEnd(1, false), 3);
    EXPECT_EQ(cue.GetPartEnd(1, true), 4);
    EXPECT_EQ(cue.GetPartEnd(6, true), 11);
    EXPECT_EQ(cue.GetPartEnd(12, true), 19);
    EXPECT_FALSE(cue.CanComplete(10));  // the extension is closed
    const KVCharacterElement open("BOB (V.", mLists);
    EXPECT_TRUE(open.CanComplete(open.GetExtensionEnd()));
    EXPECT_EQ(open.GetNextListPart(0), KVSmartTypePart::kCharacterExtension);
}

TEST_F(ParsersTest, TransitionIsOnePart) {
    const KVTransition transition("cut to:");
    EXPECT_EQ(transition.GetText(), "CUT TO:");
    EXPECT_EQ(transition.GetPartAt(3), KVSmartTypePart::kTransition);
    EXPECT_EQ(transition.GetPartEnd(0, false), 7);
    EXPECT_FALSE(transition.CanComplete(7));
}

TEST(ElementParseFunctionsTest, TableOfStaticParses) {
    EXPECT_EQ(KVSceneHeading::ParseIntro("INT. HOUSE - DAY", " ", true), "INT");
    EXPECT_EQ(KVSceneHeading::ParseIntro("INT. HOUSE - DAY", " ", false), "INT.");
    EXPECT_EQ(KVSceneHeading::ParseIntro("...", ". ", true), "...");
    EXPECT_EQ(KVSceneHeading::ParseIntro("INT/EXT. CAR", ". ", true), "INT/EXT");
    EXPECT_EQ(KVSceneHeading::ParseLocation("HOUSE - DAY", ". ", " - ", true), "");
    EXPECT_EQ(KVSceneHeading::ParseLocation(". HOUSE - DAY", ". ", " - ", true), "");
    EXPECT_EQ(KVSceneHeading::ParseLocation("INT. HOUSE - DAY", ". ", " - ", true), "HOUSE");
    EXPECT_EQ(KVSceneHeading::ParseLocation("INT. HOUSE - DAY ", ". ", " - ", false), "HOUSE");
    EXPECT_EQ(KVSceneHeading::ParseLocation("INT. HOUSE  ", ". ", " - ", true), "HOUSE");
    EXPECT_EQ(KVSceneHeading::ParseLocation("INT. HOUSE  ", ". ", " - ", false), "HOUSE  ");
    EXPECT_EQ(KVSceneHeading::ParseLocation("INT. -- ", ". ", " - ", true), "");
    EXPECT_EQ(KVSceneHeading::ParseTimeOfDay("INT. HOUSE - DAY", " - "), "DAY");
    EXPECT_EQ(KVSceneHeading::ParseTimeOfDay("INT. HOUSE - KITCHEN - (LATER)", " - "), "LATER)");
    EXPECT_EQ(KVSceneHeading::ParseTimeOfDay("INT. HOUSE", " - "), "");
    EXPECT_EQ(KVCharacterElement::ParseName("  BOB (V.O.) ", true), "BOB");
    EXPECT_EQ(KVCharacterElement::ParseName("  BOB (V.O.) ", false), "BOB ");
    EXPECT_EQ(KVCharacterElement::ParseExtension("BOB (V.O.) (CONT'D) ", true), "(CONT'D)");
    EXPECT_EQ(KVCharacterElement::ParseExtension("BOB", true), "");
    EXPECT_EQ(KVTransition::ParseTransition("\t CUT TO: \r", true), "CUT TO:");
    EXPECT_EQ(KVTransition::ParseTransition(" CUT TO: ", false), "CUT TO: ");
}

}  // namespace

namespace {

TEST(FormatPageEighthsTest, EighthsOfALetterPage) {
    EXPECT_EQ(FormatPageEighths(396, 792), "4/8");
    EXPECT_EQ(FormatPageEighths(990, 792), "1 2/8");
    EXPECT_EQ(FormatPageEighths(1584, 792), "2");
    EXPECT_EQ(FormatPageEighths(1, 792), "1/8");
    EXPECT_EQ(FormatPageEighths(0, 792), "0");
}

}  // namespace
