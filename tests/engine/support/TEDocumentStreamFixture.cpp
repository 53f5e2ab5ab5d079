/*
 * Moves whole documents to and from byte vectors through the engine's memory stream procedures,
 * and checks the result. A test saves a document, or joins records it has built itself, reads the
 * bytes into a new target, and then inspects the target's text and structure. Engine memory used
 * as a stream buffer is disposed before each helper returns, while targets stay alive until
 * teardown.
 */
#include "tests/engine/support/TEDocumentStreamFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/format/detail/TERuns.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEStreamProcs.h"
#include "engine/stream/TEWriteDocument.h"

#include <algorithm>
#include <cstring>

namespace TextEngine::Testing {

// Targets are made from the fixture's globals, so they are disposed before the base class takes
// its own state down.
void DocumentStreamFixture::TearDown() {
    for (MemoryRef target : mTargets) DisposeDocument(target);
    mTargets.clear();
    LayoutFixture::TearDown();
}

// The end record is written just when the save succeeded, and the shared position puts it directly
// after the saved keys. On failure the status is the first one met, and the bytes written up to
// then are still returned.
StreamBytes DocumentStreamFixture::Save(MemoryRef document, const std::vector<std::int16_t>& keys,
                                        Status* status) {
    MemoryRef bytes = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    std::int64_t position = 0;
    Status result = SaveDocument(document, &position, keys.empty() ? nullptr : keys.data(),
                                 static_cast<std::int64_t>(keys.size()), &MemoryWriteProc, bytes, 0);
    if (result == kNoFailure) result = WriteEndKey(document, &position, &MemoryWriteProc, bytes);
    if (status) *status = result;
    StreamBytes out(static_cast<std::size_t>(GetRecordCount(bytes)));
    if (!out.empty()) {
        MemoryLock lock(bytes);
        std::memcpy(out.data(), lock.Data(), out.size());
    }
    DisposeMemory(bytes);
    return out;
}

MemoryRef DocumentStreamFixture::NewTarget() {
    MemoryRef target = NewDocument(Globals(), kNewDefaultPort, nullptr, nullptr, nullptr, 0);
    mTargets.push_back(target);
    return target;
}

// The bytes are copied into engine memory for the reading procedure. That copy is disposed
// whatever the status, but the target is kept, so a test can examine it after a failed read as
// well.
Status DocumentStreamFixture::ReadInto(MemoryRef target, const StreamBytes& bytes) {
    MemoryRef source = NewMemoryFromBytes(Memory(), bytes.data(), 1, static_cast<std::int64_t>(bytes.size()));
    std::int64_t position = 0;
    const Status status = ReadDocument(target, &position, nullptr, 0, &MemoryReadProc, source);
    DisposeMemory(source);
    return status;
}

StreamBytes DocumentStreamFixture::Items(const std::function<void(ItemStream*)>& write) {
    MemoryRef buffer = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    ItemStream stream;
    OpenItemStream(&stream, buffer, 0);
    write(&stream);
    // Finishing comes before the record count is taken, so the bytes returned include whatever it
    // writes. The stream is local, so the callback must not keep its pointer.
    FinishItems(&stream);
    StreamBytes out(static_cast<std::size_t>(GetRecordCount(buffer)));
    {
        MemoryLock lock(buffer);
        std::memcpy(out.data(), lock.Data(), out.size());
    }
    DisposeMemory(buffer);
    return out;
}

// The header's size field is taken from the data, so the two agree: six data bytes give
// kKeyHeaderSize + 6 bytes in all. A test that needs a wrong size has to alter the bytes returned.
StreamBytes DocumentStreamFixture::Record(std::int16_t key, std::int64_t parameter, const StreamBytes& data) {
    char header[kKeyHeaderSize];
    FormatKeyHeader(header, key, static_cast<std::int64_t>(data.size()), parameter);
    StreamBytes out(kKeyHeaderSize + data.size());
    std::copy(header, header + kKeyHeaderSize, out.begin());
    std::copy(data.begin(), data.end(), out.begin() + kKeyHeaderSize);
    return out;
}

StreamBytes DocumentStreamFixture::Signature() {
    return Record(kSignatureKey, kStreamFormatVersion, StreamBytes(kSignatureData, kSignatureData + 6));
}

// Carries the same six data bytes and parameter as Signature; the key alone tells the two apart.
StreamBytes DocumentStreamFixture::EndRecord() {
    return Record(kEndKey, kStreamFormatVersion, StreamBytes(kSignatureData, kSignatureData + 6));
}

StreamBytes DocumentStreamFixture::Join(std::initializer_list<StreamBytes> parts) {
    StreamBytes out;
    for (const StreamBytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Takes each length from the text memory and not from the block's begin and end, so it shows what
// is stored even if the two disagree.
std::u16string DocumentStreamFixture::TextOf(MemoryRef document) {
    MemoryLock lock(document);
    const Document* doc = lock.As<Document>();
    std::u16string text;
    for (std::int64_t i = 0, n = GetRecordCount(doc->blocks); i < n; ++i) {
        TextBlock block;
        GetRecord(doc->blocks, i, &block);
        MemoryLock units(block.text);
        text.append(units.As<char16_t>(), static_cast<std::size_t>(GetRecordCount(block.text)));
    }
    return text;
}

namespace {

// The loop includes the sentinel, so that must name an existing record too. Equal neighbouring
// offsets pass, but a falling one fails. For a text of 5 units the last offset must be 5 +
// kSentinelExtra. A failed ASSERT leaves this helper alone, and the caller goes on.
void ExpectRunsWhole(MemoryRef runs, std::int64_t textLength, std::int64_t records, const char* what) {
    const std::int64_t count = GetRecordCount(runs);
    ASSERT_GE(count, 2) << what;
    std::int64_t previous = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        FormatRun run;
        GetRecord(runs, i, &run);
        if (i == 0) {
            EXPECT_EQ(run.offset, 0) << what;
        }
        EXPECT_GE(run.offset, previous) << what << " run " << i;
        EXPECT_LT(run.recordIndex, records) << what << " run " << i;
        previous = run.offset;
    }
    FormatRun last;
    GetRecord(runs, count - 1, &last);
    EXPECT_EQ(last.offset, textLength + kSentinelExtra) << what;
}

}  // namespace

void DocumentStreamFixture::ExpectWhole(MemoryRef document) {
    MemoryLock lock(document);
    const Document* doc = lock.As<Document>();
    const std::int64_t blocks = GetRecordCount(doc->blocks);
    ASSERT_GE(blocks, 1);
    // The running offset is where the next block must begin. Blocks 0 to 3 and 3 to 8 leave it at
    // 8, which must then equal the document's textLength.
    std::int64_t offset = 0;
    for (std::int64_t i = 0; i < blocks; ++i) {
        TextBlock block;
        GetRecord(doc->blocks, i, &block);
        EXPECT_EQ(block.begin, offset) << "block " << i;
        // An ASSERT is used here because the following checks read through the reference.
        ASSERT_NE(block.text, nullptr);
        EXPECT_EQ(GetRecordCount(block.text), block.Length()) << "block " << i;
        ASSERT_NE(block.lines, nullptr);
        const std::int64_t lines = GetRecordCount(block.lines);
        EXPECT_GE(lines, 1) << "block " << i;
        for (std::int64_t j = 0; j < lines; ++j) {
            LineRecord line;
            GetRecord(block.lines, j, &line);
            // Line offsets count from the start of their block, and one equal to the block's
            // length is allowed.
            EXPECT_LE(line.offset, block.Length()) << "block " << i << " line " << j;
        }
        offset = block.end;
    }
    EXPECT_EQ(doc->textLength, offset);
    ExpectRunsWhole(doc->styleRuns, doc->textLength, GetRecordCount(doc->styles), "style runs");
    ExpectRunsWhole(doc->paragraphRuns, doc->textLength, GetRecordCount(doc->paragraphs), "paragraph runs");
    EXPECT_GE(GetRecordCount(doc->fonts), 1);
}

}  // namespace TextEngine::Testing
