// The benchmarks' reference screenplay (124 scenes) set as one paged text: its page count on
// each paper of the table.

#include "FolioText/Paged/KVMultiPageText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVPaperTable.h"
#include "bench/BenchScript.h"
#include "bench/EngineBenchDocument.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/engine/port/TEPortTestFonts.h"

namespace {

constexpr int kScenes = 124;
// The benchmarks' text column runs from 1.5 to 7.5 inches: the paged text has no side margins
// of its own, so the column's edges go into every paragraph's indents.
constexpr int kColumnLeft = 108;
constexpr int kColumnRightInset = 72;

class KVMultiPageScriptTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        KVPrintFactory::Reset();
        ASSERT_TRUE(std::filesystem::is_regular_file(KORVEL_BENCH_SCRIPT_GENERATOR))
            << "the reference-screenplay generator " << KORVEL_BENCH_SCRIPT_GENERATOR << " is missing";
        KORVEL_REQUIRE_SCREENPLAY_FACES();
    }

    // Every paragraph in "Courier Korvel" 12 with its element's indents and space before.
    static void SetScript(KVMultiPageText& text, const std::vector<KorvelBench::ScriptParagraph>& script) {
        std::string all;
        for (const KorvelBench::ScriptParagraph& paragraph : script) all += paragraph.text + "\r";
        FolioTesting::InsertText(text.GetEngineRef(), all);
        const KVRangeSpec whole(0, text.GetTextLength());
        text.SetFontDesc(KVFontDesc::MakeFont("Courier Korvel"), whole, KVFolioText::UndoRecording::kNone);
        text.SetFontDesc(KVFontDesc::MakeSize(12), whole, KVFolioText::UndoRecording::kNone);
        int start = 0;
        for (const KorvelBench::ScriptParagraph& paragraph : script) {
            const int length = static_cast<int>(KVString(paragraph.text).ToUTF16().size()) + 1;
            text.SetParagraphDesc(ElementDesc(paragraph.element, text.GetPageRect().width),
                                  KVRangeSpec(start, start + length));
            start += length;
        }
    }

    // A text object's right indent is where the lines end, measured from the page's left edge.
    static KVParagraphDesc ElementDesc(const std::string& element, int pageWidth) {
        const KorvelBench::ElementFormat format = KorvelBench::FormatFor(element);
        KVParagraphDesc desc;
        desc.SetLeftIndent(static_cast<std::int32_t>(kColumnLeft + format.left));
        desc.SetRightIndent(static_cast<std::int32_t>(pageWidth - kColumnRightInset - format.right));
        desc.SetSpaceBefore(static_cast<std::int32_t>(format.spaceBefore));
        return desc;
    }

    static int PagesOn(int paperIndex) {
        const KVPaperType& paper = KVPaperTable::GetPapers()[static_cast<std::size_t>(paperIndex)];
        KVMultiPageText text(nullptr, &paper);
        text.SetPageView();
        SetScript(text, KorvelBench::ReferenceScript(kScenes));
        return text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    }
};

// The same column and 1-inch margins as the engine's own layout of the screenplay, which takes
// 125 pages.
TEST_F(KVMultiPageScriptTest, OnUSLetterTheScreenplayTakesTheEnginesPageCount) {
    EXPECT_EQ(125, PagesOn(0));
}

// A4 is 50 points taller (58 lines a page in place of 54) and 17 points narrower, so a few more
// lines wrap; the taller page wins and the screenplay takes fewer pages.
TEST_F(KVMultiPageScriptTest, OnA4FourMoreLinesAPageOutweighANarrowerColumn) {
    EXPECT_EQ(123, PagesOn(1));
}

}  // namespace
