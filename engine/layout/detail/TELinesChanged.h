#pragma once
// The bands of the page a layout step changed, told to whatever shows the text through the
// document's linesChangedProc.

#include "engine/core/TEGeometry.h"
#include "engine/document/TEHooks.h"

#include <cstdint>
#include <span>
#include <vector>

namespace TextEngine {

struct Document;
struct LineRecord;
struct TextBlock;

namespace detail {

// Whether a change of lines is told now: not while a layout only looks ahead, nor inside a
// page-break procedure.
bool LinesChangedAreTold(const Document* doc);

// Tells linesChangedProc of the band from top to bottom (document coordinates; bottom may be
// kLinesChangedToEnd), from left to right (the whole width unless given); nothing for an empty
// band, while a layout only looks ahead, or inside a page-break procedure (whose changes its
// caller tells as a whole).
void ReportLinesChanged(Document* doc, std::int64_t top, std::int64_t bottom,
                        std::int64_t left = kLinesChangedFromLeft, std::int64_t right = kLinesChangedToRight);

// Collects line rectangles and reports them as few bands: lines of one container that follow each
// other share a band, and a line of another container (another page) starts the next. What is
// left is reported when the collector ends. A band of lines that changed where they stand
// (Across::kLines) reaches as far across as its lines; any other spans the whole width.
class ChangedBands {
public:
    enum class Across { kWholeWidth, kLines };
    explicit ChangedBands(Document* doc, Across across = Across::kWholeWidth) : mDoc(doc), mAcross(across) {}
    ~ChangedBands() { Flush(); }
    ChangedBands(const ChangedBands&) = delete;
    ChangedBands& operator=(const ChangedBands&) = delete;

    void Add(const LineRecord& line);
    void Add(const Rect& rect, std::int64_t container);
    void Flush();

private:
    Document* mDoc;
    Across mAcross;
    bool mOpen = false;
    std::int64_t mContainer = 0;
    std::int64_t mTop = 0;
    std::int64_t mBottom = 0;
    std::int64_t mLeft = 0;
    std::int64_t mRight = 0;
};

// The block's lines (its records before the end record), copied: what a layout step compares the
// lines it leaves with. None for a block whose lines were never computed.
std::vector<LineRecord> CopyBlockLines(const TextBlock& block);

// Whether the lines stand one for one where the lines before them stood, as high, on the same
// pages: what changed lies within their own rectangles.
bool LinesInPlace(std::span<const LineRecord> before, std::span<const LineRecord> now);

// Reports the lines that stand otherwise than they stood, where they stood and where they stand
// now: the two lists (of one block, in offset order) are walked by offset, and a line equal to its
// old self in every field is left out. While every line keeps its place and height, the bands
// reach only as far across as the changed lines; once a line moved, across the whole width.
// Nothing is walked while changes are not told.
void ReportDifferentLines(Document* doc, std::span<const LineRecord> before, std::span<const LineRecord> now);

}  // namespace detail
}  // namespace TextEngine
