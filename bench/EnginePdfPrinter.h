#pragma once
// Prints an engine document into a PDF file through the platform's print-to-file context, as the
// application's printer object does: one PrintPage per device page, each from the offset the
// previous page answered, inside the document's external-drawing bracket. Needs a Qt GUI
// application (the glyphs are drawn with the application's registered fonts).

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace KorvelBench {

// Where the reference screenplay's pages go on US-letter paper, in points from the paper's
// top-left corner: the band between the 1" top and bottom margins, the paper's full width (the
// page area's left edge is the paper's, so the text column keeps its 1.5" left margin).
inline constexpr TextEngine::Rect kLetterTextBand{72, 0, 720, 612};

// Prints every page of the document into the file at path (US letter) with the text placed in
// page; answers the start offset of each printed page, or nothing when the file could not be
// written.
std::vector<std::int64_t> PrintToPdf(TextEngine::MemoryRef document, const QString& path,
                                     const TextEngine::Rect& page = kLetterTextBand);

}  // namespace KorvelBench
