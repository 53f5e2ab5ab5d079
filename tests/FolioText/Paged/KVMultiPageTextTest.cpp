/*
 * Checks how a paged text turns its paper, margins, header and footer into page geometry, how the
 * engine's page margins procedure answers from the same numbers, and how page labels, stream reads
 * and the watermark behave. The cases set state on a text or on its headerMgr, then read the
 * result back through the text's getters, the engine's document flags or its hook table. Page
 * rectangles and margins are in points, 72 to the inch. The print factory is reset before each
 * case, so the expected default paper does not depend on a printer.
 */
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextProcessor.h"
#include "FolioText/Paged/KVPaperTable.h"
#include "FolioText/Paged/KVWatermark.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/document/TEHooks.h"
#include "engine/memory/TEMemory.h"
#include "tests/FolioText/support/FTHeaderHeights.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Rect = KVGenericRect<int>;

// Asks the engine anew on each call, so a test sees the bits the engine changed itself as well as
// those the text set.
std::int64_t DocFlagsOf(const KVFolioText& text) {
    TextEngine::DocInfo info{};
    TextEngine::GetDocInfo(text.GetEngineRef(), &info);
    return info.flags;
}

class KVMultiPageTextTest : public FolioTesting::FTTextFixture {
protected:
    // The reset has to come before a text is built: the default paper follows the printer when a
    // factory is installed, and with an A4 printer in place the cases expecting US Letter would
    // fail.
    void SetUp() override {
        FTTextFixture::SetUp();
        KVPrintFactory::Reset();
    }
};

TEST_F(KVMultiPageTextTest, ANewTextIsPaginatedInPageViewOnTheDefaultPaper) {
    KVMultiPageText text;
    EXPECT_TRUE(text.IsPaginated());
    EXPECT_TRUE(text.IsPageView());
    EXPECT_EQ(0, DocFlagsOf(text) & 0x40);
    EXPECT_EQ("US Letter", text.GetPaperName());
    EXPECT_EQ(72, text.GetTopMargin());
    EXPECT_EQ(72, text.GetBottomMargin());
    EXPECT_EQ(36, text.GetHeaderMargin());
    EXPECT_EQ(36, text.GetFooterMargin());
    EXPECT_EQ(Rect(0, 0, 612, 792), text.GetPageRect());
}

TEST_F(KVMultiPageTextTest, AGivenPaperIsTaken) {
    const KVPaperType a4 = KVPaperTable::GetPapers()[1];
    KVMultiPageText text(nullptr, &a4);
    EXPECT_EQ("A4", text.GetPaperName());
    EXPECT_DOUBLE_EQ(8.26, text.GetPaperWidth());
    // The paper keeps its inches while the page rectangle is in whole points: 8.26 * 72 = 594.72
    // gives 595, and 11.69 * 72 = 841.68 gives 842.
    EXPECT_EQ(Rect(0, 0, 595, 842), text.GetPageRect());
}

TEST_F(KVMultiPageTextTest, SpeedViewDropsPaginationAndReadsEveryMarginAsZero) {
    KVMultiPageText text;
    // Switched on first, so that IsHeaderShown answering false below comes from the view and not
    // from a hidden header.
    text.GetMultiPageData().headerMgr.headerVisible = true;
    text.SetSpeedView();
    EXPECT_TRUE(text.IsSpeedView());
    EXPECT_FALSE(text.IsPaginated());
    EXPECT_EQ(0, text.GetTopMargin());
    EXPECT_EQ(0, text.GetBottomMargin());
    EXPECT_EQ(0, text.GetHeaderMargin());
    EXPECT_EQ(0, text.GetFooterMargin());
    EXPECT_FALSE(text.IsHeaderShown());
    EXPECT_EQ(0, text.GetTopTextInset());
    EXPECT_EQ(0, text.GetBottomTextInset());
    EXPECT_EQ(text.GetViewRect(), text.GetPageRect());
    // Normal view is paginated without being page view. The top margin reads 72 again, so the
    // zeros above were answers for the view and the stored margin was never touched.
    text.SetNormalView();
    EXPECT_TRUE(text.IsPaginated());
    EXPECT_FALSE(text.IsPageView());
    EXPECT_EQ(72, text.GetTopMargin());
}

TEST_F(KVMultiPageTextTest, PaginationSetsBothBitsAndAlwaysClearsTheMisfitBit) {
    KVMultiPageText text;
    TextEngine::DocInfo info{};
    TextEngine::GetDocInfo(text.GetEngineRef(), &info);
    // 0x40 has to be on before SetPaginated(true), or the check that it gets cleared would pass
    // with nothing to clear; the ASSERT below confirms that the engine kept it.
    info.flags |= 0x40 | 0x4;
    // Bit 2 set keeps the engine from adding 0x40 itself.
    TextEngine::SetDocInfo(text.GetEngineRef(), &info, TextEngine::TextInvalidation::kKeep, 0);
    ASSERT_NE(0, DocFlagsOf(text) & 0x40);
    text.SetPaginated(true);
    EXPECT_EQ(0x1 | 0x4, DocFlagsOf(text) & (0x1 | 0x4 | 0x40));
    text.SetPaginated(false);
    // Without bit 2 the engine puts 0x40 back itself.
    EXPECT_EQ(0, DocFlagsOf(text) & (0x1 | 0x4));
    // Paginates again from the flags the engine left, so the clearing is not tied to the flags set
    // by hand above.
    text.SetPaginated(true);
    EXPECT_EQ(0x1 | 0x4, DocFlagsOf(text) & (0x1 | 0x4 | 0x40));
}

TEST_F(KVMultiPageTextTest, AHeaderReachingBelowTheTopMarginSetsTheTopInset) {
    KVMultiPageText text;
    KVHeaderMgr& headers = text.GetMultiPageData().headerMgr;
    FolioTesting::SetHeaderFooterHeights(headers, 50, 30);
    // A hidden header adds nothing: the inset stays the plain top margin although the header is 50
    // high.
    headers.headerVisible = false;
    EXPECT_EQ(72, text.GetTopTextInset());
    headers.headerVisible = true;
    headers.footerVisible = true;
    // The inset is the larger of the margin and the header's reach: 36 + 50 = 86 passes 72, while
    // the footer's 36 + 30 = 66 does not, so the bottom stays at 72.
    EXPECT_EQ(86, text.GetTopTextInset());
    EXPECT_EQ(72, text.GetBottomTextInset());
    // With a margin of 50 the same footer reaches 50 + 30 = 80, now past the bottom margin of 72.
    text.SetFooterMargin(50);
    EXPECT_EQ(80, text.GetBottomTextInset());
    const Rect view = text.GetViewRect();
    // The header is placed down from the view's top by its margin; the footer is placed up from
    // the bottom, by its margin of 50 and then its own height of 30.
    EXPECT_EQ(Rect(view.x, view.y + 36, view.width, 50), text.GetHeaderRect());
    EXPECT_EQ(Rect(view.x, view.Bottom() - 50 - 30, view.width, 30), text.GetFooterRect());
}

// What the engine's page margins procedure answers for page 1 of the text.
TextEngine::Rect EngineInsetsOf(const KVFolioText& text, bool* answered) {
    TextEngine::HookTable hooks{};
    TextEngine::GetHooks(text.GetEngineRef(), &hooks);
    // The procedure takes a document pointer, which comes from this lock, so the lock is held
    // until after the call.
    const TextEngine::MemoryLock lock(text.GetEngineRef());
    TextEngine::Rect insets{};
    *answered = hooks.pageMarginsProc(lock.As<TextEngine::Document>(), 1, &insets, 0);
    return insets;
}

TEST_F(KVMultiPageTextTest, TheEngineLaysPagesOutBetweenTheTextInsets) {
    KVMultiPageText text;
    KVHeaderMgr& headers = text.GetMultiPageData().headerMgr;
    FolioTesting::SetHeaderFooterHeights(headers, 50, 24);
    headers.headerVisible = true;
    // Only the header is shown. A visible footer would reach 36 + 24 = 60 and pass this margin, so
    // the answer of 40 also shows that a hidden footer takes no room.
    text.SetBottomMargin(40);
    bool answered = false;
    const TextEngine::Rect insets = EngineInsetsOf(text, &answered);
    EXPECT_TRUE(answered);
    EXPECT_EQ(86, insets.top);
    EXPECT_EQ(40, insets.bottom);
}

TEST_F(KVMultiPageTextTest, APlainTextLeavesThePageMarginsToTheEngine) {
    KVFolioText text;
    // Starts true, so that false can only be the procedure's own answer.
    bool answered = true;
    EngineInsetsOf(text, &answered);
    EXPECT_FALSE(answered);
}

// What the paged text's page margins procedure answers for page 1 of another text's document.
bool PagedHookAnswersFor(const KVFolioText& paged, const KVFolioText& other) {
    TextEngine::HookTable hooks{};
    TextEngine::GetHooks(paged.GetEngineRef(), &hooks);
    // The hooks come from one text and the document from the other, so the answer has to follow
    // the document's owner and not the text whose hook table is used.
    const TextEngine::MemoryLock lock(other.GetEngineRef());
    TextEngine::Rect insets{};
    return hooks.pageMarginsProc(lock.As<TextEngine::Document>(), 1, &insets, 0);
}

// The procedure keeps whether the last owner it was asked for is a paged text: asked in turn for
// paged and plain owners, each still gets its own answer.
TEST_F(KVMultiPageTextTest, ThePageMarginsProcedureAnswersEachOwnerAsked) {
    KVMultiPageText paged;
    KVMultiPageText otherPaged;
    KVFolioText plain;
    // The order covers each change of kind and each repeat: paged to plain, plain to plain, plain
    // to a different paged text, and the same paged text twice. A remembered answer that outlived
    // its owner would fail here.
    const struct {
        const KVFolioText* owner;
        bool answered;
    } asked[] = {{&paged, true},  {&plain, false}, {&plain, false}, {&otherPaged, true},
                 {&plain, false}, {&paged, true},  {&paged, true}};
    for (const auto& a : asked) EXPECT_EQ(PagedHookAnswersFor(paged, *a.owner), a.answered);
}

struct LabelCase {
    int offset;
    int page;
    const char* label;
};

class KVMultiPageTextLabelTest : public KVMultiPageTextTest, public testing::WithParamInterface<LabelCase> {};

// A label is the page index plus one plus startingPage, and reading it undoes the sum: with an
// offset of 4, page 0 is labelled 5, and 5 leads back to 0. An offset of -3 gives 0 + 1 - 3 = -2,
// so negative labels must be read back too.
TEST_P(KVMultiPageTextLabelTest, LabelsCountFromOnePlusTheOffset) {
    KVMultiPageText text;
    text.GetMultiPageData().headerMgr.startingPage = GetParam().offset;
    EXPECT_EQ(KVString(GetParam().label), text.GetPageLabel(GetParam().page));
    EXPECT_EQ(GetParam().page, text.PageIndexFromLabel(KVString(GetParam().label)));
}

INSTANTIATE_TEST_SUITE_P(Labels, KVMultiPageTextLabelTest,
                         testing::Values(LabelCase{0, 0, "1"}, LabelCase{0, 11, "12"}, LabelCase{4, 0, "5"},
                                         LabelCase{-3, 0, "-2"}));

// Text after the number is ignored, so 12x gives 12 - 1 = 11. A label that doesn't start with a
// number gives -2, as if the number read had been -1.
TEST_F(KVMultiPageTextTest, ParsingReadsTheLeadingNumber) {
    KVMultiPageText text;
    EXPECT_EQ(11, text.PageIndexFromLabel(KVString("12x")));
    EXPECT_EQ(-2, text.PageIndexFromLabel(KVString("x12")));
}

TEST_F(KVMultiPageTextTest, LabelProceduresCanBeReplaced) {
    KVMultiPageText text;
    // The procedures deal in page numbers, not indexes: index 2 reaches the first as 3, and the 7
    // from the second becomes index 6. The reader drops the letter first because std::stoi throws
    // on it.
    text.SetPageLabelProcs([](int number) { return std::string("p").append(std::to_string(number)); },
                           [](const std::string& label) { return std::stoi(label.substr(1)); });
    EXPECT_EQ(KVString("p3"), text.GetPageLabel(2));
    EXPECT_EQ(6, text.PageIndexFromLabel(KVString("p7")));
}

TEST_F(KVMultiPageTextTest, PaperNamesAndSizesOutsideTheTableGiveTheDefaultPaper) {
    KVMultiPageText text;
    // 595 / 72 is about 8.264 inches, not the table's 8.26, so A4 is found only because sizes are
    // matched with a tolerance.
    text.SetPaperSize(595.0 / 72.0, 842.0 / 72.0);
    EXPECT_EQ("A4", text.GetPaperName());
    EXPECT_EQ(Rect(0, 0, 595, 842), text.GetViewRect());
    // The text is on A4 before each unknown paper, so ending on US Letter shows that the default
    // replaces the current paper and the call is not just ignored.
    text.SetPaperName("Legal");
    EXPECT_EQ("US Letter", text.GetPaperName());
    text.SetPaperName("A4");
    EXPECT_EQ("A4", text.GetPaperName());
    text.SetPaperSize(8.5, 14.0);
    EXPECT_EQ("US Letter", text.GetPaperName());
}

// Takes the ranges it is given to do, and does nothing with them.
class PendingProcessor : public KVTextProcessor {
public:
    explicit PendingProcessor(KVTextInterface& text) : KVTextProcessor(text, Registration::kRegistered) {}
    void ProcessText(Range*, std::vector<Range>&) override {}
};

// Before, a text read from a stream kept its processors' work on the text it replaced: nothing
// read was ever checked.
TEST_F(KVMultiPageTextTest, AFinishedReadGivesTheWholeTextToTheTextsProcessors) {
    using Range = KVGenericRange<int>;
    KVMultiPageText written;
    written.SetText(KVString("Three words here"), KVDocumentRangeSpec());
    KVMemObject block;
    {
        // The inner scope ends the output stream before the block is read.
        KVOStream out(block);
        out.WriteObject(written);
    }
    KVMultiPageText read;
    KVMultiPageText other;
    PendingProcessor processor(read);
    PendingProcessor bystander(other);
    PendingProcessor writer(written);
    // Registering alone queues no work, so the range found later must come from the read.
    ASSERT_TRUE(processor.GetNormalRegion().empty());
    KVIStream in(block);
    in.ReadObject(read);
    EXPECT_EQ(read.GetText(KVDocumentRangeSpec(), false, false).ToStdString(), "Three words here");
    // The whole text as one range, whose end lies one past the last of its 16 characters.
    EXPECT_EQ(processor.GetNormalRegion().GetRanges(), (std::vector<Range>{{0, 16}}));
    EXPECT_TRUE(processor.GetPriorityRegion().empty());
    EXPECT_TRUE(bystander.GetNormalRegion().empty());
    // Writing a text is no reason to check it again.
    KVMemObject again;
    KVOStream out(again);
    out.WriteObject(written);
    EXPECT_TRUE(writer.GetNormalRegion().empty());
}

TEST_F(KVMultiPageTextTest, ATextSavedInSpeedViewReadsBackInNormalView) {
    KVMultiPageText written;
    // Set before speed view, where the margin reads as zero: getting 100 back shows that the
    // stored margin is written, not the answer given in that view.
    written.SetTopMargin(100);
    written.SetSpeedView();
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(written);
    }
    KVMultiPageText read;
    KVIStream in(block);
    in.ReadObject(read);
    EXPECT_EQ(KVMultiPageData::ViewMode::kNormal, read.GetMultiPageData().viewMode);
    EXPECT_EQ(100, read.GetTopMargin());
}

}  // namespace

namespace {

TEST_F(KVMultiPageTextTest, TheWatermarkStartsEmptyWithItsDefaultLookAndKeepsItsText) {
    KVMultiPageText text;
    const KVWatermark& watermark = text.GetWatermark();
    EXPECT_EQ(70, watermark.GetOpacity());
    EXPECT_EQ("Diagonal Descending", watermark.GetPosition());
    EXPECT_EQ(144, watermark.GetHeight());
    EXPECT_EQ(KVString(), text.GetWatermarkText());
    text.SetWatermarkText(KVString("DRAFT"));
    EXPECT_EQ(KVString("DRAFT"), text.GetWatermarkText());
    text.SetWatermarkText(KVString("COPY"));
    EXPECT_EQ(KVString("COPY"), text.GetWatermarkText());
    // The watermark has a text of its own, so setting it adds nothing to the paged text's length.
    EXPECT_EQ(0, text.GetTextLength());
}

}  // namespace
