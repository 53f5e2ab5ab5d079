// The readers pass over format work known to change nothing (a break that already has the format
// of the unit before it, run formats that left a run of the same format as it was): a file opened
// so must hold exactly what it holds opened with every format read and applied as written, and
// save to the same bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "script/Document/KVSPDocument.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOpenedText.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Text/KVXMLText.h"

namespace {

using xmltest::FormatAtRandom;
using xmltest::ParagraphByParagraph;
using xmltest::RandomParagraphs;
using xmltest::StateOf;
using xmltest::TextState;

// Restores the readers' shortcuts however the test ends.
class DirectFormatReads {
public:
    DirectFormatReads() { KVXMLText::SetSkipsNeedlessFormats(false); }
    ~DirectFormatReads() { KVXMLText::SetSkipsNeedlessFormats(true); }
    DirectFormatReads(const DirectFormatReads&) = delete;
    DirectFormatReads& operator=(const DirectFormatReads&) = delete;
};

class KVXMLReadFormatsTest : public xmltest::XMLDocumentFixture {
protected:
    // Saves the document, opens the file with the readers' shortcuts and without, and expects the
    // two texts alike and both saved again to the bytes of the first save.
    void ExpectBothReadsAlike(KVSPDocument& made, const std::string& name) {
        const std::string path = PathOf(name + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
        const std::string saved = ReadFile(path);

        const ParagraphByParagraph oneByOne;
        KVSPDocument& quick = MakeScreenplay();
        ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(quick, KVFile(KVFileSpec(path))));
        KVSPDocument* direct = nullptr;
        {
            const DirectFormatReads reads;
            direct = &MakeScreenplay();
            ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(*direct, KVFile(KVFileSpec(path))));
        }
        xmltest::ExpectSameState(StateOf(*quick.GetText()), StateOf(*direct->GetText()));

        for (KVSPDocument* opened : {&quick, direct}) {
            const std::string again = PathOf(name + "-again.kvx");
            KVFolioXMLFile::WriteXMLFile(*opened, KVFileSpec(again));
            // Compared whole and reported short: a file is too long to be printed.
            EXPECT_TRUE(ReadFile(again) == saved)
                << (opened == &quick ? "read with" : "read without") << " the shortcuts saves other bytes";
        }
    }
};

TEST_F(KVXMLReadFormatsTest, TheReferenceScreenplayReadsAsWithEveryFormatApplied) {
    KVSPDocument& made = MakeScreenplay();
    ScriptTesting::FillParagraphs(*made.GetScript(), ScriptTesting::ReferenceScriptParagraphs(12));
    ExpectBothReadsAlike(made, "reference");
}

TEST_F(KVXMLReadFormatsTest, RandomFormattedScriptsReadAsWithEveryFormatApplied) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), RandomParagraphs(random, 40));
        FormatAtRandom(*made.GetText(), random, 30);
        ExpectBothReadsAlike(made, "random-" + std::to_string(seed));
    }
}

}  // namespace
