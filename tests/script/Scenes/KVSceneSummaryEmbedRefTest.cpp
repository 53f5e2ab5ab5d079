/*
 * Pins the byte layout of a scene summary reference and how it is read back. Small builders put
 * together big-endian records by hand, so the class's own writer and reader are each compared with
 * bytes they did not make. Written takes a reference to bytes and ReadRecord takes bytes to a
 * reference, while one test goes through the engine record of a real text instead. The remaining
 * cases feed older, cut short and overlong records to show when a summary is read, kept or
 * refused.
 */
#include "script/Scenes/KVSceneSummaryEmbedRef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes the left side by value and appends to that copy, so chains of + leave their named operands
// unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Int32(std::int32_t value) {
    // Going through unsigned keeps the shifts free of sign bits. The high byte comes first: 1000
    // becomes 00 00 03 E8.
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
            static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
}

// A long as written: the value as an int32, then four sign bytes.
Bytes Long(std::int32_t value) {
    // The round brackets matter: they ask for four copies of the sign byte, where braces would
    // make a list of two bytes. Long(0) is eight zero bytes.
    return Int32(value) + Bytes(4, value < 0 ? 0xFF : 0x00);
}

// The count is in bytes, not characters, and no terminator follows: "Old." becomes 00 00 00 04 and
// its four letters.
Bytes String(const std::string& text) {
    return Int32(static_cast<std::int32_t>(text.size())) + Bytes(text.begin(), text.end());
}

// The leading length does not count its own four bytes.
Bytes Record(const Bytes& body) {
    return Int32(static_cast<std::int32_t>(body.size())) + body;
}

// The body of a summary reference as this program writes it.
Bytes SummaryBody(const std::string& summary) {
    // The sizes are 4 + 8 + 8 + (4 + n) + 44, so a body is 68 bytes plus the summary: 85 for the
    // 17 bytes of "Bob arrives late.".
    return Int32(7) + Long(0) + Long(0) + String(summary) + Bytes(44, 0);
}

Bytes Written(KVSceneSummaryEmbedRef& reference) {
    const KVMemObject block = reference.Serialize();
    return Bytes(block.GetData(), block.GetData() + block.GetLength());
}

// Reads a record into a reference made with the given summary.
KVSceneSummaryEmbedRef ReadRecord(const Bytes& record, const std::string& before) {
    KVMemObject block;
    block.Write(record.data(), static_cast<int>(record.size()));
    // Writing leaves the position behind the last byte, so without this the stream would start at
    // the end of the block.
    block.SetPosition(0);
    KVIStream in(block);
    // A known starting summary lets the caller tell a summary that was read from one that was left
    // untouched.
    KVSceneSummaryEmbedRef reference(before);
    in.ReadObject(reference);
    return reference;
}

class KVSceneSummaryEmbedRefTest : public ScriptTesting::SCOpenScriptFixture {};

}  // namespace

TEST_F(KVSceneSummaryEmbedRefTest, ANewReferenceIsATypeSevenWithNoValueOrUserData) {
    KVSceneSummaryEmbedRef reference("She leaves.");
    EXPECT_EQ(reference.GetType(), kSceneSummaryType);
    EXPECT_EQ(reference.GetValue(), 0);
    EXPECT_EQ(reference.GetUserData(), 0);
    EXPECT_EQ(reference.GetSummary(), "She leaves.");
    reference.SetSummary("He stays.");
    EXPECT_EQ(reference.GetSummary(), "He stays.");
}

TEST_F(KVSceneSummaryEmbedRefTest, TheRecordHoldsTheBaseFieldsTheSummaryAndFortyFourZeroBytes) {
    // With an empty summary the zero count runs straight into the 44 zero bytes, which must still
    // be written.
    for (const std::string summary : {"Bob arrives late.", ""}) {
        KVSceneSummaryEmbedRef reference(summary);
        EXPECT_EQ(Written(reference), Record(SummaryBody(summary))) << summary;
    }
}

TEST_F(KVSceneSummaryEmbedRefTest, TheReferenceTakesNoRoomAndDrawsNothing) {
    KVSceneSummaryEmbedRef reference("Anything");
    // The null first argument shows that neither measuring nor drawing may depend on it.
    EXPECT_EQ(reference.GetSize(nullptr), (KVGenericDimension<int>{0, 0}));
    EXPECT_EQ(reference.GetDescent(nullptr), 0);
    EXPECT_NO_THROW(reference.Draw(nullptr, {0, 0, 10, 10}));
}

// Through the engine record a text keeps, as the summary move reads it back.
TEST_F(KVSceneSummaryEmbedRefTest, AReferenceInATextReadsBackFromItsEngineRecord) {
    mText->SetText(KVString("INT. HOUSE"), KVRangeSpec(0, 0));
    for (const std::string summary : {"Caf\xC3\xA9 at dawn.", ""}) {
        KVSceneSummaryEmbedRef written(summary);
        // Offset 10 is the end of "INT. HOUSE", and the empty range inserts without replacing
        // anything.
        const TextEngine::MemoryRef record = mText->InsertEmbeddedRef(written, KVRangeSpec(10, 10));
        const KVSceneSummaryEmbedRef read(record);
        EXPECT_EQ(read.GetType(), kSceneSummaryType) << summary;
        EXPECT_EQ(read.GetSummary(), summary);
        EXPECT_EQ(read.GetEmbedRecord(), record);
        // A reference takes two positions, so this empties the spot and the next summary goes in
        // at 10 again.
        mText->RemoveRange(KVRangeSpec(10, 12));
    }
}

TEST_F(KVSceneSummaryEmbedRefTest, AnOlderRecordWithFourByteNumbersReadsItsSummary) {
    KVMemObject block;
    const Bytes record = Record(Int32(7) + Int32(0) + Int32(0) + String("Old."));
    block.Write(record.data(), static_cast<int>(record.size()));
    block.SetPosition(0);
    KVIStream in(block);
    // Must be set before the read, as it decides the width of the two longs. The body here is 4 +
    // 4 + 4 + 8 = 20 bytes; read as eight-byte longs, they would swallow the summary's count and
    // text. ReadRecord has no place for this call, so the stream is built here.
    in.SetVersion(9);
    KVSceneSummaryEmbedRef reference("");
    in.ReadObject(reference);
    EXPECT_EQ(reference.GetSummary(), "Old.");
}

TEST_F(KVSceneSummaryEmbedRefTest, ASummaryLongerThanItsRecordFailsAsCorrupted) {
    // The count claims 1000 bytes where two are left in the record.
    const Bytes body = Int32(7) + Long(0) + Long(0) + Int32(1000) + Bytes{'a', 'b'};
    try {
        ReadRecord(Record(body), "kept");
        FAIL() << "a count past the record was read";
    } catch (const KVException& error) {
        EXPECT_EQ(error.GetMessage(), "Corrupted file");
    }
}

TEST_F(KVSceneSummaryEmbedRefTest, ARecordThatEndsBeforeTheSummaryKeepsTheSummaryItHad) {
    // The body stops after 20 bytes, right where the count would begin. That is accepted, unlike a
    // count that is too large.
    const KVSceneSummaryEmbedRef reference = ReadRecord(Record(Int32(7) + Long(0) + Long(0)), "kept");
    EXPECT_EQ(reference.GetType(), kSceneSummaryType);
    EXPECT_EQ(reference.GetSummary(), "kept");
}
