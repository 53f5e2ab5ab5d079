#include "engine/select/TEParagraphExtents.h"

#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TERunList.h"
#include "engine/text/detail/TETextScanner.h"
#include "tests/engine/support/TEBlockTestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Style records of the fixture: 0 plain, 1 hidden, 2 of a class whose breaks end no paragraph.
constexpr std::int64_t kStyleCount = 3;
constexpr std::int64_t kParagraphCount = 4;

class ParagraphRangeScanTest : public BlockTestDocument {
protected:
    void SetUp() override {
        BlockTestDocument::SetUp();
        Doc()->hooks.paragraphRangeProc = &DefaultParagraphRange;
        SetRecordCount(Doc()->styles, kStyleCount);
        {
            MemoryLock lock(Doc()->styles);
            StyleRecord* styles = lock.As<StyleRecord>();
            styles[1] = styles[0];
            styles[1].SetSlot(kSlotHidden, 1);
            styles[2] = styles[0];
            styles[2].classFlags |= kClassNotParagraphBreak;
        }
        SetRecordCount(Doc()->paragraphs, kParagraphCount);
        MemoryLock lock(Doc()->paragraphs);
        for (std::int64_t i = 0; i < kParagraphCount; ++i)
            lock.As<ParagraphRecord>()[i].namedParagraphStyleId = 10 + i;
    }

    // Replaces one run list with the runs (start, record), in start order, and its sentinel.
    void SetRuns(MemoryRef runs, const std::vector<std::pair<std::int64_t, std::uint16_t>>& list) {
        SetRecordCount(runs, static_cast<std::int64_t>(list.size()) + 1);
        MemoryLock lock(runs);
        FormatRun* records = lock.As<FormatRun>();
        for (std::size_t i = 0; i < list.size(); ++i)
            records[i] = FormatRun{list[i].first, list[i].second, 0, 0};
        records[list.size()] = FormatRun{Doc()->textLength + kSentinelExtra, 0, 0, 0};
    }

    // The ranges as a scan reads them when it looks each break's style and each start's paragraph
    // record up with a run walker.
    std::vector<std::string> LookedUp() {
        std::vector<OffsetRange> ranges;
        {
            TextScanner text(Doc());
            const std::int64_t length = text.Length();
            for (std::int64_t start = 0;;) {
                const std::int64_t paragraphBreak = text.NextCountingBreak(start);
                if (paragraphBreak >= length) {
                    ranges.push_back({start, length});
                    break;
                }
                ranges.push_back({start, paragraphBreak + 1});
                start = paragraphBreak + 1;
                if (start == length) {
                    ranges.push_back({length, length});
                    break;
                }
            }
        }
        std::vector<std::string> read;
        RunWalker walker;
        OpenRunWalker(Doc()->self, 0, &walker, WalkerParagraphs::kWith);
        for (const OffsetRange& range : ranges) {
            MoveRunWalker(&walker, range.start);
            read.push_back(
                Text(range.start, range.end, walker.paragraph ? walker.paragraph->namedParagraphStyleId : 0));
        }
        CloseRunWalker(&walker);
        return read;
    }

    std::vector<std::string> Scanned() {
        std::vector<std::string> read;
        for (const ParagraphExtent& paragraph : GetParagraphRanges(Doc()->self))
            read.push_back(Text(paragraph.start, paragraph.end, paragraph.namedParagraphStyleId));
        return read;
    }

    // The paragraphs GetParagraphRanges reads from the one holding `from` to the one holding `to`.
    std::vector<std::string> ScannedBetween(std::int64_t from, std::int64_t to) {
        std::vector<std::string> read;
        for (const ParagraphExtent& paragraph : GetParagraphRanges(Doc()->self, from, to))
            read.push_back(Text(paragraph.start, paragraph.end, paragraph.namedParagraphStyleId));
        return read;
    }
    // The same taken from the walk over the whole text.
    std::vector<std::string> WholeBetween(std::int64_t from, std::int64_t to) {
        std::vector<std::string> read;
        for (const ParagraphExtent& paragraph : GetParagraphRanges(Doc()->self)) {
            const bool holdsFrom =
                paragraph.start <= from && (from < paragraph.end || paragraph.start == paragraph.end);
            const bool afterFrom = paragraph.start > from;
            if ((holdsFrom || afterFrom) && paragraph.start <= to)
                read.push_back(Text(paragraph.start, paragraph.end, paragraph.namedParagraphStyleId));
        }
        return read;
    }

    static std::string Text(std::int64_t start, std::int64_t end, std::int64_t style) {
        return std::to_string(start) + "-" + std::to_string(end) + " style " + std::to_string(style);
    }
};

// Random runs over the text: many of them start at a break or just after one, some start where
// the run before starts (an empty run the later one overrides), and the first may start late.
std::vector<std::pair<std::int64_t, std::uint16_t>> RandomRuns(std::mt19937& random,
                                                               const std::u16string& text,
                                                               std::uint16_t records) {
    std::vector<std::int64_t> starts;
    std::uniform_int_distribution<int> pick(0, 5);
    std::uniform_int_distribution<std::int64_t> anywhere(0, static_cast<std::int64_t>(text.size()));
    if (pick(random) != 0) starts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') continue;
        const int choice = pick(random);
        if (choice == 0) starts.push_back(static_cast<std::int64_t>(i));
        if (choice == 1) starts.push_back(static_cast<std::int64_t>(i) + 1);
    }
    for (int i = 0; i < 6; ++i) starts.push_back(anywhere(random));
    std::sort(starts.begin(), starts.end());
    std::vector<std::pair<std::int64_t, std::uint16_t>> runs;
    std::uniform_int_distribution<int> record(0, records - 1);
    for (const std::int64_t start : starts)
        runs.emplace_back(start, static_cast<std::uint16_t>(record(random)));
    if (runs.empty()) runs.emplace_back(0, 0);
    return runs;
}

// Letters and breaks, from `least` to 160 units.
std::u16string RandomText(std::mt19937& random, int least) {
    std::uniform_int_distribution<int> size(least, 160);
    std::uniform_int_distribution<int> unit(0, 3);
    std::u16string text;
    for (int n = size(random); n > 0; --n) text.push_back(u"ab\r\r"[unit(random)]);
    return text;
}

// The one forward pass over the breaks and the style and paragraph runs reads the same ranges and
// paragraph records as looking each break's style up where it stands; the starts of the
// paragraphs of some styles are those of the whole walk.
TEST_F(ParagraphRangeScanTest, TheForwardScanReadsWhatLookupsAtEachBreakRead) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        std::u16string text = RandomText(random, 0);
        if (seed % 3 == 0) text.push_back(u'\r');
        std::vector<std::int64_t> blocks;
        std::uniform_int_distribution<std::int64_t> blockLength(1, 9);
        for (std::int64_t left = static_cast<std::int64_t>(text.size()); left > 0;) {
            blocks.push_back(std::min(left, blockLength(random)));
            left -= blocks.back();
        }
        SetText(text, blocks);
        SetRuns(Doc()->styleRuns, RandomRuns(random, text, kStyleCount));
        SetRuns(Doc()->paragraphRuns, RandomRuns(random, text, kParagraphCount));
        EXPECT_EQ(LookedUp(), Scanned()) << "seed " << seed;
        // The starts of the paragraphs of any set of styles, read from those styles' runs alone.
        const std::vector<ParagraphExtent> paragraphs = GetParagraphRanges(Doc()->self);
        for (unsigned styles = 0; styles < (1u << kParagraphCount); ++styles) {
            const auto accepts = [styles](std::int64_t style) {
                return style >= 10 && style < 10 + kParagraphCount && (styles >> (style - 10)) & 1u;
            };
            std::vector<std::int64_t> filtered;
            for (const ParagraphExtent& paragraph : paragraphs)
                if (accepts(paragraph.namedParagraphStyleId)) filtered.push_back(paragraph.start);
            EXPECT_EQ(filtered, GetStyledParagraphStarts(Doc()->self, accepts))
                << "seed " << seed << " styles " << styles;
        }
        // From any paragraph start to any offset after it: the whole walk's paragraphs there.
        const std::vector<ParagraphExtent> whole = GetParagraphRanges(Doc()->self);
        std::uniform_int_distribution<std::size_t> which(0, whole.size() - 1);
        for (int pair = 0; pair < 8; ++pair) {
            const std::int64_t from = whole[which(random)].start;
            std::uniform_int_distribution<std::int64_t> after(from, static_cast<std::int64_t>(text.size()));
            const std::int64_t to = after(random);
            EXPECT_EQ(WholeBetween(from, to), ScannedBetween(from, to))
                << "seed " << seed << " " << from << "-" << to;
        }
    }
}

// After an edit, the paragraph runs that start no paragraph go: those left are the run at 0 and
// the runs whose unit before is a break that counts, looked up where it stands.
TEST_F(ParagraphRangeScanTest, NormalisingKeepsTheRunsAfterCountingBreaks) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        const std::u16string text = RandomText(random, 1);
        SetText(text, {static_cast<std::int64_t>(text.size())});
        SetRuns(Doc()->styleRuns, RandomRuns(random, text, kStyleCount));
        SetRuns(Doc()->paragraphRuns, RandomRuns(random, text, kParagraphCount));
        std::vector<std::int64_t> expected;
        {
            // One real run and the sentinel always stay; a run at the text's end is not looked at.
            const std::vector<FormatRun> runs = CopyRunList(Doc(), RunKind::kParagraph);
            TextScanner scanner(Doc());
            std::size_t count = runs.size();
            for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
                const std::int64_t at = runs[i].offset;
                const bool starts = at == 0 || at >= scanner.Length() || scanner.IsCountingBreak(at - 1);
                if (starts || count <= 2)
                    expected.push_back(at);
                else
                    --count;
            }
        }
        NormaliseParagraphRuns(Doc(), 0, static_cast<std::int64_t>(text.size()));
        std::vector<std::int64_t> kept;
        const std::vector<FormatRun> runs = CopyRunList(Doc(), RunKind::kParagraph);
        for (std::size_t i = 0; i + 1 < runs.size(); ++i) kept.push_back(runs[i].offset);
        EXPECT_EQ(expected, kept) << "seed " << seed;
    }
}

}  // namespace
}  // namespace TextEngine::Testing
