// Paged texts laid out on their paper: where pages start and how the insets move the text.

#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Print/KVPrintAreaImp.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSessionImp.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVPaperTable.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/document/TEHooks.h"
#include "engine/memory/TEMemory.h"
#include "tests/FolioText/support/FTHeaderHeights.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVStreamBytes.h"

namespace {

using Rect = KVGenericRect<int>;
using PageLayout = KVFolioText::PageLayout;

// The count has to lie between four framed pages (4 * 51 = 204 lines) and four plain ones (4 * 54
// = 216), so that the framed text needs a fifth page. With 200 paragraphs both texts would take
// four pages and the comparison of page counts would fail.
constexpr int kParagraphs = 210;  // 54 lines a page on US Letter, 51 with header and footer
constexpr int kHeaderHeight = 50;
// Together with the footer margin of 60 this makes the bottom inset of 90 expected in the paper
// cases. The top inset of 86 is the header's 50 plus 36 above it.
constexpr int kFooterHeight = 30;

class KVMultiPagePaginationTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        KVPrintFactory::Reset();
    }

    // Short paragraphs, one line each, numbered so that each offset is easy to find.
    static void FillWithLines(KVMultiPageText& text) {
        std::string lines;
        for (int i = 0; i < kParagraphs; ++i) lines += "line " + std::to_string(i) + "\r";
        FolioTesting::InsertText(text.GetEngineRef(), lines);
    }

    // The first offset laid out on the page (the text's length when none is).
    static int FirstOffsetOnPage(KVMultiPageText& text, int page) {
        const int length = text.GetTextLength();
        // Walks up from offset 0, relying on page indexes that do not fall as offsets grow. Pages
        // count from zero, so page 1 is the second one. With 54 lines on the first page the answer
        // is 422: ten lines of 7 characters and 44 of 8, each counted with its "\r".
        for (int offset = 0; offset < length; ++offset)
            if (text.GetPageIndexAt(KVRangeSpec(offset), PageLayout::kLayOut) >= page) return offset;
        return length;
    }
};

struct PaperCase {
    int paper;  // index into the paper table
    bool headerAndFooter;
    // Expected values in points, written out as literals so that the test does not repeat the
    // calculation it checks.
    int pageHeight;
    int topInset;
    int bottomInset;
};

// Lets GoogleTest name the paper in a failure message in place of the struct's raw bytes. It has
// to stay in PaperCase's namespace to be found.
std::ostream& operator<<(std::ostream& out, const PaperCase& c) {
    return out << KVPaperTable::GetPapers()[static_cast<std::size_t>(c.paper)].name
               << (c.headerAndFooter ? " with header and footer" : "");
}

class KVMultiPagePaperTest : public KVMultiPagePaginationTest,
                             public testing::WithParamInterface<PaperCase> {};

// Every page is the paper in points, the text starts the top inset below each page's top, and
// the next page follows after the page gap.
TEST_P(KVMultiPagePaperTest, PagesAreThePaperAndTextLiesBetweenTheInsets) {
    const PaperCase& c = GetParam();
    const KVPaperType& paper = KVPaperTable::GetPapers()[static_cast<std::size_t>(c.paper)];
    KVMultiPageText text(nullptr, &paper);
    KVHeaderMgr& headers = text.GetMultiPageData().headerMgr;
    // The heights are set in all four cases, and so is the footer margin below. The cases with
    // hidden parts still expect insets of 72, which shows that a hidden header or footer takes no
    // room.
    FolioTesting::SetHeaderFooterHeights(headers, kHeaderHeight, kFooterHeight);
    headers.headerVisible = c.headerAndFooter;
    headers.footerVisible = c.headerAndFooter;
    text.SetFooterMargin(60);
    text.SetPageView();
    FillWithLines(text);

    EXPECT_EQ(Rect(0, 0, paper.name == "A4" ? 595 : 612, c.pageHeight), text.GetPageRect());
    EXPECT_EQ(c.topInset, text.GetTopTextInset());
    EXPECT_EQ(c.bottomInset, text.GetBottomTextInset());

    // GetDocumentOption supplies the gap between two pages here, so the second page's top lies one
    // page height and one gap below the first's.
    const int pageStep = c.pageHeight + text.GetDocumentOption();
    const Rect first = text.GetCharacterRect(KVFolioText::RectOrigin::kDocument,
                                             KVFolioText::RectUnits::kDocument, KVRangeSpec(0));
    EXPECT_EQ(c.topInset, first.y);

    const int secondPageStart = FirstOffsetOnPage(text, 1);
    // FirstOffsetOnPage returns the text's length when the page does not exist; the rectangles
    // below would then mean nothing.
    ASSERT_LT(secondPageStart, text.GetTextLength());
    const Rect second = text.GetCharacterRect(
        KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kDocument, KVRangeSpec(secondPageStart));
    EXPECT_EQ(pageStep + c.topInset, second.y);
    const Rect lastOnFirst =
        text.GetCharacterRect(KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kDocument,
                              KVRangeSpec(secondPageStart - 2));
    // The two checks pin the page break from both sides: the last line fits and one more would
    // not. For US Letter without header and footer the limit is 792 - 72 = 720; 54 lines of 12
    // points from 72 end exactly there, which is why equality is allowed.
    EXPECT_LE(lastOnFirst.Bottom(), c.pageHeight - c.bottomInset);
    EXPECT_GT(lastOnFirst.Bottom() + first.height, c.pageHeight - c.bottomInset);
}

// A4 (8.26 x 11.69 inches) rounds to 595 x 842 points; the footer margin is 60.
INSTANTIATE_TEST_SUITE_P(Papers, KVMultiPagePaperTest,
                         testing::Values(PaperCase{0, false, 792, 72, 72}, PaperCase{1, false, 842, 72, 72},
                                         PaperCase{0, true, 792, 86, 90}, PaperCase{1, true, 842, 86, 90}));

TEST_F(KVMultiPagePaginationTest, AShownHeaderAndFooterTakeLinesFromEveryPage) {
    KVMultiPageText plain;
    plain.SetPageView();
    FillWithLines(plain);
    KVMultiPageText framed;
    KVHeaderMgr& headers = framed.GetMultiPageData().headerMgr;
    FolioTesting::SetHeaderFooterHeights(headers, kHeaderHeight, kFooterHeight);
    headers.headerVisible = true;
    headers.footerVisible = true;
    framed.SetFooterMargin(60);
    framed.SetPageView();
    FillWithLines(framed);
    // With 51 lines in place of 54 the second page starts at offset 398 instead of 422.
    EXPECT_LT(FirstOffsetOnPage(framed, 1), FirstOffsetOnPage(plain, 1));
    EXPECT_GT(framed.GetPageCount(PageLayout::kLayOut), plain.GetPageCount(PageLayout::kLayOut));
}

// Before, a header edited taller left the pages laid out for the shorter one, and the first save
// after the edit wrote other bytes than the next.
TEST_F(KVMultiPagePaginationTest, AHeaderEditedTallerLaysTheTextOutAgain) {
    constexpr int kTallHeader = 150;
    KVMultiPageText edited;
    edited.SetPageView();
    FillWithLines(edited);
    // This also lays the text out with the short header. Without that earlier layout there would
    // be nothing out of date for the edit to replace.
    const int shortHeaderStart = FirstOffsetOnPage(edited, 1);
    FolioTesting::SetHeaderFooterHeights(edited.GetMultiPageData().headerMgr, kTallHeader, kFooterHeight);

    KVMultiPageText tall;
    // The control: it gets the tall header before it has any text, so its pages are laid out for
    // that height from the start.
    FolioTesting::SetHeaderFooterHeights(tall.GetMultiPageData().headerMgr, kTallHeader, kFooterHeight);
    tall.SetPageView();
    FillWithLines(tall);
    // The save comes straight after the edit, before anything else asks for a layout. Calling
    // FirstOffsetOnPage on the edited text first would lay it out and hide the case.
    const kvtest::Bytes firstSave = kvtest::RecordOf(edited);
    EXPECT_EQ(firstSave, kvtest::RecordOf(edited));
    EXPECT_EQ(FirstOffsetOnPage(tall, 1), FirstOffsetOnPage(edited, 1));
    EXPECT_LT(FirstOffsetOnPage(edited, 1), shortHeaderStart);
}

// The engine procedures a paged text stands in front of.
TextEngine::HookTable HooksOf(const KVFolioText& text) {
    TextEngine::HookTable hooks{};
    TextEngine::GetHooks(text.GetEngineRef(), &hooks);
    return hooks;
}

TEST_F(KVMultiPagePaginationTest, APagedTextInstallsItsFourPageProcedures) {
    // The plain text is the baseline: a procedure that differs from its entry was put there by the
    // paged text.
    KVFolioText plain;
    KVMultiPageText paged;
    const TextEngine::HookTable before = HooksOf(plain);
    const TextEngine::HookTable after = HooksOf(paged);
    EXPECT_NE(before.drawPageProc, after.drawPageProc);
    EXPECT_EQ(nullptr, before.pageDecorationProc);
    EXPECT_NE(nullptr, after.pageDecorationProc);
    EXPECT_NE(before.progressProc, after.progressProc);
    EXPECT_NE(before.pageMarginsProc, after.pageMarginsProc);
    // Everything else is the text object's.
    EXPECT_EQ(before.adjustLineProc, after.adjustLineProc);
    EXPECT_EQ(before.offsetChangedProc, after.offsetChangedProc);
}

TEST_F(KVMultiPagePaginationTest, WithoutGraphicsThePageProceduresFallBackToTheEngine) {
    KVMultiPageText text;
    FillWithLines(text);
    const TextEngine::HookTable hooks = HooksOf(text);
    // The document pointer is taken from the locked memory, so the lock has to outlive the
    // procedure calls below.
    const TextEngine::MemoryLock lock(text.GetEngineRef());
    auto* doc = lock.As<TextEngine::Document>();
    // The engine's rectangle has the height before the width, unlike Rect above, which takes the
    // width first. This is a US Letter page.
    const TextEngine::Rect page{0, 0, 792, 612};
    const TextEngine::Point origin{0, 0};
    hooks.drawPageProc(doc, &page, 1, 1, &origin, 5, 0);
    hooks.pageDecorationProc(doc, &page, 1, 1, &origin, 5, 0);
    hooks.progressProc(doc, 0, 1, 2);
    // The calls have to return with no graphics set, and must not leave one behind.
    EXPECT_EQ(nullptr, text.GetDrawingGraphics());
}

// A printing platform whose print area keeps the shared cache and whose printer has no paper.
class CachePrintArea : public KVPrintAreaImp {
public:
    // Handing back the shared cache lets the test see what a paged text writes into it.
    Rect GetPaperRect() override { return GetCachedPaperRect(); }
    Rect GetPageRect() override { return GetCachedPageRect(); }
    Rect GetDocumentPageRect(const KVPlatformDocument*) override { return {}; }
    int GetTopMargin(KVPrintContextImp&) override { return 0; }
    int GetBottomMargin(KVPrintContextImp&) override { return 0; }
    Rect GetContextPaperRect(KVPrintContextImp&) override { return {}; }
    Rect GetContextPageRect(KVPrintContextImp&) override { return {}; }
    Rect GetContextImageableRect(KVPrintContextImp&) override { return {}; }
    // Puts the default paper back into the cache, so a refresh after SetPageView would wipe out
    // the A4 rectangle the test looks for.
    void Refresh() override { SetCachedPaperRect(kDefaultPaperRect); }
};

class CachePrintFactory : public KVPrintFactory {
public:
    std::unique_ptr<KVPrintAreaImp> CreatePrintArea() override { return std::make_unique<CachePrintArea>(); }
    // With no default printer to ask, the paper can come only from the text itself.
    KVPrintSpec GetDefaultPrintSpec() override { throw KVNoDefaultPrinterException(); }
    std::unique_ptr<KVPrintSessionImp> CreatePrintSession(const KVPrintSpec&) override { return nullptr; }
};

TEST_F(KVMultiPagePaginationTest, ThePageRectangleBecomesThePrintAreasPaper) {
    KVPrintFactory::SetInstance(std::make_unique<CachePrintFactory>());
    // The cache is static and may hold a rectangle from earlier work; emptying it makes sure that
    // the A4 size found below was written by this text.
    KVPrintAreaImp::SetCachedPaperRect({});
    const KVPaperType& a4 = KVPaperTable::GetPapers()[1];
    KVMultiPageText text(nullptr, &a4);
    text.SetPageView();
    EXPECT_EQ(Rect(0, 0, 595, 842), KVPrintAreaImp::GetCachedPaperRect());
    // The page lies 8 points inside the paper on each side: 595 - 16 = 579 and 842 - 16 = 826.
    EXPECT_EQ(Rect(8, 8, 579, 826), KVPrintAreaImp::GetCachedPageRect());
    // The checks above are EXPECTs, which carry on after a failure, so this line is reached and
    // the factory does not stay installed for later tests.
    KVPrintFactory::Reset();
}

}  // namespace
