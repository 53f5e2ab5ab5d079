// The reference screenplay typed into a new script and printed into a PDF through the platform's
// page printer, read back as a writer reads the printout: the words on each page and where they
// stand (pdftotext -bbox).

#include "FolioText/Paged/KVMultiPageData.h"
#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "bench/FolioPdfPrinter.h"
#include "engine/port/TELineCacheUse.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVNewScriptDefaults.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVSPHeaderDisplayObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfPicture.h"
#include "tests/support/KVPdfText.h"
#include "tests/support/KVStubApp.h"

namespace {

using namespace ScriptTesting;
namespace Types = KVElementTypes;
using kvtest::PdfWord;

// The printed page (index from 0) holds the words of the page it should equal, each with the same
// text in the same box.
void ExpectSameWordsInSameBoxes(const std::vector<PdfWord>& want, const std::vector<PdfWord>& got,
                                std::size_t page) {
    ASSERT_EQ(want.size(), got.size()) << "page " << page + 1;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].text, got[i].text) << "page " << page + 1 << ", word " << i;
        EXPECT_EQ(std::tie(want[i].xMin, want[i].yMin, want[i].xMax, want[i].yMax),
                  std::tie(got[i].xMin, got[i].yMin, got[i].xMax, got[i].yMax))
            << "page " << page + 1 << ", word " << want[i].text;
    }
}

constexpr int kScenes = 124;
// Words whose tops differ by less than this share a printed line.
constexpr double kSameLine = 3.0;
constexpr double kLineHeight = 12.0;

// One printed line: its words left to right.
struct PrintedLine {
    double top = 0;
    double left = 0;
    std::vector<std::string> words;
    std::string Text() const {
        std::string text;
        for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
        return text;
    }
};

// The lines of each page, top to bottom.
std::vector<std::vector<PrintedLine>> LinesOfPages(std::vector<std::vector<PdfWord>> pages) {
    std::vector<std::vector<PrintedLine>> result;
    for (std::vector<PdfWord>& page : pages) {
        std::stable_sort(page.begin(), page.end(), [](const PdfWord& a, const PdfWord& b) {
            if (std::abs(a.yMin - b.yMin) >= kSameLine) return a.yMin < b.yMin;
            return a.xMin < b.xMin;
        });
        std::vector<PrintedLine> lines;
        for (const PdfWord& word : page) {
            if (lines.empty() || std::abs(lines.back().top - word.yMin) >= kSameLine)
                lines.push_back({word.yMin, word.xMin, {}});
            lines.back().words.push_back(word.text);
        }
        result.push_back(lines);
    }
    return result;
}

std::vector<std::string> WordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

class KVSPTextPrintedScriptTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        kvtest::EnsureGuiApplication();
        // The faces are in place before the script names them, as at the application's start.
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        // Embedded objects draw through the platform's graphics, as in the application.
        KMPlatform::InstallGraphics();
        SCOpenScriptFixture::SetUp();
        mText->SetPaperSize(8.5, 11.0);
        mText->SetPageView();
        KVNewScriptDefaults::SetDefaultMoreContinued(*mScript);
        mParagraphs = ReferenceScriptParagraphs(kScenes);
        FillParagraphs(*mScript, mParagraphs);
        mStarts = ParagraphStarts(mParagraphs);
    }

    void TearDown() override { SCOpenScriptFixture::TearDown(); }

    // Empties the graphics platform the set-up installs (instance and creator) after the test.
    kvtest::EmptyServiceScope<KVGraphicsFactory> mGraphicsInstalled;

    // Prints the script and reads back every word with its place; beforePage (may be empty) is
    // called before each page is printed.
    std::vector<std::vector<PdfWord>> Print(const std::function<void(int)>& beforePage = {}) {
        const std::string path = PrintToFile(beforePage);
        std::vector<std::vector<PdfWord>> words = kvtest::PdfPageWords(path);
        std::filesystem::remove(path);
        return words;
    }
    // Prints the script into a temporary file and answers its path.
    std::string PrintToFile(const std::function<void(int)>& beforePage = {}) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("korvel-printed-script-" + std::to_string(::getpid()) + ".pdf"))
                                     .string();
        mText->SetPrinting(true);
        mPageStarts = KorvelBench::PrintTextToPdf(*mText, QString::fromStdString(path), beforePage);
        mText->SetPrinting(false);
        return path;
    }

    KVElementTypeID TypeAt(int offset) { return mText->GetElementTypeAt(KVRangeSpec(offset, offset)); }
    bool SpeechAt(int offset) {
        const KVElementTypeID type = TypeAt(offset);
        return type == Types::kDialogue || type == Types::kParenthetical;
    }
    // The cue of the speech that holds the offset.
    std::string CueBefore(int offset) {
        for (std::size_t i = mStarts.size(); i-- > 0;)
            if (mStarts[i] <= offset && mParagraphs[i].type == Types::kCharacter) return mParagraphs[i].text;
        return {};
    }
    int IndentOf(KVElementTypeID type) {
        return mScript->GetElements().FindByType(type)->GetParagraphSpec().GetLeftIndent();
    }

    // Gives each Scene Heading of the text as it is, counted from 1, the number `number` answers
    // for it (none: left as it is).
    void NumberScenes(const std::function<std::optional<std::string>(int)>& number) {
        KVSceneNumberMgr& numbers = *mText->GetTextData().GetSceneNumberMgr();
        int scene = 0;
        for (int at = 0; at < mText->GetTextLength(); at = mText->GetParagraphRange(at).end) {
            if (TypeAt(at) != Types::kSceneHeading) continue;
            if (const std::optional<std::string> text = number(++scene))
                numbers.SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, *text, KVPositionSpec(at));
        }
    }

    // The words of each page's header printed from the kept header copy, then from a copy made
    // afresh for each page.
    struct HeaderPrints {
        std::vector<std::vector<kvtest::PdfWord>> kept;
        std::vector<std::vector<kvtest::PdfWord>> fresh;
    };
    HeaderPrints PrintHeadersKeptAndFresh();

    std::vector<SCParagraph> mParagraphs;
    std::vector<int> mStarts;
    std::vector<int> mPageStarts;
};

TEST_F(KVSPTextPrintedScriptTest, EverySpeechSplitByAPageBreakHasItsMoreAndItsContinuedCue) {
    const std::vector<std::vector<PrintedLine>> pages = LinesOfPages(Print());
    ASSERT_GT(mPageStarts.size(), 100u);
    ASSERT_EQ(mPageStarts.size(), pages.size());
    int splits = 0;
    for (std::size_t page = 0; page + 1 < mPageStarts.size(); ++page) {
        const int next = mPageStarts[page + 1];
        if (!SpeechAt(next - 1) || !SpeechAt(next)) continue;
        ++splits;
        const std::vector<PrintedLine>& lines = pages[page];
        ASSERT_GE(lines.size(), 2u);
        const PrintedLine& more = lines.back();
        const PrintedLine& last = lines[lines.size() - 2];
        EXPECT_EQ("(MORE)", more.Text()) << "page " << page + 1;
        EXPECT_NEAR(kLineHeight, more.top - last.top, 0.5) << "page " << page + 1;
        EXPECT_NEAR(IndentOf(Types::kCharacter), more.left, 1.0) << "page " << page + 1;
        // The next page: its number, then the continued cue.
        const std::vector<PrintedLine>& following = pages[page + 1];
        ASSERT_GE(following.size(), 2u);
        EXPECT_EQ(CueBefore(next) + " (CONT'D)", following[1].Text()) << "page " << page + 2;
    }
    EXPECT_GT(splits, 3);
}

TEST_F(KVSPTextPrintedScriptTest, EveryPageFromTheSecondShowsItsNumberInTheHeader) {
    const std::vector<std::vector<PrintedLine>> pages = LinesOfPages(Print());
    ASSERT_EQ(mPageStarts.size(), pages.size());
    for (std::size_t page = 1; page < pages.size(); ++page) {
        ASSERT_FALSE(pages[page].empty());
        const PrintedLine& header = pages[page].front();
        EXPECT_EQ(std::to_string(page + 1) + ".", header.Text()) << "page " << page + 1;
        EXPECT_LT(header.top, 60.0);
    }
}

TEST_F(KVSPTextPrintedScriptTest, EveryWordOfTheScriptReadsBackInOrder) {
    const std::vector<std::vector<PrintedLine>> pages = LinesOfPages(Print());
    std::vector<std::string> expected;
    for (const SCParagraph& paragraph : mParagraphs)
        for (const std::string& word : WordsOf(paragraph.text)) expected.push_back(word);
    std::vector<std::string> printed;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        for (std::size_t line = 0; line < pages[page].size(); ++line) {
            const PrintedLine& printedLine = pages[page][line];
            const std::string text = printedLine.Text();
            // The page number, and the marks that are drawn, not typed.
            if (page > 0 && line == 0) continue;
            if (text == "(MORE)" || text.find("(CONT'D)") != std::string::npos) continue;
            for (const std::string& word : printedLine.words) printed.push_back(word);
        }
    }
    EXPECT_EQ(expected, printed);
}

// Locked pages keep their numbers: text added to locked page 2 spills onto page 2A.
TEST_F(KVSPTextPrintedScriptTest, ALockedAPageShowsItsLabelInTheHeader) {
    mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    ASSERT_TRUE(mText->GetTextData().GetLockedPageMgr().LockPages());
    const int second = mText->GetPageStartOffset(1);
    const int third = mText->GetPageStartOffset(2);
    ASSERT_GT(third, second);
    // Some twenty lines of action at the end of page 2.
    const int at = mText->ResolveRange(KVParagraphRangeSpec(1, KVRangeSpec(third - 1, third - 1))).start;
    mText->SetText(KVString(RepeatedSentence("Mara waits by the window.", 40) + "\r"), KVRangeSpec(at, at));
    mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    const std::vector<std::vector<PrintedLine>> pages = LinesOfPages(Print());
    ASSERT_GE(pages.size(), 4u);
    const std::vector<std::string> expected = {"2.", "2A.", "3.", "4."};
    for (std::size_t page = 1; page < 5 && page < pages.size(); ++page)
        EXPECT_EQ(expected[page - 1], pages[page].front().Text()) << "page " << page + 1;
}

// The words of each page's header (above the text's top margin).
std::vector<std::vector<PdfWord>> HeaderWords(const std::vector<std::vector<PdfWord>>& pages) {
    constexpr double kTextTop = 72.0;
    std::vector<std::vector<PdfWord>> headers;
    for (const std::vector<PdfWord>& page : pages) {
        headers.emplace_back();
        for (const PdfWord& word : page)
            if (word.yMax < kTextTop) headers.back().push_back(word);
    }
    return headers;
}

KVSPTextPrintedScriptTest::HeaderPrints KVSPTextPrintedScriptTest::PrintHeadersKeptAndFresh() {
    KVHeaderMgr& headers = mText->GetMultiPageData().headerMgr;
    mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    HeaderPrints prints;
    prints.kept = HeaderWords(Print());
    prints.fresh = HeaderWords(Print([&headers](int) { headers.InvalidateHeights(); }));
    return prints;
}

// The header is copied once and its fields shown again for each page: each page's header prints
// the words a header copied afresh for that page prints, in the same places, with the page number
// on every page and the scene number on the pages that start in a numbered scene.
TEST_F(KVSPTextPrintedScriptTest, AKeptHeaderPrintsOnEachPageWhatAFreshCopyPrints) {
    using Field = KVEmbeddedHeaderObject;
    KVHeaderMgr& headers = mText->GetMultiPageData().headerMgr;
    KVFolioText& header = headers.GetHeaderText();
    Field scene(Field::GetKindName(Field::kSceneNumberField), Field::kSceneNumberField);
    header.InsertEmbeddedRef(scene, KVRangeSpec(0, 0));
    header.SetText(KVString(" SCENE / PAGE "), KVRangeSpec(2, 2));
    // Every third scene numbered: pages that start in another scene show no scene number.
    NumberScenes([](int scene) -> std::optional<std::string> {
        if ((scene - 1) % 3 != 0) return std::nullopt;
        return std::to_string(scene);
    });
    const auto [kept, fresh] = PrintHeadersKeptAndFresh();
    ASSERT_GT(kept.size(), 100u);
    ASSERT_EQ(fresh.size(), kept.size());
    int numbered = 0;
    for (std::size_t page = 1; page < kept.size(); ++page) {
        const std::string number = KVSPHeaderDisplayObject(Field::kSceneNumberField, mText)
                                       .GetText(static_cast<int>(page))
                                       .StdString();
        numbered += number.empty() ? 0 : 1;
        std::string expected =
            (number.empty() ? "" : number + " ") + "SCENE / PAGE " + std::to_string(page + 1) + ".";
        std::string printed;
        for (const PdfWord& word : kept[page]) printed += (printed.empty() ? "" : " ") + word.text;
        EXPECT_EQ(expected, printed) << "page " << page + 1;
        ExpectSameWordsInSameBoxes(fresh[page], kept[page], page);
    }
    // Both kinds of page, and the changes between them, were printed.
    EXPECT_GT(numbered, 10);
    EXPECT_GT(static_cast<int>(kept.size()) - 1 - numbered, 10);
}

// Over seeded edits of the header (text and fields typed into it), of the page settings (the
// header margin, the first page's header) and of the scene numbers, each page prints the header
// a copy made afresh for the page prints, in the same places, with the scene number a lookup
// with nothing kept gives.
TEST_F(KVSPTextPrintedScriptTest, KeptHeadersPrintAsFreshCopiesAfterSeededEdits) {
    using Field = KVEmbeddedHeaderObject;
    KVHeaderMgr& headers = mText->GetMultiPageData().headerMgr;
    KVFolioText& header = headers.GetHeaderText();
    std::mt19937 random(81);
    int numberedPages = 0;
    for (int round = 0; round < 3; ++round) {
        const int at = static_cast<int>(random() % static_cast<unsigned>(header.GetTextLength() + 1));
        if (round == 0 || random() % 2 == 0) {
            Field scene(Field::GetKindName(Field::kSceneNumberField), Field::kSceneNumberField);
            header.InsertEmbeddedRef(scene, KVRangeSpec(at, at));
            // Words apart: the field takes two units.
            header.SetText(KVString(" "), KVRangeSpec(at + 2, at + 2));
            header.SetText(KVString(" "), KVRangeSpec(at, at));
        } else {
            header.SetText(KVString(" REV "), KVRangeSpec(at, at));
        }
        // The script edited: the scenes move against the pages.
        if (round > 0) {
            int start = -1;
            while (start < 0) {
                const int offset = static_cast<int>(random() % static_cast<unsigned>(mText->GetTextLength()));
                if (TypeAt(offset) == Types::kAction) start = mText->GetParagraphRange(offset).start;
            }
            mText->SetText(KVString(RepeatedSentence("Mara waits by the door.", 12)),
                           KVRangeSpec(start, start));
        }
        mText->SetHeaderMargin(30 + static_cast<int>(random() % 20));
        headers.headerFirstPage = random() % 2 == 0;
        NumberScenes([&random](int) -> std::optional<std::string> {
            if (random() % 3 != 0) return std::nullopt;
            return std::to_string(random() % 500);
        });
        const auto [kept, fresh] = PrintHeadersKeptAndFresh();
        ASSERT_GT(kept.size(), 100u);
        ASSERT_EQ(fresh.size(), kept.size());
        for (std::size_t page = 1; page < kept.size(); ++page) {
            ExpectSameWordsInSameBoxes(fresh[page], kept[page], page);
            const std::string number = KVSPHeaderDisplayObject(Field::kSceneNumberField, mText)
                                           .GetText(static_cast<int>(page))
                                           .StdString();
            if (number.empty()) continue;
            ++numberedPages;
            const bool shown = std::any_of(kept[page].begin(), kept[page].end(),
                                           [&number](const PdfWord& word) { return word.text == number; });
            EXPECT_TRUE(shown) << "round " << round << ", page " << page + 1 << " lacks " << number;
        }
    }
    EXPECT_GT(numberedPages, 30);
}

// The ink of a word's last character as pdftoppm renders it at two pixels a point: the cell of
// the fixed-pitch screenplay face (7 points at 12), counted from the word's start (its box's end
// is the glyph's width in the file's font, which writers give differently), over the lower half
// of the line, where a full stop sits and no neighbouring line reaches.
int LastCharacterInk(const QImage& picture, const PdfWord& word) {
    constexpr double kPixelsPerPoint = 2.0;
    constexpr double kPitch = 7.0;
    const double left = word.xMin + kPitch * static_cast<double>(word.text.size() - 1);
    int ink = 0;
    for (int y = static_cast<int>((word.yMin + 6) * kPixelsPerPoint);
         y < static_cast<int>((word.yMin + 12) * kPixelsPerPoint); ++y)
        for (int x = static_cast<int>((left + 0.5) * kPixelsPerPoint);
             x < static_cast<int>((left + kPitch - 0.5) * kPixelsPerPoint); ++x)
            ink += 255 - qGray(picture.pixel(x, y));
    return ink;
}

// Each page's header is printed once: its page number reads once, and its full stop prints with
// the ink of a full stop of the text on the same page (drawn twice, one over the other, the
// header's edges came out darker).
TEST_F(KVSPTextPrintedScriptTest, EachPageDrawsItsHeaderOnce) {
    const std::string path = PrintToFile();
    const std::vector<std::vector<PdfWord>> pages = kvtest::PdfPageWords(path);
    const std::vector<std::vector<PdfWord>> headers = HeaderWords(pages);
    for (const std::size_t page : {std::size_t{1}, std::size_t{59}}) {
        ASSERT_LT(page, pages.size());
        const std::string stem = path + "-page" + std::to_string(page + 1);
        const QImage picture = kvtest::RenderPdfPage(path, stem, static_cast<int>(page) + 1, 144);
        std::filesystem::remove(stem + ".pgm");
        ASSERT_FALSE(picture.isNull());
        ASSERT_EQ(1u, headers[page].size()) << "page " << page + 1;
        const PdfWord& number = headers[page].front();
        EXPECT_EQ(std::to_string(page + 1) + ".", number.text);
        const auto stop = std::find_if(pages[page].begin(), pages[page].end(), [&](const PdfWord& word) {
            return word.yMin > number.yMax && word.text.size() > 1 && word.text.back() == '.';
        });
        ASSERT_NE(pages[page].end(), stop) << "page " << page + 1;
        EXPECT_GT(LastCharacterInk(picture, *stop), 0);
        EXPECT_EQ(LastCharacterInk(picture, *stop), LastCharacterInk(picture, number))
            << "page " << page + 1 << ": " << stop->text << " against " << number.text;
    }
    std::filesystem::remove(path);
}

// The first pair of speeches of the script made into dual dialogue prints both columns in ink,
// side by side on the block's lines.
TEST_F(KVSPTextPrintedScriptTest, ADualDialogueBlockPrintsBothColumnsInInk) {
    using namespace ElementShorthands;
    std::size_t first = 0;
    while (first + 3 < mParagraphs.size() &&
           !(mParagraphs[first].type == C && mParagraphs[first + 1].type == D &&
             mParagraphs[first + 2].type == C && mParagraphs[first + 3].type == D))
        ++first;
    ASSERT_LT(first + 3, mParagraphs.size());
    const int block = mText->InsertDualDialogue(KVRangeSpec(mStarts[first], mStarts[first]));
    ASSERT_EQ(mStarts[first], block);
    const int page = mText->GetPageIndexAt(KVRangeSpec(block, block), KVFolioText::PageLayout::kLayOut);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("korvel-dual-" + std::to_string(::getpid()) + ".pdf"))
            .string();
    mText->SetPrinting(true);
    KorvelBench::PrintTextToPdf(*mText, QString::fromStdString(path));
    mText->SetPrinting(false);
    const std::vector<std::vector<PdfWord>> words = kvtest::PdfPageWords(path);
    const QImage picture = kvtest::RenderPdfPage(path, path + "-page", page + 1);
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-page.pgm");
    ASSERT_FALSE(picture.isNull());
    ASSERT_LT(static_cast<std::size_t>(page), words.size());
    // The General element's column, split in two halves 18 points apart (words set in a column
    // start at its edge, give or take half a point).
    const KVParagraphSpec& general = mScript->GetElements().FindByType(G)->GetParagraphSpec();
    const int middle = (general.GetLeftIndent() + general.GetRightIndent()) / 2;
    // Each speaker's cue, and the first word of each speech, in its own half.
    for (const auto& [paragraph, half] : {std::pair{first, true}, std::pair{first + 2, false}}) {
        const bool leftHalf = half;  // a copy: clang's lambdas take no structured binding
        const std::string cue = WordsOf(mParagraphs[paragraph].text).front();
        const std::string said = WordsOf(mParagraphs[paragraph + 1].text).front();
        for (const std::string& wanted : {cue, said}) {
            const auto found = std::find_if(words[page].begin(), words[page].end(), [&](const PdfWord& word) {
                return word.text == wanted &&
                       (leftHalf ? word.xMax <= middle - 8.5 : word.xMin >= middle + 8.5);
            });
            ASSERT_NE(words[page].end(), found)
                << wanted << (leftHalf ? " in the left column" : " in the right column");
            const QRect box(static_cast<int>(found->xMin), static_cast<int>(found->yMin),
                            static_cast<int>(found->xMax - found->xMin) + 1,
                            static_cast<int>(found->yMax - found->yMin) + 1);
            EXPECT_TRUE(kvtest::InkIn(picture, box).any) << wanted << " prints no ink";
        }
    }
}

// The process's line cache at a budget for as long as the object lives, emptied at both ends.
class LineCacheBudget {
public:
    explicit LineCacheBudget(std::size_t bytes) : mBefore(TextEngine::LineCacheBudget()) {
        TextEngine::ClearLineCache();
        TextEngine::SetLineCacheBudget(bytes);
    }
    ~LineCacheBudget() {
        TextEngine::ClearLineCache();
        TextEngine::SetLineCacheBudget(mBefore);
    }
    LineCacheBudget(const LineCacheBudget&) = delete;
    LineCacheBudget& operator=(const LineCacheBudget&) = delete;

private:
    std::size_t mBefore;
};

// The script printed with its lines let go and shaped again many times over (a budget of a few
// pages' lines) prints every word as it prints with room for all its lines, in the same place,
// and the cache never holds more than its budget.
TEST_F(KVSPTextPrintedScriptTest, ASmallLineCacheBudgetPrintsTheSameWordsInTheSamePlaces) {
    constexpr std::size_t kRoomy = 64 * 1024 * 1024;
    constexpr std::size_t kSmall = 32 * 1024;
    std::vector<std::vector<PdfWord>> roomy;
    std::size_t held = 0;
    {
        const LineCacheBudget budget(kRoomy);
        roomy = Print();
        held = TextEngine::LineCacheHeldBytes();
    }
    ASSERT_GT(held, 10 * kSmall);
    const LineCacheBudget budget(kSmall);
    Print();
    const std::uint64_t shaped = TextEngine::LineCacheShapeCount();
    const std::vector<std::vector<PdfWord>> small = Print();
    EXPECT_LE(TextEngine::LineCacheHeldBytes(), kSmall);
    EXPECT_GT(TextEngine::LineCacheShapeCount() - shaped, 1000u);  // the second printing shaped again
    ASSERT_EQ(roomy.size(), small.size());
    for (std::size_t page = 0; page < roomy.size(); ++page) {
        ExpectSameWordsInSameBoxes(roomy[page], small[page], page);
    }
}

// A printout larger than the line cache's budget leaves the lines of the page in view held: the
// view drawn again after printing shapes nothing (the print's lines pushed them out).
TEST_F(KVSPTextPrintedScriptTest, PrintingKeepsTheLinesInViewInASmallLineCache) {
    constexpr std::size_t kSmall = 64 * 1024;
    // The view draws through the platform's engine port, as the printout does, as a window's
    // drawing does.
    KorvelBench::InstallFolioPrinting();
    mText->SetPaintSurface(
        KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(KVGenericRect<int>{0, 0, 700, 900})));
    const std::unique_ptr<KVGraphics> view = KVGraphics::CreateOffscreen({0, 0, 700, 900});
    ASSERT_NE(view, nullptr);
    const auto drawView = [this, &view] {
        const KVFolioUtils::ExternalDrawingScope drawing(mText->GetEngineRef());
        mText->DrawWithGraphics(*view);
    };
    const LineCacheBudget budget(kSmall);
    const std::uint64_t before = TextEngine::LineCacheShapeCount();
    drawView();
    const std::uint64_t shown = TextEngine::LineCacheShapeCount();
    ASSERT_GT(shown - before, 20u);
    drawView();
    ASSERT_EQ(shown, TextEngine::LineCacheShapeCount());  // the view's lines fit in the budget
    ASSERT_GT(Print().size(), 100u);
    const std::uint64_t printed = TextEngine::LineCacheShapeCount();
    EXPECT_GT(printed - shown, 1000u);  // far more lines than the budget holds
    EXPECT_LE(TextEngine::LineCacheHeldBytes(), kSmall);
    drawView();
    EXPECT_EQ(printed, TextEngine::LineCacheShapeCount());
}

// The benchmarks print the script they make on an engine of their own: a header field there is
// shown as the page number, not as the embedded object's mark.
TEST(KVSPTextPrintedBenchScriptTest, TheBenchmarksScriptShowsItsPageNumbers) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    kvtest::EnsureGuiApplication();
    KORVEL_REQUIRE_SCREENPLAY_FACES();
    const kvtest::StubApp application;
    KorvelBench::BenchScriptModel model(kScenes, KorvelBench::BenchScriptModel::Styling::kElements);
    KorvelBench::BenchScriptModel::ShowPagesWithAllMarks(model.Text());
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("korvel-bench-script-" + std::to_string(::getpid()) + ".pdf"))
                                 .string();
    model.Text().SetPrinting(true);
    const std::vector<int> starts = KorvelBench::PrintTextToPdf(model.Text(), QString::fromStdString(path));
    model.Text().SetPrinting(false);
    const std::vector<std::vector<PrintedLine>> pages = LinesOfPages(kvtest::PdfPageWords(path));
    std::filesystem::remove(path);
    ASSERT_GT(starts.size(), 100u);
    ASSERT_EQ(starts.size(), pages.size());
    for (std::size_t page = 1; page < pages.size(); ++page)
        EXPECT_EQ(std::to_string(page + 1) + ".", pages[page].front().Text()) << "page " << page + 1;
}

}  // namespace
