// How revisions show when a screenplay is drawn: which runs take their set's colour and style,
// which lines get a mark in the right margin and where, the set that governs a page, and the
// marks and colours as they come out on a printed page and on screen.

#include "script/Revisions/KVRevisionDrawing.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "bench/FolioPdfPrinter.h"
#include "engine/port/TELineCacheUse.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Revisions/KVRevisionUtils.h"
#include "script/Revisions/KVSPRevisionMarks.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVPdfPicture.h"
#include "tests/support/KVPdfText.h"
#include "tests/support/KVTestSupport.h"

namespace {

using ScriptTesting::SCOpenScriptFixture;
namespace Types = KVElementTypes;
using Rect = KVGenericRect<int>;

// The ids differ from the sets' places in the list, which are 0, 1 and 2, so a mix-up of id and
// index shows up in the tests.
constexpr std::int32_t kRedID = 3;
constexpr std::int32_t kBlueID = 4;
constexpr std::int32_t kGreenID = 7;

const KVColor kRevisionRed{0xE000, 0, 0};

class KVRevisionDrawingTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KVRevisionObject red("Red", kRevisionRed, kRedID);
        KVRevisionObject blue("Blue", KVColor::Blue, kBlueID);
        // Red is given no mark of its own; the printing tests expect "*" for it, so the two marks
        // can be told apart on the page.
        blue.SetMark("#");
        KVRevisionObject green("Green", KVColor::Green, kGreenID);
        green.SetStyle(0x805);
        // The order here is the sets' rank: Red has index 0, Blue 1 and Green 2, and a higher
        // index counts as the later set.
        Revisions().SetRevisions({red, blue, green});
        Revisions().SetActiveIndex(0);
    }

    KVRevisionMgr& Revisions() { return mText->GetTextData().GetRevisionMgr(); }
};

// ---- The decisions ------------------------------------------------------------------------

struct RunCase {
    const char* label;
    // An index into the list of sets, while the run and the line's set below are revision ids.
    int activeIndex;
    bool allSets;
    bool allMarks;
    // The revision id carried by the run; 0 means unrevised text.
    std::int32_t run;
    bool styled;
    std::int32_t lineRevision;  // the set the line counts afterwards
};

class KVRevisionRunTest : public KVRevisionDrawingTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(KVRevisionRunTest, AShownSetStylesItsRunAndCountsForTheLine) {
    const RunCase& c = GetParam();
    Revisions().SetActiveIndex(c.activeIndex);
    Revisions().SetShowAllSets(c.allSets);
    Revisions().SetShowAllMarks(c.allMarks);
    // StyleRun reports the line's set through the text's revision marks and not through its
    // result. The walk is keyed before the call and its id read after it, with -1 meaning that no
    // set was counted.
    mText->GetRevisionMarks().SetWalkKey(1000);
    const KVRevisionDrawing::RunLook look = KVRevisionDrawing::StyleRun(*mText, c.run, 0, false);
    EXPECT_EQ(look.styled, c.styled);
    EXPECT_EQ(mText->GetRevisionMarks().GetWalkId(), c.lineRevision);
}

// Showing all marks makes another set's run count for the line without styling it; showing all
// sets does both. Id 99 belongs to no set, so even with all sets shown it is neither styled nor
// counted. Unrevised text stays plain with both switches on.
const RunCase kRunCases[] = {
    {"TheActiveSet", 0, false, false, kRedID, true, kRedID},
    {"AnotherSet", 0, false, false, kBlueID, false, -1},
    {"AnotherSetWithAllMarks", 0, false, true, kBlueID, false, kBlueID},
    {"AnotherSetWithAllSets", 0, true, false, kBlueID, true, kBlueID},
    {"AnUnknownSetWithAllSets", 0, true, false, 99, false, -1},
    {"Unrevised", 0, true, true, 0, false, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, KVRevisionRunTest, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(KVRevisionDrawingTest, ARunTakesItsSetsColourAndStyleUnlessPrintedWithoutColouredRevisions) {
    // Green is the set at index 2. Making it the active one is what lets its run be styled while
    // the other sets are hidden.
    Revisions().SetActiveIndex(2);
    KVRevisionDrawing::RunLook look = KVRevisionDrawing::StyleRun(*mText, kGreenID, 0, false);
    ASSERT_TRUE(look.styled);
    EXPECT_FALSE(look.keepsColor);
    EXPECT_EQ(look.color, KVColor::Green);
    EXPECT_EQ(look.style, 0x805);
    KVPrintPrefs& prefs = KVPrintPrefs::GetInstance();
    // The preferences are one shared instance, so the setting is kept here and put back at the end
    // for the tests that follow. The checks after the change are EXPECTs, which do not leave the
    // test before it is restored.
    const bool colored = prefs.GetPrintColoredRevisions();
    prefs.SetPrintColoredRevisions(false);
    // The last argument says that the run is being printed. Only then does the preference matter,
    // and it gives up the colour alone: the style still comes from the set.
    look = KVRevisionDrawing::StyleRun(*mText, kGreenID, 0, true);
    EXPECT_TRUE(look.keepsColor);
    EXPECT_EQ(look.style, 0x805);
    prefs.SetPrintColoredRevisions(true);
    EXPECT_FALSE(KVRevisionDrawing::StyleRun(*mText, kGreenID, 0, true).keepsColor);
    prefs.SetPrintColoredRevisions(colored);
}

// A line of another set's text is marked only with show all marks, or when something of the set
// shown lies on it.
TEST_F(KVRevisionDrawingTest, TheLineMarkFollowsTheShownSet) {
    ScriptTesting::FillParagraphs(*mScript, {{"Rain falls on the roof.", Types::kAction}});
    mText->SetRevisionMark(kBlueID, KVRangeSpec(0, 4));
    // The first id is the set shown, the second the set counted for the line. They agree here, so
    // no search of the range is needed to justify the mark.
    EXPECT_TRUE(KVRevisionDrawing::ShouldDrawMark(*mText, kBlueID, kBlueID, {0, 10}));
    EXPECT_FALSE(KVRevisionDrawing::ShouldDrawMark(*mText, kRedID, kBlueID, {0, 10}));
    mText->SetRevisionMark(kRedID, KVRangeSpec(6, 8));
    EXPECT_TRUE(KVRevisionDrawing::ShouldDrawMark(*mText, kRedID, kBlueID, {0, 10}));
    // The red text begins at 6, the excluded end of this range, so nothing of the shown set lies
    // on the line.
    EXPECT_FALSE(KVRevisionDrawing::ShouldDrawMark(*mText, kRedID, kBlueID, {0, 6}));
    mScript->GetDeletionMgr().AddDeletionRun(kRedID, 3);
    // The same range now holds a red deletion run at 3, which counts just as revised text does.
    EXPECT_TRUE(KVRevisionDrawing::ShouldDrawMark(*mText, kRedID, kBlueID, {0, 6}));
    Revisions().SetShowAllMarks(true);
    // Green has neither text nor deletions in the range; the mark comes from the show-all-marks
    // switch alone.
    EXPECT_TRUE(KVRevisionDrawing::ShouldDrawMark(*mText, kGreenID, kBlueID, {10, 12}));
}

// A line holding only text deleted under the active set is marked with that set's mark.
TEST_F(KVRevisionDrawingTest, ALineOfDeletedTextIsMarked) {
    ScriptTesting::FillParagraphs(*mScript, {{"Rain falls on the roof.", Types::kAction}});
    mScript->GetDeletionMgr().AddDeletionRun(kRedID, 5);
    mText->GetRevisionMarks().SetWalkKey(2000);
    // No run has been styled since the walk was keyed, so the answer can only come from the
    // deletion run at 5. The line starting at 6, checked last, lies past it and gets no set.
    const KVRevisionObject* set = KVRevisionDrawing::DecideLineMark(*mText, {0, 22}, nullptr);
    // An assertion that ends the test, since the pointer is dereferenced next.
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetID(), kRedID);
    EXPECT_EQ(KVRevisionDrawing::DecideLineMark(*mText, {6, 22}, nullptr), nullptr);
}

TEST(KVRevisionMarkBoxTest, TheMarksRightEndStandsAtTheMarkLocation) {
    // The right end is 36 + 558 = 594, so a box 12 wide starts at 582. The bottom is 100 + 3 = 103
    // and the height 9 + 3 = 12, which puts the top at 91.
    const Rect box = KVRevisionDrawing::MarkBox(36, 558, 7, 100, 9, 3);
    EXPECT_EQ(box.Right(), 36 + 558);
    EXPECT_EQ(box.width, 12);
    EXPECT_EQ(box.height, 12);
    EXPECT_EQ(box.y + box.height, 103);
}

// A mark taller than its line kept inside the line's rows; a band without height changes nothing.
TEST(KVRevisionMarkBoxTest, TheMarkStaysInsideItsLinesBand) {
    struct Case {
        Rect box;
        int bandTop;
        int bandBottom;
        Rect expected;
    };
    // The first box spans 90 to 104 and is cut at the top to 92, leaving 12 rows. The second fits
    // and is unchanged. The third spans 100 to 110 and is cut at the bottom to 104, leaving 4. In
    // the last one the band's top and bottom are equal, so the box passes through as it is. Left
    // edge and width stay the same throughout.
    const Case cases[] = {
        {{580, 90, 12, 14}, 92, 104, {580, 92, 12, 12}},
        {{580, 94, 12, 8}, 92, 104, {580, 94, 12, 8}},
        {{580, 100, 12, 10}, 92, 104, {580, 100, 12, 4}},
        {{580, 90, 12, 14}, 92, 92, {580, 90, 12, 14}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, KVRevisionDrawing::BandedMarkBox(c.box, c.bandTop, c.bandBottom))
            << c.bandTop << "-" << c.bandBottom;
}

// ---- The page rule ------------------------------------------------------------------------

// With "Last" shown, a page whose latest set's marks were taken off (the text as long as before)
// went on showing that set.
TEST_F(KVRevisionDrawingTest, ThePageShownWithLastFollowsMarksTakenOff) {
    ScriptTesting::FillParagraphs(*mScript, {{"Rain falls.", Types::kAction}, {"It stops.", Types::kAction}});
    mText->SetPageView();
    // Asking with kLayOut has the pages laid out before a page is queried. The count of 1 also
    // matters for what follows: both paragraphs must be on the page asked about.
    ASSERT_EQ(mText->GetPageCount(KVFolioText::PageLayout::kLayOut), 1);
    Revisions().SetRevisionsShown(KVRevisionMgr::kShowLast);
    mText->SetRevisionMark(kRedID, KVRangeSpec(0, 4));
    // "Rain falls." has 11 characters and its paragraph break one more, so the second paragraph
    // starts at 12.
    mText->SetRevisionMark(kBlueID, KVRangeSpec(12, 14));
    // Pages are numbered from 1 here, whereas GetPageRevisionIndex counts them from 0.
    EXPECT_EQ(KVRevisionDrawing::GetShownRevisionID(*mText, 1), kBlueID);
    // Id 0 takes the mark off. The text's length does not change, so an answer remembered by
    // length alone would still name Blue.
    mText->SetRevisionMark(0, KVRangeSpec(12, 14));
    EXPECT_EQ(KVRevisionDrawing::GetShownRevisionID(*mText, 1), kRedID);
    // The sets' order is the page rule's too.
    KVRevisionMgr::Revisions sets = Revisions().GetRevisions();
    std::swap(sets[0], sets[1]);
    // Blue's mark is put back so that both sets are on the page again. With Blue now at index 0
    // and Red at 1, the order alone decides for Red.
    mText->SetRevisionMark(kBlueID, KVRangeSpec(12, 14));
    Revisions().SetRevisions(sets);
    EXPECT_EQ(KVRevisionDrawing::GetShownRevisionID(*mText, 1), kRedID);
}

// The page's set, asked again and again as a page is drawn, follows what changes it: a mark, a
// deletion run, the sets' order, a mark taken off.
TEST_F(KVRevisionDrawingTest, ThePagesSetFollowsMarksDeletionsAndTheSetsOrder) {
    ScriptTesting::FillParagraphs(*mScript, {{"Rain falls.", Types::kAction}, {"It stops.", Types::kAction}});
    mText->SetPageView();
    ASSERT_EQ(mText->GetPageCount(KVFolioText::PageLayout::kLayOut), 1);
    EXPECT_EQ(KVRevisionUtils::GetPageRevisionIndex(*mText, 0), -1);
    mText->SetRevisionMark(kRedID, KVRangeSpec(0, 4));
    EXPECT_EQ(KVRevisionUtils::GetPageRevisionIndex(*mText, 0), 0);
    // Position 14 is in the second paragraph. A deletion run without any revised text of Blue is
    // enough to raise the page to Blue's index.
    mScript->GetDeletionMgr().AddDeletionRun(kBlueID, 14);
    EXPECT_EQ(KVRevisionUtils::GetPageRevisionIndex(*mText, 0), 1);
    KVRevisionMgr::Revisions sets = Revisions().GetRevisions();
    // Blue becomes index 0 and Red index 1. The page's highest index is still 1, but it now stands
    // for Red.
    std::swap(sets[0], sets[1]);
    Revisions().SetRevisions(sets);
    EXPECT_EQ(KVRevisionUtils::GetPageRevisionIndex(*mText, 0), 1);
    // Asking twice with no change in between must give the same answer, whether it is worked out
    // again or remembered.
    EXPECT_EQ(KVRevisionUtils::GetPageRevisionIndex(*mText, 0),
              KVRevisionUtils::GetPageRevisionIndex(*mText, 0));
    // With Red's mark gone only Blue's deletion run is left, and Blue is at index 0 since the
    // swap.
    mText->SetRevisionMark(0, KVRangeSpec(0, 4));
    EXPECT_EQ(KVRevisionUtils::GetPageRevisionIndex(*mText, 0), 0);
}

// Full revisions used to count for nothing: every page belongs at least to the last one.
TEST_F(KVRevisionDrawingTest, EveryPageBelongsAtLeastToTheLastFullRevision) {
    ScriptTesting::FillParagraphs(*mScript, {{"Rain falls.", Types::kAction}, {"It stops.", Types::kAction}});
    mText->SetPageView();
    ASSERT_EQ(mText->GetPageCount(KVFolioText::PageLayout::kLayOut), 1);
    EXPECT_EQ(KVRevisionUtils::GetPageRevisionIndex(*mText, 0), -1);
    EXPECT_EQ(KVRevisionUtils::GetLastFullRevisionIndex(Revisions()), -1);
    KVRevisionMgr::Revisions sets = Revisions().GetRevisions();
    // GetRevisions was copied into a local list, so the flag takes effect only once the list is
    // set again.
    sets[1].SetFullRevision(true);
    Revisions().SetRevisions(sets);
    // Nothing on the page is marked; index 1 comes from Blue being a full revision. That alone
    // does not make the page one that holds current revisions, as the next check shows.
    EXPECT_EQ(KVRevisionUtils::GetPageRevisionIndex(*mText, 0), 1);
    EXPECT_FALSE(KVRevisionUtils::PageHoldsCurrentRevisions(*mText, 0));
    mText->SetRevisionMark(kGreenID, KVRangeSpec(0, 4));
    // Green's index 2 is above the full revision's 1, so the page's own mark wins over the floor.
    EXPECT_EQ(KVRevisionUtils::GetPageRevisionIndex(*mText, 0), 2);
    EXPECT_TRUE(KVRevisionUtils::PageHoldsCurrentRevisions(*mText, 0));
    // There is no page 5, and the floor set by a full revision does not apply to a page that does
    // not exist.
    EXPECT_EQ(KVRevisionUtils::GetPageRevisionIndex(*mText, 5), -1);
}

// ---- On paper and on screen -----------------------------------------------------------------

class KVRevisionPictureTest : public KVRevisionDrawingTest {
protected:
    void SetUp() override {
        KVRevisionDrawingTest::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        // The factory is set for the whole process, so TearDown resets it.
        KVGraphicsFactory::SetInstance(std::make_unique<KMGraphicsFactory>());
        mText->SetPageView();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", Types::kSceneHeading},
                                                 {"Rain falls on the roof.", Types::kAction},
                                                 {"Nobody moves.", Types::kAction},
                                                 {"The lights go out.", Types::kAction}});
        // Must list the same paragraphs as the fill above, as the offsets are worked out from this
        // list and not read from the text.
        mStarts = ScriptTesting::ParagraphStarts({{"INT. HOUSE - DAY", Types::kSceneHeading},
                                                  {"Rain falls on the roof.", Types::kAction},
                                                  {"Nobody moves.", Types::kAction},
                                                  {"The lights go out.", Types::kAction}});
        // The second paragraph revised under the active set, the fourth under another one.
        mText->SetRevisionMark(kRedID, KVRangeSpec(mStarts[1], mStarts[1] + 10));
        // Blue is not the active set, so its mark and colour stay hidden until a test switches
        // more on.
        mText->SetRevisionMark(kBlueID, KVRangeSpec(mStarts[3], mStarts[3] + 3));
        // Remembers the shared preference for TearDown, then turns coloured printing on so that
        // the colour checks do not depend on its earlier value.
        mPrefs = KVPrintPrefs::GetInstance().GetPrintColoredRevisions();
        KVPrintPrefs::GetInstance().SetPrintColoredRevisions(true);
    }
    void TearDown() override {
        KVPrintPrefs::GetInstance().SetPrintColoredRevisions(mPrefs);
        KVGraphicsFactory::Reset();
        // KVRevisionDrawingTest has no TearDown of its own, so the call goes to the base that
        // declares one.
        SCOpenScriptFixture::TearDown();
    }

    // Prints to the same file in the test's temporary folder each time, so a second call replaces
    // the first printout. The printing state is on only around the call, which leaves the text
    // ready for drawing on screen afterwards.
    std::string PrintScript() {
        kvtest::EnsureGuiApplication();
        const std::string path = mFolder.File("script.pdf");
        mText->SetPrinting(true);
        KorvelBench::PrintTextToPdf(*mText, QString::fromStdString(path));
        mText->SetPrinting(false);
        return path;
    }

    QImage DrawOnScreen() {
        kvtest::EnsureGuiApplication();
        KorvelBench::InstallFolioPrinting();
        const Rect surface{0, 0, 700, 900};
        mText->SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(surface)));
        // The tests lay document rectangles from LineOf straight over the picture's pixels, so the
        // drawing must be at the default zoom.
        mText->SetZoomLevel(KVFolioText::kDefaultZoom);
        QImage image(surface.width, surface.height, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined content; without the fill the pixel counts could pick up
        // leftovers.
        image.fill(Qt::white);
        {
            KVGraphics graphics(KMGraphicsFactory::CreateGraphicsImp(image, surface));
            // Declared after the graphics, so it ends first. Both are gone before the image is
            // returned.
            const KVFolioUtils::ExternalDrawingScope drawing(mText->GetEngineRef());
            mText->DrawWithGraphics(graphics);
        }
        return image;
    }

    // The first page of the PDF file at 72 dots per inch, in colour.
    QImage RenderInColour(const std::string& path) {
        const std::string stem = mFolder.File("colour");
        // At 72 dots per inch one pixel is one point, so line rectangles can be used on the
        // picture unscaled. With -singlefile the tool adds no page number to the name, which is
        // why the result is simply the stem with ".png".
        const std::string command = "pdftoppm -r 72 -f 1 -l 1 -singlefile -png '" + path + "' '" + stem + "'";
        // A failed command gives a null image, which the caller takes as the tool being absent and
        // skips the rest.
        if (std::system(command.c_str()) != 0) return QImage();
        return QImage(QString::fromStdString(stem + ".png"));
    }

    Rect LineOf(int offset) {
        return mText->GetLineRect(KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kDocument,
                                  KVRangeSpec(offset));
    }

    // How many pixels of the area are clearly red (also where the ink is thin).
    static int RedPixels(const QImage& image, const QRect& area) {
        int count = 0;
        // QRect's bottom and right are the last row and column inside the area, hence "<=" for
        // them and "<" for the image's size. The area is clipped to the image on all sides.
        for (int y = std::max(0, area.top()); y <= area.bottom() && y < image.height(); ++y)
            for (int x = std::max(0, area.left()); x <= area.right() && x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Compares channels with each other instead of asking for a dark red: a thin
                // stroke blended with white, say 255, 180, 180, still counts, while grey and
                // black, with equal channels, do not.
                if (pixel.red() > pixel.green() + 60 && pixel.red() > pixel.blue() + 60) ++count;
            }
        return count;
    }

    // Start offset of each paragraph in the order SetUp fills them; 1 is the revised one, 2 the
    // plain one and 3 the one revised under Blue.
    std::vector<int> mStarts;
    bool mPrefs = false;
    kvtest::TempDir mFolder;
};

// The margin marks and revision colours were not drawn at all, on paper or on screen.
TEST_F(KVRevisionPictureTest, APrintedPageShowsTheMarkAtTheMarkLocationAndTheRevisedTextInColour) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    // A copy taken before printing, to be compared with the live list at the end.
    const std::vector<KVCharacterHighlight> highlights = mText->GetTextData().GetCharacterHighlights();
    const std::size_t runs = mText->GetParagraphDataMgr()->GetRuns().size();
    const std::string path = PrintScript();
    const std::vector<std::vector<kvtest::PdfWord>> pages = kvtest::PdfPageWords(path);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<kvtest::PdfWord> marks;
    for (const kvtest::PdfWord& word : pages[0])
        if (word.text == "*" || word.text == "#") marks.push_back(word);
    // The active set's line only: the other set is not shown and show all marks is off.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].text, "*");
    // The mark's right end, not its left, belongs at 558 points; the tolerance allows for the
    // glyph's own side space and rounding.
    EXPECT_NEAR(marks[0].xMax, 558.0, 1.5);
    const Rect revised = LineOf(mStarts[1]);
    const double middle = (marks[0].yMin + marks[0].yMax) / 2;
    // The middle of the mark is used because its box may be taller than the line or sit a little
    // off it.
    EXPECT_GE(middle, revised.y);
    EXPECT_LE(middle, revised.Bottom());
    const QImage printed = RenderInColour(path);
    // Skips only the colour checks; the place and number of the marks have been checked by now.
    if (printed.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
    // The strip 120 wide begins at the line's left edge, where the ten revised characters stand.
    // The unrevised line below must have no red pixel at all.
    EXPECT_GT(RedPixels(printed, QRect(revised.x, revised.y, 120, revised.height)), 20);
    const Rect plain = LineOf(mStarts[2]);
    EXPECT_EQ(RedPixels(printed, QRect(plain.x, plain.y, 300, plain.height)), 0);
    // Drawing left the document as it was.
    EXPECT_EQ(mText->GetTextData().GetCharacterHighlights(), highlights);
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRuns().size(), runs);
}

TEST_F(KVRevisionPictureTest, WithAllMarksEveryRevisedLineIsMarkedWithItsOwnSet) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    Revisions().SetShowAllMarks(true);
    const std::vector<std::vector<kvtest::PdfWord>> pages = kvtest::PdfPageWords(PrintScript());
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> marks;
    for (const kvtest::PdfWord& word : pages[0])
        if (word.text == "*" || word.text == "#") marks.push_back(word.text);
    // The order counts too: the mark of the second paragraph comes before that of the fourth.
    EXPECT_EQ(marks, (std::vector<std::string>{"*", "#"}));
}

// The margins switched off take the marks away; the revised text keeps its colour.
TEST_F(KVRevisionPictureTest, WithTheMarginsOffNoMarkIsDrawnButTheTextKeepsItsColour) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    // All marks are switched on so that both lines would have one; their absence can then only
    // come from the hidden margins.
    Revisions().SetShowAllMarks(true);
    mText->SetMarginDrawing(KVSPText::MarginDrawing::kHidden);
    const std::string path = PrintScript();
    const std::vector<std::vector<kvtest::PdfWord>> pages = kvtest::PdfPageWords(path);
    ASSERT_EQ(pages.size(), 1u);
    for (const kvtest::PdfWord& word : pages[0])
        EXPECT_TRUE(word.text != "*" && word.text != "#") << word.text;
    const Rect revised = LineOf(mStarts[1]);
    EXPECT_GT(RedPixels(DrawOnScreen(), QRect(revised.x, revised.y, 120, revised.height)), 20);
}

TEST_F(KVRevisionPictureTest, OnScreenTheRevisedTextShowsInItsSetsColour) {
    const QImage screen = DrawOnScreen();
    const Rect revised = LineOf(mStarts[1]);
    const Rect plain = LineOf(mStarts[2]);
    EXPECT_GT(RedPixels(screen, QRect(revised.x, revised.y, 120, revised.height)), 20);
    EXPECT_EQ(RedPixels(screen, QRect(plain.x, plain.y, 300, plain.height)), 0);
}

// A revised run printed in its set's bold style was shaped again for every printing: the layout
// never measures it in bold, and a printout's such pieces got only the room the layout's lines
// left in the line cache, none here.
TEST_F(KVRevisionPictureTest, ARunPrintedInItsSetsOwnStyleIsShapedForTheFirstPrintingOnly) {
    // Adds the two counters, lines shaped for the cache and pieces shaped for drawing, and returns
    // how far one printing moves them. Work that shifts from one counter to the other therefore
    // still shows.
    const auto shapedByPrinting = [this] {
        const std::uint64_t before = TextEngine::LineCacheShapeCount() + TextEngine::DrawnPieceShapeCount();
        PrintScript();
        return TextEngine::LineCacheShapeCount() + TextEngine::DrawnPieceShapeCount() - before;
    };
    // Draws once before the held bytes are read, so the budget set below already covers what this
    // drawing put in the cache.
    DrawOnScreen();
    struct BudgetScope {
        std::size_t before = TextEngine::LineCacheBudget();
        // Restores the budget however the test ends, since it is shared by the whole process.
        ~BudgetScope() { TextEngine::SetLineCacheBudget(before); }
    } budget;
    // The limit equals what is held now, which leaves no spare room for further pieces.
    TextEngine::SetLineCacheBudget(TextEngine::LineCacheHeldBytes());
    // The first printing may shape things that later ones find ready, so its count is dropped and
    // the second serves as the baseline.
    shapedByPrinting();
    const std::uint64_t plain = shapedByPrinting();
    KVRevisionObject red("Red", kRevisionRed, kRedID);
    red.SetStyle(0x1);
    // Replaces the whole list, so Green is gone and Red now has a style. The active index is set
    // again after it.
    Revisions().SetRevisions({red, KVRevisionObject("Blue", KVColor::Blue, kBlueID)});
    Revisions().SetActiveIndex(0);
    const std::uint64_t pieces = TextEngine::DrawnPieceShapeCount();
    EXPECT_GT(shapedByPrinting(), plain);  // the revised words in bold
    // Shows that the extra shaping of the first printing happened among the drawn pieces, not only
    // among the cached lines.
    EXPECT_GT(TextEngine::DrawnPieceShapeCount(), pieces);
    // The second printing in the new style costs no more than the plain baseline, so the bold
    // pieces were kept despite the full line cache.
    EXPECT_EQ(shapedByPrinting(), plain);
}

TEST_F(KVRevisionDrawingTest, TheSpeakerIsTheCueASpeechFollows) {
    ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE", Types::kSceneHeading},
                                             {"BOB (V.O.)", Types::kCharacter},
                                             {"(softly)", Types::kParenthetical},
                                             {"Hello.", Types::kDialogue},
                                             {"He goes.", Types::kAction}});
    const std::vector<int> starts = ScriptTesting::ParagraphStarts({{"INT. HOUSE", Types::kSceneHeading},
                                                                    {"BOB (V.O.)", Types::kCharacter},
                                                                    {"(softly)", Types::kParenthetical},
                                                                    {"Hello.", Types::kDialogue},
                                                                    {"He goes.", Types::kAction}});
    // The cue reads "BOB (V.O.)", but the speaker's name comes back without the bracketed
    // extension. The dialogue reaches it past the parenthetical in between.
    EXPECT_EQ(KVRevisionDrawing::GetSpeakingCharacter(*mText, starts[3] + 2), "BOB");
    EXPECT_EQ(KVRevisionDrawing::GetSpeakingCharacter(*mText, starts[2]), "BOB");
    // The cue line itself counts as part of the speech. The action after it ends the speech, and a
    // scene heading has no speaker; both give an empty name.
    EXPECT_EQ(KVRevisionDrawing::GetSpeakingCharacter(*mText, starts[1]), "BOB");
    EXPECT_EQ(KVRevisionDrawing::GetSpeakingCharacter(*mText, starts[4]), "");
    EXPECT_EQ(KVRevisionDrawing::GetSpeakingCharacter(*mText, starts[0]), "");
    KVColor background;
    EXPECT_FALSE(KVRevisionDrawing::GetHighlightBackground(*mText, starts[3], &background));
    // The list is changed in place through the returned reference. The name is in mixed case, so
    // the match with the cue "BOB" must ignore case.
    mText->GetTextData().GetCharacterHighlights() = {{"Bob", true, KVColor::Yellow}};
    ASSERT_TRUE(KVRevisionDrawing::GetHighlightBackground(*mText, starts[3], &background));
    EXPECT_EQ(background, KVColor::Yellow);
    EXPECT_FALSE(KVRevisionDrawing::GetHighlightBackground(*mText, starts[4], &background));
}

// A highlighted character's speeches were drawn plainly.
TEST_F(KVRevisionPictureTest, AHighlightedCharactersSpeechIsDrawnOnItsColour) {
    const std::vector<ScriptTesting::SCParagraph> paragraphs = {{"INT. HOUSE", Types::kSceneHeading},
                                                                {"BOB", Types::kCharacter},
                                                                {"Hello there, friend.", Types::kDialogue},
                                                                {"ANN", Types::kCharacter},
                                                                {"Go away now.", Types::kDialogue}};
    // Replaces the paragraphs from SetUp, so mStarts no longer fits this text and the offsets are
    // worked out anew.
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
    // Both entries name a speaker and the same green; only the flag differs, so Ann's plain speech
    // shows that an entry switched off is not painted.
    mText->GetTextData().GetCharacterHighlights() = {{"BOB", true, KVColor(0x0000, 0xFFFF, 0x0000)},
                                                     {"ANN", false, KVColor(0x0000, 0xFFFF, 0x0000)}};
    const QImage screen = DrawOnScreen();
    const auto green = [&screen](const Rect& line) {
        int count = 0;
        for (int y = line.y; y < line.Bottom() && y < screen.height(); ++y)
            for (int x = line.x; x < line.Right() && x < screen.width(); ++x) {
                const QColor pixel = screen.pixelColor(x, y);
                // Asks for nearly pure green, so the black letters and their blended edges on the
                // background are left out of the count.
                if (pixel.green() > 200 && pixel.red() < 80 && pixel.blue() < 80) ++count;
            }
        return count;
    };
    EXPECT_GT(green(LineOf(starts[2])), 100);
    EXPECT_EQ(green(LineOf(starts[4])), 0);
    // Drawing must not drop an entry from the list, not even the one that is switched off.
    EXPECT_EQ(mText->GetTextData().GetCharacterHighlights().size(), 2u);
}

}  // namespace
