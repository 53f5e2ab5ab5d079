// A text printed from its UTF-16 units in one pass against the same units converted to UTF-8 as
// the engine's texts convert (a lone surrogate becomes U+FFFD), cleaned and printed as UTF-8: the
// same bytes and the same white space state for what follows, over every character that is
// escaped, cleaned or encoded, at every alignment of the four-unit scan.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Strings/KVString.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVTreeXML.h"
#include "xml/Cursor/detail/KVTreeXMLWriter.h"
#include "xml/Cursor/detail/KVXMLChars.h"

namespace {

// The UTF-8 of the units as a text of the engine gives it.
std::string EngineUTF8(std::u16string_view units) {
    return KVString::FromUTF16(units.data(), static_cast<int>(units.size())).ToStdString();
}

// The bytes of the text followed by an element at `level`, whose line break and indentation
// depend on what the text left, and the element's end.
std::string Printed(std::u16string_view units, bool fromUnits, int level) {
    std::string out;
    KVTreeXMLWriter writer(out);
    const int line = writer.OpenTag("P");
    writer.EndStartTag();
    if (fromUnits) {
        writer.TextUTF16(units);
    } else {
        writer.Text(KVXMLChars::Clean(EngineUTF8(units)));
    }
    writer.BeginElementLine(level);
    writer.OpenTag("Next");
    writer.CloseEmptyTag();
    writer.CloseTag("P", level - 1, line);
    return out;
}

void ExpectSamePrint(std::u16string_view units, const std::string& what) {
    for (const int level : {1, 2, 5})
        ASSERT_EQ(Printed(units, false, level), Printed(units, true, level)) << what << " at level " << level;
}

struct UnitsCase {
    const char* name;
    std::u16string units;
};

const UnitsCase kCases[] = {
    {"empty", u""},
    {"plain words", u"INT. KITCHEN - NIGHT"},
    {"plain words past four units", u"She opens the door and waits."},
    {"markup characters", u"a&b<c>d\"e'f&&<<>>"},
    {"carriage return escaped", u"one\rtwo\r"},
    {"tab and line feed kept", u"a\tb\nc"},
    {"controls dropped", std::u16string(u"a\u0001b\u001Fc\u007Fd") + char16_t(0) + u"e"},
    {"non-characters of the plane's end dropped", u"x\uFFFEy\uFFFFz\uFFFD"},
    {"two and three byte characters", u"caf\u00E9 \u07FF\u0800\uD7FF\uE000 \u2014 \u00A0"},
    {"surrogate pair", u"\U0001F600 and \U00010000\U0010FFFF"},
    {"lone high surrogate",
     u"a\xD800"
     u"b"},
    {"lone low surrogate",
     u"a\xDC00"
     u"b"},
    {"high surrogate at the end", u"abc\xDBFF"},
    {"two high surrogates then a low one", u"\xD800\xD801\xDC01"},
    {"low then high surrogate", u"\xDC00\xD800"},
    {"spaces with a line feed", u"  \n    "},
    {"spaces with a carriage return", u" \r  "},
    {"spaces with both, line feed last", u"\r \n   "},
    {"spaces with both, carriage return last", u"\n \r "},
    {"spaces and dropped controls", u"\n\u0002  \u0003"},
    {"spaces only", u"    "},
    {"a line feed then a letter", u"\n  a"},
    {"only dropped characters", u"\u0001\uFFFE"},
};

class KVXMLUTF16TextTest : public testing::TestWithParam<UnitsCase> {};

TEST_P(KVXMLUTF16TextTest, TheUnitsPrintAsTheirCleanedUTF8Prints) {
    const std::u16string& units = GetParam().units;
    // Shifted by up to three plain units, so that each unit meets every place of the scan's words.
    for (const std::u16string lead : {u"", u"x", u"xy", u"xyz"})
        ExpectSamePrint(lead + units, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, KVXMLUTF16TextTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<UnitsCase>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// The units cut into parts at the given places (a sorted list), printed from the parts.
std::string PrintedInParts(std::u16string_view units, const std::vector<std::size_t>& cuts, int level) {
    std::vector<std::u16string_view> parts;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        parts.push_back(units.substr(from, cut - from));
        from = cut;
    }
    parts.push_back(units.substr(from));
    std::string out;
    KVTreeXMLWriter writer(out);
    const int line = writer.OpenTag("P");
    writer.EndStartTag();
    writer.TextUTF16(std::span<const std::u16string_view>(parts));
    writer.BeginElementLine(level);
    writer.OpenTag("Next");
    writer.CloseEmptyTag();
    writer.CloseTag("P", level - 1, line);
    return out;
}

// Units in parts print as the whole units do, wherever they are cut: in two at every place, in
// three at every pair of places, a pair of surrogates and an escape cut through included.
TEST_P(KVXMLUTF16TextTest, UnitsInPartsPrintAsTheWholeUnits) {
    const std::u16string units = u"xy" + GetParam().units + u"\U0001F600";
    for (const int level : {1, 5}) {
        const std::string whole = Printed(units, true, level);
        for (std::size_t cut = 0; cut <= units.size(); ++cut) {
            ASSERT_EQ(whole, PrintedInParts(units, {cut}, level)) << GetParam().name << " cut at " << cut;
            for (std::size_t second = cut; second <= units.size(); ++second)
                ASSERT_EQ(whole, PrintedInParts(units, {cut, second}, level))
                    << GetParam().name << " cut at " << cut << " and " << second;
        }
    }
}

// Units drawn mostly from those that need a look (escapes, controls, surrogates, the plane's
// ends), with runs of plain letters between.
std::u16string RandomUnits(std::mt19937& random) {
    static const char16_t kPool[] = {u'a',   u'Z',   u' ',   u'\t',  u'\n',  u'\r',  u'&',
                                     u'<',   u'>',   u'"',   0x0001, 0x001F, 0x007F, 0x0080,
                                     0x07FF, 0x0800, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF,
                                     0xE000, 0xFFFD, 0xFFFE, 0xFFFF, 0x00E9, 0x2014, 0x0000};
    const auto pick = [&](unsigned n) { return random() % n; };
    std::u16string units;
    const unsigned length = pick(48);
    const bool spaces = pick(4) == 0;
    for (unsigned i = 0; i < length; ++i) {
        if (spaces) {
            units += u" \t\n\r\u0001"[pick(5)];
        } else if (pick(3) == 0) {
            units.append(pick(9), u'a' + static_cast<char16_t>(pick(26)));
        } else {
            units += kPool[pick(sizeof kPool / sizeof kPool[0])];
        }
    }
    return units;
}

TEST(KVXMLUTF16TextRandomTest, SeededRandomUnitsPrintAsTheirCleanedUTF8Prints) {
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        std::mt19937 random(seed);
        ExpectSamePrint(RandomUnits(random), "seed " + std::to_string(seed));
    }
}

// Through the documents: units added to a streamed element, whole or in parts, give the bytes of
// the same text added as UTF-8 to a tree, and a tree takes units as it takes their UTF-8.
std::string Document(const std::u16string& units, bool streamed, bool asUnits, bool inParts = false) {
    KVXMLFactory::GetInstance().CleanText("");
    KVTreeXML tree;
    tree.CreateDocument("Korvel");
    const auto build = [&](KVXML& x) {
        x.CreateChild("Text");
        if (asUnits && inParts) {
            const std::u16string_view view(units);
            const std::size_t half = view.size() / 2;
            const std::u16string_view parts[] = {view.substr(0, half), view.substr(half)};
            x.AddUTF16TextParts(parts);
        } else if (asUnits) {
            x.AddUTF16Text(units);
        } else {
            x.AddText(EngineUTF8(units));
        }
        x.MoveToParent();
        x.CreateChild("After");
        x.MoveToParent();
    };
    if (streamed) {
        tree.WriteStreamedChild("Content", build);
    } else {
        tree.CreateChild("Content");
        build(tree);
        tree.MoveToParent();
    }
    return tree.SaveToString();
}

TEST(KVXMLUTF16TextDocumentTest, UnitsAddedToAStreamedOrTreeElementGiveTheBytesOfTheirUTF8) {
    for (const UnitsCase& unitsCase : kCases) {
        const std::string expected = Document(unitsCase.units, false, false);
        EXPECT_EQ(expected, Document(unitsCase.units, true, true)) << unitsCase.name;
        EXPECT_EQ(expected, Document(unitsCase.units, false, true)) << unitsCase.name;
        EXPECT_EQ(expected, Document(unitsCase.units, true, true, true)) << unitsCase.name;
        EXPECT_EQ(expected, Document(unitsCase.units, false, true, true)) << unitsCase.name;
    }
}

}  // namespace
