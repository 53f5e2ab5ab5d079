// Files another word processor wrote (data/libreoffice, made by LibreOffice from documents of our
// own): its RTF read as a text document with the paragraphs, characters and formats that its own
// text export gives, and as a script through element detection; and RTF we write read back by
// that word processor, where it is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Rich/KVRTText.h"
#include "interchange/Export/KVRTFExportObject.h"
#include "interchange/Import/KVRTFImportObject.h"
#include "interchange/Import/KVTextImportObject.h"
#include "tests/interchange/support/ICFixture.h"
#include "tests/support/KVTestSupport.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using InterchangeTesting::ICFixture;
using ScriptTesting::SCParagraph;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(KORVEL_TEST_DATA_DIR) / "libreoffice" / name;
}

// The word processor's own text export: its lines without the byte-order mark, joined by CR.
std::string ParagraphsOfTextExport(const std::string& name) {
    std::string text = ReadFile(Fixture(name));
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    for (char& c : text)
        if (c == '\n') c = '\r';
    return text;
}

std::string AllText(KVFolioText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kStrip)
        .StdString();
}

class KVWordProcessorFilesTest : public ICFixture {
protected:
    template <typename Target>
    bool Import(Target target, const std::string& bytes) {
        KVMemObject block = BlockOf(bytes);
        KVIStream stream(block);
        KVRTFImportObject importer(target, &stream, "Written.rtf");
        importer.RunImport();
        return importer.IsComplete();
    }
    int Find(KVFolioText& text, const std::string& words) {
        return static_cast<int>(AllText(text).find(words));
    }
};

TEST_F(KVWordProcessorFilesTest, StyledRTFReadsAsTheWordProcessorsOwnTextWithItsFormats) {
    KVRTText text;
    ASSERT_TRUE(Import(static_cast<KVFolioText*>(&text), ReadFile(Fixture("styled.rtf"))));
    // Paragraphs and non-Latin characters (Cyrillic, Greek, Japanese, the euro, a pair written as
    // two \u with \uc changes between them) as its own text export has them.
    EXPECT_EQ(ParagraphsOfTextExport("styled.txt"), AllText(text));
    const int title = Find(text, "A Title");
    EXPECT_EQ(18, text.GetFontDesc(KVRangeSpec(title, title + 1)).GetSize());
    EXPECT_EQ(1, text.GetParagraphDesc(KVRangeSpec(title, title)).GetAlignment());
    const int bold = Find(text, "bold");
    EXPECT_EQ(0x1, text.GetFontDesc(KVRangeSpec(bold, bold + 4)).GetStyle() & 0xFFF);
    const int italic = Find(text, "italic");
    EXPECT_EQ(0x2, text.GetFontDesc(KVRangeSpec(italic, italic + 6)).GetStyle() & 0xFFF);
    const int underlined = Find(text, "underlined");
    EXPECT_EQ(0x4, text.GetFontDesc(KVRangeSpec(underlined, underlined + 10)).GetStyle() & 0xFFF);
    const int plain = Find(text, "Plain");
    EXPECT_EQ(0, text.GetFontDesc(KVRangeSpec(plain, plain + 5)).GetStyle() & 0xFFF);
    EXPECT_EQ(12, text.GetFontDesc(KVRangeSpec(plain, plain + 5)).GetSize());
    const int right = Find(text, "Set right.");
    EXPECT_EQ(2, text.GetParagraphDesc(KVRangeSpec(right, right)).GetAlignment());
    const int indented = Find(text, "Indented");
    EXPECT_EQ(72, text.GetParagraphDesc(KVRangeSpec(indented, indented)).GetLeftIndent());
    const int mono = Find(text, "Liberation Mono");
    EXPECT_EQ(10, text.GetFontDesc(KVRangeSpec(mono, mono + 3)).GetSize());
}

TEST_F(KVWordProcessorFilesTest, AScreenplayInRTFFindsItsElementsThroughItsPlainText) {
    std::string plain;
    ASSERT_TRUE(Import(&plain, ReadFile(Fixture("screenplay.rtf"))));
    KVMemObject block = BlockOf(plain);
    KVIStream stream(block);
    KVTextImportObject importer(mText, &stream, "Written.rtf");
    importer.RunImport();
    ASSERT_TRUE(importer.IsComplete());
    EXPECT_EQ((std::vector<SCParagraph>{{"INT. KITCHEN - DAY", SH},
                                        {"Anna pours coffee into two cups and waits.", A},
                                        {"ANNA", C},
                                        {"(softly)", P},
                                        {"Good morning. Did you sleep at all?", D},
                                        {"J\xC3\x89R\xC3\x94ME", C},
                                        {"Not a minute.", D},
                                        {"CUT TO:", T},
                                        {"EXT. GARDEN - NIGHT", SH},
                                        {"Rain on the roses.", A}}),
              Paragraphs());
}

// The word processor, when installed, reads the RTF we write back to text.
TEST_F(KVWordProcessorFilesTest, TheWordProcessorReadsOurRTFWithTheSameParagraphsAndCharacters) {
    if (std::system("command -v libreoffice >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "libreoffice is not installed";
    KVRTText text;
    ASSERT_TRUE(Import(static_cast<KVFolioText*>(&text), ReadFile(Fixture("styled.rtf"))));
    KVMemObject block;
    std::string rtf;
    KVRTFExportObject exporter(&text, std::make_unique<KVOStream>(block), "Out");
    exporter.ExportToBuffer(block, rtf);
    // Never raw UTF-8 under \ansi: every character past ASCII is a \u escape.
    for (const char c : rtf) EXPECT_EQ(0, static_cast<unsigned char>(c) & 0x80);
    const kvtest::TempDir folder;
    const std::filesystem::path written = folder.Path() / "ours.rtf";
    std::ofstream(written, std::ios::binary) << rtf;
    const std::string command = "cd '" + folder.Path().string() + "' && HOME='" + folder.Path().string() +
                                "' timeout 120 libreoffice --headless --convert-to 'txt:Text (encoded):UTF8' "
                                "ours.rtf >/dev/null 2>&1";
    ASSERT_EQ(0, std::system(command.c_str()));
    std::string back = ReadFile(folder.Path() / "ours.txt");
    if (back.rfind("\xEF\xBB\xBF", 0) == 0) back.erase(0, 3);
    while (!back.empty() && back.back() == '\n') back.pop_back();
    for (char& c : back)
        if (c == '\n') c = '\r';
    EXPECT_EQ(ParagraphsOfTextExport("styled.txt"), back);
}

}  // namespace
