// A document with several style, paragraph and font runs, laid out into lines on repeating pages,
// saved to the engine stream and read into a fresh document: every run, every format record,
// every block and every line record comes back as it was; saving and reading each tell the
// progress procedure with their own verb. A document just read saves to the bytes it was read
// from: what only steers one read or only the running engine keeps is not stored.

#include "tests/engine/support/TEDocumentStreamFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/edit/TEInsertText.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/format/detail/TEStyleHelpers.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEStreamProcs.h"
#include "engine/stream/TEWriteDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Copies the records out so that two documents can be compared without holding locks. A null
// reference counts as an empty table.
template <typename Record>
std::vector<Record> RecordsOf(MemoryRef ref) {
    std::vector<Record> records(static_cast<std::size_t>(ref ? GetRecordCount(ref) : 0));
    for (std::size_t i = 0; i < records.size(); ++i)
        GetRecord(ref, static_cast<std::int64_t>(i), &records[i]);
    return records;
}

// Gives each slot its own number so that swapped or shifted values show up: value 2 puts 201 to
// 210 in slots 1 to 10. The name must fit the field, as its length is not checked here.
FontRecord NamedFont(const std::u16string& name, std::int16_t value) {
    FontRecord font;
    font.fontFlags = kFontNameTerminated;
    for (std::size_t i = 0; i < name.size(); ++i) font.name[i] = name[i];
    font.fontValue1 = value;
    font.fontValue3 = 7;
    for (int i = 1; i < 11; ++i) font.platformValues[i] = 100 * value + i;
    return font;
}

// Builds one source document before each test. The tests save it to bytes, read those into a fresh
// target and compare the two documents, or compare the bytes of a further save.
class DocumentStreamRoundTrip : public DocumentStreamFixture {
protected:
    void SetUp() override {
        DocumentStreamFixture::SetUp();
        // Line records are part of the stream only with a key-3 handler.
        SetKeyHandler(Globals(), 3, &ReadKeyDefault, &WriteKeyDefault, nullptr, nullptr);
        BuildDocument();
    }

    void BuildDocument() {
        SetText(
            u"INT. KITCHEN - NIGHT\rMara stirs the pot and waits for the knock at the door.\r"
            u"MARA\rYou are late again, and the soup is cold.\r\tShe turns away.\r");
        // The order counts: the styles below refer to these fonts by index, 1 for the first
        // appended and 2 for the second, after the font the document already has at 0.
        AppendFont(NamedFont(u"Courier Korvel", 1));
        AppendFont(NamedFont(u"Korvel Sans", 2));
        StyleRecord bold = BaseStyle();
        bold.SetSlot(kSlotBold, 1);
        bold.textColor = Color{0x1000, 0x2000, 0x3000, 0};
        StyleRecord large = BaseStyle();
        large.fontIndex = 1;
        // The size carries 16 fraction bits, so 14 points are stored as 917504.
        large.pointSize = 14 << 16;
        large.namedStyleId = 5;
        StyleRecord sans = BaseStyle();
        sans.fontIndex = 2;
        sans.SetSlot(kSlotItalic, 1);
        const std::int64_t boldIndex = AddTestStyle(bold);
        const std::int64_t largeIndex = AddTestStyle(large);
        const std::int64_t sansIndex = AddTestStyle(sans);
        // A run lasts until the next one begins, so a run of record 0 ends the one before it: bold
        // holds units 0 to 21 and large 26 to 40.
        StartStyleRun(0, boldIndex);
        StartStyleRun(21, 0);
        StartStyleRun(26, largeIndex);
        StartStyleRun(40, 0);
        StartStyleRun(78, sansIndex);
        StartStyleRun(83, 0);
        ParagraphRecord indented = BaseParagraph();
        indented.leftIndent = 40;
        indented.rightIndent = 20;
        indented.spaceBefore = 4;
        // Must agree with the number of tabs filled in, since the comparison after reading goes by
        // this count.
        indented.tabCount = 2;
        indented.tabs[0] = TabStop{1, 0, 30, 0};
        indented.tabs[1] = TabStop{3, 0x2E, 90, 0};
        ParagraphRecord centred = BaseParagraph();
        centred.alignment = 1;
        const std::int64_t indentedIndex = AddTestParagraph(indented);
        const std::int64_t centredIndex = AddTestParagraph(centred);
        StartParagraphRun(21, indentedIndex);
        StartParagraphRun(78, centredIndex);
        StartParagraphRun(83, 0);
        // A page only 30 high makes the few lines spill over several pages, which gives the line
        // records different container values.
        SetPageArea(Rect{0, 0, 30, 200});
        RepeatPages(12);
        SetSelectionRanges({{3, 9}, {25, 30}});
        // Comes last because the line records are to reflect the text, runs and page area set
        // above.
        Layout();
    }

    // The returned pointer is filled before the unlock that balances the append.
    void AppendFont(const FontRecord& font) {
        *static_cast<FontRecord*>(AppendRecords(Doc()->fonts, 1, ClearMode::kKeep)) = font;
        UnlockMemory(Doc()->fonts);
    }

    // Passing false takes no lock, so callers have nothing to release; the call further down that
    // passes true is followed by an unlock.
    Document* TargetDoc(MemoryRef target) {
        return static_cast<Document*>(GetRecordPointer(target, 0, false));
    }
};

// Guards the premise of the other tests: if the layout shrank to a few lines on one page,
// comparing line records would prove little.
TEST_F(DocumentStreamRoundTrip, TheLayoutIsNontrivial) {
    EXPECT_GT(Records().size(), 8u);
    std::int64_t lastContainer = 0;
    for (const LineRecord& line : Records()) lastContainer = std::max(lastContainer, line.container);
    EXPECT_GE(lastContainer, 2);  // lines on at least three pages
}

// Compares field by field, not as raw memory, because a block also holds a reference to its own
// line table, which belongs to one document.
TEST_F(DocumentStreamRoundTrip, TextBlocksAndEveryLineRecordComeBack) {
    const StreamBytes bytes = Save(DocRef());
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(TextOf(target), TextOf(DocRef()));
    ExpectWhole(target);
    const auto sourceBlocks = RecordsOf<TextBlock>(Doc()->blocks);
    const auto targetBlocks = RecordsOf<TextBlock>(TargetDoc(target)->blocks);
    // Stops the test on a wrong count, since the loop indexes both vectors by the source's size.
    ASSERT_EQ(targetBlocks.size(), sourceBlocks.size());
    for (std::size_t i = 0; i < sourceBlocks.size(); ++i) {
        const TextBlock& a = sourceBlocks[i];
        const TextBlock& b = targetBlocks[i];
        EXPECT_EQ(b.begin, a.begin);
        EXPECT_EQ(b.end, a.end);
        EXPECT_EQ(b.flags, a.flags);
        EXPECT_EQ(b.lineCount, a.lineCount);
        EXPECT_EQ(b.paragraphCount, a.paragraphCount);
        EXPECT_EQ(b.linesBefore, a.linesBefore);
        EXPECT_EQ(b.paragraphsBefore, a.paragraphsBefore);
        EXPECT_EQ(b.bounds, a.bounds);
        EXPECT_EQ(b.layoutWord, a.layoutWord);
        const auto linesA = RecordsOf<LineRecord>(a.lines);
        const auto linesB = RecordsOf<LineRecord>(b.lines);
        ASSERT_EQ(linesB.size(), linesA.size());
        for (std::size_t j = 0; j < linesA.size(); ++j) {
            EXPECT_EQ(linesB[j].offset, linesA[j].offset) << j;
            EXPECT_EQ(linesB[j].tabInfo, linesA[j].tabInfo) << j;
            EXPECT_EQ(linesB[j].descent, linesA[j].descent) << j;
            EXPECT_EQ(linesB[j].flags, linesA[j].flags) << j;
            EXPECT_EQ(linesB[j].container, linesA[j].container) << j;
            EXPECT_EQ(linesB[j].rect, linesA[j].rect) << j;
        }
    }
}

TEST_F(DocumentStreamRoundTrip, EveryRunComesBack) {
    const StreamBytes bytes = Save(DocRef());
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    // Style and paragraph runs share the FormatRun record, so one loop checks both tables.
    for (const auto& [source, read] : {std::pair{Doc()->styleRuns, TargetDoc(target)->styleRuns},
                                       std::pair{Doc()->paragraphRuns, TargetDoc(target)->paragraphRuns}}) {
        const auto a = RecordsOf<FormatRun>(source);
        const auto b = RecordsOf<FormatRun>(read);
        ASSERT_EQ(b.size(), a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(b[i].offset, a[i].offset) << i;
            EXPECT_EQ(b[i].recordIndex, a[i].recordIndex) << i;
        }
    }
}

TEST_F(DocumentStreamRoundTrip, EveryFormatRecordComesBack) {
    const StreamBytes bytes = Save(DocRef());
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    const auto stylesA = RecordsOf<StyleRecord>(Doc()->styles);
    const auto stylesB = RecordsOf<StyleRecord>(TargetDoc(target)->styles);
    ASSERT_EQ(stylesB.size(), stylesA.size());
    for (std::size_t i = 0; i < stylesA.size(); ++i) {
        EXPECT_EQ(stylesB[i].fontIndex, stylesA[i].fontIndex) << i;
        EXPECT_EQ(stylesB[i].pointSize, stylesA[i].pointSize) << i;
        EXPECT_EQ(stylesB[i].namedStyleId, stylesA[i].namedStyleId) << i;
        EXPECT_EQ(stylesB[i].textColor, stylesA[i].textColor) << i;
        EXPECT_EQ(stylesB[i].backColor, stylesA[i].backColor) << i;
        EXPECT_EQ(stylesB[i].useCount, stylesA[i].useCount) << i;
        // Compares the on and off slots such as bold and italic together as one mask.
        EXPECT_EQ(StyleBitsToMask(&stylesB[i]), StyleBitsToMask(&stylesA[i])) << i;
    }
    const auto parasA = RecordsOf<ParagraphRecord>(Doc()->paragraphs);
    const auto parasB = RecordsOf<ParagraphRecord>(TargetDoc(target)->paragraphs);
    ASSERT_EQ(parasB.size(), parasA.size());
    for (std::size_t i = 0; i < parasA.size(); ++i) {
        EXPECT_EQ(parasB[i].alignment, parasA[i].alignment) << i;
        EXPECT_EQ(parasB[i].leftIndent, parasA[i].leftIndent) << i;
        EXPECT_EQ(parasB[i].rightIndent, parasA[i].rightIndent) << i;
        EXPECT_EQ(parasB[i].spaceBefore, parasA[i].spaceBefore) << i;
        EXPECT_EQ(parasB[i].defaultTabSpacing, parasA[i].defaultTabSpacing) << i;
        EXPECT_EQ(parasB[i].useCount, parasA[i].useCount) << i;
        ASSERT_EQ(parasB[i].tabCount, parasA[i].tabCount) << i;
        // Tabs past tabCount are not compared; the count itself was asserted just above, so both
        // sides have these entries.
        for (int t = 0; t < parasA[i].tabCount; ++t) EXPECT_EQ(parasB[i].tabs[t], parasA[i].tabs[t]) << i;
    }
    const auto fontsA = RecordsOf<FontRecord>(Doc()->fonts);
    const auto fontsB = RecordsOf<FontRecord>(TargetDoc(target)->fonts);
    ASSERT_EQ(fontsB.size(), fontsA.size());
    for (std::size_t i = 0; i < fontsA.size(); ++i) {
        EXPECT_TRUE(EqualFontNames(fontsB[i], fontsA[i])) << i;
        EXPECT_EQ(fontsB[i].fontValue1, fontsA[i].fontValue1) << i;
        EXPECT_EQ(fontsB[i].fontValue3, fontsA[i].fontValue3) << i;
        // For the font made with value 2 these are the numbers 202 to 210.
        for (int v = 2; v < 11; ++v) EXPECT_EQ(fontsB[i].platformValues[v], fontsA[i].platformValues[v]) << i;
    }
}

TEST_F(DocumentStreamRoundTrip, AreasSelectionAndPageSettingsComeBack) {
    const StreamBytes bytes = Save(DocRef());
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    Document* read = TargetDoc(target);
    const auto pagesA = RecordsOf<Rect>(Doc()->pageArea);
    const auto pagesB = RecordsOf<Rect>(read->pageArea);
    EXPECT_EQ(pagesB, pagesA);
    EXPECT_EQ(read->docInfo.flags, Doc()->docInfo.flags);
    EXPECT_EQ(read->docInfo.verticalGap, Doc()->docInfo.verticalGap);
    EXPECT_EQ(read->selectionRangeCount, 2);
    const auto points = RecordsOf<SelectionPoint>(read->selection);
    // Each range is stored as two points, start then end, so {3, 9} and {25, 30} become four
    // records in a row. The table may hold more than the ranges need.
    ASSERT_GE(points.size(), 4u);
    EXPECT_EQ(points[0].offset, 3);
    EXPECT_EQ(points[1].offset, 9);
    EXPECT_EQ(points[2].offset, 25);
    EXPECT_EQ(points[3].offset, 30);
}

TEST_F(DocumentStreamRoundTrip, SavingTheReadDocumentGivesTheSameRunsTextAndLines) {
    // Leaves out keys 6, 7 and 8, the format tables: reading prepares the hand-made styles and
    // fonts, so their bytes may differ after one pass. The target is still read from a full save;
    // only the two compared streams are limited to these keys.
    const StreamBytes first = Save(DocRef(), {1, 2, 3, 4, 5, 10});
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, Save(DocRef())), kNoFailure);
    EXPECT_EQ(Save(target, {1, 2, 3, 4, 5, 10}), first);
}

// Stream bytes as a string, so that a failed comparison shows where they differ.
std::string AsText(const StreamBytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Groups the three table counts so that one comparison covers them, and prints them by name when
// it fails.
struct TableSizes {
    std::int64_t styles = 0;
    std::int64_t paragraphs = 0;
    std::int64_t fonts = 0;
    friend bool operator==(const TableSizes&, const TableSizes&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TableSizes& sizes) {
        return out << sizes.styles << " styles, " << sizes.paragraphs << " paragraphs, " << sizes.fonts
                   << " fonts";
    }
};

TableSizes SizesOf(const Document* doc) {
    return {GetRecordCount(doc->styles), GetRecordCount(doc->paragraphs), GetRecordCount(doc->fonts)};
}

constexpr std::int64_t kAppendBits = kAttr2AppendStyles | kAttr2AppendParagraphs | kAttr2AppendFonts;

// Before, the bits that make keys 6, 7 and 8 append were saved, so every reopen appended the stored
// records to the fresh document's own and each open-and-save cycle grew the tables.
TEST_F(DocumentStreamRoundTrip, OpenAndSaveCyclesKeepTheFormatTablesAndTheBytes) {
    // Set on the source before saving, so that a stream which carried the bits would show up in
    // the target as larger tables.
    Doc()->attributes2 |= kAppendBits;
    const TableSizes sizes = SizesOf(Doc());
    StreamBytes bytes = Save(DocRef());
    for (int cycle = 0; cycle < 3; ++cycle) {
        MemoryRef target = NewTarget();
        ASSERT_EQ(ReadInto(target, bytes), kNoFailure) << cycle;
        EXPECT_EQ(SizesOf(TargetDoc(target)), sizes) << cycle;
        EXPECT_EQ(TargetDoc(target)->attributes2 & kAppendBits, 0) << cycle;
        const StreamBytes saved = Save(target);
        // The first save differs from the source's: reading prepares the test's hand-made styles
        // and fonts. From then on every cycle gives the same bytes.
        if (cycle > 0) {
            EXPECT_EQ(AsText(saved), AsText(bytes)) << cycle;
        }
        // Hands this cycle's output to the next read, so any growth would add up from cycle to
        // cycle.
        bytes = saved;
    }
}

// Upper case is enough, because the numbers searched for are formatted with %llX.
bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// `bytes` with the first number item `from` after the signature replaced by `to` (as many digits):
// the settings record's attributes2 as an older writer left it.
StreamBytes WithNumberReplaced(const StreamBytes& bytes, std::int64_t from, std::int64_t to) {
    const auto hex = [](std::int64_t value) {
        char text[24];
        std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
        return std::string(text);
    };
    std::string text(bytes.begin(), bytes.end());
    const std::string was = hex(from);
    const std::string now = hex(to);
    // Equal lengths keep everything behind the number at its old position in the stream. This is
    // an EXPECT because gtest's ASSERT macros need a function returning void.
    EXPECT_EQ(was.size(), now.size());
    // Starts behind two key headers and six more bytes so that digits in there cannot match. It
    // also means that text[at - 1] below exists.
    const std::size_t settings = 2 * kKeyHeaderSize + 6;
    for (std::size_t at = text.find(was, settings); at != std::string::npos; at = text.find(was, at + 1)) {
        const std::size_t after = at + was.size();
        // Accepts a match only as a whole number: 1F inside A1F0 is passed over because a digit
        // stands on either side. The search then resumes one character further on.
        if (IsHexDigit(text[at - 1]) || (after < text.size() && IsHexDigit(text[after]))) continue;
        text.replace(at, was.size(), now);
        // Only the first match changes; a later number that happens to have the same value stays.
        break;
    }
    return StreamBytes(text.begin(), text.end());
}

TEST_F(DocumentStreamRoundTrip, AStreamCarryingTheAppendBitsIsReadAsIfItDidNot) {
    // The stream holds the attributes with the wide-names bit set, so the bit is added here to
    // obtain the number to look for.
    const std::int64_t stored = Doc()->attributes2 | kAttr2WideNames;
    const StreamBytes plain = Save(DocRef());
    const StreamBytes carrying = WithNumberReplaced(plain, stored, stored | kAppendBits);
    // Shows that the number was found, since the helper returns its input unchanged when nothing
    // matches.
    ASSERT_NE(carrying, plain);
    MemoryRef fromPlain = NewTarget();
    MemoryRef fromCarrying = NewTarget();
    ASSERT_EQ(ReadInto(fromPlain, plain), kNoFailure);
    ASSERT_EQ(ReadInto(fromCarrying, carrying), kNoFailure);
    EXPECT_EQ(SizesOf(TargetDoc(fromCarrying)), SizesOf(TargetDoc(fromPlain)));
    EXPECT_EQ(TargetDoc(fromCarrying)->attributes2, TargetDoc(fromPlain)->attributes2);
    EXPECT_EQ(AsText(Save(fromCarrying)), AsText(Save(fromPlain)));
}

// A stream whose settings say names are 8-bit has each name block widened byte for byte, the
// order marker too; the widened names are then written 16-bit, and read and written alike again.
TEST_F(DocumentStreamRoundTrip, EightBitFontNamesAreWidenedOnceAndThenKept) {
    struct Case {
        const char* what;
        std::u16string name;
    };
    // The last name is the longest that leaves one unit of the field for a terminator.
    const Case cases[] = {
        {"a short name", u"Courier Korvel"},
        {"no name", u""},
        {"a name filling the field", std::u16string(kFontNameUnits - 1, u'W')},
    };
    const std::int64_t stored = Doc()->attributes2 | kAttr2WideNames;
    for (const Case& c : cases) {
        *static_cast<FontRecord*>(GetRecordPointer(Doc()->fonts, 1, true)) = NamedFont(c.name, 1);
        UnlockMemory(Doc()->fonts);
        // Changes the flag alone: the name blocks in the stream are still the 16-bit ones just
        // saved, order marker included. Reading them as 8-bit turns their single bytes into units.
        const StreamBytes eightBit = WithNumberReplaced(Save(DocRef()), stored, stored & ~kAttr2WideNames);
        MemoryRef first = NewTarget();
        ASSERT_EQ(ReadInto(first, eightBit), kNoFailure) << c.what;
        const FontRecord read = RecordsOf<FontRecord>(TargetDoc(first)->fonts).at(1);
        // The two bytes of the order marker arrive as two separate units.
        EXPECT_EQ(read.name[0], 0xFE) << c.what;
        EXPECT_EQ(read.name[1], 0xFF) << c.what;
        // The low byte of the first character follows the marker: 0x43 for the C of the short
        // name, 0 when there is no name.
        EXPECT_EQ(read.name[2], c.name.empty() ? 0 : c.name[0] & 0xFF) << c.what;
        const StreamBytes widened = Save(first);
        MemoryRef second = NewTarget();
        ASSERT_EQ(ReadInto(second, widened), kNoFailure) << c.what;
        // Compares the whole field, including whatever stands behind the end of the name.
        EXPECT_EQ(0, std::memcmp(RecordsOf<FontRecord>(TargetDoc(second)->fonts).at(1).name, read.name,
                                 sizeof read.name))
            << c.what;
        EXPECT_EQ(AsText(Save(second)), AsText(widened)) << c.what;
    }
}

// The document read into decides whether keys 6, 7 and 8 append: its own bits hold for the read.
TEST_F(DocumentStreamRoundTrip, TheReadDocumentsOwnAppendBitStillAppends) {
    const StreamBytes bytes = Save(DocRef());
    MemoryRef target = NewTarget();
    // Counted before the read, because a fresh document already has styles of its own and the
    // appended ones are added to that number.
    const std::int64_t ownStyles = GetRecordCount(TargetDoc(target)->styles);
    TargetDoc(target)->attributes2 |= kAttr2AppendStyles;
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(GetRecordCount(TargetDoc(target)->styles), ownStyles + GetRecordCount(Doc()->styles));
    // The fonts bit was not set, so the font table is replaced, not extended.
    EXPECT_EQ(GetRecordCount(TargetDoc(target)->fonts), GetRecordCount(Doc()->fonts));
}

}  // namespace
}  // namespace TextEngine::Testing

namespace TextEngine::Testing {
namespace {

class DocumentStreamBlocks : public DocumentStreamFixture {};

TEST_F(DocumentStreamBlocks, TextOfSeveralBlocksComesBackInItsBlocks) {
    MemoryRef source = NewTarget();
    std::u16string text;
    // Each line has 7 units, so the text is 17500 long. The letter changes from line to line, so a
    // lost or displaced line breaks the comparison.
    for (int i = 0; i < 2500; ++i)
        text += u"Line " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u"\r";
    InsertText(source, text.data(), static_cast<std::int64_t>(text.size()), 0, 2, 0, 0);
    const std::int64_t blocks =
        GetRecordCount(static_cast<Document*>(GetRecordPointer(source, 0, false))->blocks);
    // Without a second block the test would pass without checking how blocks are divided.
    ASSERT_GT(blocks, 1);
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, Save(source)), kNoFailure);
    EXPECT_EQ(TextOf(target), text);
    ExpectWhole(target);
    const auto a = RecordsOf<TextBlock>(static_cast<Document*>(GetRecordPointer(source, 0, false))->blocks);
    const auto b = RecordsOf<TextBlock>(static_cast<Document*>(GetRecordPointer(target, 0, false))->blocks);
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i].begin, a[i].begin) << i;
        EXPECT_EQ(b[i].end, a[i].end) << i;
    }
}

// Documents made through the engine's own calls, saved with their line records.
class DocumentStreamResave : public DocumentStreamFixture {
protected:
    void SetUp() override {
        DocumentStreamFixture::SetUp();
        SetKeyHandler(Globals(), 3, &ReadKeyDefault, &WriteKeyDefault, nullptr, nullptr);
    }

    // Inserts into a fresh document instead of placing style and font records by hand as
    // BuildDocument does. That is why the tests here can expect equal bytes from the very first
    // save after reading.
    MemoryRef NewDocumentWith(const std::u16string& text) {
        MemoryRef document = NewTarget();
        InsertText(document, text.data(), static_cast<std::int64_t>(text.size()), 0, 2, 0, 0);
        return document;
    }
};

// Before, the selection's stale mark that reading sets (and the segment index it drops) were
// written, so the first save after opening a document always differed from the file opened.
TEST_F(DocumentStreamResave, SavingADocumentJustReadGivesTheBytesRead) {
    MemoryRef source =
        NewDocumentWith(u"FADE IN:\rA long corridor, lit by one bulb that flickers and hums.\rJON\rHello?\r");
    SetCaretOffset(source, 30);
    Rect caret{};
    // The rectangle is not looked at; the call is made for its effect on the selection, so it has
    // to come after the caret is set and before the save.
    GetCaretRect(source, -1, &caret);  // the caret is located on its line: no longer stale
    const StreamBytes bytes = Save(source);
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(AsText(Save(target)), AsText(bytes));
}

// Before, the font and style bits that only the running engine keeps (and reading clears) were
// written, so a document whose records carried them saved differently once read.
TEST_F(DocumentStreamResave, FontAndStyleBitsKeptOnlyInMemoryAreNotWritten) {
    MemoryRef source = NewDocumentWith(u"EXT. PIER - DAWN\rGulls.\r");
    Document* doc = static_cast<Document*>(GetRecordPointer(source, 0, false));
    // Saved before the bits are set, as the reference for the second save.
    const StreamBytes plain = Save(source);
    {
        // The surrounding braces release both locks before the document is saved again.
        MemoryLock fonts(doc->fonts);
        fonts.As<FontRecord>()[0].fontFlags |= kFontPrepared | kFontAltNameReported;
        MemoryLock styles(doc->styles);
        styles.As<StyleRecord>()[0].classFlags |= kClassEmbedB;
    }
    const StreamBytes bytes = Save(source);
    EXPECT_EQ(AsText(bytes), AsText(plain));
    MemoryRef target = NewTarget();
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    EXPECT_EQ(AsText(Save(target)), AsText(bytes));
}

// What the progress procedure was told, in order.
struct ProgressCall {
    std::int64_t verb = 0;
    std::int64_t current = 0;
    std::int64_t total = 0;
    friend bool operator==(const ProgressCall&, const ProgressCall&) = default;
};

// The progress procedure has no parameter for a caller's own data, so it records into this shared
// list. A test must clear the list before each operation it measures.
std::vector<ProgressCall>& ProgressCalls() {
    static std::vector<ProgressCall> calls;
    return calls;
}

void RecordProgress(Document*, std::int64_t verb, std::int64_t current, std::int64_t total) {
    ProgressCalls().push_back({verb, current, total});
}

// Every call has the verb, starts at 0 of the total, rises and ends at the total.
void ExpectProgress(std::int64_t verb) {
    const std::vector<ProgressCall>& calls = ProgressCalls();
    // Protects front and back, which need a nonempty list. Two calls are the least possible, as
    // the first reports 0 and the last a total above 0.
    ASSERT_GE(calls.size(), 2u);
    const std::int64_t total = calls.front().total;
    EXPECT_GT(total, 0);
    EXPECT_EQ(calls.front(), (ProgressCall{verb, 0, total}));
    EXPECT_EQ(calls.back(), (ProgressCall{verb, total, total}));
    for (std::size_t i = 1; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].verb, verb) << i;
        EXPECT_EQ(calls[i].total, total) << i;
        // Equal neighbours are allowed: 0, 40, 40, 100 passes, while 0, 60, 40 fails.
        EXPECT_GE(calls[i].current, calls[i - 1].current) << i;
    }
}

TEST_F(DocumentStreamRoundTrip, SavingAndReadingTellProgressWithTheirOwnVerbs) {
    ProgressCalls().clear();
    Doc()->hooks.progressProc = &RecordProgress;
    const StreamBytes bytes = Save(DocRef());
    // Saving reports with verb 3 and reading, below, with verb 4.
    ExpectProgress(3);

    ProgressCalls().clear();
    MemoryRef target = NewTarget();
    // The read reports to the document it fills, so the target needs the procedure as well, set
    // before the read starts.
    TargetDoc(target)->hooks.progressProc = &RecordProgress;
    ASSERT_EQ(ReadInto(target, bytes), kNoFailure);
    ExpectProgress(4);
}

}  // namespace
}  // namespace TextEngine::Testing
