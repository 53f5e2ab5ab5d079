/*
 * Checks by address that the parts object found through `Of` is the one the script holds, and that
 * it answers the very objects the text and script answer; an equal copy would fail. The second
 * test fetches the parts before it sets a delegate, so it passes only if the parts follow the
 * text's current delegate.
 */
#include "script/Text/KVSPTextParts.h"

#include <gtest/gtest.h>

#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Tokens/KVSPTextCommandDelegate.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using KVSPTextPartsTest = ScriptTesting::SCOpenScriptFixture;

// Lets every command run; only its presence matters here.
class AllowingDelegate : public KVSPTextCommandDelegate {
public:
    bool AllowTokenRequest(KVCommandTarget&) override { return true; }
};

TEST_F(KVSPTextPartsTest, TheFaceAnswersTheTextItselfAndItsOwnParts) {
    KVSPTextParts& parts = KVSPTextParts::Of(*mText);
    EXPECT_EQ(&parts, mScript->GetTextParts());
    EXPECT_EQ(mText, &parts.GetWholeText());
    EXPECT_EQ(static_cast<KVMultiPageText*>(mText), &parts.GetPagedText());
    EXPECT_EQ(mScript.get(), parts.GetScript());
    EXPECT_EQ(&mText->GetTextData(), &parts.GetTextData());
    EXPECT_EQ(mText->GetParagraphDataMgr(), parts.GetParagraphDataMgr());
}

TEST_F(KVSPTextPartsTest, TheFaceAnswersTheCommandDelegateTheTextWasGiven) {
    KVSPTextParts& parts = KVSPTextParts::Of(*mText);
    EXPECT_EQ(nullptr, parts.GetCommandDelegate());
    AllowingDelegate delegate;
    mText->SetCommandDelegate(&delegate);
    EXPECT_EQ(&delegate, parts.GetCommandDelegate());
    // The delegate is a local of this test, so the text has to let go of it before it is
    // destroyed.
    mText->SetCommandDelegate(nullptr);
    EXPECT_EQ(nullptr, parts.GetCommandDelegate());
}

}  // namespace
