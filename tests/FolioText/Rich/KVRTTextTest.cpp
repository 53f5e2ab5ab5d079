#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Rich/KVRTText.h"

#include <gtest/gtest.h>
#include <utility>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Common/Core/KVUnits.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Display/KVFrontTextDisplay.h"
#include "FolioText/Text/KVFolioData.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/core/TEGlobals.h"
#include "tests/FolioText/support/FTAppPreferencesStore.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Range = KVGenericRange<int>;

class FixedResolution : public KVScreenResolutionSource {
public:
    explicit FixedResolution(float dotsPerInch) : mDotsPerInch(dotsPerInch) {}
    float GetScreenResolution() const override { return mDotsPerInch; }

private:
    float mDotsPerInch;
};

// Counts the refreshes the texts ask for.
class CountingDisplay : public KVFrontTextDisplay {
public:
    explicit CountingDisplay(int& refreshes) : mRefreshes(refreshes) {}
    void Refresh() override { ++mRefreshes; }

private:
    int& mRefreshes;
};

class KVRTTextTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        KVPrintFactory::Reset();
        KVFrontTextDisplay::SetInstance(std::make_unique<CountingDisplay>(mRefreshes));
        mText = std::make_unique<KVRTText>();
    }
    void TearDown() override {
        mText.reset();
        KVFrontTextDisplay::Reset();
        KVScreenResolutionSource::Reset();
        KVThemes::DestroyThemes();
        FTTextFixture::TearDown();
    }

    static KVThemes& Themes() { return KVThemes::GetThemes(); }
    // The page colour the engine document keeps.
    KVColor EnginePageColor() { return mText->KVFolioText::GetBackgroundColor(); }

    std::unique_ptr<KVRTText> mText;
    int mRefreshes = 0;
};

TEST_F(KVRTTextTest, TakesItsColoursFromTheThemes) {
    enum class Lookup { kCurrent, kFileMode };
    struct Case {
        const char* name;
        std::function<KVColor(KVRTText&)> get;
        const char* key;
        Lookup lookup;
    };
    const Case cases[] = {
        {"background", [](KVRTText& t) { return t.GetBackgroundColor(); }, KVThemeKeys::kPageColor,
         Lookup::kCurrent},
        {"file-mode background", [](KVRTText& t) { return t.GetFileModeBackgroundColor(); },
         KVThemeKeys::kPageColor, Lookup::kFileMode},
        {"foreground", [](KVRTText& t) { return t.GetForegroundColor(); }, KVThemeKeys::kTextColor,
         Lookup::kCurrent},
        {"file-mode foreground", [](KVRTText& t) { return t.GetFileModeForegroundColor(); },
         KVThemeKeys::kTextColor, Lookup::kFileMode},
        {"window background", [](KVRTText& t) { return t.GetWindowBackgroundColor(); },
         KVThemeKeys::kBackgroundColor, Lookup::kCurrent},
        {"fallback page", [](KVRTText& t) { return t.GetFallbackPageColor(); }, KVThemeKeys::kBackgroundColor,
         Lookup::kCurrent},
        {"border", [](KVRTText& t) { return t.GetBorderColor(); }, KVThemeKeys::kBorderStrokeColor,
         Lookup::kCurrent},
        {"page", [](KVRTText& t) { return t.GetPageColor(3); }, KVThemeKeys::kPageColor, Lookup::kCurrent},
    };
    for (const char* theme : {KVThemes::kFileMode, KVThemes::kNightMode}) {
        Themes().SetCurrentTheme(theme);
        for (const Case& test : cases) {
            SCOPED_TRACE(::testing::Message() << theme << ": " << test.name);
            const KVColor expected = test.lookup == Lookup::kFileMode
                                         ? Themes().GetFileModeColor(mText.get(), test.key)
                                         : Themes().GetColor(mText.get(), test.key);
            EXPECT_EQ(expected, test.get(*mText));
        }
    }
    // The two themes differ where the test looks.
    EXPECT_NE(Themes().GetThemeList()[0].GetColor(KVThemeKeys::kPageColor),
              Themes().GetThemeList()[2].GetColor(KVThemeKeys::kPageColor));
}

TEST_F(KVRTTextTest, ColoursSetInNightModeAreStoredForFileMode) {
    Themes().SetCurrentTheme(KVThemes::kNightMode);
    const KVColor nightPage = Themes().GetColor(nullptr, KVThemeKeys::kPageColor);
    const KVColor nightText = Themes().GetColor(nullptr, KVThemeKeys::kTextColor);
    const KVColor page(0x1111, 0x2222, 0x3333);
    const KVColor ink(0x4444, 0x5555, 0x6666);
    mText->SetBackgroundColor(page);
    mText->SetForegroundColor(ink);
    EXPECT_EQ(page, Themes().GetFileModeColor(mText.get(), KVThemeKeys::kPageColor));
    EXPECT_EQ(ink, Themes().GetFileModeColor(mText.get(), KVThemeKeys::kTextColor));
    EXPECT_EQ(nightPage, Themes().GetColor(nullptr, KVThemeKeys::kPageColor));
    EXPECT_EQ(nightPage, EnginePageColor());
    EXPECT_EQ(nightText, mText->GetFolioData().foregroundColor);

    Themes().SetCurrentTheme(KVThemes::kFileMode);
    EXPECT_EQ(page, mText->GetBackgroundColor());
    EXPECT_EQ(ink, mText->GetForegroundColor());
}

TEST_F(KVRTTextTest, AThemeChangeFromAnySenderAppliesTheThemeColours) {
    mText->KVFolioText::SetBackgroundColor(KVColor(0x1234, 0, 0));
    Themes().SetCurrentTheme(KVThemes::kNightMode);
    const int otherSender = 0;
    KVNotificationCenter::GetInstance().PostNotification(KVRTText::kThemeChanged, &otherSender);
    EXPECT_EQ(Themes().GetColor(nullptr, KVThemeKeys::kPageColor), EnginePageColor());
    EXPECT_EQ(Themes().GetColor(nullptr, KVThemeKeys::kTextColor), mText->GetFolioData().foregroundColor);
    EXPECT_EQ(EnginePageColor(), KVFolioUtils::EngineColorToColor(Globals()->pageColor));
    EXPECT_EQ(1, mRefreshes);
}

TEST_F(KVRTTextTest, OtherNotificationsAreIgnored) {
    const KVColor before(0x1234, 0, 0);
    mText->KVFolioText::SetBackgroundColor(before);
    KVNotificationCenter::GetInstance().PostNotification("Theme changing");
    mText->Notify(KVNotification(nullptr, nullptr));
    EXPECT_EQ(before, EnginePageColor());
    EXPECT_EQ(0, mRefreshes);
}

TEST_F(KVRTTextTest, ADestroyedTextObservesNothing) {
    mText.reset();
    KVNotificationCenter::GetInstance().PostNotification(KVRTText::kThemeChanged);
    EXPECT_EQ(0, mRefreshes);
}

TEST_F(KVRTTextTest, ZoomLevelsArePointsAndTheEngineScalePixels) {
    struct Case {
        float dotsPerInch;
        int zoom;
        int engineScale;
    };
    const Case cases[] = {
        {72, 1000, 1333}, {96, 1000, 1333}, {144, 1000, 2000},
        {96, 1500, 2000}, {144, 750, 1500}, {72, 333, 444},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.dotsPerInch << " dpi, zoom " << test.zoom);
        KVScreenResolutionSource::SetInstance(std::make_unique<FixedResolution>(test.dotsPerInch));
        mText->SetZoomLevel(test.zoom);
        EXPECT_EQ(test.engineScale, mText->GetDisplayZoom());
        EXPECT_EQ(test.engineScale, std::as_const(*mText).KVFolioText::GetZoomLevel());
        EXPECT_EQ(test.zoom, mText->GetZoomLevel());
        KVFolioText& base = *mText;
        EXPECT_EQ(test.zoom, base.GetZoomLevel());
        // The header and footer keep the screen's actual size, the fraction cut off.
        KVHeaderMgr& headers = mText->GetMultiPageData().headerMgr;
        const int actualSize = test.dotsPerInch > 96 ? static_cast<int>(1000 * test.dotsPerInch / 72) : 1333;
        EXPECT_EQ(actualSize, std::as_const(headers.GetHeaderText()).GetZoomLevel());
        EXPECT_EQ(actualSize, std::as_const(headers.GetFooterText()).GetZoomLevel());
    }
}

TEST_F(KVRTTextTest, TheDisplayZoomIsTheEngineScale) {
    KVScreenResolutionSource::SetInstance(std::make_unique<FixedResolution>(96));
    mText->SetDisplayZoom(1333);
    EXPECT_EQ(1333, mText->GetDisplayZoom());
    EXPECT_EQ(1000, mText->GetZoomLevel());
}

TEST_F(KVRTTextTest, AZoomBeyondTheEngineScaleIsRefused) {
    KVScreenResolutionSource::SetInstance(std::make_unique<FixedResolution>(144));
    mText->SetZoomLevel(1000);
    for (const int zoom : {0, -5, 40000, 2000000000}) {
        SCOPED_TRACE(zoom);
        EXPECT_THROW(mText->SetZoomLevel(zoom), KVException);
        EXPECT_EQ(2000, mText->GetDisplayZoom());
    }
}

TEST_F(KVRTTextTest, PrintsColouredTextAsThePrintOptionsSay) {
    KVPrintPrefs& prefs = KVPrintPrefs::GetInstance();
    const KVPrintPrefs saved = prefs;
    prefs.SetPrintColoredText(false);
    EXPECT_FALSE(mText->PrintsColoredText());
    prefs.SetPrintColoredText(true);
    EXPECT_TRUE(mText->PrintsColoredText());
    EXPECT_FALSE(KVMultiPageText().PrintsColoredText());
    prefs = saved;
}

TEST_F(KVRTTextTest, CapitalisesTheStartOfAParagraphWhileThePreferenceIsOn) {
    struct Case {
        bool capitalize;
        const char* typed;
    };
    const Case cases[] = {{true, "abc\rQ"}, {false, "abc\rq"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.capitalize);
        FolioTesting::FTAppPreferencesStore store;
        store.StoreRecord(test.capitalize);
        KVRTText text;
        EXPECT_EQ(test.capitalize, text.IsAutoCapitalize());
        FolioTesting::InsertText(text.GetEngineRef(), "abc\r");
        text.SetSelection(KVRangeSpec(4), KVFolioText::CaretDisplay::kHidden);
        KVKeyEvent event(false, false, false, 0, KVKey(U'q', 0));
        text.CharTyped(event);
        EXPECT_EQ(test.typed, FolioTesting::TextOf(text));
    }
}

TEST_F(KVRTTextTest, PastedTextLosesItsStyleSheetLinks) {
    KVFolioText source;
    FolioTesting::InsertText(source.GetEngineRef(), "linked\rtext");
    KVFontSpec font("Courier Korvel", 12, 0, KVColor::Black, KVColor::White);
    KVParagraphSpec paragraph(KVStyleSheetID(), 0, 72, 540, 0, 0, 0, false, KVParagraphSpec::kAlignLeft);
    source.DefineStyleSheet(font, paragraph, KVFolioText::Redefinition::kKeep);
    source.SetStyleSheetID(paragraph.GetStyleSheetID(), KVRangeSpec(0, source.GetTextSize()));
    std::unique_ptr<KVFolioScrapText> scrap = source.CopyToNewScrap(KVRangeSpec(0, source.GetTextSize()));

    KVFolioText plain;
    const Range intoPlain = plain.PasteScrap(*scrap, KVRangeSpec(0));
    ASSERT_FALSE(plain.GetStyleSheetID(KVRangeSpec(intoPlain.start + 1, intoPlain.start + 2)).IsEmpty());

    scrap = source.CopyToNewScrap(KVRangeSpec(0, source.GetTextSize()));
    const Range pasted = mText->PasteScrap(*scrap, KVRangeSpec(0));
    EXPECT_EQ("linked\rtext", FolioTesting::TextOf(*mText));
    EXPECT_TRUE(mText->GetStyleSheetID(KVRangeSpec(pasted.start + 1, pasted.start + 2)).IsEmpty());
    EXPECT_TRUE(mText->GetStyleSheetID(KVRangeSpec(8, 9)).IsEmpty());
}

TEST_F(KVRTTextTest, KeepsItsParagraphRunsThroughEditsOfALongText) {
    constexpr int kParagraphs = 40000;
    std::string content;
    for (int i = 0; i < kParagraphs; ++i) content += "p\r";
    FolioTesting::InsertText(mText->GetEngineRef(), content);
    KVAbstractParagraphDataMgr* manager = mText->GetParagraphDataMgr();
    ASSERT_EQ(mText->GetSharedParagraphDataMgr().get(), manager);
    EXPECT_EQ(mText.get(), manager->GetText());
    for (int i = 0; i < kParagraphs; ++i) manager->SetRunAt(KVTextParagraphRun(), 2 * i);

    mText->InsertTextAt(KVString("xy"), KVRangeSpec(2 * 39000));
    mText->RemoveRange(KVRangeSpec(2 * 34000, 2 * 34002));

    int count = 0;
    const KVAbstractParagraphRun* last = manager->GetRunByIndex(kParagraphs - 3, &count);
    EXPECT_EQ(kParagraphs - 2, count);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(Range(mText->GetTextLength() - 2, mText->GetTextLength()), last->GetRange());
    const int moved = 2 * 39000 - 4;
    EXPECT_EQ(Range(moved, moved + 4), manager->GetRunAt(KVPositionSpec(moved + 1))->GetRange());
    EXPECT_EQ(38998, manager->GetRunIndexAt(KVPositionSpec(moved),
                                            KVAbstractParagraphDataMgr::RunSearch::kFirstEndingAfter));
}

TEST_F(KVRTTextTest, AManagerKeptBeyondTheTextFollowsNoText) {
    const std::shared_ptr<KVRTText::ParagraphDataMgr> kept = mText->GetSharedParagraphDataMgr();
    mText.reset();
    EXPECT_EQ(nullptr, kept->GetText());
}

}  // namespace
