// Tests of the batched text update scope.
#include <gtest/gtest.h>

#include "Common/Text/KVTextUpdateScope.h"
#include "tests/Common/fakes/KVFakeTextInterface.h"

TEST(KVTextUpdateScopeTest, NestedScopesResumeDrawingWhenTheOutermostEnds) {
    KVFakeTextInterface text(u"abc");
    {
        KVTextUpdateScope outer(text, true);
        {
            KVTextUpdateScope inner(text, true);
            EXPECT_TRUE(text.IsDrawingSuspended());
        }
        EXPECT_TRUE(text.IsDrawingSuspended());
        EXPECT_EQ(text.GetRedrawCount(), 0);
    }
    EXPECT_FALSE(text.IsDrawingSuspended());
    EXPECT_EQ(text.GetRedrawCount(), 1);
}

TEST(KVTextUpdateScopeTest, EndResumesOnceWithItsOwnFlag) {
    KVFakeTextInterface text(u"abc");
    {
        KVTextUpdateScope scope(text, true);
        scope.End(false);
        EXPECT_TRUE(scope.HasEnded());
        EXPECT_FALSE(text.IsDrawingSuspended());
        // Ending again or destruction does not resume a second time.
        text.SuspendDrawing();
        scope.End(true);
        EXPECT_TRUE(text.IsDrawingSuspended());
    }
    EXPECT_TRUE(text.IsDrawingSuspended());
    EXPECT_EQ(text.GetRedrawCount(), 0);
}

TEST(KVTextUpdateScopeTest, DestructionUsesTheConstructionFlag) {
    KVFakeTextInterface text(u"abc");
    { KVTextUpdateScope scope(text, false); }
    EXPECT_EQ(text.GetRedrawCount(), 0);
    { KVTextUpdateScope scope(text, true); }
    EXPECT_EQ(text.GetRedrawCount(), 1);
}
