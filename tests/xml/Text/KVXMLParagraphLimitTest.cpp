// A paragraph longer than the text engine is handed is refused with the document, on both roads
// (in bulk and paragraph by paragraph), whether it comes in one run or in several; a paragraph of
// an ordinary length beside it reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOpenedText.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Text/KVXMLText.h"

namespace {

class KVXMLParagraphLimitTest : public xmltest::XMLDocumentFixture {
protected:
    // The saved file of a short script, its paragraph "MARKER" replaced by the runs.
    std::string FileWith(const std::string& name, const std::string& runs) {
        using namespace ScriptTesting::ElementShorthands;
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(),
                                      {{"One.", A}, {"Two.", A}, {"MARKER", A}, {"Four.", A}});
        const std::string path = PathOf("limit.kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
        std::string bytes = ReadFile(path);
        const std::size_t marker = bytes.find("MARKER");
        const std::size_t open = bytes.rfind("<Text", marker);
        const std::size_t close = bytes.find("</Text>", marker) + 7;
        bytes.replace(open, close - open, runs);
        return WriteFile(name + ".kvx", bytes);
    }
    // Whether the file opens, in bulk or paragraph by paragraph; throws as the reader throws.
    void Open(const std::string& path, bool bulk) {
        KVSPDocument& document = MakeScreenplay();
        if (bulk) {
            ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(document, KVFile(KVFileSpec(path))));
        } else {
            const xmltest::ParagraphByParagraph oneByOne;
            ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(document, KVFile(KVFileSpec(path))));
        }
    }
};

// Before, a paragraph of any length went to the text engine: one of 131 MB held 1.7 GB.
TEST_F(KVXMLParagraphLimitTest, AParagraphPastTheLongestIsRefused) {
    const std::size_t most = KVXMLText::kMaxParagraphBytes;
    const std::string ordinary = FileWith("ordinary", "<Text>" + std::string(1000, 'x') + "</Text>");
    const std::string oneRun = FileWith("one-run", "<Text>" + std::string(most + 1, 'x') + "</Text>");
    const std::string twoRuns = FileWith("two-runs", "<Text>" + std::string(most / 2, 'x') + "</Text><Text>" +
                                                         std::string(most / 2 + 1, 'y') + "</Text>");
    for (const bool bulk : {true, false}) {
        SCOPED_TRACE(bulk);
        Open(ordinary, bulk);
        EXPECT_THROW(Open(oneRun, bulk), KVException);
        EXPECT_THROW(Open(twoRuns, bulk), KVException);
    }
}

}  // namespace
