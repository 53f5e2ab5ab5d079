/*
 * Checks which undo events make a text post kDocModified with itself as sender, and when a text's
 * delegate joins and leaves the document's undo manager. Some tests attach a delegate to a local
 * manager and drive it directly; others post kSelectionChanged and then inspect or use the
 * document's own manager. Both kinds count announcements through the fixture's recorder, whose
 * totals run on through a test.
 */
#include "script/Undo/KVSPTextUndoMgrDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCOpenScriptFixture;

class KVSPTextUndoMgrDelegateTest : public SCOpenScriptFixture {
protected:
    int DocModifiedFromText() const { return DocModifiedFrom(mText->GetSubjectSender()); }
    // The sender is compared by address and never dereferenced, so this also works for a text that
    // has already been destroyed.
    int DocModifiedFrom(const void* sender) const {
        int count = 0;
        for (std::size_t i = 0; i < mRecorder.names.size(); ++i)
            if (mRecorder.names[i] == KVScript::kDocModified && mRecorder.senders[i] == sender) ++count;
        return count;
    }
    // The action does nothing, so a counted announcement comes from the handling of the step and
    // not from an edit to the text.
    static std::unique_ptr<KVUndoObject> Recorded() {
        return std::make_unique<KVUndoObject>("edit", [](KVUndoObject&, KVUndoObject&) {});
    }

    SCNotificationRecorder mRecorder{{KVScript::kDocModified}};
};

TEST_F(KVSPTextUndoMgrDelegateTest, RecordingUndoingAndRedoingEachAnnounceOneChange) {
    KVUndoMgr manager;
    // Declared after the manager, so the delegate is destroyed before the manager it was given.
    KVSPTextUndoMgrDelegate delegate(manager, *mText);
    manager.AddUndo(Recorded());
    EXPECT_EQ(1, DocModifiedFromText());
    manager.Undo();
    EXPECT_EQ(2, DocModifiedFromText());
    manager.AddUndo(Recorded());
    manager.Undo();
    manager.Redo();
    // Recording and undoing the first step gave 2; recording, undoing and redoing the second adds
    // 3.
    EXPECT_EQ(5, DocModifiedFromText());
}

// A step of the view alone, whose undo makes one of its kind again.
class ViewStep : public KVUndoObject {
public:
    ViewStep()
        : KVUndoObject("view", [](KVUndoObject&, KVUndoObject& reverse) {
              reverse.SetAction([](KVUndoObject&, KVUndoObject&) {});
          }) {}
    // The reverse has to be a ViewStep as well, so that the step handled by Redo also answers
    // false from ChangesDocument().
    std::unique_ptr<KVUndoObject> Undo() override {
        auto reverse = std::make_unique<ViewStep>();
        RunAction(*reverse);
        return reverse;
    }
    bool ChangesDocument() const override { return false; }
};

// Before, a panel switch (a step of the view) marked the document modified when it was recorded,
// undone and redone.
TEST_F(KVSPTextUndoMgrDelegateTest, StepsOfTheViewAloneAnnounceNoChange) {
    KVUndoMgr manager;
    KVSPTextUndoMgrDelegate delegate(manager, *mText);
    manager.AddUndo(std::make_unique<ViewStep>());
    manager.Undo();
    manager.Redo();
    EXPECT_EQ(0, DocModifiedFromText());
    // A change of the document before and after them still announces itself.
    manager.AddUndo(Recorded());
    manager.AddUndo(std::make_unique<ViewStep>());
    // This takes back the view step, which adds nothing. The next Undo reaches the recorded edit,
    // so the total is 2: one for recording it and one for undoing it.
    manager.Undo();
    manager.Undo();
    EXPECT_EQ(2, DocModifiedFromText());
}

TEST_F(KVSPTextUndoMgrDelegateTest, OpeningAndClosingGroupsAnnounceNothing) {
    KVUndoMgr manager;
    KVSPTextUndoMgrDelegate delegate(manager, *mText);
    manager.BeginUndo("empty", false, nullptr);
    manager.EndUndo(nullptr);
    EXPECT_EQ(0, DocModifiedFromText());
}

TEST_F(KVSPTextUndoMgrDelegateTest, TheFirstSelectionChangeInstallsTheDelegateOnTheDocumentOnce) {
    EXPECT_EQ(nullptr, mText->GetUndoMgrDelegate());
    Post(KVFolioText::kSelectionChanged, mText->GetSubjectSender());
    KVUndoMgrDelegate* installed = mText->GetUndoMgrDelegate();
    ASSERT_NE(nullptr, dynamic_cast<KVSPTextUndoMgrDelegate*>(installed));
    // Comparing addresses shows that the text and the document's manager refer to the same
    // delegate object, and the repeat below shows that a second selection change does not replace
    // it.
    EXPECT_EQ(installed, &static_cast<KVUndoMgr&>(*mDocument).GetDelegate());
    Post(KVFolioText::kSelectionChanged, mText->GetSubjectSender());
    EXPECT_EQ(installed, mText->GetUndoMgrDelegate());
    EXPECT_EQ(installed, &static_cast<KVUndoMgr&>(*mDocument).GetDelegate());
    mDocument->AddUndo(Recorded());
    EXPECT_EQ(1, DocModifiedFromText());
}

TEST_F(KVSPTextUndoMgrDelegateTest, ATextOutsideADocumentGetsNoDelegate) {
    KVSPText text(nullptr);
    Post(KVFolioText::kSelectionChanged, text.GetSubjectSender());
    EXPECT_EQ(nullptr, text.GetUndoMgrDelegate());
}

TEST_F(KVSPTextUndoMgrDelegateTest, TheDelegateLeavesTheDocumentWithItsText) {
    Post(KVFolioText::kSelectionChanged, mText->GetSubjectSender());
    ASSERT_NE(nullptr, mText->GetUndoMgrDelegate());
    // Taken while the text still exists, because the count at the end needs its address after the
    // script is gone.
    const void* sender = mText->GetSubjectSender();
    mScript.reset();
    mText = nullptr;
    // The document outlives the text here, so recording a step must work without reaching the
    // departed delegate.
    mDocument->AddUndo(Recorded());
    EXPECT_EQ(0, DocModifiedFrom(sender));
}

}  // namespace
