#pragma once
// A started engine with one document whose style 0 measures every unit 10 wide (a fixed-width
// test font, so that positions, tabs and line adjustment are plain arithmetic) and answers the
// simple character classes. Text, extra styles and paragraphs, runs and line records are put
// straight into the document's records, so that tests need no insertion or layout.

#include "tests/engine/support/TEEngineFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/text/TETextBlock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TextEngine::Testing {

// One call of the test measuring procedure.
struct MeasureCall {
    std::int64_t count = 0;
    std::int64_t textOffset = 0;
    std::uint16_t endFlag = 0;
    friend bool operator==(const MeasureCall&, const MeasureCall&) = default;
};

inline constexpr char16_t kCombiningAcute = 0x0301;

class TextFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    MemoryRef DocRef() const { return mDocRef; }
    Document* Doc() const { return mDoc; }
    // Block 0 (the only block); the block list stays locked until TearDown.
    TextBlock* Block();

    void SetText(const std::u16string& text);
    // Appends a style (a copy of style 0 changed by the caller) and answers its index.
    std::int64_t AddTestStyle(const StyleRecord& style);
    StyleRecord BaseStyle() const;
    // Style runs: style index from offset on (offsets ascending, after the runs already set).
    void StartStyleRun(std::int64_t offset, std::int64_t styleIndex);
    std::int64_t AddTestParagraph(const ParagraphRecord& paragraph);
    ParagraphRecord BaseParagraph() const;
    void StartParagraphRun(std::int64_t offset, std::int64_t paragraphIndex);
    // Replaces the block's line records (the end record is added) and marks them valid.
    void SetLines(const std::vector<LineRecord>& lines);
    // "abcd efgh\rijkl" as three lines 12 high: "abcd " wraps onto "efgh\r" (a paragraph break),
    // then "ijkl"; on a page 200 wide, with the extent at the text's bottom.
    void SetThreeLineText(std::int16_t descent);
    // The selection: pairs of offsets (an empty list makes a caret at caret).
    void SetSelectionRanges(const std::vector<OffsetRange>& ranges, std::int64_t caret = 0);
    // The page area: its bounds and one rectangle per page (all of them the bounds when only
    // one is given).
    void SetPageArea(const Rect& bounds, const std::vector<Rect>& pages = {});
    // Pages repeat downwards with the given gap.
    void RepeatPages(std::int64_t gap);

    // Calls of the measuring procedure with a text offset (the "W" of the chunk size has none).
    static std::vector<MeasureCall> TextMeasureCalls();
    static void ClearMeasureCalls();

public:
    // Width of every unit (combining marks are 0 wide); reset to 10 for each test.
    static float sUnitWidth;

private:
    MemoryRef mDocRef = nullptr;
    Document* mDoc = nullptr;
    TextBlock* mBlock = nullptr;
};

// The fixture's procedures, for styles a test makes itself.
std::int64_t FixedWidthMeasure(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                               Fixed extra, float* positions, std::uint16_t* classes, std::int16_t rtlVerb,
                               std::int64_t textOffset, std::int16_t scaledVerb, std::uint16_t endFlag);
std::uint32_t SimpleCharClass(Document* doc, RunWalker* walker, const char16_t* chars,
                              std::int64_t textOffset, std::int64_t count, std::int64_t index,
                              std::uint32_t mask);

}  // namespace TextEngine::Testing
