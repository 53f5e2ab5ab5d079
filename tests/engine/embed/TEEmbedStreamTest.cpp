// Embedded objects through the engine document stream: an object written under key 20 reads back
// into the style its character was written with; a style whose object record is missing, or a
// record whose id no style names, leaves no object behind; a damaged record fails the read.

#include "engine/stream/TEEmbedStream.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEPortRecord.h"
#include "engine/edit/TEInsertText.h"
#include "engine/embed/TEEdgeList.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedStyle.h"
#include "engine/embed/TEPixelMap.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEStreamProcs.h"
#include "engine/stream/TEWriteDocument.h"
#include "tests/engine/support/TEDocumentStreamFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Saves a small document holding one object to memory and reads it into a second document, with
// callbacks that record what the reader reports. BuildDocument makes the source, SaveBody writes
// it with or without its object records, and Finish adds further records and the end record.
// Leaving out or adding records in between produces the streams with mismatched parts. The
// callbacks are plain functions without a fixture pointer, so their results are kept in globals
// that SetUp clears. A derived fixture skips the whole stream and passes single records to the key
// handler.
std::vector<MemoryRef> gNotified;
// Holds the extra bytes from the latest read call; each such call replaces the earlier contents.
std::string gExtraRead;

// Appends "cue 7" to every object it writes and keeps what it reads back.
std::int64_t ExtraDataProc(Document* doc, MemoryRef object, std::int64_t type, std::int64_t verb,
                           std::int64_t userValue, void* argument, void* extra) {
    // The argument changes meaning with the verb: a growing memory block when writing, a pointer
    // and count when reading.
    if (verb == kEmbedVerbWriteExtra) {
        MemoryRef buffer = static_cast<MemoryRef>(argument);
        // AppendRecords returns the address of the five new records and leaves the block locked,
        // hence the unlock that follows. Five bytes fit only because the buffer's records are one
        // byte each.
        std::memcpy(AppendRecords(buffer, 5, ClearMode::kKeep), "cue 7", 5);
        UnlockMemory(buffer);
        // Writing ends here and does not reach the default procedure, whereas reading goes on to
        // it below.
        return 1;
    }
    if (verb == kEmbedVerbReadExtra) {
        const auto* bytes = static_cast<const EmbedExtraBytes*>(argument);
        // The bytes carry a count and no promised terminator, so the string is built from both.
        gExtraRead.assign(reinterpret_cast<const char*>(bytes->bytes),
                          static_cast<std::size_t>(bytes->count));
    }
    return DefaultEmbedProc(doc, object, type, verb, userValue, argument, extra);
}

void RecordNotice(Document*, MemoryRef object, std::int64_t verb) {
    // Other verbs are ignored, so the size of the list is the number of notices with verb 1.
    if (verb == 1) gNotified.push_back(object);
}

class EmbedStreamTest : public DocumentStreamFixture {
protected:
    void SetUp() override {
        DocumentStreamFixture::SetUp();
        // Globals outlive a single test, so anything an earlier test recorded has to go before new
        // notices are counted.
        gNotified.clear();
        gExtraRead.clear();
        // Runs after the base set-up, since it works on the globals of the engine that the base
        // fixture provides.
        InstallEmbedSupport(Globals(), nullptr, &RecordNotice);
    }

    // "a[]b" with one application object holding "scene 12".
    MemoryRef BuildDocument() {
        // The letters go in first and the object is then inserted at offset 1. It takes two units,
        // "[" at 1 and "]" at 2, which moves "b" to offset 3.
        InsertText(DocRef(), u"ab", 2, 0, kInsertBulk, 0, 0);
        MemoryRef object = NewEmbedObject(Memory(), kEmbedBytes, "scene 12", 8, 0, 0, 77, StartUse::kNo);
        {
            // Creation had no bounds to take an extent from, so the size is set by hand. The scope
            // ends the lock before the frame is set.
            EmbedLock record(object);
            record->width = 30;
            record->height = 14;
            record->value2 = 5;
            const char16_t label[] = u"Note";
            // sizeof includes the terminating zero, which the reading test relies on when it
            // builds a string from Label().
            std::memcpy(record->Label(), label, sizeof(label));
        }
        const std::int64_t color = 0x00FF00;
        SetEmbedFrame(object, kFrameBox, 0, &color, 1);
        SetCaretOffset(DocRef(), 1);
        // From here on the document's style refers to the object. The returned reference lets
        // tests compare or extend it, and they do not dispose of it.
        InsertEmbedObject(DocRef(), object, -1, 3, nullptr, 0, 0);
        return object;
    }

    // The document's keys and its objects, without the end record.
    MemoryRef SaveBody(MemoryRef document, bool withObjects) {
        MemoryRef bytes = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
        // Both writers advance the same position, so the object records continue where the
        // document's keys stop.
        std::int64_t position = 0;
        EXPECT_EQ(SaveDocument(document, &position, nullptr, 0, &MemoryWriteProc, bytes, 0), kNoFailure);
        // Leaving the object records out does not change the style records, which still name their
        // object by its id.
        if (withObjects) {
            EXPECT_EQ(WriteAllEmbeds(document, &MemoryWriteProc, bytes, &position), kNoFailure);
        }
        return bytes;
    }

    // Takes over the block and disposes of it, so a result of SaveBody can be finished only once.
    // Extra records go between the body and the end record, because the end record has to come
    // last.
    StreamBytes Finish(MemoryRef bytes, const StreamBytes& extra = {}) {
        StreamBytes out(static_cast<std::size_t>(GetRecordCount(bytes)));
        {
            // The copy is made under a lock held in its own scope, so the block is unlocked by the
            // time it is disposed of.
            MemoryLock lock(bytes);
            std::memcpy(out.data(), lock.Data(), out.size());
        }
        DisposeMemory(bytes);
        return Join({out, extra, EndRecord()});
    }

    static StyleRecord StyleOfUnit(MemoryRef document, std::int64_t offset) {
        // StyleAt returns a pointer into the style table and leaves the table locked. The record
        // is copied first and the table unlocked afterwards, which keeps the lock count balanced
        // and the result valid.
        StyleRecord* style = StyleAt(document, offset);
        StyleRecord copy = *style;
        MemoryLock lock(document);
        UnlockMemory(lock.As<Document>()->styles);
        return copy;
    }

    static std::int64_t StylesHoldingObjects(MemoryRef document) {
        MemoryLock lock(document);
        Document* doc = lock.As<Document>();
        std::int64_t count = 0;
        // Walks the whole style table and not the text, so an object attached to a style that no
        // character uses is counted as well.
        for (std::int64_t i = 0; i < GetRecordCount(doc->styles); ++i) {
            StyleRecord style;
            GetRecord(doc->styles, i, &style);
            if (style.embedRef) ++count;
        }
        return count;
    }

    // A key-20 record of an application object whose data is announced but missing.
    StreamBytes ObjectRecordWithoutData(std::int64_t id) {
        // The reader takes items by position, so their order and kinds must follow the layout of
        // an object record. The flag of 1 promises data, but the record stops after the frame
        // bytes. Everything before that point is well formed, leaving the absent data as the
        // reason for failure.
        return Record(kEmbedKey, 0, Items([&](ItemStream* s) {
                          WriteNumber(s, kItemLong, id);
                          WriteNumber(s, kItemShort, kEmbedRecordVersion);
                          WriteNumber(s, kItemLong, kEmbedBytes);
                          for (int i = 0; i < 6; ++i) WriteNumber(s, kItemLong, 8);
                          WriteNumber(s, kItemLong, 1);  // data follows
                          WriteNumber(s, kItemLong, 0);
                          const std::int16_t insets[4] = {1, 1, 1, 1};
                          WriteNumberArray(s, insets, 4, kShortKind);
                          const char16_t area[44] = {};
                          // 44 units of two bytes each give an area of 88 bytes.
                          WriteText(s, area, sizeof(area));
                          const std::uint8_t frame[16] = {};
                          WriteBytes(s, frame, sizeof(frame));
                      }));
    }
};

TEST_F(EmbedStreamTest, AnObjectReadsBackIntoTheStyleOfItsCharacter) {
    MemoryRef written = BuildDocument();
    // The source document keeps its object after saving, so written can still be read for the
    // comparison below.
    const StreamBytes bytes = Finish(SaveBody(DocRef(), true));
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(TextOf(target), u"a[]b");
    const StyleRecord style = StyleOfUnit(target, 1);
    ASSERT_NE(style.embedRef, nullptr);
    // The list is not cleared between building and reading, so a count of one covers both: only
    // the object that was read back was reported.
    ASSERT_EQ(gNotified.size(), 1u);
    EXPECT_EQ(gNotified[0], style.embedRef);
    // Offset 3 is the "b" after the object's two units, and its style must not pick up the
    // reference.
    EXPECT_EQ(StyleOfUnit(target, 3).embedRef, nullptr);
    EmbedObject original;
    GetRecord(written, 0, &original);
    EmbedObject read;
    GetRecord(style.embedRef, 0, &read);
    EXPECT_EQ(read.recordVersion, kEmbedRecordVersion);
    EXPECT_EQ(read.typeAndFlags, original.typeAndFlags);
    EXPECT_EQ(read.width, 30);
    EXPECT_EQ(read.height, 14);
    EXPECT_EQ(read.value2, 5);
    // The value is the byte count given at creation, the length of "scene 12".
    EXPECT_EQ(read.value, 8);
    EXPECT_EQ(read.refCon, 77);
    EXPECT_EQ(read.insetTop, 1);  // no bounds, so no default insets; the frame adds one
    EXPECT_EQ(read.frameType, kFrameBox);
    EXPECT_EQ(read.frameColor, 0x00FF00);
    EXPECT_EQ(std::u16string(read.Label()), u"Note");
    // The object was created unused, so the single use belongs to the style that now holds it.
    EXPECT_EQ(read.useCount, 1);
    ASSERT_NE(read.data, nullptr);
    // Equal contents in different blocks show that the data came through the stream and is not
    // shared with the source.
    EXPECT_TRUE(EqualMemory(read.data, original.data));
    EXPECT_NE(read.data, original.data);
    ExpectWhole(target);
}

TEST_F(EmbedStreamTest, WhatTheCallbackAppendsIsHandedBackOnReading) {
    BuildDocument();
    // Installed before saving and left in place for reading, since the same procedure has to serve
    // both directions.
    Globals()->embedProc = &ExtraDataProc;
    const StreamBytes bytes = Finish(SaveBody(DocRef(), true));
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(gExtraRead, "cue 7");
    EXPECT_NE(StyleOfUnit(target, 1).embedRef, nullptr);
}

TEST_F(EmbedStreamTest, AChainOfObjectsIsWrittenAndReadTogether) {
    MemoryRef head = BuildDocument();
    MemoryRef chained = NewEmbedObject(Memory(), kEmbedBytes, "cue", 3, 0, 0, 88, StartUse::kNo);
    // The second object is linked behind the first and no style refers to it, so it can reach the
    // stream only through next. The temporary lock lasts until the end of this statement.
    EmbedLock(head)->next = chained;
    const StreamBytes bytes = Finish(SaveBody(DocRef(), true));
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    MemoryRef read = StyleOfUnit(target, 1).embedRef;
    ASSERT_NE(read, nullptr);
    EmbedObject record;
    GetRecord(read, 0, &record);
    ASSERT_NE(record.next, nullptr);
    EmbedObject next;
    GetRecord(record.next, 0, &next);
    // The value 88 tells the chained object from the head, which carries 77.
    EXPECT_EQ(next.refCon, 88);
    EXPECT_EQ(next.next, nullptr);
    // Two objects were read, but only one notice is given for the chain.
    EXPECT_EQ(gNotified.size(), 1u);
}

// Regression: a style named its object by the stored number alone, which was then used as the
// object's address although no object record had been read.
TEST_F(EmbedStreamTest, AStyleWhoseObjectRecordIsMissingHoldsNoObject) {
    BuildDocument();
    // The style record with its id is written, but no object record follows it. The read still
    // succeeds and the text is complete; only the reference is dropped.
    const StreamBytes bytes = Finish(SaveBody(DocRef(), false));
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(TextOf(target), u"a[]b");
    EXPECT_EQ(StylesHoldingObjects(target), 0);
    EXPECT_TRUE(gNotified.empty());
}

TEST_F(EmbedStreamTest, AnObjectRecordThatNoStyleNamesAttachesToNothing) {
    BuildDocument();
    // An id that looks like an address and matches no style.
    StreamBytes stray =
        Record(kEmbedKey, 0, Items([&](ItemStream* s) {
                   // The contents come from the real object and only the id is foreign, so a
                   // failure to match is the sole reason for the object not being attached.
                   WriteEmbedItems(Doc(), s, Doc()->styles ? StyleOfUnit(DocRef(), 1).embedRef : nullptr,
                                   0x7F001234ABCDLL);
               }));
    // The proper object record is left out too. Otherwise the style would receive its object and
    // the count below would not be zero.
    const StreamBytes bytes = Finish(SaveBody(DocRef(), false), stray);
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(StylesHoldingObjects(target), 0);
    EXPECT_TRUE(gNotified.empty());
}

TEST_F(EmbedStreamTest, ARecordWhoseDataIsMissingFailsTheReadAndLeavesTheDocumentWhole) {
    MemoryRef object = BuildDocument();
    // The id must be the one the style was written with. With another id this would be a record
    // that no style names, and the missing data would not be tested against a matching style.
    const std::int64_t id = EmbedObjectId(Doc(), object);
    const StreamBytes bytes = Finish(SaveBody(DocRef(), false), ObjectRecordWithoutData(id));
    MemoryRef target = NewTarget();
    EXPECT_EQ(ReadInto(target, bytes), kNotEngineStream);
    // A failed read must not leave a half-built object on the style, and the target must still
    // pass the fixture's consistency check.
    EXPECT_EQ(StylesHoldingObjects(target), 0);
    ExpectWhole(target);
}

// Every type's record read back by the key-20 handler: its fields, type area and data as written.
class EmbedRecordTypesTest : public EmbedStreamTest {
protected:
    MemoryRef Bytes(const char* text, std::int16_t recordSize = 1) {
        // The terminator is not counted. The division drops a remainder, so the text length must
        // be a multiple of the record size: "label text" with size 2 gives 10 / 2 = 5 records.
        const std::int64_t length = static_cast<std::int64_t>(std::strlen(text));
        return NewMemoryFromBytes(Memory(), text, recordSize, length / recordSize);
    }

    // An object of type with data (and data2) given, its type area filled with a pattern.
    MemoryRef Object(std::int64_t type, MemoryRef data, MemoryRef data2 = nullptr) {
        // Creation gets no data, and the blocks are attached afterwards. This gives every type the
        // same path, whatever form of data its own creation would expect.
        MemoryRef object = NewEmbedObject(Memory(), type, nullptr, 0, 0, 0, 0, StartUse::kNo);
        EmbedLock record(object);
        record->recordVersion = kEmbedRecordVersion;
        record->data = data;
        record->data2 = data2;
        // The width differs for each type, so a record mixed up with another shows. For type 21 it
        // is 31, and the type area begins 21, 22, 23, 24, then four zeros, then 29.
        record->width = 10 + type;
        // Numbers of the stream keep 32 bits, so the pattern leaves the high half of each 8 bytes clear.
        for (int i = 0; i < kEmbedTypeAreaBytes; ++i)
            record->typeArea[i] = i % 8 < 4 ? static_cast<std::uint8_t>(i + type) : 0;
        return object;
    }

    // The object read back from its record for a style of its own.
    MemoryRef ReadBack(MemoryRef object) {
        // Feeds one record to the key handler without a stream around it, so the state the handler
        // looks up is prepared by hand: a style, the id stored for that style, and the format
        // version. The result is null if the handler attached nothing.
        StyleRecord style = BaseStyle();
        // A new bold value on each call keeps the styles different from one another, so each
        // object gets a style record of its own.
        style.SetSlot(kSlotBold, static_cast<std::int16_t>(++mStyles));
        const std::int64_t index = AddTestStyle(style);
        if (Doc()->embedIds == nullptr)
            Doc()->embedIds = NewMemory(Memory(), sizeof(std::int64_t), 0, 4, ClearMode::kClear);
        // The ids run parallel to the style table: entry i holds the id of the object that style i
        // names. The list must therefore reach index before the entry is written.
        SetRecordCount(Doc()->embedIds, index + 1);
        // The same number goes into the list and into the record, and that match leads the handler
        // to the style. Style 3 would use 503.
        const std::int64_t id = 500 + index;
        std::memcpy(static_cast<std::int64_t*>(LockMemory(Doc()->embedIds)) + index, &id, sizeof(id));
        UnlockMemory(Doc()->embedIds);
        const StreamBytes items = Items([&](ItemStream* s) { WriteEmbedItems(Doc(), s, object, id); });
        MemoryRef data =
            NewMemoryFromBytes(Memory(), items.data(), 1, static_cast<std::int64_t>(items.size()));
        // Set directly because no stream header is read here to supply it.
        Doc()->word1 = kStreamFormatVersion;
        std::int64_t parameter = 0;
        ReadEmbedKey(Doc(), kEmbedKey, data, &parameter, nullptr, nullptr);
        // The handler does not take over the item block, so the caller disposes of it.
        DisposeMemory(data);
        StyleRecord read;
        GetRecord(Doc()->styles, index, &read);
        return read.embedRef;
    }

    // Counts the styles made so far in one test.
    int mStyles = 0;
};

TEST_F(EmbedRecordTypesTest, EveryTypeReadsBackItsFieldsAndData) {
    MemoryRef map = NewMemory(Memory(), 1, 0, 0, ClearMode::kClear);
    PortRecord port;
    // This map is made with a colour table, while the table for the record is supplied separately
    // as data2 in the list below.
    NewPixelMap(port, Rect{0, 0, 3, 8}, 8, true, 0, 2, map);
    UnlockMemory(map);
    MemoryRef region = NewRegion(Memory(), 10, 10);
    // One edge is added so that the region has contents to compare.
    AppendEdge(region, {1, 1}, {2, 2});
    std::int64_t number = 99;
    struct Case {
        std::int64_t type;
        MemoryRef data;
        MemoryRef data2;
    };
    // Each block is attached to one object only, since the loop disposes of it together with that
    // object or by itself. Two-byte records are used where the text length is even, which also
    // tests that record sizes survive.
    const Case cases[] = {
        {kEmbedPixelMap, map, Bytes("table")},
        {kEmbedRegion, region, nullptr},
        {kEmbedNumber, NewMemoryFromBytes(Memory(), &number, 1, sizeof(number)), nullptr},
        {kEmbedPicture, Bytes("picture bytes"), nullptr},
        {kEmbedReference, Bytes("metafile"), nullptr},
        {kEmbedLabelText, Bytes("label text", 2), Bytes("more", 2)},
        {kEmbedBytes, Bytes("application"), nullptr},
        {kEmbedMetafile, Bytes("meta"), Bytes("data two")},
        {21, Bytes("kept aside"), nullptr},
        {kEmbedLineValues, Bytes("line"), nullptr},
        {kEmbedSmallValues, Bytes("small"), nullptr},
        {kEmbedRecords, Bytes("records!", 2), nullptr},
    };
    for (const Case& c : cases) {
        MemoryRef written = Object(c.type, c.data, c.data2);
        MemoryRef read = ReadBack(written);
        // Asserted because the record is fetched through this reference next; a null here means
        // that the handler attached no object.
        ASSERT_NE(read, nullptr) << c.type;
        EmbedObject before;
        EmbedObject after;
        GetRecord(written, 0, &before);
        GetRecord(read, 0, &after);
        EXPECT_EQ(after.typeAndFlags, before.typeAndFlags) << c.type;
        EXPECT_EQ(after.width, before.width) << c.type;
        EXPECT_EQ(std::memcmp(after.typeArea, before.typeArea, kEmbedTypeAreaBytes), 0) << c.type;
        // Types 21 to 24 and 35 keep no data of the engine's: their values are in the type area.
        const bool dataKept = c.type != 21 && c.type != kEmbedLineValues && c.type != kEmbedSmallValues;
        if (dataKept) {
            ASSERT_NE(after.data, nullptr) << c.type;
            // A pixel map read back says nothing of a colour table inside it; the table comes apart.
            if (c.type == kEmbedPixelMap) {
                // The written map is changed in place so that its header matches what reading
                // produces. The lock must end before the blocks are compared.
                MemoryLock lock(before.data);
                lock.As<PixelMapHeader>()->hasColourTable = 0;
            }
            EXPECT_TRUE(EqualMemory(after.data, before.data)) << c.type;
        }
        // Only types given a second block are checked for one.
        if (c.data2) {
            ASSERT_NE(after.data2, nullptr) << c.type;
            EXPECT_TRUE(EqualMemory(after.data2, before.data2)) << c.type;
        }
        // For type 21 and the line values the data block is not freed with the object, so it is
        // disposed of here and the reference cleared to leave nothing stale behind. Small values
        // are also not read back as data, but their block stays attached for DisposeEmbedObject.
        if (!dataKept && c.type != kEmbedSmallValues) {
            DisposeMemory(c.data);  // data the engine does not own
            EmbedLock(written)->data = nullptr;
        }
        DisposeEmbedObject(written);
    }
}

}  // namespace
}  // namespace TextEngine::Testing
