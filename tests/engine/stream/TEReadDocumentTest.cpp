// Reading engine streams into documents: the stream's own edge cases, skipped keys, kept formats,
// a quiet stop that still finishes the document, and a table of damaged inputs, each of which
// ends with its status and leaves a whole document.

#include "tests/engine/support/TEDocumentStreamFixture.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/format/TELinks.h"
#include "engine/format/detail/TERuns.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEStreamItems.h"
#include "engine/stream/TEStreamProcs.h"
#include "engine/stream/detail/TEStreamFields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>

namespace TextEngine::Testing {
namespace {

// Builds streams by hand, record by record, so that a test decides exactly what the reader meets,
// including what a save would not write. Record takes the key and then a parameter whose meaning
// depends on it: a count for blocks, runs or links, the text offset for key 2. The tests then read
// the stream into a new target and look at the status, the text and whether the document is whole.
class ReadDocumentTest : public DocumentStreamFixture {
protected:
    Document* DocOf(MemoryRef ref) { return static_cast<Document*>(GetRecordPointer(ref, 0, false)); }

    // A plain stream of one block holding `text`, with one style run list.
    StreamBytes TextStream(const std::u16string& text) {
        // Counted in UTF-16 units, the unit that block bounds and run offsets use too.
        const auto length = static_cast<std::int64_t>(text.size());
        return Join({Signature(), BlockRecord(0, length), TextRecord(0, text),
                     Record(4, 2, Items([&](ItemStream* s) {
                                // A run is an offset and an index, and the last one is an end
                                // marker two past the text: for "Hello", 5 units long, the pairs
                                // are (0, 0) and (7, 0).
                                WriteNumber(s, kItemLong, 0);
                                WriteNumber(s, kItemShort, 0);
                                WriteNumber(s, kItemLong, length + 2);
                                WriteNumber(s, kItemShort, 0);
                            })),
                     EndRecord()});
    }
    StreamBytes BlockRecord(std::int64_t begin, std::int64_t end, std::int64_t count = 1) {
        return Record(1, count, Items([&](ItemStream* s) {
                          // Each block is its two bounds and 20 zero longs, 22 items in all. With
                          // a count above 1 the blocks all get the same bounds.
                          for (std::int64_t i = 0; i < count; ++i) {
                              WriteNumber(s, kItemLong, begin);
                              WriteNumber(s, kItemLong, end);
                              for (int j = 0; j < 6 + 4 + 9 + 1; ++j) WriteNumber(s, kItemLong, 0);
                          }
                      }));
    }
    // The items of `record` as a writer that kept every bit of every field would write them,
    // after a 16-bit number when leadingShort is not negative.
    template <class Record>
    StreamBytes EveryBitItems(std::span<const StreamField<Record>> fields, Record record,
                              std::int64_t leadingShort = -1) {
        return Items([&](ItemStream* s) {
            if (leadingShort >= 0) WriteNumber(s, kItemShort, static_cast<std::int16_t>(leadingShort));
            for (const StreamField<Record>& field : fields) {
                // Writes only the fields this format version holds. Items carry no field names, so
                // one too many would shift the values after it into the wrong fields.
                if (!field.HeldIn(kStreamFormatVersion)) continue;
                // Custom fields have no plain list of values and write themselves.
                if (field.item == FieldItem::kCustom) {
                    field.write(s, record);
                } else {
                    WriteFieldValues(s, field.item, field.Values(record));
                }
            }
        });
    }
    StreamBytes TextRecord(std::int64_t offset, const std::u16string& text) {
        // The offset is in characters but the length of the item is in bytes, two for each UTF-16
        // unit.
        return Record(2, offset, Items([&](ItemStream* s) {
                          WriteText(s, text.data(), static_cast<std::int64_t>(text.size()) * 2);
                      }));
    }
};

struct StoredCodePageCase {
    const char* label;
    std::int64_t charsetCode;
    std::u16string text;
};

// Before, 8-bit stored text was widened byte for byte (as Latin-1) whatever the code page it was
// stored in: a Windows document's dashes and quotes became control characters, and every Mac
// OS Roman letter above ASCII another letter.
TEST_F(ReadDocumentTest, EightBitTextIsDecodedFromTheCodePageItWasStoredIn) {
    // The high bytes differ between the code pages: 0x96 is an en dash in Windows 1252 but n with
    // tilde in Mac OS Roman, and 0x8E is Z with caron in the one but e with acute in the other.
    // Each byte gives one character in both, so the text length stays 6.
    const std::uint8_t stored[] = {'a', 0x96, 'b', 0x92, 0xE9, 0x8E};
    const auto length = static_cast<std::int64_t>(sizeof(stored));
    const StoredCodePageCase cases[] = {
        {"Mac OS Roman without code-page bits", 0x10000001, u"a\u00F1b\u00ED\u00C8\u00E9"},
        {"Windows 1252", 0x10000101, u"a\u2013b\u2019\u00E9\u017D"},
        {"any code-page bit names Windows 1252", 0x08000000, u"a\u2013b\u2019\u00E9\u017D"},
    };
    for (const StoredCodePageCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A copy of a new document supplies ordinary settings; only charsetCode differs from case
        // to case. The copy serves as a source of field values and is not itself read into.
        Document settings = *DocOf(NewTarget());
        settings.charsetCode = c.charsetCode;
        const StreamBytes settingsRecord =
            Record(0, 0, Items([&](ItemStream* s) {
                       // The settings record starts with the format version, followed by the
                       // fields in table order. It stands before the text record, so the code page
                       // is known when the bytes are decoded.
                       WriteNumber(s, kItemLong, kStreamFormatVersion);
                       for (const StreamField<Document>& field : SettingsFields()) {
                           if (!field.HeldIn(kStreamFormatVersion)) continue;
                           if (field.item == FieldItem::kCustom)
                               field.write(s, settings);
                           else
                               WriteFieldValues(s, field.item, field.Values(settings));
                       }
                   }));
        const StreamBytes stream =
            Join({Signature(), settingsRecord, BlockRecord(0, length),
                  Record(2, 0, Items([&](ItemStream* s) { WriteBytes(s, stored, length); })),
                  Record(4, 2, Items([&](ItemStream* s) {
                             // Offsets count characters, not stored bytes of UTF-16, so the end
                             // marker is at 6 + 2 = 8.
                             WriteNumber(s, kItemLong, 0);
                             WriteNumber(s, kItemShort, 0);
                             WriteNumber(s, kItemLong, length + 2);
                             WriteNumber(s, kItemShort, 0);
                         })),
                  EndRecord()});
        MemoryRef target = NewTarget();
        ASSERT_EQ(ReadInto(target, stream), kNoFailure);
        EXPECT_EQ(TextOf(target), c.text);
        EXPECT_EQ(DocOf(target)->textLength, length);
        ExpectWhole(target);
    }
}

TEST_F(ReadDocumentTest, SignatureAndEndAloneChangeNothing) {
    MemoryRef target = NewTarget();
    // No block, text or runs at all is no error: the target stays empty and whole.
    EXPECT_EQ(ReadInto(target, Join({Signature(), EndRecord()})), kNoFailure);
    EXPECT_EQ(TextOf(target), u"");
    ExpectWhole(target);
}

TEST_F(ReadDocumentTest, StreamEndingAfterTheSignatureReadsToItsEnd) {
    MemoryRef target = NewTarget();
    // Running out of data exactly between two records is a normal end, even without an end record.
    // Running out inside a header is not: see "header-cut" below.
    EXPECT_EQ(ReadInto(target, Signature()), kNoFailure);
}

TEST_F(ReadDocumentTest, TextStreamGivesItsText) {
    MemoryRef target = NewTarget();
    // The smallest complete stream: a block, its text and its runs. Other tests here build on it,
    // so look at this one first when several fail.
    ASSERT_EQ(ReadInto(target, TextStream(u"Hello")), kNoFailure);
    EXPECT_EQ(TextOf(target), u"Hello");
    EXPECT_EQ(DocOf(target)->textLength, 5);
    ExpectWhole(target);
}

TEST_F(ReadDocumentTest, FirstRecordOfKeyOneIsNotAStream) {
    MemoryRef target = NewTarget();
    // The block record is well formed; it is refused because a stream has to open with its
    // signature.
    EXPECT_EQ(ReadInto(target, Join({BlockRecord(0, 0), EndRecord()})), kNotEngineStream);
    ExpectWhole(target);
}

TEST_F(ReadDocumentTest, UnknownKeyIsSkippedAndReadingGoesOn) {
    const StreamBytes stream = TextStream(u"After");
    // The default table has no record for key 500, so the reader has to step over the data by its
    // length to find the next record.
    const StreamBytes unknown = Record(500, 0, Items([](ItemStream* s) { WriteNumber(s, kItemLong, 77); }));
    StreamBytes withUnknown = Signature();
    withUnknown.insert(withUnknown.end(), unknown.begin(), unknown.end());
    // The signature record takes 26 bytes and is already in place, so the rest of the stream is
    // appended from the block record on.
    withUnknown.insert(withUnknown.end(), stream.begin() + 26, stream.end());
    MemoryRef target = NewTarget();
    EXPECT_EQ(ReadInto(target, withUnknown), kNoFailure);
    EXPECT_EQ(TextOf(target), u"After");
}

TEST_F(ReadDocumentTest, KeptFormatsStayWhenTheStreamCarriesOthers) {
    SetText(u"Styled");
    StyleRecord style = BaseStyle();
    style.pointSize = 30 << 16;
    AddTestStyle(style);
    const StreamBytes bytes = Save(DocRef());
    MemoryRef target = NewTarget();
    // Set on the target before the read: the state of the document being read into decides whether
    // formats are taken, not the stream.
    DocOf(target)->state |= kStateKeepFormats;
    const std::int64_t styles = GetRecordCount(DocOf(target)->styles);
    // The text still arrives; only the added style is left out, so the number of styles stays as
    // it was.
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(GetRecordCount(DocOf(target)->styles), styles);
    EXPECT_EQ(TextOf(target), u"Styled");
}

// Before, link offsets were taken as stored, so a damaged stream left links before the text, past
// its end or ending before they started.
TEST_F(ReadDocumentTest, LinksAreHeldToTheText) {
    const StreamBytes text = TextStream(u"Linked");
    // Takes the end record off so that the link record can go before it; a new one is added last.
    StreamBytes stream(text.begin(), text.end() - static_cast<std::ptrdiff_t>(EndRecord().size()));
    const std::int64_t stored[][2] = {{-5, 3}, {4, 100}, {5, 2}, {40, 50}, {90, 90}};
    const StreamBytes links = Record(296, 5, Items([&](ItemStream* s) {
                                         // A link is its start and end, four shorts and the length
                                         // of its name. The length is 0 here, so no name bytes
                                         // follow.
                                         for (const auto& bounds : stored) {
                                             WriteNumber(s, kItemLong, bounds[0]);
                                             WriteNumber(s, kItemLong, bounds[1]);
                                             for (int j = 0; j < 4; ++j) WriteNumber(s, kItemShort, 0);
                                             WriteNumber(s, kItemLong, 0);
                                         }
                                     }));
    stream.insert(stream.end(), links.begin(), links.end());
    const StreamBytes end = EndRecord();
    stream.insert(stream.end(), end.begin(), end.end());
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, stream), kNoFailure);
    // Bounds are held to 0 and the text length of 6, and an end before its start is moved up to
    // it: (-5, 3) gives (0, 3), (4, 100) gives (4, 6), (5, 2) gives (5, 5) and (40, 50) gives (6,
    // 6). The last record is the list's end marker, not a link, and goes two past the text, to 8.
    const std::int64_t expected[][2] = {{0, 3}, {4, 6}, {5, 5}, {6, 6}, {8, 8}};
    MemoryRef list = DocOf(target)->linkSources;
    ASSERT_EQ(GetRecordCount(list), 5);
    for (std::int64_t i = 0; i < 5; ++i) {
        LinkRecord link;
        GetRecord(list, i, &link);
        EXPECT_EQ(link.start, expected[i][0]) << i;
        EXPECT_EQ(link.end, expected[i][1]) << i;
    }
}

// Before, links were read back without a procedure, so clicking them or deleting their text
// told nobody.
TEST_F(ReadDocumentTest, LinksReadBackTakeTheDefaultProcedures) {
    const StreamBytes text = TextStream(u"Linked");
    StreamBytes stream(text.begin(), text.end() - static_cast<std::ptrdiff_t>(EndRecord().size()));
    // Key 296 fills linkSources and 297 linkTargets; both use the same layout.
    for (const std::int16_t key : {296, 297}) {
        const StreamBytes links = Record(key, 2, Items([](ItemStream* s) {
                                             // One link from 1 to 3, then the end marker at 8, two
                                             // past the six characters of the text. Only the link
                                             // is checked for its procedure.
                                             for (const std::int64_t at : {1, 8}) {
                                                 WriteNumber(s, kItemLong, at);
                                                 WriteNumber(s, kItemLong, at + 2);
                                                 for (int j = 0; j < 4; ++j) WriteNumber(s, kItemShort, 0);
                                                 WriteNumber(s, kItemLong, 0);
                                             }
                                         }));
        stream.insert(stream.end(), links.begin(), links.end());
    }
    const StreamBytes end = EndRecord();
    stream.insert(stream.end(), end.begin(), end.end());
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, stream), kNoFailure);
    LinkRecord source;
    GetRecord(DocOf(target)->linkSources, 0, &source);
    EXPECT_EQ(source.proc, &DefaultLinkSourceProc);
    LinkRecord targetLink;
    GetRecord(DocOf(target)->linkTargets, 0, &targetLink);
    EXPECT_EQ(targetLink.proc, &DefaultLinkTargetProc);
}

// Before, link records of count 0 left the list without its end marker, so a document read from
// such a stream saved without the list and read back with a different one.
TEST_F(ReadDocumentTest, AnEmptiedLinkListGetsItsEndMarkerBack) {
    const StreamBytes text = TextStream(u"Linked");
    StreamBytes stream(text.begin(), text.end() - static_cast<std::ptrdiff_t>(EndRecord().size()));
    for (const std::int16_t key : {296, 297}) {
        // The count of 0 is what empties the list, although the data holds one long.
        const StreamBytes links = Record(key, 0, Items([](ItemStream* s) { WriteNumber(s, kItemLong, 0); }));
        stream.insert(stream.end(), links.begin(), links.end());
    }
    const StreamBytes end = EndRecord();
    stream.insert(stream.end(), end.begin(), end.end());
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, stream), kNoFailure);
    for (MemoryRef list : {DocOf(target)->linkSources, DocOf(target)->linkTargets}) {
        // Just the marker is left, placed from the length of the text read, as the stream gave no
        // position for it.
        ASSERT_EQ(GetRecordCount(list), 1);
        LinkRecord marker;
        GetRecord(list, 0, &marker);
        EXPECT_EQ(marker.start, 6 + kLinkEndMarkerExtra);
        EXPECT_EQ(marker.end, 6 + kLinkEndMarkerExtra);
    }
}

// Before, a font, style or paragraph read with its "not streamed" bit was left out of the next
// save, so the document read back from that save had other records.
TEST_F(ReadDocumentTest, RecordsReadWithTheirNotStreamedBitAreSavedAgain) {
    // Each record is an engine default plus its one bit, so the bit is the only thing that could
    // keep it out of a save.
    FontRecord font = Globals()->defaultFont;
    font.fontFlags |= kFontNotStreamed;
    StreamedStyle style;
    style.style = Globals()->defaultStyle;
    style.style.classFlags |= kClassNotStreamed;
    ParagraphRecord paragraph = Globals()->defaultParagraph;
    paragraph.paragraphFlags |= kParagraphNotStreamed;
    // Only the style record has a number before its fields, hence the 0 passed for it alone.
    const StreamBytes stream = Join({Signature(), Record(6, 1, EveryBitItems(StyleFields(), style, 0)),
                                     Record(7, 1, EveryBitItems(ParagraphFields(), paragraph)),
                                     Record(8, 1, EveryBitItems(FontFields(), font)), EndRecord()});
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, stream), kNoFailure);
    Document* doc = DocOf(target);
    // Exactly one record in each list, so the pointers fetched below are to the streamed records.
    ASSERT_EQ(GetRecordCount(doc->fonts), 1);
    ASSERT_EQ(GetRecordCount(doc->styles), 1);
    ASSERT_EQ(GetRecordCount(doc->paragraphs), 1);
    EXPECT_EQ(static_cast<FontRecord*>(GetRecordPointer(doc->fonts, 0, false))->fontFlags & kFontNotStreamed,
              0);
    EXPECT_EQ(
        static_cast<StyleRecord*>(GetRecordPointer(doc->styles, 0, false))->classFlags & kClassNotStreamed,
        0);
    EXPECT_EQ(static_cast<ParagraphRecord*>(GetRecordPointer(doc->paragraphs, 0, false))->paragraphFlags &
                  kParagraphNotStreamed,
              0);
    const StreamBytes saved = Save(target);
    MemoryRef again = NewTarget();
    ASSERT_EQ(ReadInto(again, saved), kNoFailure);
    // Comparing whole saves catches more than the flags: a record lost or altered in the second
    // read would change the bytes.
    EXPECT_EQ(Save(again), saved);
}

std::int16_t StopReading(Document* doc, std::int16_t, MemoryRef, std::int64_t*, void*, std::int64_t*) {
    // Control does not come back from RaiseFailure, which is why a function with a result has no
    // return statement.
    RaiseFailure(doc->globals->memory, kStreamStopReading, nullptr);
}

TEST_F(ReadDocumentTest, QuietStopStillFinishesTheDocument) {
    // In TextStream the runs, key 4, follow the block and the text, so the stop comes when the
    // text is already in the document.
    SetKeyHandler(Globals(), 4, &StopReading, nullptr, nullptr, nullptr);
    MemoryRef target = NewTarget();
    // kStreamStopReading ends the read early but is not reported as a failure to the caller.
    EXPECT_EQ(ReadInto(target, TextStream(u"Stopped here")), kNoFailure);
    EXPECT_EQ(TextOf(target), u"Stopped here");
    // The runs were never read, yet they end at the text read.
    ExpectWhole(target);
}

// A read procedure that moves at most 10 bytes of any record's data and answers success.
Status ShortReadProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                     void* reference) {
    // Only transfers of record data into memory are cut; other requests, and transfers of ten
    // bytes or fewer, go through whole.
    if (verb == kStreamTransferMemory && *length > 10) {
        // A local count, so the caller's length still says the full amount after the short
        // transfer.
        std::int64_t cut = 10;
        return MemoryReadProc(data, verb, position, &cut, reference);
    }
    return MemoryReadProc(data, verb, position, length, reference);
}

TEST_F(ReadDocumentTest, ShortReadFailsTheReadAndLeavesAWholeDocument) {
    // The text is 30 characters, 60 bytes, far above the ten that ShortReadProc moves.
    const StreamBytes bytes = TextStream(u"A record longer than ten bytes");
    MemoryRef source = NewMemoryFromBytes(Memory(), bytes.data(), 1, static_cast<std::int64_t>(bytes.size()));
    MemoryRef target = NewTarget();
    std::int64_t position = 0;
    // Calls ReadDocument directly in order to pass its own read procedure. The procedure answered
    // success, so the reader must notice the missing bytes by itself.
    EXPECT_EQ(ReadDocument(target, &position, nullptr, 0, &ShortReadProc, source), kEndOfFile);
    DisposeMemory(source);
    ExpectWhole(target);
}

// Damaged inputs: each stream ends with its status and leaves a whole document.
struct DamagedCase {
    // gtest finds this by argument-dependent lookup and prints the name in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
    // Does three jobs: it picks the stream to build, labels failures and becomes part of the
    // test's name.
    const char* name;
    Status status;
};

// Makes one damaged stream for each case name. Most cases put a single wrong record after a sound
// head, so the status can be traced to that record.
class DamagedInput : public ReadDocumentTest, public ::testing::WithParamInterface<DamagedCase> {
protected:
    StreamBytes Stream(const std::string& name) {
        const std::u16string text = u"Damaged";
        auto runs = [&](std::vector<std::pair<std::int64_t, std::int64_t>> list, std::int64_t count) {
            // The count is passed apart from the list, so that the two can disagree.
            return Record(4, count, Items([&](ItemStream* s) {
                              for (const auto& [offset, index] : list) {
                                  WriteNumber(s, kItemLong, offset);
                                  WriteNumber(s, kItemShort, index);
                              }
                          }));
        };
        // A sound start: one block from 0 to 7 and the seven characters of "Damaged". The right
        // end marker for its runs is therefore 7 + 2 = 9.
        const StreamBytes head = Join({Signature(), BlockRecord(0, 7), TextRecord(0, text)});
        if (name == "runs-decrease")
            return Join({head, runs({{0, 0}, {5, 0}, {3, 0}, {9, 0}}, 4), EndRecord()});
        if (name == "runs-not-at-zero") return Join({head, runs({{1, 0}, {9, 0}}, 2), EndRecord()});
        // Offset 40 is beyond both the text and the end marker at 9.
        if (name == "runs-past-text") return Join({head, runs({{0, 0}, {40, 0}, {9, 0}}, 3), EndRecord()});
        // Two runs are stored but about 134 million are claimed. The reader has to find the data
        // too short, which gives kEndOfFile.
        if (name == "run-count-huge") return Join({head, runs({{0, 0}, {9, 0}}, 0x7FFFFFF), EndRecord()});
        // Index 900 refers to a style that does not exist, yet the read succeeds; the test then
        // requires a whole document.
        if (name == "run-index-too-big")
            return Join({head, runs({{0, 0}, {2, 900}, {9, 0}}, 3), EndRecord()});
        // Still sound at this point. The test itself overwrites the block count in the finished
        // bytes.
        if (name == "block-count-huge") return Join({Signature(), BlockRecord(0, 7, 1), EndRecord()});
        // The first block has to begin at 0; this one starts at 3 and leaves the first three
        // characters in no block.
        if (name == "block-gap") return Join({Signature(), BlockRecord(3, 7), EndRecord()});
        if (name == "block-backwards") return Join({Signature(), BlockRecord(0, -4), EndRecord()});
        // The only block begins at 0, so text said to belong at offset 3 matches no block.
        if (name == "text-not-at-block")
            return Join({Signature(), BlockRecord(0, 7), TextRecord(3, text), EndRecord()});
        // The block claims 2 characters and the text has 7. This is accepted, so block bounds
        // alone do not tell how much text a stream holds.
        if (name == "text-longer-than-said")
            return Join({Signature(), BlockRecord(0, 2), TextRecord(0, text), EndRecord()});
        if (name == "lines-past-block") {
            // Key 3 is not in the default table, so without this the line record would be skipped
            // as unknown and the damage never seen.
            SetKeyHandler(Globals(), 3, &ReadKeyDefault, nullptr, nullptr, nullptr);
            return Join({head, Record(3, 0, Items([](ItemStream* s) {
                                          // Line starts within the block: 0 and 4 fit into its 7
                                          // characters, 30 does not.
                                          const std::int64_t offsets[] = {0, 4, 30};
                                          for (std::int64_t offset : offsets) {
                                              WriteNumber(s, kItemShort, offset);
                                              for (int j = 0; j < 4; ++j) WriteNumber(s, kItemShort, 0);
                                              for (int j = 0; j < 4; ++j) WriteNumber(s, kItemLong, 0);
                                          }
                                      })),
                         EndRecord()});
        }
        if (name == "style-count-huge")
            return Join({head,
                         Record(6, 0x7FFFFFFF, Items([](ItemStream* s) { WriteNumber(s, kItemShort, 0); })),
                         EndRecord()});
        // As with the styles above, a huge count over the data of one item; no memory should be
        // needed for what the count claims.
        if (name == "selection-count-huge")
            return Join({head,
                         Record(12, 0x40000000, Items([](ItemStream* s) { WriteNumber(s, kItemLong, 0); })),
                         EndRecord()});
        if (name == "link-name-longer-than-block")
            return Join({head, Record(296, 1, Items([](ItemStream* s) {
                                          WriteNumber(s, kItemLong, 0);
                                          WriteNumber(s, kItemLong, 0);
                                          for (int j = 0; j < 4; ++j) WriteNumber(s, kItemShort, 0);
                                          // The length of the name, followed by just two bytes.
                                          // This gives kNotEngineStream rather than kEndOfFile,
                                          // since the item contradicts its own record.
                                          WriteNumber(s, kItemLong, 0x10000000);
                                          WriteBytes(s, "ab", 2);
                                      })),
                         EndRecord()});
        if (name == "record-past-end") {
            StreamBytes bytes = head;
            // Cuts into the data of the text record, so its header promises five bytes more than
            // are left.
            bytes.resize(bytes.size() - 5);
            return bytes;
        }
        if (name == "header-cut") {
            StreamBytes bytes = Join({head, EndRecord()});
            // Keeps only the first 9 bytes of the end record, fewer than its header needs.
            bytes.resize(head.size() + 9);
            return bytes;
        }
        if (name == "bad-signature-value") {
            StreamBytes bytes = Join({head, EndRecord()});
            // Byte 22 is inside the 26-byte signature record, so the key is right and its value
            // wrong.
            bytes[22] = '8';
            return bytes;
        }
        // Reached when a case name has no branch above; the test rejects an empty stream, so a
        // misspelt name cannot pass.
        return {};
    }
};

TEST_P(DamagedInput, EndsWithItsStatusAndLeavesAWholeDocument) {
    const DamagedCase& param = GetParam();
    StreamBytes bytes = Stream(param.name);
    if (std::string(param.name) == "block-count-huge") {
        // The block record's parameter says far more blocks than its data holds.
        const char huge[] = "0FFFFFFF";
        // The block record starts at 26, after the signature, and its parameter is 12 bytes into
        // the header as eight hex digits. Copying eight characters leaves out the string's
        // terminating zero, which would overwrite the byte after them.
        std::copy(huge, huge + 8, bytes.begin() + 26 + 12);
    }
    ASSERT_FALSE(bytes.empty());
    MemoryRef target = NewTarget();
    EXPECT_EQ(ReadInto(target, bytes), param.status);
    // Checked whatever the status: a failed read must also leave a document that can go on being
    // used.
    ExpectWhole(target);
}

// Data that runs out gives kEndOfFile and data that contradicts itself gives kNotEngineStream. Two
// cases are tolerated with kNoFailure: a run index that is too big and text longer than its block.
INSTANTIATE_TEST_SUITE_P(
    Streams, DamagedInput,
    ::testing::Values(
        DamagedCase{"runs-decrease", kNotEngineStream}, DamagedCase{"runs-not-at-zero", kNotEngineStream},
        DamagedCase{"runs-past-text", kNotEngineStream}, DamagedCase{"run-count-huge", kEndOfFile},
        DamagedCase{"run-index-too-big", kNoFailure}, DamagedCase{"block-count-huge", kEndOfFile},
        DamagedCase{"block-gap", kNotEngineStream}, DamagedCase{"block-backwards", kNotEngineStream},
        DamagedCase{"text-not-at-block", kNotEngineStream}, DamagedCase{"text-longer-than-said", kNoFailure},
        DamagedCase{"lines-past-block", kNotEngineStream}, DamagedCase{"style-count-huge", kEndOfFile},
        DamagedCase{"selection-count-huge", kEndOfFile},
        DamagedCase{"link-name-longer-than-block", kNotEngineStream},
        DamagedCase{"record-past-end", kEndOfFile}, DamagedCase{"header-cut", kEndOfFile},
        DamagedCase{"bad-signature-value", kNotEngineStream}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) {
        std::string name = info.param.name;
        // gtest allows only letters, digits and underscores in a parameterised test name, so the
        // hyphens have to go.
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

}  // namespace
}  // namespace TextEngine::Testing
