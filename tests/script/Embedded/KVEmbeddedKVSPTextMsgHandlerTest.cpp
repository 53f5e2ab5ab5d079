/*
 * Drives the embedded-object handler that an open script's text supplies, calling it directly with
 * the verbs the engine would send: mouse, measure, draw and dispose. Most tests put one object at
 * offset 2 of a short text, hand its record to the handler, then read the effect from the text's
 * selection, the listener's pending action or a fake graphics' recorded calls. The hidden flag for
 * omitted scenes lives in the text's note manager, so the tests change it there between two calls
 * on the same record.
 */
#include "script/Embedded/KVEmbeddedKVSPTextMsgHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioMouseListener.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Embedded/KVEmbeddedRefCallback.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/embed/TEEmbedObject.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Scenes/KVEditOmittedSceneAction.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

class KVEmbeddedKVSPTextMsgHandlerTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    // Puts the object between "b" and "c", which is why callers pass 2 as the offset along with
    // the returned record. The reference carries only a type and zeros, enough for tests that
    // don't draw the object's content.
    TextEngine::MemoryRef Insert(int type) {
        mText->SetText(KVString("abcd"), KVRangeSpec(0, 0));
        KVEmbeddedRef reference(type, 0, 0);
        return mText->InsertEmbeddedRef(reference, KVRangeSpec(2, 2));
    }
    // Asks the text for its handler instead of building one, so the tests run against the one the
    // script text really uses.
    const KVEmbeddedRefMsgHandler& Handler() { return *mText->GetEmbeddedMsgHandler(); }
};

}  // namespace

TEST_F(KVEmbeddedKVSPTextMsgHandlerTest, TheScreenplayTextServesNotesBlocksMarkersAndImages) {
    ASSERT_NE(dynamic_cast<const KVEmbeddedKVSPTextMsgHandler*>(&Handler()), nullptr);
    for (int type = 0; type <= 7; ++type) {
        const bool served = type == kNoteAnchorType || type == kDualDialogueType ||
                            type == kOmittedSceneType || type == kImageType;
        EXPECT_EQ(Handler().HandlesRefType(type), served) << type;
    }
}

TEST_F(KVEmbeddedKVSPTextMsgHandlerTest, DraggingOverABlockSelectsItAndAnswersFalse) {
    const TextEngine::MemoryRef record = Insert(kDualDialogueType);
    EXPECT_FALSE(Handler().HandleMouseEvent(kDualDialogueType, *mText, record, 2,
                                            TextEngine::kEmbedVerbMouseStillDown));
    // The object takes two characters of the text, so one inserted at 2 is selected as 2 to 4.
    EXPECT_EQ(mText->GetSelection(), (KVGenericRange<int>{2, 4}));
    // Moves the selection off the block, or the range left by the drag would satisfy the check
    // after the mouse-down.
    mText->ChangeSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kShown);
    EXPECT_TRUE(
        Handler().HandleMouseEvent(kDualDialogueType, *mText, record, 2, TextEngine::kEmbedVerbMouseDown));
    EXPECT_EQ(mText->GetSelection(), (KVGenericRange<int>{2, 4}));
}

TEST_F(KVEmbeddedKVSPTextMsgHandlerTest, DoubleClickOnAMarkerKeepsTheSelection) {
    const TextEngine::MemoryRef record = Insert(kOmittedSceneType);
    // Selects only "a", away from the marker: had the double click selected the marker, the range
    // would read 2 to 4.
    mText->ChangeSelection(KVRangeSpec(0, 1), KVFolioText::CaretDisplay::kShown);
    EXPECT_TRUE(
        Handler().HandleMouseEvent(kOmittedSceneType, *mText, record, 2, TextEngine::kEmbedVerbDoubleClick));
    EXPECT_EQ(mText->GetSelection(), (KVGenericRange<int>{0, 1}));
}

// Before, the double click was taken and nothing followed: the marker's question never came.
TEST_F(KVEmbeddedKVSPTextMsgHandlerTest, DoubleClickOnAMarkerLeavesTheListenerTheQuestionAboutIt) {
    KVFolioMouseListener listener(*mText);
    const TextEngine::MemoryRef record = Insert(kOmittedSceneType);
    EXPECT_TRUE(
        Handler().HandleMouseEvent(kOmittedSceneType, *mText, record, 2, TextEngine::kEmbedVerbDoubleClick));
    // The cast gives null both when nothing is pending and when the action is of another class, so
    // this checks presence and kind together.
    EXPECT_NE(nullptr, dynamic_cast<KVEditOmittedSceneAction*>(listener.GetPendingMouseAction()));
    // A dual-dialogue block's double click installs no question.
    listener.SetPendingMouseAction(nullptr);
    // The marker's action has to be cleared before this second round, since a leftover one would
    // fail the null check below.
    const TextEngine::MemoryRef block = Insert(kDualDialogueType);
    EXPECT_TRUE(
        Handler().HandleMouseEvent(kDualDialogueType, *mText, block, 2, TextEngine::kEmbedVerbDoubleClick));
    EXPECT_EQ(nullptr, listener.GetPendingMouseAction());
}

TEST_F(KVEmbeddedKVSPTextMsgHandlerTest, MarkerMeasuresNothingWhileOmittedScenesAreHidden) {
    const TextEngine::MemoryRef record = Insert(kOmittedSceneType);
    EXPECT_EQ(Handler().GetRefSize(kOmittedSceneType, *mText, record), (KVGenericDimension<int>{12, 12}));
    mText->GetScriptNoteMgr().SetOmittedScenesHidden(true);
    EXPECT_EQ(Handler().GetRefSize(kOmittedSceneType, *mText, record), (KVGenericDimension<int>{0, 0}));
}

TEST_F(KVEmbeddedKVSPTextMsgHandlerTest, AHeaderFieldInTheScriptReachesTheDefaultProcedure) {
    EXPECT_FALSE(Handler().HandlesRefType(kHeaderFieldType));
    const TextEngine::MemoryRef record = Insert(kHeaderFieldType);
    // The default procedure frees a byte object's data on dispose as the handler path does.
    const TextEngine::MemoryLock lock(mText->GetEngineRef());
    EXPECT_EQ(KVEmbeddedRefCallback(lock.As<TextEngine::Document>(), record, TextEngine::kEmbedBytes,
                                    TextEngine::kEmbedVerbDisposeData, 0, nullptr, nullptr),
              0);
    EXPECT_EQ(TextEngine::EmbedLock(record)->data, nullptr);
}

TEST_F(KVEmbeddedKVSPTextMsgHandlerTest, MarkerDrawsInTheTextsColoursAndNothingWhileHidden) {
    mText->SetText(KVString("abcd"), KVRangeSpec(0, 0));
    KVEmbeddedOmittedScene marker;
    const TextEngine::MemoryRef record = mText->InsertEmbeddedRef(marker, KVRangeSpec(2, 2));
    auto owned = std::make_unique<kvtest::FakeGraphicsImp>();
    // The graphics takes ownership of the fake, so this borrowed pointer is good only while
    // `graphics` lives.
    kvtest::FakeGraphicsImp* imp = owned.get();
    KVGraphics graphics(std::move(owned));
    const int offset = 2;
    Handler().DrawRef(kOmittedSceneType, offset, *mText, record, graphics, {0, 0, 12, 12});
    // Stops the test on a wrong count, because the next lines index into the calls.
    ASSERT_EQ(imp->calls.size(), 7U);
    EXPECT_EQ(imp->calls[0].brush.GetColor(), mText->GetBackgroundColor());
    EXPECT_EQ(imp->calls[1].pen.GetColor(), mText->GetForegroundColor());
    // Without emptying the list, the seven calls of the visible draw would still be there at the
    // last check.
    imp->calls.clear();
    mText->GetScriptNoteMgr().SetOmittedScenesHidden(true);
    Handler().DrawRef(kOmittedSceneType, offset, *mText, record, graphics, {0, 0, 12, 12});
    EXPECT_TRUE(imp->calls.empty());
}

// The nested text of the marker's record claims more bytes than the record holds.
TEST_F(KVEmbeddedKVSPTextMsgHandlerTest, ADamagedMarkerRecordIsSkippedNotThrownThroughTheEngine) {
    mText->SetText(KVString("abcd"), KVRangeSpec(0, 0));
    KVEmbeddedOmittedScene marker;
    const TextEngine::MemoryRef record = mText->InsertEmbeddedRef(marker, KVRangeSpec(2, 2));
    {
        // The inner scope releases both locks, the bytes before the record, ahead of the draw.
        const TextEngine::EmbedLock lock(record);
        const TextEngine::MemoryLock bytes(lock->data);
        auto* data = static_cast<std::uint8_t*>(bytes.Data());
        // Two equal bytes read as 0x7F7F, 32639, in either byte order.
        data[18] = 0x7F;
        data[19] = 0x7F;
    }
    auto owned = std::make_unique<kvtest::FakeGraphicsImp>();
    kvtest::FakeGraphicsImp* imp = owned.get();
    KVGraphics graphics(std::move(owned));
    const int offset = 2;
    EXPECT_NO_THROW(Handler().DrawRef(kOmittedSceneType, offset, *mText, record, graphics, {0, 0, 12, 12}));
    EXPECT_TRUE(imp->calls.empty());
    // Unomitting the scene must also answer with a result when the record is damaged, not only the
    // drawing path.
    EXPECT_EQ(KVScene::EditResult::kNotAvailable, KVScene(0, mText).Unomit());
}
