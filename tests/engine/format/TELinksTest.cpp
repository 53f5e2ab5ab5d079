// Hypertext links: adding, changing and removing sources and targets, their names, states and
// default styles, the lookups, and keeping them in step with edits.

#include "engine/format/TELinks.h"

#include "engine/document/TEDocument.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/format/TENamedStyles.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/TETextBlock.h"
#include "tests/engine/support/TEEditFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// A link's half-open range: {2, 5} holds offsets 2, 3 and 4. Comparing whole vectors of these
// checks order, count and end marker together.
struct Bounds {
    std::int64_t start;
    std::int64_t end;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints readable offsets in failure
// messages; it has to stay in the same namespace as Bounds.
void PrintTo(const Bounds& b, std::ostream* out) {
    *out << "{" << b.start << ", " << b.end << "}";
}

struct ProcCall {
    std::int64_t verb;
    std::int64_t start;
    std::u16string name;
};

// A link procedure is a plain function pointer and cannot capture the fixture, so its calls are
// gathered in a static list. SetUp clears it, as it would otherwise carry calls over from an
// earlier test.
std::vector<ProcCall>& ProcCalls() {
    static std::vector<ProcCall> calls;
    return calls;
}

// The name is copied into a string, so the recorded call does not depend on the caller's buffer
// after the return.
void RecordProc(Document*, LinkRecord*, std::int64_t verb, std::int64_t start, const char16_t* name) {
    ProcCalls().push_back({verb, start, name});
}

class LinksTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        ProcCalls().clear();
    }
    // Reads the raw records in stored order, end marker included. An expected list therefore has
    // one entry more than there are links, such as {12, 12} after the links of a ten-unit text.
    std::vector<Bounds> List(LinkList list) {
        MemoryRef links = list == LinkList::kSources ? Doc()->linkSources : Doc()->linkTargets;
        std::vector<Bounds> bounds;
        for (std::int64_t i = 0; i < GetRecordCount(links); ++i) {
            LinkRecord link;
            GetRecord(links, i, &link);
            bounds.push_back({link.start, link.end});
        }
        return bounds;
    }
    std::vector<Bounds> Sources() { return List(LinkList::kSources); }
    // Zero for all three styles asks for the default ones, and a null procedure for the default
    // procedure. Tests that care about style ids call AddLinkSource themselves.
    void AddSource(OffsetRange range, const std::u16string& name, LinkProc proc = nullptr) {
        AddLinkSource(DocRef(), &range, name.c_str(), nullptr, proc, 0, 0, 0, LinkRedraw::kNo);
    }
    // Fails the test when no source holds the offset, but still returns a default record, because
    // a function with a result cannot use a fatal assertion.
    LinkRecord SourceAt(std::int64_t offset) {
        LinkRecord link;
        EXPECT_TRUE(GetLinkSource(DocRef(), offset, LinkSearch::kHolding, &link)) << offset;
        return link;
    }
    std::u16string NameAt(std::int64_t offset, std::int64_t capacity = 200) {
        // Filled with '#' so that units the call leaves unwritten show up in the comparison. The
        // capacity must be at least 1 to leave room for the terminator.
        std::vector<char16_t> buffer(static_cast<std::size_t>(capacity), u'#');
        EXPECT_TRUE(GetLinkSourceName(DocRef(), offset, buffer.data(), capacity));
        return buffer.data();
    }
    // Drawings in mode 5 since the hooks were spied on.
    std::int64_t LineByLineDrawings() {
        return std::count(Spy().drawnModes.begin(), Spy().drawnModes.end(), 5);
    }
    StyleRecord Named(std::int16_t id) {
        StyleRecord style;
        EXPECT_TRUE(GetNamedStyle(DocRef(), id, &style)) << id;
        return style;
    }
};

TEST_F(LinksTest, ANewDocumentHoldsOnlyTheEndMarkers) {
    // The marker sits two past the text length: {2, 2} for an empty text, {12, 12} after ten units
    // are typed. Both lists have their own.
    EXPECT_EQ(Sources(), (std::vector<Bounds>{{2, 2}}));
    EXPECT_EQ(List(LinkList::kTargets), (std::vector<Bounds>{{2, 2}}));
    Type(u"0123456789");
    EXPECT_EQ(Sources(), (std::vector<Bounds>{{12, 12}}));
}

TEST_F(LinksTest, DefaultSourceStylesAreUnderlinedNamedStylesInThreeColours) {
    Put(u"see http://a here");
    AddSource({4, 12}, u"http://a");
    const LinkRecord link = SourceAt(5);
    const Color expected[] = {{0, 0, 0xE000, 0}, {0xE000, 0, 0, 0}, {0x80, 0x80, 0x80, 0}};
    for (int state = 0; state < 3; ++state) {
        const StyleRecord style = Named(link.stateStyles[state]);
        EXPECT_EQ(style.textColor, expected[state]) << state;
        // Style slots hold -1 for on and 0 for off.
        EXPECT_EQ(style.Slot(kSlotUnderline), -1) << state;
        EXPECT_EQ(style.Slot(kSlotBold), 0) << state;
    }
    // A new source starts in state 0, so its current style is the first of the three.
    EXPECT_EQ(link.currentStyle, link.stateStyles[0]);
    EXPECT_EQ(link.proc, &DefaultLinkSourceProc);
}

TEST_F(LinksTest, DefaultTargetStyleHasAYellowBackground) {
    Put(u"target text");
    const OffsetRange range{0, 6};
    AddLinkTarget(DocRef(), &range, u"t", nullptr, 0, LinkRedraw::kNo);
    LinkRecord link;
    ASSERT_TRUE(GetLinkTarget(DocRef(), 2, LinkSearch::kHolding, &link));
    const StyleRecord style = Named(link.stateStyles[0]);
    EXPECT_EQ(style.backColor, (Color{0xFFFF, 0xFFFF, 0, 0}));
    EXPECT_EQ(style.Slot(kSlotUnderline), 0);
    // Unlike a source, a new target does not start out showing its style: the style exists in
    // stateStyles[0], but the current style stays 0.
    EXPECT_EQ(link.currentStyle, 0);
}

TEST_F(LinksTest, GivenStylesAreKept) {
    Put(u"0123456789");
    // Counted before the link is added, to show that ids given by the caller are stored as they
    // are and no default styles are created beside them.
    const std::int64_t named = CountNamedStyles(DocRef());
    const OffsetRange range{2, 5};
    AddLinkSource(DocRef(), &range, u"n", nullptr, nullptr, 7, 8, 9, LinkRedraw::kNo);
    const LinkRecord link = SourceAt(3);
    EXPECT_EQ(link.stateStyles[0], 7);
    EXPECT_EQ(link.stateStyles[1], 8);
    EXPECT_EQ(link.stateStyles[2], 9);
    EXPECT_EQ(CountNamedStyles(DocRef()), named);
}

TEST_F(LinksTest, NamesBelowSixtyFourUnitsAreInlineAndLongerOnesInAReference) {
    Put(u"0123456789");
    // The two lengths on either side of the limit: 63 units still fit in the record, 64 do not.
    // Reading a name back must give the same result for both kinds of storage.
    const std::u16string short63(63, u's');
    const std::u16string long64(64, u'l');
    AddSource({0, 4}, short63);
    AddSource({5, 9}, long64);
    EXPECT_EQ(SourceAt(1).nameRef, nullptr);
    EXPECT_NE(SourceAt(6).nameRef, nullptr);
    EXPECT_EQ(NameAt(1), short63);
    EXPECT_EQ(NameAt(6), long64);
}

TEST_F(LinksTest, GetLinkNameCutsToTheCapacity) {
    Put(u"0123456789");
    AddSource({0, 4}, u"abcdefgh");
    // The capacity includes the terminator: 5 leaves four units of the name, and 1 leaves room for
    // the terminator alone.
    EXPECT_EQ(NameAt(2, 5), u"abcd");
    EXPECT_EQ(NameAt(2, 1), u"");
    char16_t unused[4];
    // Offset 6 lies outside the link [0, 4), so there is no name to copy and the call reports
    // false.
    EXPECT_FALSE(GetLinkSourceName(DocRef(), 6, unused, 4));
}

TEST_F(LinksTest, TextGivenWithALinkIsInsertedAtItsStart) {
    Put(u"go  now");
    // An empty range marks an insertion point. The eight inserted units stretch the link to [3,
    // 11), and the text grows from 7 to 15 units, which puts the end marker at 17.
    const OffsetRange at{3, 3};
    AddLinkSource(DocRef(), &at, u"http://x", u"http://x", nullptr, 0, 0, 0, LinkRedraw::kNo);
    EXPECT_EQ(Text(), u"go http://x now");
    EXPECT_EQ(Sources(), (std::vector<Bounds>{{3, 11}, {17, 17}}));
}

TEST_F(LinksTest, LinksAreKeptInOffsetOrder) {
    Put(u"0123456789012345678901234567890");
    // Added out of order on purpose: each new link has to be placed among the existing ones, ahead
    // of the end marker.
    AddSource({20, 25}, u"c");
    AddSource({2, 5}, u"a");
    AddSource({10, 12}, u"b");
    EXPECT_EQ(Sources(), (std::vector<Bounds>{{2, 5}, {10, 12}, {20, 25}, {33, 33}}));
}

TEST_F(LinksTest, LookupsByOffset) {
    Put(u"0123456789");
    AddSource({3, 6}, u"a");
    struct Case {
        std::int64_t offset;
        LinkSearch search;
        bool found;
    };
    // The end offset 6 is not held by [3, 6). kNext accepts a link that starts later, so 1 finds
    // the one at 3, while from 6 just the end marker is left and that does not count as a link.
    const Case cases[] = {{3, LinkSearch::kHolding, true},  {5, LinkSearch::kHolding, true},
                          {6, LinkSearch::kHolding, false}, {1, LinkSearch::kHolding, false},
                          {1, LinkSearch::kNext, true},     {6, LinkSearch::kNext, false}};
    for (const Case& c : cases)
        EXPECT_EQ(GetLinkSource(DocRef(), c.offset, c.search, nullptr), c.found) << c.offset;
    EXPECT_TRUE(IsInLinkSource(DocRef(), 4));
    EXPECT_FALSE(IsInLinkSource(DocRef(), 6));
    EXPECT_FALSE(IsInLinkTarget(DocRef(), 4));
    SetCaretOffset(DocRef(), 4);
    // An offset of -1 stands for the caret, which was just placed inside the link.
    EXPECT_TRUE(IsInLinkSource(DocRef(), -1));
}

TEST_F(LinksTest, FindByName) {
    Put(u"0123456789012345678901234567890");
    AddSource({2, 5}, u"HELLO");
    AddSource({10, 12}, u"H\u00C9LLO");
    AddSource({20, 25}, u"hello");
    struct Case {
        const char16_t* sought;
        std::int64_t from;
        LinkNameMatch match;
        LinkNameCase nameCase;
        std::int64_t start;
    };
    // The search starts at the given offset, so "HELLO" sought from 3 passes over the link at 2. A
    // prefix match wants the whole sought text at the front of the name, which is why "HELLOS"
    // does not match the shorter "HELLO". With exact case "hel" skips both capital names and
    // reaches 20.
    const Case cases[] = {
        {u"HELLO", 0, LinkNameMatch::kWhole, LinkNameCase::kExact, 2},
        {u"HELLO", 3, LinkNameMatch::kWhole, LinkNameCase::kExact, -1},
        {u"hel", 0, LinkNameMatch::kPrefix, LinkNameCase::kIgnoreAsciiCase, 2},
        {u"hel", 0, LinkNameMatch::kWhole, LinkNameCase::kIgnoreAsciiCase, -1},
        {u"hel", 0, LinkNameMatch::kPrefix, LinkNameCase::kExact, 20},
        {u"hello", 3, LinkNameMatch::kWhole, LinkNameCase::kIgnoreAsciiCase, 20},
        // Only a to z are folded: the accented capital never matches its small letter.
        {u"h\u00E9llo", 0, LinkNameMatch::kWhole, LinkNameCase::kIgnoreAsciiCase, -1},
        {u"h\u00C9llo", 0, LinkNameMatch::kWhole, LinkNameCase::kIgnoreAsciiCase, 10},
        {u"HELLOS", 0, LinkNameMatch::kPrefix, LinkNameCase::kExact, -1},
    };
    for (const Case& c : cases) {
        // A value no link can have, so an end that was never written cannot look like a correct
        // one.
        std::int64_t end = -7;
        EXPECT_EQ(FindLinkSourceByName(DocRef(), c.from, &end, c.sought, c.match, c.nameCase), c.start)
            << "case " << (&c - cases);
        if (c.start == 2) {
            EXPECT_EQ(end, 5);
        }
    }
}

TEST_F(LinksTest, StatesShowTheirStyles) {
    Put(u"0123456789012345678901234567890");
    const OffsetRange a{2, 5};
    const OffsetRange b{10, 12};
    AddLinkSource(DocRef(), &a, u"a", nullptr, nullptr, 11, 12, 13, LinkRedraw::kNo);
    AddLinkSource(DocRef(), &b, u"b", nullptr, nullptr, 21, 22, 23, LinkRedraw::kNo);

    // Offset 3 picks the first link alone; state 2 selects its third style, 13, and the other link
    // stays on 21.
    SetLinkSourceState(DocRef(), 3, 2, LinkRedraw::kNo);
    EXPECT_EQ(SourceAt(3).currentStyle, 13);
    EXPECT_EQ(SourceAt(11).currentStyle, 21);

    SpyOnHooks();
    // An offset of -1 sets every source. Both links change style here, yet the drawing must happen
    // once, after the changes, rather than once for each link.
    SetLinkSourceState(DocRef(), -1, 1, LinkRedraw::kYes);
    EXPECT_EQ(SourceAt(3).currentStyle, 12);
    EXPECT_EQ(SourceAt(11).currentStyle, 22);
    EXPECT_EQ(LineByLineDrawings(), 1);  // redrawn once

    // Nothing changes, nothing is redrawn; states outside 0 to 2 are ignored.
    SetLinkSourceState(DocRef(), -1, 1, LinkRedraw::kYes);
    SetLinkSourceState(DocRef(), 3, 3, LinkRedraw::kYes);
    EXPECT_EQ(LineByLineDrawings(), 1);
    EXPECT_EQ(SourceAt(3).currentStyle, 12);
}

TEST_F(LinksTest, TheDefaultProcedureShowsTheClickedSourceInStateOne) {
    Put(u"0123456789012345678901234567890");
    const OffsetRange a{2, 5};
    const OffsetRange b{10, 12};
    AddLinkSource(DocRef(), &a, u"a", nullptr, nullptr, 11, 12, 13, LinkRedraw::kNo);
    AddLinkSource(DocRef(), &b, u"b", nullptr, nullptr, 21, 22, 23, LinkRedraw::kNo);
    // Puts the first link in state 1 beforehand, so the click has two things to do: return that
    // link to style 11 and move the clicked one to 22.
    SetLinkSourceState(DocRef(), 3, 1, LinkRedraw::kNo);
    LinkRecord clicked = SourceAt(11);
    // The procedure is given a copy of the record, so the checks below read the links back from
    // the document to see the change there.
    clicked.proc(Doc(), &clicked, kLinkClicked, clicked.start, u"b");
    EXPECT_EQ(SourceAt(3).currentStyle, 11);
    EXPECT_EQ(SourceAt(11).currentStyle, 22);
}

TEST_F(LinksTest, TellLinkCallsTheProcedureOfTheLinkHoldingTheOffset) {
    Put(u"0123456789");
    // Longer than the 63 units a record holds, so the procedure must receive a name that was
    // fetched from the reference.
    const std::u16string longName(66, u'q');
    AddSource({3, 6}, longName, &RecordProc);
    // Offset 7 lies past [3, 6): nothing is called and the result is false. The single recorded
    // call below confirms it.
    EXPECT_FALSE(TellLink(DocRef(), LinkList::kSources, 7, kLinkClicked));
    EXPECT_TRUE(TellLink(DocRef(), LinkList::kSources, 5, kLinkClickedModified));
    ASSERT_EQ(ProcCalls().size(), 1u);
    EXPECT_EQ(ProcCalls()[0].verb, kLinkClickedModified);
    EXPECT_EQ(ProcCalls()[0].start, 3);
    EXPECT_EQ(ProcCalls()[0].name, longName);
    // The same offset is held by a source, but the target list is searched on its own and has no
    // link there.
    EXPECT_FALSE(TellLink(DocRef(), LinkList::kTargets, 5, kLinkClicked));
}

TEST_F(LinksTest, ChangingALinkReplacesWhatIsGiven) {
    Put(u"see old here");
    const OffsetRange range{4, 7};
    AddLinkSource(DocRef(), &range, u"first", nullptr, nullptr, 1, 2, 3, LinkRedraw::kNo);
    // Null and zero mean "leave as it is": the range, style 1 and style 3 stay while name, text,
    // procedure and the middle style are replaced. The new text is five units instead of three, so
    // the link grows from [4, 7) to [4, 9).
    ChangeLinkSource(DocRef(), 5, nullptr, u"second", u"newer", &RecordProc, 0, 5, 0, LinkRedraw::kNo);
    EXPECT_EQ(Text(), u"see newer here");
    const LinkRecord link = SourceAt(4);
    EXPECT_EQ(link.start, 4);
    EXPECT_EQ(link.end, 9);
    EXPECT_EQ(NameAt(4), u"second");
    EXPECT_EQ(link.proc, &RecordProc);
    // The link is still in state 0, whose style was not given, so the style it shows does not
    // change.
    EXPECT_EQ(link.currentStyle, 1);
    EXPECT_EQ(link.stateStyles[1], 5);
    EXPECT_EQ(link.stateStyles[2], 3);
    // One link and the end marker: the change replaced the record and did not add a second one.
    EXPECT_EQ(Sources().size(), 2u);

    // A long name goes to a reference and back inline.
    const std::u16string longName(80, u'n');
    ChangeLinkSource(DocRef(), 4, nullptr, longName.c_str(), nullptr, nullptr, 0, 0, 0, LinkRedraw::kNo);
    EXPECT_EQ(NameAt(4), longName);
    // Moves the link without giving a name, so the name held by reference has to follow it to the
    // new range.
    const OffsetRange moved{0, 3};
    ChangeLinkSource(DocRef(), 4, &moved, nullptr, nullptr, nullptr, 0, 0, 0, LinkRedraw::kNo);
    EXPECT_EQ(NameAt(1), longName);
    EXPECT_FALSE(IsInLinkSource(DocRef(), 5));
}

TEST_F(LinksTest, RemovingALinkDoesNotTellItsProcedure) {
    Put(u"0123456789");
    // The 70-unit name makes this a link with a reference, so removal is tried on that kind of
    // storage too.
    AddSource({2, 5}, std::u16string(70, u'x'), &RecordProc);
    EXPECT_FALSE(RemoveLinkSource(DocRef(), 7, LinkRedraw::kNo));
    EXPECT_TRUE(RemoveLinkSource(DocRef(), 2, LinkRedraw::kNo));
    EXPECT_EQ(Sources(), (std::vector<Bounds>{{12, 12}}));
    // The procedure hears of a link whose text is deleted, not of one removed through this call
    // while its text stays.
    EXPECT_TRUE(ProcCalls().empty());
}

TEST_F(LinksTest, SetLinkProcsReachesEveryLink) {
    Put(u"0123456789");
    AddSource({2, 5}, u"a");
    const OffsetRange t{6, 8};
    AddLinkTarget(DocRef(), &t, u"t", nullptr, 0, LinkRedraw::kNo);
    // Sources and targets take separate procedures. The null given for targets leaves the target
    // with its default one.
    SetLinkProcs(DocRef(), &RecordProc, nullptr);
    EXPECT_EQ(SourceAt(3).proc, &RecordProc);
    LinkRecord target;
    ASSERT_TRUE(GetLinkTarget(DocRef(), 7, LinkSearch::kHolding, &target));
    EXPECT_EQ(target.proc, &DefaultLinkTargetProc);
}

TEST_F(LinksTest, EditsMoveLinks) {
    // A link over [10, 20) of a 30-unit text, after one edit at the offset.
    struct Case {
        const char* name;
        std::int64_t offset;
        std::int64_t delta;
        std::vector<Bounds> expected;
    };
    // Start and end move separately. Inserting 3 at 5 shifts all of [10, 20) to [13, 23),
    // inserting at 15 moves the end alone, and inserting at 20 moves neither. Deleting 5 units at
    // 8 takes away 8 to 12: the start falls back to 8 and the end goes from 20 to 15. The marker
    // ends at the new text length plus 2 in each row.
    const Case cases[] = {
        {"insert before", 5, 3, {{13, 23}, {35, 35}}},
        {"insert at its start", 10, 3, {{13, 23}, {35, 35}}},
        {"insert inside", 15, 3, {{10, 23}, {35, 35}}},
        {"typing at its end leaves it", 20, 3, {{10, 20}, {35, 35}}},
        {"delete before", 2, -5, {{5, 15}, {27, 27}}},
        {"delete inside", 12, -5, {{10, 15}, {27, 27}}},
        // A deletion over part of a link holds the part inside the deleted units at its start.
        {"delete over its start", 8, -5, {{8, 15}, {27, 27}}},
        {"delete over its end", 18, -5, {{10, 18}, {27, 27}}},
        // Before, a link deleted up to the end of the text stayed behind, empty, at the end.
        {"delete over all of it and more", 5, -25, {{7, 7}}},
        {"delete all of it at the end", 10, -20, {{12, 12}}},
        {"delete after", 22, -5, {{10, 20}, {27, 27}}},
    };
    for (const Case& c : cases) {
        MemoryRef links = Doc()->linkSources;
        // Sets the list up afresh for each row, since an earlier row may have removed the link and
        // left one record.
        SetRecordCount(links, 2);
        LinkRecord link;
        link.start = 10;
        link.end = 20;
        LinkRecord marker;
        // Two past the 30 units the row assumes; these records are written by hand and no text of
        // that length exists.
        marker.start = marker.end = 32;
        {
            // The block ends the lock before AdjustLinks runs, which may drop records and so
            // resize the list.
            MemoryLock lock(links);
            lock.As<LinkRecord>()[0] = link;
            lock.As<LinkRecord>()[1] = marker;
        }
        // As the edit code calls it: the text length has changed already.
        const std::int64_t oldLength = Doc()->textLength;
        Doc()->textLength = 30 + c.delta;
        AdjustLinks(Doc(), LinkList::kSources, c.offset, c.delta);
        // The document's own text was never edited, so its real length must be back before
        // anything else uses it.
        Doc()->textLength = oldLength;
        EXPECT_EQ(Sources(), c.expected) << c.name;
    }
}

TEST_F(LinksTest, DeletingALinksTextRemovesItAndTellsItsProcedure) {
    Put(u"0123456789");
    AddSource({2, 5}, u"gone", &RecordProc);
    AddSource({6, 8}, std::u16string(64, u'k'), &RecordProc);
    // Covers both links completely. Two units remain, so just the end marker is left, at 4.
    const OffsetRange range{1, 9};
    DeleteRanges(DocRef(), &range, 0);
    ASSERT_EQ(ProcCalls().size(), 2u);
    EXPECT_EQ(ProcCalls()[0].verb, kLinkDeleted);
    EXPECT_EQ(ProcCalls()[0].name, u"gone");
    // A name kept in a reference is still readable when the procedure is told, and the calls come
    // in offset order.
    EXPECT_EQ(ProcCalls()[1].name, std::u16string(64, u'k'));
    EXPECT_EQ(Sources(), (std::vector<Bounds>{{4, 4}}));
}

TEST_F(LinksTest, ADeletionOverPartOfALinkKeepsItsStartAtTheDeletion) {
    Put(u"0123456789");
    AddSource({4, 8}, u"part");
    const OffsetRange range{2, 6};
    DeleteRanges(DocRef(), &range, 0);
    EXPECT_EQ(Text(), u"016789");
    // Deleting [2, 6) removes the link's first two units. Its start moves to 2 and its end from 8
    // to 4, leaving "67", while the six remaining units put the marker at 8.
    EXPECT_EQ(Sources(), (std::vector<Bounds>{{2, 4}, {8, 8}}));
}

// The hit test of one line: every unit 10 wide from h = 0.
std::int64_t TenWideHit(Document*, const Point* point, std::int64_t, SelectionPoint* out) {
    // Integer division turns h into an offset: 45 gives 4 and 65 gives 6.
    out->offset = point->h / 10;
    return out->offset;
}

TEST_F(LinksTest, LinkAtPoint) {
    Put(u"0123456789");
    AddSource({3, 6}, u"a");
    Doc()->hooks.pointToCharProc = &TenWideHit;
    // Point takes the vertical coordinate first, so 45 is h. It hits offset 4, and the result is
    // the start of the link there, 3, not the offset hit. A miss gives -1.
    EXPECT_EQ(LinkSourceAtPoint(DocRef(), Point{2, 45}), 3);
    EXPECT_EQ(LinkSourceAtPoint(DocRef(), Point{2, 65}), -1);
    EXPECT_EQ(LinkTargetAtPoint(DocRef(), Point{2, 45}), -1);
}

TEST_F(LinksTest, LineStartIsTheFirstSegmentOfTheLine) {
    SetText(std::u16string(30, u'a'));
    // A line of two segments (0 and 5), then a line at 10.
    LineRecord first;
    first.offset = 0;
    first.flags = kLineFirstSegment;
    first.rect = {0, 0, 12, 50};
    LineRecord second;
    second.offset = 5;
    second.flags = kLineLastSegment;
    second.rect = {0, 60, 12, 110};
    LineRecord third;
    third.offset = 10;
    third.flags = kLineFirstSegment | kLineLastSegment;
    third.rect = {12, 0, 24, 200};
    // The first two records share one line, side by side at the same height. Offset 7 falls in the
    // segment at 5, which lacks kLineFirstSegment, so the search has to step back to the record at
    // 0. The record at 10 is a line by itself.
    SetLines({first, second, third});
    EXPECT_EQ(LineStartOffset(DocRef(), 7), 0);
    EXPECT_EQ(LineStartOffset(DocRef(), 3), 0);
    EXPECT_EQ(LineStartOffset(DocRef(), 12), 10);
}

}  // namespace
}  // namespace TextEngine::Testing
