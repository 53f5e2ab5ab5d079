// Embedded objects in a document: insertion at the caret as the two units "[]", sharing of
// identical objects, the queries, and the release of an object when its units go.

#include "engine/embed/TEEmbedInsert.h"

#include "engine/document/TEDocument.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedQueries.h"
#include "engine/embed/TEEmbedStyle.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"
#include "tests/engine/support/TEEditFixture.h"

#include <gtest/gtest.h>

namespace TextEngine::Testing {
namespace {

std::int64_t gDisposed = 0;

// Counts data disposals and does the rest as the engine does.
std::int64_t CountingProc(Document* doc, MemoryRef object, std::int64_t type, std::int64_t verb,
                          std::int64_t userValue, void* argument, void* extra) {
    if (verb == kEmbedVerbDisposeData) ++gDisposed;
    return DefaultEmbedProc(doc, object, type, verb, userValue, argument, extra);
}

class EmbedInsertTest : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        gDisposed = 0;
    }

    MemoryRef NewNote(std::int64_t refCon, std::uint64_t flags = 0) {
        static const char kBytes[] = "note";
        return NewEmbedObject(Memory(), kEmbedBytes, kBytes, 4, flags, 0, refCon, StartUse::kNo);
    }

    StyleRecord StyleAtOffset(std::int64_t offset) {
        StyleRecord style;
        GetRecord(Doc()->styles, StyleOf(offset), &style);
        return style;
    }

    void Insert(MemoryRef object, std::int64_t caret) {
        SetCaretOffset(DocRef(), caret);
        InsertEmbedObject(DocRef(), object, -1, 0, &CountingProc, 9, 0);
    }
};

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

TEST_F(EmbedInsertTest, TextTypedAfterAnObjectHasAPlainStyle) {
    Put(u"ab");
    Insert(NewNote(1), 2);
    Put(u"cd");
    EXPECT_EQ(Text(), u"ab[]cd");
    EXPECT_EQ(StyleAtOffset(4).embedRef, nullptr);
    EXPECT_EQ(StyleAtOffset(4).charUnitsMinusOne, 0);
}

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

TEST_F(EmbedInsertTest, DeletingTheObjectsUnitsReleasesItsData) {
    Put(u"ab");
    Insert(NewNote(1), 1);
    const OffsetRange units{1, 3};
    DeleteRanges(DocRef(), &units, 0);
    // The caret's style becomes the insertion style, so the object's style is used no more.
    UpdateInsertionStyle(DocRef());
    EXPECT_EQ(gDisposed, 0);
    CompactRuns(DocRef(), kStyleRunList);
    EXPECT_EQ(Text(), u"ab");
    EXPECT_EQ(gDisposed, 1);
}

}  // namespace
}  // namespace TextEngine::Testing
