#pragma once
// KVLaidOutLines: a text's lines as its layout has them, read in one walk, a block at a time.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/Text/KVGenericRange.h"

class KVFolioText;

// For walks over every line of a laid-out text in order (a document written line by line as it
// is laid out), which would otherwise locate each line, its page and its left edge on the lines
// query by query. The text is laid out to its end first. Each line read gives what the text's own
// queries give at its start; a line the records alone cannot answer for (one in a block that
// would be laid out again, a line of several segments or of the other direction, the empty line
// at the text's end, a caret that its format would put at the end of the line before) is left
// out, and the caller asks the text. The lines are read a text block at a time as the offsets
// asked for reach them, and those passed are let go: the walk holds one block's lines, read just
// before the caller writes them, not a table of the whole text's.
class KVLaidOutLines {
public:
    struct Line {
        // GetLineRange at its start.
        KVGenericRange<int> range;
        // GetPageIndexAt at its start, as laid out.
        int page = 0;
        // The left of GetCharacterRect at its start, in document coordinates and units.
        int left = 0;
    };

    // The text (not owned) must not change while the object is used.
    explicit KVLaidOutLines(KVFolioText& text);
    KVLaidOutLines(const KVLaidOutLines&) = delete;
    KVLaidOutLines& operator=(const KVLaidOutLines&) = delete;

    // The line starting at the offset; null when none read starts there. Offsets asked for go
    // forward (each search starts where the last one ended).
    const Line* StartingAt(int offset);

    // Every line from the first not yet passed to the text's end, in text order (read by tests).
    const std::vector<Line>& GetLines();

private:
    // Reads the lines of the next block that has any; false when no block is left. The lines
    // held go first when every one of them was passed.
    bool ReadMore();
    void ReadBlock(std::int64_t index);

    KVFolioText& mText;
    std::int64_t mBlockCount = 0;
    std::int64_t mNextBlock = 0;
    bool mCaretAtLineEnd = false;
    // The end of the last line read, kept when the lines held go.
    int mLastEnd = 0;
    std::vector<Line> mLines;
    std::size_t mNext = 0;
};
