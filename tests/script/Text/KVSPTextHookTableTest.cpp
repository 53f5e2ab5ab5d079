// The engine hook table of a screenplay text: the slots of the text object, the paged text and the
// screenplay text, written in one go.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include "FolioText/Paged/KVMultiPageText.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/document/TEHooks.h"
#include "script/Pages/KVSPPaginator.h"
#include "script/Script/KVScript.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

TextEngine::HookTable TableOf(const KVFolioText& text) {
    TextEngine::HookTable table{};
    TextEngine::GetHooks(text.GetEngineRef(), &table);
    return table;
}

class KVSPTextHookTableTest : public ScriptTesting::SCOpenScriptFixture {};

// Each of the three levels used to write the table itself, three writes with three relayouts.
TEST_F(KVSPTextHookTableTest, ANewScreenplayTextHasEveryLevelsHooksFromOneWrite) {
    EXPECT_EQ(1, TextEngine::GetHookWriteCount(mText->GetEngineRef()));
    const TextEngine::HookTable table = TableOf(*mText);
    const KVMultiPageText paged;
    const TextEngine::HookTable pagedTable = TableOf(paged);
    EXPECT_EQ(pagedTable.offsetChangedProc, table.offsetChangedProc);
    EXPECT_EQ(pagedTable.drawPageProc, table.drawPageProc);
    EXPECT_EQ(pagedTable.pageDecorationProc, table.pageDecorationProc);
    EXPECT_EQ(pagedTable.progressProc, table.progressProc);
    EXPECT_EQ(pagedTable.pageMarginsProc, table.pageMarginsProc);
    EXPECT_EQ(&KVSPPaginator::LineLengthHook, table.lineValueProc);
    EXPECT_EQ(&KVSPPaginator::PageBreakHook, table.pageBreakProc);
    EXPECT_EQ(&KVSPPaginator::SelectionChangedHook, table.selectionChangedProc);
    // The paged text's own table keeps the engine's procedures in the screenplay slots.
    EXPECT_EQ(&TextEngine::KeepSegmentLength, pagedTable.lineValueProc);
    EXPECT_EQ(nullptr, pagedTable.selectionChangedProc);
}

}  // namespace
