// The screenplay text's display answers: theme colours, the zoom in screen terms and the views.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "Common/Core/KVUnits.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVTheme.h"
#include "Common/Graphics/KVThemes.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting;

class FixedResolution : public KVScreenResolutionSource {
public:
    explicit FixedResolution(float resolution) : mResolution(resolution) {}
    float GetScreenResolution() const override { return mResolution; }

private:
    float mResolution;
};

class KVSPTextDisplayTest : public SCOpenScriptFixture {
protected:
    void TearDown() override {
        KVScreenResolutionSource::Reset();
        SCOpenScriptFixture::TearDown();
    }

    int EngineScale() const { return std::as_const(*mText).KVFolioText::GetZoomLevel(); }
};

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
        mText->SetDisplayZoom(1000);
        mText->SetZoomLevel(test.zoom);
        EXPECT_EQ(test.engineScale, EngineScale());
        EXPECT_EQ(test.engineScale, mText->GetDisplayZoom());
        EXPECT_EQ(test.zoom, mText->GetZoomLevel());
        EXPECT_EQ(test.headerScale, mText->GetMultiPageData().headerMgr.GetHeaderText().GetZoomLevel());
        EXPECT_EQ(test.headerScale, mText->GetMultiPageData().headerMgr.GetFooterText().GetZoomLevel());
    }
}

TEST_F(KVSPTextDisplayTest, TheSameZoomLeavesTheTextButPutsTheHeadersBackAtFullSize) {
    KVScreenResolutionSource::SetInstance(std::make_unique<FixedResolution>(144.0F));
    mText->SetZoomLevel(1000);
    mText->GetMultiPageData().headerMgr.SetZoomLevel(700);
    mText->SetDisplayZoom(2001);
    mText->SetZoomLevel(mText->GetZoomLevel());
    EXPECT_EQ(2001, EngineScale());
    EXPECT_EQ(2000, mText->GetMultiPageData().headerMgr.GetHeaderText().GetZoomLevel());
}

TEST_F(KVSPTextDisplayTest, PageAndNormalViewKeepAGapOfTwoTenthsOfAnInchAndSpeedViewNone) {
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
    SCNotificationRecorder recorder({KVSPText::kDocumentWasPaginated});
    mText->SetSpeedView();
    mText->SetDocumentOption(5);
    mText->SetSpeedView();
    EXPECT_EQ(1, recorder.Count(KVSPText::kDocumentWasPaginated));
    ASSERT_EQ(1u, recorder.senders.size());
    EXPECT_EQ(static_cast<const void*>(mText), recorder.senders[0]);
    EXPECT_EQ(5, mText->GetDocumentOption());
}

TEST_F(KVSPTextDisplayTest, ColoursComeFromTheTextsTheme) {
    const KVThemes& themes = KVThemes::GetThemes();
    EXPECT_EQ(themes.GetColor(mText, KVThemeKeys::kPageColor), mText->GetBackgroundColor());
    EXPECT_EQ(themes.GetColor(mText, KVThemeKeys::kTextColor), mText->GetForegroundColor());
    EXPECT_EQ(themes.GetColor(mText, KVThemeKeys::kBackgroundColor), mText->GetWindowBackgroundColor());
    EXPECT_EQ(themes.GetColor(mText, KVThemeKeys::kBackgroundColor), mText->GetFallbackPageColor());
    EXPECT_EQ(themes.GetColor(mText, KVThemeKeys::kBorderStrokeColor), mText->GetBorderColor());
    EXPECT_EQ(mText->GetBackgroundColor(), mText->GetPageColor(3));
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
    const KVRangeSpec cue(16, 19);
    const KVFontSpec wanted = mText->GetElement(cue).GetFontSpec();
    mText->ApplyFontDesc(KVFontDesc::MakeSize(wanted.GetSize() + 9), cue, KVFolioText::UndoRecording::kNone);
    ASSERT_NE(wanted.GetSize(), mText->GetFontDesc(cue).GetSize());
    EXPECT_TRUE(mText->ApplyDefaultFont(cue, KVFolioText::UndoRecording::kNone));
    EXPECT_EQ(wanted.GetSize(), mText->GetFontDesc(cue).GetSize());
    EXPECT_EQ(wanted.GetName(), mText->GetFontDesc(cue).GetName());
    EXPECT_FALSE(mText->ApplyDefaultFont(cue, KVFolioText::UndoRecording::kNone)) << "nothing left to change";
}

}  // namespace
