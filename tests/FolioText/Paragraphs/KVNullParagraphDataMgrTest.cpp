/*
 * Exercises the paragraph data manager that stores no runs, first through its shared instance,
 * then through a local one bound to a text. Edits and runs handed to it leave no trace, so the
 * lookups that follow come back empty. It still snaps a caller's run to a paragraph, since that
 * needs only the text and not a stored list.
 */
#include "FolioText/Paragraphs/KVNullParagraphDataMgr.h"

#include <gtest/gtest.h>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paragraphs/KVAbstractParagraphRun.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTWrapperFixture.h"

namespace {

using Manager = KVAbstractParagraphDataMgr;

TEST(KVNullParagraphDataMgrTest, IsOneSharedInstance) {
    EXPECT_EQ(&KVNullParagraphDataMgr::GetShared(), &KVNullParagraphDataMgr::GetShared());
}

TEST(KVNullParagraphDataMgrTest, KeepsNothing) {
    KVNullParagraphDataMgr& manager = KVNullParagraphDataMgr::GetShared();
    const KVPositionSpec position(3);
    KVAbstractParagraphRun run;
    run.SetRange({1, 2});
    manager.OnTextChanged(5, position);
    manager.SetRunAt(run, 0);
    // Both searches answer 0 here, while KVParagraphDataMgr without runs answers -1 for both.
    EXPECT_EQ(0, manager.GetRunIndexAt(position, Manager::RunSearch::kFirstEndingAfter));
    EXPECT_EQ(0, manager.GetRunIndexAt(position, Manager::RunSearch::kLastStartingAtOrBefore));
    EXPECT_EQ(nullptr, manager.InsertRunAt(position));
    EXPECT_EQ(nullptr, manager.GetRunAt(position));
    EXPECT_TRUE(manager.GetRunsInRange(KVDocumentRangeSpec()).empty());
    // Starts at -1 so that the 0 checked below must have been written by the call.
    int count = -1;
    EXPECT_EQ(nullptr, manager.GetRunByIndex(0, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, manager.GetRunByIndex(0, nullptr));
    EXPECT_EQ(KVGenericRange<int>(1, 2), run.GetRange());
}

using KVParagraphSnapTest = FolioTesting::FTWrapperFixture;

TEST_F(KVParagraphSnapTest, SnapsRunsToTheParagraphAtTheirStart) {
    struct Case {
        const char* name;
        KVGenericRange<int> run;
        Manager::SnapAt at;
        int delta;
        int position;
        KVGenericRange<int> snapped;
    };
    // Paragraphs of "one\rtwo\rthree": {0, 4}, {4, 8}, {8, 13}.
    const Case cases[] = {
        {"at the position", {0, 0}, Manager::SnapAt::kPosition, 0, 5, {4, 8}},
        {"at the position, the run's own start ignored", {8, 13}, Manager::SnapAt::kPosition, 4, 1, {0, 4}},
        {"run at the change moves by delta", {4, 8}, Manager::SnapAt::kChange, 4, 4, {8, 13}},
        {"run at the change moves back by a deletion", {8, 13}, Manager::SnapAt::kChange, -5, 8, {0, 4}},
        {"empty run at the change stays", {4, 4}, Manager::SnapAt::kChange, 4, 4, {4, 8}},
        {"run elsewhere keeps its start", {8, 13}, Manager::SnapAt::kChange, 4, 4, {8, 13}},
    };
    KVFolioText text;
    FolioTesting::InsertText(text.GetEngineRef(), "one\rtwo\rthree");
    // A local manager, because SetText leaves it pointing at a text that dies with this test,
    // which the shared instance would outlive.
    KVNullParagraphDataMgr manager;
    manager.SetText(&text);
    EXPECT_EQ(&text, manager.GetText());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        KVAbstractParagraphRun run;
        run.SetRange(test.run);
        manager.SnapRunToParagraph(run, test.at, test.delta, test.position);
        EXPECT_EQ(test.snapped, run.GetRange());
    }
}

}  // namespace
