// The screenplay text's display answers: theme colours, the zoom in screen terms and the views.

#include "FolioText/Paged/KVMultiPageData.h"
#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVUnits.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVTheme.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Elements/KVElementList.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextColors.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting;

// Answers one chosen resolution, so the expected scales don't depend on the screen the tests run
// on. A test installs it with SetInstance, and the fixture's TearDown takes it out again.
class FixedResolution : public KVScreenResolutionSource {
public:
    explicit FixedResolution(float resolution) : mResolution(resolution) {}
    float GetScreenResolution() const override { return mResolution; }

private:
    float mResolution;
};

class KVSPTextDisplayTest : public SCOpenScriptFixture {
protected:
    // The resolution source is shared by the whole process: without the Reset, a resolution set by
    // one test would still hold in the next.
    void TearDown() override {
        KVScreenResolutionSource::Reset();
        SCOpenScriptFixture::TearDown();
    }

    // The qualified call goes past KVSPText's own GetZoomLevel, which answers in points, to the
    // scale that the base class holds in screen pixels.
    int EngineScale() const { return std::as_const(*mText).KVFolioText::GetZoomLevel(); }
};

// Zooms and scales are in thousandths, 1000 being full size. The engine's scale is the zoom times
// the resolution over 72, with the resolution taken as at least 96: 1500 at 144 gives 3000, and
// 500 at 96 gives 666.7, rounded to 667. The header's scale is the one that zoom 1000 would give,
// whatever the zoom: 1333 at 96 and 2000 at 144.
struct ZoomCase {
    float resolution;
    int zoom;
    int engineScale;
    int headerScale;
};

// Below 96 dots per inch the screen counts as 96.
TEST_F(KVSPTextDisplayTest, TheZoomIsInPointsAndTheEngineScaleInScreenPixels) {
    const ZoomCase cases[] = {
        {72.0F, 1000, 1333, 1333},  {96.0F, 1000, 1333, 1333}, {144.0F, 1000, 2000, 2000},
        {144.0F, 1500, 3000, 2000}, {96.0F, 500, 667, 1333},
    };
    for (const ZoomCase& test : cases) {
        SCOPED_TRACE(std::to_string(test.resolution) + " dpi, zoom " + std::to_string(test.zoom));
        KVScreenResolutionSource::SetInstance(std::make_unique<FixedResolution>(test.resolution));
        // Starts each case from a scale that none of them expects, so a SetZoomLevel that did
        // nothing could not pass on what the previous case left behind.
        mText->SetDisplayZoom(1000);
        mText->SetZoomLevel(test.zoom);
        EXPECT_EQ(test.engineScale, EngineScale());
        EXPECT_EQ(test.engineScale, mText->GetDisplayZoom());
        // The zoom must come back exactly in spite of the rounded scale: 1333 * 72 / 96 is 999.75,
        // which would read as 999 if it were cut off instead of rounded.
        EXPECT_EQ(test.zoom, mText->GetZoomLevel());
        EXPECT_EQ(test.headerScale, mText->GetMultiPageData().headerMgr.GetHeaderText().GetZoomLevel());
        EXPECT_EQ(test.headerScale, mText->GetMultiPageData().headerMgr.GetFooterText().GetZoomLevel());
    }
}

TEST_F(KVSPTextDisplayTest, TheSameZoomLeavesTheTextButPutsTheHeadersBackAtFullSize) {
    KVScreenResolutionSource::SetInstance(std::make_unique<FixedResolution>(144.0F));
    mText->SetZoomLevel(1000);
    mText->GetMultiPageData().headerMgr.SetZoomLevel(700);
    // An odd scale that no whole zoom produces at 144 dots per inch, where the scale is twice the
    // zoom. If the call below set the text's scale again, it would land on an even number such as
    // 2000 or 2002, so a scale still at 2001 shows that the text was left alone. The headers,
    // moved to 700 on their own, must still return to 2000.
    mText->SetDisplayZoom(2001);
    mText->SetZoomLevel(mText->GetZoomLevel());
    EXPECT_EQ(2001, EngineScale());
    EXPECT_EQ(2000, mText->GetMultiPageData().headerMgr.GetHeaderText().GetZoomLevel());
}

TEST_F(KVSPTextDisplayTest, PageAndNormalViewKeepAGapOfTwoTenthsOfAnInchAndSpeedViewNone) {
    // A value that no view sets, here and before the normal view, so that the 14 can only come
    // from the view change. Two tenths of an inch are 14.4 points, kept as 14.
    mText->SetDocumentOption(3);
    mText->SetPageView();
    EXPECT_EQ(14, mText->GetDocumentOption());
    EXPECT_TRUE(mText->IsPageView());
    mText->SetDocumentOption(3);
    mText->SetNormalView();
    EXPECT_EQ(14, mText->GetDocumentOption());
    EXPECT_FALSE(mText->IsPageView() || mText->IsSpeedView());
    mText->SetSpeedView();
    EXPECT_EQ(0, mText->GetDocumentOption());
    EXPECT_TRUE(mText->IsSpeedView());
}

TEST_F(KVSPTextDisplayTest, SpeedViewTwiceIsPaginatedOnce) {
    mText->SetPageView();
    // Created after the page view is set, so only notices sent from the first SetSpeedView on are
    // counted.
    SCNotificationRecorder recorder({KVSPText::kDocumentWasPaginated});
    mText->SetSpeedView();
    // Marks the state between the two calls: entering speed view sets this option to 0, so a 5 at
    // the end shows that the second call returned without setting the view up again.
    mText->SetDocumentOption(5);
    mText->SetSpeedView();
    EXPECT_EQ(1, recorder.Count(KVSPText::kDocumentWasPaginated));
    ASSERT_EQ(1u, recorder.senders.size());
    EXPECT_EQ(static_cast<const void*>(mText), recorder.senders[0]);
    EXPECT_EQ(5, mText->GetDocumentOption());
}

// Two families of colours are compared. The plain ones follow the current theme, while the default
// foreground and background use the file mode colours. The window colour and the fallback page
// colour share one key as long as revision page colours are off, and in that state a page simply
// has the text's background.
TEST_F(KVSPTextDisplayTest, ColoursComeFromTheTextsTheme) {
    const KVThemes& themes = KVThemes::GetThemes();
    EXPECT_EQ(themes.GetColor(mText, KVThemeKeys::kPageColor), mText->GetBackgroundColor());
    EXPECT_EQ(themes.GetColor(mText, KVThemeKeys::kTextColor), mText->GetForegroundColor());
    EXPECT_EQ(themes.GetColor(mText, KVThemeKeys::kBackgroundColor), mText->GetWindowBackgroundColor());
    EXPECT_EQ(themes.GetColor(mText, KVThemeKeys::kBackgroundColor), mText->GetColors().GetWindow());
    EXPECT_EQ(themes.GetColor(mText, KVThemeKeys::kBackgroundColor), mText->GetFallbackPageColor());
    EXPECT_EQ(themes.GetColor(mText, KVThemeKeys::kBorderStrokeColor), mText->GetBorderColor());
    EXPECT_EQ(themes.GetFileModeColor(mText, KVThemeKeys::kPageColor),
              mText->GetColors().GetDefaultBackground());
    EXPECT_EQ(themes.GetFileModeColor(mText, KVThemeKeys::kTextColor),
              mText->GetColors().GetDefaultForeground());
    EXPECT_EQ(mText->GetColors().GetDefaultBackground(), mText->GetFileModeBackgroundColor());
    EXPECT_EQ(mText->GetColors().GetDefaultForeground(), mText->GetFileModeForegroundColor());
    EXPECT_EQ(mText->GetBackgroundColor(), mText->GetPageColor(3));
    EXPECT_FALSE(mText->GetColors().ShowsRevisionPageColors());
    EXPECT_FALSE(mText->UsesRevisionPageColors());
}

// In night mode the defaults stay those of the normal appearance.
TEST_F(KVSPTextDisplayTest, TheDefaultColoursAreTheNormalAppearances) {
    KVThemes& themes = KVThemes::GetThemes();
    // Read before the theme changes, so the checks below compare against the normal appearance and
    // not against whatever night mode would answer.
    const KVColor filePage = themes.GetFileModeColor(nullptr, KVThemeKeys::kPageColor);
    const KVColor fileText = themes.GetFileModeColor(nullptr, KVThemeKeys::kTextColor);
    const std::string previous = themes.GetCurrentThemeName();
    themes.SetCurrentTheme(KVThemes::kNightMode);
    EXPECT_EQ(filePage, mText->GetColors().GetDefaultBackground());
    EXPECT_EQ(fileText, mText->GetColors().GetDefaultForeground());
    EXPECT_EQ(themes.GetColor(mText, KVThemeKeys::kPageColor), mText->GetBackgroundColor());
    // The current theme belongs to the process, so it is put back for later tests. The checks
    // above are EXPECTs, which don't leave the function, so a failing one can't skip this line.
    themes.SetCurrentTheme(previous);
}

// ---- Revision page colours -------------------------------------------------------------

class KVSPTextPageColorTest : public KVSPTextDisplayTest {
protected:
    static constexpr std::int32_t kBlueID = 11;
    // Marks name a set by its id, 0 naming none: a set of id 0 or less governs by a negative id.
    static constexpr std::int32_t kNegativeID = -1;
    // The components run to 65535 and not to 255.
    static constexpr KVColor kBluePage{50886, 60909, 65278};
    static constexpr KVColor kPinkPage{65021, 52428, 54484};

    // The sets are registered before a test marks text with their ids. The 90 paragraphs have to
    // fill at least three pages, because the tests use pages 0 to 2; if they don't, the ASSERT
    // fails the set-up and GoogleTest doesn't run the test's body.
    void SetUp() override {
        KVSPTextDisplayTest::SetUp();
        KVRevisionObject blue("Blue", KVColor::Blue, kBlueID);
        blue.SetPageColor(kBluePage);
        KVRevisionObject negative("Unnumbered", KVColor::Pink, kNegativeID);
        negative.SetPageColor(kPinkPage);
        Revisions().SetRevisions({blue, negative});
        mText->SetPageView();
        FillParagraphs(*mScript, std::vector<SCParagraph>(90, {"A line of action long enough to be a line.",
                                                               KVElementTypes::kAction}));
        ASSERT_GE(mText->GetPageCount(KVFolioText::PageLayout::kLayOut), 3);
    }

    KVRevisionMgr& Revisions() { return mText->GetTextData().GetRevisionMgr(); }
    // Pages count from 0, and the range is that of the current layout, so it has to be asked for
    // again after any change that moves the page breaks.
    KVGenericRange<int> PageRange(int page) { return mText->ResolveRange(KVPageRangeSpec(page)); }
    // Puts the set's mark on three characters, starting two past the page's first, so that the
    // marked range stays clear of the break before it and touches no other page.
    void Mark(std::int32_t id, int page) {
        const int start = PageRange(page).start + 2;
        mText->SetFontDesc(KVFontDesc::MakeCustomStyle(id), KVRangeSpec(start, start + 3),
                           KVFolioText::UndoRecording::kNone);
    }
};

// A page takes the page colour of the set that governs it only while page colours are shown, and
// not from a set of id 0 or less; the fallback is white while they are shown.
TEST_F(KVSPTextPageColorTest, APageTakesTheColourOfTheSetThatGovernsIt) {
    Mark(kBlueID, 1);
    Mark(kNegativeID, 2);
    const KVColor background = mText->GetBackgroundColor();
    // The marks are already in place here, but page colours are not yet shown, so page 1 must
    // still look like any other.
    EXPECT_EQ(background, mText->GetPageColor(1));
    EXPECT_EQ(mText->GetColors().GetWindow(), mText->GetColors().GetPageFallback());

    Revisions().SetShowPageColor(true);
    EXPECT_TRUE(mText->GetColors().ShowsRevisionPageColors());
    EXPECT_TRUE(mText->UsesRevisionPageColors());
    EXPECT_EQ(background, mText->GetPageColor(0)) << "no set on the page";
    EXPECT_EQ(kBluePage, mText->GetPageColor(1));
    EXPECT_EQ(background, mText->GetPageColor(2)) << "a set of id -1";
    EXPECT_EQ(background, mText->GetPageColor(99)) << "a page the text does not have";
    EXPECT_EQ(KVColor::White, mText->GetColors().GetPageFallback());
    EXPECT_EQ(KVColor::White, mText->GetFallbackPageColor());
}

// Deleted text of a set governs its page as its marks do.
TEST_F(KVSPTextPageColorTest, DeletedTextGovernsItsPage) {
    Revisions().SetShowPageColor(true);
    // Adds only a deletion run and no mark, so the colour of page 2 can have no other source. Page
    // 1 is checked to show that the run governs its own page alone.
    mScript->GetDeletionMgr().AddDeletionRun(kBlueID, PageRange(2).start + 3);
    EXPECT_EQ(kBluePage, mText->GetPageColor(2));
    EXPECT_EQ(mText->GetBackgroundColor(), mText->GetPageColor(1));
}

// ---- Page size -----------------------------------------------------------------------------

// Before, the engine kept each right indent as its distance from the old page's right edge, so
// a narrower paper moved every right indent left of where its element puts it.
TEST_F(KVSPTextDisplayTest, AnotherPaperKeepsTheRightIndentsOfTheElements) {
    const std::vector<SCParagraph> paragraphs{{"INT. ROOM - DAY", KVElementTypes::kSceneHeading},
                                              {"She runs.", KVElementTypes::kAction},
                                              {"ANA", KVElementTypes::kCharacter},
                                              {"(quietly)", KVElementTypes::kParenthetical},
                                              {"Hello.", KVElementTypes::kDialogue},
                                              {"CUT TO:", KVElementTypes::kTransition}};
    mText->SetPageView();
    FillParagraphs(*mScript, paragraphs);
    const std::vector<int> starts = ParagraphStarts(paragraphs);
    // Reads the indents from the laid out text at each paragraph's start. The expected ones below
    // come from the element definitions instead, so the comparison doesn't rest on what the text
    // happened to hold before the change.
    const auto rightIndents = [&] {
        std::vector<int> indents;
        for (const int start : starts)
            indents.push_back(mText->GetParagraphDesc(KVRangeSpec(start)).GetRightIndent());
        return indents;
    };
    std::vector<int> wanted;
    for (const SCParagraph& paragraph : paragraphs)
        wanted.push_back(
            mScript->GetElements().FindByType(paragraph.type)->GetParagraphSpec().GetRightIndent());
    ASSERT_EQ(wanted, rightIndents());
    // A word made bold keeps its bold, and the change is no step to undo.
    const KVRangeSpec word(starts[1], starts[1] + 3);
    mText->ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), word, KVFolioText::UndoRecording::kNone);
    const KVFontDesc bold = mText->GetFontDesc(word);
    // Drops the steps recorded while the script was filled, so that the count of 0 checked after
    // each change speaks of that change alone.
    mDocument->ClearAll();
    // The changes run one after another on the same text, so each starts from the paper and view
    // the last one left. The order matters: US Letter comes between the two ways of choosing A4,
    // so that setting the size in inches really changes the paper. The lambdas capture nothing,
    // which lets them convert to plain function pointers.
    const struct {
        const char* name;
        void (*change)(KVSPText&);
    } changes[] = {
        {"A4", [](KVSPText& text) { text.SetPaperName("A4"); }},
        {"US Letter", [](KVSPText& text) { text.SetPaperName("US Letter"); }},
        {"A4 by size", [](KVSPText& text) { text.SetPaperSize(8.26, 11.69); }},
        {"Normal view", [](KVSPText& text) { text.SetNormalView(); }},
        {"Speed view", [](KVSPText& text) { text.SetSpeedView(); }},
        {"Page view", [](KVSPText& text) { text.SetPageView(); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        change.change(*mText);
        EXPECT_EQ(wanted, rightIndents());
        // Putting the indents right must not reset the characters' own formatting along with the
        // paragraph's.
        EXPECT_EQ(bold.GetStyle(), mText->GetFontDesc(word).GetStyle());
        EXPECT_EQ(0u, mDocument->GetUndoCount());
    }
}

TEST_F(KVSPTextDisplayTest, ExportAndPrintStateAreTheTextsFlags) {
    EXPECT_FALSE(mText->IsDrawingForExport() || mText->IsDrawingForPrint());
    mText->SetMakingPDF(true);
    EXPECT_TRUE(mText->IsDrawingForExport());
    mText->SetPrinting(true);
    EXPECT_TRUE(mText->IsDrawingForPrint());
}

TEST_F(KVSPTextDisplayTest, TheDefaultFontIsTheWholeFontOfTheParagraphsElement) {
    FillParagraphs(*mScript,
                   {{"INT. ROOM - DAY", KVElementTypes::kSceneHeading}, {"ANA", KVElementTypes::kCharacter}});
    // The heading's 15 characters and its paragraph mark take offsets 0 to 15, so "ANA" stands at
    // 16 to 19.
    const KVRangeSpec cue(16, 19);
    const KVFontSpec wanted = mText->GetElement(cue).GetFontSpec();
    mText->ApplyFontDesc(KVFontDesc::MakeSize(wanted.GetSize() + 9), cue, KVFolioText::UndoRecording::kNone);
    // Makes sure the size really differs from the element's first; otherwise the restored size
    // below would prove nothing.
    ASSERT_NE(wanted.GetSize(), mText->GetFontDesc(cue).GetSize());
    EXPECT_TRUE(mText->ApplyDefaultFont(cue, KVFolioText::UndoRecording::kNone));
    EXPECT_EQ(wanted.GetSize(), mText->GetFontDesc(cue).GetSize());
    EXPECT_EQ(wanted.GetName(), mText->GetFontDesc(cue).GetName());
    // The result tells whether anything changed, so a second call on text that already has the
    // element's font answers false.
    EXPECT_FALSE(mText->ApplyDefaultFont(cue, KVFolioText::UndoRecording::kNone)) << "nothing left to change";
}

}  // namespace

namespace {

using namespace ScriptTesting::ElementShorthands;

// A paragraph made only of spaces, in the columns of Action (the page's width), Dialogue (well
// inside it) and General, wraps at its right margin like a word. Both ways round: every offset's
// caret is where a click lands on that offset, and a click anywhere along a line lands on the
// offset whose caret is nearest. Failed before: the spaces hung past the margin to the page's
// edge, where every caret beyond stood on one point, and a click there answered the first of them
// (offset 63 of a dialogue line of 64 spaces gave 62).
TEST_F(KVSPTextDisplayTest, EveryOffsetOfALineOfSpacesIsWhereAClickLands) {
    mText->SetPageView();
    for (const KVElementTypeID type : {A, D, G}) {
        // Neighbouring counts move the end of the run one space at a time, and the longest runs
        // have to wrap in every column.
        for (const int count : {1, 34, 35, 36, 59, 60, 61, 63, 64, 72, 73, 100, 130}) {
            SCOPED_TRACE("element type " + std::to_string(type) + ", " + std::to_string(count) + " spaces");
            FillParagraphs(
                *mScript,
                {{"abc", A}, {std::string(static_cast<std::size_t>(count), ' '), type}, {"def", A}});
            mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
            // "abc" and its paragraph mark take offsets 0 to 3. The loop also includes kFirst +
            // count, the place after the last space, where the caret stands before the paragraph
            // mark.
            constexpr int kFirst = 4;
            std::map<int, std::vector<int>> rows;  // caret x by line top
            for (int offset = kFirst; offset <= kFirst + count; ++offset) {
                const KVGenericRect<int> caret = mText->GetCharacterRect(
                    KVFolioText::RectOrigin::kView, KVFolioText::RectUnits::kView, KVRangeSpec(offset));
                EXPECT_EQ(offset, mText->GetOffsetAtPoint({caret.x, caret.y + caret.height / 2}))
                    << "caret of " << offset - kFirst << " at " << caret.x << "," << caret.y;
                // Offsets are visited in ascending order, so each line's list runs from left to
                // right, as the gap and click loops below need.
                rows[caret.y].push_back(caret.x);
            }
            // Longer than any of the columns: the spaces wrap.
            EXPECT_GE(rows.size(), static_cast<std::size_t>(count > 64 ? 2 : 1));
            for (const auto& [top, xs] : rows) {
                // The widest gap between neighbouring carets on the line, and at least 1 for a
                // line with a single caret.
                int step = 1;
                for (std::size_t i = 1; i < xs.size(); ++i) step = std::max(step, xs[i] - xs[i - 1]);
                for (int x = xs.front(); x <= xs.back(); ++x) {
                    // Clicks near the top of the line, where the check above clicked at half the
                    // caret's height, so the answer must not depend on how high in the line the
                    // click falls.
                    const int hit = mText->GetOffsetAtPoint({x, top + 2});
                    const KVGenericRect<int> caret = mText->GetCharacterRect(
                        KVFolioText::RectOrigin::kView, KVFolioText::RectUnits::kView, KVRangeSpec(hit));
                    // At a wrap, the end of one line and the start of the next lie close together
                    // in offsets; a click must answer an offset whose caret is drawn on the line
                    // that was clicked.
                    EXPECT_EQ(top, caret.y) << "a click at " << x << "," << top;
                    // The nearest caret is at most half a gap away, and one pixel more is allowed
                    // for rounding: with carets 7 pixels apart, the limit is 7 / 2 + 1 = 4.
                    EXPECT_LE(std::abs(caret.x - x), step / 2 + 1) << "a click at " << x << "," << top;
                }
            }
        }
    }
}

}  // namespace
