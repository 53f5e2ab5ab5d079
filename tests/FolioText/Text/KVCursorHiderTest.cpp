// The cursor hider: the text's own caret is off while it lives and as before afterwards.
#include "FolioText/Text/KVCursorHider.h"

#include <gtest/gtest.h>

#include <memory>

#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using KVCursorHiderTest = FolioTesting::FTTextFixture;

TEST_F(KVCursorHiderTest, HidesTheCaretAndGivesBackItsFormerState) {
    for (const bool hiddenBefore : {false, true}) {
        SCOPED_TRACE(hiddenBefore);
        // The loop runs with the caret shown and with it hidden beforehand, because a hider that
        // simply turned the caret back on would pass the first round and fail the second.
        auto text = std::make_shared<KVFolioText>();
        text->SetHideCaret(hiddenBefore);
        {
            const KVCursorHider outer(text);
            EXPECT_TRUE(KVCursorHider::IsCaretHidden(*text));
            {
                const KVCursorHider inner(text);
                EXPECT_TRUE(KVCursorHider::IsCaretHidden(*text));
            }
            // The inner hider found the caret already hidden, so its end must leave it hidden
            // while the outer one still lives.
            EXPECT_TRUE(KVCursorHider::IsCaretHidden(*text));
        }
        EXPECT_EQ(hiddenBefore, KVCursorHider::IsCaretHidden(*text));
    }
}

TEST_F(KVCursorHiderTest, ATextThatWentFirstIsLeftAlone) {
    auto text = std::make_shared<KVFolioText>();
    auto hider = std::make_unique<KVCursorHider>(text);
    // This drops the test's last owning pointer while the hider still exists, so the hider's
    // destructor runs without a text.
    text.reset();
    hider.reset();  // nothing to restore, nothing touched
    const KVCursorHider none{std::weak_ptr<KVFolioText>()};
}

}  // namespace
