// Import and export with the program's parts: plain text and converter files opened through the
// document factory, and a script written in every export format, in the bytes derived by hand
// from the formats' rules.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <ctime>

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVExportObject.h"
#include "Common/Document/KVExportObjectFactory.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"
#include "FolioText/Rich/KVRTText.h"
#include "app/Documents/KVAppExportObjectFactory.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "interchange/Export/KVExportFormat.h"
#include "interchange/Export/KVFileConverterExportObject.h"
#include "interchange/Export/KVLayoutTextExportObjectBase.h"
#include "interchange/Export/KVSchedExportObject.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/support/KVScopedEnvironment.h"
#include "tests/support/KVScriptedAlerts.h"
#include "tests/support/KVTestSupport.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;
using Show = KMKorvelDocument::Show;

// Binary mode keeps each CR and LF as stored, which the byte comparisons below rest on. A file
// that cannot be opened reads as an empty string, so a missing export shows up as a failed
// comparison and not as an exception.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the path held. The stream is flushed and closed as the function returns, so
// the importers and ReadFile see the whole content straight after the call.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A negative count is raised to 0 before the cast, since as an unsigned size it would ask for an
// enormous string. Counts worked out by subtraction, such as the gap before a right scene number,
// pass through here.
std::string Spaces(int count) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ' ');
}

// Most significant byte first, whatever the byte order of the machine: each cast to char keeps the
// low 8 bits of the shifted value. 21 becomes 00 00 00 15 in hex. The braced list builds a string
// of exactly four characters, so zero bytes are kept and do not end it.
std::string Int32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A progress dialog that asks to cancel from its second step on.
class CancellingDialog : public KVProgressDialog {
public:
    void SetRange(const KVGenericRange<int>&) override {}
    void Increment(int) override {}
    void SetCaption(const std::string&) override {}
    void SetValue(int) override {}
    // The first question gives 1 > 1, false, and the second 2 > 1, true, so an export gets under
    // way before it is told to stop. The count is mutable because the question is a const method.
    bool WasCancelled() const override { return ++mAsked > 1; }

private:
    mutable int mAsked = 0;
};

// Put in place of the program's dialog factory for one Save, so that the export's progress dialog
// is a CancellingDialog. The other two kinds of progress are answered with null.
class CancellingDialogs : public KVDialogFactory {
public:
    std::unique_ptr<KVProgressDialog> CreateProgressDialog(const std::string&, ProgressModality,
                                                           ProgressCancel) override {
        return std::make_unique<CancellingDialog>();
    }
    std::unique_ptr<KVProgressUpdaterImp> CreateProgressUpdater() override { return nullptr; }
    std::unique_ptr<KVProgressDialog> CreateIndeterminateProgressDialog(const std::string&,
                                                                        const std::string&,
                                                                        std::function<void()>) override {
        return nullptr;
    }
};

// Exporters that write some bytes and then fail as a full disk does.
class FailingExporters : public KVExportObjectFactory {
public:
    class Exporter : public KVExportObject {
    public:
        explicit Exporter(std::unique_ptr<KVOStream> stream) : KVExportObject(std::move(stream), "Out", 21) {}
        // The bytes go out before the exception, so the failure comes when the output is already
        // begun. That is the moment at which a target file written in place would have lost its
        // old content. Two steps are announced, but the first one throws.
        bool DoStep(std::int32_t&) override {
            Write("half a file");
            throw KVDiskFullException(-34);
        }
        std::int32_t GetStepCount() override { return 2; }
    };
    bool HasExporter(const std::string&) const override { return true; }
    std::unique_ptr<KVExportObject> CreateExporter(const std::string&, KVDocument&, const std::string&,
                                                   std::unique_ptr<KVOStream> stream) override {
        // Type, document and name are ignored, so any format saved while this factory is installed
        // fails the same way. The stream moves into the exporter, which then owns it.
        return std::make_unique<Exporter>(std::move(stream));
    }
};

// GoogleTest builds a new fixture object for every test, so the environment, the temporary folder
// and the opened documents are not shared between tests.
class KMInterchangeTest : public ::testing::Test {
protected:
    // Makes a hidden document around a blank script and fills it with the given paragraphs. A test
    // may call it more than once, since each call asks for another document. The static cast
    // relies on the document made here holding a KMSPDocument.
    KVSPDocument& NewScript(const std::vector<SCParagraph>& paragraphs) {
        KMKorvelDocument& document = *KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
        KVSPDocument& core = *static_cast<KMSPDocument*>(document.GetMacDocument())->GetSPDocument();
        ScriptTesting::FillParagraphs(*core.GetScript(), paragraphs);
        return core;
    }
    // Exports through the factory into memory. The same block is handed over when the exporter is
    // made and again when it runs. The block is declared before the exporter, so it is destroyed
    // after it. A null exporter is recorded as a failure and gives an empty string, which lets a
    // loop over several types go on.
    static std::string Exported(KVDocument& document, const std::string& type) {
        KVMemObject block;
        std::string bytes;
        std::unique_ptr<KVExportObject> exporter =
            KVExportObjectFactory::GetInstance().CreateMemoryExportObject(type, document, "Out", block);
        EXPECT_NE(nullptr, exporter) << type;
        if (exporter) exporter->ExportToBuffer(block, bytes);
        return bytes;
    }
    // Opens the file as the File menu's Open... does; null when nothing opened.
    KVDocument* Open(const std::string& path, const std::string& type) {
        auto* document = new KMNSDocument();
        // Stored before the file is read, so the document is freed with the fixture even when
        // reading fails, and the core document returned below stays valid until the test ends.
        mOpened.emplace_back(document);
        if (!document->InitWithContentsOfURL(path, type)) return nullptr;
        return document->GetMacDocument() ? document->GetMacDocument()->GetCoreDocument() : nullptr;
    }
    static KVSPText& TextOf(KVDocument& document) { return *dynamic_cast<KVSPDocument&>(document).GetText(); }

    // Members are destroyed in reverse order: the opened documents go first, then the temporary
    // folder, and the environment last. Moving mOpened above the environment would leave the
    // documents to be destroyed without it.
    apptest::DocumentEnvironment mEnvironment;
    kvtest::TempDir mTemp;
    std::vector<std::unique_ptr<KMNSDocument>> mOpened;
};

// The template's element indents (Scene Heading and Action 1.5", Character 3.5", Parenthetical
// 3", Dialogue 2.5", Transition 5.5") and spaces before (24 points before a scene heading, 12
// before Action, Character and Transition) in columns of a tenth of an inch.
const std::vector<SCParagraph> kShortScript{
    {"INT. HOUSE - DAY", SH},
    {"Anna waits by the window for a long time while the rain falls on the garden outside.", A},
    {"ANNA (V.O.)", C},
    {"(softly)", P},
    {"Hello <b>&</b> { \\ caf\xC3\xA9 \xE2\x80\x9Cnow\xE2\x80\x9D.", D},
    {"CUT TO:", T},
};

// The expected lines, in columns: 1.5" is 15 spaces, and 12 points before a paragraph make one
// empty line. The parenthetical and the dialogue have no space before them and follow directly.
// The action breaks after "falls" at 61 characters, since the next word would make it 64. Every
// line, the last included, ends in CRLF.
std::string ShortScriptLines(bool escaped) {
    // Only <, > and & are escaped; the brace, the backslash, the accented letter and the quotes
    // stay as they are. The curly quotes are straight in both forms.
    const std::string dialogue = escaped ? "Hello &lt;b&gt;&amp;&lt;/b&gt; { \\ caf\xC3\xA9 \"now\"."
                                         : "Hello <b>&</b> { \\ caf\xC3\xA9 \"now\".";
    return "\r\n\r\n\r\n" + Spaces(15) + "INT. HOUSE - DAY\r\n" +                                       //
           "\r\n" + Spaces(15) + "Anna waits by the window for a long time while the rain falls\r\n" +  //
           Spaces(15) + "on the garden outside.\r\n" +                                                  //
           "\r\n" + Spaces(35) + "ANNA (V.O.)\r\n" +                                                    //
           Spaces(30) + "(softly)\r\n" +                                                                //
           Spaces(25) + dialogue + "\r\n" +                                                             //
           "\r\n" + Spaces(55) + "CUT TO:\r\n";
}

TEST_F(KMInterchangeTest, PlainTextIsTheCharactersWithStraightQuotesAndCRLF) {
    KVSPDocument& script = NewScript(
        {{"INT. HOUSE - DAY", SH},
         {"She says \xE2\x80\x9Chi\xE2\x80\x9D and it\xE2\x80\x99s caf\xC3\xA9 \xF0\x9F\x98\x80.", A},
         {"ANNA", C}});
    // CRLF stands between paragraphs and not after the last one, so the text ends at ANNA. The
    // curly apostrophe is straightened like the quotes, while the accented letter and the emoji
    // keep their UTF-8 bytes.
    EXPECT_EQ("INT. HOUSE - DAY\r\nShe says \"hi\" and it's caf\xC3\xA9 \xF0\x9F\x98\x80.\r\nANNA",
              Exported(script, KVDocumentTypes::kPlainText));
}

// Before, a step of 1024 units could end between the halves of a surrogate pair, and the
// conversion of each half failed and dropped the whole step.
TEST_F(KMInterchangeTest, APairOfUnitsAcrossTheStepsEndIsWrittenWhole) {
    // The 1023 letters fill units 0 to 1022, so the emoji's two UTF-16 units are 1023 and 1024,
    // one on each side of the step's end. One letter more or less would move the pair off the
    // border and the case would no longer be tested.
    const std::string action = std::string(1023, 'a') + "\xF0\x9F\x98\x80" + "b";
    KVSPDocument& script = NewScript({{action, A}});
    EXPECT_EQ(action, Exported(script, KVDocumentTypes::kPlainText));
}

TEST_F(KMInterchangeTest, TheTextWithLayoutIndentsEachLaidOutLineByColumns) {
    KVSPDocument& script = NewScript(kShortScript);
    EXPECT_EQ(ShortScriptLines(false), Exported(script, KVDocumentTypes::kLayoutText));
}

TEST_F(KMInterchangeTest, TheHTMLPageHoldsTheLinesEscapedBetweenItsFixedParts) {
    using namespace KVStrings::Korvel;
    KVSPDocument& script = NewScript(kShortScript);
    // The wording comes from the program's string table, so only the markup around it is fixed by
    // this test.
    const std::string credit = "<a href = \"https://www.korvel.example/\">" + kKorvel079.GetString() + "</a>";
    // The fixed parts end their lines with a bare CR, while the script's lines between them end
    // with CRLF. The two must not be made alike here, as the comparison is byte for byte.
    const std::string head = "<html>\r<body>\r\r<!-- " + kKorvel215.GetString() + "-->\r<!--" +
                             kKorvel216.GetString() + "-->\r<!-- 555-0100  or  555-0199-->\r<!-- " +
                             "www.korvel.example-->\r\r<A NAME=\"top\"> </A>\r<center> Script created with " +
                             credit + kKorvel330.GetString() + " </center> \r<hr>\r" +
                             "<center>\r[\r<A HREF=\"#bottom\">bottom</A>\r]\r</center>\r<pre>\r";
    const std::string foot =
        "</pre>\r<center>\r[\r<A HREF=\"#top\">top</A>\r]\r</center>\r<A NAME=\"bottom\"> </A>\r"
        "<hr>\r<center> Script created with " +
        credit + kKorvel330.GetString() + " </center> \r</body>\r</html>\r";
    EXPECT_EQ(head + ShortScriptLines(true) + foot, Exported(script, KVDocumentTypes::kHTML));
    // Without paragraphs the closing part follows the opening one directly, with no empty line in
    // the block.
    EXPECT_EQ(head + foot, Exported(NewScript({}), KVDocumentTypes::kHTML));
}

// A word processor reads the page: each line of its preformatted block a paragraph of its own, the
// escaped characters as the characters they stand for, never as markup.
TEST_F(KMInterchangeTest, AWordProcessorReadsTheHTMLPageAsTheScriptsLines) {
    if (std::system("command -v libreoffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "libreoffice is not installed";
    KVSPDocument& script = NewScript(kShortScript);
    const std::string folder = mTemp.Path().string();
    WriteFile(folder + "/script.html", Exported(script, KVDocumentTypes::kHTML));
    // HOME points into the temporary folder so that the converter keeps its profile there and does
    // not touch the user's. The change of folder makes script.txt land beside the page. When the
    // time limit runs out the command returns a status other than 0, which the assertion below
    // catches.
    const std::string command = "cd '" + folder + "' && HOME='" + folder +
                                "' timeout 120 libreoffice --headless --convert-to 'txt:Text (encoded):UTF8' "
                                "script.html >/dev/null 2>&1";
    ASSERT_EQ(0, std::system(command.c_str()));
    std::string back = ReadFile(folder + "/script.txt");
    // A UTF-8 byte order mark, if the converter wrote one, would otherwise become part of the
    // first line.
    if (back.rfind("\xEF\xBB\xBF", 0) == 0) back.erase(0, 3);
    // Dropping CR and splitting at LF makes files with either line ending comparable. A last line
    // without a line end is kept if it holds anything.
    const auto linesOf = [](const std::string& text) {
        std::vector<std::string> lines;
        std::string line;
        for (const char c : text) {
            if (c == '\r') continue;
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> read = linesOf(back);
    // The leading empty lines are removed next, because the first expected line is what the search
    // looks for, and an empty one could match anywhere in the page's opening part.
    std::vector<std::string> expected = linesOf(ShortScriptLines(false));
    while (!expected.empty() && expected.front().empty()) expected.erase(expected.begin());
    const auto first = std::find(read.begin(), read.end(), expected.front());
    ASSERT_NE(read.end(), first) << back;
    // Ensures that enough lines follow the heading; without it the range built on the next line
    // could run past the end of the vector.
    ASSERT_GE(static_cast<std::size_t>(read.end() - first), expected.size()) << back;
    EXPECT_EQ(expected, std::vector<std::string>(first, first + static_cast<long>(expected.size())));
    // The tag <b> is left out of this list on purpose: the dialogue holds it as plain characters,
    // so it has to appear in the text read back.
    for (const char* markup : {"&lt;", "&gt;", "&amp;", "<pre>", "<A ", "<center>"})
        EXPECT_EQ(std::string::npos, back.find(markup)) << markup;
}

TEST_F(KMInterchangeTest, TheScriptBasedEditingTextNumbersScenesOnBothSides) {
    KVSPDocument& script = NewScript(kShortScript);
    KVSceneNumberMgr& numbers = *script.GetText()->GetTextData().GetSceneNumberMgr();
    // Position 0 lies in the scene heading, the script's first paragraph. Both sides are switched
    // on explicitly so that the number is expected left and right.
    numbers.SetSceneNumberAt("12", KVPositionSpec(0));
    numbers.SetShowLeft(true);
    numbers.SetShowRight(true);
    // The right column is taken from the manager and converted by the exporter's own rule, so the
    // expected line follows the manager's setting and no fixed number.
    const int right = KVLayoutTextExportObjectBase::ToColumns(numbers.GetRightPosition());
    std::string expected = ShortScriptLines(false);
    // The heading is 16 characters long and ends at column 15 + 16 = 31. The gap after it is the
    // right column less 31 and less the 2 digits. With a right column of 75 that would be 42
    // spaces, and 31 + 42 + 2 is 75 again.
    const std::string heading = Spaces(15) + "INT. HOUSE - DAY\r\n";
    // d = 15 - 2 = 13: 8 spaces, the number, 5 spaces; the right number ends at the right column.
    expected.replace(expected.find(heading), heading.size(),
                     Spaces(8) + "12" + Spaces(5) + "INT. HOUSE - DAY" + Spaces(right - 31 - 2) + "12\r\n");
    EXPECT_EQ(expected, Exported(script, KVDocumentTypes::kScriptBasedEditingText));
    // The text with layout shows no numbers.
    EXPECT_EQ(ShortScriptLines(false), Exported(script, KVDocumentTypes::kLayoutText));
}

TEST_F(KMInterchangeTest, EveryPageAfterTheFirstBeginsWithAFormFeedAndItsHeader) {
    std::vector<SCParagraph> paragraphs{{"INT. HOUSE - DAY", SH}};
    // With the empty line before each Action, 70 short paragraphs take about 140 lines, more than
    // one page holds.
    for (int i = 0; i < 70; ++i) paragraphs.push_back({"Line " + std::to_string(i) + ".", A});
    KVSPDocument& script = NewScript(paragraphs);
    KVSPText& text = *script.GetText();
    int secondPageParagraph = -1;
    for (int i = 0, start = 0; i < static_cast<int>(paragraphs.size()); ++i) {
        if (text.GetPageIndexAt(KVRangeSpec(start), KVFolioText::PageLayout::kLayOut) == 1) {
            secondPageParagraph = i;
            break;
        }
        start += static_cast<int>(paragraphs[i].text.size()) + 1;
    }
    // The value is still -1 when the whole script fits on one page, and the checks below would
    // then index the vector with it.
    ASSERT_GT(secondPageParagraph, 0) << "the script has a second page";
    const std::string bytes = Exported(script, KVDocumentTypes::kScriptBasedEditingText);
    const std::string header = "\f" + Spaces(68) + "2.\r\n\r\n";
    const std::size_t at = bytes.find(header);
    ASSERT_NE(std::string::npos, at);
    // One form feed for each page but the first, counted over the whole output, so a header
    // missing on a later page is noticed too.
    EXPECT_EQ(text.GetPageCount(KVFolioText::PageLayout::kLayOut) - 1,
              std::count(bytes.begin(), bytes.end(), '\f'));
    EXPECT_EQ(0u, bytes.find("\r\n\r\n\r\n" + Spaces(15) + "INT. HOUSE - DAY"))
        << "no header on the first page";
    // Skips the line ends and the indent after the header. What comes next must be the paragraph
    // that the layout puts first on page two, so the exporter and the text have to agree on the
    // page break.
    const std::string after = bytes.substr(at + header.size());
    EXPECT_EQ(paragraphs[secondPageParagraph].text,
              after.substr(after.find_first_not_of("\r\n "), paragraphs[secondPageParagraph].text.size()));
}

TEST_F(KMInterchangeTest, TheConverterStreamHasItsHeaderAndAChunkPerParagraph) {
    KVSPDocument& script = NewScript({{"INT. HOUSE - DAY", SH}, {"ANNA", C}, {"Hi.", D}, {"Note", G}});
    // The number after FTXT counts the four bytes of the type and the text, but neither the tag
    // nor itself. The heading gives 4 + 16 + 1 for its CR = 21, and "ANNA" gives 4 + 4 + 1 = 9.
    // The last paragraph has no CR, so "Note" gives 8.
    const std::string expected = "FCF2" + Int32(1) + Int32(0) + Int32(0) + Int32(0) +    //
                                 "FTXT" + Int32(21) + Int32(1) + "INT. HOUSE - DAY\r" +  //
                                 "FTXT" + Int32(9) + Int32(3) + "ANNA\r" +               //
                                 "FTXT" + Int32(8) + Int32(5) + "Hi.\r" +                //
                                 "FTXT" + Int32(8) + Int32(0) + "Note";
    EXPECT_EQ(expected, Exported(script, KVDocumentTypes::kConverter));
    // An empty paragraph still gets its chunk, with a length of 4 for the type alone.
    EXPECT_EQ("FCF2" + Int32(1) + Int32(0) + Int32(0) + Int32(0) + "FTXT" + Int32(4) + Int32(2),
              Exported(NewScript({{"", A}}), KVDocumentTypes::kConverter));
}

TEST_F(KMInterchangeTest, AConverterStreamReadBackHasTheSameParagraphsAndWritesTheSameBytes) {
    KVSPDocument& script = NewScript(kShortScript);
    const std::string first = Exported(script, KVDocumentTypes::kConverter);
    const std::string path = mTemp.File("Round.fcf");
    WriteFile(path, first);
    KVDocument* read = Open(path, KVDocumentTypes::kConverter);
    ASSERT_NE(nullptr, read);
    std::vector<SCParagraph> expected = kShortScript;
    expected[4].text = "Hello <b>&</b> { \\ caf\xC3\xA9 \"now\".";  // quotes straightened on the way out
    EXPECT_EQ(expected, ScriptTesting::ParagraphsOf(*dynamic_cast<KVSPDocument*>(read)->GetScript()));
    // The second export matches because the first had already straightened the quotes, leaving
    // nothing further to change in the text read back.
    EXPECT_EQ(first, Exported(*read, KVDocumentTypes::kConverter));
}

// The packets after the signature: each one's type and payload; a packet running past the end
// fails the test.
struct Packet {
    int type;
    std::string payload;
};
// A packet is the bytes 00 23, a length of four bytes, a type of two and the payload, numbers most
// significant byte first. The length counts the type and the payload. A payload of 6 bytes has
// length 8, and the next packet begins 6 + 8 = 14 bytes further on.
std::vector<Packet> PacketsOf(const std::string& bytes) {
    std::vector<Packet> packets;
    EXPECT_EQ("SSI*", bytes.substr(0, 4));
    for (std::size_t at = 4; at < bytes.size();) {
        // The explicit count of 2 is needed, as a string built from the bare literal would end at
        // its leading zero byte.
        EXPECT_EQ(std::string("\0\x23", 2), bytes.substr(at, 2));
        if (at + 8 > bytes.size()) {
            ADD_FAILURE() << "a packet header cut at " << at;
            break;
        }
        auto byte = [&](std::size_t k) {
            // Goes through unsigned char because a plain char may be signed, and a byte of 0x80 or
            // more would then widen to a huge value and spoil the length.
            return static_cast<std::size_t>(static_cast<unsigned char>(bytes[k]));
        };
        const std::size_t length = byte(at + 2) << 24 | byte(at + 3) << 16 | byte(at + 4) << 8 | byte(at + 5);
        // A length below 2 has no room for the type, and length - 2 would wrap round to a huge
        // unsigned number. The second condition catches a payload cut short, which substr would
        // shorten without a word.
        if (length < 2 || at + 6 + length > bytes.size()) {
            ADD_FAILURE() << "a packet of " << length << " bytes at " << at;
            break;
        }
        packets.push_back(
            {static_cast<int>(byte(at + 6) << 8 | byte(at + 7)), bytes.substr(at + 8, length - 2)});
        at += 6 + length;
    }
    return packets;
}

std::vector<int> TypesOf(const std::vector<Packet>& packets) {
    std::vector<int> types;
    for (const Packet& packet : packets) types.push_back(packet.type);
    return types;
}

TEST_F(KMInterchangeTest, TheSchedulingExportWritesItsPacketsInOrder) {
    KVSPDocument& script =
        NewScript({{"INT. KITCHEN - NIGHT", SH}, {"Eggs.", A}, {"EXT. YARD - DAY", SH}, {"Rain.", A}});
    std::vector<Packet> packets = PacketsOf(Exported(script, KVDocumentTypes::kSchedulingExport));
    ASSERT_EQ(2, script.GetScript()->GetSceneCount());
    // One packet of type 0 comes first, then a 1 and a 3 for each scene.
    EXPECT_EQ((std::vector<int>{0, 1, 3, 1, 3}), TypesOf(packets));
    // The check of the types above lets the test continue, so this assertion is what protects the
    // indexes below.
    ASSERT_EQ(5u, packets.size());
    // The categories, each name ended by a zero byte.
    EXPECT_FALSE(packets[0].payload.empty());
    EXPECT_EQ('\0', packets[0].payload.back());
    // The payload begins with the scene's number in two bytes, 1 here and 2 for the next scene,
    // followed by text with tabs that a zero byte ends.
    EXPECT_EQ(std::string("\0\x01", 2) + "1\t\tINT KITCHEN-NIGHT" + std::string(1, '\0'), packets[1].payload);
    EXPECT_EQ(std::string("\0\x02", 2) + "1\t\tEXT YARD-DAY" + std::string(1, '\0'), packets[3].payload);
    // Three numbers of two bytes each: the scene, its whole pages and its eighths.
    EXPECT_EQ(std::string("\0\x01\0\0\0\x01", 6), packets[2].payload)
        << "a scene of a line or two: 0 pages, 1 eighth";
}

// Left open by the rules: a script without scenes gets the signature and the category packet.
// The file's date is the day of its modification in Coordinated Universal Time, whatever the
// time zone of the machine.
TEST_F(KMInterchangeTest, TheTabDelimitedRowsCarryTheFilesDateInUniversalTime) {
    KVSPDocument& made = NewScript({{"ANNA", C}, {"Hi.", D}});
    const std::string path = mTemp.File("Dated.kvx");
    KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
    // 2024-03-02 23:30 UTC, already the 3rd at UTC+14.
    const utimbuf times{1709422200, 1709422200};
    // The time is set after the file is written, which would stamp it anew, and before it is
    // opened for the export.
    ASSERT_EQ(0, ::utime(path.c_str(), &times));
    std::string row;
    std::string title;
    {
        // The zone holds for the inner block only. tzset makes the C library take up the changed
        // variable, and the second call after the block does the same once the block is left. The
        // results are kept outside and compared afterwards.
        const kvtest::ScopedEnvironment zone("TZ", std::string("Pacific/Kiritimati"));
        ::tzset();
        KVDocument* read = Open(path, KVDocumentTypes::kNative);
        if (read) {
            row = Exported(*read, KVDocumentTypes::kTabDelimitedText);
            title = read->GetTitle(2);
        }
    }
    ::tzset();
    // The date is month, day, year. By local time the row would say 03-03-2024. If the file did
    // not open, row is still empty and the comparison fails.
    EXPECT_EQ(title + "\t03-02-2024\t\tANNA\t\t\tHi.", row);
}

TEST_F(KMInterchangeTest, AScriptWithoutScenesGetsTheSignatureAndTheCategoryPacketOnly) {
    KVSPDocument& script = NewScript({{"Just action.", A}});
    EXPECT_EQ((std::vector<int>{0}),
              TypesOf(PacketsOf(Exported(script, KVDocumentTypes::kSchedulingExport))));
    EXPECT_EQ(0, script.GetScript()->GetSceneCount());
}

TEST_F(KMInterchangeTest, LocationTextsAndPageLengthsFollowTheRules) {
    EXPECT_EQ("INT KITCHEN-NIGHT", KVSchedExportObject::LocationText("INT. KITCHEN - NIGHT"));
    // The hyphen is written even when the heading names no time of day, and a heading without INT
    // or EXT keeps a space before it.
    EXPECT_EQ("EXT ROAD-", KVSchedExportObject::LocationText("EXT. ROAD"));
    EXPECT_EQ("MONTAGE -", KVSchedExportObject::LocationText("MONTAGE"));
    struct Case {
        double pages;
        int whole;
        int eighths;
    };
    // Before, 2.95 pages gave 2 pages and 8 eighths.
    for (const Case& c :
         {Case{1.3, 1, 3}, Case{2.95, 3, 0}, Case{0.125, 0, 1}, Case{0, 0, 0}, Case{4.0, 4, 0}}) {
        SCOPED_TRACE(c.pages);
        // Any part of an eighth counts as a whole one: 1.3 pages are 10.4 eighths, taken as 11,
        // which is 1 page and 3 eighths. 2.95 pages are 23.6 eighths, taken as 24, and the full
        // eight carry over into a third page.
        const KVSchedExportObject::PageLength length = KVSchedExportObject::ToPagesAndEighths(c.pages);
        EXPECT_EQ(c.whole, length.pages);
        EXPECT_EQ(c.eighths, length.eighths);
    }
}

TEST_F(KMInterchangeTest, TheFactoryAndTheFormatsFollowTheirTables) {
    // One format with the values its getters must return. The format is held by a unique_ptr, so a
    // row can be moved but not copied, and the rows are pushed one at a time because an
    // initializer list would copy them.
    struct Row {
        std::unique_ptr<KVExportFormat> format;
        std::string extension;
        int description;
        int kind;
        std::string type;
    };
    std::vector<Row> rows;
    rows.push_back({std::make_unique<KVTextOnlyFormat>(), "txt", 223, 21, "public.plain-text"});
    rows.push_back(
        {std::make_unique<KVTextOnlyWithLayoutFormat>(), "txt", 224, 21, "com.korvel.layout.text"});
    rows.push_back({std::make_unique<KVHTMLDocumentFormat>(), "html", 225, 21, "public.html"});
    rows.push_back(
        {std::make_unique<KVAvidScriptBasedEditingFormat>(), "txt", 230, 21, "com.korvel.asbe.txt"});
    rows.push_back({std::make_unique<KVFileConverterFormat>(), "fcf", 231, 19, "com.korvel.fcf"});
    rows.push_back({std::make_unique<KVSchedExportFormat>(), "sex", 234, 24, "com.korvel.scheduling.sex"});
    rows.push_back({std::make_unique<KVTabDelimitBasedEditingFormat>(), "txt", 61618, 21,
                    "com.korvel.tabdelimited.txt"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(row.extension, row.format->GetExtension());
        EXPECT_EQ(row.description, row.format->GetDescriptionResource());
        EXPECT_FALSE(row.format->GetDescription().empty());
        EXPECT_EQ(row.kind, row.format->GetFileKind());
        EXPECT_EQ(row.type, row.format->GetTypeIdentifier());
    }
    KVSPDocument& script = NewScript({{"Hi.", A}});
    // Unknown and empty identifiers give the plain text.
    for (const char* type : {"", "public.plain-text", "com.example.unknown"})
        EXPECT_EQ("Hi.", Exported(script, type)) << type;
}

TEST_F(KMInterchangeTest, TheFileAndTheMemoryRoadsWriteTheSameBytes) {
    KVSPDocument& script = NewScript(kShortScript);
    std::vector<std::unique_ptr<KVExportFormat>> formats;
    formats.push_back(std::make_unique<KVTextOnlyFormat>());
    formats.push_back(std::make_unique<KVTextOnlyWithLayoutFormat>());
    formats.push_back(std::make_unique<KVHTMLDocumentFormat>());
    formats.push_back(std::make_unique<KVAvidScriptBasedEditingFormat>());
    formats.push_back(std::make_unique<KVFileConverterFormat>());
    formats.push_back(std::make_unique<KVSchedExportFormat>());
    formats.push_back(std::make_unique<KVTabDelimitBasedEditingFormat>());
    // Several formats share the extension txt, so the number keeps their files apart.
    int index = 0;
    kvtest::ScriptedAlerts alerts;
    for (const auto& format : formats) {
        SCOPED_TRACE(format->GetTypeIdentifier());
        const std::string path = mTemp.File("out" + std::to_string(index++) + "." + format->GetExtension());
        // A longer file already there leaves no trace.
        WriteFile(path, std::string(5000, 'x'));
        EXPECT_NO_THROW(format->Save(script, KVFileSpec(path), true));
        // The memory export finds its exporter by the format's identifier, so this also checks
        // that the factory and the format's own Save lead to the same output.
        EXPECT_EQ(Exported(script, format->GetTypeIdentifier()), ReadFile(path));
    }
    for (const KVAlertRequest& alert : alerts.shown)
        ADD_FAILURE() << alert.message << " " << alert.informativeText;
}

TEST_F(KMInterchangeTest, EveryExportLeavesTheDualDialoguesAsTheyWere) {
    KVSPDocument& script =
        NewScript({{"INT. HOUSE - DAY", SH}, {"ANNA", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}});
    KVSPText& text = *script.GetText();
    kvtest::ScriptedAlerts alerts;
    // Position 17 is the start of ANNA: the heading has 16 characters and its paragraph end is one
    // more.
    ASSERT_GE(text.InsertDualDialogue(KVRangeSpec(17)), 0) << "the two speeches from the first cue on";
    ASSERT_TRUE(alerts.shown.empty()) << alerts.shown[0].message;
    // Taken after the dual dialogue is made and compared after every export, so a change made for
    // one format and not undone is pinned on that format.
    const std::string before = ScriptTesting::ContentOf(text);
    for (const char* type :
         {KVDocumentTypes::kPlainText, KVDocumentTypes::kLayoutText, KVDocumentTypes::kScriptBasedEditingText,
          KVDocumentTypes::kHTML, KVDocumentTypes::kConverter, KVDocumentTypes::kTabDelimitedText,
          KVDocumentTypes::kSchedulingExport}) {
        SCOPED_TRACE(type);
        const std::string bytes = Exported(script, type);
        EXPECT_EQ(before, ScriptTesting::ContentOf(text));
        if (std::string(type) == KVDocumentTypes::kConverter) {
            // Each column's paragraphs are chunks of their own, the first column's first.
            EXPECT_LT(bytes.find("ANNA\r"), bytes.find("BOB\r"));
            EXPECT_NE(std::string::npos, bytes.find("Yo."));
        }
    }
}

// Before, a cancelled or failed export had already emptied the file it was to replace and was
// reported as a save.
TEST_F(KMInterchangeTest, ACancelledOrFailedExportLeavesTheOldFileAndSaysSo) {
    std::vector<SCParagraph> paragraphs;
    // At least 40 x 20 x 11 = 8800 characters, several steps of 1024 units, so the export is still
    // running when the dialog is asked a second time.
    for (int i = 0; i < 40; ++i)
        paragraphs.push_back({ScriptTesting::RepeatedSentence("Rain falls.", 20), A});
    KVSPDocument& script = NewScript(paragraphs);
    const std::string path = mTemp.File("Old.txt");
    WriteFile(path, "the old file");
    ::chmod(path.c_str(), 0640);
    {
        kvtest::ScriptedAlerts alerts;
        std::unique_ptr<KVDialogFactory> previous =
            KVDialogFactory::ExchangeInstance(std::make_unique<CancellingDialogs>());
        // An EXPECT and not an ASSERT: a failed ASSERT would leave the function before the
        // previous factory is put back, and later tests would get the cancelling dialogs.
        EXPECT_THROW(KVTextOnlyFormat().Save(script, KVFileSpec(path), true), KVExportCancelledException);
        KVDialogFactory::ExchangeInstance(std::move(previous));
        ASSERT_EQ(1u, alerts.shown.size());
        EXPECT_NE(std::string::npos, alerts.shown[0].message.find("cancelled"));
    }
    EXPECT_EQ("the old file", ReadFile(path));
    {
        kvtest::ScriptedAlerts alerts;
        std::unique_ptr<KVExportObjectFactory> previous =
            KVExportObjectFactory::ExchangeInstance(std::make_unique<FailingExporters>());
        EXPECT_THROW(KVTextOnlyFormat().Save(script, KVFileSpec(path), true), KVDiskFullException);
        KVExportObjectFactory::ExchangeInstance(std::move(previous));
        ASSERT_EQ(1u, alerts.shown.size());
        EXPECT_NE(std::string::npos, alerts.shown[0].message.find("could not be exported"));
    }
    EXPECT_EQ("the old file", ReadFile(path));
    struct stat info {};
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    // The mask leaves the permission bits without the file type. 0640 was set above, so a file
    // made anew with default permissions would show here.
    EXPECT_EQ(0640u, info.st_mode & 0777);
    // The folder holds only Old.txt, so a temporary file left by either attempt would make the
    // count 2.
    EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(mTemp.Path()), {}))
        << "no file left beside it";
    // A folder that does not exist: the failure is said, nothing is made.
    kvtest::ScriptedAlerts alerts;
    EXPECT_ANY_THROW(KVTextOnlyFormat().Save(script, KVFileSpec(mTemp.File("none/Out.txt")), true));
    EXPECT_EQ(1u, alerts.shown.size());
}

TEST_F(KMInterchangeTest, APlainTextFileOpensAsAScriptAsATextDocumentOrNotAtAll) {
    const std::string path = mTemp.File("Pilot.txt");
    WriteFile(path, "INT. KITCHEN - DAY\n\nAnna pours coffee.\n\nANNA\nGood morning.\n");
    {
        // The scripted answer is the index of the button: 0 is Script, 1 Text Document and 2
        // Cancel, in the order checked below.
        kvtest::ScriptedAlerts alerts({0});
        KVDocument* script = Open(path, KVDocumentTypes::kPlainText);
        ASSERT_NE(nullptr, dynamic_cast<KVSPDocument*>(script));
        // As a script, the empty lines between blocks are not paragraphs. They help to tell the
        // elements apart and are gone from the result.
        EXPECT_EQ(
            (std::vector<SCParagraph>{
                {"INT. KITCHEN - DAY", SH}, {"Anna pours coffee.", A}, {"ANNA", C}, {"Good morning.", D}}),
            ScriptTesting::ParagraphsOf(*dynamic_cast<KVSPDocument*>(script)->GetScript()));
        ASSERT_EQ(1u, alerts.shown.size());
        EXPECT_EQ((std::vector<std::string>{"Script", "Text Document", "Cancel"}),
                  KVDialogUtils::GetButtonTitles(alerts.shown[0]));
    }
    {
        kvtest::ScriptedAlerts alerts({1});
        auto* text = dynamic_cast<KVRTDocument*>(Open(path, KVDocumentTypes::kPlainText));
        ASSERT_NE(nullptr, text);
        // As a text document nothing is interpreted: each LF becomes a CR, and the empty lines and
        // the final line end are kept.
        EXPECT_EQ("INT. KITCHEN - DAY\r\rAnna pours coffee.\r\rANNA\rGood morning.\r",
                  text->GetText()
                      ->GetText(KVRangeSpec(0, text->GetText()->GetTextLength()),
                                KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep)
                      .StdString());
    }
    {
        kvtest::ScriptedAlerts alerts({2});
        EXPECT_EQ(nullptr, Open(path, KVDocumentTypes::kPlainText));
        EXPECT_EQ(1u, alerts.shown.size()) << "the question only";
    }
}

TEST_F(KMInterchangeTest, ADamagedConverterFileOpensNothingAndSaysWhich) {
    const std::string path = mTemp.File("Broken.fcf");
    // The header is valid, but the first chunk claims 2147483647 bytes where a single one follows,
    // so the reader has to check the length against what is left.
    WriteFile(path, "FCF2" + Int32(1) + Int32(0) + Int32(0) + Int32(0) + "FTXT" + Int32(0x7FFFFFFF) + "x");
    kvtest::ScriptedAlerts alerts;
    EXPECT_EQ(nullptr, Open(path, KVDocumentTypes::kConverter));
    ASSERT_EQ(1u, alerts.shown.size());
    EXPECT_NE(std::string::npos, alerts.shown[0].message.find("Broken.fcf"));
}

// The reference screenplay written as text with layout and read back as a script: every scene
// heading, cue and transition is found again, and nearly every paragraph.
TEST_F(KMInterchangeTest, TheReferenceScreenplayWrittenWithLayoutReadsBackAsAScript) {
    const std::vector<SCParagraph>& reference = ScriptTesting::ReferenceScriptParagraphs(124);
    KVSPDocument& script = NewScript(reference);
    const std::string path = mTemp.File("Reference.txt");
    WriteFile(path, Exported(script, KVDocumentTypes::kLayoutText));
    kvtest::ScriptedAlerts alerts({0});
    KVDocument* read = Open(path, KVDocumentTypes::kPlainText);
    ASSERT_NE(nullptr, read);
    const std::vector<SCParagraph> back =
        ScriptTesting::ParagraphsOf(*dynamic_cast<KVSPDocument*>(read)->GetScript());
    // A multiset because the same cue may occur many times. Each reference paragraph uses up one
    // entry: erasing by iterator removes that one alone, where erasing by value would remove all
    // equal ones. The order of the paragraphs is not compared.
    std::multiset<std::pair<std::string, KVElementTypeID>> found;
    for (const SCParagraph& paragraph : back) found.insert({paragraph.text, paragraph.type});
    int missed = 0;
    for (const SCParagraph& paragraph : reference) {
        // The export straightens quotes, so the reference text is straightened too before it is
        // looked up.
        KVString straight(paragraph.text);
        straight.StraightenQuotes();
        const auto hit = found.find({straight.StdString(), paragraph.type});
        if (hit != found.end()) {
            found.erase(hit);
            continue;
        }
        ++missed;
        // A missed scene heading, cue or transition fails the test at once; the other kinds only
        // add to the count.
        const bool key = paragraph.type == SH || paragraph.type == C || paragraph.type == T;
        if (key) ADD_FAILURE() << "missed " << paragraph.type << ": " << paragraph.text;
    }
    // At most one paragraph in a hundred may be missed, 10 out of 1000 for instance. Multiplying
    // the count avoids the rounding of an integer division.
    EXPECT_LE(missed * 100, static_cast<int>(reference.size()))
        << missed << " of " << reference.size() << " missed";
}

}  // namespace
