// Tag mode as the script window shows it: a tagged word is drawn in its category's colour while
// tag mode is on, and in the text's own colour as soon as tag mode goes off, whatever switches it
// (the reformat dialog's scope, a collaboration session forbidding tagging), as the window's
// picture shows it.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/platform/Tagging/KMTagModeDisplay.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagMode.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

bool IsTagRed(QRgb pixel) {
    return qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

int RedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsTagRed(image.pixel(x, y))) ++count;
    return count;
}

class KMTagModeDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVAppScriptPartsFactory::Install();
        KMTagModeDisplay::Install();
        KVDisplayMgr::SetInstance(std::make_unique<KMDisplayMgr>());
        KMDisplayMgr::GetInstance()->RegisterNotifications(KVNotificationCenter::GetInstance());
        KVTagMode::Reset();
        mController = &apptest::OpenActiveScriptWindow();
        KVScript& script = *mController->GetKVSPDocument()->GetScript();
        // 0 "INT. HALL" 10 "A wrench falls."
        ScriptTesting::FillParagraphs(script, {{"INT. HALL", KVElementTypes::kSceneHeading},
                                               {"A wrench falls.", KVElementTypes::kAction}});
        script.ScriptChanged();
        script.UpdateSceneList();
        KVTagManager& manager = *script.GetTagManager();
        KVFontDesc red;
        // A background fills the word's box: solid pixels, whatever the face's strokes.
        red.SetBackgroundColor(KVColor(0xDC00, 0, 0));
        const KVUUID props = manager.AddCategoryWithNewId("Red Props", red);
        manager.AddTag(manager.AddDefinitionWithNewId("wrench", props), {12, 18}, true);
        script.GetText()->SetSelection(KVRangeSpec(KVGenericRange<int>{0, 0}),
                                       KVFolioText::CaretDisplay::kShown);
    }
    void TearDown() override {
        KVTagMode::Reset();
        KVDisplayMgr::Reset();
        KMTagModeDisplay::Uninstall();
        KVAppScriptPartsFactory::Uninstall();
    }
    // What the window shows of the text view once every paint asked for is done.
    int ShownRed() {
        apptest::SettlePaints();
        return RedPixels(apptest::ScreenOf(*mController->GetTextView()));
    }

    apptest::DocumentEnvironment mEnvironment;
    KMScriptWindowController* mController = nullptr;
};

}  // namespace

// Before, only the Script menu's item and the navigator's button drew the window again: tag mode
// switched off by the reformat dialog's scope or by a collaboration session left the colours.
TEST_F(KMTagModeDisplayTest, TheTagColoursShowExactlyWhileTagModeIsOn) {
    ASSERT_EQ(0, ShownRed()) << "tag mode off: the text's own colour";
    KVTagMode::SetOn(true);
    const int shown = ShownRed();
    EXPECT_GT(shown, 20) << "tag mode on: the category's red";
    {
        const KVTagModeStackToggle off;
        EXPECT_EQ(0, ShownRed()) << "switched off for the reformat dialog";
    }
    EXPECT_EQ(shown, ShownRed()) << "back on after it";
    KVTagMode::SetAllowed(false);
    EXPECT_EQ(0, ShownRed()) << "tagging forbidden";
    KVTagMode::SetAllowed(true);
    EXPECT_EQ(0, ShownRed()) << "allowed again, tag mode stays off";
}

// A tag draws nothing of its own while tag mode is off: the window shows the page as it shows it
// untagged (the tagged word laid out with the words around it as one run). With tag mode on the
// tagged word shows its category's colour as a word given that background itself shows it.
TEST_F(KMTagModeDisplayTest, ATaggedPageShowsAsUntaggedUntilTagModeShowsTheTagsColours) {
    KVSPText& text = *mController->GetKVSPDocument()->GetScript()->GetText();
    KVTagManager& manager = *mController->GetKVSPDocument()->GetScript()->GetTagManager();
    const KVGenericRange<int> wrench{12, 18};
    const auto screen = [this] {
        apptest::SettlePaints();
        return apptest::ScreenOf(*mController->GetTextView());
    };
    const int number = text.GetFontDesc(KVRangeSpec(wrench.start, wrench.end)).GetTagNumber();
    ASSERT_GT(number, 0);
    const QImage tagged = screen();
    manager.SetTagNumberOfRange(0, wrench);
    ASSERT_EQ(text.GetFontDesc(KVRangeSpec(wrench.start, wrench.end)).GetTagNumber(), 0);
    EXPECT_TRUE(screen() == tagged) << "the tag drew something of its own";

    const KVFontDesc before = text.GetFontDesc(KVRangeSpec(wrench.start, wrench.end));
    KVFontDesc red;
    red.SetBackgroundColor(KVColor(0xDC00, 0, 0));
    text.ApplyFontDesc(red, KVRangeSpec(wrench.start, wrench.end), KVFolioText::UndoRecording::kNone);
    const QImage formatted = screen();
    ASSERT_GT(RedPixels(formatted), 20);
    KVFontDesc back;
    back.SetBackgroundColor(before.GetBackgroundColor());
    text.ApplyFontDesc(back, KVRangeSpec(wrench.start, wrench.end), KVFolioText::UndoRecording::kNone);
    manager.SetTagNumberOfRange(static_cast<std::uint16_t>(number), wrench);
    KVTagMode::SetOn(true);
    EXPECT_TRUE(screen() == formatted) << "tag mode shows the tag otherwise than its colour as a format";
}
