// Rich Text Format with the program's parts: a text document and a script written as RTF in the
// bytes the format's rules give, read back with their paragraphs, formats and elements, and RTF
// files opened through the document factory as a script, as a text document or not at all.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Common/Document/KVExportObject.h"
#include "Common/Document/KVExportObjectFactory.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontTable.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Rich/KVRTText.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "interchange/Export/KVExportFormat.h"
#include "interchange/Export/KVRTFExportObject.h"
#include "interchange/Import/KVRTFImportObject.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/support/KVScriptedAlerts.h"
#include "tests/support/KVTestSupport.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;
using Show = KMKorvelDocument::Show;

// Binary mode and stream buffer iterators keep every byte, line ends and spaces included. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream closes on return, so the bytes are on file before a
// test opens it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// One paragraph for each of six element types. The dialogue carries what the writer must escape:
// braces and a backslash, two characters outside ASCII, and an emoji above U+FFFF, which RTF can
// only give as two 16-bit halves.
const std::vector<SCParagraph> kShortScript{
    {"INT. HOUSE - DAY", SH},
    {"Anna waits by the window.", A},
    {"ANNA", C},
    {"(softly)", P},
    {"Hello { \\ } caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80.", D},
    {"CUT TO:", T},
};

class KMRTFInterchangeTest : public ::testing::Test {
protected:
    // Works on a hidden window's document. An empty list gives the blank script that the round
    // trips read into.
    KVSPDocument& NewScript(const std::vector<SCParagraph>& paragraphs) {
        KMKorvelDocument& document = *KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
        KVSPDocument& core = *static_cast<KMSPDocument*>(document.GetMacDocument())->GetSPDocument();
        ScriptTesting::FillParagraphs(*core.GetScript(), paragraphs);
        return core;
    }
    KVRTDocument& NewText() {
        KMKorvelDocument& document = *KMKorvelDocument::DocumentWithBlankTextDoc(Show::kHidden);
        return *dynamic_cast<KVRTDocument*>(document.GetMacDocument()->GetCoreDocument());
    }
    // Goes through the export factory, as a caller that knows only the type would, and answers the
    // bytes. The check for a missing exporter does not stop the test, as a fatal one cannot be
    // used in a function that returns a value, so the null is tested again and gives an empty
    // string.
    static std::string Exported(KVDocument& document) {
        KVMemObject block;
        std::string bytes;
        std::unique_ptr<KVExportObject> exporter =
            KVExportObjectFactory::GetInstance().CreateMemoryExportObject(KVDocumentTypes::kRTF, document,
                                                                          "Out", block);
        EXPECT_NE(nullptr, exporter);
        if (exporter) exporter->ExportToBuffer(block, bytes);
        return bytes;
    }
    // Reads the RTF into the text (a script's or a text document's); whether it read to the end.
    static bool Import(KVFolioText* text, const std::string& rtf) {
        KVMemObject block(static_cast<int>(rtf.size()));
        if (!rtf.empty()) block.Write(rtf.data(), static_cast<int>(rtf.size()));
        // Writing leaves the position at the end of the block. Without going back to the start the
        // stream would find nothing to read.
        block.SetPosition(0);
        KVIStream stream(block);
        // The importer works on the stream and the stream on the block, so the three are declared
        // in that order and go away in reverse.
        KVRTFImportObject importer(text, &stream, "In.rtf");
        importer.RunImport();
        return importer.IsComplete();
    }
    // Opens a file as the program does, by path and type, and answers the core document, or null
    // if the opening failed or gave none.
    KVDocument* Open(const std::string& path, const std::string& type) {
        auto* document = new KMNSDocument();
        // Handed to mOpened before the opening is tried, so a failed document is freed too and a
        // returned one stays valid until the test ends.
        mOpened.emplace_back(document);
        if (!document->InitWithContentsOfURL(path, type)) return nullptr;
        return document->GetMacDocument() ? document->GetMacDocument()->GetCoreDocument() : nullptr;
    }
    // The exact start every exported file must have, up to the paper width. Callers give the font
    // entries and the style sheet, which depend on the text.
    static std::string Header(KVMultiPageText& text, const std::string& fonts, const std::string& styles) {
        // Inches become whole points, rounded to the nearest, and then twips at 20 to the point: a
        // paper 8.5 inches wide gives 612 points and \paperw12240.
        const int paper = static_cast<int>(text.GetPaperWidth() * 72.0 + 0.5) * 20;
        return "{\\rtf1\\ansi\\deff22 {\\fonttbl" + fonts + "}" + styles +
               "\\widowctrl\\ftnbj\\ftnrestart\\fracwidth \\sectd \\linemod0\\linex0\\cols1\\endnhere \r"
               "\\margl0\\margr0\\paperw" +
               std::to_string(paper);
    }
    // Fonts are numbered from 1 in the file, one above their index in the font table. A font the
    // table lacks gives no entry.
    static std::string FontEntry(const std::string& name) {
        const int index = KVFontTable::GetInstance().IndexOf(name);
        return index < 0 ? std::string() : "{\\f" + std::to_string(index + 1) + "\\fcharset0 " + name + ";}";
    }
    // Has to number fonts as FontEntry does, because a run refers to its font by this number
    // alone.
    static std::string FontNumber(const std::string& name) {
        return std::to_string(KVFontTable::GetInstance().IndexOf(name) + 1);
    }
    // Paragraphs come back separated by \r, with embedded marks left out.
    static std::string AllText(KVFolioText& text) {
        return text
            .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kStrip)
            .StdString();
    }

    apptest::DocumentEnvironment mEnvironment;
    kvtest::TempDir mTemp;
    // Declared last, so the opened documents are destroyed before the folder and the environment
    // they were opened in.
    std::vector<std::unique_ptr<KMNSDocument>> mOpened;
};

// With no runs there are no fonts to list and no styles, so the font table is an empty group. The
// whole output is compared, not just its start.
TEST_F(KMRTFInterchangeTest, AnEmptyTextIsTheHeaderAndTheClosingBrace) {
    KVRTDocument& document = NewText();
    EXPECT_EQ(Header(*document.GetText(), "", "") + "}", Exported(document));
}

// Before, characters outside ASCII went out as UTF-8 bytes (with a byte table applied to them)
// under \ansi, and a run's right indent as its distance from the left.
TEST_F(KMRTFInterchangeTest, AStyledTextIsOneGroupPerRunWithItsFormatsAndEscapes) {
    KVRTDocument& document = NewText();
    KVRTText& text = *document.GetText();
    ASSERT_TRUE(Import(&text,
                       "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\pard\\plain\\qc\\fs40 Title\\par"
                       "\\pard\\plain {\\b Bold} a\\{b\\}\\\\ caf\\'e9 \\u8364? \\u-10179?\\u-8704?\\par}"));
    const KVGenericRect<int> view = text.GetViewRect();
    // A right indent is stored as a distance from the left, so this one puts the edge 36 points
    // inside the view. The file counts from the right edge instead: 36 x 20 = 720 twips.
    text.SetParagraphDesc(KVParagraphDesc::MakeRightIndent(view.x + view.width - 36), KVRangeSpec(6, 7));
    // The imported Courier is expected to go out under this name.
    const std::string f = "\\f" + FontNumber("Courier Korvel");
    const std::string bytes = Exported(document);
    // Each paragraph's indents in twips, the right one from the right edge.
    auto indents = [&](int offset) {
        // Read from the text each time, so the expected numbers follow the view's width and are
        // not fixed here.
        const KVParagraphDesc desc = text.GetParagraphDesc(KVRangeSpec(offset, offset));
        return "\\fi" + std::to_string(20 * desc.GetFirstIndent()) + "\\ri" +
               std::to_string(20 * (view.x + view.width - desc.GetRightIndent())) + "\\li" +
               std::to_string(20 * desc.GetLeftIndent()) + " ";
    };
    // Found at position 0, so the header and the first group are the very first bytes. Sizes are
    // in half points, which makes \fs40 a 20 point font.
    EXPECT_EQ(0u, bytes.find(Header(text, FontEntry("Courier Korvel"), "") + "{\\pard\\plain \\qc \\sb0" + f +
                             "\\fs40"));
    EXPECT_NE(std::string::npos,
              bytes.find(indents(0) + "Title\\par }\r{\\pard\\plain \\ql \\b\\sb0" + f + "\\fs24"));
    // Checks the helper against fixed numbers. Otherwise a mistake shared by the helper and the
    // text's own values could go unseen.
    EXPECT_EQ("\\fi0\\ri720\\li" +
                  std::to_string(20 * text.GetParagraphDesc(KVRangeSpec(6, 6)).GetLeftIndent()) + " ",
              indents(6));
    // Bold ends its group without \par because the paragraph goes on. The next group repeats the
    // paragraph's formats and indents and drops only the \b.
    EXPECT_NE(std::string::npos, bytes.find(indents(6) + "Bold}\r{\\pard\\plain \\ql \\sb0" + f + "\\fs24"));
    EXPECT_NE(std::string::npos,
              bytes.find(indents(6) + " a\\{b\\}\\\\ caf\\u233? \\u8364? \\u-10179?\\u-8704?\\par }\r}"));
    EXPECT_EQ('}', bytes.back());
    // The cast matters: where char is signed, a byte above 0x7F would be negative and pass the
    // comparison.
    for (const char c : bytes) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
}

TEST_F(KMRTFInterchangeTest, AScriptHasItsStyleSheetAndEachRunNamesItsElementsStyle) {
    KVSPDocument& script = NewScript({{"INT. HOUSE - DAY", SH}, {"Anna {waits}.", A}});
    const std::string bytes = Exported(script);
    EXPECT_EQ(0u, bytes.find("{\\rtf1\\ansi\\deff22 {\\fonttbl"));
    EXPECT_NE(std::string::npos, bytes.find("{\\stylesheet{\\f22 \\sbasedon222\\snext0 Normal;}\r"));
    const KVElementList& elements = script.GetText()->GetElements();
    // A style's number is the element's index plus one, so the numbers start at 1.
    const int scene = elements.IndexOfType(SH) + 1;
    const int action = elements.IndexOfType(A) + 1;
    EXPECT_NE(std::string::npos,
              bytes.find(" " + KVStrings::Korvel::kSceneHeadingStyleName.GetString() + ";}\r"));
    // The \fi after the number keeps a style such as \s1 from being found inside \s12.
    EXPECT_NE(std::string::npos, bytes.find("\\s" + std::to_string(scene) + "\\fi"));
    EXPECT_NE(std::string::npos, bytes.find("\\s" + std::to_string(action) + "\\fi"));
    // Braces in the text must be escaped, or a reader would take them for the start and end of a
    // group.
    EXPECT_NE(std::string::npos, bytes.find("Anna \\{waits\\}.\\par }\r}"));
    EXPECT_EQ('}', bytes.back());
}

TEST_F(KMRTFInterchangeTest, ARoundTripKeepsAScriptsElementsAndATextsParagraphsAndFormats) {
    KVSPDocument& script = NewScript(kShortScript);
    const std::string scriptRTF = Exported(script);
    // A second, blank script, so whatever is compared below can only have come from the RTF.
    KVSPDocument& back = NewScript({});
    ASSERT_TRUE(Import(back.GetText(), scriptRTF));
    EXPECT_EQ(kShortScript, ScriptTesting::ParagraphsOf(*back.GetScript()));

    KVRTDocument& first = NewText();
    ASSERT_TRUE(Import(first.GetText(),
                       "{\\rtf1\\ansi\\pard\\plain\\qr\\fs36 Right\\par\\pard\\plain\\li720 {\\i Slanted} "
                       "\\u1072?\\u-21504?\\par}"));
    KVRTDocument& second = NewText();
    ASSERT_TRUE(Import(second.GetText(), Exported(first)));
    KVRTText& a = *first.GetText();
    KVRTText& b = *second.GetText();
    EXPECT_EQ(AllText(a), AllText(b));
    // The line above would pass if both texts were wrong in the same way. This one fixes what they
    // must hold.
    EXPECT_EQ("Right\rSlanted \xD0\xB0\xEA\xB0\x80", AllText(b));
    // One offset in each run: 0 in Right, 6 at the start of Slanted, and 14 at the Cyrillic
    // letter, after the seven letters of Slanted and a space.
    for (int offset : {0, 6, 14}) {
        SCOPED_TRACE(offset);
        const KVRangeSpec at(offset, offset + 1);
        EXPECT_EQ(a.GetFontDesc(at).GetSize(), b.GetFontDesc(at).GetSize());
        EXPECT_EQ(a.GetFontDesc(at).GetStyle() & 0xFFF, b.GetFontDesc(at).GetStyle() & 0xFFF);
        EXPECT_EQ(a.GetParagraphDesc(at).GetAlignment(), b.GetParagraphDesc(at).GetAlignment());
        EXPECT_EQ(a.GetParagraphDesc(at).GetLeftIndent(), b.GetParagraphDesc(at).GetLeftIndent());
    }
    // The fixed values of the literal: \fs36 is 18 points, \qr is alignment 2, and \i is style bit
    // 0x2, seen at the first letter of Slanted.
    EXPECT_EQ(18, b.GetFontDesc(KVRangeSpec(0, 1)).GetSize());
    EXPECT_EQ(2, b.GetParagraphDesc(KVRangeSpec(0, 1)).GetAlignment());
    EXPECT_EQ(0x2, b.GetFontDesc(KVRangeSpec(6, 7)).GetStyle() & 0xFFF);
}

// The program asks what to make of an RTF file, and the scripted answer decides: 0 a script, 1 a
// text document, 2 nothing. Each block has its own alerts, so the answers and the count start
// afresh.
TEST_F(KMRTFInterchangeTest, AnRTFFileOpensAsAScriptAsATextDocumentOrNotAtAll) {
    const std::string path = mTemp.File("Pilot.rtf");
    WriteFile(path,
              "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Times;}}\\pard\\plain INT. KITCHEN - DAY\\par\\par"
              "\\pard\\plain Anna pours coffee.\\par\\par\\pard\\plain ANNA\\par Good morning.\\par}");
    {
        kvtest::ScriptedAlerts alerts({0});
        auto* script = dynamic_cast<KVSPDocument*>(Open(path, KVDocumentTypes::kRTF));
        ASSERT_NE(nullptr, script);
        // The file names no styles, so the elements are found from the text alone. Its empty
        // paragraphs, made by the doubled \par, do not come through.
        EXPECT_EQ(
            (std::vector<SCParagraph>{
                {"INT. KITCHEN - DAY", SH}, {"Anna pours coffee.", A}, {"ANNA", C}, {"Good morning.", D}}),
            ScriptTesting::ParagraphsOf(*script->GetScript()));
        ASSERT_EQ(1u, alerts.shown.size());
        EXPECT_EQ(KVStrings::Korvel::kImportRTFQuestion.GetString(), alerts.shown[0].message);
    }
    {
        kvtest::ScriptedAlerts alerts({1});
        auto* text = dynamic_cast<KVRTDocument*>(Open(path, KVDocumentTypes::kRTF));
        ASSERT_NE(nullptr, text);
        // The empty paragraphs are gone here too, so the four lines are parted by a single \r.
        EXPECT_EQ("INT. KITCHEN - DAY\rAnna pours coffee.\rANNA\rGood morning.", AllText(*text->GetText()));
    }
    {
        kvtest::ScriptedAlerts alerts({2});
        // Declining is not a failure: the answer is null, but no second alert may follow the
        // question.
        EXPECT_EQ(nullptr, Open(path, KVDocumentTypes::kRTF));
        EXPECT_EQ(1u, alerts.shown.size()) << "the question only";
    }
}

TEST_F(KMRTFInterchangeTest, AFileThatIsNoRTFOpensNothingAndSaysSo) {
    const std::string path = mTemp.File("Fake.rtf");
    // The space in front is the point: the signature is there, but not as the file's first bytes.
    WriteFile(path, " {\\rtf1 text}");
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        const std::size_t documentsBefore = KVDocument::GetDocumentList().size();
        // The first answer goes to the question and the second to the alert that reports the
        // failure. Both kinds of document are tried, as either choice must end the same way.
        kvtest::ScriptedAlerts alerts({answer, 0});
        EXPECT_EQ(nullptr, Open(path, KVDocumentTypes::kRTF));
        ASSERT_EQ(2u, alerts.shown.size());
        EXPECT_EQ(KVStrings::Korvel::kNotAnRTFFileAlert.GetString(), alerts.shown[1].message);
        // The half-made document must be off the program's list as well. The wrapper kept in
        // mOpened does not count here.
        EXPECT_EQ(documentsBefore, KVDocument::GetDocumentList().size());
        EXPECT_EQ(" {\\rtf1 text}", ReadFile(path));
    }
}

// The reference screenplay written as RTF and opened as a script: the direct road keeps every
// element by its style name; the open path's plain-text road finds the elements again from the
// text alone, and the share it recovers is recorded.
TEST_F(KMRTFInterchangeTest, TheReferenceScreenplayWrittenAsRTFReadsBack) {
    const std::vector<SCParagraph>& reference = ScriptTesting::ReferenceScriptParagraphs(124);
    KVSPDocument& script = NewScript(reference);
    const std::string rtf = Exported(script);
    KVSPDocument& direct = NewScript({});
    ASSERT_TRUE(Import(direct.GetText(), rtf));
    const std::vector<SCParagraph> back = ScriptTesting::ParagraphsOf(*direct.GetScript());
    // Stops the test on a difference, because the loop below indexes both lists with the same i.
    ASSERT_EQ(reference.size(), back.size());
    int same = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        // The text is expected back with straight quotes, so the reference is straightened before
        // the comparison. Otherwise each paragraph with a curly quote would count as lost.
        KVString straight(reference[i].text);
        straight.StraightenQuotes();
        if (back[i].text == straight.StdString() && back[i].type == reference[i].type) ++same;
    }
    EXPECT_EQ(static_cast<int>(reference.size()), same);

    const std::string path = mTemp.File("Reference.rtf");
    WriteFile(path, rtf);
    kvtest::ScriptedAlerts alerts({0});
    auto* opened = dynamic_cast<KVSPDocument*>(Open(path, KVDocumentTypes::kRTF));
    ASSERT_NE(nullptr, opened);
    // A multiset, since a screenplay repeats paragraphs, a character's name above all. Each one
    // found can then be matched only as often as it occurs.
    std::multiset<std::pair<std::string, KVElementTypeID>> found;
    for (const SCParagraph& paragraph : ScriptTesting::ParagraphsOf(*opened->GetScript()))
        found.insert({paragraph.text, paragraph.type});
    int recovered = 0;
    for (const SCParagraph& paragraph : reference) {
        KVString straight(paragraph.text);
        straight.StraightenQuotes();
        const auto hit = found.find({straight.StdString(), paragraph.type});
        if (hit == found.end()) continue;
        // Erasing by the iterator takes out one copy. Erasing by value would remove all equal
        // paragraphs and make later repeats count as lost.
        found.erase(hit);
        ++recovered;
    }
    // Multiplied by 100 before the whole-number division, which would otherwise give 0 for any
    // share below the full one: 3 of 4 becomes 300 / 4 = 75.
    RecordProperty("PlainTextRoadRecoveredPercent", recovered * 100 / static_cast<int>(reference.size()));
    std::cout << "plain-text road recovered " << recovered << " of " << reference.size() << " elements\n";
    // Guessing elements from plain text is not expected to be complete, so the share is reported
    // and only a total loss fails.
    EXPECT_GT(recovered, 0);
}

}  // namespace
