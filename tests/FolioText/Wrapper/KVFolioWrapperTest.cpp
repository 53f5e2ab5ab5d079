/*
 * Exercises a KVFolioWrapper over live engine documents: who owns and is registered for a
 * document, what the range queries answer, and how a document passes through a stream and back.
 * DataWrapper adds an int32 after the engine's records, so a test can see whether that part was
 * written or read. Records are followed by a marker, which reads back correctly when the reader
 * has stopped exactly at the record's end. The damage tests take a good stream form, break one
 * copy per case and read it inside an intact frame. The stream procedures are also called
 * directly, with FullStore playing a store that runs out of room.
 */
#include "FolioText/Wrapper/KVFolioWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamIMP.h"
#include "engine/core/TEFailure.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/draw/TECaret.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/layout/TELineLayout.h"
#include "engine/select/TESelection.h"
#include "engine/stream/TEStream.h"
#include "tests/FolioText/support/FTWrapperFixture.h"

using namespace TextEngine;
using FolioTesting::BytesOf;
using FolioTesting::InsertText;
using FolioTesting::StreamFormOf;
using FolioTesting::TextOf;

namespace {

using KVFolioWrapperTest = FolioTesting::FTWrapperFixture;

// Written straight after a record. If a reader takes too few or too many bytes of the record, the
// next int32 comes out as something else.
constexpr std::int32_t kMarker = 0x4B56;

// A wrapper with a data part of its own: one int32 after the engine document.
class DataWrapper : public KVFolioWrapper {
public:
    std::int32_t value = 0;
    // Counts the calls of WriteData, so that a test can show the data part was not reached.
    int dataWrites = 0;

protected:
    void WriteData(KVOStream& stream) override {
        ++dataWrites;
        stream << value;
    }
    void ReadData(KVIStream& stream) override { stream >> value; }
};

// The range reaches GetPointSize through the selection, so a call leaves the document's selection
// at start..end.
std::int16_t PointSizeOver(MemoryRef document, std::int64_t start, std::int64_t end) {
    SetSelection(document, start, end, 0, SelectionRedraw::kNo);
    std::int16_t points = 0;
    GetPointSize(document, &points);
    return points;
}

// Unlike PointSizeOver, this passes its range explicitly and does not set the selection first.
void SetPointSizeOver(MemoryRef document, std::int16_t points, std::int64_t start, std::int64_t end) {
    const OffsetRange range{start, end};
    SetPointSize(document, points, &range, false);
}

std::int64_t SelectionState(MemoryRef document) {
    std::int64_t selection = 0;
    GetActivation(document, &selection, nullptr);
    return selection;
}

// A wrapper's record followed by the marker.
KVMemObject RecordWithMarker(KVFolioWrapper& wrapper) {
    KVMemObject block;
    KVOStream out(block);
    out.WriteObject(wrapper);
    out << kMarker;
    return block;
}

TEST_F(KVFolioWrapperTest, NewTextIsEmptyRegisteredAndInactive) {
    KVFolioWrapper wrapper;
    EXPECT_FALSE(wrapper.IsBorrowed());
    EXPECT_EQ(&wrapper, GetOwner(wrapper.GetEngineRef()));
    EXPECT_EQ(0, wrapper.GetTextSize());
    EXPECT_EQ(KVGenericRange<int>(0, 0), wrapper.GetDocumentRange());
    EXPECT_EQ(KVGenericRange<int>(0, 0), wrapper.GetSelection());
    EXPECT_EQ(KVGenericRange<int>(0, 0), wrapper.GetParagraphRange(0));
    EXPECT_EQ(kStateInactive, SelectionState(wrapper.GetEngineRef()));
}

TEST_F(KVFolioWrapperTest, TemplateTextIsRegisteredAndInactive) {
    KVFolioWrapper first;
    KVFolioWrapper second(first.GetEngineRef());
    EXPECT_NE(first.GetEngineRef(), second.GetEngineRef());
    EXPECT_EQ(&second, GetOwner(second.GetEngineRef()));
    EXPECT_EQ(kStateInactive, SelectionState(second.GetEngineRef()));
}

TEST_F(KVFolioWrapperTest, QueriesAnswerTheEngineText) {
    KVFolioWrapper wrapper;
    InsertText(wrapper.GetEngineRef(), "one two\rthree");
    // The selection is given backwards, from 9 to 4. GetSelection must still answer it in order,
    // as 4..9.
    SetSelection(wrapper.GetEngineRef(), 9, 4, 0, SelectionRedraw::kNo);
    // "one two" is 7 characters, the return 1 and "three" 5, which makes 13. The valid offsets are
    // therefore 0 to 12, and 13 and -1 below lie just outside on either side; both answer
    // character 0 instead of failing.
    EXPECT_EQ(13, wrapper.GetTextSize());
    EXPECT_EQ("one two\rthree", TextOf(wrapper));
    EXPECT_EQ(0, wrapper.GetCharacter(13));
    EXPECT_EQ(0, wrapper.GetCharacter(-1));
    EXPECT_EQ(KVGenericRange<int>(4, 9), wrapper.GetSelection());
    // A paragraph's range takes in its return, so the first one ends at 8, not 7. The word around
    // offset 5 is "two", and its range 4..7 stops before the return.
    EXPECT_EQ(KVGenericRange<int>(0, 8), wrapper.GetParagraphRange(2));
    EXPECT_EQ(KVGenericRange<int>(4, 7), wrapper.GetWordRange(5));
}

TEST_F(KVFolioWrapperTest, PageRangesOfAnUnpagedText) {
    KVFolioWrapper wrapper;
    InsertText(wrapper.GetEngineRef(), "abc\rdef");
    // Everything lies on page 0; a later page answers the text's last line.
    EXPECT_EQ(KVGenericRange<int>(0, 7), wrapper.GetPageRange(0));
    // Offset 6 is the last character, so its line is the last line. The start is asked from the
    // wrapper, which keeps the test free of assumptions about where lines break.
    EXPECT_EQ(KVGenericRange<int>(wrapper.GetLineRange(6).start, 7), wrapper.GetPageRange(5));
    KVFolioWrapper empty;
    EXPECT_EQ(KVGenericRange<int>(0, 0), empty.GetPageRange(0));
}

// A borrower must neither register itself as the document's owner nor dispose of the document when
// it goes. CopyFrom through it replaces the text, yet the registered owner and the active state
// have to survive, since they belong to the wrapper that was there first.
TEST_F(KVFolioWrapperTest, BorrowedDocumentIsUntouched) {
    KVFolioWrapper owner;
    InsertText(owner.GetEngineRef(), "kept");
    SetActivation(owner.GetEngineRef(), kActivate, kActivate, SelectionRedraw::kNo);
    DataWrapper source;
    InsertText(source.GetEngineRef(), "copied");
    {
        KVFolioWrapper borrower(owner.GetEngineRef(), KVFolioWrapper::Ownership::kBorrow);
        EXPECT_TRUE(borrower.IsBorrowed());
        EXPECT_EQ(&owner, GetOwner(owner.GetEngineRef()));
        borrower.CopyFrom(source);
        EXPECT_EQ("copied", TextOf(borrower));
        EXPECT_EQ(&owner, GetOwner(owner.GetEngineRef()));
        EXPECT_EQ(kStateActive, SelectionState(owner.GetEngineRef()));
    }
    // The borrower is gone here; the document must still be alive, still registered to its owner
    // and still hold the copied text.
    EXPECT_EQ(&owner, GetOwner(owner.GetEngineRef()));
    EXPECT_EQ("copied", TextOf(owner));
}

TEST_F(KVFolioWrapperTest, AdoptedDocumentIsOwned) {
    // The test does not dispose of this document itself: kOwn hands it to the wrapper, which also
    // becomes its registered owner.
    const MemoryRef document = NewDefaultDocument(Globals());
    auto adopted = std::make_unique<KVFolioWrapper>(document, KVFolioWrapper::Ownership::kOwn);
    EXPECT_FALSE(adopted->IsBorrowed());
    EXPECT_EQ(adopted.get(), GetOwner(document));
}

TEST_F(KVFolioWrapperTest, WriteThenReadRestoresTextAndFormats) {
    DataWrapper written;
    InsertText(written.GetEngineRef(), "Hello world\rSecond line");
    SetPointSizeOver(written.GetEngineRef(), 18, 0, 5);
    // Laid out before it is written, because the stream forms of both wrappers are compared below
    // and the read text is laid out there too. Without this the two could differ in layout alone.
    LayoutRange(written.GetEngineRef(), 0, written.GetTextSize());
    written.value = 77;
    KVMemObject block = RecordWithMarker(written);

    DataWrapper read;
    KVIStream in(block);
    in.ReadObject(read);
    std::int32_t marker = 0;
    in >> marker;

    // The read text is laid out on demand; laid out, it writes what was read.
    LayoutRange(read.GetEngineRef(), 0, read.GetTextSize());
    EXPECT_EQ(StreamFormOf(written), StreamFormOf(read));
    EXPECT_EQ(kMarker, marker);
    EXPECT_EQ("Hello world\rSecond line", TextOf(read));
    EXPECT_EQ(77, read.value);
    // Offsets 0..5 are "Hello", which was set to 18 points. "world" at 6..11 was left alone and
    // must keep the 12 points of new text, so a size spread over too much text would show.
    EXPECT_EQ(18, PointSizeOver(read.GetEngineRef(), 0, 5));
    EXPECT_EQ(12, PointSizeOver(read.GetEngineRef(), 6, 11));
    EXPECT_EQ(&read, GetOwner(read.GetEngineRef()));
}

TEST_F(KVFolioWrapperTest, StreamFormStartsWithTheSignatureAndEndsWithTheDataPart) {
    DataWrapper wrapper;
    wrapper.value = 0x01020304;
    const std::vector<std::uint8_t> bytes = StreamFormOf(wrapper);
    // An assertion that ends the test, since the iterators below step back 30 bytes from the end
    // and would leave a shorter vector.
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ(kSignaturePrefix, std::string(bytes.begin(), bytes.begin() + 12));
    // The last 30 bytes are the end record and the data part: a 20-character header, the 6 body
    // bytes its length field announces, and the 4 bytes of the int32. The header opens with key
    // FFFE and length 00000006, both in hex digits. The value 0x01020304 shows the byte order: 1,
    // 2, 3, 4, highest byte first.
    const std::vector<std::uint8_t> tail(bytes.end() - 30, bytes.end());
    EXPECT_EQ("FFFE00000006", std::string(tail.begin(), tail.begin() + 12));
    EXPECT_EQ((std::vector<std::uint8_t>{1, 2, 3, 4}), std::vector<std::uint8_t>(tail.end() - 4, tail.end()));
}

TEST_F(KVFolioWrapperTest, CopyFromCarriesTheDataPart) {
    DataWrapper source;
    InsertText(source.GetEngineRef(), "source text");
    source.value = 5;
    DataWrapper target;
    InsertText(target.GetEngineRef(), "old");
    target.CopyFrom(source);
    EXPECT_EQ("source text", TextOf(target));
    EXPECT_EQ(5, target.value);
    EXPECT_EQ("source text", TextOf(source));
}

TEST_F(KVFolioWrapperTest, CopyFromItselfChangesNothing) {
    DataWrapper wrapper;
    InsertText(wrapper.GetEngineRef(), "same");
    wrapper.CopyFrom(wrapper);
    EXPECT_EQ("same", TextOf(wrapper));
    // A count of 0 shows that copying a wrapper to itself does not go through its data part at
    // all.
    EXPECT_EQ(0, wrapper.dataWrites);
}

// ---- Damaged streams ---------------------------------------------------------------------

// The records of an engine stream: where each header starts.
std::vector<std::size_t> RecordStarts(const std::vector<std::uint8_t>& engine) {
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    // A header is 20 characters, with the key in the first 4 and the body length in the next 8,
    // both as hex digits. A length of 00000006 thus moves on by 26. The loop ends when fewer than
    // 20 bytes are left, so the 4-byte data part at the end is not taken for a header. The stream
    // must still be undamaged, as stoul throws on characters that are not hex digits.
    while (at + 20 <= engine.size()) {
        starts.push_back(at);
        const std::string length(engine.begin() + at + 4, engine.begin() + at + 12);
        at += 20 + std::stoul(length, nullptr, 16);
    }
    return starts;
}

// The offset must be the start of a header, as RecordStarts gives them; it is not checked here.
std::uint16_t KeyAt(const std::vector<std::uint8_t>& engine, std::size_t at) {
    return static_cast<std::uint16_t>(
        std::stoul(std::string(engine.begin() + at, engine.begin() + at + 4), nullptr, 16));
}

// Replaces bytes in place and does not grow the vector, so the text must fit between the offset
// and the end.
void Overwrite(std::vector<std::uint8_t>& bytes, std::size_t at, const std::string& text) {
    std::copy(text.begin(), text.end(), bytes.begin() + at);
}

// The first record with the key; the test fails when there is none.
std::size_t RecordWithKey(const std::vector<std::uint8_t>& engine, std::uint16_t key) {
    for (std::size_t at : RecordStarts(engine))
        if (KeyAt(engine, at) == key) return at;
    ADD_FAILURE() << "no record with key " << key;
    // ADD_FAILURE does not leave the function, so an offset is still needed; 0 is the start of the
    // stream.
    return 0;
}

// One way to break a good stream: the name labels failures, and the function changes its own copy
// of the bytes.
struct DamageCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
};

// A record holding the damaged body, followed by the marker.
KVMemObject FramedWithMarker(const std::vector<std::uint8_t>& body) {
    KVMemObject block;
    KVOStream out(block);
    // The length in front is that of the damaged body, so the frame stays correct whatever
    // happened inside it. That is what lets a reader find the marker after a failed read.
    out << static_cast<std::int32_t>(body.size());
    out.WriteBytes(body.data(), static_cast<int>(body.size()));
    out << kMarker;
    return block;
}

TEST_F(KVFolioWrapperTest, DamagedStreamsFailCleanlyAndKeepTheStreamInStep) {
    // The overwrites at +4 hit a record's length field and the one at +12 hits the header field
    // after it. Each function looks up its record before it changes anything, while the headers
    // can still be parsed.
    const std::vector<DamageCase> cases = {
        {"truncated", [](auto& b) { b.resize(b.size() / 2); }},
        {"cut inside a header", [](auto& b) { b.resize(30); }},
        {"not an engine stream", [](auto& b) { Overwrite(b, 0, "hello, world"); }},
        {"huge length", [](auto& b) { Overwrite(b, RecordStarts(b).at(1) + 4, "7FFFFFFF"); }},
        {"bad digits", [](auto& b) { Overwrite(b, RecordStarts(b).at(1) + 4, "zz"); }},
        {"huge block count", [](auto& b) { Overwrite(b, RecordWithKey(b, 1) + 12, "00FFFFFF"); }},
    };
    DataWrapper source;
    InsertText(source.GetEngineRef(), "A text that will be damaged\rin several ways");
    source.value = 9;
    const std::vector<std::uint8_t> good = StreamFormOf(source);

    for (const DamageCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::uint8_t> body = good;
        test.damage(body);
        KVMemObject block = FramedWithMarker(body);
        DataWrapper target;
        // Neither the source's 9 nor the initial 0, so a data part read by mistake cannot go
        // unnoticed.
        target.value = -1;
        KVIStream in(block);
        try {
            in.ReadObject(target);
            ADD_FAILURE() << "the damaged stream was read";
        } catch (const KVFileException& e) {
            // Damage has to surface as a KVFileException with a code; an exception of another type
            // would escape this handler and fail the test.
            EXPECT_NE(0, e.GetErrorCode());
            EXPECT_EQ("File error", e.GetMessage());
        }
        // The data part is not read from the wrong place, and the stream stands after the record.
        EXPECT_EQ(-1, target.value);
        std::int32_t marker = 0;
        in >> marker;
        EXPECT_EQ(kMarker, marker);
        // How much text a failed read leaves behind is not fixed here, but it may not exceed what
        // the source held.
        EXPECT_LE(target.GetTextSize(), source.GetTextSize());
    }
}

// ---- Stream procedures -------------------------------------------------------------------

TEST_F(KVFolioWrapperTest, ReadProcFailsAShortReadWithoutAllocating) {
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteBytes("0123456789", 10);
    }
    KVIStream in(block);
    const MemoryRef buffer = NewMemory(Memory(), 1, 0, 16, ClearMode::kClear);
    struct Case {
        std::int64_t position;
        std::int64_t length;
        Status status;
    };
    // The stream holds 10 bytes. Reading 6 from 4 ends exactly at 10 and succeeds; 7 from 4 would
    // end at 11 and fails. The other failing cases are a length far beyond the data, a start past
    // the end and a start before 0.
    const Case cases[] = {{0, 10, 0},          {4, 6, 0},
                          {4, 7, kEndOfFile},  {0, 0x7FFFFFFF, kEndOfFile},
                          {11, 1, kEndOfFile}, {-1, 2, kEndOfFile}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.position);
        // Emptied for each case, so a count left over from an earlier read cannot hide a buffer
        // that grew during a failed one.
        SetRecordCount(buffer, 0);
        std::int64_t position = test.position;
        std::int64_t length = test.length;
        EXPECT_EQ(test.status,
                  KVFolioWrapper::ReadProc(buffer, kStreamTransferMemory, &position, &length, &in));
        // Position and buffer change together or not at all: after {4, 6} they are 10 and 6, after
        // {4, 7} still 4 and 0.
        EXPECT_EQ(test.status == 0 ? test.position + test.length : test.position, position);
        EXPECT_EQ(test.status == 0 ? test.length : 0, GetRecordCount(buffer));
    }
    DisposeMemory(buffer);
}

TEST_F(KVFolioWrapperTest, ReadProcSizeIsTheEndOfTheOpenRecord) {
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteBytes("0123456789", 10);
    }
    KVIStream in(block);
    std::int64_t size = 0;
    std::int64_t position = 0;
    std::int64_t length = 0;
    EXPECT_EQ(0, KVFolioWrapper::ReadProc(&size, kStreamGetSize, &position, &length, &in));
    EXPECT_EQ(10, size);
    // An open record ends at 6 from here on, and the procedure must report that instead of the 10
    // bytes in the store.
    in.SetRecordEnd(6);
    EXPECT_EQ(0, KVFolioWrapper::ReadProc(&size, kStreamGetSize, &position, &length, &in));
    EXPECT_EQ(6, size);
    char bytes[8] = {};
    // Five bytes from 2 would end at 7. The store has them, but the record ends at 6, so the read
    // must fail and not run into what follows the record.
    position = 2;
    length = 5;
    EXPECT_EQ(kEndOfFile, KVFolioWrapper::ReadProc(bytes, kStreamTransfer, &position, &length, &in));
}

// A byte store that takes `room` bytes and then writes short or reports a full disk.
class FullStore : public KVStreamIMP {
public:
    enum class WhenFull { kWriteShort, kThrowDiskFull, kThrowIOError };
    FullStore(int room, WhenFull whenFull) : mRoom(room), mWhenFull(whenFull) {}

    int GetPosition() const override { return mPosition; }
    void SetPosition(int position) override { mPosition = position; }
    int GetLength() const override { return mLength; }
    void SetLength(int length) override { mLength = length; }
    int Read(void*, int) override { return 0; }
    // Takes what fits between the position and the room, with max keeping that from going below 0.
    // With room 4, a first write of 3 is taken whole and a second has 1 byte left. The throwing
    // modes throw before the position moves. Write returns nothing, so after a short write the
    // position is the only sign. The bytes themselves are not kept.
    void Write(const void*, int count) override {
        const int taken = std::min(count, std::max(mRoom - mPosition, 0));
        if (taken < count && mWhenFull == WhenFull::kThrowDiskFull) throw KVDiskFullException(28);
        if (taken < count && mWhenFull == WhenFull::kThrowIOError) throw KVFileException(5);
        mPosition += taken;
        mLength = std::max(mLength, mPosition);
    }

private:
    int mRoom;
    WhenFull mWhenFull;
    int mPosition = 0;
    int mLength = 0;
};

TEST_F(KVFolioWrapperTest, WriteProcReportsFailedAndShortWrites) {
    struct Case {
        FullStore::WhenFull whenFull;
        Status status;
    };
    const Case cases[] = {{FullStore::WhenFull::kWriteShort, kFileIOError},
                          {FullStore::WhenFull::kThrowDiskFull, kFileDiskFull},
                          {FullStore::WhenFull::kThrowIOError, kFileIOError}};
    for (const Case& test : cases) {
        FullStore store(4, test.whenFull);
        KVOStream out(&store);
        std::int64_t position = 0;
        std::int64_t length = 3;
        EXPECT_EQ(0, KVFolioWrapper::WriteProc(const_cast<char*>("abc"), kStreamTransfer, &position, &length,
                                               &out));
        EXPECT_EQ(3, position);
        // The first call moved position to 3; three more bytes would need 6 and the room is 4.
        // Exceptions from the store must come back as a status, and a short write must count as an
        // I/O error.
        EXPECT_EQ(test.status, KVFolioWrapper::WriteProc(const_cast<char*>("abc"), kStreamTransfer, &position,
                                                         &length, &out));
        // Position must stay at 3 even for the short write, where the store itself has moved on to
        // 4.
        EXPECT_EQ(3, position);
    }
}

TEST_F(KVFolioWrapperTest, AShortWriteFailsTheSave) {
    DataWrapper wrapper;
    InsertText(wrapper.GetEngineRef(), "This text does not fit");
    // The stream ends with a 20-character header, 6 body bytes and 4 data bytes, so a room of full
    // - 10 runs out just where the end record's body begins.
    const std::size_t full = StreamFormOf(wrapper).size();
    // StreamFormOf has already written the data part once, so the count has to start again.
    wrapper.dataWrites = 0;
    // Room ending inside the document's records, inside the end record.
    for (int room : {10, 100, static_cast<int>(full) - 10}) {
        SCOPED_TRACE(room);
        FullStore store(room, FullStore::WhenFull::kWriteShort);
        KVOStream out(&store);
        try {
            wrapper.Write(out);
            ADD_FAILURE() << "the short write was taken for success";
        } catch (const KVFileException& e) {
            EXPECT_EQ("File error", e.GetMessage());
            EXPECT_EQ(kFileIOError, e.GetErrorCode());
        }
        // A save that failed in the document must stop there and not go on to the data part.
        EXPECT_EQ(0, wrapper.dataWrites);
    }
}

}  // namespace
