#include "engine/port/detail/TEMeasure.h"

#include "engine/core/TEFixed.h"
#include "engine/core/TEGlobals.h"
#include "engine/core/detail/TEVectors.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TECharClass.h"
#include "engine/format/TERunWalker.h"
#include "engine/port/detail/TECharInfo.h"
#include "engine/port/detail/TELineCache.h"
#include "engine/port/detail/TEPortFonts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::int64_t kHiddenClassFlags = 0x120;
constexpr char16_t kSpace = 0x20;
constexpr std::uint16_t kRightToLeftBit = 0x8000;
constexpr std::uint16_t kEndFlagBoth = 0xFFFF;
constexpr std::int16_t kScaledVerb = 1;

// One piece of a run measured in one style: small-capitals runs alternate between the style and
// its companion (the lowered letters).
struct Segment {
    std::int64_t start = 0;
    std::int64_t length = 0;
    bool companion = false;
};

// The characters the style shows: upper or lower case for case-transforming styles.
bool TransformsCase(const StyleRecord& style) {
    if (style.classFlags & kClassNoCaseMapping) return false;
    return style.Slot(kSlotAllCaps) != 0 || style.Slot(kSlotAllLower) != 0 || style.Slot(kSlotSmallCaps) != 0;
}

// The characters to measure: chars itself, or their converted copy in converted for
// case-transforming styles.
const char16_t* ShownText(const StyleRecord& style, const char16_t* chars, std::int64_t count,
                          std::vector<char16_t>* converted) {
    if (count <= 0 || !TransformsCase(style)) return chars;
    converted->assign(chars, chars + count);
    const CaseForm form = style.Slot(kSlotAllLower) != 0 ? CaseForm::kLower : CaseForm::kUpper;
    ConvertCase(chars, count, converted->data(), form);
    return converted->data();
}

// The small-capitals companion of the walker's style, or null (no companion, or an index that
// names no record of the table).
StyleRecord* Companion(const Document* doc, const RunWalker* walker) {
    const StyleRecord* style = walker->style;
    if (style->Slot(kSlotSmallCaps) == 0 || (style->classFlags & kClassNoCaseMapping)) return nullptr;
    if (!doc || !doc->styles || !walker->styles) return nullptr;
    const std::int64_t index = style->smallCapsStyleIndex;
    if (index < 0 || index >= GetRecordCount(doc->styles)) return nullptr;
    StyleRecord* companion = &walker->styles[index];
    return companion == style ? nullptr : companion;
}

const FontRecord* FontOf(const Document* doc, const RunWalker* walker, const StyleRecord& style) {
    if (!doc || !doc->fonts || !walker->fonts) return walker->font;
    return &walker->fonts[SafeRecordIndex(style.fontIndex, GetRecordCount(doc->fonts))];
}

void InstallFontOf(Document* doc, StyleRecord* style, const FontRecord* font) {
    if (style->procs.installFont) {
        style->procs.installFont(doc, style, font);
    } else {
        InstallStyleFont(doc, style, font);
    }
}

std::vector<Segment> SmallCapsSegments(const char16_t* chars, const std::vector<char16_t>& shown) {
    std::vector<Segment> segments;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(shown.size()); ++i) {
        const bool lowered = shown[static_cast<std::size_t>(i)] != chars[i];
        if (segments.empty() || segments.back().companion != lowered) segments.push_back({i, 0, lowered});
        ++segments.back().length;
    }
    return segments;
}

std::int64_t CountSpaces(const char16_t* chars, std::int64_t count) {
    return std::count(chars, chars + count, kSpace);
}

// Mirrors a right-to-left segment's positions, or moves its ends, as the verb asks.
void ApplyDirection(std::vector<float>& p, std::int16_t rtlVerb, std::uint16_t endFlag) {
    const float first = p.front();
    const float last = p.back();
    if (rtlVerb == 0) {
        for (float& position : p) position = last - position;
        return;
    }
    p.front() = last;
    if (endFlag == kEndFlagBoth) p.back() = first;
}

// The unit that takes no width (character 31 unless the document's settings name another).
char16_t Unit31Of(const Document* doc) {
    return doc && doc->globals ? static_cast<char16_t>(doc->globals->engineSettings[kSettingUnit31])
                               : char16_t{31};
}

bool HoldsUnit31(const Document* doc, const char16_t* chars, std::int64_t count) {
    return std::find(chars, chars + count, Unit31Of(doc)) != chars + count;
}

// Character 31 takes no width: every position after it moves left by its measured width.
void RemoveUnit31Widths(const Document* doc, const char16_t* chars, std::int64_t count, float* positions) {
    // Most runs hold no such character: nothing moves.
    if (!HoldsUnit31(doc, chars, count)) return;
    const char16_t unit31 = Unit31Of(doc);
    float shift = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const float width = positions[i + 1] - positions[i];
        positions[i] -= shift;
        if (chars[i] == unit31) shift += width;
    }
    positions[count] -= shift;
}

struct MeasureRequest {
    Document* doc;
    RunWalker* walker;
    const char16_t* shown;
    std::int16_t rtlVerb;
    std::uint16_t endFlag;
    bool scaled;
};

// Measures one segment into positions[start .. start + length], from the position at its start.
void MeasureSegment(const MeasureRequest& r, const Segment& segment, double extra, float* positions) {
    float* out = positions + segment.start;
    const float base = *out;
    const FontRecord* font = r.walker->font;
    if (font && (static_cast<std::uint16_t>(font->fontValue4) & kRightToLeftBit)) {
        std::vector<float> p(static_cast<std::size_t>(segment.length) + 1, 0.0f);
        MeasureRunPositions(r.doc, r.shown + segment.start, segment.length, extra, p.data(), r.scaled);
        ApplyDirection(p, r.rtlVerb, r.endFlag);
        for (std::int64_t k = 0; k <= segment.length; ++k) out[k] = base + p[static_cast<std::size_t>(k)];
        return;
    }
    // Left to right the positions need no mirroring: they are measured in place (the width starts
    // at 0, as a measurer that leaves it unset expects).
    out[segment.length] = 0.0f;
    MeasureRunPositions(r.doc, r.shown + segment.start, segment.length, extra, out, r.scaled);
    for (std::int64_t k = 0; k <= segment.length; ++k) out[k] = base + out[k];
}

void MeasureSmallCaps(const MeasureRequest& r, StyleRecord* companion, const char16_t* chars,
                      std::int64_t count, Fixed extra, float* positions) {
    StyleRecord* style = r.walker->style;
    const std::vector<Segment> segments =
        SmallCapsSegments(chars, std::vector<char16_t>(r.shown, r.shown + count));
    const std::int64_t perSpace = extra != 0 ? FixedRatio(extra, CountSpaces(r.shown, count)) : 0;
    const double scale = r.scaled ? ScaleMultiplier(r.doc) : 1.0;
    std::int64_t carry = 0;
    for (const Segment& segment : segments) {
        StyleRecord* shownStyle = segment.companion ? companion : style;
        InstallFontOf(r.doc, shownStyle, FontOf(r.doc, r.walker, *shownStyle));
        // Each segment takes its spaces' share in whole points; the rest goes on to the next.
        const std::int64_t share = perSpace * CountSpaces(r.shown + segment.start, segment.length) + carry;
        const std::int64_t whole = share >> 16;
        carry = share - (whole << 16);
        MeasureSegment(r, segment, static_cast<double>(whole) * scale, positions);
    }
    InstallFontOf(r.doc, style, r.walker->font);
}

// The class words of units 0 to 0x20, for one choice of the special characters; the last word
// (0) stands for every later unit.
struct ClassWordTable {
    using Key = std::array<char16_t, 6>;  // return, line feed, tab, unit 14, form feed, unit 31
    Key key{};
    bool made = false;
    std::uint16_t words[kSpace + 2] = {};

    void Make(const Key& specials) {
        const auto [ret, lineFeed, tab, unit14, formFeed, unit31] = specials;
        for (char16_t ch = 0; ch < kSpace; ++ch) {
            std::uint16_t word = kCharControl;
            if (ch == ret)
                word |= kCharParagraphBreak;
            else if (ch == lineFeed)
                word |= kCharLineFeed;
            else if (ch == tab)
                word |= kCharTab;
            else if (ch == unit14)
                word |= kCharRectBreak;
            else if (ch == formFeed)
                word |= kCharPageBreak;
            else if (ch == unit31)
                word |= kCharWordBreak;
            words[ch] = word;
        }
        words[kSpace] = kCharSpace;
        words[kSpace + 1] = 0;
        key = specials;
        made = true;
    }
};

}  // namespace

namespace {

// The class words of units 0 to 0x20 for the document's special characters.
const std::uint16_t* ClassWordsFor(const Document* doc) {
    const EngineGlobals* g = doc ? doc->globals : nullptr;
    auto setting = [g](int index, char16_t fallback) {
        return g ? static_cast<char16_t>(g->engineSettings[index]) : fallback;
    };
    const ClassWordTable::Key key = {setting(kSettingReturn, 13),   setting(kSettingLineFeed, 10),
                                     setting(kSettingTab, 9),       setting(kSettingUnit14, 14),
                                     setting(kSettingFormFeed, 12), setting(kSettingUnit31, 31)};
    // Runs are short (a paragraph or less), so the table is made again only when the special
    // characters change.
    thread_local ClassWordTable table;
    if (!table.made || table.key != key) table.Make(key);
    return table.words;
}

// The class word of a unit: those above the space, the most, have word 0 and need no look-up.
std::uint16_t ClassWord(const std::uint16_t* words, char16_t ch) {
    return ch > kSpace ? std::uint16_t{0} : words[ch];
}

// MeasureClasses, answering every class word it gave, or-ed together.
std::uint16_t MeasureClassWords(const Document* doc, const char16_t* chars, std::int64_t count,
                                std::uint16_t* classes) {
    const std::uint16_t* words = ClassWordsFor(doc);
    std::uint16_t seen = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint16_t word = ClassWord(words, chars[i]);
        classes[i] = word;
        seen |= word;
    }
    return seen;
}

using detail::Floats4;
using detail::Ints4;
using detail::Units8;

// A fixed-pitch run is measured eight characters at a time.
constexpr std::int64_t kUnitsPerStep = 8;

// Class words and positions of the eight characters from k, x the positions of the first four
// before origin: the space is the one blank above the controls, every other unit above them has
// word 0, and the controls take the table's words. Answers the controls' words or-ed together.
std::uint16_t MeasureEightUnits(const std::uint16_t* words, const char16_t* chars, std::int64_t k,
                                const Ints4& x, const Ints4& fourSteps, const Floats4& origin,
                                float* positions, std::uint16_t* classes) {
    const auto units = detail::LoadVector<Units8>(chars + k);
    const Units8 blanks =
        (units == static_cast<std::uint16_t>(kSpace)) & static_cast<std::uint16_t>(kCharSpace);
    detail::StoreVector(classes + k, blanks);
    detail::StoreVector(positions + k, __builtin_convertvector(x, Floats4) + origin);
    detail::StoreVector(positions + k + 4, __builtin_convertvector(x + fourSteps, Floats4) + origin);
    if (!detail::AnyLane(units < static_cast<std::uint16_t>(kSpace))) return 0;
    std::uint16_t seen = 0;
    for (int j = 0; j < kUnitsPerStep; ++j) {
        if (units[j] >= kSpace) continue;
        classes[k + j] = words[units[j]];
        seen |= classes[k + j];
    }
    return seen;
}

// Positions k x step moved by origin and the class words of a fixed-pitch run, in one pass.
// False when the run holds character 31: positions[0] is then 0 again for the general path.
bool MeasureFixedPitchRun(const Document* doc, const char16_t* chars, std::int64_t count, std::int64_t step,
                          float origin, float* positions, std::uint16_t* classes) {
    const std::uint16_t* words = ClassWordsFor(doc);
    std::uint16_t seen = 0;
    // Eight at a time while the positions are whole numbers of 32 bits (the same floats as the
    // one-by-one path gives); the rest one by one.
    const bool inVectors = step >= 0 && count * step < std::numeric_limits<std::int32_t>::max() / 2;
    const auto s = static_cast<std::int32_t>(step);
    const Ints4 fourSteps = {4 * s, 4 * s, 4 * s, 4 * s};
    const Floats4 origins = {origin, origin, origin, origin};
    Ints4 xs = {0, s, 2 * s, 3 * s};
    std::int64_t k = 0;
    for (; inVectors && k + kUnitsPerStep <= count; k += kUnitsPerStep, xs += fourSteps + fourSteps)
        seen |= MeasureEightUnits(words, chars, k, xs, fourSteps, origins, positions, classes);
    std::int64_t x = k * step;
    for (; k < count; ++k, x += step) {
        const std::uint16_t word = ClassWord(words, chars[k]);
        classes[k] = word;
        seen |= word;
        positions[k] = static_cast<float>(x) + origin;
    }
    positions[count] = static_cast<float>(x) + origin;
    if (!(seen & kCharWordBreak)) return true;
    positions[0] = 0.0f;
    return false;
}

// The common run (no companion, left to right): positions measured in place, then moved by
// origin, and the class words. False, with nothing measured, when the run holds character 31
// and must take the general path. A whole fixed-pitch advance needs no measuring at all.
bool MeasureCommonRun(const MeasureRequest& r, const char16_t* chars, std::int64_t count, Fixed extra,
                      float origin, float* positions, std::uint16_t* classes) {
    const bool unitWidths = r.walker->style->charUnitsMinusOne == 0;
    const double scale = r.scaled ? ScaleMultiplier(r.doc) : 1.0;
    const double runExtra = static_cast<double>(extra) * scale;
    std::int64_t step = 0;
    const bool wholeFixedPitch = runExtra == 0 && WholeFixedPitchAdvance(count, r.scaled, &step);
    if (wholeFixedPitch && unitWidths && classes)
        return MeasureFixedPitchRun(r.doc, chars, count, step, origin, positions, classes);
    if (unitWidths) {
        const bool holdsUnit31 = classes
                                     ? (MeasureClassWords(r.doc, chars, count, classes) & kCharWordBreak) != 0
                                     : HoldsUnit31(r.doc, chars, count);
        if (holdsUnit31) return false;
    } else if (classes) {
        std::fill(classes, classes + count, std::uint16_t{0});
    }
    if (wholeFixedPitch) {
        std::int64_t x = 0;
        for (std::int64_t k = 0; k <= count; ++k, x += step) positions[k] = static_cast<float>(x) + origin;
        return true;
    }
    positions[count] = 0.0f;
    MeasureRunPositions(r.doc, r.shown, count, runExtra, positions, r.scaled);
    // The segment's start (0) and the origin are added in the order the general path adds them.
    constexpr float kSegmentStart = 0.0f;
    for (std::int64_t k = 0; k <= count; ++k) positions[k] = (kSegmentStart + positions[k]) + origin;
    return true;
}

// Hands the measured positions to the document's measuring hook, when one is installed.
void MoveMeasuredPositions(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                           float* positions, bool scaled) {
    if (!doc || doc->hooks.measureTextProc == &KeepMeasuredPositions) return;
    doc->hooks.measureTextProc(doc, walker, chars, count, positions, scaled ? ScaleMultiplier(doc) : 1.0);
}

}  // namespace

bool MeasuresAcrossRuns(const Document* doc, const RunWalker* walker, float origin, std::int64_t count) {
    constexpr double kExact = 1 << 24;
    if (!walker || !walker->style || count < 0 || !(origin >= 0) || std::trunc(origin) != origin)
        return false;
    const StyleRecord& style = *walker->style;
    if (style.procs.measure != &MeasureRun || (style.classFlags & kHiddenClassFlags) ||
        style.charUnitsMinusOne != 0)
        return false;
    // Positions a replaced measuring hook moves may depend on where the runs are cut.
    if (doc && doc->hooks.measureTextProc != &KeepMeasuredPositions) return false;
    const FontRecord* font = walker->font;
    if ((font && (static_cast<std::uint16_t>(font->fontValue4) & kRightToLeftBit)) || Companion(doc, walker))
        return false;
    std::int64_t step = 0;
    return WholeFixedPitchAdvance(count, false, &step) && step >= 0 &&
           static_cast<double>(origin) + static_cast<double>(count) * static_cast<double>(step) < kExact;
}

void MeasureClasses(const Document* doc, const char16_t* chars, std::int64_t count, std::uint16_t* classes) {
    MeasureClassWords(doc, chars, count, classes);
}

std::int64_t MeasureRun(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                        Fixed extra, float* positions, std::uint16_t* classes, std::int16_t rtlVerb,
                        std::int64_t, std::int16_t scaledVerb, std::uint16_t endFlag) {
    if (!positions || !walker || !walker->style) return 0;
    if (count < 0 || !chars) count = 0;
    const float origin = positions[0];
    StyleRecord* style = walker->style;
    if (style->classFlags & kHiddenClassFlags) {
        std::fill(positions, positions + count + 1, origin);
        if (classes) std::fill(classes, classes + count, std::uint16_t{0});
        return count;
    }
    positions[0] = 0;
    std::vector<char16_t> converted;
    const char16_t* shown = ShownText(*style, chars, count, &converted);
    const bool scaled = scaledVerb == kScaledVerb;
    const MeasureRequest request{doc, walker, shown, rtlVerb, endFlag, scaled};
    StyleRecord* companion = Companion(doc, walker);
    const FontRecord* font = walker->font;
    const bool rightToLeft = font && (static_cast<std::uint16_t>(font->fontValue4) & kRightToLeftBit);
    if (!companion && !rightToLeft &&
        MeasureCommonRun(request, chars, count, extra, origin, positions, classes)) {
        MoveMeasuredPositions(doc, walker, chars, count, positions, scaled);
        return count;
    }
    if (companion) {
        MeasureSmallCaps(request, companion, chars, count, extra, positions);
    } else {
        const double scale = scaled ? ScaleMultiplier(doc) : 1.0;
        MeasureSegment(request, Segment{0, count, false}, static_cast<double>(extra) * scale, positions);
    }
    if (style->charUnitsMinusOne == 0) {
        RemoveUnit31Widths(doc, chars, count, positions);
        if (classes) MeasureClasses(doc, chars, count, classes);
    } else if (classes) {
        std::fill(classes, classes + count, std::uint16_t{0});
    }
    for (std::int64_t k = 0; k <= count; ++k) positions[k] += origin;
    MoveMeasuredPositions(doc, walker, chars, count, positions, scaled);
    return count;
}

}  // namespace TextEngine
