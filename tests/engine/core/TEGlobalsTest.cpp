/*
 * Checks the state that StartEngine leaves in EngineGlobals and what StopEngine takes back. The
 * fixture tests read a running engine: block caches, default hooks, notifier, default records and
 * port values. The last two tests run their own memory manager, which has to be initialised before
 * the engine starts and shut down last; one compares block counts and the other starts under an
 * allocation limit of 0.
 */
#include "engine/core/TEGlobals.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/document/TEHooks.h"
#include "engine/memory/TEMemory.h"
#include "tests/engine/support/TEEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

class GlobalsTest : public EngineFixture {};

// Every slot by name with whether it holds a procedure.
std::vector<std::pair<std::string, bool>> SlotsSet(const HookTable& table) {
    std::vector<std::pair<std::string, bool>> slots;
// TE_HOOK_SLOTS expands this for each slot in its list, so a slot added there is checked here as
// well. The slot's name is turned into a string for the failure message.
#define TE_HOOK_SET(name, result, params, fallback) slots.emplace_back(#name, table.name != nullptr);
    TE_HOOK_SLOTS(TE_HOOK_SET)
#undef TE_HOOK_SET
    return slots;
}

TEST_F(GlobalsTest, EveryBlockCacheEntryIsFreeAfterStart) {
    for (const BlockCacheEntry& entry : Globals()->blockCaches) {
        // A start of -1 marks the entry as free. Its two records exist already, at 4 and 2 bytes,
        // and carry the purge priority in the low byte of their state.
        EXPECT_EQ(entry.start, -1);
        EXPECT_EQ(entry.end, 0);
        EXPECT_EQ(entry.useCount, 0);
        EXPECT_EQ(entry.tag, 0u);
        ASSERT_NE(entry.positions, nullptr);
        ASSERT_NE(entry.classes, nullptr);
        EXPECT_EQ(GetRecordSize(entry.positions), 4);
        EXPECT_EQ(GetRecordSize(entry.classes), 2);
        EXPECT_EQ(GetPurgeState(entry.positions) & 0xFF, kBlockCachePurgePriority);
        EXPECT_EQ(GetPurgeState(entry.classes) & 0xFF, kBlockCachePurgePriority);
    }
}

TEST_F(GlobalsTest, DefaultHooksLeaveOnlyPageDecorationAndSelectionChangedNull) {
    for (const auto& [name, set] : SlotsSet(Globals()->defaultHooks)) {
        // These two slots have no default procedure, so a caller has to test them for null before
        // calling.
        const bool nullable = name == "pageDecorationProc" || name == "selectionChangedProc";
        EXPECT_EQ(set, !nullable) << name;
    }
}

TEST_F(GlobalsTest, StartLeavesTheSilentNotifierAndTheBlockTextReleaser) {
    EXPECT_EQ(Globals()->notifyProc, &IgnoreNotify);
    EXPECT_EQ(Globals()->memory, Memory());
    EXPECT_EQ(Memory()->freeMemoryProc, &ReleaseBlockText);
}

struct NotifyRecord {
    // Static, as the notifier is a plain function pointer with no context. The list outlives a
    // test, so the test clears it first.
    static inline std::vector<std::pair<void*, std::int64_t>> calls;
    static void Proc(void* object, std::int64_t verb) { calls.emplace_back(object, verb); }
};

TEST_F(GlobalsTest, InstallingTheDefaultsTellsVerbZeroOnceWithTheGlobals) {
    NotifyRecord::calls.clear();
    // Set before the install, because starting the engine leaves IgnoreNotify here and the message
    // would be lost.
    Globals()->notifyProc = &NotifyRecord::Proc;
    InstallDefaultHooks(Globals());
    ASSERT_EQ(NotifyRecord::calls.size(), 1u);
    EXPECT_EQ(NotifyRecord::calls[0].first, Globals());
    EXPECT_EQ(NotifyRecord::calls[0].second, 0);
}

TEST_F(GlobalsTest, DefaultRecordsCarryTheirStartValues) {
    const EngineGlobals& g = *Globals();
    EXPECT_EQ(g.defaultFont.fontFlags & kFontPrepared, kFontPrepared);
    EXPECT_EQ(g.defaultFont.platformValues[0], 3);
    EXPECT_EQ(g.defaultStyle.pointSize, 12 * 0x10000);
    EXPECT_EQ(g.defaultStyle.backColor, kWhite);
    EXPECT_EQ(g.defaultParagraph.defaultTabSpacing, 24);
    EXPECT_EQ(g.defaultPageColor, kWhite);
}

TEST_F(GlobalsTest, DefaultStyleAndParagraphHaveEveryProcedure) {
    // Reads the structure as an array of pointers, which holds only while it consists of procedure
    // pointers alone. The 17 and the 7 below must follow the structures: a larger number reads
    // past the end, a smaller one leaves slots unchecked.
    const auto* styleSlots = reinterpret_cast<void* const*>(&Globals()->defaultStyle.procs);
    for (int i = 0; i < 17; ++i) EXPECT_NE(styleSlots[i], nullptr) << "style procedure " << i + 1;
    const auto* paragraphSlots = reinterpret_cast<void* const*>(&Globals()->defaultParagraph.procs);
    for (int i = 0; i < 7; ++i) EXPECT_NE(paragraphSlots[i], nullptr) << "paragraph procedure " << i + 1;
}

TEST_F(GlobalsTest, PortValuesKeepTheNamedCharacters) {
    const EngineGlobals& g = *Globals();
    EXPECT_EQ(g.largestBlock, 10240);
    EXPECT_EQ(g.defaultTabSpacing, 24);
    EXPECT_EQ(g.engineSettings[kSettingReturn], 13);
    EXPECT_EQ(g.engineSettings[kSettingTab], 9);
    EXPECT_EQ(g.specialStrings[kStringHyphen].units[0], u'-');
    EXPECT_EQ(g.specialStrings[kStringDecimalPoint].units[0], u'.');
    EXPECT_EQ(g.specialStrings[kStringSoftHyphen].units[0], u'\u00AD');
}

TEST(NoOpHooks, AnswerWhatTheirSlotsPromise) {
    const HookTable table = DefaultHookTable();
    // The two hooks that are handed a value answer with their last argument, so 17 and 0x30 come
    // back unchanged.
    EXPECT_EQ(table.lineValueProc(nullptr, nullptr, nullptr, nullptr, 5, 17), 17);
    EXPECT_EQ(table.charTransformProc(nullptr, u'a', 1, nullptr, nullptr, 0x30), 0x30u);
    EXPECT_EQ(table.reservedProc(nullptr), 0);
    EXPECT_EQ(table.insertFilterProc(nullptr, u"ab", 2), 0);
    const buildLineProcType noBuild = detail::kNoOp;
    EXPECT_EQ(noBuild(nullptr, nullptr), 0);
    EXPECT_EQ(table.pageMarginsProc(nullptr, 1, nullptr, 0), false);
    EXPECT_EQ(table.pageDecorationProc, nullptr);
    EXPECT_EQ(table.selectionChangedProc, nullptr);
}

TEST(EngineStop, ReleasesTheCachesAndLeavesNoBlockOfItsOwn) {
    MemoryGlobals memory{};
    auto globals = std::make_unique<EngineGlobals>();
    InitMemoryManager(&memory, 0);
    // Counted after the memory manager starts, so that its own blocks don't look like a leak of
    // the engine.
    const std::int64_t before = LiveBlocks(&memory);
    StartEngine(globals.get(), &memory);
    EXPECT_GT(LiveBlocks(&memory), before);
    StopEngine(globals.get());
    EXPECT_EQ(LiveBlocks(&memory), before);
    for (const BlockCacheEntry& entry : globals->blockCaches) {
        EXPECT_EQ(entry.positions, nullptr);
        EXPECT_EQ(entry.classes, nullptr);
    }
    EXPECT_EQ(globals->emptyShape, nullptr);
    ShutdownMemoryManager(&memory);
}

TEST(EngineStart, OutOfMemoryReachesTheCallerAsMinus108) {
    MemoryGlobals memory{};
    auto globals = std::make_unique<EngineGlobals>();
    InitMemoryManager(&memory, 0);
    Status status = kNoFailure;
    {
        // The inner braces end the limit's life before ShutdownMemoryManager runs. The status
        // begins as success, so a start that doesn't throw fails the comparison below.
        AllocationLimit limit(0);
        try {
            StartEngine(globals.get(), &memory);
        } catch (const KVEngineException& e) {
            status = e.GetStatus();
        }
    }
    EXPECT_EQ(status, kOutOfMemory);
    EXPECT_EQ(memory.topFrame, nullptr);
    ShutdownMemoryManager(&memory);
}

}  // namespace
}  // namespace TextEngine::Testing
