// Rich Text Format read into a text document, into a script and into plain text: the control
// words, the groups skipped, the style sheet's elements, the code pages and \u, and files that
// are damaged or hostile.
#include "interchange/Import/KVRTFImportObject.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Rich/KVRTText.h"
#include "script/Elements/KVElementList.h"
#include "tests/interchange/support/ICFixture.h"

namespace {

using InterchangeTesting::ICFixture;
using namespace KVElementTypes;

// Feeds RTF bytes held in memory to KVRTFImportObject and compares the outcome with text, elements
// and formats written by hand or built beside the file. The bytes go through a KVMemObject and a
// KVIStream, and the importer's first argument decides the result: a std::string collects plain
// text, the fixture's mText becomes a script, and a KVRTText takes fonts and paragraph formats as
// well. Results are read after RunImport has returned. The last tests use no RTF: they fill a
// KVRTText from paragraph records in two ways and hold one against the other.
class KVRTFImportObjectTest : public ICFixture {
protected:
    // The file read as plain text; complete tells whether the import read it to its end.
    std::string Plain(const std::string& bytes, bool* complete = nullptr) {
        // The importer holds pointers to plain and stream, so both are declared before it and
        // destroyed after it.
        std::string plain;
        KVMemObject block = BlockOf(bytes);
        KVIStream stream(block);
        KVRTFImportObject importer(&plain, &stream, "Letter.rtf");
        importer.RunImport();
        // A caller that passes no flag, as the test of hostile files does, compares the text alone
        // and learns nothing of whether the import reached its end.
        if (complete) *complete = importer.IsComplete();
        return plain;
    }
    std::vector<ScriptTesting::SCParagraph> AsScript(const std::string& bytes) {
        KVMemObject block = BlockOf(bytes);
        KVIStream stream(block);
        KVRTFImportObject importer(mText, &stream, "Script.rtf");
        importer.RunImport();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
        // has one to return.
        EXPECT_TRUE(importer.IsComplete());
        return Paragraphs();
    }
};

// Rules the table holds the reader to: breaks in a row give one, a break at the very end gives
// none, a bare line end in the file is no text while a backslash before it makes a paragraph
// break, and a field goes together with its result.
TEST_F(KVRTFImportObjectTest, TextAndCharactersReadAsTheFileMeansThem) {
    struct Case {
        const char* name;
        std::string rtf;
        std::string text;
    };
    const std::vector<Case> cases{
        {"breaks collapse", "{\\rtf1\\ansi Hello\\par\\par World}", "Hello\rWorld"},
        {"escaped braces", "{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
        {"line ends in the file are no text", "{\\rtf1 one\r\ntwo\\\r\nthree}", "onetwo\rthree"},
        {"Windows-1252 byte", "{\\rtf1\\ansi caf\\'e9}", "caf\xC3\xA9"},
        {"Mac byte", "{\\rtf1\\mac caf\\'8e}", "caf\xC3\xA9"},
        {"Windows-1251 code page", "{\\rtf1\\ansi\\ansicpg1251\\'e0}", "\xD0\xB0"},
        {"\\uc0 euro", "{\\rtf1\\uc0\\u8364}", "\xE2\x82\xAC"},
        {"\\uc2 euro", "{\\rtf1\\uc2\\u8364??}", "\xE2\x82\xAC"},
        {"default fallback of one", "{\\rtf1\\u8364?x}",
         "\xE2\x82\xAC"
         "x"},
        {"negative \\u", "{\\rtf1\\u-21504?}", "\xEA\xB0\x80"},
        {"surrogate pair", "{\\rtf1\\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
        // Before, the \\uc between the halves (as LibreOffice writes them) made two U+FFFD.
        {"surrogate pair across \\uc", "{\\rtf1\\uc0 \\u55357\\uc1 \\u56832\\'3f.}", "\xF0\x9F\x98\x80."},
        {"fallback as \\'hh", "{\\rtf1\\u1072\\'e0b}",
         "\xD0\xB0"
         "b"},
        {"curly quotes and dashes", "{\\rtf1\\lquote\\rquote\\ldblquote\\rdblquote\\emdash\\endash\\bullet}",
         "\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA2"},
        {"tab", "{\\rtf1 a\\tab b}", "a\tb"},
        {"field dropped", "{\\rtf1 a{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}b}", "ab"},
        {"unknown destination dropped", "{\\rtf1 a{\\*\\generator Writer;}b}", "ab"},
        {"tables dropped",
         "{\\rtf1{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red0\\green0\\blue0;}{\\info{\\author X}}Hi}", "Hi"},
        {"all capitals", "{\\rtf1 {\\caps shout} quiet}", "SHOUT quiet"},
        {"missing closing brace keeps the text", "{\\rtf1 The end", "The end"},
        {"trailing break dropped", "{\\rtf1 One\\par }", "One"},
        // A code page that reads ASCII bytes as other characters reads them so (EBCDIC "A").
        {"code page without ASCII", "{\\rtf1\\ansicpg37 A}", "\xC2\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool complete = false;
        EXPECT_EQ(c.text, Plain(c.rtf, &complete));
        // A file without its last closing brace counts as read to its end too, so completeness is
        // expected in every case.
        EXPECT_TRUE(complete);
    }
}

// Seeded random documents of long text runs between escapes, \\u characters, groups, skipped
// destinations and line ends read as the text they were made from, wherever the reader's steps
// and buffer refills fall.
TEST_F(KVRTFImportObjectTest, RandomDocumentsReadAsTheTextTheyWereMadeOf) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        // The sequence of std::mt19937 is fixed by the standard while that of the library's
        // distributions is not, so a plain remainder gives the same documents for a seed on every
        // platform.
        const auto pick = [&](unsigned n) { return static_cast<int>(random() % n); };
        std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier;}}";
        std::string expected;
        // A word holds no backslash, brace or line end, so the same string can go unescaped into
        // the file and into the expected text. About one word in four may run to 600 characters,
        // the others to 40 at most.
        const auto word = [&] {
            std::string text;
            for (int n = 1 + pick(pick(4) == 0 ? 600 : 40); n > 0; --n)
                text += "abcdefghij KLMNOPQRST 0123456789.,;:!?()'\"-"[pick(42)];
            return text;
        };
        // False at the start and after a paragraph break; the next piece is then forced to be a
        // word. Two breaks in a row would be read as one, and the expected text, which gets a
        // carriage return for each, would no longer match.
        bool afterText = false;
        for (int piece = 0; piece < 400; ++piece) {
            switch (afterText ? pick(10) : 0) {
                case 0: {
                    const std::string text = word();
                    rtf += text;
                    expected += text;
                    break;
                }
                case 1:
                    rtf += "\\'e9";
                    expected += "\xC3\xA9";
                    break;
                case 2:
                    rtf += "\\u8364?";
                    expected += "\xE2\x82\xAC";
                    break;
                case 3:
                    rtf += "\\u-10179?\\u-8704?";
                    expected += "\xF0\x9F\x98\x80";
                    break;
                case 4: {
                    const std::string text = word();
                    // The space after \b only ends the control word and is not text; a space that
                    // begins the word itself is a second one and is kept.
                    rtf += "{\\b " + text + "}";
                    expected += text;
                    break;
                }
                case 5:
                    rtf += "\\par ";
                    expected += '\r';
                    afterText = false;
                    // Goes on with the loop itself and so passes over the line after the switch
                    // that would set afterText again.
                    continue;
                case 6:
                    rtf += pick(2) ? "\\\\" : "\\{";
                    // Both escapes end in the character they stand for, so the last byte just
                    // written is the expected one.
                    expected += rtf.back();
                    break;
                case 7:
                    // A line end in the file adds nothing to the expected text, wherever it falls
                    // between two pieces.
                    rtf += "\r\n";
                    break;
                case 8:
                    rtf += "\\tab ";
                    expected += '\t';
                    break;
                default:
                    rtf += "{\\*\\generator Writer " + word() + ";}";
                    break;
            }
            afterText = true;
        }
        // A break at the end of the file is dropped, so a document whose last piece was \par would
        // come out one carriage return short. The closing x keeps that break inside the text.
        rtf += "x}";
        expected += "x";
        bool complete = false;
        EXPECT_EQ(expected, Plain(rtf, &complete));
        EXPECT_TRUE(complete);
    }
}

TEST_F(KVRTFImportObjectTest, AFileNotStartingWithABraceIsRefused) {
    // The first file differs from a good one by a single leading space, so the brace has to be the
    // very first byte. The empty file has no first byte and is refused with the same message.
    for (const std::string& bytes : {std::string(" {\\rtf1 x}"), std::string("plain"), std::string()}) {
        SCOPED_TRACE(bytes);
        std::string plain;
        KVMemObject block = BlockOf(bytes);
        KVIStream stream(block);
        KVRTFImportObject importer(&plain, &stream, "Letter.rtf");
        importer.RunImport();
        EXPECT_FALSE(importer.IsComplete());
        EXPECT_EQ("This file is not an RTF file and cannot be imported.", importer.GetFailure());
        EXPECT_TRUE(plain.empty());
    }
}

// Before, the reader kept a state per group, a whole parameter and a whole word however long
// the file made them.
TEST_F(KVRTFImportObjectTest, HostileFilesReadInBoundedMemory) {
    struct Case {
        const char* name;
        std::string rtf;
        std::string text;
    };
    const std::vector<Case> cases{
        {"100,000 nested groups",
         "{\\rtf1 " + std::string(100000, '{') + "deep" + std::string(100000, '}') + "}", "deep"},
        {"unclosed nested groups", "{\\rtf1 " + std::string(100000, '{') + "deep", "deep"},
        {"10,000-digit parameter", "{\\rtf1\\fs" + std::string(10000, '9') + " big}", "big"},
        {"10,000-digit \\u", "{\\rtf1\\u" + std::string(10000, '9') + "?x}",
         "\xEF\xBF\xBD"
         "x"},
        {"long control word", "{\\rtf1\\" + std::string(10000, 'a') + " x}", "x"},
        {"\\' at the end", "{\\rtf1 a\\'", "a"},
        {"\\'h at the end", "{\\rtf1 a\\'4", "a"},
        {"backslash at the end", "{\\rtf1 a\\", "a"},
        {"unbalanced closing braces", "{\\rtf1 a}}}}b", "ab"},
        {"lone surrogate", "{\\rtf1\\u-10179?x}",
         "\xEF\xBF\xBD"
         "x"},
        {"huge style number", "{\\rtf1\\s99999999 x}", "x"},
        {"negative font size", "{\\rtf1\\fs-40 x}", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, Plain(c.rtf));
    }
}

TEST_F(KVRTFImportObjectTest, StyleSheetNamesGiveTheScriptsElements) {
    // The style names are matched whatever their case, and Dialog, Paren and Trans are taken for
    // the dialogue, parenthetical and transition elements.
    const std::string rtf =
        "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\s1 scene;}{\\s2 CHARACTER;}{\\s3 dIaLoG;}"
        "{\\s4 Paren;}{\\s5 Trans;}{\\s6 Other;}{\\s7 Slug;}}"
        "\\pard\\plain\\s1 INT. HOUSE - DAY\\par\\pard\\plain\\s0 He waits.\\par"
        "\\pard\\plain\\s2 ANNA\\par\\pard\\plain\\s4 (softly)\\par\\pard\\plain\\s3 Hello.\\par"
        "\\pard\\plain\\s5 CUT TO:\\par\\pard\\plain\\s6 Other\\par\\pard\\plain Plain\\par"
        "\\pard\\plain\\s9 Unnamed\\par}";
    // A style the sheet names but that matches no element, such as Other, gives General, while a
    // number the sheet does not list, \s9, gives Action like Normal. The paragraph without any \s,
    // which follows the General one, is General too.
    const std::vector<ScriptTesting::SCParagraph> expected{
        {"INT. HOUSE - DAY", kSceneHeading},
        {"He waits.", kAction},
        {"ANNA", kCharacter},
        {"(softly)", kParenthetical},
        {"Hello.", kDialogue},
        {"CUT TO:", kTransition},
        {"Other", kGeneral},
        {"Plain", kGeneral},
        {"Unnamed", kAction},
    };
    EXPECT_EQ(expected, AsScript(rtf));
}

// The paragraph formats go in before one layout: the lines and pages the import leaves equal
// those of the same text laid out afresh.
TEST_F(KVRTFImportObjectTest, ATextDocumentLaidOutOnceEqualsItLaidOutAfresh) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Courier;}}";
    const char* formats[] = {"\\qc", "\\li1440", "\\ri2880", "\\qr\\li720", "\\qj"};
    // Paragraphs run from 1 word (i = 0) to 40 words (i = 39) and take the five formats in turn,
    // so short and wrapped paragraphs both meet different indents and the line count depends on
    // the formats being in place.
    for (int i = 0; i < 150; ++i) {
        rtf += std::string("\\pard\\plain") + formats[i % 5] + " ";
        for (int w = 0; w <= i % 40; ++w) rtf += "word" + std::to_string(w) + " ";
        rtf += "\\par";
    }
    rtf += "}";
    KVRTText text;
    KVMemObject block = BlockOf(rtf);
    KVIStream stream(block);
    KVRTFImportObject importer(&text, &stream, "Long.rtf");
    importer.RunImport();
    ASSERT_TRUE(importer.IsComplete());
    // Both counts are taken before the view is touched, so they describe the layout the import
    // itself left.
    const int lines = text.CountLines();
    const int pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    // With several pages, the comparison below covers where pages break and not only how many
    // lines there are.
    EXPECT_GT(pages, 3);
    // Laid out afresh: at another width, then at its own again.
    const KVGenericRect<int> view = text.GetViewRect();
    KVGenericRect<int> narrower = view;
    narrower.width -= 100;
    text.SetViewRect(narrower);
    // The count is not used. It asks for the lines at the narrower width before the old width
    // comes back; without it, the two changes of width would have nothing between them.
    text.CountLines();
    text.SetViewRect(view);
    EXPECT_EQ(lines, text.CountLines());
    EXPECT_EQ(pages, text.GetPageCount(KVFolioText::PageLayout::kLayOut));
}

TEST_F(KVRTFImportObjectTest, ATextDocumentTakesFontsSizesStylesAndAlignment) {
    KVRTText text;
    // \fs counts half points, so 40 is 20 points, and \li counts twentieths of a point, so 720 is
    // 36 points. A style set inside a group ends with the group. \b0 and \b00 both turn bold off,
    // since the parameter is read as a number.
    const std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Courier;}{\\f1 NoSuchFontAnywhere;}}"
        "\\pard\\plain\\qc\\fs40 Title\\par"
        "\\pard\\plain\\ql\\li720 {\\b bold}{\\i italic}{\\ul under}{\\strike gone}\\b0 x\\par"
        "\\pard\\plain\\qr\\f0 right\\par"
        "\\pard\\plain\\qj\\b\\b00 just\\par}";
    KVMemObject block = BlockOf(rtf);
    KVIStream stream(block);
    KVRTFImportObject importer(&text, &stream, "Letter.rtf");
    importer.RunImport();
    ASSERT_TRUE(importer.IsComplete());
    EXPECT_EQ("Title\rbolditalicundergonex\rright\rjust",
              text.GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                           KVFolioText::EmbeddedMarks::kStrip)
                  .StdString());
    // Offsets into the text above, each break taking one: Title 0-5, bold 6-10, italic 10-16,
    // under 16-21, gone 21-25, x 25-26, right 27-32, just 33-37. Alignment reads 0 left, 1
    // centred, 2 right and 3 justified.
    EXPECT_EQ(20, text.GetFontDesc(KVRangeSpec(0, 5)).GetSize());
    EXPECT_EQ(1, text.GetParagraphDesc(KVRangeSpec(0, 5)).GetAlignment());
    EXPECT_EQ(0, text.GetParagraphDesc(KVRangeSpec(6, 7)).GetAlignment());
    EXPECT_EQ(36, text.GetParagraphDesc(KVRangeSpec(6, 7)).GetLeftIndent());
    // Only the low twelve bits are compared: 0x1 is bold, 0x2 italic, 0x4 underline and 0x800
    // strikethrough.
    EXPECT_EQ(0x1, text.GetFontDesc(KVRangeSpec(6, 10)).GetStyle() & 0xFFF);
    EXPECT_EQ(0x2, text.GetFontDesc(KVRangeSpec(10, 16)).GetStyle() & 0xFFF);
    EXPECT_EQ(0x4, text.GetFontDesc(KVRangeSpec(16, 21)).GetStyle() & 0xFFF);
    EXPECT_EQ(0x800, text.GetFontDesc(KVRangeSpec(21, 25)).GetStyle() & 0xFFF);
    EXPECT_EQ(0, text.GetFontDesc(KVRangeSpec(25, 26)).GetStyle() & 0xFFF);
    // The file asks for Courier; the text holds the name of the font that stands in for it.
    EXPECT_EQ("Courier Korvel", text.GetFontDesc(KVRangeSpec(27, 32)).GetName());
    EXPECT_EQ(2, text.GetParagraphDesc(KVRangeSpec(27, 28)).GetAlignment());
    EXPECT_EQ(3, text.GetParagraphDesc(KVRangeSpec(33, 34)).GetAlignment());
    EXPECT_EQ(0, text.GetFontDesc(KVRangeSpec(33, 37)).GetStyle() & 0xFFF);
}

// A text document read from a file of many formats, runs and paragraphs of one format following
// each other, holds every character in its run's size and style and every paragraph in its
// alignment and indents, as the reader collected them (the text takes them together).
TEST_F(KVRTFImportObjectTest, ATextDocumentHoldsEachRunAndParagraphInTheFormatItWasReadIn) {
    std::mt19937 random(4207);
    const char* paragraphFormats[] = {"", "\\qc", "\\li1440", "\\ri2880", "\\qr\\li720", "\\qj"};
    const char* runFormats[] = {"", "\\b ", "\\i ", "\\fs36 ", "\\b\\i ", "\\ul "};
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Courier;}}";
    for (int i = 0; i < 120; ++i) {
        // Two paragraphs in three take a format that stays the same for seven in a row (i = 0 to 6
        // the first, 7 to 13 the second, and from 42 the first again); the third takes one at
        // random. This gives stretches of equal formats as well as breaks inside them.
        rtf += std::string("\\pard\\plain") + paragraphFormats[random() % 3 == 0 ? random() % 6 : i / 7 % 6] +
               " ";
        const int runs = static_cast<int>(random() % 4);
        for (int r = 0; r < runs; ++r) {
            rtf += std::string("{") + runFormats[random() % 3 == 0 ? 0 : random() % 6];
            rtf += "run" + std::to_string(i) + "-" + std::to_string(r) + " }";
        }
        rtf += "\\par";
    }
    rtf += "}";
    KVRTText text;
    KVMemObject block = BlockOf(rtf);
    KVIStream stream(block);
    KVRTFImportObject importer(&text, &stream, "Formats.rtf");
    importer.RunImport();
    ASSERT_TRUE(importer.IsComplete());
    int at = 0;
    // The expected side is what the reader collected and not what was written above, so this
    // checks the handover to the text. How the file is parsed is left to the other tests.
    const std::vector<KVRTFImportObject::Paragraph>& paragraphs = importer.GetParagraphs();
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        SCOPED_TRACE(i);
        const KVRTFImportObject::Paragraph& paragraph = paragraphs[i];
        const KVParagraphDesc desc = text.GetParagraphDesc(KVRangeSpec(at, at));
        EXPECT_EQ(paragraph.alignment, desc.GetAlignment());
        // An indent of -1 is no measure, so there is nothing to compare it with.
        if (paragraph.leftIndent != -1) {
            EXPECT_EQ(paragraph.leftIndent, desc.GetLeftIndent());
        }
        if (paragraph.rightIndent != -1) {
            EXPECT_EQ(paragraph.rightIndent, desc.GetRightIndent());
        }
        for (const KVRTFImportObject::Run& run : paragraph.runs) {
            // Offsets in the text count UTF-16 units while run.text is UTF-8, so its byte count
            // would not do for characters outside ASCII.
            const int length = static_cast<int>(KVString(run.text).ToUTF16().size());
            for (int c = at; c < at + length; ++c) {
                const KVFontDesc font = text.GetFontDesc(KVRangeSpec(c, c + 1));
                // Fatal, so that a run in the wrong format stops the test at its first character
                // and does not report every one after it.
                ASSERT_EQ(run.pointSize, font.GetSize()) << c;
                ASSERT_EQ(run.styleBits & 0xFFF, font.GetStyle() & 0xFFF) << c;
            }
            at += length;
        }
        ++at;  // the paragraph break
    }
    // The loop counts a break after every paragraph, but the text has none after the last.
    // Paragraphs "ab" and "c" take at to 5 while "ab\rc" is 4 long.
    EXPECT_EQ(text.GetTextLength() + 1, at);
}

}  // namespace

namespace {

// Seeded random paragraphs as the reader collects them: runs in a few fonts, sizes and styles
// (some without text), empty paragraphs, alignments and indents, the first paragraph formatted
// or not.
std::vector<KVRTFImportObject::Paragraph> RandomParagraphs(std::mt19937& random) {
    const auto pick = [&](unsigned n) { return static_cast<int>(random() % n); };
    const char* names[] = {"Courier Korvel", "NoSuchFontAnywhere", "Helvetica"};
    const int sizes[] = {12, 10, 18, 24};
    const int styles[] = {0, 1, 2, 4, 3, 0x800, KVRTFImportObject::kAllCapsBit};
    std::vector<KVRTFImportObject::Paragraph> paragraphs(static_cast<std::size_t>(1 + pick(40)));
    for (KVRTFImportObject::Paragraph& paragraph : paragraphs) {
        // About half the paragraphs keep the defaults of a fresh record, and a formatted one may
        // still leave either indent unset.
        if (pick(2) == 0) {
            paragraph.alignment = pick(4);
            if (pick(2) == 0) paragraph.leftIndent = 18 * pick(5);
            if (pick(3) == 0) paragraph.rightIndent = 36 * pick(4);
        }
        for (int runs = pick(4); runs > 0; --runs) {
            KVRTFImportObject::Run run;
            // The tab and the two-byte \xC3\xA9 make byte counts differ from UTF-16 offsets, so a
            // format placed by bytes would land in the wrong place.
            run.text = pick(5) == 0 ? std::string() : "run\t" + std::to_string(pick(1000)) + " \xC3\xA9";
            run.fontName = names[pick(3)];
            run.pointSize = sizes[pick(4)];
            run.styleBits = styles[pick(7)];
            paragraph.runs.push_back(run);
        }
    }
    return paragraphs;
}

// What a reader sees of the text: its characters, each one's font and each paragraph's format.
void ExpectSameText(KVFolioText& expected, KVFolioText& found) {
    // The loops below walk both texts by the expected length, so unequal lengths must end the
    // comparison here. A fatal assertion leaves this function only; the calling test goes on to
    // its next seed.
    ASSERT_EQ(expected.GetTextLength(), found.GetTextLength());
    const int length = expected.GetTextLength();
    EXPECT_EQ(expected
                  .GetText(KVRangeSpec(0, length), KVFolioText::CaseMapping::kAsStored,
                           KVFolioText::EmbeddedMarks::kKeep)
                  .StdString(),
              found
                  .GetText(KVRangeSpec(0, length), KVFolioText::CaseMapping::kAsStored,
                           KVFolioText::EmbeddedMarks::kKeep)
                  .StdString());
    for (int c = 0; c < length; ++c)
        ASSERT_TRUE(expected.GetFontDesc(KVRangeSpec(c, c + 1)) == found.GetFontDesc(KVRangeSpec(c, c + 1)))
            << "the font at " << c;
    // The body runs before any check, so an empty text still has its one paragraph compared. The
    // walk steps to each paragraph's end and stops when the end no longer moves forward or lies
    // past the text; without the first condition it could stay at one place for ever.
    for (int at = 0;;) {
        ASSERT_TRUE(expected.GetParagraphDesc(KVRangeSpec(at, at)) ==
                    found.GetParagraphDesc(KVRangeSpec(at, at)))
            << "the paragraph at " << at;
        const int end = expected.GetParagraphRange(at).end;
        if (end <= at || end > length) break;
        at = end;
    }
    EXPECT_TRUE(expected.GetFontDesc(KVRangeSpec(0, 0)) == found.GetFontDesc(KVRangeSpec(0, 0)))
        << "the style typed at the start";
}

// A text document filled in one insertion equals the same paragraphs put in whole and then given
// their formats run by run and paragraph by paragraph.
TEST_F(KVRTFImportObjectTest, ATextDocumentInOneInsertionEqualsItFormattedRunByRun) {
    // Counts the seeds that were filled in one insertion. Without it, a function that always
    // declined would pass, since the loop skips such seeds.
    int inOne = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const std::vector<KVRTFImportObject::Paragraph> paragraphs = RandomParagraphs(random);
        KVRTText expected;
        KVRTFImportObject::FillTextFormatByFormat(expected, paragraphs);
        KVRTText found;
        if (!KVRTFImportObject::FillTextInOneInsertion(found, paragraphs)) {
            // Declining must leave the text untouched, so that a caller can fill the same object
            // the slow way.
            EXPECT_EQ(0, found.GetTextLength());
            continue;
        }
        ++inOne;
        ExpectSameText(expected, found);
    }
    // Every seed's formats could be kept: none was left to the slow way.
    EXPECT_EQ(60, inOne);
}

// A file of more fonts than are interned is filled format by format, and reads the same.
TEST_F(KVRTFImportObjectTest, ATextDocumentOfManyFontsIsFilledFormatByFormat) {
    std::vector<KVRTFImportObject::Paragraph> paragraphs(1);
    // Each run has a size of its own, which makes 400 different fonts out of one name.
    for (int size = 1; size <= 400; ++size) {
        KVRTFImportObject::Run run;
        run.text = "s" + std::to_string(size);
        run.fontName = "Courier Korvel";
        run.pointSize = size;
        paragraphs[0].runs.push_back(run);
    }
    KVRTText found;
    EXPECT_FALSE(KVRTFImportObject::FillTextInOneInsertion(found, paragraphs));
    EXPECT_EQ(0, found.GetTextLength());
    // The same object is used again after the refusal, which works because the refusal left it
    // empty.
    KVRTFImportObject::FillTextFormatByFormat(found, paragraphs);
    // The last character belongs to the run "s400", so its size shows that the formats were
    // applied through to the last run.
    EXPECT_EQ(400,
              found.GetFontDesc(KVRangeSpec(found.GetTextLength() - 1, found.GetTextLength())).GetSize());
}

}  // namespace
