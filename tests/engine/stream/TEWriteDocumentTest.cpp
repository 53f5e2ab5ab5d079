// Saving documents as engine streams: the exact bytes of a small document, which keys are left
// out, the line-record flag, failures of the stream procedure and embedded-object ids.

#include "tests/engine/support/TEDocumentStreamFixture.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocument.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEStreamProcs.h"
#include "engine/stream/TEWriteDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace TextEngine::Testing {
namespace {

// Bytes as text, with every byte outside printable ASCII as <XX>.
std::string Readable(const StreamBytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t byte : bytes) {
        // '<' is escaped as well, because it opens an escape. A literal one in the data could
        // otherwise be mistaken for the start of a byte code.
        if (byte >= 0x20 && byte < 0x7F && byte != '<') {
            out += static_cast<char>(byte);
        } else {
            out += '<';
            out += digits[byte >> 4];
            out += digits[byte & 15];
            out += '>';
        }
    }
    return out;
}

// The records of a stream: key and parameter of each, in order.
std::vector<std::pair<std::int16_t, std::int64_t>> Keys(const StreamBytes& bytes) {
    std::vector<std::pair<std::int16_t, std::int64_t>> keys;
    std::size_t at = 0;
    // Stops at a tail too short for a header or at a header that does not parse, without reporting
    // either. The tests therefore compare the number of keys too.
    while (at + kKeyHeaderSize <= bytes.size()) {
        KeyHeader header;
        if (ParseKeyHeader(bytes.data() + at, &header) != kNoFailure) break;
        keys.emplace_back(header.key, header.parameter);
        // Steps over the data unread: a length of 6 moves on by 26.
        at += kKeyHeaderSize + static_cast<std::size_t>(header.length);
    }
    return keys;
}

class WriteDocument : public DocumentStreamFixture {
protected:
    // Settings with plain values, so that the settings record's bytes are fixed.
    void PlainSettings() {
        // These values can be found again in the golden text in hex: resolution 72 as 48, the
        // scroll steps 16 as 10, and the extent's 10 and 300 as A and 12C.
        Document* doc = Doc();
        doc->charsetCode = 0x10000001;
        doc->attributes = (doc->attributes & kAttrBorrowedPort) | 0x1000;  // the port stays borrowed
        // The golden record shows C000 for this value, so 0x4000 is added on the way into the
        // stream.
        doc->attributes2 = 0x8000;
        doc->layoutResolution = 72;
        for (std::int16_t& value : doc->scrollParams) value = 0;
        doc->scrollParams[0] = 16;
        doc->scrollParams[1] = 16;
        doc->roundingMaskH = -1;
        doc->roundingMaskV = -1;
        doc->anchorUnitStart = doc->anchorUnitEnd = doc->lastUnitStart = doc->lastUnitEnd = 0;
        doc->currentScroll = Point{0, 0};
        doc->scaling = ScalingRecord{0, 0, 0};
        doc->extent = Rect{0, 0, 10, 300};
        doc->pageColor = kWhite;
        doc->port.originV = doc->port.originH = 0;
        doc->refCon = 0;
        doc->visibleTopLeft = Point{0, 0};
        doc->selectionAnchor = 0;
        for (std::int64_t& value : doc->streamValues) value = 0;
    }
    void PlainBlock() {
        // Called after SetText, so that these values replace what setting the text left in the
        // block. The bounds 10 and 20 appear as A and 14 in the record.
        TextBlock* block = Block();
        block->flags = 0x0004;
        block->lineCount = 1;
        block->paragraphCount = 1;
        block->linesBefore = block->paragraphsBefore = 0;
        block->layoutWord = 0;
        block->bounds = Rect{0, 0, 10, 20};
        block->endLine = LineRecord{};
    }
};

TEST_F(WriteDocument, SmallDocumentGivesItsGoldenBytes) {
    SetText(u"Hi");
    PlainSettings();
    PlainBlock();
    // The list names four keys, but six records come out, because the signature and end records
    // are added around them. The text record's length A is 10: 0x00, '6', the comma, six bytes for
    // FE FF and the two characters low byte first, and the end marker.
    const StreamBytes bytes = Save(DocRef(), {0, 1, 2, 4});
    // The borrowed port is the document's state now, not part of what it stores.
    const std::string expected =
        "FFFF0000000600030001<01>77AA<03>"
        "00000000004400000000<02>30001<02>10000001<02>1000<02>C000<02>0<82><82><02>48<02>0<82><82>"
        "<01>10<81><01>0<81><02>-1<82><02>0<C2><0A><02>A<02>12C<01>-1<81><81><01>0<C2><09><81><03>"
        "00010000001F00000001<02>0<02>2<01>84<02>0<01>1<02>0<01>1<02>0<82><82><02>A<02>14<01>0<C1><04><C2><"
        "05><03>"
        "00020000000A00000000<00>6,<FE><FF>H<00>i<00><03>"
        "00040000000800000002<02>0<81><02>4<01>0<03>"
        "FFFE0000000600030001<01>77AA<03>";
    EXPECT_EQ(Readable(bytes), expected);
}

TEST_F(WriteDocument, KeyListWithOnlySettingsWritesSignatureAndSettings) {
    SetText(u"Some text");
    // Key 0 is the sole key asked for, so text and styles must not appear between the signature
    // and the end.
    const auto keys = Keys(Save(DocRef(), {0}));
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].first, kSignatureKey);
    EXPECT_EQ(keys[1].first, 0);
    EXPECT_EQ(keys[1].second, 0);
    EXPECT_EQ(keys[2].first, kEndKey);
}

TEST_F(WriteDocument, EmptyBlockWritesBlockRecordWithoutText) {
    SetText(u"");
    // Key 2 is requested, but with no text it has no data, and a record without data is not
    // written. The block record still appears.
    const auto keys = Keys(Save(DocRef(), {1, 2}));
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1].first, 1);
    EXPECT_EQ(keys[1].second, 1);  // one block record
    EXPECT_EQ(keys[2].first, kEndKey);
}

TEST_F(WriteDocument, WholeTableWritesKeysInOrderAndLeavesEmptyListsOut) {
    SetText(u"Some text\r");
    // No key list is passed, so the records follow the whole handler table.
    const auto keys = Keys(Save(DocRef()));
    std::vector<std::int16_t> written;
    for (const auto& key : keys) written.push_back(key.first);
    // No key 3 (no handler), 16 and 17 (empty lists), 18, 21, 22, 24, 25, 26.
    const std::vector<std::int16_t> expected = {-1, 0,  1,  2,  4,  5,  6,   7,   8,
                                                9,  10, 11, 12, 15, 19, 296, 297, -2};
    EXPECT_EQ(written, expected);
}

TEST_F(WriteDocument, WithoutLineRecordsBlockFlagsSayNoLinesFollowAndStayUnchanged) {
    SetText(u"Hi");
    PlainBlock();
    const StreamBytes without = Save(DocRef(), {1});
    // The extra flag belongs in the stored copy only. Neither the live block nor the document's
    // attributes may keep a trace of the save.
    EXPECT_EQ(Block()->flags, 0x0004);
    EXPECT_EQ(Doc()->attributes & kAttrSavingWithoutLines, 0);
    // Key 3 has no handler by default, so one is set before the second save. With key 3 in the
    // list the lines do follow, and the block flags stay 4.
    SetKeyHandler(Globals(), 3, nullptr, &WriteKeyDefault, nullptr, nullptr);
    const StreamBytes with = Save(DocRef(), {1, 3});
    // The block flags are the third item: 0x0004 plus 0x0080 without line records.
    EXPECT_NE(Readable(without).find("<01>84<"), std::string::npos) << Readable(without);
    // The closing '<' makes sure the number ends after the 4, and the leading item byte keeps 84
    // from matching.
    EXPECT_NE(Readable(with).find("<01>4<"), std::string::npos) << Readable(with);
    EXPECT_EQ(Keys(with).size(), 4u);  // signature, blocks, lines, end
}

// A write procedure that stores at most `room` more bytes and answers success.
struct ShortTarget {
    MemoryRef bytes;
    std::int64_t room;
};
// The procedure's reference argument already carries the memory block, so the remaining room is
// passed through this global. It points to a local of the test and is set back to null once the
// save is over.
ShortTarget* gShortTarget = nullptr;

Status ShortWriteProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                      void* reference) {
    if (verb == kStreamTransfer && *length > gShortTarget->room) {
        // The cut count is a local, so the caller's *length stays as asked. With 10 bytes of room
        // and 20 asked, 10 are stored, and after that nothing more fits although each call still
        // answers success.
        std::int64_t cut = gShortTarget->room;
        gShortTarget->room = 0;
        return MemoryWriteProc(data, verb, position, &cut, reference);
    }
    if (verb == kStreamTransfer) gShortTarget->room -= *length;
    return MemoryWriteProc(data, verb, position, length, reference);
}

TEST_F(WriteDocument, ShortWriteFailsTheSave) {
    SetText(u"A text long enough for a few records");
    MemoryRef bytes = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    // 300 bytes hold the 26-byte signature record and some of what follows, so the save starts
    // well and breaks off in the middle.
    ShortTarget target{bytes, 300};
    gShortTarget = &target;
    std::int64_t position = 0;
    const Status status = SaveDocument(DocRef(), &position, nullptr, 0, &ShortWriteProc, bytes, 0);
    gShortTarget = nullptr;
    // The procedure itself reports no error, so this status has to come from comparing what was
    // moved with what was asked.
    EXPECT_EQ(status, kFileIOError);
    DisposeMemory(bytes);
}

TEST_F(WriteDocument, EmbeddedObjectsAreWrittenAsSmallIdsAndNeverReadAsAddresses) {
    SetText(u"Picture");
    MemoryRef object = NewMemory(Memory(), 1, 16, 0, ClearMode::kClear);
    StyleRecord style = BaseStyle();
    style.embedRef = object;
    const std::int64_t index = AddTestStyle(style);
    StartStyleRun(3, index);
    // The id is the style's index plus one: style 0 gives id 1.
    EXPECT_EQ(EmbedObjectId(Doc(), object), index + 1);
    const StreamBytes bytes = Save(DocRef());
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    // The document pointer from the lock is used only while the lock is held. GetRecord copies the
    // style into a local.
    MemoryLock lock(target);
    StyleRecord read;
    GetRecord(lock.As<Document>()->styles, index, &read);
    // The stream held an id for this style. After reading, the field must be null and must not
    // contain that number as if it were an address.
    EXPECT_EQ(read.embedRef, nullptr);
    EXPECT_EQ(lock.As<Document>()->embedIds, nullptr);
    // The document's own style still points at the object. It is cleared in place before the
    // object is disposed of, so no style is left with a dangling reference when the document is
    // torn down.
    static_cast<StyleRecord*>(GetRecordPointer(Doc()->styles, index, false))->embedRef = nullptr;
    DisposeMemory(object);
}

}  // namespace
}  // namespace TextEngine::Testing
