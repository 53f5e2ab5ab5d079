/*
 * Checks which procedures a document's hook table and the style and paragraph procedure records
 * hold by default, and how null slots are filled. Slots() turns a table into a map from slot name
 * to address, DocumentedDefaults() builds the expected map from the same TE_HOOK_SLOTS list, and
 * ExpectDocumentedDefaults() compares the two. The HooksTest cases run against live globals and
 * documents, while the HookDefaults and RecordProcs cases work on plain records without the engine
 * fixture. Procedures are compared by address; the tests themselves call only a few no-op record
 * slots.
 */
#include "engine/document/TEHooks.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/draw/detail/TEDrawHooks.h"
#include "engine/edit/TEInsertText.h"
#include "engine/layout/TELineLayout.h"
#include "engine/port/detail/TEPortDraw.h"
#include "engine/port/detail/TEPortFonts.h"
#include "engine/select/TEMouse.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/text/detail/TETextBlocks.h"
#include "tests/engine/support/TEEngineFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>

namespace TextEngine::Testing {
namespace {

using AnyProc = void (*)();
using SlotMap = std::map<std::string, AnyProc>;

// Gives procedures of different signatures one common type, so that they fit in one map. The
// result is good for comparing only: calling it without casting back to the real signature would
// be undefined.
template <class Proc>
AnyProc Erased(Proc proc) {
    return reinterpret_cast<AnyProc>(proc);
}

// Every slot of a table by name.
SlotMap Slots(const HookTable& table) {
    SlotMap slots;
// The slot's own name becomes the key, so lineEndProc yields slots["lineEndProc"] =
// Erased(table.lineEndProc). A slot added to the list is picked up here without further edits.
#define TE_HOOK_ENTRY(name, result, params, fallback) slots[#name] = Erased(table.name);
    TE_HOOK_SLOTS(TE_HOOK_ENTRY)
#undef TE_HOOK_ENTRY
    return slots;
}

// What each slot holds by default, as documented: the procedure of the area owning the step, the
// no-op of the slot's type for the rest, and nothing in the two slots whose absence means "none".
SlotMap DocumentedDefaults() {
    SlotMap expected;
#define TE_HOOK_NOOP(name, result, params, fallback) \
    expected[#name] = Erased(static_cast<name##Type>(detail::kNoOp));
    // The no-ops go in first and the assignments that follow overwrite them, so this order must
    // stay. A slot that gets a real default needs its own assignment below, or the no-op is still
    // expected of it.
    TE_HOOK_SLOTS(TE_HOOK_NOOP)
#undef TE_HOOK_NOOP
    expected["buildLineProc"] = Erased(&BuildLine);
    expected["adjustLineProc"] = Erased(&DefaultAdjustLine);
    expected["lineEndProc"] = Erased(&DefaultLineEnd);
    expected["lineValueProc"] = Erased(&KeepSegmentLength);
    expected["lineSegmentProc"] = Erased(&DefaultLineBreak);
    expected["highlightRegionProc"] = Erased(&DefaultHighlightRegion);
    expected["drawHighlightProc"] = Erased(&DefaultDrawHighlight);
    expected["loadBlockProc"] = Erased(&LoadBlockText);
    expected["splitBlockProc"] = Erased(&FindSplitPoint);
    expected["caretProc"] = Erased(&DefaultCaret);
    expected["activateProc"] = Erased(&DefaultActivate);
    expected["pointToCharProc"] = Erased(&PointToCharHook);
    expected["initFontProc"] = Erased(&PrepareFontRecord);
    expected["drawInvisiblesProc"] = Erased(&PortDrawInvisibles);
    expected["autoScrollProc"] = Erased(&DefaultAutoScroll);
    expected["paragraphRangeProc"] = Erased(&DefaultParagraphRange);
    expected["eraseProc"] = Erased(&DefaultErase);
    expected["insertFormatProc"] = Erased(&DefaultSmartQuotes);
    expected["pageBreakProc"] = Erased(&DefaultPageBreak);
    expected["drawingBracketProc"] = Erased(&PortDrawingBracket);
    expected["charTransformProc"] = Erased(&KeepCharClass);
    expected["measureTextProc"] = Erased(&KeepMeasuredPositions);
    expected["pageDecorationProc"] = nullptr;
    expected["selectionChangedProc"] = nullptr;
    return expected;
}

// Null is checked apart from the address because two nulls compare equal: if a no-op in the
// expected map were itself null, only the first check would notice. Both maps share their slot
// list, so at() finds the name.
void ExpectDocumentedDefaults(const HookTable& table) {
    const SlotMap expected = DocumentedDefaults();
    for (const auto& [name, proc] : Slots(table)) {
        const bool nullable = name == "pageDecorationProc" || name == "selectionChangedProc";
        EXPECT_EQ(proc != nullptr, !nullable) << name;
        EXPECT_EQ(proc, expected.at(name)) << name;
    }
}

// Does nothing, since the tests look only at whether its address survives installing and filling.
void RecordDecoration(Document*, const Rect*, std::int64_t, std::int64_t, const Point*, std::int64_t,
                      std::int64_t) {}
std::int64_t OwnLineEnd(Document*, LayoutState*) {
    return 1;
}

class HooksTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mDoc = NewDefaultDocument(Globals());
        // A failure here skips the test body, but TearDown() still runs, which is why that one
        // tests mDoc before disposing of it.
        ASSERT_NE(mDoc, nullptr);
    }
    void TearDown() override {
        // The document goes before the base fixture takes down the engine it was made from.
        if (mDoc) DisposeDocument(mDoc);
        EngineFixture::TearDown();
    }

    // Reads the table back from the document rather than reusing the one passed to SetHooks(), so
    // the filled slots are seen too.
    HookTable Installed() {
        HookTable back;
        GetHooks(mDoc, &back);
        return back;
    }

    MemoryRef mDoc = nullptr;
};

TEST_F(HooksTest, TheGlobalsDefaultTableHoldsTheDocumentedDefaults) {
    ExpectDocumentedDefaults(Globals()->defaultHooks);
}

TEST_F(HooksTest, ANewDocumentsTableHoldsTheDocumentedDefaults) {
    ExpectDocumentedDefaults(Installed());
}

TEST_F(HooksTest, ATableOfNullSlotsIsInstalledAsTheDocumentedDefaults) {
    const HookTable empty{};
    SetHooks(mDoc, &empty, TextInvalidation::kKeep);
    ExpectDocumentedDefaults(Installed());
}

// Sets one slot that has a real default and one whose default is null. Of the slots left null,
// buildLineProc must come back as BuildLine, while selectionChangedProc must stay null because
// there null means "none".
TEST_F(HooksTest, InstallingKeepsTheGivenProceduresAndFillsTheRest) {
    HookTable given{};
    given.lineEndProc = &OwnLineEnd;
    given.pageDecorationProc = &RecordDecoration;
    SetHooks(mDoc, &given, TextInvalidation::kKeep);
    const HookTable back = Installed();
    EXPECT_EQ(back.lineEndProc, &OwnLineEnd);
    EXPECT_EQ(back.pageDecorationProc, &RecordDecoration);
    EXPECT_EQ(back.buildLineProc, &BuildLine);
    EXPECT_EQ(back.selectionChangedProc, nullptr);
}

TEST_F(HooksTest, ADocumentMadeAfterTheGlobalsLostASlotHasItsDefault) {
    // Cleared after the fixture made its own document, so only the one created next can be
    // affected. Its loadBlockProc must still come out as LoadBlockText.
    Globals()->defaultHooks.loadBlockProc = nullptr;
    MemoryRef other = NewDefaultDocument(Globals());
    ASSERT_NE(other, nullptr);
    HookTable back;
    GetHooks(other, &back);
    DisposeDocument(other);
    ExpectDocumentedDefaults(back);
}

// No globals or NewDefaultDocument() are involved: the defaults must come from constructing the
// record alone.
TEST(HookDefaults, ADocumentRecordBuiltInPlaceHoldsTheDocumentedDefaults) {
    const Document doc;
    ExpectDocumentedDefaults(doc.hooks);
}

// "Full" still allows a null: selectionChangedProc is null in the default table, and filling must
// not put a no-op there.
TEST(HookDefaults, FillingLeavesAFullTableAsItIs) {
    HookTable table = DefaultHookTable();
    table.lineEndProc = &OwnLineEnd;
    table.pageDecorationProc = &RecordDecoration;
    const HookTable before = table;
    FillMissingHooks(&table);
    EXPECT_EQ(Slots(table), Slots(before));
}

// ---- Style and paragraph procedures ----------------------------------------------------------

TEST(RecordProcs, SlotsKeepTheirRecordOrder) {
    EXPECT_EQ(offsetof(StyleProcs, init), 0u);
    EXPECT_EQ(offsetof(StyleProcs, draw), 5 * sizeof(void*));
    EXPECT_EQ(offsetof(StyleProcs, checkInsertion), 12 * sizeof(void*));
    EXPECT_EQ(offsetof(StyleProcs, charsToBytes), 16 * sizeof(void*));
    // The flags must follow the procedures directly, with no field or padding between them.
    EXPECT_EQ(offsetof(StyleRecord, procs) + sizeof(StyleProcs), offsetof(StyleRecord, recordFlags));
    EXPECT_EQ(offsetof(ParagraphProcs, first), 0u);
    EXPECT_EQ(offsetof(ParagraphProcs, tabDraw), 2 * sizeof(void*));
    EXPECT_EQ(offsetof(ParagraphProcs, namedChanged), 6 * sizeof(void*));
}

TEST(RecordProcs, NoOpTablesAnswerZeroInEverySlot) {
    const StyleProcs style = NoOpStyleProcs();
    // Reads the record as an array of pointers, which works only while it holds nothing but
    // procedure slots; the loop bound is its size divided by one pointer's size.
    const auto* styleSlots = reinterpret_cast<const AnyProc*>(&style);
    for (std::size_t i = 0; i < sizeof style / sizeof(AnyProc); ++i) EXPECT_NE(styleSlots[i], nullptr) << i;
    // The null document and walker are deliberate: a no-op has to answer zero without touching its
    // arguments.
    EXPECT_EQ(style.value(nullptr, nullptr, 3, nullptr), 0);
    EXPECT_EQ(style.charInfo(nullptr, nullptr, u"a", 0, 1, 0, 0xFFFF), 0u);
    const ParagraphProcs paragraph = NoOpParagraphProcs();
    const auto* paragraphSlots = reinterpret_cast<const AnyProc*>(&paragraph);
    for (std::size_t i = 0; i < sizeof paragraph / sizeof(AnyProc); ++i)
        EXPECT_NE(paragraphSlots[i], nullptr) << i;
    EXPECT_EQ(paragraph.first(nullptr, nullptr, 1, nullptr), 0);
}

std::int64_t OwnValue(Document*, RunWalker*, std::int64_t, void*) {
    return 7;
}

// The style record starts with one slot taken and the paragraph record with none, so both keeping
// and filling are covered.
TEST(RecordProcs, FillingTakesOnlyTheNullSlots) {
    StyleProcs procs{};
    procs.value = &OwnValue;
    const StyleProcs defaults = NoOpStyleProcs();
    FillMissingProcs(&procs, defaults);
    EXPECT_EQ(procs.value, &OwnValue);
    EXPECT_EQ(procs.draw, defaults.draw);
    EXPECT_EQ(procs.charsToBytes, defaults.charsToBytes);

    ParagraphProcs paragraph{};
    const ParagraphProcs paragraphDefaults = NoOpParagraphProcs();
    FillMissingProcs(&paragraph, paragraphDefaults);
    EXPECT_EQ(paragraph.tabPosition, paragraphDefaults.tabPosition);
    EXPECT_EQ(paragraph.namedChanged, paragraphDefaults.namedChanged);
}

}  // namespace
}  // namespace TextEngine::Testing
