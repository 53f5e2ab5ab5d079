/*
 * Checks the record layer of the engine stream from single headers up to whole streams. A record
 * is a 20-character hex header of key, length and parameter, followed by as many data bytes as the
 * length says. Most tests write into or read from a memory block through a stream procedure, and
 * the shared position moves on with every transfer, so consecutive calls append or read in turn.
 * Some procedures here misbehave on purpose, moving too few or too many bytes or failing outright,
 * to show how the record functions notice it. The last tests pass complete byte strings to
 * FuzzReadStream and compare the status it ends with.
 */
#include "engine/stream/TEStream.h"

#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/detail/TEStreamWalk.h"
#include "tests/engine/support/TEStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace TextEngine::Testing {
namespace {

// 0x01 opens a 16-bit number in hex digits and 0x03 ends the group. These six bytes are the length
// 00000006 that both headers below state.
const Bytes kSignatureItems = {0x01, '7', '7', 'A', 'A', 0x03};
// FFFF is key -1 and FFFE is key -2 in 16-bit two's complement. Each record is 20 header
// characters plus 6 data bytes, 26 in all, which is where the positions 26 and 52 in the tests
// come from.
const Bytes kSignatureRecord = Concat({Text("FFFF0000000600030001"), kSignatureItems});
const Bytes kEndRecord = Concat({Text("FFFE0000000600030001"), kSignatureItems});

// The length in the header is not computed from the data. The caller spells it out, which lets the
// damaged cases state a length that disagrees with the bytes that follow.
Bytes Record(const std::string& header, const Bytes& data) {
    return Concat({Text(header), data});
}

class StreamTest : public StreamFixture {
protected:
    void SetUp() override {
        StreamFixture::SetUp();
        target = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
        output = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    }

    MemoryRef target = nullptr;  // the stream being written
    MemoryRef output = nullptr;  // a write handler's output
    // Starts at 0 in each test, because the test framework builds a new fixture object for every
    // one.
    std::int64_t position = 0;
};

// ---- Headers ----

TEST(StreamHeader, FormatsKeyLengthAndParameterAsFixedWidthHex) {
    struct Case {
        std::int16_t key;
        std::int64_t length;
        std::int64_t parameter;
        const char* text;
    };
    // The pairs cover the sign rules. Parameter -16 is written as FFFFFFF0 and must come back
    // negative, while length 0xFFFFFFFF must come back as 4294967295 and not as -1.
    const Case cases[] = {
        {-1, 6, 0x30001, "FFFF0000000600030001"},     {-2, 6, 0x30001, "FFFE0000000600030001"},
        {0, 0x8E0, 0, "0000000008E000000000"},        {13, 1, -16, "000D00000001FFFFFFF0"},
        {297, 0xFFFFFFFF, 2, "0129FFFFFFFF00000002"},
    };
    for (const Case& c : cases) {
        // The header fills all 20 characters and leaves no room for a terminator, so the string
        // below is built with an explicit length.
        char text[20];
        FormatKeyHeader(text, c.key, c.length, c.parameter);
        EXPECT_EQ(std::string(text, 20), c.text);
        KeyHeader header;
        const Bytes bytes = Text(c.text);
        ASSERT_EQ(ParseKeyHeader(bytes.data(), &header), kNoFailure) << c.text;
        EXPECT_EQ(header.key, c.key) << c.text;
        EXPECT_EQ(header.length, c.length) << c.text;
        EXPECT_EQ(header.parameter, c.parameter) << c.text;
    }
}

TEST(StreamHeader, NonHexCharactersAreADamagedHeader) {
    // Every text has the full 20 characters, so only the characters can be at fault. The colon
    // follows '9' and 'G' follows 'F' in ASCII, which catches a range check that is off by one. A
    // space or a minus sign would pass a lenient number parser, and lower-case digits are refused
    // too.
    const char* damaged[] = {"ffff0000000600030001", "FFFF0000000:00030001", "FFFF000000060003000G",
                             "FFFF 000000600030001", "-001000000060003000 "};
    for (const char* text : damaged) {
        KeyHeader header;
        const Bytes bytes = Text(text);
        EXPECT_EQ(ParseKeyHeader(bytes.data(), &header), kNotEngineStream) << text;
    }
}

TEST_F(StreamTest, ReadKeyHeaderAdvancesPastTheHeader) {
    // One data byte follows the header. Position 20 afterwards shows that reading a header leaves
    // the data unread.
    MemoryRef source = NewBytes(Concat({Text("000D00000001FFFFFFF0"), {0x03}}));
    std::int16_t key = 0;
    std::int64_t length = 0;
    std::int64_t parameter = 0;
    EXPECT_EQ(ReadKeyHeader(&MemoryReadProc, &position, source, &key, &length, &parameter), kNoFailure);
    EXPECT_EQ(position, 20);
    EXPECT_EQ(key, 13);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(parameter, -16);
}

// A read procedure that moves fewer bytes than asked and still answers 0.
Status ShortReadProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                     void* reference) {
    // The shortened count goes into a local, so the caller's *length keeps the number it asked
    // for. When 20 bytes are asked, 4 are moved, and the caller has to notice that from the
    // position rather than from the status or the length.
    if (verb == kStreamTransfer && *length > 4) {
        std::int64_t part = 4;
        return MemoryReadProc(data, verb, position, &part, reference);
    }
    return MemoryReadProc(data, verb, position, length, reference);
}

TEST_F(StreamTest, AShortHeaderReadIsTheEndOfTheStream) {
    MemoryRef source = NewBytes(kSignatureRecord);
    std::int16_t key = 0;
    std::int64_t length = 0;
    std::int64_t parameter = 0;
    EXPECT_EQ(ReadKeyHeader(&ShortReadProc, &position, source, &key, &length, &parameter), kEndOfFile);
}

TEST_F(StreamTest, ReadKeyRecordReadsHeaderAndData) {
    MemoryRef source = NewBytes(Concat({kSignatureRecord, kEndRecord}));
    MemoryRef data = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    KeyHeader header;
    // 52 is the size of the whole stream, the bound a record must stay within. The first call
    // moves the position from 0 to 26.
    ASSERT_EQ(ReadKeyRecord(&MemoryReadProc, source, 52, &position, &header, data), kNoFailure);
    EXPECT_EQ(header.key, kSignatureKey);
    EXPECT_EQ(header.parameter, kStreamFormatVersion);
    EXPECT_EQ(BytesOf(data), kSignatureItems);
    EXPECT_EQ(position, 26);
    // With a null data block the record's data is skipped, yet the position still ends behind it,
    // at 52.
    ASSERT_EQ(ReadKeyRecord(&MemoryReadProc, source, 52, &position, &header, nullptr), kNoFailure);
    EXPECT_EQ(header.key, kEndKey);
    EXPECT_EQ(position, 52);
}

TEST_F(StreamTest, ARecordLongerThanTheStreamAllocatesNothing) {
    // The header claims 0xFFFFFFFF data bytes, but the stream is 21 bytes long and has one left
    // after the header. The length has to be held against the stream size before any memory is
    // requested for it.
    MemoryRef source = NewBytes(Concat({Text("0005FFFFFFFF00000000"), {0x03}}));
    MemoryRef data = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    // Taken after both blocks exist, so a difference later can only come from ReadKeyRecord
    // itself.
    const std::int64_t bytesBefore = Memory()->bytesInUse;
    KeyHeader header;
    EXPECT_EQ(ReadKeyRecord(&MemoryReadProc, source, 21, &position, &header, data), kEndOfFile);
    EXPECT_EQ(GetRecordCount(data), 0);
    EXPECT_EQ(Memory()->bytesInUse, bytesBefore);
}

// ---- Signature ----

TEST_F(StreamTest, IsEngineStreamChecksPrefixAndSignatureData) {
    struct Case {
        const char* what;
        Bytes bytes;
        Status status;
    };
    // The parameter plays no part in the check: 9 is accepted as well as 0x30001. The end record
    // carries the same value as the signature, so its key alone rules it out. Twelve characters
    // are fewer than one record and count as the end of the stream, not as a foreign one.
    const Case cases[] = {
        {"signature", kSignatureRecord, kNoFailure},
        {"any parameter", Concat({Text("FFFF0000000600000009"), kSignatureItems}), kNoFailure},
        {"end record first", kEndRecord, kNotEngineStream},
        {"wrong value", Concat({Text("FFFF0000000600030001"), {0x01, '7', '7', 'A', 'B', 0x03}}),
         kNotEngineStream},
        {"too short", Text("FFFF00000006"), kEndOfFile},
    };
    for (const Case& c : cases) {
        MemoryRef source = NewBytes(c.bytes);
        EXPECT_EQ(IsEngineStream(source, &MemoryReadProc, 0), c.status) << c.what;
    }
}

// Counts the verbs a procedure is told.
std::vector<std::int16_t> gVerbs;
Status VerbLogProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                   void* reference) {
    gVerbs.push_back(verb);
    return MemoryReadProc(data, verb, position, length, reference);
}

TEST_F(StreamTest, IsEngineStreamReadsAtThePositionAndTellsTheProcedureItIsDone) {
    MemoryRef source = NewBytes(Concat({Text("xx"), kSignatureRecord}));
    gVerbs.clear();
    EXPECT_EQ(IsEngineStream(source, &VerbLogProc, 2), kNoFailure);
    // A single transfer is expected, so the header and the signature data are fetched in one read.
    // The done verb comes after it.
    EXPECT_EQ(gVerbs, (std::vector<std::int16_t>{kStreamTransfer, kStreamDone}));
}

TEST_F(StreamTest, SignatureAndEndRecordsHaveTheirGoldenBytes) {
    // Both calls share the position: the signature record moves it from 0 to 26, and the end
    // record starts there and moves it to 52.
    ASSERT_EQ(WriteSignatureKey(Doc(), output, &MemoryWriteProc, &position, target), kNoFailure);
    ASSERT_EQ(WriteEndKey(DocRef(), &position, &MemoryWriteProc, target), kNoFailure);
    EXPECT_EQ(BytesOf(target), Concat({kSignatureRecord, kEndRecord}));
    EXPECT_EQ(position, 52);
}

TEST_F(StreamTest, SignatureReadHandlerChecksTheValue) {
    std::int64_t parameter = 0x1000A;
    std::int64_t length = 6;
    // The read handler answers 1 when the value matches and 0 when it does not. The second call
    // differs in one digit, B for A.
    EXPECT_EQ(ReadKeyDefault(Doc(), kSignatureKey, NewBytes(kSignatureItems), &parameter, nullptr, &length),
              1);
    EXPECT_EQ(ReadKeyDefault(Doc(), kSignatureKey, NewBytes({0x01, '7', '7', 'A', 'B', 0x03}), &parameter,
                             nullptr, &length),
              0);
}

TEST_F(StreamTest, SignatureGivesTheVersionToADocumentInASpecialState) {
    std::int64_t parameter = 0x1000A;
    std::int64_t length = 6;
    // With the state the fixture gives, reading the signature leaves word1 alone. Once state is 1,
    // the same call replaces it with the record's parameter, 0x1000A.
    Doc()->word1 = kStreamFormatVersion;
    ReadKeyDefault(Doc(), kSignatureKey, NewBytes(kSignatureItems), &parameter, nullptr, &length);
    EXPECT_EQ(Doc()->word1, kStreamFormatVersion);
    Doc()->state = 1;
    ReadKeyDefault(Doc(), kSignatureKey, NewBytes(kSignatureItems), &parameter, nullptr, &length);
    EXPECT_EQ(Doc()->word1, 0x1000A);
}

// ---- Writing records ----

TEST_F(StreamTest, WriteKeyRecordWritesNothingForNoData) {
    // A length of 0 suppresses the header too, so the target stays empty and the position does not
    // move.
    EXPECT_EQ(WriteKeyRecord(DocRef(), 4, "", 0, 0, &MemoryWriteProc, &MemoryWriteProc, &position, target),
              0);
    EXPECT_EQ(GetRecordCount(target), 0);
    EXPECT_EQ(position, 0);
}

// Drops the last byte, so of "abc" only "ab" is stored. The caller's *length is not touched and
// still says 3.
Status ShortWriteProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                      void* reference) {
    std::int64_t part = *length - 1;
    return MemoryWriteProc(data, verb, position, &part, reference);
}

Status LongWriteProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                     void* reference) {
    if (Status status = MemoryWriteProc(data, verb, position, length, reference); status != kNoFailure)
        return status;
    // The extra byte is written with its own count, so it shows in the position, which moves by 4
    // for "abc", and not in the caller's *length.
    std::int64_t one = 1;
    return MemoryWriteProc(const_cast<char*>("!"), verb, position, &one, reference);
}

TEST_F(StreamTest, AShortDataWriteFailsTheRecord) {
    // The header goes through the first procedure and the data through the second, so only the
    // data part is short here.
    EXPECT_EQ(WriteKeyRecord(DocRef(), 4, "abc", 3, 7, &MemoryWriteProc, &ShortWriteProc, &position, target),
              kFileIOError);
}

TEST_F(StreamTest, ALongerDataWriteRewritesTheHeaderWithTheLengthWritten) {
    EXPECT_EQ(WriteKeyRecord(DocRef(), 4, "abc", 3, 7, &MemoryWriteProc, &LongWriteProc, &position, target),
              kNoFailure);
    // The header says 4, not the 3 that was passed in. After the header is rewritten the position
    // must still be the end of the record, 20 + 4 = 24, or the next record would overwrite this
    // one.
    EXPECT_EQ(BytesOf(target), Concat({Text("00040000000400000007"), Text("abc!")}));
    EXPECT_EQ(position, 24);
}

// A write handler that writes one number record per call, two records in all; the record's
// parameter is its call number.
int gWriterCalls = 0;
// Returning 0 asks to be called again and returning 1 says that this was the last record. The
// reported length of 10 is deliberately not the 3 bytes produced: WriteKey adds it up to 20, while
// the record headers take their length from the output block.
std::int16_t TwoRecordWriter(Document*, std::int16_t, MemoryRef output, std::int64_t* parameter, void*,
                             std::int64_t* length) {
    ItemStreamScope items(output, 0);
    WriteNumber(items.Get(), kItemShort, gWriterCalls);
    FinishItems(items.Get());
    *parameter = gWriterCalls;
    *length = 10;
    // The old count is compared and then raised: call 0 returns 0, call 1 returns 1.
    return static_cast<std::int16_t>(gWriterCalls++ == 1 ? 1 : 0);
}

TEST_F(StreamTest, WriteKeyCallsTheHandlerUntilItIsDone) {
    KeyHandler handler;
    InitKeyHandler(&handler, 500);
    handler.write = &TwoRecordWriter;
    // The counter is global and has to be reset before each run. Starting at 2, the writer would
    // not meet call 1 and would keep answering 0.
    gWriterCalls = 0;
    std::int64_t length = 0;
    ASSERT_EQ(
        WriteKey(Doc(), nullptr, handler, output, 0, &MemoryWriteProc, &position, target, nullptr, &length),
        kNoFailure);
    EXPECT_EQ(BytesOf(target), Concat({Text("01F40000000300000000"),
                                       {0x01, '0', 0x03},
                                       Text("01F40000000300000001"),
                                       {0x01, '1', 0x03}}));
    EXPECT_EQ(length, 20);
}

TEST_F(StreamTest, AnApplicationWriterIsReportedAndForgivenByTheStatusKey) {
    SetKeyHandler(Globals(), 500, nullptr, &TwoRecordWriter, nullptr, nullptr);
    // Called directly, WriteKeyRecord reports kStreamApplicationKey for a key whose writer was set
    // through SetKeyHandler. The WriteKey call below handles the same key and still ends with
    // kNoFailure.
    EXPECT_EQ(WriteKeyRecord(DocRef(), 500, "x", 1, 0, &MemoryWriteProc, &MemoryWriteProc, &position, target),
              kStreamApplicationKey);
    KeyHandler handler;
    // The key is filled in first because GetKeyHandler looks up the entry by it.
    handler.key = 500;
    ASSERT_EQ(GetKeyHandler(Globals(), &handler), kNoFailure);
    gWriterCalls = 0;
    std::int64_t length = 0;
    EXPECT_EQ(
        WriteKey(Doc(), nullptr, handler, output, 0, &MemoryWriteProc, &position, target, nullptr, &length),
        kNoFailure);
}

Status FailingWriteProc(void*, std::int16_t, std::int64_t*, std::int64_t*, void*) {
    return kFileDiskFull;
}

TEST_F(StreamTest, AProcedureFailureSurvivesTheDefaultStatusKey) {
    KeyHandler handler;
    InitKeyHandler(&handler, kSignatureKey);
    std::int64_t length = 0;
    // The error of the procedure must come through unchanged, both as the result and in
    // Memory()->status, where later calls can find it.
    EXPECT_EQ(
        WriteKey(Doc(), nullptr, handler, output, 0, &FailingWriteProc, &position, target, nullptr, &length),
        kFileDiskFull);
    EXPECT_EQ(Memory()->status, kFileDiskFull);
}

TEST_F(StreamTest, WriteKeyInstallsThePrivateTableOnlyForTheCall) {
    MemoryRef engineTable = GetKeyHandlerTable(Globals());
    const std::int16_t keys[] = {0};
    MemoryRef copy = CopyKeyHandlers(Globals(), keys, 1);
    // Static because the lambda below has to convert to a plain function pointer and so cannot
    // capture anything.
    static MemoryRef seen = nullptr;
    KeyHandler handler;
    InitKeyHandler(&handler, 0);
    handler.write = [](Document* doc, std::int16_t, MemoryRef, std::int64_t*, void*,
                       std::int64_t*) -> std::int16_t {
        // Records which table is installed while the handler runs. After WriteKey returns, the
        // engine's own table must be back, which the last check compares with the one read at the
        // start.
        seen = doc->globals->streamHandlers;
        return 1;
    };
    std::int64_t length = 0;
    WriteKey(Doc(), copy, handler, output, 0, &MemoryWriteProc, &position, target, nullptr, &length);
    EXPECT_EQ(seen, copy);
    EXPECT_EQ(Globals()->streamHandlers, engineTable);
}

// ---- Round trips ----

TEST_F(StreamTest, RecordsWrittenByWriteKeyReadBackWithTheirItems) {
    KeyHandler handler;
    InitKeyHandler(&handler, 500);
    handler.write = &TwoRecordWriter;
    gWriterCalls = 0;
    std::int64_t length = 0;
    ASSERT_EQ(WriteSignatureKey(Doc(), output, &MemoryWriteProc, &position, target), kNoFailure);
    ASSERT_EQ(
        WriteKey(Doc(), nullptr, handler, output, 0, &MemoryWriteProc, &position, target, nullptr, &length),
        kNoFailure);
    ASSERT_EQ(WriteEndKey(DocRef(), &position, &MemoryWriteProc, target), kNoFailure);

    std::int64_t size = 0;
    // The size must equal the position the writers reached: 26 + 23 + 23 + 26 = 98.
    ASSERT_EQ(GetStreamSize(&MemoryReadProc, target, &size), kNoFailure);
    EXPECT_EQ(size, position);
    MemoryRef data = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    std::vector<std::int16_t> keys;
    std::vector<std::int64_t> values;
    std::int64_t at = 0;
    while (at < size) {
        KeyHeader header;
        // ReadKeyRecord moves the position past the whole record, which brings the loop to its
        // end. The ASSERT leaves the test on a failure, so a position that stands still cannot
        // loop forever.
        ASSERT_EQ(ReadKeyRecord(&MemoryReadProc, target, size, &at, &header, data), kNoFailure);
        keys.push_back(header.key);
        ItemStreamScope items(data, 0);
        values.push_back(ReadNumber(items.Get()));
    }
    EXPECT_EQ(keys, (std::vector<std::int16_t>{kSignatureKey, 500, 500, kEndKey}));
    EXPECT_EQ(values, (std::vector<std::int64_t>{kStreamSignatureValue, 0, 1, kStreamSignatureValue}));
}

TEST_F(StreamTest, AStreamInAFileIsRecognisedThroughTheFileProcedures) {
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // A temporary file vanishes when it is closed, and the deleter closes it on every way out of
    // the test, including a failed ASSERT.
    std::unique_ptr<std::FILE, Closer> file(std::tmpfile());
    ASSERT_TRUE(file);
    MemoryRef ref = NewFileStreamRef(Memory(), file.get());
    // A null procedure selects the file procedures, and the reference then has to be one made by
    // NewFileStreamRef.
    ASSERT_EQ(WriteSignatureKey(Doc(), output, nullptr, &position, ref), kNoFailure);
    ASSERT_EQ(WriteEndKey(DocRef(), &position, nullptr, ref), kNoFailure);
    EXPECT_EQ(IsEngineStream(ref, nullptr, 0), kNoFailure);
    std::int64_t size = 0;
    ASSERT_EQ(GetStreamSize(nullptr, ref, &size), kNoFailure);
    EXPECT_EQ(size, 52);
    // Starts at the second record, right after the 26 bytes of the signature.
    std::int64_t at = 26;
    KeyHeader header;
    EXPECT_EQ(ReadKeyRecord(nullptr, ref, size, &at, &header, nullptr), kNoFailure);
    EXPECT_EQ(header.key, kEndKey);
}

// ---- Whole streams through the walk ----

TEST_F(StreamTest, WalkAcceptsSignatureOnlyStreams) {
    // A stream may stop after the signature record; the end record is not required.
    EXPECT_EQ(FuzzReadStream(kSignatureRecord.data(), kSignatureRecord.size()), kNoFailure);
    const Bytes both = Concat({kSignatureRecord, kEndRecord});
    EXPECT_EQ(FuzzReadStream(both.data(), both.size()), kNoFailure);
}

TEST_F(StreamTest, WalkSkipsKeysWithoutHandlers) {
    // 01F4 is key 500. Its three data bytes are passed over by the length in the header, and the
    // walk goes on to the end record.
    const Bytes stream =
        Concat({kSignatureRecord, Record("01F40000000300000000", {0x01, '0', 0x03}), kEndRecord});
    EXPECT_EQ(FuzzReadStream(stream.data(), stream.size()), kNoFailure);
}

struct DamagedStream {
    const char* what;
    Bytes bytes;
    Status status;
};

TEST_F(StreamTest, DamagedStreamsEndWithTheirStatus) {
    // Data that runs out gives kEndOfFile; data that is present but malformed gives
    // kNotEngineStream. In the last three cases the header length matches the data, so the record
    // itself reads well and the items inside it fail. For example, the block announces 9 bytes
    // with two left in its record.
    const DamagedStream cases[] = {
        {"empty", {}, kEndOfFile},
        {"no signature", Concat({Record("00000000000300000000", {0x01, '0', 0x03}), kEndRecord}),
         kNotEngineStream},
        {"short header", Concat({kSignatureRecord, Text("0004000000")}), kEndOfFile},
        {"bad hex in a header", Concat({kSignatureRecord, Record("00040000000300000g00", {0x01, '0', 0x03})}),
         kNotEngineStream},
        {"length past the end", Concat({kSignatureRecord, Record("0004000000FF00000000", {0x01, '0', 0x03})}),
         kEndOfFile},
        {"giant length", Concat({kSignatureRecord, Record("0004FFFFFFFF00000000", {0x01, '0', 0x03})}),
         kEndOfFile},
        {"bad digit in a number",
         Concat({kSignatureRecord, Record("00040000000400000000", {0x01, '1', 'z', 0x03})}),
         kNotEngineStream},
        {"block past its record",
         Concat({kSignatureRecord, Record("00040000000500000000", {0x00, '9', ',', 'a', 0x03})}), kEndOfFile},
        {"giant repeat count",
         Concat({kSignatureRecord, Record("00040000000500000000", {0x01, '1', 0xC1, 0xFF, 0x03})}),
         kNotEngineStream},
    };
    for (const DamagedStream& c : cases) {
        EXPECT_EQ(FuzzReadStream(c.bytes.data(), c.bytes.size()), c.status) << c.what;
    }
}

TEST_F(StreamTest, AStreamStartingWithAPositiveKeyIsNoEngineStream) {
    // The data is that of a valid signature, so key 1 in place of -1 is the only reason to refuse
    // the stream.
    const Bytes stream = Concat({Record("00010000000600030001", kSignatureItems), kEndRecord});
    EXPECT_EQ(FuzzReadStream(stream.data(), stream.size()), kNotEngineStream);
}

}  // namespace
}  // namespace TextEngine::Testing
