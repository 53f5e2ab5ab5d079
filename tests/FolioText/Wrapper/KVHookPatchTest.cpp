/*
 * Checks that a KVHookPatch gathers changes to an engine document's hook table and writes them in
 * one go. Slots are named by pointers to members of HookTable, joined with Add, and then either
 * inspected in the patch or applied to a document and read back. The engine's count of hook writes
 * shows whether several changes, or several class levels of a text, cost one write.
 */
#include "FolioText/Wrapper/KVHookPatch.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/document/TEHooks.h"
#include "tests/FolioText/support/FTTextFixture.h"

using namespace TextEngine;

namespace {

// This procedure and OtherLineEnd are told apart by their addresses; the tests do not look at the
// results.
std::int64_t OwnLineEnd(Document*, LayoutState*) {
    return 1;
}

std::int64_t OtherLineEnd(Document*, LayoutState*) {
    return 2;
}

void OwnOffsetChange(Document*, std::int64_t, std::int64_t) {}

// Returns a copy, so a table taken before a patch still shows the old procedures afterwards.
HookTable TableOf(const KVFolioWrapper& wrapper) {
    HookTable table{};
    GetHooks(wrapper.GetEngineRef(), &table);
    return table;
}

class KVHookPatchTest : public FolioTesting::FTTextFixture {};

TEST_F(KVHookPatchTest, APatchWritesItsSlotsOnceAndAnswersWhatTheyHeld) {
    KVFolioWrapper wrapper;
    const HookTable before = TableOf(wrapper);
    // Taken after construction, because making the wrapper may itself write hooks; the patch is
    // then measured as one write more.
    const std::int64_t writes = GetHookWriteCount(wrapper.GetEngineRef());
    KVHookPatch patch;
    patch.Set(&HookTable::lineEndProc, OwnLineEnd).Set(&HookTable::offsetChangedProc, OwnOffsetChange);
    const HookTable replaced = patch.ApplyTo(wrapper.GetEngineRef(), TextInvalidation::kInvalidate);

    EXPECT_EQ(writes + 1, GetHookWriteCount(wrapper.GetEngineRef()));
    const HookTable after = TableOf(wrapper);
    EXPECT_EQ(&OwnLineEnd, after.lineEndProc);
    EXPECT_EQ(&OwnOffsetChange, after.offsetChangedProc);
    // Slots that the patch does not name must keep their procedures.
    EXPECT_EQ(before.buildLineProc, after.buildLineProc);
    EXPECT_EQ(before.drawPageProc, after.drawPageProc);
    EXPECT_EQ(before.lineEndProc, replaced.lineEndProc);
    EXPECT_EQ(before.offsetChangedProc, replaced.offsetChangedProc);
    // The answer holds old procedures just for the slots that were patched. A slot left out is
    // null there, although the document has a procedure in it.
    EXPECT_EQ(nullptr, replaced.buildLineProc);
}

TEST_F(KVHookPatchTest, JoinedPatchesKeepEverySlotAndTheLaterProcedure) {
    KVHookPatch joined;
    EXPECT_TRUE(joined.IsEmpty());
    joined.Set(&HookTable::lineEndProc, OwnLineEnd);
    // Both patches set lineEndProc, and the one added later wins. Its second slot joins the first
    // patch's, and the empty patch added next must not clear anything.
    joined.Add(KVHookPatch()
                   .Set(&HookTable::lineEndProc, OtherLineEnd)
                   .Set(&HookTable::offsetChangedProc, OwnOffsetChange));
    joined.Add(KVHookPatch());
    EXPECT_FALSE(joined.IsEmpty());
    EXPECT_EQ(&OtherLineEnd, joined.GetSlots().lineEndProc);
    EXPECT_EQ(&OwnOffsetChange, joined.GetSlots().offsetChangedProc);
    EXPECT_EQ(nullptr, joined.GetSlots().drawPageProc);
}

// Each level's hooks used to be written separately, each write laying the text out again.
TEST_F(KVHookPatchTest, ANewTextWritesItsHooksOnce) {
    const KVFolioText text;
    EXPECT_EQ(1, GetHookWriteCount(text.GetEngineRef()));
    const KVMultiPageText paged;
    EXPECT_EQ(1, GetHookWriteCount(paged.GetEngineRef()));
    const HookTable textHooks = TableOf(text);
    const HookTable pagedHooks = TableOf(paged);
    // The paged text shares the plain text's offset procedure but has its own for drawing and
    // margins. Its single write must therefore already contain the hooks of both levels.
    EXPECT_EQ(textHooks.offsetChangedProc, pagedHooks.offsetChangedProc);
    EXPECT_NE(textHooks.drawPageProc, pagedHooks.drawPageProc);
    EXPECT_NE(textHooks.pageMarginsProc, pagedHooks.pageMarginsProc);
    EXPECT_NE(nullptr, pagedHooks.pageDecorationProc);
}

}  // namespace
