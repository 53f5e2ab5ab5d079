// A typed key whose page breaks wait for the window's repaint: once they have run, the pages are
// those of the same key typed with its page breaks run at once, and nothing that reads pages or
// edits the text ever finds them waiting.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "engine/layout/TELineQueries.h"
#include "engine/layout/TEWaitingPageBreaks.h"
#include "script/Script/KVScript.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCFreshPages.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting;

constexpr int kScenes = 24;

class KVSPTextWaitingPageBreaksTest : public SCAlertingScriptFixture,
                                      public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        SCAlertingScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        PageAsNewScript(*mScript, GetParam());
        FillParagraphs(*mScript, ReferenceScriptParagraphs(kScenes));
        mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
        KVNotificationCenter::GetInstance().Perform();
    }

    static void Press(KVSPText& text, const KVKey& key) {
        KVKeyEvent event(false, false, false, 0, key);
        text.CharTyped(event);
    }
    // The key as the window types it; answers whether its page breaks were left waiting.
    static bool PressAsWindow(KVSPText& text, const KVKey& key) {
        {
            const TextEngine::TypedKeyPageBreaks typed(text.GetEngineRef());
            Press(text, key);
        }
        return TextEngine::HasWaitingPageBreaks(text.GetEngineRef());
    }
    static KVKey RandomKey(std::mt19937& random) {
        switch (random() % 6) {
            case 0:
                return KVKey(KVKey::kDelete);
            case 1:
                return KVKey(U' ', 0);
            case 2:
                return KVKey(U'.', 0);
            default:
                return KVKey(static_cast<char32_t>(U'a' + random() % 26), 0);
        }
    }
};

// Seeded keys at random places, each followed by what may come after the repaint: the page
// breaks finished, a page query, or the next key.
TEST_P(KVSPTextWaitingPageBreaksTest, KeysLeaveThePagesOfKeysWhosePageBreaksRanAtOnce) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::unique_ptr<KVScript> window = ReadBackInNewScript(*mText);
        std::unique_ptr<KVScript> atOnce = ReadBackInNewScript(*mText);
        KVSPText& waiting = *window->GetText();
        KVSPText& direct = *atOnce->GetText();
        waiting.GetPageCount(KVFolioText::PageLayout::kLayOut);
        direct.GetPageCount(KVFolioText::PageLayout::kLayOut);
        std::mt19937 random(seed);
        int waited = 0;
        int at = 0;
        for (int i = 0; i < 120; ++i) {
            // A new place now and then; else the keys go on where the last one left the caret.
            if (i % 12 == 0) at = 1 + static_cast<int>(random() % (waiting.GetTextLength() - 1));
            waiting.SetSelection(KVRangeSpec(at, at), KVFolioText::CaretDisplay::kShown);
            direct.SetSelection(KVRangeSpec(at, at), KVFolioText::CaretDisplay::kShown);
            const KVKey key = RandomKey(random);
            if (PressAsWindow(waiting, key)) ++waited;
            Press(direct, key);
            at = waiting.GetSelection().start;
            switch (random() % 3) {
                case 0:
                    TextEngine::FinishWaitingPageBreaks(waiting.GetEngineRef());
                    break;
                case 1:
                    TextEngine::PageStarts(waiting.GetEngineRef());
                    break;
                default:
                    break;  // the next key finds them waiting
            }
            if (random() % 3 == 0) {
                EXPECT_FALSE(TextEngine::HasWaitingPageBreaks(waiting.GetEngineRef()) &&
                             (TextEngine::PageStarts(waiting.GetEngineRef()),
                              TextEngine::HasWaitingPageBreaks(waiting.GetEngineRef())));
                ASSERT_EQ(PlacedLinesOf(waiting), PlacedLinesOf(direct)) << "after key " << i + 1;
            }
        }
        EXPECT_GT(waited, 40) << "typed keys whose page breaks waited";
        EXPECT_EQ(PlacedLinesOf(waiting), PlacedLinesOf(direct));
        EXPECT_EQ(waiting.GetPageCount(KVFolioText::PageLayout::kLayOut),
                  direct.GetPageCount(KVFolioText::PageLayout::kLayOut));
        KVNotificationCenter::GetInstance().Perform();
    }
}

// Every reader of pages finishes them first; a layout or an edit too.
TEST_P(KVSPTextWaitingPageBreaksTest, ReadersAndEditsFinishTheWaitingPageBreaks) {
    const int middle = mText->GetTextLength() / 2;
    const auto waitAgain = [&]() {
        for (int at = middle; at < middle + 400; at += 7) {
            mText->SetSelection(KVRangeSpec(at, at), KVFolioText::CaretDisplay::kShown);
            if (PressAsWindow(*mText, KVKey(U'x', 0))) return true;
            TextEngine::FinishWaitingPageBreaks(mText->GetEngineRef());
        }
        return false;
    };
    const TextEngine::MemoryRef document = mText->GetEngineRef();
    ASSERT_TRUE(waitAgain());
    TextEngine::PageStarts(document);
    EXPECT_FALSE(TextEngine::HasWaitingPageBreaks(document)) << "page starts";
    ASSERT_TRUE(waitAgain());
    TextEngine::PageOfLineAt(document, middle);
    EXPECT_FALSE(TextEngine::HasWaitingPageBreaks(document)) << "page of a line";
    ASSERT_TRUE(waitAgain());
    mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    EXPECT_FALSE(TextEngine::HasWaitingPageBreaks(document)) << "page count";
    ASSERT_TRUE(waitAgain());
    Press(*mText, KVKey(U'y', 0));
    EXPECT_FALSE(TextEngine::HasWaitingPageBreaks(document)) << "a key typed as a command types it";
    ASSERT_TRUE(waitAgain());
    {
        // The key's repaint reads the lines as built and leaves them waiting.
        const TextEngine::WaitingPageBreaksHold hold(document);
        TextEngine::PageStarts(document);
        TextEngine::FinishWaitingPageBreaks(document);
        EXPECT_TRUE(TextEngine::HasWaitingPageBreaks(document)) << "held by the repaint";
    }
    TextEngine::FinishWaitingPageBreaks(document);
    EXPECT_FALSE(TextEngine::HasWaitingPageBreaks(document));
    KVNotificationCenter::GetInstance().Perform();
}

INSTANTIATE_TEST_SUITE_P(Sentences, KVSPTextWaitingPageBreaksTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SplitAtSentences" : "WholeSpeeches";
                         });

}  // namespace
