/*
 * Checks three scope objects that change drawing state while they live and put it back when they
 * end. They cover external drawing with its held-back notifications, the attribute bit that
 * suppresses the caret, and the context of the document's port. Inner blocks end a scope early, so
 * that the state after its destructor can be read within the same test.
 */
#include "FolioText/Utils/KVCaretHiddenScope.h"
#include "FolioText/Utils/KVEnginePortScope.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/port/TEPort.h"
#include "tests/FolioText/support/FTUtilsFixture.h"

namespace {

using FolioTesting::FTUtilsFixture;

class KVDrawingScopesTest : public FTUtilsFixture {};

TEST_F(KVDrawingScopesTest, ExternalDrawingHoldsNotificationsBackWhileItLasts) {
    auto& center = KVNotificationCenter::GetInstance();
    {
        KVFolioUtils::ExternalDrawingScope scope(Doc());
        EXPECT_TRUE(TextEngine::IsExternalDrawing(Doc()));
        EXPECT_TRUE(center.IsSuppressed());
    }
    EXPECT_FALSE(TextEngine::IsExternalDrawing(Doc()));
    EXPECT_FALSE(center.IsSuppressed());
}

TEST_F(KVDrawingScopesTest, CaretSuppressionIsClearedOnlyWhenTheScopeSetIt) {
    {
        KVFolioUtils::CaretHiddenScope scope(Doc());
        EXPECT_TRUE(TextEngine::GetAttributes2(Doc()) & KVFolioUtils::kCaretSuppressed);
    }
    EXPECT_FALSE(TextEngine::GetAttributes2(Doc()) & KVFolioUtils::kCaretSuppressed);

    // With the bit already set before the scope starts, the scope is not the one that set it and
    // has to leave it on. It is or-ed into the current attributes to keep the others.
    TextEngine::SetAttributes2(Doc(), TextEngine::GetAttributes2(Doc()) | KVFolioUtils::kCaretSuppressed);
    { KVFolioUtils::CaretHiddenScope scope(Doc()); }
    EXPECT_TRUE(TextEngine::GetAttributes2(Doc()) & KVFolioUtils::kCaretSuppressed);
}

// Drawing through a lent context used to leave the document's port on it, so later drawing
// brackets reached a released context.
TEST_F(KVDrawingScopesTest, PortReturnsToThePreviousContextAfterDrawing) {
    void* previous = TextEngine::GetPortContext(Doc());
    TextEngine::PortGraphics* lent = TextEngine::NewBitmapContext({0, 0, 20, 20});
    // Stops the test here, because a null context would not switch the port at all.
    ASSERT_NE(lent, nullptr);
    {
        KVFolioUtils::EnginePortScope scope(Doc(), lent);
        EXPECT_TRUE(scope.IsSwitched());
        EXPECT_EQ(TextEngine::GetPortContext(Doc()), lent);
    }
    EXPECT_EQ(TextEngine::GetPortContext(Doc()), previous);
    // Released only after the scope has ended, when the port no longer points to it.
    TextEngine::ReleaseBitmapContext(lent);
}

TEST_F(KVDrawingScopesTest, SameOrMissingContextChangesNothing) {
    void* previous = TextEngine::GetPortContext(Doc());
    // The port already has this context, so there is nothing to switch or to put back.
    KVFolioUtils::EnginePortScope same(Doc(), previous);
    EXPECT_FALSE(same.IsSwitched());
    KVFolioUtils::EnginePortScope none(Doc(), nullptr);
    EXPECT_FALSE(none.IsSwitched());
}

}  // namespace
