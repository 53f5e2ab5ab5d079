#include "engine/edit/TEInsertStream.h"

#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertStyled.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TEInsertStreamRecord.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TERuns.h"
#include "tests/engine/support/TEEditFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace TextEngine::Testing {
namespace {

class InsertStreamTest : public EditFixture {
protected:
    void Styled(const std::u16string& text, const StyleRecord* style = nullptr,
                const ParagraphRecord* paragraph = nullptr) {
        InsertStyledText(DocRef(), text.data(), static_cast<std::int64_t>(text.size()), nullptr, style,
                         paragraph, 0);
    }

    InsertStream Stream() {
        InsertStream stream;
        GetRecord(Doc()->insertStreams, 0, &stream);
        return stream;
    }

    std::vector<std::int64_t> StreamBlockLengths() {
        const InsertStream stream = Stream();
        std::vector<std::int64_t> lengths;
        for (std::int64_t i = 0; i < GetRecordCount(stream.blocks); ++i) {
            TextBlock block;
            GetRecord(stream.blocks, i, &block);
            lengths.push_back(block.Length());
        }
        return lengths;
    }

    // What the newest stream holds: its fields, its blocks' units and its runs.
    struct StreamState {
        std::int64_t insertedCount = 0;
        std::int16_t styleIndex = 0;
        std::int16_t paragraphIndex = 0;
        std::int16_t fontIndex = 0;
        std::int64_t paragraphStart = 0;
        std::vector<std::u16string> blocks;
        std::vector<std::pair<std::int64_t, std::uint16_t>> styleRuns;
        std::vector<std::pair<std::int64_t, std::uint16_t>> paragraphRuns;
        bool operator==(const StreamState&) const = default;
    };

    StreamState StateOfStream() {
        const InsertStream stream = Stream();
        StreamState state;
        state.insertedCount = stream.insertedCount;
        state.styleIndex = stream.styleIndex;
        state.paragraphIndex = stream.paragraphIndex;
        state.fontIndex = stream.fontIndex;
        state.paragraphStart = stream.paragraphStart;
        for (std::int64_t i = 0; i < GetRecordCount(stream.blocks); ++i) {
            TextBlock block;
            GetRecord(stream.blocks, i, &block);
            const MemoryLock units(block.text);
            state.blocks.emplace_back(units.As<char16_t>(), static_cast<std::size_t>(block.Length()));
        }
        const auto runsOf = [](MemoryRef runs, auto& into) {
            for (std::int64_t i = 0; i < GetRecordCount(runs); ++i) {
                FormatRun run;
                GetRecord(runs, i, &run);
                into.emplace_back(run.offset, run.recordIndex);
            }
        };
        runsOf(stream.styleRuns, state.styleRuns);
        runsOf(stream.paragraphRuns, state.paragraphRuns);
        return state;
    }

    // Puts in "one\r" and "two" in a larger size and an indented paragraph; answers the style and
    // paragraph records of their runs, in order.
    std::pair<std::vector<std::uint16_t>, std::vector<std::uint16_t>> PutTwoFormats() {
        const StyleRecord large = Sized(24);
        ParagraphRecord indented = BaseParagraph();
        indented.leftIndent = 30;
        BeginInsertStream(DocRef(), 0);
        Styled(u"one\r");
        Styled(u"two", &large, &indented);
        EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
        return {StyleRunIndexes(), ParagraphRunIndexes()};
    }

    static StyleRecord Sized(std::int64_t points) {
        StyleRecord style;
        style.pointSize = points << 16;
        return style;
    }
};

TEST_F(InsertStreamTest, TextGoesIntoTheStreamAndIntoTheDocumentWhenItEnds) {
    Put(u"hello world");
    BeginInsertStream(DocRef(), 5);
    EXPECT_NE(Doc()->insertStreams, nullptr);
    Styled(u" big");
    Put(u" and");  // plain insertion goes into the stream too
    EXPECT_EQ(Text(), u"hello world");
    EXPECT_EQ(Stream().insertedCount, 8);
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    EXPECT_EQ(Doc()->insertStreams, nullptr);
    EXPECT_EQ(Text(), u"hello big and world");
    EXPECT_EQ(Caret(), 13);
    ExpectRunsConsistent();
}

TEST_F(InsertStreamTest, TwoPiecesInOneStyleMakeOneRunAndTheTextAfterKeepsItsStyle) {
    Put(u"hello world");
    const StyleRecord large = Sized(24);
    BeginInsertStream(DocRef(), 5);
    Styled(u" big", &large);
    Styled(u" bold", &large);
    EXPECT_EQ(GetRecordCount(Stream().styleRuns), 1);
    EndInsertStream(DocRef(), StreamCaret::kAtStart, 0);
    EXPECT_EQ(Text(), u"hello big bold world");
    EXPECT_EQ(Caret(), 5);
    EXPECT_EQ(StyleRunOffsets(), (std::vector<std::int64_t>{0, 5, 14}));
    const std::vector<std::uint16_t> styles = StyleRunIndexes();
    ASSERT_EQ(styles.size(), 3u);
    EXPECT_EQ(styles[0], 0);
    EXPECT_NE(styles[1], 0);
    EXPECT_EQ(styles[2], 0);
    ExpectRunsConsistent();
}

// Pieces given a style and font they were given before take the records found for them then, as
// a look-up afresh would find them, also after the style table changed under the stream.
TEST_F(InsertStreamTest, PiecesInStylesGivenBeforeTakeTheRecordsFoundForThem) {
    FontRecord font;
    const std::u16string name = u"Other Face";
    font.name[0] = static_cast<std::uint16_t>(name.size());
    std::copy(name.begin(), name.end(), font.name + 1);
    const StyleRecord styles[] = {Sized(24), Sized(10), Sized(18)};
    const auto piece = [&](int which) {
        InsertStyledText(DocRef(), u"ab", 2, &font, &styles[which], nullptr, 0);
    };
    BeginInsertStream(DocRef(), 0);
    for (const int which : {0, 1, 0, 2, 1, 0}) piece(which);
    // A record the memos found is taken away (as a format change would drop an unused record).
    const std::int16_t dropped = Stream().memos[0].styleIndex;
    StyleRecord other = Sized(36);
    {
        MemoryLock lock(Doc()->styles);
        lock.As<StyleRecord>()[dropped] = other;
    }
    piece(0);
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    EXPECT_EQ(Text(), u"ababababababab");
    EXPECT_EQ(StyleRunOffsets(), (std::vector<std::int64_t>{0, 2, 4, 6, 8, 10, 12}));
    const std::vector<std::uint16_t> indexes = StyleRunIndexes();
    ASSERT_EQ(indexes.size(), 7u);
    EXPECT_EQ(indexes[0], indexes[2]);
    EXPECT_EQ(indexes[0], indexes[5]);
    EXPECT_EQ(indexes[1], indexes[4]);
    EXPECT_NE(indexes[0], indexes[1]);
    EXPECT_NE(indexes[0], indexes[3]);
    // The last piece did not take the record put in the dropped one's place.
    EXPECT_NE(indexes[6], dropped);
    StyleRecord last;
    GetRecord(Doc()->styles, indexes[6], &last);
    EXPECT_EQ(last.pointSize, styles[0].pointSize);
}

// Pieces in more styles than the memos hold, of one font or of two by turns, each take the font
// record a look-up afresh finds for their font, also after the record found last was replaced
// under the stream.
TEST_F(InsertStreamTest, PiecesInNewStylesOfOneFontTakeTheRecordFoundForTheirFont) {
    const auto fontNamed = [](const std::u16string& name) {
        FontRecord font;
        font.name[0] = static_cast<std::uint16_t>(name.size());
        std::copy(name.begin(), name.end(), font.name + 1);
        return font;
    };
    const FontRecord fonts[] = {fontNamed(u"Other Face"), fontNamed(u"Third Face")};
    const auto nameOfFont = [this](std::int16_t index) {
        FontRecord font;
        GetRecord(Doc()->fonts, index, &font);
        return std::u16string(reinterpret_cast<const char16_t*>(font.name + 1), font.name[0]);
    };
    const std::u16string names[] = {u"Other Face", u"Third Face"};
    BeginInsertStream(DocRef(), 0);
    for (int n = 0; n < 24; ++n) {
        const int which = n < 12 ? 0 : (n / 2) % 2;
        if (n == 17) {
            // The record the last piece's font found is replaced by another font's.
            const std::int16_t found = Stream().fontMemo.index;
            ASSERT_GE(found, 0);
            MemoryLock lock(Doc()->fonts);
            lock.As<FontRecord>()[found] = fontNamed(u"Replaced");
        }
        const StyleRecord style = Sized(8 + n);
        InsertStyledText(DocRef(), u"ab", 2, &fonts[which], &style, nullptr, 0);
        EXPECT_EQ(nameOfFont(Stream().fontIndex), names[which]) << n;
    }
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    EXPECT_EQ(StyleRunIndexes().size(), 24u);
}

// Seeded pieces in styles of two fonts and several faces, each with a tag number or none, in one
// stream: a style set up from a memo's record of the same style but for its tag number equals the
// style set up afresh, every piece keeps the tag number and face it was given.
TEST_F(InsertStreamTest, StylesRetaggedFromAMemoEqualStylesSetUpAfresh) {
    FontRecord fonts[2];
    for (int which = 0; which < 2; ++which) {
        const std::u16string name = which == 0 ? u"Other Face" : u"Third Face";
        fonts[which].name[0] = static_cast<std::uint16_t>(name.size());
        std::copy(name.begin(), name.end(), fonts[which].name + 1);
    }
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        if (seed > 1) {  // a fresh document for each seed
            TearDown();
            SetUp();
        }
        std::mt19937 random(seed);
        std::vector<StyleRecord> given;
        const std::int64_t before = GetRecordCount(Doc()->styles);  // the document's own
        BeginInsertStream(DocRef(), 0);
        for (int piece = 0; piece < 80; ++piece) {
            StyleRecord style = Sized(random() % 2 ? 12 : 10);
            if (random() % 3 == 0) style.SetSlot(kSlotBold, -1);
            if (random() % 5 == 0) style.SetSlot(kSlotUnderlineKindA, -1);
            if (random() % 9 == 0) style.SetSlot(kSlotSuperscript, 3);
            if (random() % 11 == 0) style.SetSlot(kSlotSmallCaps, -1);
            if (random() % 4 != 0)
                style.SetSlot(kSlotTagNumber, static_cast<std::int16_t>(1 + random() % 40));
            given.push_back(style);
            InsertStyledText(DocRef(), u"ab", 2, &fonts[random() % 2], &style, nullptr, 0);
        }
        EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
        const std::int64_t count = GetRecordCount(Doc()->styles);
        EXPECT_GT(count, before + 20);
        for (std::int64_t i = before; i < count; ++i) {
            StyleRecord kept;
            GetStyleRecord(DocRef(), i, &kept);
            StyleRecord fresh = kept;
            InitStyle(Doc(), &fresh);
            fresh.useCount = kept.useCount;
            EXPECT_EQ(0, std::memcmp(&fresh, &kept, sizeof(StyleRecord))) << "record " << i;
        }
        for (std::size_t piece = 0; piece < given.size(); ++piece) {
            StyleRecord kept;
            GetStyleRecord(DocRef(), StyleOf(static_cast<std::int64_t>(2 * piece)), &kept);
            EXPECT_EQ(kept.Slot(kSlotTagNumber), given[piece].Slot(kSlotTagNumber)) << piece;
            EXPECT_EQ(kept.Slot(kSlotBold), given[piece].Slot(kSlotBold)) << piece;
            EXPECT_EQ(kept.pointSize, given[piece].pointSize) << piece;
        }
    }
}

// Units given the records by index go in as units given equal records: in the style from where
// they go in, the paragraph format from the start of the paragraph they end in.
TEST_F(InsertStreamTest, UnitsGivenRecordIndexesGoInAsGivenTheRecords) {
    const auto [styles, paragraphs] = PutTwoFormats();
    ASSERT_EQ(styles.size(), 2u);
    ASSERT_EQ(paragraphs.size(), 2u);

    EXPECT_FALSE(AppendRecordsToInsertStream(DocRef(), u"x", 1, styles[1], -1));  // no stream open
    BeginInsertStream(DocRef(), 7);
    EXPECT_FALSE(AppendRecordsToInsertStream(DocRef(), u"x", 1, GetRecordCount(Doc()->styles), -1));
    EXPECT_FALSE(
        AppendRecordsToInsertStream(DocRef(), u"x", 1, styles[0], GetRecordCount(Doc()->paragraphs)));
    EXPECT_TRUE(AppendRecordsToInsertStream(DocRef(), u"\r", 1, styles[0], -1));
    EXPECT_TRUE(AppendRecordsToInsertStream(DocRef(), u"thr", 3, styles[1], paragraphs[0]));
    EXPECT_TRUE(AppendRecordsToInsertStream(DocRef(), u"ee", 2, styles[0], -1));
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    EXPECT_EQ(Text(), u"one\rtwo\rthree");
    EXPECT_EQ(StyleRunOffsets(), (std::vector<std::int64_t>{0, 4, 7, 8, 11}));
    EXPECT_EQ(StyleRunIndexes(),
              (std::vector<std::uint16_t>{styles[0], styles[1], styles[0], styles[1], styles[0]}));
    EXPECT_EQ(ParagraphRunOffsets(), (std::vector<std::int64_t>{0, 4, 8}));
    EXPECT_EQ(ParagraphRunIndexes(),
              (std::vector<std::uint16_t>{paragraphs[0], paragraphs[1], paragraphs[0]}));
    ExpectRunsConsistent();
}

// Room reserved for a stream's styles changes no record: the retagged styles found or added after
// it are as without it, and the room left over goes again at the stream's end.
TEST_F(InsertStreamTest, RoomReservedForTheStreamsStylesChangesNoRecordAndGoesAtItsEnd) {
    Styled(u"one");
    const std::int64_t allocated = GetHeader(Doc()->styles)->allocated;
    ReserveStreamStyles(DocRef(), 100);  // no stream open
    EXPECT_EQ(GetHeader(Doc()->styles)->allocated, allocated);
    StyleRecord base;
    GetStyleRecord(DocRef(), 0, &base);
    BeginInsertStream(DocRef(), 3);
    const std::int64_t count = GetRecordCount(Doc()->styles);
    ReserveStreamStyles(DocRef(), 100);
    EXPECT_GE(GetHeader(Doc()->styles)->allocated, count + 100);
    EXPECT_EQ(GetRecordCount(Doc()->styles), count);
    for (std::int16_t tag = 1; tag <= 20; ++tag) {
        StyleRecord tagged = base;
        tagged.SetSlot(kSlotTagNumber, tag);
        const std::int64_t index = FindOrAddStreamStyle(DocRef(), nullptr, &tagged, 0);
        ASSERT_GE(index, 0);
        EXPECT_TRUE(AppendRecordsToInsertStream(DocRef(), u"ab", 2, index, -1));
    }
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    EXPECT_EQ(GetHeader(Doc()->styles)->allocated, GetRecordCount(Doc()->styles));
    for (std::int16_t tag = 1; tag <= 20; ++tag) {
        StyleRecord kept;
        GetStyleRecord(DocRef(), StyleOf(3 + 2 * (tag - 1)), &kept);
        EXPECT_EQ(kept.Slot(kSlotTagNumber), tag);
        StyleRecord fresh = kept;
        InitStyle(Doc(), &fresh);
        fresh.useCount = kept.useCount;
        EXPECT_EQ(0, std::memcmp(&fresh, &kept, sizeof(StyleRecord))) << "tag " << tag;
    }
    ExpectRunsConsistent();
}

// Paragraph formats given inside a paragraph leave no run there, and those given after a break
// start their paragraph's: read off the unit before each run with the default paragraph
// procedure, asked of a procedure of the document's own otherwise, with the same runs.
TEST_F(InsertStreamTest, ParagraphRunsStandOnlyWhereParagraphsStartWhicheverProcedureTells) {
    struct Piece {
        const char16_t* text;
        bool formatted;
    };
    const std::vector<std::vector<Piece>> cases = {
        {{u"one\r", false}, {u"two", true}},
        {{u"one", false}, {u"two", true}, {u"\rthree", true}},
        {{u"on", true}, {u"e\r", true}, {u"\r", true}, {u"x", true}},
        {{u"a\rb", true}, {u"c", true}, {u"\r", false}, {u"d\re", true}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        std::vector<std::vector<std::int64_t>> offsets;
        for (const bool ownProcedure : {false, true}) {
            SetText(u"");
            if (ownProcedure)
                Doc()->hooks.paragraphRangeProc = [](Document* doc, OffsetRange* range) -> std::int64_t {
                    return DefaultParagraphRange(doc, range);
                };
            ParagraphRecord indented = BaseParagraph();
            indented.leftIndent = 30;
            BeginInsertStream(DocRef(), 0);
            for (const Piece& piece : cases[c])
                Styled(piece.text, nullptr, piece.formatted ? &indented : nullptr);
            EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
            ExpectRunsConsistent();
            offsets.push_back(ParagraphRunOffsets());
            Doc()->hooks.paragraphRangeProc = &DefaultParagraphRange;
        }
        EXPECT_EQ(offsets[0], offsets[1]);
    }
}

TEST_F(InsertStreamTest, AStyleChangeAfterSomeTextKeepsTheFirstStyleForThatText) {
    const StyleRecord large = Sized(24);
    BeginInsertStream(DocRef(), 0);
    Styled(u"plain ");
    Styled(u"large", &large);
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    EXPECT_EQ(Text(), u"plain large");
    EXPECT_EQ(StyleRunOffsets(), (std::vector<std::int64_t>{0, 6}));
    EXPECT_EQ(StyleOf(0), 0);
    EXPECT_NE(StyleOf(6), 0);
    ExpectRunsConsistent();
}

TEST_F(InsertStreamTest, AParagraphFormatStartsAtTheStartOfTheCurrentParagraph) {
    ParagraphRecord indented = BaseParagraph();
    indented.leftIndent = 30;
    BeginInsertStream(DocRef(), 0);
    Styled(u"one\r");
    Styled(u"tw");
    Styled(u"o", nullptr, &indented);
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    EXPECT_EQ(Text(), u"one\rtwo");
    EXPECT_EQ(ParagraphRunOffsets(), (std::vector<std::int64_t>{0, 4}));
    const std::vector<std::uint16_t> paragraphs = ParagraphRunIndexes();
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0], 0);
    EXPECT_NE(paragraphs[1], 0);
    ExpectRunsConsistent();
}

// Over seeded pieces filling several stream blocks, each paragraph format given goes from the
// start of the paragraph its piece ends in (after a final break: the next one) to where the next
// one given starts, whichever stream block the paragraph starts in.
TEST_F(InsertStreamTest, EachParagraphFormatGoesFromTheParagraphItsPieceEndsInOverManyBlocks) {
    std::mt19937 random(50);
    const auto pick = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    std::vector<ParagraphRecord> formats(3, BaseParagraph());
    for (std::size_t i = 0; i < formats.size(); ++i)
        formats[i].leftIndent = 10 * static_cast<std::int16_t>(i + 1);
    std::u16string text;
    // The left indent each paragraph start (an offset) is expected to have from there on.
    std::map<std::int64_t, std::int64_t> expected{{0, BaseParagraph().leftIndent}};
    // Streams one after another at the text's end, each over several stream blocks.
    for (int stream = 0; stream < 3; ++stream) {
        SCOPED_TRACE(stream);
        BeginInsertStream(DocRef(), static_cast<std::int64_t>(text.size()));
        for (const std::size_t end = text.size() + 30000; text.size() < end;) {
            std::u16string piece(1 + pick(60), u'a');
            for (char16_t& unit : piece)
                if (pick(25) == 0) unit = u'\r';
            if (pick(3) == 0) piece.back() = u'\r';
            text += piece;
            if (pick(4) != 0) {
                Styled(piece);
                continue;
            }
            const ParagraphRecord& format = formats[static_cast<std::size_t>(pick(3))];
            Styled(piece, nullptr, &format);
            const std::size_t lastBreak = text.rfind(u'\r');
            const std::int64_t start = lastBreak == std::u16string::npos ? 0 : lastBreak + 1;
            expected.erase(expected.upper_bound(start), expected.end());
            expected[start] = format.leftIndent;
        }
        // The stream ends inside a paragraph: a format given with a final break does not reach
        // the empty paragraph after it once the stream ends.
        text += u"end";
        Styled(u"end");
        EXPECT_GT(StreamBlockLengths().size(), 2u);
        EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    }
    ASSERT_EQ(Text().size(), text.size());
    ASSERT_TRUE(Text() == text);
    ExpectRunsConsistent();
    const std::vector<std::int64_t> offsets = ParagraphRunOffsets();
    const std::vector<std::uint16_t> indexes = ParagraphRunIndexes();
    for (std::size_t start = 0;; start = text.find(u'\r', start) + 1) {
        const auto run = std::upper_bound(offsets.begin(), offsets.end(), static_cast<std::int64_t>(start));
        ParagraphRecord held;
        GetRecord(Doc()->paragraphs, indexes[static_cast<std::size_t>(run - offsets.begin()) - 1], &held);
        ASSERT_EQ(held.leftIndent, std::prev(expected.upper_bound(static_cast<std::int64_t>(start)))->second)
            << "paragraph at " << start;
        if (text.find(u'\r', start) == std::u16string::npos) break;
    }
}

TEST_F(InsertStreamTest, ANewStreamBlockStartsAfterTheFirstBreakOnceTheLastHoldsThreeQuarters) {
    BeginInsertStream(DocRef(), 0);
    Styled(std::u16string(8000, u'a'));
    Styled(u"xx\ryy\rzz");
    EXPECT_EQ(StreamBlockLengths(), (std::vector<std::int64_t>{8003, 5}));
    Styled(u"no break");
    EXPECT_EQ(StreamBlockLengths(), (std::vector<std::int64_t>{8003, 13}));
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    EXPECT_EQ(Text(), std::u16string(8000, u'a') + u"xx\ryy\rzzno break");
}

// Before, a stream whose pieces each ended with their break kept all its text in one block.
TEST_F(InsertStreamTest, PiecesEndingWithTheirBreakStartANewBlockOnceTheLastHoldsThreeQuarters) {
    BeginInsertStream(DocRef(), 0);
    Styled(std::u16string(7999, u'a') + u"\r");
    Styled(u"bb\r");
    Styled(u"cc");
    EXPECT_EQ(StreamBlockLengths(), (std::vector<std::int64_t>{8000, 5}));
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    EXPECT_EQ(Text(), std::u16string(7999, u'a') + u"\rbb\rcc");
}

// Streams of seeded random pieces, sizes and breaks, merged anywhere into seeded random texts,
// against the text and sizes each unit must have: every unit where it belongs with its size, the
// blocks tiling the text at paragraph ends with none longer than a block, the runs consistent.
TEST_F(InsertStreamTest, SeededStreamsMergedAnywhereKeepEveryUnitAndItsSize) {
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto below = [&random](std::int64_t n) {
            return static_cast<std::int64_t>(std::uniform_int_distribution<std::int64_t>(0, n - 1)(random));
        };
        const auto pieceOf = [&](std::int64_t length) {
            std::u16string piece;
            for (std::int64_t i = 0; i < length; ++i)
                piece += below(40) == 0 ? u'\r' : char16_t(u'a' + below(26));
            if (below(2) == 0) piece += u'\r';
            return piece;
        };
        const std::u16string base = pieceOf(below(3) == 0 ? 0 : below(25000));
        if (!base.empty()) Put(base, 0);
        const std::int64_t baseStyle = StyleOf(0);
        const std::int64_t offset = below(static_cast<std::int64_t>(base.size()) + 1);
        std::u16string inserted;
        std::vector<std::int64_t> sizes;
        BeginInsertStream(DocRef(), offset);
        const std::int64_t pieces = 1 + below(400);
        for (std::int64_t p = 0; p < pieces; ++p) {
            const std::u16string piece = pieceOf(1 + below(200));
            const std::int64_t points = 10 + below(3) * 2;
            const StyleRecord style = Sized(points);
            Styled(piece, &style);
            inserted += piece;
            sizes.insert(sizes.end(), piece.size(), points);
        }
        EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
        const std::u16string expected = base.substr(0, offset) + inserted + base.substr(offset);
        ASSERT_EQ(Text(), expected);
        EXPECT_EQ(Caret(), offset + static_cast<std::int64_t>(inserted.size()));
        // Paragraphs come every few dozen units, so every block can end with one: a paragraph
        // that ran over the seam at either end of the stream's text once broke its line there.
        std::int64_t total = 0;
        const std::vector<std::int64_t> lengths = BlockLengths();
        for (std::size_t b = 0; b < lengths.size(); ++b) {
            EXPECT_GT(lengths[b], 0);
            EXPECT_LE(lengths[b], 10240);
            total += lengths[b];
            if (b + 1 < lengths.size()) {
                EXPECT_EQ(expected[static_cast<std::size_t>(total - 1)], u'\r') << "block " << b;
            }
        }
        EXPECT_EQ(total, static_cast<std::int64_t>(expected.size()));
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            StyleRecord style;
            GetRecord(Doc()->styles, StyleOf(offset + static_cast<std::int64_t>(i)), &style);
            ASSERT_EQ(style.pointSize >> 16, sizes[i]) << "unit " << i;
        }
        if (offset < static_cast<std::int64_t>(base.size())) {
            EXPECT_EQ(StyleOf(offset + static_cast<std::int64_t>(inserted.size())), baseStyle);
        }
        ExpectRunsConsistent();
        TearDown();
        SetUp();
    }
}

TEST_F(InsertStreamTest, ALongStreamMergesIntoBlocksNoLargerThanABlock) {
    Put(u"[]");
    std::u16string text;
    BeginInsertStream(DocRef(), 1);
    for (int i = 0; i < 600; ++i) {
        const std::u16string piece = u"paragraph " + std::u16string(30, char16_t(u'a' + i % 26)) + u"\r";
        text += piece;
        Styled(piece);
    }
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    EXPECT_EQ(Text(), u"[" + text + u"]");
    for (std::int64_t length : BlockLengths()) EXPECT_LE(length, 10240);
    EXPECT_EQ(Caret(), 1 + static_cast<std::int64_t>(text.size()));
    ExpectRunsConsistent();
}

TEST_F(InsertStreamTest, AnEmptyStreamChangesNothingAndIsReleased) {
    Put(u"abc");
    SetSelectionRanges({{1, 2}});
    const std::int64_t changes = Doc()->changeCount;
    const std::int64_t blocks = BlocksWithTag(Memory(), Doc()->memoryTag);
    BeginInsertStream(DocRef(), 1);
    EndInsertStream(DocRef(), StreamCaret::kAtStart, 0);
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(Doc()->changeCount, changes);
    EXPECT_EQ(Doc()->selectionRangeCount, 1);
    EXPECT_EQ(BlocksWithTag(Memory(), Doc()->memoryTag), blocks);
    EXPECT_EQ(Doc()->styledInsertHandler, nullptr);
    EndInsertStream(DocRef(), StreamCaret::kAtStart, 0);  // none open: nothing
    EXPECT_EQ(Text(), u"abc");
}

TEST_F(InsertStreamTest, NestedStreamsEndNewestFirst) {
    Put(u"()");
    BeginInsertStream(DocRef(), 1);
    Styled(u"outer");
    BeginInsertStream(DocRef(), 2);
    Styled(u"inner");
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    EXPECT_EQ(Text(), u"()inner");
    EXPECT_NE(Doc()->insertStreams, nullptr);
    Styled(u"!");
    EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
    EXPECT_EQ(Text(), u"(outer!)inner");
    EXPECT_EQ(Doc()->insertStreams, nullptr);
}

// Pieces appended in one call go into the stream as each appended by itself: the same units in
// the same blocks, the same runs and state, a new block started at the same break; the call stops
// before the first piece a call of its own would refuse. For odd seeds the pieces' units lie one
// after another in one buffer, as a reader collecting paragraphs gives them (they are copied a
// stretch at a time), for even seeds each apart.
TEST_F(InsertStreamTest, PiecesAppendedTogetherGoInAsEachAppendedAlone) {
    Globals()->largestBlock = 64;
    const auto [styles, paragraphs] = PutTwoFormats();
    const std::int64_t end = static_cast<std::int64_t>(Text().size());
    const char16_t* const words[] = {u"a", u"bc\r", u"\r", u"def", u"g\rh", u"ijklmnopqrstu", u"v\rw\rx"};
    int severalBlocks = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::vector<StreamRecordsPiece> pieces;
        const int count = 1 + static_cast<int>(random() % 60);
        for (int n = 0; n < count; ++n) {
            const char16_t* units = words[random() % std::size(words)];
            const std::int64_t paragraph = random() % 3 == 0 ? -1 : paragraphs[random() % paragraphs.size()];
            pieces.push_back({units, static_cast<std::int64_t>(std::char_traits<char16_t>::length(units)),
                              styles[random() % styles.size()], paragraph});
        }
        std::u16string together;
        if (seed % 2 == 1) {
            for (const StreamRecordsPiece& piece : pieces)
                together.append(piece.units, static_cast<std::size_t>(piece.count));
            std::size_t at = 0;
            for (StreamRecordsPiece& piece : pieces) {
                piece.units = together.data() + at;
                at += static_cast<std::size_t>(piece.count);
            }
        }
        // Now and then one the tables do not hold, which stops the call there.
        std::size_t held = pieces.size();
        if (seed % 4 == 0) {
            held = random() % pieces.size();
            pieces[held].styleIndex = GetRecordCount(Doc()->styles);
        }
        BeginInsertStream(DocRef(), end);
        for (std::size_t i = 0; i < held; ++i) {
            const StreamRecordsPiece& piece = pieces[i];
            ASSERT_TRUE(AppendRecordsToInsertStream(DocRef(), piece.units, piece.count, piece.styleIndex,
                                                    piece.paragraphIndex));
        }
        const StreamState alone = StateOfStream();
        // A stream of its own above it, opened where the first was: it starts as the first did.
        BeginInsertStream(DocRef(), end);
        EXPECT_EQ(held, AppendRecordPiecesToInsertStream(DocRef(), pieces));
        EXPECT_TRUE(StateOfStream() == alone);
        severalBlocks += alone.blocks.size() > 1 ? 1 : 0;
        EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
        EndInsertStream(DocRef(), StreamCaret::kAfterText, 0);
        ExpectRunsConsistent();
        const OffsetRange added{end, static_cast<std::int64_t>(Text().size())};
        DeleteRanges(DocRef(), &added, 0);
        ASSERT_TRUE(Text().size() == static_cast<std::size_t>(end));
    }
    // Most streams grew past a block.
    EXPECT_GT(severalBlocks, 10);
}

}  // namespace
}  // namespace TextEngine::Testing
