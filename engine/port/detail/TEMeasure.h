#pragma once
// The default measuring procedure of a style (its third procedure): the positions and character
// classes of a run of characters in the style's font.

#include "engine/core/TEGeometry.h"
#include "engine/format/TECharClass.h"
#include "engine/format/TERecords.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct RunWalker;

// Measures count characters of the walker's style into count + 1 positions (positions[0] on
// entry is the origin every position is moved by) and, when classes is not null, a class word
// per character. Hidden styles measure as zero width; case-transformed styles measure their
// converted copy; small-capitals styles measure their lowered letters with the companion style.
// extra: whole points of justification spread after the spaces. scaledVerb 1 measures at the
// document's scale. A right-to-left font mirrors the positions (rtlVerb 0). Character 31 takes no
// width. Answers the number of characters measured.
std::int64_t MeasureRun(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                        Fixed extra, float* positions, std::uint16_t* classes, std::int16_t rtlVerb,
                        std::int64_t textOffset, std::int16_t scaledVerb, std::uint16_t endFlag);

// Whether MeasureRun gives count characters of the walker's style, its font installed, positions
// that do not depend on where the text is cut into runs: unscaled and without extra, whole
// fixed-pitch advances from a whole-number origin, every position below 2^24 (so every sum is
// exact). A style run of such a style can then be measured in one call across the paragraph runs
// inside it.
bool MeasuresAcrossRuns(const Document* doc, const RunWalker* walker, float origin, std::int64_t count);

// The class words MeasureRun reports, without measuring, for count characters: below the space
// kCharControl with the class of the special character it is (return, line feed, tab, unit 14,
// form feed, unit 31, as the engine settings name them), kCharSpace for the space, 0 above.
// doc may be null: the usual special characters apply.
void MeasureClasses(const Document* doc, const char16_t* chars, std::int64_t count, std::uint16_t* classes);

}  // namespace TextEngine
