// A screenplay's printed page: the paper in a revision's page colour for file output only, the
// printing theme around each page without work for the continued marks, and the character's name
// above a page of sides.
#include "script/Print/KVCharacterNameHeader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Print/KVPrintContextImp.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVFolioPrinterImp.h"
#include "FolioText/Display/KVPrintPageDrawer.h"
#include "FolioText/Display/KVWatermarkFitter.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting;
using Rect = KVGenericRect<int>;

// Records the fonts of the texts drawn in rectangles.
class FontRecordingImp : public kvtest::FakeGraphicsImp {
public:
    void DrawTextInRect(const KVString& text, const Rect& rect, int alignment, const KVFontSpec& font,
                        bool truncate) override {
        FakeGraphicsImp::DrawTextInRect(text, rect, alignment, font, truncate);
        // The vector grows by one with each text drawn in a rectangle, so a test can check both
        // how many texts were drawn and in which font.
        fonts.push_back(font);
    }
    std::vector<KVFontSpec> fonts;
};

// US letter into a recording graphics, to a printer or to a file.
class RecordingContext : public KVPrintContextImp {
public:
    // The caller keeps the raw pointer it passes here and reads the recorded calls back through
    // it.
    explicit RecordingContext(kvtest::FakeGraphicsImp* imp) : mGraphics(imp) {}
    bool BeginDocument(const std::string&) override { return true; }
    bool EndDocument() override { return true; }
    void BeginPage() override {}
    void EndPage() override {}
    // Hands out the one graphics built in the constructor, so what a page draws ends up in the
    // recorder the test holds.
    KVGraphics CreateGraphics() override { return mGraphics; }
    // US letter at 72 points to the inch: 8.5 x 72 = 612 and 11 x 72 = 792.
    Rect GetPaperRect() override { return {0, 0, 612, 792}; }
    Rect GetPageRect() override { return {8, 8, 596, 776}; }
    Point GetPageOrigin() override { return {}; }
    void SetPaperSize(const Rect&) override {}
    bool PrintsToFile() override { return toFile; }
    // Public and changeable, so that one context can stand for a printer and then for a file
    // within the same test.
    bool toFile = false;

private:
    KVGraphics mGraphics;
};

// Draws nothing and answers the start of the next page.
class NextPagePrinter : public KVFolioPrinterImp {
public:
    explicit NextPagePrinter(int next) : mNext(next) {}
    // Leaves the text and the context alone, so whatever the recorder holds after a page comes
    // from the page drawer itself.
    int PrintPage(KVFolioText&, KVPrintContextImp&, int) override { return mNext; }

private:
    int mNext;
};

class KVScriptPageDrawingTest : public SCOpenScriptFixture {
protected:
    // Serves both as the revision's id and as the number of the custom font style that marks text
    // as changed in it; the two have to agree.
    static constexpr std::int32_t kBlueID = 11;
    // The colour of the paper, set apart from KVColor::Blue, which the revision is constructed
    // with. It differs from white, so the two outcomes can be told apart.
    static constexpr KVColor kBluePage{50886, 60909, 65278};

    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        // The fitter is shared by the whole process, so anything an earlier test left in it is
        // dropped first.
        KVWatermarkFitter::Shared().Clear();
        // The current theme is global too. Its name is kept because two of the tests switch to
        // night mode.
        mPrevious = KVThemes::GetThemes().GetCurrentThemeName();
        // The fixture never deletes this pointer. It goes to the context's graphics, and the
        // fixture uses it just to read and clear the calls.
        mImp = new kvtest::FakeGraphicsImp;
        mContext = std::make_unique<RecordingContext>(mImp);
        mText->SetPageView();
        FillParagraphs(*mScript, std::vector<SCParagraph>(90, {"A line of action long enough to be a line.",
                                                               KVElementTypes::kAction}));
        // The tests print pages 0 and 1 and ask where they start, so the ninety paragraphs must
        // really spread over several pages. A failure here keeps the test body from running.
        ASSERT_GE(mText->GetPageCount(KVFolioText::PageLayout::kLayOut), 3);
    }
    void TearDown() override {
        // Done here and not at the end of a test, so the theme comes back even when an assertion
        // ends the test early.
        KVThemes::GetThemes().SetCurrentTheme(mPrevious);
        mContext.reset();
        SCOpenScriptFixture::TearDown();
    }

    // Pages count from 0, and the answer is the offset in the text at which the page begins.
    int PageStart(int page) { return mText->ResolveRange(KVPageRangeSpec(page)).start; }
    // The second page carries a change of the blue revision.
    void ColourSecondPage() {
        KVRevisionObject blue("Blue", KVColor::Blue, kBlueID);
        blue.SetPageColor(kBluePage);
        KVRevisionMgr& revisions = mText->GetTextData().GetRevisionMgr();
        revisions.SetRevisions({blue});
        revisions.SetShowPageColor(true);
        // Two characters into page 1 keeps the three changed characters clear of the boundary, so
        // page 0 stays without a revision and can serve as the contrast.
        const int start = PageStart(1) + 2;
        mText->SetFontDesc(KVFontDesc::MakeCustomStyle(kBlueID), KVRangeSpec(start, start + 3),
                           KVFolioText::UndoRecording::kNone);
    }
    KVColor PaperOf(int page) {
        // The recorder gathers calls across prints, so it is emptied first. Otherwise the front
        // call read below would belong to an earlier page.
        mImp->calls.clear();
        NextPagePrinter printer(0);
        KVPrintPageDrawer::DrawPrintPage(printer, *mText, *mContext, PageStart(page));
        // The paper is taken to be the first thing drawn, so the brush of the first call carries
        // its colour. If nothing was drawn, the answer is a default colour.
        return mImp->calls.empty() ? KVColor() : mImp->calls.front().brush.GetColor();
    }

    std::string mPrevious;
    kvtest::FakeGraphicsImp* mImp = nullptr;
    std::unique_ptr<RecordingContext> mContext;
};

TEST_F(KVScriptPageDrawingTest, ARevisedPageIsColouredInAFileAndWhiteOnAPrinter) {
    ColourSecondPage();
    // Makes sure the text does give the page its colour. Without this, white on the printer could
    // just mean that the revision was never applied.
    ASSERT_EQ(kBluePage, mText->GetPageColor(1));
    mContext->toFile = false;
    EXPECT_EQ(KVColor::White, PaperOf(1)) << "printer";
    mContext->toFile = true;
    // Same page, same context: the flag is the sole difference from the printer case above.
    EXPECT_EQ(kBluePage, PaperOf(1)) << "file";
    EXPECT_EQ(KVColor::White, PaperOf(0)) << "file, a page of no revision";
}

// The page colour of the screen's theme never reaches the paper: the page is drawn under the
// printing theme.
TEST_F(KVScriptPageDrawingTest, ADarkScreenThemeLeavesTheFilesPaperWhite) {
    ColourSecondPage();
    KVThemes::GetThemes().SetCurrentTheme(KVThemes::kNightMode);
    // Carries the new theme into the text, so the page is drawn from a text that really wears the
    // dark colours.
    mText->ApplyThemeColors();
    mContext->toFile = true;
    EXPECT_EQ(KVColor::White, PaperOf(0));
    EXPECT_EQ(kBluePage, PaperOf(1));
    // Drawing must also leave the user's theme in force once the pages are done.
    EXPECT_EQ(KVThemes::kNightMode, KVThemes::GetThemes().GetCurrentThemeName());
}

// Before, every page switched the theme twice and each switch counted as a change of the text:
// the continued marks were worked out again over the whole script after printing.
TEST_F(KVScriptPageDrawingTest, PrintingEveryPageLeavesTheContinuedMarksUpToDate) {
    KVAutoContinuedsProcessor* continueds = mScript->GetAutoContinuedsProcessor();
    ASSERT_NE(nullptr, continueds);
    KVThemes::GetThemes().SetCurrentTheme(KVThemes::kNightMode);
    mText->ApplyThemeColors();
    // Settles whatever the fill and the theme switch left pending, so the count taken next is a
    // baseline that printing alone could raise.
    continueds->BringUpToDate();
    const int runs = continueds->GetWholeRunCount();
    const int pages = mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    for (int page = 0; page < pages; ++page) {
        // Answers as a real printer would: the start of the following page, and 0 after the last
        // one.
        NextPagePrinter printer(page + 1 < pages ? PageStart(page + 1) : 0);
        KVPrintPageDrawer::DrawPrintPage(printer, *mText, *mContext, PageStart(page));
    }
    // Had printing counted as a change of the text, this call would work over the whole script
    // again and the count would rise.
    continueds->BringUpToDate();
    EXPECT_EQ(runs, continueds->GetWholeRunCount());
}

TEST_F(KVScriptPageDrawingTest, TheCharacterNameStandsHalfAnInchDownAtTheSceneHeadingsIndent) {
    auto* imp = new FontRecordingImp;
    KVGraphics graphics(imp);
    const KVElement& heading = mText->GetElements().GetSceneHeadingElement();
    const int indent = heading.GetParagraphSpec().GetLeftIndent();
    // With an indent of 0 the rectangle below could not tell the heading's indent from the edge of
    // the paper.
    ASSERT_GT(indent, 0);
    DrawCharacterNameHeader(*mText, *mContext, graphics, KVString("ANNA"));

    std::vector<std::string> names;
    // Measuring is left out because its number of calls doesn't matter. The suffix shows the flag,
    // so the expected list reads: printing mode off, the name drawn, printing mode on again.
    for (const kvtest::GraphicsCall& call : imp->calls)
        if (call.name != "MeasureText") names.push_back(call.name + (call.flag ? " on" : ""));
    EXPECT_EQ((std::vector<std::string>{"SetPrintingMode", "DrawTextInRect", "SetPrintingMode on"}), names);
    // The last call switches printing mode back on, so the drawing is the one before it.
    const kvtest::GraphicsCall& drawn = imp->calls[imp->calls.size() - 2];
    EXPECT_EQ("ANNA", drawn.text);
    EXPECT_EQ(0, drawn.number);
    // The fake measures a name 12 high.
    EXPECT_EQ((Rect{indent, 36, 612 - indent, 792 - 36 + 5 - mText->GetHeaderMargin() + 12}), drawn.rect);
    // Size and underline are fixed for the name, while the font's name follows the scene
    // heading's.
    ASSERT_EQ(1u, imp->fonts.size());
    EXPECT_EQ(12, imp->fonts[0].GetSize());
    EXPECT_EQ(KVFontSpec::kUnderline, imp->fonts[0].GetStyle());
    EXPECT_EQ(heading.GetFontSpec().GetName(), imp->fonts[0].GetName());
}

}  // namespace
