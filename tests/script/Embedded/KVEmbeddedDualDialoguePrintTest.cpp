// A dual-dialogue block printed into a PDF through the platform's print context: both speeches
// come out on one page, side by side on the same lines. pdftotext finds word gaps inside the
// monospaced words, so the lines are compared without their spaces.

#include "script/Embedded/KVEmbeddedDualDialogue.h"

#include <QString>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "bench/EnginePdfPrinter.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfText.h"

namespace {

using namespace ScriptTesting;
namespace Types = KVElementTypes;

class KVEmbeddedDualDialoguePrintTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        // The embedded objects are drawn only where a graphics factory is installed.
        KVGraphicsFactory::SetInstance(std::make_unique<KMGraphicsFactory>());
        mText->SetPageView();
        FillParagraphs(*mScript, {{"Rain falls.", Types::kAction},
                                  {"ANNA", Types::kCharacter},
                                  {"Alpha.", Types::kDialogue},
                                  {"BORIS", Types::kCharacter},
                                  {"Bravo.", Types::kDialogue},
                                  {"They leave.", Types::kAction}});
    }

    void TearDown() override {
        KVGraphicsFactory::Reset();
        SCOpenScriptFixture::TearDown();
    }

    // The printed pages as pdftotext lays them out.
    std::vector<std::string> PrintedPages() {
        kvtest::EnsureGuiApplication();
        const std::string path =
            (std::filesystem::temp_directory_path() / ("korvel-dual-" + std::to_string(::getpid()) + ".pdf"))
                .string();
        const KVGenericRect<int> paper = mText->GetPageRect();
        KorvelBench::PrintToPdf(mText->GetEngineRef(), QString::fromStdString(path),
                                TextEngine::Rect{0, 0, paper.height, paper.width});
        std::vector<std::string> pages = kvtest::PdfPageTexts(path, kvtest::PdfTextLayout::kLayout);
        std::filesystem::remove(path);
        return pages;
    }
};

std::string Squeezed(const std::string& text) {
    std::string characters;
    for (const char c : text)
        if (c != ' ') characters += c;
    return characters;
}

// The line of the page holding the word, without its spaces; empty when none does.
std::string LineWith(const std::string& page, const std::string& word) {
    std::istringstream lines(page);
    for (std::string line; std::getline(lines, line);)
        if (Squeezed(line).find(word) != std::string::npos) return Squeezed(line);
    return {};
}

TEST_F(KVEmbeddedDualDialoguePrintTest, BothSpeechesArePrintedSideBySide) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(12, mText->InsertDualDialogue(KVRangeSpec(12)));
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(1u, pages.size());
    const std::string cues = LineWith(pages[0], "ANNA");
    const std::string lines = LineWith(pages[0], "Alpha.");
    ASSERT_FALSE(cues.empty()) << pages[0];
    ASSERT_FALSE(lines.empty()) << pages[0];
    EXPECT_LT(cues.find("ANNA"), cues.find("BORIS")) << pages[0];
    EXPECT_LT(lines.find("Alpha."), lines.find("Bravo.")) << pages[0];
    EXPECT_NE(std::string::npos, Squeezed(pages[0]).find("Rainfalls."));
    // The columns drew in the text's port; the text goes on drawing after them.
    EXPECT_NE(std::string::npos, Squeezed(pages[0]).find("Theyleave.")) << pages[0];
}

}  // namespace
