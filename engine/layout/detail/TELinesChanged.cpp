#include "engine/layout/detail/TELinesChanged.h"

#include "engine/document/TEDocument.h"
#include "engine/layout/TEBlockLayoutPreview.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>

namespace TextEngine::detail {

void ReportLinesChanged(Document* doc, std::int64_t top, std::int64_t bottom) {
    if (!doc || bottom <= top || PreviewLayoutRunning(doc)) return;
    doc->hooks.linesChangedProc(doc, top, bottom);
}

void ChangedBands::Add(const LineRecord& line) {
    Add(line.rect, line.container);
}

void ChangedBands::Add(const Rect& rect, std::int64_t container) {
    if (rect.bottom <= rect.top) return;
    if (mOpen && container == mContainer && rect.top <= mBottom && rect.bottom >= mTop) {
        mTop = std::min(mTop, rect.top);
        mBottom = std::max(mBottom, rect.bottom);
        return;
    }
    Flush();
    mOpen = true;
    mContainer = container;
    mTop = rect.top;
    mBottom = rect.bottom;
}

void ChangedBands::Flush() {
    if (!mOpen) return;
    mOpen = false;
    ReportLinesChanged(mDoc, mTop, mBottom);
}

}  // namespace TextEngine::detail
