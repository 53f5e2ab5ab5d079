#pragma once
// KVLaidOutLines: a text's lines as its layout has them, read in one walk.

#include <cstddef>
#include <vector>

#include "Common/Text/KVGenericRange.h"

class KVFolioText;

// For walks over every line of a laid-out text in order (a document written line by line as it
// is laid out), which would otherwise locate each line, its page and its left edge on the lines
// query by query. The text is laid out to its end first. Each line read gives what the text's own
// queries give at its start; a line the records alone cannot answer for (one in a block that
// would be laid out again, a line of several segments or of the other direction, the empty line
// at the text's end, a caret that its format would put at the end of the line before) is left
// out, and the caller asks the text.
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

    // Every line read, in text order (read by tests).
    const std::vector<Line>& GetLines() const { return mLines; }

private:
    std::vector<Line> mLines;
    std::size_t mNext = 0;
};
