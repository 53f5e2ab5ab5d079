// A text's character-spacing mode as a writer sees it: every character's advance grows by the
// mode's adjustment on the screen's layout, after edits as after a fresh layout, and the page
// printed into a PDF file breaks its lines where the screen breaks them and sets its words where
// the screen sets them.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVPrintPageDrawer.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioData.h"
#include "engine/core/TEGeometry.h"
#include "engine/select/TEPositions.h"
#include "platform/App/KMPlatform.h"
#include "platform/Folio/KMEnginePortSource.h"
#include "platform/Folio/KMFolioPrinter.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintToPDFContext.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVPdfText.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Where the caret stands before each unit of the text and after its last: its line's top and its
// left edge, in document coordinates.
struct Place {
    std::int64_t top = 0;
    std::int64_t left = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

std::vector<Place> CaretPlaces(KVFolioText& text) {
    std::vector<Place> places;
    for (int offset = 0; offset <= text.GetTextSize(); ++offset) {
        TextEngine::Rect caret{};
        TextEngine::GetCaretRect(text.GetEngineRef(), offset, &caret);
        places.push_back({caret.top, caret.left});
    }
    return places;
}

class KMFolioSpacingTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        // The platform's services as the application has them: its faces, graphics and printing.
        KMPlatform::Install();
        FTTextFixture::SetUp();
        KMEnginePortSource::Install();
        KVFolioPrinterFactory::SetInstance(std::make_unique<KMFolioPrinterFactory>());
        KVThemes::GetThemes().SetCurrentTheme(KVThemes::kFileMode);
    }
    void TearDown() override {
        KVFolioPrinterFactory::Reset();
        FTTextFixture::TearDown();
    }

    // A page-view text of that content in the family, laid out in the spacing mode.
    static std::unique_ptr<KVMultiPageText> MakeText(const std::string& content, const char* family,
                                                     std::int32_t mode) {
        auto text = std::make_unique<KVMultiPageText>();
        text->SetPageView();
        text->SetText(KVString(content), KVRangeSpec(0, 0));
        const KVFontDesc font(KVFontSpec(family, 12, 0, KVColor::Black, KVColor::White));
        text->SetFontDesc(font, KVRangeSpec(0, text->GetTextSize()), KVFolioText::UndoRecording::kNone);
        text->SetSpacingMode(mode);
        text->GetPageCount(KVFolioText::PageLayout::kLayOut);
        return text;
    }
};

struct ModeCase {
    std::int32_t mode;
    int adjustment;  // points each character's advance grows by
};

const ModeCase kModes[] = {{KVFolioData::kLooseSpacing, 1},
                           {KVFolioData::kTightSpacing, -1},
                           {KVFolioData::kVeryTightSpacing, -2},
                           {KVFolioData::kNormalSpacing, 0},
                           {7, 0}};  // a mode the text keeps and lays out as normal

// Before, every mode was kept but laid out as normal: the places did not move at all.
TEST_F(KMFolioSpacingTest, EachCharacterAdvancesByTheModesAdjustment) {
    const std::string line = "Mara waits in room 1.";
    for (const char* family : {"Courier Korvel", "Arial"}) {
        const std::vector<Place> normal = CaretPlaces(*MakeText(line, family, KVFolioData::kNormalSpacing));
        ASSERT_EQ(line.size() + 1, normal.size());
        for (const ModeCase& c : kModes) {
            SCOPED_TRACE(std::string(family) + ", mode " + std::to_string(c.mode));
            auto text = MakeText(line, family, c.mode);
            EXPECT_EQ(c.mode, text->GetSpacingMode());
            const std::vector<Place> places = CaretPlaces(*text);
            ASSERT_EQ(normal.size(), places.size());
            for (std::size_t k = 0; k < places.size(); ++k) {
                EXPECT_EQ(normal[k].top, places[k].top) << k;
                EXPECT_EQ(normal[k].left + static_cast<std::int64_t>(k) * c.adjustment, places[k].left) << k;
            }
        }
    }
}

// Text typed into a spaced text, and a mode changed on a laid-out text, stand where a fresh
// layout of the same text in that mode puts them.
TEST_F(KMFolioSpacingTest, EditsAndAChangedModeLayOutAsAFreshText) {
    std::mt19937 random(20270101);
    const char* const words[] = {"a", "room", "waits", "Mara", "kitchen", "in", "the", "door", "slams"};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(words)) - 1);
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        std::string content = "Mara waits.";
        auto edited = MakeText(content, "Arial", KVFolioData::kNormalSpacing);
        edited->SetSpacingMode(c.mode);
        for (int edit = 0; edit < 12; ++edit) {
            const std::string word = std::string(words[pick(random)]) + " ";
            // Inside the text, where what is typed takes the style around it.
            std::uniform_int_distribution<int> where(1, static_cast<int>(content.size()) - 1);
            const int at = where(random);
            edited->SetText(KVString(word), KVRangeSpec(at));
            content.insert(static_cast<std::size_t>(at), word);
            CaretPlaces(*edited);  // laid out and measured after each edit
        }
        ASSERT_EQ(static_cast<int>(content.size()), edited->GetTextSize());
        auto fresh = MakeText(content, "Arial", c.mode);
        const std::vector<Place> afresh = CaretPlaces(*fresh);
        const std::vector<Place> after = CaretPlaces(*edited);
        ASSERT_EQ(afresh.size(), after.size());
        for (std::size_t k = 0; k < afresh.size(); ++k) {
            EXPECT_EQ(afresh[k].top, after[k].top) << k << " " << content;
            EXPECT_EQ(afresh[k].left, after[k].left) << k << " " << content;
        }
    }
}

// The extent of the character at offset on the screen's layout: its line's top, its left edge
// and its right edge.
struct Extent {
    int top = 0;
    double left = 0;
    double right = 0;
};

Extent CharacterExtent(KVFolioText& text, int offset) {
    const KVGenericRect<int> rect =
        text.GetCharacterRect(KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kDocument,
                              KVRangeSpec(offset, offset + 1));
    return {rect.y, static_cast<double>(rect.x), static_cast<double>(rect.x + rect.width)};
}

// One line of words as a reader takes it in: their letters without the blanks (tight spacing
// leaves blanks too narrow to tell words apart by), and where the line starts and ends across.
struct LineText {
    std::string letters;
    double left = 1e9;
    double right = -1e9;
    void Add(const std::string& word, double from, double to) {
        letters += word;
        left = std::min(left, from);
        right = std::max(right, to);
    }
};

// The lines of the text's first page in a PDF file, top to bottom, as a reader finds them.
std::vector<LineText> PrintedLines(KVMultiPageText& text, const kvtest::TempDir& folder,
                                   const std::string& name) {
    const std::string path = folder.File(name + ".pdf");
    {
        KMPrintToPDFContext context(KMPrintInfo(), QString::fromStdString(path));
        EXPECT_TRUE(context.BeginDocument("Page"));
        context.BeginPage();
        const std::unique_ptr<KVFolioPrinterImp> printer = KVPrintPageDrawer::CreateFolioPrinter();
        KVPrintPageDrawer::DrawPrintPage(*printer, text, context, 0);
        context.EndPage();
        EXPECT_TRUE(context.FinishOutput());
    }
    const auto pages = kvtest::PdfPageWords(path);
    std::map<long long, LineText> lines;
    if (!pages.empty()) {
        for (const kvtest::PdfWord& word : pages.front())
            lines[std::llround(word.yMax * 100)].Add(word.text, word.xMin, word.xMax);
    }
    std::vector<LineText> ordered;
    for (const auto& [bottom, line] : lines) ordered.push_back(line);
    return ordered;
}

// Seeded paragraphs of words in each spaced mode: the printed page breaks its lines where the
// screen's layout breaks them, starts them where it starts them and takes as much room across
// (to the last glyph's own advance, which the reader counts without the spacing).
TEST_F(KMFolioSpacingTest, ThePrintedPageBreaksAndSetsItsLinesAsTheScreen) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    const kvtest::TempDir folder;
    const char* const words[] = {"Mara", "waits", "in",    "the", "kitchen", "while",  "rain", "hammers",
                                 "on",   "roof",  "tiles", "and", "Joe",     "counts", "coins"};
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(words)) - 1);
        std::string content;
        std::vector<std::pair<int, std::string>> placed;  // each word's offset and text
        for (int paragraph = 0; paragraph < 3; ++paragraph) {
            for (int i = 0; i < 40; ++i) {
                if (i > 0) content += " ";
                placed.emplace_back(static_cast<int>(content.size()), words[pick(random)]);
                content += placed.back().second;
            }
            content += "\r";
        }
        for (const ModeCase& c : kModes) {
            if (c.adjustment == 0) continue;
            for (const char* family : {"Courier Korvel", "Arial"}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", mode " + std::to_string(c.mode) + ", " +
                             family);
                auto text = MakeText(content, family, c.mode);
                std::map<int, LineText> byTop;
                for (const auto& [offset, word] : placed) {
                    const Extent first = CharacterExtent(*text, offset);
                    const Extent last = CharacterExtent(*text, offset + static_cast<int>(word.size()) - 1);
                    byTop[first.top].Add(word, first.left, last.right);
                }
                std::vector<LineText> screen;
                for (const auto& [top, line] : byTop) screen.push_back(line);
                const std::vector<LineText> paper = PrintedLines(
                    *text, folder, "s" + std::to_string(seed) + "m" + std::to_string(c.mode + 2) + family);
                ASSERT_GT(screen.size(), 3u) << "the paragraphs wrap";
                ASSERT_EQ(screen.size(), paper.size());
                for (std::size_t i = 0; i < screen.size(); ++i) {
                    SCOPED_TRACE("line " + std::to_string(i));
                    EXPECT_EQ(screen[i].letters, paper[i].letters);
                    EXPECT_NEAR(screen[i].left - screen[0].left, paper[i].left - paper[0].left, 0.5);
                    EXPECT_NEAR(screen[i].right - screen[i].left, paper[i].right - paper[i].left,
                                1.0 + std::abs(c.adjustment));
                }
            }
        }
    }
}

}  // namespace
