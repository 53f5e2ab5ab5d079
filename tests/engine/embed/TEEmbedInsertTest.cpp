// Embedded objects in a document: insertion at the caret as the two units "[]", sharing of
// identical objects, the queries, and the release of an object when its units go.

#include "engine/embed/TEEmbedInsert.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertStream.h"
#include "engine/edit/TEInsertStyled.h"
#include "engine/edit/TEUndo.h"
#include "engine/embed/TEEdgeList.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedQueries.h"
#include "engine/embed/TEEmbedStyle.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TEEditFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// These three are filled by CountingProc, which as a plain function cannot reach the fixture, and
// are reset by SetUp. They cover only objects inserted with that callback; an object inserted with
// a null callback leaves no trace here.
std::int64_t gDisposed = 0;
std::int64_t gPointed = 0;
std::vector<Rect> gDrawn;
constexpr Rect kPage{0, 0, 100, 200};

// Counts data disposals and does the rest as the engine does.
std::int64_t CountingProc(Document* doc, MemoryRef object, std::int64_t type, std::int64_t verb,
                          std::int64_t userValue, void* argument, void* extra) {
    if (verb == kEmbedVerbDisposeData) ++gDisposed;
    if (verb == kEmbedVerbPointInside) ++gPointed;
    // The draw verb brings its rectangle as the argument. It is stored as a copy, so it can be
    // examined after drawing has ended.
    if (verb == kEmbedVerbDraw) gDrawn.push_back(*static_cast<const Rect*>(argument));
    return DefaultEmbedProc(doc, object, type, verb, userValue, argument, extra);
}

// Insert places an object as the tests mostly need it, at the caret and with the counting
// callback. StyleAtOffset then shows what the document holds, since an object is found through the
// style of its units.
class EmbedInsertTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        gDisposed = 0;
        gPointed = 0;
        gDrawn.clear();
    }

    // A page 200 wide for the text to be laid out and drawn in.
    void WidePage() {
        SetShapeRect(Doc()->pageArea, &kPage);
        SetShapeRect(Doc()->visibleArea, &kPage);
    }

    // Draws the whole text (no painter: only the procedures run).
    void DrawAll() {
        // Drawing runs without a painter, so the external drawing attribute is set for just this
        // one call and cleared again afterwards. The clip belongs to this method and is disposed
        // of once drawing returns.
        CheckSystemDirection(Doc());
        Doc()->attributes2 |= kAttr2ExternalDrawing;
        Shape clip = NewShape(Memory(), &kPage);
        DrawText(Doc(), nullptr, 0, -1, clip, nullptr, kDrawLineByLine, false);
        DisposeShape(clip);
        Doc()->attributes2 &= ~kAttr2ExternalDrawing;
    }

    // The data is the four letters without their terminator. The object starts without a use, so a
    // count of 1 seen later comes from its insertion.
    MemoryRef NewNote(std::int64_t refCon, std::uint64_t flags = 0) {
        static const char kBytes[] = "note";
        return NewEmbedObject(Memory(), kEmbedBytes, kBytes, 4, flags, 0, refCon, StartUse::kNo);
    }

    // Returns a copy of the record. Changing it does not touch the style table, which lets tests
    // alter a slot and pass the copy on as a new style.
    StyleRecord StyleAtOffset(std::int64_t offset) {
        StyleRecord style;
        GetRecord(Doc()->styles, StyleOf(offset), &style);
        return style;
    }

    void Insert(MemoryRef object, std::int64_t caret) {
        SetCaretOffset(DocRef(), caret);
        // The offset -1 stands for the caret, which is why the caret is set first. The 9 is the
        // user value that the query test reads back from the style.
        InsertEmbedObject(DocRef(), object, -1, 0, &CountingProc, 9, 0);
    }
};

// Both units share one style record, which is why the object counts a single use and not two. A
// charUnitsMinusOne of 1 marks the two units as one character.
TEST_F(EmbedInsertTest, AnObjectTakesTwoUnitsAndTheCaretEndsAfterThem) {
    Put(u"ab");
    MemoryRef object = NewNote(42);
    Insert(object, 1);
    EXPECT_EQ(Text(), u"a[]b");
    EXPECT_EQ(Caret(), 3);
    EXPECT_EQ(StyleAtOffset(1).embedRef, object);
    EXPECT_EQ(StyleAtOffset(2).embedRef, object);
    EXPECT_EQ(StyleAtOffset(2).charUnitsMinusOne, 1);
    EXPECT_EQ(StyleAtOffset(3).embedRef, nullptr);
    EXPECT_EQ(StyleAtOffset(0).embedRef, nullptr);
    EmbedObject record;
    GetRecord(object, 0, &record);
    EXPECT_EQ(record.useCount, 1);
    ExpectRunsConsistent();
}

// The caret still stands where the insertion left it, directly behind the object, and the text
// typed there must take neither the object nor its two-unit character.
TEST_F(EmbedInsertTest, TextTypedAfterAnObjectHasAPlainStyle) {
    Put(u"ab");
    Insert(NewNote(1), 2);
    Put(u"cd");
    EXPECT_EQ(Text(), u"ab[]cd");
    EXPECT_EQ(StyleAtOffset(4).embedRef, nullptr);
    EXPECT_EQ(StyleAtOffset(4).charUnitsMinusOne, 0);
}

// In "a[]bc[]d" the objects hold units 1 to 2 and 5 to 6. Numbering starts at 1, so asking for the
// third answers null.
TEST_F(EmbedInsertTest, QueriesFindObjectsByRefConIdPositionAndCount) {
    Put(u"abcd");
    MemoryRef first = NewNote(10);
    MemoryRef second = NewNote(20);
    Insert(first, 1);
    Insert(second, 5);
    ASSERT_EQ(Text(), u"a[]bc[]d");
    const OffsetRange all{0, Doc()->textLength};
    EXPECT_EQ(CountEmbeds(DocRef(), &all), 2);
    EXPECT_EQ(FindEmbedByRefCon(DocRef(), 20), second);
    EXPECT_EQ(FindEmbedByRefCon(DocRef(), 30), nullptr);
    std::int64_t offset = -1;
    StyleRecord style;
    EXPECT_EQ(GetNthEmbed(DocRef(), &all, 2, &offset, &style), second);
    EXPECT_EQ(offset, 5);
    EXPECT_EQ(GetEmbedIndex(DocRef(), &style), 2);
    EXPECT_EQ(FindEmbedById(DocRef(), StyleEmbedInstanceId(style)), second);
    EXPECT_EQ(StyleEmbedUserValue(style), 9);
    // A search starting on an object's second unit still finds that object and moves the offset
    // back to its start, from 2 to 1. When nothing follows, as from 7, the offset ends at the text
    // length.
    offset = 2;
    EXPECT_EQ(FindNextEmbed(DocRef(), &offset, 0, 0), first);
    EXPECT_EQ(offset, 1);
    offset = 4;
    EXPECT_EQ(FindNextEmbed(DocRef(), &offset, 0, 0), second);
    offset = 7;
    EXPECT_EQ(FindNextEmbed(DocRef(), &offset, 0, 0), nullptr);
    EXPECT_EQ(offset, Doc()->textLength);
    EXPECT_EQ(GetNthEmbed(DocRef(), &all, 3, nullptr, nullptr), nullptr);
}

// Every range of "a[]bc[]d" against the objects it reaches: a range reaches an object whose
// units it overlaps, an empty range one whose units hold its offset.
TEST_F(EmbedInsertTest, RangeQueriesReachTheObjectsOverlappingTheRangeWhereverItStarts) {
    Put(u"abcd");
    Insert(NewNote(10), 1);
    Insert(NewNote(20), 5);
    ASSERT_EQ(Text(), u"a[]bc[]d");
    const std::int64_t starts[] = {1, 5};
    for (std::int64_t start = 0; start <= Doc()->textLength; ++start) {
        for (std::int64_t end = start; end <= Doc()->textLength; ++end) {
            SCOPED_TRACE(std::to_string(start) + ".." + std::to_string(end));
            std::vector<std::int64_t> reached;
            for (const std::int64_t object : starts) {
                // Works out the expected answer independently of the queries. Taking at least
                // start + 1 as the end lets an empty range count as one unit: 2..2 reaches the
                // object at 1, since 1 < 3 and 3 > 2, while 3..3 does not, since 3 > 3 fails. The
                // range 0..1 stops just short of it, since 1 < 1 fails.
                if (object < std::max(end, start + 1) && object + 2 > start) reached.push_back(object);
            }
            const OffsetRange range{start, end};
            EXPECT_EQ(CountEmbeds(DocRef(), &range), static_cast<std::int64_t>(reached.size()));
            std::int64_t offset = -1;
            const MemoryRef first = GetNthEmbed(DocRef(), &range, 1, &offset, nullptr);
            EXPECT_EQ(first != nullptr, !reached.empty());
            // The offset has a defined expectation only if some object is reached; it must then be
            // the first one, even if the range starts on its second unit.
            if (!reached.empty()) {
                EXPECT_EQ(offset, reached.front());
            }
        }
    }
}

// The queries keep what they found of the style table between calls: each edit that brings an
// object in or takes it out is seen by the next query, whatever the one before answered.
TEST_F(EmbedInsertTest, QueriesAskedBeforeAndAfterEachEditSeeTheObjectsComeAndGo) {
    Put(u"abcd");
    const auto count = [this] {
        const OffsetRange all{0, Doc()->textLength};
        return CountEmbeds(DocRef(), &all);
    };
    // Asked before there is any object, so that an answer of none is what the next edit has to
    // overturn.
    EXPECT_EQ(count(), 0);
    const MemoryRef object = NewNote(10);
    Insert(object, 2);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(FindEmbedByRefCon(DocRef(), 10), object);
    SetSelection(DocRef(), 2, 4, 0, SelectionRedraw::kNo);
    MemoryRef undo = PrepareUndo(DocRef(), kUndoDelete, nullptr);
    ASSERT_NE(undo, nullptr);
    // Null ranges mean the selection, here units 2 to 4, which are the object. The undo record was
    // prepared beforehand and brings the object back below.
    DeleteRanges(DocRef(), nullptr, 0);
    ASSERT_EQ(Text(), u"abcd");
    EXPECT_EQ(count(), 0);
    MemoryRef redo = PerformUndo(DocRef(), undo, MakeRedo::kYes, 0);
    ASSERT_EQ(Text(), u"ab[]cd");
    EXPECT_EQ(count(), 1);
    Insert(NewNote(20), 0);
    EXPECT_EQ(count(), 2);
    // The redo record is separate from the undo record it came from, so both need disposing of.
    DisposeUndo(undo);
    DisposeUndo(redo);
}

// The second object is equal to the first and flagged as shared, so its units end up holding the
// first object. The test keeps no reference to the second one, as it is not the one the document
// uses.
TEST_F(EmbedInsertTest, IdenticalSharedObjectsKeepOneRecordWithTwoUses) {
    Put(u"ab");
    MemoryRef first = NewNote(5, kEmbedShared);
    Insert(first, 1);
    Insert(NewNote(5, kEmbedShared), 4);
    EXPECT_EQ(Text(), u"a[]b[]");
    EXPECT_EQ(StyleAtOffset(4).embedRef, first);
    EmbedObject record;
    GetRecord(first, 0, &record);
    EXPECT_EQ(record.useCount, 2);
}

TEST_F(EmbedInsertTest, SharedObjectsThatDifferInTheirLabelStayApart) {
    Put(u"ab");
    MemoryRef first = NewNote(5, kEmbedShared);
    MemoryRef second = NewNote(5, kEmbedShared);
    {
        EmbedLock record(second);
        record->emptyWidth = 1;
        // Unit 30 starts at byte 60, which a comparison of 44 bytes instead of 44 units would not
        // reach.
        record->Label()[30] = u'x';  // past the first 44 bytes, inside the 44 units
    }
    Insert(first, 1);
    Insert(second, 4);
    EXPECT_EQ(StyleAtOffset(4).embedRef, second);
    EmbedObject record;
    GetRecord(first, 0, &record);
    EXPECT_EQ(record.useCount, 1);
}

// No undo record is prepared here, so nothing else holds the object and its data goes once the
// units are deleted.
TEST_F(EmbedInsertTest, DeletingTheObjectsUnitsReleasesItsData) {
    Put(u"ab");
    Insert(NewNote(1), 1);
    const OffsetRange units{1, 3};
    DeleteRanges(DocRef(), &units, 0);
    // The insertion style becomes the style of the text the object stood in, so the object's
    // style is used no more.
    EXPECT_EQ(Text(), u"ab");
    EXPECT_EQ(gDisposed, 1);
    EXPECT_EQ(StyleAtOffset(1).embedRef, nullptr);
}

TEST_F(EmbedInsertTest, DisposingTheDocumentReleasesItsObjects) {
    Put(u"ab");
    Insert(NewNote(1), 1);
    Insert(NewNote(2), 4);
    // Called by hand because disposing of the document is what is being tested. SetUp must follow,
    // since the framework will call TearDown again, and it must come after the check because it
    // resets the count.
    TearDown();
    EXPECT_EQ(gDisposed, 2);
    SetUp();
}

// Whether the object is duplicated depends on both the reason and the flag: with the flag, reasons
// 5 and 6 duplicate it and 9 does not; without it, 5 does not either. A duplicate leaves one use
// on each object, while sharing raises the original to two. In every case the new style gets an
// instance id of its own.
TEST_F(EmbedInsertTest, AStyleCopiedIntoAnotherDocumentCountsAUseOrDuplicatesTheObject) {
    struct Case {
        std::int64_t reason;
        std::uint64_t flags;
        bool ownCopy;
    };
    const Case cases[] = {{5, kEmbedDuplicateOnCopy, true},
                          {6, kEmbedDuplicateOnCopy, true},
                          {9, kEmbedDuplicateOnCopy, false},
                          {5, 0, false}};
    for (const Case& c : cases) {
        // Each round inserts a new object at 0, so StyleAtOffset(0) is the style of the current
        // case and not of an earlier one.
        MemoryRef object = NewNote(1, c.flags);
        Insert(object, 0);
        StyleRecord style = StyleAtOffset(0);
        style.SetSlot(kSlotBold, 1);  // a record the table does not hold yet
        const std::int64_t index = AddStyle(DocRef(), nullptr, c.reason, &style);
        StyleRecord added;
        GetRecord(Doc()->styles, index, &added);
        EmbedObject record;
        GetRecord(object, 0, &record);
        EXPECT_EQ(added.embedRef != object, c.ownCopy) << c.reason;
        EXPECT_EQ(record.useCount, c.ownCopy ? 1 : 2) << c.reason;
        EXPECT_NE(StyleEmbedInstanceId(added), StyleEmbedInstanceId(StyleAtOffset(0))) << c.reason;
        if (c.ownCopy) {
            EmbedObject copy;
            GetRecord(added.embedRef, 0, &copy);
            EXPECT_EQ(copy.useCount, 1);
            // The duplicate has to own separate data with the same content; two records pointing
            // at one block would fail here.
            ASSERT_NE(copy.data, record.data);
            EXPECT_TRUE(EqualMemory(copy.data, record.data));
        }
    }
}

TEST_F(EmbedInsertTest, TheObjectsCharacterMeasuresItsWidthAndInsetsOverItsTwoUnits) {
    const Rect bounds{0, 0, 12, 30};
    // The value -2 * 0x10000 is -2 with sixteen fraction bits and puts 2 of the object's 12 units
    // of height below the baseline. With an inset of 1 on each side the ascent is 12 - 2 + 1 = 11,
    // and ascent, descent and leading together make 14.
    MemoryRef object = NewEmbedObject(Memory(), kEmbedRect, &bounds, 1, 0, -2 * 0x10000, 0, StartUse::kNo);
    Put(u"ab");
    Insert(object, 1);
    StyleRecord style = StyleAtOffset(1);
    EXPECT_EQ(style.ascent, 12 - 2 + 1);
    EXPECT_EQ(style.descent, 2 + 1 - style.leading);
    RunWalker walker;
    // The measuring procedure takes the object from the walker's style, so a walker with nothing
    // else set is enough for the call.
    walker.style = &style;
    float positions[3] = {5.0f, 0.0f, 0.0f};
    EXPECT_EQ(style.procs.measure(Doc(), &walker, u"[]", 2, 0, positions, nullptr, 0, 1, 0, 0), 2);
    // The width is 30 plus an inset of 1 on either side, 32 in all, shared equally by the two
    // units. Positions accumulate from the starting 5, giving 21 and 37.
    EXPECT_FLOAT_EQ(positions[1], 5.0f + 16.0f);
    EXPECT_FLOAT_EQ(positions[2], 5.0f + 32.0f);
}

// Calls the default procedure directly, with an object that is in no document. The test therefore
// holds the object's one use itself and disposes of it at the end.
TEST_F(EmbedInsertTest, TheDefaultDrawingRecordsTheOutlineAndTheFrameWhileEdgesAreRecorded) {
    const Rect bounds{0, 0, 10, 20};
    MemoryRef object = NewEmbedObject(Memory(), kEmbedRect, &bounds, 1, 0, 0, 0, StartUse::kYes);
    SetEmbedFrame(object, kFrameBox, 0, nullptr, 1);
    BeginEdgeRecording(Memory(), bounds, &Doc()->port);
    Rect rect{0, 0, 10, 20};
    DefaultEmbedProc(Doc(), object, kEmbedRect, kEmbedVerbDraw, 0, &rect, nullptr);
    MemoryRef edges = TakeEdgeList(&Doc()->port);
    // Sixteen points are eight edges. Point 8 is the first one of the frame, and a frame of width
    // 1 around a box at 0, 0 starts at -1, -1, outside the object.
    EXPECT_EQ(GetRegionHeader(edges).pointCount, 16);  // the outline's four sides, then the frame's
    EXPECT_EQ(GetRegionPoint(edges, 8), (Point{-1, -1}));
    DisposeMemory(edges);
    DisposeEmbedObject(object);
}

TEST_F(EmbedInsertTest, AClickInsideTheObjectSelectsItsTwoUnits) {
    Put(u"ab");
    const Rect bounds{0, 0, 8, 20};
    Insert(NewEmbedObject(Memory(), kEmbedRect, &bounds, 1, 0, 0, 0, StartUse::kNo), 1);
    StyleRecord style = StyleAtOffset(1);
    Rect rect;
    GetEmbedRect(Doc(), style.embedRef, 1, &rect);
    const Point inside{rect.top, rect.left};
    const Point outside{rect.bottom + 50, rect.right + 50};
    // Three presses in turn: one off the object, one on it with 0x100 given, and one on it
    // without. The first two answer 0 and the caret is still at 3, where the insertion left it.
    // Only the last selects the units and answers the instance id, so it has to come last.
    EXPECT_EQ(EmbedStyleClick(Doc(), &style, ClickPhase::kDown, 0, outside, 1), 0);
    EXPECT_EQ(EmbedStyleClick(Doc(), &style, ClickPhase::kDown, 0x100, inside, 1), 0);
    EXPECT_EQ(Caret(), 3);
    EXPECT_EQ(EmbedStyleClick(Doc(), &style, ClickPhase::kDown, 0, inside, 1), StyleEmbedInstanceId(style));
    std::int64_t first = 0;
    std::int64_t last = 0;
    GetSelectionBounds(Doc(), &first, &last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
}

// The callback is told only of a hit: the count goes to 1 for the point inside and stays there for
// the point 8 to the left of the object.
TEST_F(EmbedInsertTest, APointInsideTheObjectFindsItAndTellsItsCallback) {
    Put(u"ab");
    const Rect bounds{0, 0, 8, 20};
    MemoryRef object = NewEmbedObject(Memory(), kEmbedRect, &bounds, 1, 0, 0, 0, StartUse::kNo);
    Insert(object, 1);
    Rect rect;
    GetEmbedRect(Doc(), object, 1, &rect);
    std::int64_t offset = -1;
    const Point inside{rect.top + 2, rect.left + 5};
    EXPECT_EQ(EmbedAtPoint(DocRef(), &inside, &offset, nullptr, EmbedNotify::kYes), object);
    EXPECT_EQ(offset, 1);
    EXPECT_EQ(gPointed, 1);
    const Point before{rect.top + 2, rect.left - 8};
    EXPECT_EQ(EmbedAtPoint(DocRef(), &before, nullptr, nullptr, EmbedNotify::kYes), nullptr);
    EXPECT_EQ(gPointed, 1);
    Rect infoRect;
    EXPECT_EQ(GetEmbedInfo(DocRef(), 1, nullptr, &infoRect, nullptr, nullptr), -1);  // a caret after it
    const OffsetRange all{0, Doc()->textLength};
    EXPECT_EQ(GetEmbedInfo(DocRef(), 1, &all, &infoRect, nullptr, nullptr), 1);
    EXPECT_EQ(infoRect, rect);
}

// The callback draws once for the object, although it takes two units. Only the size of the
// rectangle is compared with GetEmbedRect, not its position.
TEST_F(EmbedInsertTest, DrawingTheTextHasTheCallbackDrawTheObjectInItsRectangle) {
    WidePage();
    Put(u"ab");
    const Rect bounds{0, 0, 8, 20};
    MemoryRef object = NewEmbedObject(Memory(), kEmbedRect, &bounds, 1, 0, 0, 0, StartUse::kNo);
    Insert(object, 1);
    Rect expected;
    GetEmbedRect(Doc(), object, 1, &expected);
    DrawAll();
    ASSERT_EQ(gDrawn.size(), 1u);
    EXPECT_EQ(gDrawn[0].right - gDrawn[0].left, expected.right - expected.left);
    EXPECT_EQ(gDrawn[0].bottom - gDrawn[0].top, expected.bottom - expected.top);
}

// Regression: a text-like object's labels were placed from the measured positions, which the
// drawing pass does not hand to a style's draw procedure.
TEST_F(EmbedInsertTest, ATextLikeObjectDrawsItsLabelWithoutTheCallback) {
    WidePage();
    Put(u"ab");
    MemoryRef object = NewEmbedObject(Memory(), kEmbedLabelText, nullptr, 0, 0, 0, 0, StartUse::kNo);
    const char16_t label[] = u"Unkn";
    {
        EmbedLock record(object);
        record->emptyWidth = 12;
        // The size of the array includes the terminating zero, so ten bytes are copied and the
        // label ends after its four letters.
        std::memcpy(record->Label(), label, sizeof(label));
    }
    Insert(object, 1);
    DrawAll();
    // The object was inserted with the counting callback, so an empty list shows that the label
    // was drawn without a draw verb being sent.
    EXPECT_TRUE(gDrawn.empty());
}

// The point is the object's own top left corner, so the answer 0 comes from the kind of object and
// not from a miss. The caret stays at 3.
TEST_F(EmbedInsertTest, ApplicationObjectsLeaveTheClickToTheText) {
    Put(u"ab");
    Insert(NewNote(1), 1);
    StyleRecord style = StyleAtOffset(1);
    Rect rect;
    GetEmbedRect(Doc(), style.embedRef, 1, &rect);
    EXPECT_EQ(EmbedStyleClick(Doc(), &style, ClickPhase::kDown, 0, Point{rect.top, rect.left}, 1), 0);
    EXPECT_EQ(Caret(), 3);
}

// The style is an altered copy of the text's own. Bold must reach the object's units without
// changing the record that the text before it still uses.
TEST_F(EmbedInsertTest, AnObjectInsertedWithAStyleCarriesThatStyle) {
    Put(u"ab");
    StyleRecord bold = StyleAtOffset(0);
    bold.SetSlot(kSlotBold, 1);
    MemoryRef object = NewNote(3);
    SetCaretOffset(DocRef(), 2);
    InsertEmbeddedObject(DocRef(), object, 0, nullptr, 0, nullptr, &bold, 0);
    EXPECT_EQ(Text(), u"ab[]");
    EXPECT_EQ(StyleAtOffset(2).embedRef, object);
    EXPECT_EQ(StyleAtOffset(2).Slot(kSlotBold), 1);
    EXPECT_EQ(StyleAtOffset(0).Slot(kSlotBold), 0);
}

// The stream opens at offset 1 and gathers two letters, an object and another letter. The object
// therefore lands at 1 + 2 = 3, and its units are 3 and 4, with text on both sides that must not
// take its style.
TEST_F(EmbedInsertTest, AnObjectPouredIntoAStreamLandsAtItsPlaceWithItsStyleWhenTheStreamEnds) {
    Put(u"ab");
    StyleRecord bold = StyleAtOffset(0);
    bold.SetSlot(kSlotBold, 1);
    MemoryRef object = NewNote(3);
    BeginInsertStream(DocRef(), 1);
    InsertStyledText(DocRef(), u"xy", 2, nullptr, nullptr, nullptr, 0);
    InsertEmbeddedObject(DocRef(), object, 0, &CountingProc, 0, nullptr, &bold, 0);
    InsertStyledText(DocRef(), u"z", 1, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(Text(), u"ab") << "nothing lands before the stream ends";
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    ASSERT_EQ(Text(), u"axy[]zb");
    for (const std::int64_t unit : {3, 4}) {
        const StyleRecord style = StyleAtOffset(unit);
        EXPECT_EQ(style.embedRef, object) << unit;
        EXPECT_EQ(style.Slot(kSlotBold), 1) << unit;
        EXPECT_EQ(style.charUnitsMinusOne, 1) << unit;
        EXPECT_EQ(StyleEmbedCallback(style), &CountingProc) << unit;
    }
    for (const std::int64_t unit : {2, 5, 6}) EXPECT_EQ(StyleAtOffset(unit).embedRef, nullptr) << unit;
    EmbedObject record;
    GetRecord(object, 0, &record);
    // Passing through the stream must leave exactly one use. A use still held by the stream would
    // show as 2 here and would later keep the object from being released.
    EXPECT_EQ(record.useCount, 1);
    const OffsetRange all{0, Doc()->textLength};
    EXPECT_EQ(CountEmbeds(DocRef(), &all), 1);
    ExpectRunsConsistent();
    const OffsetRange units{3, 5};
    DeleteRanges(DocRef(), &units, 0);
    // The disposal count is read only after the insertion style is renewed and the runs are
    // compacted, so the release is expected by then and not from DeleteRanges alone.
    UpdateInsertionStyle(DocRef());
    CompactRuns(DocRef(), kStyleRunList);
    EXPECT_EQ(Text(), u"axyzb");
    EXPECT_EQ(gDisposed, 1) << "deleting its units released the object";
}

// Nothing follows the object in the stream, so the next unit is the document's own b, which must
// keep its plain style. The caret ends at 1 + 2 = 3.
TEST_F(EmbedInsertTest, AnObjectEndingAStreamLeavesTheTextAfterItInItsOwnStyle) {
    Put(u"ab");
    MemoryRef object = NewNote(4);
    BeginInsertStream(DocRef(), 1);
    InsertEmbeddedObject(DocRef(), object, 0, nullptr, 0, nullptr, nullptr, 0);
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    ASSERT_EQ(Text(), u"a[]b");
    EXPECT_EQ(StyleAtOffset(1).embedRef, object);
    EXPECT_EQ(StyleAtOffset(2).embedRef, object);
    EXPECT_EQ(StyleAtOffset(3).embedRef, nullptr);
    EXPECT_EQ(Caret(), 3);
    ExpectRunsConsistent();
}

// No brackets are inserted here: the three units from 1 up to 4 become the object's character, so
// charUnitsMinusOne is 3 - 1 = 2. Unit 4 lies outside the range and stays plain.
TEST_F(EmbedInsertTest, ARangeGivenAnObjectFormsOneObjectCharacter) {
    Put(u"abcde");
    MemoryRef object = NewNote(3);
    const OffsetRange range{1, 4};
    SetEmbedOverRange(DocRef(), object, &range, 0, nullptr, 0, 0);
    const StyleRecord style = StyleAtOffset(2);
    EXPECT_EQ(style.embedRef, object);
    EXPECT_EQ(style.charUnitsMinusOne, 2);
    EXPECT_NE(style.classFlags & kEmbedClassKeepCharInfo, 0);
    EXPECT_EQ(StyleAtOffset(4).embedRef, nullptr);
    EXPECT_EQ(CountEmbeds(DocRef(), &range), 1);
}

// The rectangle gives a height of 30 and a width of 40. With a descent of 6 the style's ascent is
// 30 - 6 = 24, so the object's record and the style it is drawn with have to change together.
TEST_F(EmbedInsertTest, ANewSizeReachesTheObjectAndTheMetricsOfItsStyle) {
    Put(u"ab");
    const Rect bounds{0, 0, 8, 20};
    MemoryRef object = NewEmbedObject(Memory(), kEmbedRect, &bounds, 1, 0, 0, 0, StartUse::kNo);
    Insert(object, 1);
    const OffsetRange all{0, Doc()->textLength};
    const Rect larger{0, 0, 30, 40};
    const std::int64_t descent = 6;
    SetEmbedSize(DocRef(), 1, &all, &larger, &descent, 0);
    EmbedObject record;
    GetRecord(object, 0, &record);
    EXPECT_EQ(record.width, 40);
    EXPECT_EQ(record.height, 30);
    EXPECT_EQ(record.descent, 6);
    EXPECT_EQ(StyleAtOffset(1).ascent, 24);
    EXPECT_EQ(StyleAtOffset(1).descent, 6);
}

// Inserted text never takes an object's style: wherever it goes in next to or over an object it
// takes the style of the text around the object, and the object stays the only one.
class EmbedNeighbourTextTest : public EmbedInsertTest {
protected:
    std::int64_t ObjectsInText() {
        // Built anew on each call because the text length changes with every edit between the
        // counts.
        const OffsetRange all{0, Doc()->textLength};
        return CountEmbeds(DocRef(), &all);
    }

    // Covers the offsets from from up to but not including to. The unit count is checked along
    // with the object, because text left with an object's count would still be treated as part of
    // a longer character.
    void ExpectPlain(std::int64_t from, std::int64_t to) {
        for (std::int64_t offset = from; offset < to; ++offset) {
            EXPECT_EQ(StyleAtOffset(offset).embedRef, nullptr) << "offset " << offset;
            EXPECT_EQ(StyleAtOffset(offset).charUnitsMinusOne, 0) << "offset " << offset;
        }
    }
};

TEST_F(EmbedNeighbourTextTest, TextTypedAfterAnObjectTheCaretCameBackToHasTheTextsStyle) {
    Put(u"ab");
    Insert(NewNote(1), 2);
    // Moving the caret away and back means the typing style is found again from the text around
    // it, not left over from the insertion.
    SetCaretOffset(DocRef(), 0);
    SetCaretOffset(DocRef(), 4);
    Type(u"cd");
    EXPECT_EQ(Text(), u"ab[]cd");
    ExpectPlain(4, 6);
    EXPECT_EQ(StyleOf(4), StyleOf(0));
    EXPECT_EQ(ObjectsInText(), 1);
    ExpectRunsConsistent();
}

TEST_F(EmbedNeighbourTextTest, TextTypedBeforeAnObjectStartingTheTextHasTheTextsStyle) {
    Put(u"ab");
    Insert(NewNote(1), 0);
    SetCaretOffset(DocRef(), 0);
    Type(u"x");
    EXPECT_EQ(Text(), u"x[]ab");
    ExpectPlain(0, 1);
    // Nothing stands before the object, so the style has to come from beyond it: the first letter
    // of the old text is now at 3.
    EXPECT_EQ(StyleOf(0), StyleOf(3));
    EXPECT_EQ(ObjectsInText(), 1);
    ExpectRunsConsistent();
}

// The selection covers exactly the object, so no unit of it is left, and the typed letter must
// share the style of the letter before it.
TEST_F(EmbedNeighbourTextTest, TextTypedOverASelectedObjectReplacesIt) {
    Put(u"ab");
    Insert(NewNote(1), 1);
    SetSelection(DocRef(), 1, 3, 0, SelectionRedraw::kNo);
    Type(u"x");
    EXPECT_EQ(Text(), u"axb");
    ExpectPlain(0, 3);
    EXPECT_EQ(StyleOf(1), StyleOf(0));
    EXPECT_EQ(ObjectsInText(), 0);
    ExpectRunsConsistent();
}

// No text remains whose style could be taken, and the text deleted began with the object. The new
// text contains a return, so the check covers both paragraphs and the break between them.
TEST_F(EmbedNeighbourTextTest, TextPutAfterDeletingAllThatBeganWithAnObjectIsPlain) {
    Put(u"ab");
    Insert(NewNote(1), 0);
    const OffsetRange all{0, Doc()->textLength};
    DeleteRanges(DocRef(), &all, 0);
    Put(u"x\ry");
    EXPECT_EQ(Text(), u"x\ry");
    ExpectPlain(0, 3);
    EXPECT_EQ(ObjectsInText(), 0);
    ExpectRunsConsistent();
}

TEST_F(EmbedNeighbourTextTest, TextPutAwayFromTheCaretNextToAnObjectIsPlain) {
    Put(u"ab");
    Insert(NewNote(1), 0);
    SetCaretOffset(DocRef(), 4);
    // Both texts go in by explicit offset while the caret was set at the end. The first lands
    // before the object and moves it to 1, so offset 3 is then directly behind it.
    Put(u"x", 0);
    Put(u"y", 3);
    EXPECT_EQ(Text(), u"x[]yab");
    ExpectPlain(0, 1);
    ExpectPlain(3, 6);
    EXPECT_EQ(ObjectsInText(), 1);
    ExpectRunsConsistent();
}

TEST_F(EmbedNeighbourTextTest, AnUndoneDeletionBringsTheObjectBackAndTextTypedAfterItIsPlain) {
    Put(u"ab");
    MemoryRef object = NewNote(1);
    Insert(object, 1);
    SetSelection(DocRef(), 1, 3, 0, SelectionRedraw::kNo);
    MemoryRef undo = PrepareUndo(DocRef(), kUndoDelete, nullptr);
    ASSERT_NE(undo, nullptr);
    DeleteRanges(DocRef(), nullptr, 0);
    ASSERT_EQ(Text(), u"ab");
    MemoryRef redo = PerformUndo(DocRef(), undo, MakeRedo::kYes, 0);
    EXPECT_EQ(Text(), u"a[]b");
    // Checks that both units hold one and the same object, without requiring it to be the object
    // first inserted.
    EXPECT_NE(StyleAtOffset(1).embedRef, nullptr);
    EXPECT_EQ(StyleAtOffset(1).embedRef, StyleAtOffset(2).embedRef);
    EXPECT_EQ(ObjectsInText(), 1);
    SetCaretOffset(DocRef(), 3);
    Type(u"x");
    EXPECT_EQ(Text(), u"a[]xb");
    // Covers the typed letter at 3 and the old b behind it at 4.
    ExpectPlain(3, 5);
    EXPECT_EQ(ObjectsInText(), 1);
    ExpectRunsConsistent();
    DisposeUndo(undo);
    DisposeUndo(redo);
}

// The second object goes in directly behind the first, with no text between them, so only their
// styles keep the two characters apart.
TEST_F(EmbedNeighbourTextTest, AnObjectInsertedNextToAnotherIsAnObjectOfItsOwn) {
    Put(u"ab");
    Insert(NewNote(1), 1);
    Insert(NewNote(2), 3);
    EXPECT_EQ(Text(), u"a[][]b");
    EXPECT_EQ(ObjectsInText(), 2);
    EXPECT_NE(StyleAtOffset(3).embedRef, nullptr);
    EXPECT_NE(StyleAtOffset(3).embedRef, StyleAtOffset(1).embedRef);
    ExpectRunsConsistent();
}

}  // namespace
}  // namespace TextEngine::Testing
