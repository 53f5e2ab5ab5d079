/*
 * Opens a script in an active test display and binds a scripted find engine to it. Filling and
 * selecting go through the helpers here, so a test sets text and caret in one call and then drives
 * mEngine.
 */
#include "tests/aids/find/AFFindFixture.h"

#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVMemoryPrefs.h"

namespace FindTesting {

void AFFindFixture::SetUp() {
    SCOpenScriptFixture::SetUp();
    KVStringResourceFactory::SetInstance(std::make_unique<kvtest::MapStringResources>(
        std::map<std::int32_t, std::string>{{KVDocFindReplace::kContinueFromStartResource, "From the start?"},
                                            {KVDocFindReplace::kContinueFromEndResource, "From the end?"}}));
    mAlerts = std::make_unique<kvtest::ScriptedAlerts>(std::vector<int>{1});
    mDisplay = std::make_unique<FolioTesting::FTTestPane>(mText);
    mDisplay->Activate();
    mFront = mDisplay.get();
    // The engine asks for the display on each call, so a test can set mFront to null at any time.
    mEngine = std::make_unique<AFScriptedFindReplace>([this] { return mFront; });
}

void AFFindFixture::TearDown() {
    // The engine reaches the display through mFront, so it goes first; the display goes before the
    // script it shows.
    mEngine.reset();
    mDisplay.reset();
    mAlerts.reset();
    KVStringResourceFactory::Reset();
    SCOpenScriptFixture::TearDown();
}

void AFFindFixture::Fill(const std::vector<ScriptTesting::SCParagraph>& paragraphs, int caret) {
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    // The caret is set after the filling, since the offset refers to the new text.
    Select(caret, caret);
}

void AFFindFixture::FillText(const std::string& text, int caret) {
    Fill({{text, KVElementTypes::kAction}}, caret);
}

void AFFindFixture::Select(int start, int end) {
    mDisplay->SetSelection(KVRangeSpec(start, end), false);
}

KVGenericRange<int> AFFindFixture::Selection() const {
    return mDisplay->GetSelection();
}

std::string AFFindFixture::Content() {
    return ScriptTesting::ContentOf(*mText);
}

}  // namespace FindTesting
