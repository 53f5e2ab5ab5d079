#pragma once
// The bands of the page a layout step changed, told to whatever shows the text through the
// document's linesChangedProc.

#include "engine/core/TEGeometry.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LineRecord;

namespace detail {

// Tells linesChangedProc of the band from top to bottom (document coordinates; bottom may be
// kLinesChangedToEnd); nothing for an empty band or while a layout only looks ahead.
void ReportLinesChanged(Document* doc, std::int64_t top, std::int64_t bottom);

// Collects line rectangles and reports them as few bands: lines of one container that follow each
// other share a band, and a line of another container (another page) starts the next. What is
// left is reported when the collector ends.
class ChangedBands {
public:
    explicit ChangedBands(Document* doc) : mDoc(doc) {}
    ~ChangedBands() { Flush(); }
    ChangedBands(const ChangedBands&) = delete;
    ChangedBands& operator=(const ChangedBands&) = delete;

    void Add(const LineRecord& line);
    void Add(const Rect& rect, std::int64_t container);
    void Flush();

private:
    Document* mDoc;
    bool mOpen = false;
    std::int64_t mContainer = 0;
    std::int64_t mTop = 0;
    std::int64_t mBottom = 0;
};

}  // namespace detail
}  // namespace TextEngine
