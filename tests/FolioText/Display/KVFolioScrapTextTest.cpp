#include "FolioText/Display/KVFolioScrapText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboardType.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "tests/FolioText/support/FTEditingFixture.h"
#include "tests/support/KVStreamBytes.h"
#include "tests/support/KVTestSupport.h"

namespace {

using FolioTesting::TextOf;
using kvtest::Bytes;

// The fields of a scrap record after the type code: where each starts.
constexpr std::size_t kTextLengthAt = 4;
constexpr int kStateLength = 14;

void AppendInt32(Bytes& bytes, std::int32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendInt16(Bytes& bytes, std::int16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

std::int32_t Int32At(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | bytes[at + i];
    return static_cast<std::int32_t>(value);
}

void PutInt32At(Bytes& bytes, std::size_t at, std::int32_t value) {
    Bytes word;
    AppendInt32(word, value);
    std::copy(word.begin(), word.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

KVMemObject BlockOf(const Bytes& bytes) {
    KVMemObject block;
    if (!bytes.empty()) block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    return block;
}

Bytes Append(Bytes bytes, const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

class KVFolioScrapTextTest : public FolioTesting::FTEditingFixture {
protected:
    // A scrap of the range of the fixture's text, as a copy makes it.
    std::unique_ptr<KVFolioScrapText> CopyOf(int start, int end) {
        return mText->CopyToNewScrap(KVRangeSpec(start, end));
    }
    // The fields of a scrap of an empty text with the state's seven int16 as given.
    static Bytes PlainFields(KVFolioText& text, const std::int16_t (&flags)[7], std::int32_t pasteMode) {
        Bytes bytes;
        AppendInt32(bytes, 1);
        bytes = Append(bytes, kvtest::RecordOf(text));
        AppendInt32(bytes, kStateLength);
        for (const std::int16_t flag : flags) AppendInt16(bytes, flag);
        AppendInt32(bytes, pasteMode);
        return bytes;
    }
    // The state record's offset in a scrap's fields.
    static std::size_t StateAt(const Bytes& fields) {
        return kTextLengthAt + 4 + static_cast<std::size_t>(Int32At(fields, kTextLengthAt));
    }
};

TEST_F(KVFolioScrapTextTest, ANewScrapIsAPlainScrapWithoutTextInPasteMode1) {
    const KVFolioScrapText scrap;
    EXPECT_EQ(KVClipboardType(1).GetTypeCode(), scrap.GetTypeCode());
    EXPECT_EQ(KVClipboardType(2).GetTypeCode(), KVFolioScrapBase::kScreenplayScrap);
    EXPECT_EQ(nullptr, scrap.GetText());
    EXPECT_EQ(1, scrap.GetPasteMode());
    EXPECT_EQ(KVSmartCopyPasteState(), scrap.GetSmartCopyPasteState());
}

TEST_F(KVFolioScrapTextTest, TheRecordOfAnEmptyTextIsTheTypeCodeTheTextTheStateAndThePasteMode) {
    KVFolioScrapText scrap;
    scrap.SetText(std::make_shared<KVFolioText>());
    const Bytes fields = kvtest::FieldsOf(scrap);
    EXPECT_EQ(kvtest::ToHex(PlainFields(*scrap.GetText(), {0, 0, 0, 0, 0, 0, 0}, 1)), kvtest::ToHex(fields));
    // On the clipboard: one more record around the fields.
    Bytes record;
    AppendInt32(record, static_cast<std::int32_t>(fields.size()));
    EXPECT_EQ(kvtest::ToHex(Append(record, fields)), kvtest::ToHex(kvtest::RecordOf(scrap)));
}

// "def\r" is a whole paragraph after a break and before a letter: every flag but the separator
// after it and the leading break, in the stored order (the sentences' flag before the breaks').
TEST_F(KVFolioScrapTextTest, TheStateIsStoredAsSevenInt16InTheirOrder) {
    std::unique_ptr<KVFolioScrapText> scrap = CopyOf(4, 8);
    const Bytes fields = kvtest::FieldsOf(*scrap);
    const std::size_t at = StateAt(fields);
    ASSERT_EQ(kStateLength, Int32At(fields, at));
    Bytes state(fields.begin() + static_cast<std::ptrdiff_t>(at + 4),
                fields.begin() + static_cast<std::ptrdiff_t>(at + 4 + kStateLength));
    EXPECT_EQ("00 01 00 01 00 01 00 00 00 01 00 00 00 01", kvtest::ToHex(state));
    EXPECT_EQ(1, Int32At(fields, at + 4 + kStateLength));
    EXPECT_EQ(fields.size(), at + 4 + kStateLength + 4);
}

// One flag set at a time in a stored state: each int16 reads into its own flag, any value that is
// not zero being true.
TEST_F(KVFolioScrapTextTest, EachStoredFlagReadsIntoItsFlag) {
    using Flag = bool (KVSmartCopyPasteState::*)() const;
    const Flag flags[7] = {
        &KVSmartCopyPasteState::StartsAtParagraphStart, &KVSmartCopyPasteState::EndsAtParagraphEnd,
        &KVSmartCopyPasteState::SeparatorBefore,        &KVSmartCopyPasteState::SeparatorAfter,
        &KVSmartCopyPasteState::CoversWholeSentences,   &KVSmartCopyPasteState::BeginsWithParagraphBreak,
        &KVSmartCopyPasteState::EndsWithParagraphBreak};
    KVFolioText empty;
    for (int set = 0; set < 7; ++set) {
        std::int16_t stored[7] = {0, 0, 0, 0, 0, 0, 0};
        stored[set] = static_cast<std::int16_t>(set == 3 ? -7 : 1);
        KVFolioScrapText scrap;
        kvtest::ReadFields(PlainFields(empty, stored, 1), scrap);
        const KVSmartCopyPasteState state = scrap.GetSmartCopyPasteState();
        for (int flag = 0; flag < 7; ++flag)
            EXPECT_EQ(flag == set, (state.*flags[flag])()) << "stored " << set << ", flag " << flag;
    }
}

TEST_F(KVFolioScrapTextTest, ReadingAndWritingAgainGivesTheSameBytes) {
    for (const auto& [start, end] : {std::pair{0, 11}, std::pair{4, 8}, std::pair{5, 6}, std::pair{0, 0}}) {
        std::unique_ptr<KVFolioScrapText> copy = CopyOf(start, end);
        const Bytes record = kvtest::RecordOf(*copy);
        KVFolioScrapText read;
        kvtest::ReadRecord(record, read);
        EXPECT_EQ(copy->GetSmartCopyPasteState(), read.GetSmartCopyPasteState());
        EXPECT_EQ(TextOf(*copy->GetText()), TextOf(*read.GetText()));
        EXPECT_EQ(kvtest::ToHex(record), kvtest::ToHex(kvtest::RecordOf(read))) << start << ".." << end;
    }
}

// Paste mode 2 comes only from a stream, and stays what was read; so does a type code no scrap
// has.
TEST_F(KVFolioScrapTextTest, ThePasteModeAndTheTypeCodeAreKeptAsRead) {
    KVFolioText empty;
    Bytes fields = PlainFields(empty, {0, 0, 0, 0, 0, 0, 0}, 2);
    PutInt32At(fields, 0, 77);
    KVFolioScrapText scrap;
    kvtest::ReadFields(fields, scrap);
    EXPECT_EQ(2, scrap.GetPasteMode());
    EXPECT_EQ(77, scrap.GetTypeCode());
    EXPECT_EQ(kvtest::ToHex(fields), kvtest::ToHex(kvtest::FieldsOf(scrap)));
}

TEST_F(KVFolioScrapTextTest, ReadingReplacesTheTextHeldBefore) {
    std::unique_ptr<KVFolioScrapText> copy = CopyOf(0, 3);
    const std::shared_ptr<KVFolioText> before = copy->GetText();
    std::unique_ptr<KVFolioScrapText> other = CopyOf(4, 7);
    kvtest::ReadRecord(kvtest::RecordOf(*other), *copy);
    EXPECT_NE(before, copy->GetText());
    EXPECT_EQ("abc", TextOf(*before));
    EXPECT_EQ("def", TextOf(*copy->GetText()));
}

// A nested record of length -1 is skipped: an empty text, an all-false state.
TEST_F(KVFolioScrapTextTest, SkippedNestedRecordsLeaveAnEmptyTextAndAnAllFalseState) {
    Bytes fields;
    AppendInt32(fields, 1);
    AppendInt32(fields, -1);
    AppendInt32(fields, -1);
    AppendInt32(fields, 1);
    std::unique_ptr<KVFolioScrapText> scrap = CopyOf(4, 8);
    kvtest::ReadFields(fields, *scrap);
    ASSERT_NE(nullptr, scrap->GetText());
    EXPECT_EQ(0, scrap->GetText()->GetTextSize());
    EXPECT_EQ(KVSmartCopyPasteState(), scrap->GetSmartCopyPasteState());
    EXPECT_EQ(1, scrap->GetPasteMode());
}

TEST_F(KVFolioScrapTextTest, WritingAScrapWithoutTextIsRefusedBeforeAnythingIsWritten) {
    KVFolioScrapText scrap;
    KVMemObject block;
    KVOStream out(block);
    EXPECT_THROW(scrap.Write(out), KVAssert);
    EXPECT_EQ(0, block.GetLength());
}

TEST_F(KVFolioScrapTextTest, TheTextIsSharedWithTheScrap) {
    auto text = std::make_shared<KVFolioText>();
    KVFolioScrapText scrap;
    scrap.SetText(text);
    EXPECT_EQ(text, scrap.GetText());
    EXPECT_EQ(2, text.use_count());
    scrap.SetText(nullptr);
    EXPECT_EQ(1, text.use_count());
}

// ---- Damaged and truncated records -------------------------------------------------------

// Every shorter piece of a clipboard record is refused; the text pasted into stays as it was.
TEST_F(KVFolioScrapTextTest, EveryTruncatedRecordIsRefused) {
    std::unique_ptr<KVFolioScrapText> copy = CopyOf(2, 9);
    const Bytes record = kvtest::RecordOf(*copy);
    for (std::size_t length = 0; length < record.size(); ++length) {
        KVMemObject block =
            BlockOf(Bytes(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_THROW(mText->GetClipboard().ReadScrapMemory(block), KVException) << "length " << length;
        EXPECT_THROW(mText->PasteScrapMemory(block, KVRangeSpec(1)), KVException) << "length " << length;
    }
    EXPECT_EQ(FolioTesting::kThreeParagraphs, TextOf(*mText));
}

// The fields read straight from a stream that ends early: each read that cannot be done leaves
// its part as it was, or the read fails; nothing is read past the data.
TEST_F(KVFolioScrapTextTest, EveryTruncatedFieldListReadsCleanly) {
    std::unique_ptr<KVFolioScrapText> copy = CopyOf(2, 9);
    const Bytes fields = kvtest::FieldsOf(*copy);
    for (std::size_t length = 0; length < fields.size(); ++length) {
        KVFolioScrapText scrap;
        try {
            kvtest::ReadFields(Bytes(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(length)),
                               scrap);
        } catch (const KVException&) {
        }
        EXPECT_NE(nullptr, scrap.GetText()) << "length " << length;
    }
}

struct LengthCase {
    const char* field;
    std::int32_t (*length)(std::int32_t stored, std::int32_t left);
};

// Lengths of the nested records that do not fit what follows them, or are below -1.
const LengthCase kBadLengths[] = {
    {"text", [](std::int32_t, std::int32_t left) { return left + 1; }},
    {"text", [](std::int32_t, std::int32_t) { return INT_MAX; }},
    {"text", [](std::int32_t, std::int32_t) { return -2; }},
    {"text", [](std::int32_t, std::int32_t) { return INT_MIN; }},
    {"state", [](std::int32_t, std::int32_t left) { return left + 1; }},
    {"state", [](std::int32_t, std::int32_t) { return INT_MAX - 3; }},
    {"state", [](std::int32_t, std::int32_t) { return -2; }},
    {"state", [](std::int32_t, std::int32_t) { return -100000; }},
};

class KVFolioScrapBadLengthTest : public KVFolioScrapTextTest,
                                  public ::testing::WithParamInterface<LengthCase> {};

TEST_P(KVFolioScrapBadLengthTest, IsRefused) {
    std::unique_ptr<KVFolioScrapText> copy = CopyOf(2, 9);
    Bytes record = kvtest::RecordOf(*copy);
    const Bytes fields(record.begin() + 4, record.end());
    const std::size_t at = 4 + (std::string(GetParam().field) == "text" ? kTextLengthAt : StateAt(fields));
    const auto left = static_cast<std::int32_t>(record.size() - at - 4);
    PutInt32At(record, at, GetParam().length(Int32At(record, at), left));
    KVMemObject block = BlockOf(record);
    EXPECT_THROW(mText->PasteScrapMemory(block, KVRangeSpec(1)), KVException);
    EXPECT_EQ(FolioTesting::kThreeParagraphs, TextOf(*mText));
}

INSTANTIATE_TEST_SUITE_P(Cases, KVFolioScrapBadLengthTest, ::testing::ValuesIn(kBadLengths));

// Any word of the nested text record made to claim more than there is (the engine's own lengths
// and counts among them): the read fails or reads a text, and never reads past the scrap's record,
// so that the record after it reads whole.
TEST_F(KVFolioScrapTextTest, ANestedTextThatClaimsMoreThanItsRecordIsReadWithinIt) {
    std::unique_ptr<KVFolioScrapText> copy = CopyOf(2, 9);
    const Bytes record = kvtest::RecordOf(*copy);
    Bytes after;
    AppendInt32(after, 0x5AFE5AFE);
    const std::int32_t textLength = Int32At(record, 4 + kTextLengthAt);
    const std::size_t textStart = 4 + kTextLengthAt + 4;
    int failures = 0;
    for (std::size_t at = textStart; at + 4 <= textStart + static_cast<std::size_t>(textLength); ++at) {
        for (const std::int32_t claim : {textLength + 1, 0x7FFFFFF0, -2}) {
            Bytes damaged = record;
            PutInt32At(damaged, at, claim);
            KVMemObject block = BlockOf(Append(damaged, after));
            KVIStream in(block);
            KVFolioScrapText scrap;
            try {
                in.ReadObject(scrap);
            } catch (const KVException&) {
                ++failures;
                continue;
            }
            std::int32_t sentinel = 0;
            in >> sentinel;
            EXPECT_EQ(0x5AFE5AFE, sentinel) << "word at " << at << " claiming " << claim;
        }
    }
    EXPECT_GT(failures, 0);
}

}  // namespace
