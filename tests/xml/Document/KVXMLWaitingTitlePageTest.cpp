// A screenplay's title page of plain paragraphs opens with its words waiting, read into its text
// by the first who asks for it; whatever asks first (a save, the text itself, its pages, a secured
// document), the title page then holds what it holds read as the file is read, and both save the
// same bytes. Anything else in it is read at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Document/KVSPDocument.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOpenedText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Text/KVXMLText.h"

namespace {

// What the title page holds: its paragraphs as the document format writes them, its selection,
// zoom and pages.
struct TitlePageState {
    std::string paragraphs;
    int selectionStart = 0;
    int selectionEnd = 0;
    int zoom = 0;
    int pages = 0;
    bool operator==(const TitlePageState&) const = default;
};

void PrintTo(const TitlePageState& state, std::ostream* out) {
    *out << "{" << state.paragraphs << " | " << state.selectionStart << "-" << state.selectionEnd << " zoom "
         << state.zoom << " pages " << state.pages << "}";
}

TitlePageState StateOf(KVMultiPageText& text) {
    std::unique_ptr<KVXML> document = KVXMLFactory::GetInstance().CreateXML();
    document->CreateDocument("Written");
    KVXMLText(*document, &text).WriteParagraphs();
    TitlePageState state;
    state.paragraphs = document->SaveToString();
    const KVGenericRange<int> selection = text.GetRange(KVSelectionRangeSpec());
    state.selectionStart = selection.start;
    state.selectionEnd = selection.end;
    state.zoom = text.GetZoomLevel();
    state.pages = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    return state;
}

const char* const kLines[] = {
    "THE LONG NIGHT",         "by", "Ann Writer",        "", "Based on the novel",
    "Caf\u00e9 \u2014 draft", "x",  "Contact: 555 0100",
};

// A title page of random lines, some of them in another size or bold, the selection somewhere.
void FillTitlePageAtRandom(KVMultiPageText& text, std::mt19937& random) {
    text.RemoveRange(KVRangeSpec(0, text.GetTextLength()));
    const int lines = 1 + static_cast<int>(random() % 30);
    std::string words;
    for (int n = 0; n < lines; ++n) {
        if (n > 0) words += '\r';
        words += kLines[random() % std::size(kLines)];
    }
    text.InsertTextAt(KVString(words), KVRangeSpec(0));
    const int length = text.GetTextLength();
    for (int n = 0; n < 4 && length > 1; ++n) {
        const int start = static_cast<int>(random() % static_cast<unsigned>(length - 1));
        const int end = start + 1 + static_cast<int>(random() % static_cast<unsigned>(length - start));
        KVFontDesc format;
        if (random() % 2) {
            format.SetSize(18 + static_cast<int>(random() % 3) * 6);
        } else {
            format.SetStyle(1);
            format.SetValidStyles(1);
        }
        text.ApplyFontDesc(format, KVRangeSpec(start, end), KVFolioText::UndoRecording::kNone);
    }
    const int at = static_cast<int>(random() % static_cast<unsigned>(length + 1));
    text.SetSelection(KVRangeSpec(at), KVFolioText::CaretDisplay::kHidden);
}

// What asks for the title page first.
enum class FirstAsker { kSave, kText, kPages, kSecured, kCount };

class KVXMLWaitingTitlePageTest : public xmltest::XMLDocumentFixture {
protected:
    // A screenplay with a random title page, saved; answers the file's path.
    std::string SaveRandomScript(std::uint32_t seed) {
        std::mt19937 random(seed);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), xmltest::RandomParagraphs(random, 20));
        FillTitlePageAtRandom(*made.GetTitlePageText(), random);
        const std::string path = PathOf("title-" + std::to_string(seed) + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
        return path;
    }

    KVSPDocument& OpenEagerly(const std::string& path) {
        const xmltest::DefersNothing readNow;
        KVSPDocument& eager = MakeScreenplay();
        EXPECT_TRUE(KVFolioXMLFile::OpenXMLFile(eager, KVFile(KVFileSpec(path))));
        EXPECT_FALSE(eager.IsTitlePageWaiting());
        return eager;
    }
};

TEST_F(KVXMLWaitingTitlePageTest, AWaitingTitlePageReadsAsOneReadWithTheFileWhateverAsksFirst) {
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        const std::string path = SaveRandomScript(seed);
        KVSPDocument& eager = OpenEagerly(path);
        const std::string eagerSaved = PathOf("eager.kvx");
        KVFolioXMLFile::WriteXMLFile(eager, KVFileSpec(eagerSaved));
        for (int asker = 0; asker < static_cast<int>(FirstAsker::kCount); ++asker) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", asker " << asker);
            KVSPDocument& opened = MakeScreenplay();
            ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(path))));
            EXPECT_TRUE(opened.IsTitlePageWaiting());
            const std::string saved = PathOf("waited.kvx");
            switch (static_cast<FirstAsker>(asker)) {
                case FirstAsker::kSave:
                    KVFolioXMLFile::WriteXMLFile(opened, KVFileSpec(saved));
                    EXPECT_TRUE(ReadFile(saved) == ReadFile(eagerSaved)) << "saves other bytes";
                    break;
                case FirstAsker::kText:
                    EXPECT_EQ(StateOf(*eager.GetTitlePage()), StateOf(*opened.GetTitlePage()));
                    break;
                case FirstAsker::kPages:
                    EXPECT_EQ(eager.GetTitlePageText()->GetPageCount(KVFolioText::PageLayout::kLayOut),
                              opened.GetTitlePageText()->GetPageCount(KVFolioText::PageLayout::kLayOut));
                    break;
                case FirstAsker::kSecured:
                    // A secured title page refuses the writer's edits, not its own words.
                    opened.SetSecured(true);
                    EXPECT_TRUE(opened.IsTitlePageWaiting());
                    EXPECT_TRUE(opened.GetTitlePage()->IsReadOnly());
                    opened.SetSecured(false);
                    break;
                case FirstAsker::kCount:
                    break;
            }
            EXPECT_FALSE(opened.IsTitlePageWaiting());
            EXPECT_EQ(StateOf(*eager.GetTitlePageText()), StateOf(*opened.GetTitlePageText()));
            KVFolioXMLFile::WriteXMLFile(opened, KVFileSpec(saved));
            EXPECT_TRUE(ReadFile(saved) == ReadFile(eagerSaved)) << "saves other bytes after the read";
            xmltest::ExpectSameState(xmltest::StateOf(*opened.GetText()), xmltest::StateOf(*eager.GetText()));
        }
    }
}

// A second read into the same document replaces the words still waiting from the first, unread.
TEST_F(KVXMLWaitingTitlePageTest, AFileReadAgainReplacesTheWordsStillWaiting) {
    const std::string first = SaveRandomScript(3);
    const std::string second = SaveRandomScript(4);
    KVSPDocument& eager = OpenEagerly(second);
    KVSPDocument& opened = MakeScreenplay();
    ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(first))));
    ASSERT_TRUE(opened.IsTitlePageWaiting());
    ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(second))));
    EXPECT_TRUE(opened.IsTitlePageWaiting());
    EXPECT_EQ(StateOf(*eager.GetTitlePage()), StateOf(*opened.GetTitlePage()));
}

// A title page holding more than paragraphs of runs (here an element of a newer program) is read
// as the file is read, and keeps what it keeps read that way.
TEST_F(KVXMLWaitingTitlePageTest, ATitlePageOfMoreThanPlainParagraphsIsReadAtOnce) {
    std::string bytes = ReadFile(SaveRandomScript(7));
    const std::string content = "<TitlePage>";
    const std::size_t at = bytes.find("<Content>", bytes.find(content));
    ASSERT_NE(std::string::npos, at);
    bytes.insert(at + std::string("<Content>").size(), "<Paragraph><Sketch/></Paragraph>");
    const std::string path = WriteFile("sketch.kvx", bytes);
    KVSPDocument& eager = OpenEagerly(path);
    KVSPDocument& opened = MakeScreenplay();
    ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(path))));
    EXPECT_FALSE(opened.IsTitlePageWaiting());
    EXPECT_EQ(StateOf(*eager.GetTitlePage()), StateOf(*opened.GetTitlePage()));
}

// A document made for the read leaves its new script's template words unmade; one whose new
// script was made before (as File > New makes it) builds them and the read removes them. Both
// end alike, whether the file has a title page, an empty one or none, and save the same bytes.
TEST_F(KVXMLWaitingTitlePageTest, TheTemplateWordsAReadReplacesLeaveWhatMakingThemWouldHaveLeft) {
    const std::string bytes = ReadFile(SaveRandomScript(9));
    const std::size_t from = bytes.find("<TitlePage>");
    const std::size_t to = bytes.find("</TitlePage>");
    ASSERT_NE(std::string::npos, from);
    ASSERT_NE(std::string::npos, to);
    const std::size_t content = bytes.find("<Content>", from);
    const std::size_t contentEnd = bytes.find("</Content>", content);
    ASSERT_LT(contentEnd, to);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {"a title page", bytes},
        {"no title page", bytes.substr(0, from) + bytes.substr(to + std::string("</TitlePage>").size())},
        {"a title page without words", bytes.substr(0, content) + "<Content/>" +
                                           bytes.substr(contentEnd + std::string("</Content>").size())},
        {"a line without formats", bytes.substr(0, content) +
                                       "<Content><Paragraph><Text>THE END</Text></Paragraph></Content>" +
                                       bytes.substr(contentEnd + std::string("</Content>").size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile("template.kvx", c.bytes);
        KVSPDocument& made = MakeScreenplay();
        ASSERT_NE(nullptr, made.GetScript());
        ASSERT_FALSE(made.IsTitlePageWaiting());
        ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(made, KVFile(KVFileSpec(path))));
        KVSPDocument& opened = MakeScreenplay();
        ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(path))));
        const std::string madeSaved = PathOf("made.kvx");
        const std::string openedSaved = PathOf("opened.kvx");
        KVFolioXMLFile::WriteXMLFile(opened, KVFileSpec(openedSaved));
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(madeSaved));
        EXPECT_TRUE(ReadFile(madeSaved) == ReadFile(openedSaved));
        EXPECT_EQ(StateOf(*made.GetTitlePage()), StateOf(*opened.GetTitlePage()));
    }
}

}  // namespace
