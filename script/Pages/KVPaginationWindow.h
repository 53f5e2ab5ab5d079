#pragma once
// KVPaginationWindow: the ten lines around one page boundary of a screenplay text, as the
// page-break rules read them.

#include <array>
#include <climits>
#include <cstdint>
#include <optional>

#include "script/Elements/KVElementTypeID.h"

class KVPaginationCursor;
class KVSPText;

namespace TextEngine {
class BlockLayoutPreview;
struct Document;
struct TextBlock;
}  // namespace TextEngine

// A ring of ten line entries: after a successful fill, lines 0 to 4 are the last five lines
// before a page boundary (line 4 the last line of the earlier page) and lines 5 to 9 the first
// five lines of the next page, padded with empty entries when that page has fewer. An empty
// entry counts as the start of a paragraph without a type. Element types are looked up lazily,
// once per line and fill. Lives for one rule pass; main thread only.
class KVPaginationWindow {
public:
    static constexpr int kLines = 10;
    // The line index of the last line before the boundary and of the first after it.
    static constexpr int kLastBefore = 4;
    static constexpr int kFirstAfter = 5;

    struct Entry {
        KVElementTypeID type = 0;   // 0: not looked up yet
        std::int32_t start = -1;    // text offset of the line's first segment; -1: empty entry
        std::int32_t flags = -1;    // the first segment's line flags
        std::int32_t page = -1;     // the line's container
        std::int32_t crossed = -1;  // reached in the block after the one paginated
    };

    // All entries empty and the text set (may be null: types are then never looked up).
    void Init(KVSPText* text);
    void Reset();

    // Writes the cursor's line at the head.
    void PushLine(const KVPaginationCursor& cursor);
    // Writes an entry as given at the head (an empty entry when default-made).
    void PushEntry(const Entry& entry);

    // The fields of line k (0 the oldest). LineType looks the element type up on first use: the
    // paginate-as type of the paragraph's element, General for a paragraph without element, 0 for
    // an empty entry.
    KVElementTypeID LineType(int k);
    // The type LineType answered for line k since the fill; 0 when it was not asked.
    KVElementTypeID TypeRead(int k) const { return At(k).type; }
    // The paginate-as type LineType gives a line of the paragraph at the text offset.
    static KVElementTypeID TypeAt(KVSPText& text, std::int64_t offset);
    std::int32_t LineOffset(int k) const { return At(k).start; }
    std::int32_t LineFlags(int k) const { return At(k).flags; }
    std::int32_t LinePage(int k) const { return At(k).page; }
    std::int32_t LineCrossed(int k) const { return At(k).crossed; }
    // Line k begins a paragraph (an empty entry does).
    bool StartsParagraph(int k) const;
    // The start of the window's first line; -1 when it holds none.
    std::int32_t FirstLineOffset() const;

    // Loads the first page boundary after offset (-1: from the block's first line) of
    // blocks[index] of the locked block list; the look-ahead may lay out and cross into the next
    // block once. True when a boundary to the next page number was found.
    bool Fill(TextEngine::Document* doc, std::int64_t index, std::int64_t offset);
    // Where the line record the last fill stopped on starts (the block's end for its end record);
    // kReadPastBlock when the fill crossed into the next block.
    static constexpr std::int64_t kReadPastBlock = INT64_MAX;
    std::int64_t LastLineRead() const { return mLastRead; }

private:
    Entry& At(int k) { return mEntries[static_cast<std::size_t>((k + mHead) % kLines)]; }
    const Entry& At(int k) const { return mEntries[static_cast<std::size_t>((k + mHead) % kLines)]; }
    // Moves to the next line, into the next block once (laid out for a look only, as far as the
    // first line past page lastPage).
    bool AdvanceCursor(KVPaginationCursor& cursor, std::optional<TextEngine::BlockLayoutPreview>& lookAhead,
                       std::int64_t lastPage);
    void LayOutNextBlock(KVPaginationCursor& cursor, std::optional<TextEngine::BlockLayoutPreview>& lookAhead,
                         std::int64_t lastPage);

    KVSPText* mText = nullptr;
    int mHead = 0;
    std::int64_t mLastRead = 0;
    std::array<Entry, kLines> mEntries{};
};

// What a page-break rule asks for: nothing, a break before line k of the window, or a break
// before the paragraph that holds line k.
struct KVPageBreakChoice {
    enum class Kind { kNone, kBeforeLine, kParagraphOfLine };
    Kind kind = Kind::kNone;
    int line = -1;
    // The break goes before the window's first line, above which the rules cannot see: the
    // boundary it makes is examined again, so that what stands right above it (a scene heading)
    // is kept with it as the rules would keep it.
    bool examineAgain = false;

    static KVPageBreakChoice None() { return {}; }
    static KVPageBreakChoice BeforeLine(int k) { return {Kind::kBeforeLine, k}; }
    static KVPageBreakChoice ParagraphOf(int k) { return {Kind::kParagraphOfLine, k}; }
    static KVPageBreakChoice ParagraphOfFirstLine() { return {Kind::kParagraphOfLine, 0, true}; }
    bool operator==(const KVPageBreakChoice&) const = default;
};
