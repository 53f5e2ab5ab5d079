#include "engine/stream/detail/TEStreamFields.h"

#include "engine/document/TEDocumentLists.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/TETextBlock.h"
#include "tests/engine/support/TEStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace TextEngine::Testing {
namespace {

// Values the written records start from, and the different ones the records read into start from,
// so that a field the reader left alone cannot pass for one restored.
constexpr std::int64_t kWrittenFirst = 1;
constexpr std::int64_t kOverwrittenFirst = 20000;

// The entries whose values a round trip restores: the plain fields the current version holds.
template <class Record>
bool Restored(const StreamField<Record>& field) {
    return field.item != FieldItem::kCustom && field.at != nullptr &&
           field.reading != FieldReading::kDropped && field.HeldIn(kStreamFormatVersion);
}

// Gives every restored field of `record` values of its own, counting from `next`; names keep their
// last unit 0, since a name is zero-terminated.
template <class Record>
void FillDistinct(std::span<const StreamField<Record>> fields, Record& record, std::int64_t next) {
    for (const StreamField<Record>& field : fields) {
        if (!Restored(field)) continue;
        const FieldRef ref = field.Values(record);
        if (field.item == FieldItem::kName) {
            auto* units = static_cast<std::uint16_t*>(ref.at);
            for (std::int64_t i = 0; i + 1 < ref.count; ++i) units[i] = static_cast<std::uint16_t>(next++);
            units[ref.count - 1] = 0;
        } else if (field.item == FieldItem::kBytes) {
            auto* bytes = static_cast<std::uint8_t*>(ref.at);
            for (std::int64_t i = 0; i < ref.count; ++i) bytes[i] = static_cast<std::uint8_t>(next++);
        } else {
            for (std::int64_t i = 0; i < FieldNumberCount(ref); ++i) SetFieldNumber(ref, i, next++);
        }
    }
}

template <class Record>
void ExpectFieldsEqual(std::span<const StreamField<Record>> fields, Record& read, Record& written,
                       const std::string& table) {
    for (std::size_t entry = 0; entry < fields.size(); ++entry) {
        const StreamField<Record>& field = fields[entry];
        if (!Restored(field)) continue;
        const FieldRef got = field.Values(read);
        const FieldRef want = field.Values(written);
        const std::string where = table + " entry " + std::to_string(entry);
        if (field.item == FieldItem::kName || field.item == FieldItem::kBytes) {
            EXPECT_EQ(std::memcmp(got.at, want.at, static_cast<std::size_t>(FieldByteSize(want))), 0)
                << where;
            continue;
        }
        // Bits only the running engine keeps are not written: they come back as 0.
        for (std::int64_t i = 0; i < FieldNumberCount(want); ++i)
            EXPECT_EQ(FieldNumber(got, i), FieldNumber(want, i) & ~field.inMemory) << where << " value " << i;
    }
}

class StreamFieldsTest : public StreamFixture {
protected:
    // Writes a record whose fields all differ with the table, reads the items back into a record
    // holding other values with the same table, and expects every field restored.
    template <class Record>
    void ExpectTableRestores(const std::string& table, std::span<const StreamField<Record>> fields) {
        auto written = std::make_unique<Record>();
        auto read = std::make_unique<Record>();
        FillDistinct(fields, *written, kWrittenFirst);
        FillDistinct(fields, *read, kOverwrittenFirst);
        const MemoryRef items = NewBytes(Encode([&](ItemStream* s) { WriteFields(s, fields, *written); }));
        {
            ItemStreamScope scope(items, 0);
            ReadFields(scope.Get(), fields, *read, FieldContext{kStreamFormatVersion, true, Doc()});
        }
        DisposeMemory(items);
        ExpectFieldsEqual(fields, *read, *written, table);
    }

    // The record after a write and a read through its table.
    template <class Record>
    Record RoundTrip(std::span<const StreamField<Record>> fields, const Record& written) {
        Record read{};
        const MemoryRef items = NewBytes(Encode([&](ItemStream* s) { WriteFields(s, fields, written); }));
        {
            ItemStreamScope scope(items, 0);
            ReadFields(scope.Get(), fields, read, FieldContext{kStreamFormatVersion, true, Doc()});
        }
        DisposeMemory(items);
        return read;
    }
};

TEST_F(StreamFieldsTest, EveryTableRestoresEveryFieldItWrites) {
    ExpectTableRestores("settings", SettingsFields());
    ExpectTableRestores("text block", TextBlockFields());
    ExpectTableRestores("line record", LineRecordFields());
    ExpectTableRestores("format run", FormatRunFields());
    ExpectTableRestores("style", StyleFields());
    ExpectTableRestores("paragraph", ParagraphFields());
    ExpectTableRestores("tab stop", TabStopFields());
    ExpectTableRestores("font", FontFields());
    ExpectTableRestores("selection point", SelectionPointFields());
    ExpectTableRestores("anchored exclusion", AnchoredExclusionFields());
    ExpectTableRestores("document information", DocInfoFields());
    ExpectTableRestores("engine settings", EngineSettingsFields());
    ExpectTableRestores("style sheet", StyleSheetFields());
    ExpectTableRestores("link", LinkFields());
}

// The host's word of the document information was dropped on writing and read back as 0.
TEST_F(StreamFieldsTest, TheHostWordOfTheDocumentInformationIsKept) {
    DocInfo written;
    written.infoShort5 = 1;
    EXPECT_EQ(RoundTrip(DocInfoFields(), written).infoShort5, 1);
}

TEST_F(StreamFieldsTest, SelectionStateOfTheLayoutIsNotWritten) {
    SelectionPoint written;
    written.offset = 12;
    written.lineIndex = 5;
    written.x = 40;
    written.flags = kPointStale | kPointEndOfPreviousLine;
    const SelectionPoint read = RoundTrip(SelectionPointFields(), written);
    EXPECT_EQ(read.offset, 12);
    EXPECT_EQ(read.lineIndex, 0);
    EXPECT_EQ(read.x, 40);
    EXPECT_EQ(read.flags, kPointEndOfPreviousLine);
}

TEST_F(StreamFieldsTest, FontAndStyleBitsOfTheRunningEngineAreNotWritten) {
    auto font = std::make_unique<FontRecord>();
    font->fontFlags = kFontNameTerminated | kFontPrepared | kFontAltNameReported;
    EXPECT_EQ(RoundTrip(FontFields(), *font).fontFlags, kFontNameTerminated);
    auto style = std::make_unique<StreamedStyle>();
    style->style.classFlags = kClassEmbedA | kClassEmbedB;
    EXPECT_EQ(RoundTrip(StyleFields(), *style).style.classFlags, kClassEmbedA);
}

TEST_F(StreamFieldsTest, ParagraphTabStopsComeBackWithTheirCount) {
    auto written = std::make_unique<ParagraphRecord>();
    written->tabCount = 3;
    for (int i = 0; i < 3; ++i) written->tabs[i] = TabStop{i + 1, 10 * i + 2, 100 * i + 3, 1000 * i + 4};
    const auto read = std::make_unique<ParagraphRecord>(RoundTrip(ParagraphFields(), *written));
    EXPECT_EQ(read->tabCount, 3);
    for (int i = 0; i < kMaxTabStops; ++i) EXPECT_EQ(read->tabs[i], written->tabs[i]) << "stop " << i;
}

TEST_F(StreamFieldsTest, LinkNameComesBackInTheRecord) {
    LinkRecord written;
    const std::u16string name = u"scene";
    std::memcpy(written.name, name.data(), name.size() * 2);
    const LinkRecord read = RoundTrip(LinkFields(), written);
    EXPECT_EQ(std::u16string(read.name), name);
    EXPECT_EQ(read.nameRef, nullptr);
}

TEST_F(StreamFieldsTest, FieldsOfLaterVersionsAreLeftAsTheyWere) {
    auto written = std::make_unique<ParagraphRecord>();
    written->paragraphReserved7 = 7;
    written->styleSheetIndex = 9;
    written->defaultTabSpacing = 36;
    const MemoryRef items = NewBytes(Encode([&](ItemStream* s) {
        // What a writer of version 65,546 wrote: the paragraph without the later fields.
        for (const StreamField<ParagraphRecord>& field : ParagraphFields()) {
            if (!field.HeldIn(65546)) continue;
            if (field.item == FieldItem::kCustom) {
                field.write(s, *written);
            } else {
                WriteFieldValues(s, field.item, field.Values(*written));
            }
        }
    }));
    auto read = std::make_unique<ParagraphRecord>();
    read->paragraphReserved7 = -1;
    read->styleSheetIndex = -2;
    {
        ItemStreamScope scope(items, 0);
        ReadFields(scope.Get(), ParagraphFields(), *read, FieldContext{65546, true, Doc()});
    }
    DisposeMemory(items);
    EXPECT_EQ(read->paragraphReserved7, -1);
    EXPECT_EQ(read->styleSheetIndex, -2);
    EXPECT_EQ(read->defaultTabSpacing, 36);  // the fields after the skipped one are read in step
}

}  // namespace
}  // namespace TextEngine::Testing
