// Tests of the attribute value vocabulary: yes/no, colours, style words, points, numbers,
// lengths, the file version and the character-format attributes.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Streams/KVMemObject.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

// The exact words, and the reader of any letter case, which never takes a yes for a no.
TEST(KVXMLUtilsTest, YesAndNoAreExactWordsOrWordsInAnyCase) {
    struct Case {
        const char* text;
        bool isWord;
        bool withFalseDefault;
        bool withTrueDefault;
        bool anyCaseWithFalseDefault;
        bool anyCaseWithTrueDefault;
    };
    // ToBool knows only "Yes" and "No" and answers anything else with the default, so "yes" is
    // false or true depending on the caller. ToBoolAnyCase also takes "YES" and "nO" for what they
    // say, whatever the default. Neither trims or guesses: " Yes", "1" and "Yesss" fall back to
    // the default in both.
    const Case cases[] = {
        {"Yes", true, true, true, true, true},      {"No", true, false, false, false, false},
        {"yes", false, false, true, true, true},    {"YES", false, false, true, true, true},
        {"nO", false, false, true, false, false},   {"", false, false, true, false, true},
        {"1", false, false, true, false, true},     {" Yes", false, false, true, false, true},
        {"Yesss", false, false, true, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KVXMLUtils::IsYesNo(c.text), c.isWord) << c.text;
        EXPECT_EQ(KVXMLUtils::ToBool(c.text, false), c.withFalseDefault) << c.text;
        EXPECT_EQ(KVXMLUtils::ToBool(c.text, true), c.withTrueDefault) << c.text;
        EXPECT_EQ(KVXMLUtils::ToBoolAnyCase(c.text, false), c.anyCaseWithFalseDefault) << c.text;
        EXPECT_EQ(KVXMLUtils::ToBoolAnyCase(c.text, true), c.anyCaseWithTrueDefault) << c.text;
    }
    EXPECT_EQ(KVXMLUtils::FromBool(true), "Yes");
    EXPECT_EQ(KVXMLUtils::FromBool(false), "No");
}

struct ColorCase {
    const char* text;
    bool isColor;
    KVColor color;
};

// A colour is "#" and twelve hex digits, four for each of red, green and blue, so "#ffff0000abcd"
// has red 0xFFFF, green 0 and blue 0xABCD. Texts one digit too short or too long are refused, and
// a refused text reads as black.
const ColorCase kColorCases[] = {
    {"#FFFF00000000", true, KVColor(0xFFFF, 0, 0)},
    {"#ffff0000abcd", true, KVColor(0xFFFF, 0, 0xABCD)},
    {"#0000FFFF0000", true, KVColor(0, 0xFFFF, 0)},
    // The no-colour literal is what no colour is written as; before, it read as black.
    {"#RRRRGGGGBBBB", true, KVColor::None},
    {"None", false, KVColor::Black},
    {"", false, KVColor::Black},
    {"#FFFF0000000", false, KVColor::Black},
    {"#FFFF000000000", false, KVColor::Black},
    {"#GGGG00000000", false, KVColor::Black},
    // Thirteen colour characters used to pass with the "#" anywhere or missing, then parse as no
    // colour at all.
    {"cFFFFFFFFFFFF", false, KVColor::Black},
    {"FFFF00000000#", false, KVColor::Black},
    {"#FFFF#0000000", false, KVColor::Black},
    {"0FFFF00000000", false, KVColor::Black},
};

class KVXMLColorTest : public testing::TestWithParam<ColorCase> {};

TEST_P(KVXMLColorTest, ColourTextsReadInEitherCase) {
    const ColorCase& c = GetParam();
    // The check and the conversion are tested together because black is also a real colour: only
    // IsColorString tells a refused text from one that says black.
    EXPECT_EQ(KVXMLUtils::IsColorString(c.text), c.isColor);
    EXPECT_EQ(KVXMLUtils::ToColor(c.text), c.color);
}

INSTANTIATE_TEST_SUITE_P(Cases, KVXMLColorTest, testing::ValuesIn(kColorCases));

TEST(KVXMLUtilsTest, ColoursAreWrittenUpperCaseWithTheTwoReservedForms) {
    EXPECT_EQ(KVXMLUtils::FromColor(KVColor(0xFFFF, 0, 0xABCD)), "#FFFF0000ABCD");
    EXPECT_EQ(KVXMLUtils::FromColor(KVColor::None), "#RRRRGGGGBBBB");
    // An unset colour gives an empty text, and ToColor reads an empty text as black. A caller that
    // has to keep "unset" must therefore check the text before converting it.
    EXPECT_EQ(KVXMLUtils::FromColor(KVColor::Unset), "");
}

TEST(KVXMLUtilsTest, StyleWords) {
    // Words are joined by "+" and each adds its bit: Bold is 0x1 and Underline 0x4, which makes
    // 0x5. Empty pieces and unknown words are skipped without spoiling the rest, and letter case
    // matters, so "bold" alone gives 0.
    const std::pair<const char*, int> reads[] = {
        {"", 0},
        {"Bold", 0x1},
        {"Bold+Italic", 0x3},
        {"bold", 0},
        {"Bold+Fancy", 0x1},
        {"+Bold++Underline+", 0x5},
        {"SmallCaps+AllLower", 0x30000},
    };
    for (const auto& [text, style] : reads) EXPECT_EQ(KVXMLUtils::ToStyle(text), style) << text;
    EXPECT_EQ(KVXMLUtils::FromStyle(0x1 | 0x4), "Bold+Underline");
    EXPECT_EQ(KVXMLUtils::FromStyle(0), "");
    // Neither of these two bits has a word, so they are dropped in writing and cannot be read
    // back.
    EXPECT_EQ(KVXMLUtils::FromStyle(0x40 | 0x8), "");
    // The bits that do have words, gathered so that the round trip below would show one being lost
    // or swapped for another. The written order is fixed, with SmallCaps last, although reading
    // takes the words in another order too.
    const int all =
        0x1 | 0x2 | 0x4 | 0x8000 | 0x800 | 0x200 | 0x80 | 0x100 | 0x1000 | 0x2000 | 0x10000 | 0x20000;
    EXPECT_EQ(KVXMLUtils::FromStyle(all),
              "Bold+Italic+Underline+AllCaps+Strikeout+DottedUnderline+DoubleUnderline+WordUnderline+"
              "SuperScript+SubScript+AllLower+SmallCaps");
    EXPECT_EQ(KVXMLUtils::ToStyle(KVXMLUtils::FromStyle(all)), all);
}

TEST(KVXMLUtilsTest, Points) {
    // A point needs exactly two whole numbers, none of them negative; otherwise it reads as {0,
    // 0}. Spaces around a number and empty pieces are ignored, so ",,5,,6" is {5, 6}, while "1,"
    // has only one number and fails.
    const std::pair<const char*, std::pair<int, int>> reads[] = {
        {"3,4", {3, 4}}, {"3, 4", {3, 4}}, {" 10 , 20 ", {10, 20}}, {"-1,2", {0, 0}}, {"1,2,3", {0, 0}},
        {"1,", {0, 0}},  {"a,b", {0, 0}},  {"1.5,2", {0, 0}},       {"", {0, 0}},     {",,5,,6", {5, 6}},
    };
    for (const auto& [text, point] : reads) EXPECT_EQ(KVXMLUtils::ToPoint(text), point) << text;
    // Writing does not apply the limits of reading: a negative coordinate is written as it is,
    // though a text such as "-1,2" reads as {0, 0}.
    EXPECT_EQ(KVXMLUtils::FromPoint({-3, 7}), "-3,7");
}

TEST(KVXMLUtilsTest, FixedNumbersAndLengths) {
    EXPECT_EQ(KVXMLUtils::FormatFixed(2, 1.5), "1.50");
    EXPECT_EQ(KVXMLUtils::FormatFixed(0, 2.0), "2");
    EXPECT_EQ(KVXMLUtils::FromLength(108), "1.50");
    // Lengths are points in memory and inches in the file, at 72 points to the inch: 100 / 72 =
    // 1.389 is written as "1.39".
    EXPECT_EQ(KVXMLUtils::FromLength(100), "1.39");
    EXPECT_EQ(KVXMLUtils::FromLength(0), "0.00");
    // A bare number is in inches and a unit overrides that. The result is rounded to whole points:
    // 2.5cm is 2.5 / 2.54 * 72 = 70.9, so 71.
    const std::pair<const char*, int> reads[] = {
        {"1.5", 108}, {"2cm", 57}, {"2.5cm", 71}, {"72pt", 72}, {"25.4mm", 72}, {"1in", 72}, {"0", 0},
    };
    for (const auto& [text, points] : reads) {
        // No case expects -99, so a conversion that reports success without setting the result is
        // caught, even for "0".
        int read = -99;
        EXPECT_TRUE(KVXMLUtils::ToLength(text, read)) << text;
        EXPECT_EQ(read, points) << text;
    }
    // A failed conversion must leave the caller's value alone, so that a default set beforehand
    // survives.
    int untouched = 5;
    EXPECT_FALSE(KVXMLUtils::ToLength("wide", untouched));
    EXPECT_EQ(untouched, 5);
}

TEST(KVXMLUtilsTest, FileVersion) {
    auto noDocument = KVXMLFactory::GetInstance().CreateXML();
    // With no document at all the version is 4, but a document whose root names no version gives
    // -1, so the two states can be told apart.
    EXPECT_EQ(KVXMLUtils::GetFileVersion(*noDocument), 4);
    EXPECT_EQ(KVXMLUtils::GetFileVersion(*xmltest::Parse("<Korvel/>")), -1);
    auto document = xmltest::Parse("<Korvel Version='7'><Content/></Korvel>");
    ASSERT_TRUE(document->MoveToChild("Content"));
    EXPECT_EQ(KVXMLUtils::GetFileVersion(*document), 7);
    // The version comes from the root even when asked for from a nested element, and the cursor
    // must be back on that element afterwards.
    EXPECT_EQ(document->GetNodeName(), "Content");
}

struct FontReadCase {
    const char* attributes;
    const char* expected;  // the valid fields as Describe prints them
};

// Prints only the valid fields, in a fixed order. A style ends in "/all" when the whole style mask
// is valid and in "/?" when only part of it is, so a read that sets the right bits with the wrong
// mask still fails.
std::string Describe(const KVFontDesc& d) {
    std::string s;
    auto add = [&](const std::string& part) { s += (s.empty() ? "" : " ") + part; };
    if (d.IsFontValid()) add("font=" + d.GetName());
    if (d.IsSizeValid()) add("size=" + std::to_string(d.GetSize()));
    if (d.GetValidStyles() != 0) {
        add("style=" + std::to_string(d.GetStyle()) +
            (d.GetValidStyles() == KVFontDesc::kAllStylesMask ? "/all" : "/?"));
    }
    if (d.IsTextColorValid()) add("color=" + d.GetTextColor().ToHexString());
    if (d.IsBackgroundColorValid()) add("background=" + d.GetBackgroundColor().ToHexString());
    if (d.IsCustomStyleValid()) add("revision=" + std::to_string(d.GetCustomStyle()));
    if (d.IsAdornmentStyleValid()) add("adornment=" + std::to_string(d.GetAdornmentStyle()));
    if (d.IsTagNumberValid()) add("tag=" + std::to_string(d.GetTagNumber()));
    return s;
}

// Present but empty differs from absent: "Style=''" is a valid plain style, while no Style leaves
// it invalid, as does "bold", which holds no known word. Sizes of zero or less and tag 0 are
// ignored, yet revision 0 counts. An adornment that is no number still becomes valid, as -1.
const FontReadCase kFontReadCases[] = {
    {"", ""},
    {"Font='Courier Korvel' Size='12'", "font=Courier Korvel size=12"},
    {"Size='0'", ""},
    {"Size='-3'", ""},
    {"Style=''", "style=0/all"},
    {"Style='Bold+Italic'", "style=3/all"},
    {"Style='bold'", ""},
    {"Style='Bold+Fancy'", "style=1/all"},
    {"Color='#ffff00000000'", "color=#FFFF00000000"},
    {"Background='#RRRRGGGGBBBB'", "background=#RRRRGGGGBBBB"},
    {"Background='None' Color=''", ""},
    {"RevisionID='0'", "revision=0"},
    {"RevisionID='-1'", ""},
    {"AdornmentStyle='x'", "adornment=-1"},
    {"AdornmentStyle='2'", "adornment=2"},
    {"TagNumber='0'", ""},
    {"TagNumber='5'", "tag=5"},
};

class KVXMLFontDescReadTest : public testing::TestWithParam<FontReadCase> {};

// Read from a document made to be written and from one read as a file being opened is (which
// lists its attributes in one pass).
TEST_P(KVXMLFontDescReadTest, OnlyUsableValuesBecomeValid) {
    const std::string text = std::string("<Text ") + GetParam().attributes + "/>";
    auto document = xmltest::Parse(text);
    KVFontDesc desc;
    KVXMLUtils::ReadFontDesc(*document, desc);
    EXPECT_EQ(Describe(desc), GetParam().expected);
    // The memory block is sized to the text exactly, so the loader is given the element and
    // nothing after it.
    KVMemObject block(static_cast<int>(text.size()));
    block.Write(text.data(), static_cast<int>(text.size()));
    std::unique_ptr<KVXML> opened = KVXMLFactory::GetInstance().LoadXML(block);
    ASSERT_TRUE(opened) << text;
    KVFontDesc openedDesc;
    KVXMLUtils::ReadFontDesc(*opened, openedDesc);
    EXPECT_EQ(Describe(openedDesc), GetParam().expected) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, KVXMLFontDescReadTest, testing::ValuesIn(kFontReadCases));

// Runs read one after another, as a file's runs are, mostly repeating the run before but for the
// tag number, each read into a format that already holds values or into a new one: every run
// reads as it reads alone, after a run of other texts.
TEST(KVXMLUtilsTest, RunsReadInARowReadAsEachReadsAlone) {
    // Each attribute's texts, the first meaning none.
    const std::vector<std::vector<std::string>> values = {
        {"", "Font='Courier Korvel'", "Font='Arial'"},
        {"", "Size='12'", "Size='0'", "Size='14'", "Size=' 12'", "Size='+14'", "Size='0012'", "Size='1&#50;'",
         "Size='1234567890'", "Size='12pt'"},
        {"", "Style=''", "Style='AllCaps'", "Style='bold'", "Style='Bold+Fancy'"},
        {"", "Color='#000000000000'", "Color='#ffff00000000'", "Color='x'"},
        {"", "Background='#FFFFFFFFFFFF'", "Background='None'"},
        {"", "RevisionID='0'", "RevisionID='-1'", "RevisionID='2'"},
        {"", "AdornmentStyle='0'", "AdornmentStyle='x'"},
        {"", "TagNumber='1'", "TagNumber='7'", "TagNumber='0'", "TagNumber='x'", "TagNumber='007'",
         "TagNumber='123456789'", "TagNumber='2147483648'", "TagNumber='-3'"},
    };
    // The fixed seed gives the same 400 runs each time, so a failure printed with its index can be
    // repeated.
    std::mt19937 random(81);
    // Index 1 is the first real text of each list, so the first run, with one attribute changed,
    // still holds at least seven of the eight.
    std::vector<std::size_t> chosen(values.size(), 1);
    std::string runs;
    std::vector<std::string> elements;
    for (int n = 0; n < 400; ++n) {
        // Mostly the run before but for its tag number; else the run before with one other text.
        const std::size_t changed = random() % 2 == 0 ? values.size() - 1 : random() % values.size();
        // The draw may pick the text already in place, so some runs repeat the one before exactly.
        chosen[changed] = random() % values[changed].size();
        std::string element = "<Text";
        for (std::size_t k = 0; k < values.size(); ++k)
            if (!values[k][chosen[k]].empty()) element += " " + values[k][chosen[k]];
        element += ">w</Text>";
        elements.push_back(element);
        runs += element;
    }
    const auto read = [](KVXML& document, bool filled) {
        KVFontDesc desc;
        // The values set here show whether a missing or refused attribute leaves a field as it
        // was: without a Size, a filled format has to keep 30 and a new one has to stay without a
        // size.
        if (filled) {
            desc.SetName("Filled");
            desc.SetSize(30);
            desc.SetTagNumber(3);
        }
        KVXMLUtils::ReadFontDesc(document, desc);
        return Describe(desc);
    };
    const std::string text = "<Runs>" + runs + "</Runs>";
    KVMemObject block(static_cast<int>(text.size()));
    block.Write(text.data(), static_cast<int>(text.size()));
    std::unique_ptr<KVXML> opened = KVXMLFactory::GetInstance().LoadXML(block);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->MoveToFirstChild());
    for (std::size_t n = 0; n < elements.size(); ++n) {
        // One run in three starts from a filled format, so the runs in a row mix both kinds of
        // target.
        const bool filled = n % 3 == 0;
        const std::string inRow = read(*opened, filled);
        // This read comes between the two being compared, so the lone read cannot lean on anything
        // kept from the same run just before it. The lone read then repeats this run's texts,
        // which means the next run in the row still follows the texts of its predecessor.
        auto other = xmltest::Parse("<Text Font='Other' Size='99'/>");
        KVFontDesc ignored;
        KVXMLUtils::ReadFontDesc(*other, ignored);
        auto alone = xmltest::Parse(elements[n]);
        EXPECT_EQ(inRow, read(*alone, filled)) << n << " " << elements[n];
        // The read leaves the cursor on its "Text", so one step reaches the next run. After the
        // last run there is no sibling, and the loop ends without using the result.
        opened->MoveToNextSibling();
    }
}

TEST(KVXMLUtilsTest, FontDescWritesItsValidFieldsAndReadsBack) {
    KVFontDesc desc;
    desc.SetName("Courier Korvel");
    desc.SetSize(14);
    desc.SetStyle(0x1 | 0x4);
    desc.SetTextColor(KVColor(0xFFFF, 0, 0));
    desc.SetBackgroundColor(KVColor::None);
    desc.SetCustomStyle(3);
    desc.SetAdornmentStyle(1);
    desc.SetTagNumber(9);
    auto document = xmltest::Create("Paragraph");
    // The values go on a "FontSpec" child and the cursor returns to "Paragraph", which the read
    // below relies on, since it looks for that child from the parent.
    KVXMLUtils::WriteFontSpecElement(*document, desc);
    EXPECT_EQ(document->GetNodeName(), "Paragraph");
    const std::string text = xmltest::Serialise(*document);
    // Searching for the whole element in one piece also fixes the order of the attributes and
    // shows that no others are written.
    EXPECT_NE(text.find("<FontSpec Font=\"Courier Korvel\" Size=\"14\" Style=\"Bold+Underline\" "
                        "Color=\"#FFFF00000000\" Background=\"#RRRRGGGGBBBB\" RevisionID=\"3\" "
                        "AdornmentStyle=\"1\" TagNumber=\"9\"/>"),
              std::string::npos)
        << text;
    KVFontDesc read;
    KVXMLUtils::ReadFontSpecElement(*document, read);
    EXPECT_EQ(Describe(read),
              "font=Courier Korvel size=14 style=5/all color=#FFFF00000000 "
              "background=#RRRRGGGGBBBB revision=3 adornment=1 tag=9");
}

TEST(KVXMLUtilsTest, FontDescLeavesOutTagZeroAndWritesAnEmptyPlainStyle) {
    // A plain style whose mask is fully valid must be written as an empty attribute, because
    // leaving it out would read back as no style given. Tag 0 can be left out, since a reader
    // ignores it anyway.
    KVFontDesc desc = KVFontDesc::MakeAllStyles(0);
    desc.SetTagNumber(0);
    auto document = xmltest::Create("Text");
    KVXMLUtils::WriteFontDesc(*document, desc);
    EXPECT_TRUE(document->HasAttribute("Style"));
    EXPECT_EQ(document->GetAttribute("Style"), "");
    EXPECT_FALSE(document->HasAttribute("TagNumber"));
    KVFontDesc untouched;
    auto bare = xmltest::Parse("<Text/>");
    // Without a "FontSpec" child the read changes nothing, so the description stays without valid
    // fields.
    KVXMLUtils::ReadFontSpecElement(*bare, untouched);
    EXPECT_EQ(Describe(untouched), "");
}

TEST(KVXMLUtilsTest, MergeSetsTheValidFieldsOnly) {
    KVFontSpec target;
    target.SetName("Keep");
    target.SetSize(10);
    KVFontDesc source = KVFontDesc::MakeStyles(0x1);
    source.SetStyle(0x3);
    // The source holds bold and italic, 0x3, but only the bold bit is valid, so the merge takes
    // 0x3 & 0x1 = 0x1 and italic does not reach the target. The name and size are not valid in the
    // source, so the target keeps its own.
    source.SetValidStyles(0x1);
    source.SetTagNumber(4);
    KVXMLUtils::MergeFontDesc(target, source);
    EXPECT_EQ(target.GetName(), "Keep");
    EXPECT_EQ(target.GetSize(), 10);
    EXPECT_EQ(target.GetStyle(), 0x1);
    EXPECT_EQ(target.GetTagNumber(), 4);
}

}  // namespace
