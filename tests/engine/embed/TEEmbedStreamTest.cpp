// Embedded objects through the engine document stream: an object written under key 20 reads back
// into the style its character was written with; a style whose object record is missing, or a
// record whose id no style names, leaves no object behind; a damaged record fails the read.

#include "engine/stream/TEEmbedStream.h"

#include "engine/document/TEDocument.h"
#include "engine/edit/TEInsertText.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedStyle.h"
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

std::vector<MemoryRef> gNotified;
std::string gExtraRead;

// Appends "cue 7" to every object it writes and keeps what it reads back.
std::int64_t ExtraDataProc(Document* doc, MemoryRef object, std::int64_t type, std::int64_t verb,
                           std::int64_t userValue, void* argument, void* extra) {
    if (verb == kEmbedVerbWriteExtra) {
        MemoryRef buffer = static_cast<MemoryRef>(argument);
        std::memcpy(AppendRecords(buffer, 5, ClearMode::kKeep), "cue 7", 5);
        UnlockMemory(buffer);
        return 1;
    }
    if (verb == kEmbedVerbReadExtra) {
        const auto* bytes = static_cast<const EmbedExtraBytes*>(argument);
        gExtraRead.assign(reinterpret_cast<const char*>(bytes->bytes),
                          static_cast<std::size_t>(bytes->count));
    }
    return DefaultEmbedProc(doc, object, type, verb, userValue, argument, extra);
}

void RecordNotice(Document*, MemoryRef object, std::int64_t verb) {
    if (verb == 1) gNotified.push_back(object);
}

class EmbedStreamTest : public DocumentStreamFixture {
protected:
    void SetUp() override {
        DocumentStreamFixture::SetUp();
        gNotified.clear();
        gExtraRead.clear();
        InstallEmbedSupport(Globals(), nullptr, &RecordNotice);
    }

    // "a[]b" with one application object holding "scene 12".
    MemoryRef BuildDocument() {
        InsertText(DocRef(), u"ab", 2, 0, kInsertBulk, 0, 0);
        MemoryRef object = NewEmbedObject(Memory(), kEmbedBytes, "scene 12", 8, 0, 0, 77, StartUse::kNo);
        {
            EmbedLock record(object);
            record->width = 30;
            record->height = 14;
            record->value2 = 5;
            const char16_t label[] = u"Note";
            std::memcpy(record->Label(), label, sizeof(label));
        }
        const std::int64_t color = 0x00FF00;
        SetEmbedFrame(object, kFrameBox, 0, &color, 1);
        SetCaretOffset(DocRef(), 1);
        InsertEmbedObject(DocRef(), object, -1, 3, nullptr, 0, 0);
        return object;
    }

    // The document's keys and its objects, without the end record.
    MemoryRef SaveBody(MemoryRef document, bool withObjects) {
        MemoryRef bytes = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
        std::int64_t position = 0;
        EXPECT_EQ(SaveDocument(document, &position, nullptr, 0, &MemoryWriteProc, bytes, 0), kNoFailure);
        if (withObjects) {
            EXPECT_EQ(WriteAllEmbeds(document, &MemoryWriteProc, bytes, &position), kNoFailure);
        }
        return bytes;
    }

    StreamBytes Finish(MemoryRef bytes, const StreamBytes& extra = {}) {
        StreamBytes out(static_cast<std::size_t>(GetRecordCount(bytes)));
        {
            MemoryLock lock(bytes);
            std::memcpy(out.data(), lock.Data(), out.size());
        }
        DisposeMemory(bytes);
        return Join({out, extra, EndRecord()});
    }

    static StyleRecord StyleOfUnit(MemoryRef document, std::int64_t offset) {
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
        for (std::int64_t i = 0; i < GetRecordCount(doc->styles); ++i) {
            StyleRecord style;
            GetRecord(doc->styles, i, &style);
            if (style.embedRef) ++count;
        }
        return count;
    }

    // A key-20 record of an application object whose data is announced but missing.
    StreamBytes ObjectRecordWithoutData(std::int64_t id) {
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
                          WriteText(s, area, sizeof(area));
                          const std::uint8_t frame[16] = {};
                          WriteBytes(s, frame, sizeof(frame));
                      }));
    }
};

TEST_F(EmbedStreamTest, AnObjectReadsBackIntoTheStyleOfItsCharacter) {
    MemoryRef written = BuildDocument();
    const StreamBytes bytes = Finish(SaveBody(DocRef(), true));
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(TextOf(target), u"a[]b");
    const StyleRecord style = StyleOfUnit(target, 1);
    ASSERT_NE(style.embedRef, nullptr);
    ASSERT_EQ(gNotified.size(), 1u);
    EXPECT_EQ(gNotified[0], style.embedRef);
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
    EXPECT_EQ(read.value, 8);
    EXPECT_EQ(read.refCon, 77);
    EXPECT_EQ(read.insetTop, 1);  // no bounds, so no default insets; the frame adds one
    EXPECT_EQ(read.frameType, kFrameBox);
    EXPECT_EQ(read.frameColor, 0x00FF00);
    EXPECT_EQ(std::u16string(read.Label()), u"Note");
    EXPECT_EQ(read.useCount, 1);
    ASSERT_NE(read.data, nullptr);
    EXPECT_TRUE(EqualMemory(read.data, original.data));
    EXPECT_NE(read.data, original.data);
    ExpectWhole(target);
}

TEST_F(EmbedStreamTest, WhatTheCallbackAppendsIsHandedBackOnReading) {
    BuildDocument();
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
    EXPECT_EQ(next.refCon, 88);
    EXPECT_EQ(next.next, nullptr);
    EXPECT_EQ(gNotified.size(), 1u);
}

// Regression: a style named its object by the stored number alone, which was then used as the
// object's address although no object record had been read.
TEST_F(EmbedStreamTest, AStyleWhoseObjectRecordIsMissingHoldsNoObject) {
    BuildDocument();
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
                   WriteEmbedItems(Doc(), s, Doc()->styles ? StyleOfUnit(DocRef(), 1).embedRef : nullptr,
                                   0x7F001234ABCDLL);
               }));
    const StreamBytes bytes = Finish(SaveBody(DocRef(), false), stray);
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(StylesHoldingObjects(target), 0);
    EXPECT_TRUE(gNotified.empty());
}

TEST_F(EmbedStreamTest, ARecordWhoseDataIsMissingFailsTheReadAndLeavesTheDocumentWhole) {
    MemoryRef object = BuildDocument();
    const std::int64_t id = EmbedObjectId(Doc(), object);
    const StreamBytes bytes = Finish(SaveBody(DocRef(), false), ObjectRecordWithoutData(id));
    MemoryRef target = NewTarget();
    EXPECT_EQ(ReadInto(target, bytes), kNotEngineStream);
    EXPECT_EQ(StylesHoldingObjects(target), 0);
    ExpectWhole(target);
}

}  // namespace
}  // namespace TextEngine::Testing
