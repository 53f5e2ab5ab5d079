// A screenplay of every element laid out on US-letter pages with the page-break rules: at every
// page end no rule is broken, and the same pages come out of the engine's printing into a PDF,
// each holding exactly the text of its laid-out lines. The "(MORE)" and "(CONT'D)" marks are the
// page decorations' and are not drawn here.

#include "script/Text/KVSPText.h"

#include <QString>

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/EnginePdfPrinter.h"
#include "script/Script/KVScript.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfText.h"

namespace {

using namespace ScriptTesting;
namespace Types = KVElementTypes;

bool IsSpeech(KVElementTypeID type) {
    return type == Types::kDialogue || type == Types::kParenthetical;
}

std::string Words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += ' ';
        text += i % 3 ? "move" : "Ana";
    }
    return text;
}

// Scenes of a heading, action, two speeches (one with a parenthetical) and a transition, their
// lengths varied so that every kind of paragraph comes to a page end.
std::vector<SCParagraph> MixedScript(int scenes) {
    std::vector<SCParagraph> script;
    unsigned seed = 7;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    for (int scene = 0; scene < scenes; ++scene) {
        script.push_back({"INT. ROOM " + std::to_string(scene) + " - DAY", Types::kSceneHeading});
        script.push_back({Words(4 + next(40)), Types::kAction});
        script.push_back({"ANA", Types::kCharacter});
        script.push_back({Words(3 + next(50)), Types::kDialogue});
        script.push_back({"BEN", Types::kCharacter});
        script.push_back({"(quietly)", Types::kParenthetical});
        script.push_back({Words(3 + next(30)), Types::kDialogue});
        if (next(3) == 0) script.push_back({"CUT TO:", Types::kTransition});
    }
    return script;
}

std::string Describe(const SCPageLine& line) {
    return std::to_string(line.type) + (line.startsParagraph ? " starting \"" : " \"") + line.text + "\"";
}

// The rules' promises at the end of one page (last, the lines of the next page from first).
void ExpectKeptTogether(const std::vector<SCPageLine>& page, const std::vector<SCPageLine>& following) {
    const SCPageLine& last = page.back();
    const SCPageLine& first = following.front();
    const bool secondStarts = following.size() < 2 || following[1].startsParagraph;
    const KVElementTypeID second = following.size() < 2 ? 0 : following[1].type;
    SCOPED_TRACE("last " + Describe(last) + ", first " + Describe(first));
    if (!(first.startsParagraph && first.type == Types::kSceneHeading)) {
        EXPECT_NE(Types::kSceneHeading, last.type);
    }
    if (!(first.startsParagraph && !IsSpeech(first.type))) {
        EXPECT_NE(Types::kCharacter, last.type);
    }
    if (IsSpeech(first.type)) {
        EXPECT_TRUE(IsSpeech(second)) << "a speech's last line alone at the top";
    }
    if (page.size() >= 2 && page[page.size() - 2].type == Types::kCharacter && IsSpeech(first.type) &&
        !first.startsParagraph) {
        ADD_FAILURE() << "a cue with one line of its speech at the foot";
    }
    if (first.type == Types::kAction && !first.startsParagraph) {
        EXPECT_FALSE(secondStarts) << "an action's last line alone at the top";
    }
    if (last.type == Types::kAction && last.startsParagraph) {
        EXPECT_TRUE(first.startsParagraph) << "an action's first line alone at the foot";
    }
    EXPECT_NE(Types::kTransition, first.type);
}

// The characters without white space: pdftotext places word gaps by the glyphs' distances, which
// in a monospaced face it finds inside words too ("I NT.").
std::string Squeezed(const std::string& text) {
    std::string characters;
    for (const char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) characters += c;
    }
    return characters;
}

class KVSPTextPageBreaksScriptTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        mText->SetPageView();
        mText->SetBreakDialogueAndActionAtSentences(false);
        FillParagraphs(*mScript, MixedScript(40));
        mPages = PagesOf(PageLinesOf(*mScript));
    }

    std::vector<std::vector<SCPageLine>> mPages;
};

TEST_F(KVSPTextPageBreaksScriptTest, NoPageEndBreaksARule) {
    ASSERT_GE(mPages.size(), 8u);
    for (std::size_t page = 0; page + 1 < mPages.size(); ++page) {
        SCOPED_TRACE("end of page " + std::to_string(page + 1));
        ExpectKeptTogether(mPages[page], mPages[page + 1]);
    }
}

TEST_F(KVSPTextPageBreaksScriptTest, ThePrintedPagesHoldTheLaidOutPages) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    kvtest::EnsureGuiApplication();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("korvel-pages-" + std::to_string(::getpid()) + ".pdf"))
            .string();
    // The text's pages are the whole paper, their margins inside them.
    const KVGenericRect<int> paper = mText->GetPageRect();
    const std::vector<std::int64_t> printed =
        KorvelBench::PrintToPdf(mText->GetEngineRef(), QString::fromStdString(path),
                                TextEngine::Rect{0, 0, paper.height, paper.width});
    const std::vector<std::string> pdf = kvtest::PdfPageTexts(path);
    std::filesystem::remove(path);

    std::vector<std::int64_t> starts;
    for (const std::vector<SCPageLine>& page : mPages) starts.push_back(page.front().start);
    EXPECT_EQ(starts, printed);
    ASSERT_EQ(mPages.size(), pdf.size());
    for (std::size_t page = 0; page < pdf.size(); ++page) {
        std::string laidOut;
        for (const SCPageLine& line : mPages[page]) laidOut += line.text + "\n";
        EXPECT_EQ(Squeezed(laidOut), Squeezed(pdf[page])) << "page " << page + 1;
    }
}

}  // namespace
