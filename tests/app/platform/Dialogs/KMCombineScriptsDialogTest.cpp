// Combining saved scripts: a copy of the base followed by each file from a new page, the contents
// lines on the title page, a file the reader refuses named before anything is made, the files in
// the order of the window's rows, and a name's extension cut at its last dot.
#include "app/platform/Dialogs/KMCombineScriptsDialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "dialogs/Combine/KVFileCombiner.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVTestSupport.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

using namespace ScriptTesting::ElementShorthands;

// These tests save small scripts into a temporary folder, have the combiner append some of them to
// a base script in a fresh document, and read the result back as one plain string. Offsets found
// in that string are then used as positions in the text, to ask on which page a file begins. The
// last test leaves the combiner out and checks only the window's labels and row order.
class KMCombineScriptsDialogTest : public ::testing::Test {
protected:
    // A saved script of `scenes` scenes whose first action names the file.
    std::string Save(const std::string& name, int scenes) {
        // The platform comes before the document, which is given its address, so it is destroyed
        // after it. Only the file on disk outlives the call.
        KVNullPlatformDocument platform;
        KVSPDocument document(&platform);
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        for (int i = 0; i < scenes; ++i) {
            // Numbering restarts at 0 in each file, so the heading "INT. ROOM 0" marks where a
            // file begins.
            paragraphs.push_back({"INT. ROOM " + std::to_string(i) + " - DAY", SH});
            for (int j = 0; j < 12; ++j)
                paragraphs.push_back({name + " action line number " + std::to_string(j) + ".", A});
        }
        // With three scenes this is 3 x (1 + 12) = 39 paragraphs, every action line among them
        // carrying the file name.
        ScriptTesting::FillParagraphs(*document.GetScript(), paragraphs);
        const std::string path = mFolder.File(name);
        KVXMLDocumentFactory::GetInstance().CreateForDocument(&document)->SaveToFile(KVFileSpec(path));
        return path;
    }
    // A position in this string equals a position in the text only while each text unit gives one
    // byte, which the plain ASCII scripts here keep to.
    static std::string Text(KVFolioText& text) {
        return text
            .GetText(KVRangeSpec(0, text.GetTextSize()), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kStrip)
            .ToStdString();
    }

    apptest::DocumentEnvironment mEnvironment;
    kvtest::TempDir mFolder;
};

TEST_F(KMCombineScriptsDialogTest, TheFilesFollowTheBaseEachFromANewPageListedOnTheTitlePage) {
    // The three names cover one dot, two dots and none: the contents must show "Pilot", "Part.Two"
    // and "Three".
    const std::string base = Save("Pilot.kvx", 3);
    const std::string second = Save("Part.Two.kvx", 3);
    const std::string third = Save("Three", 3);
    KVNullPlatformDocument platform;
    KVSPDocument combined(&platform);
    KVFileCombiner combiner{KVFileSpec(base), {KVFileSpec(second), KVFileSpec(third)}};
    ASSERT_TRUE(combiner.FindUnreadableFiles().empty());
    ASSERT_TRUE(combiner.CombineInto(&combined));
    KVSPText& text = *combined.GetText();
    const std::string all = Text(text);
    const std::size_t two = all.find("Part.Two.kvx action");
    const std::size_t three = all.find("Three action");
    ASSERT_NE(std::string::npos, all.find("Pilot.kvx action"));
    ASSERT_NE(std::string::npos, two);
    ASSERT_NE(std::string::npos, three);
    EXPECT_LT(two, three);
    // Each appended file starts a page.
    for (const std::size_t start : {two, three}) {
        const int at = static_cast<int>(all.rfind('\r', start)) + 1;
        // Searching backwards from the action line stops at the nearest "INT. ROOM 0", which is
        // the file's own first heading and not that of a file before it.
        const int scene = static_cast<int>(all.rfind("INT. ROOM 0", start));
        EXPECT_TRUE(text.GetParagraphDesc(KVRangeSpec(scene, scene)).GetNewPage()) << at;
        // The character at scene - 1 is the paragraph end before the heading, so scene - 2 is the
        // last character of the preceding file's text. The heading has to lie on a later page than
        // that.
        EXPECT_GT(text.GetPageIndexAt(KVRangeSpec(scene), KVFolioText::PageLayout::kLayOut),
                  text.GetPageIndexAt(KVRangeSpec(scene - 2), KVFolioText::PageLayout::kLayOut));
    }
    KVMultiPageText* titlePage = combined.GetTitlePageText();
    ASSERT_NE(nullptr, titlePage);
    const std::string contents = Text(*titlePage);
    // Page indexes count from 0 and the contents lines from 1, hence the + 1; the base at index 0
    // is listed as page 1.
    const auto pageOf = [&](std::size_t offset) {
        const int scene = static_cast<int>(all.rfind("INT. ROOM 0", offset));
        return std::to_string(text.GetPageIndexAt(KVRangeSpec(scene), KVFolioText::PageLayout::kLayOut) + 1);
    };
    // The tab and the paragraph end belong to the search, so a line for page 10 or 12 would not
    // pass as page 1.
    EXPECT_NE(std::string::npos, contents.find("Pilot\t1\r")) << contents;
    EXPECT_NE(std::string::npos, contents.find("Part.Two\t" + pageOf(two) + "\r")) << contents;
    EXPECT_NE(std::string::npos, contents.find("Three\t" + pageOf(three) + "\r")) << contents;
    // The caret at the start of the script.
    EXPECT_EQ(0, text.GetRange(KVSelectionRangeSpec()).start);
}

TEST_F(KMCombineScriptsDialogTest, AFileTheReaderRefusesIsNamedAndNothingIsCombined) {
    const std::string base = Save("Pilot.kvx", 1);
    const std::string damaged = mFolder.File("Damaged.kvx");
    // The stream is a temporary, so the unclosed markup is flushed and the file closed at the end
    // of this statement, before the combiner reads it.
    std::ofstream(damaged) << "<Korvel DocumentType=\"Script\"><Content><Paragraph";
    KVNullPlatformDocument platform;
    KVSPDocument combined(&platform);
    const std::string before = Text(*combined.GetText());
    KVFileCombiner combiner{KVFileSpec(base), {KVFileSpec(damaged)}};
    // The name comes without its folder and extension, as in the contents lines.
    EXPECT_EQ((std::vector<std::string>{"Damaged"}), combiner.FindUnreadableFiles());
    // Before, the combine read the base and then stopped at the damaged file half made.
    EXPECT_FALSE(combiner.CombineInto(&combined));
    EXPECT_EQ(before, Text(*combined.GetText()));
    // A null target is answered with false as well.
    EXPECT_FALSE(combiner.CombineInto(nullptr));
}

TEST_F(KMCombineScriptsDialogTest, TheWindowListsTheFilesByNameInTheOrderOfItsRows) {
    // No files are created for these paths; the test compares only strings.
    KMCombineScriptsDialog window("/a/Pilot.kvx", {"/a/One.kvx", "/a/Two.draft.kvx", "/a/Three"});
    EXPECT_EQ(QStringLiteral("Append the following files to a new copy of \u201CPilot\u201D"),
              window.GetBaseLabel().text());
    ASSERT_EQ(3, window.GetList().count());
    EXPECT_EQ(QStringLiteral("Two.draft"), window.GetList().item(1)->text());
    EXPECT_EQ(QStringLiteral("Three"), window.GetList().item(2)->text());
    // A row moved up, as a drag moves it.
    window.GetList().insertItem(0, window.GetList().takeItem(2));
    // The rows show short names, yet the answer holds the full paths. Taking row 2 out and
    // inserting it at 0 turns One, Two, Three into Three, One, Two.
    EXPECT_EQ((std::vector<std::string>{"/a/Three", "/a/One.kvx", "/a/Two.draft.kvx"}), window.GetFiles());
}

}  // namespace
