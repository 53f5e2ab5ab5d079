/*
 * Sets up the port's share of the engine globals and tears it down again, and supplies port
 * records, bitmap contexts, colour conversion, highlight settings and the caret clock. PortStart
 * fills in the plain values first, because the record made next copies the default page colour,
 * and it hands a half-built state to PortStop on failure. A port record owns its bracket stack and
 * rectangle lists but not its context, so contexts are released separately. The highlight settings
 * and blink phase are process-wide statics, while the caret time belongs to the document.
 */
#include "engine/port/TEPort.h"

#include "Common/Core/KVClock.h"
#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/port/detail/TECharInfo.h"
#include "engine/port/detail/TELineCache.h"
#include "engine/port/detail/TEMeasure.h"
#include "engine/port/detail/TEPortFonts.h"
#include "engine/port/detail/TEPortGraphics.h"
#include "engine/port/detail/TEPortRectList.h"
#include "engine/shape/TEShape.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace TextEngine {
namespace {

constexpr std::int64_t kPortValue1 = 48'000;
constexpr std::int64_t kLargestBlock = 10'240;
constexpr std::int64_t kMinimumLineWidth = 16;
constexpr std::int64_t kDefaultTabSpacing = 24;
constexpr std::int64_t kStartContextSize = 10;
constexpr std::int64_t kLargestBitmapSide = 32'767;
constexpr std::uint16_t kBracketPurgePriority = 255;
constexpr std::int64_t kDefaultCharacterSet = 3;

constexpr std::int16_t kEngineSettings[kSettingCount] = {13, 10, 9,  31, 8,   12, 14,
                                                         28, 29, 30, 31, 127, 27, 0};
// The position in this table is the index into globals->specialStrings, so reordering entries
// changes which string the engine gets for an index.
constexpr char16_t kSpecialStrings[kSpecialStringCount] = {
    0x2D, 0x2E, 0x88,   0x9B,   0x2022, 0x92,   0xAD, 0xAD, 0x11,
    0x27, 0x22, 0x2018, 0x2019, 0x201C, 0x201D, 0xC9, 0xC9,
};
constexpr char16_t kBullet = 0x2022;

SpecialChars OneUnit(char16_t unit) {
    SpecialChars chars;
    chars.length = 1;
    chars.units[0] = unit;
    return chars;
}

void SetPortValues(EngineGlobals* globals) {
    globals->portValue1 = kPortValue1;
    globals->largestBlock = kLargestBlock;
    globals->minimumLineWidth = kMinimumLineWidth;
    globals->defaultTabSpacing = kDefaultTabSpacing;
    std::copy(std::begin(kEngineSettings), std::end(kEngineSettings), globals->engineSettings);
    for (int i = 0; i < kSpecialStringCount; ++i) globals->specialStrings[i] = OneUnit(kSpecialStrings[i]);
    globals->bulletString = OneUnit(kBullet);
    globals->defaultFont.fontFlags = kFontPrepared;
    globals->defaultFont.platformValues[0] = kDefaultCharacterSet;
    globals->defaultPageColor = kWhite;
    // Copied from the line above, so the page colour has to be set first.
    globals->defaultBackColor = globals->defaultPageColor;
    // The engine-wide page colour starts as the port's default.
    globals->pageColor = globals->defaultPageColor;
    globals->portFlag = 1;
    globals->systemVersion = SystemVersion();
}

// Needs the default page colour already in the globals, since NewPortRecord copies it into the
// default port.
void MakeStartContexts(EngineGlobals* globals) {
    const Rect bounds{0, 0, kStartContextSize, kStartContextSize};
    PortGraphics* portContext = NewBitmapContext(bounds);
    PortGraphics* offscreen = portContext ? NewBitmapContext(bounds) : nullptr;
    // Nothing in the globals points at the first context yet, so PortStop could not find it; it is
    // released here before the failure is raised. If the first one failed, the second was never
    // tried and the release gets null.
    if (!portContext || !offscreen) {
        ReleaseBitmapContext(portContext);
        RaiseFailure(globals->memory, kOutOfMemory, nullptr);
    }
    globals->offscreenContext = offscreen;
    NewPortRecord(globals, portContext, &globals->defaultPort);
}

// The optionals keep "not set" apart from a real colour, so black or fully transparent can still
// be chosen.
struct HighlightColors {
    std::optional<PortColor> fill;
    std::optional<PortColor> stroke;
    double lineWidth = 0;
};

HighlightColors& Highlight() {
    static HighlightColors colors;
    return colors;
}

int& BlinkPhase() {
    static int phase = 0;
    return phase;
}

double Component(std::uint16_t value) {
    return value / 65535.0;
}

// NaN is turned into 0 first, because std::clamp would pass it through and converting it to an
// integer is undefined. Example: 0.5 gives 32767.5, stored as 32767; 1.7 is clamped to 1 and
// stored as 65535.
std::uint16_t FromComponent(double value) {
    const double clamped = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 1.0);
    return static_cast<std::uint16_t>(clamped * 0xFFFF);
}

}  // namespace

// ---- Start and stop ------------------------------------------------------------------------

void InstallPortStyleProcs(StyleProcs* procs) {
    procs->init = &StyleInit;
    procs->installFont = &InstallStyleFont;
    procs->measure = &MeasureRun;
    procs->charInfo = &CharInfo;
}

void PortStart(EngineGlobals* globals) {
    SetPortValues(globals);
    // Protect turns a raised failure into a status, so that what was already made can be released
    // before the failure is raised again for the caller.
    const Status status = Protect(globals->memory, [&] { MakeStartContexts(globals); });
    if (status != kNoFailure) {
        PortStop(globals);
        RaiseFailure(globals->memory, kOutOfMemory, nullptr);
    }
    globals->emptyShape = NewShape(globals->memory, nullptr);
    StartLineCache();
}

void PortStop(EngineGlobals* globals) {
    StopLineCache();
    // Read before the record is disposed and reset: the record does not own its context, and after
    // the reset this pointer would be lost.
    PortGraphics* portContext = PortContext(&globals->defaultPort);
    DisposePortRecord(&globals->defaultPort);
    globals->defaultPort = PortRecord{};
    ReleaseBitmapContext(portContext);
    ReleaseBitmapContext(static_cast<PortGraphics*>(globals->offscreenContext));
    globals->offscreenContext = nullptr;
    globals->emptyShape = DisposeMemoryIfAny(globals->emptyShape);
    globals->further = DisposeMemoryIfAny(globals->further);
    ResetFontEntries();
}

// ---- Port records --------------------------------------------------------------------------

void NewPortRecord(EngineGlobals* globals, PortGraphics* context, PortRecord* record) {
    *record = PortRecord{};
    // The context is stored before the bracket stack is allocated. If that allocation raises
    // during PortStart, PortStop can still reach the context through the default port.
    record->context = context;
    record->contextCopy = context;
    record->verticalSize = context ? context->height : 0;
    record->pageColor = globals->defaultPageColor;
    // The record size must equal the size of the BracketRecord that PortDrawingBracket lays over
    // this block. A record already in use has to go through DisposePortRecord before it is set up
    // again, since the reset above drops the old pointers without freeing them.
    record->bracketStack =
        NewMemory(globals->memory, kBracketRecordSize, 0, kBracketGrowBy, ClearMode::kClear);
    SetPurgePriority(record->bracketStack, kBracketPurgePriority, false);
    record->updateList = NewRectList();
    record->secondList = NewRectList();
    record->value = -1;
    record->resolutionH = kPortResolution;
    record->resolutionV = kPortResolution;
}

void NewOffscreenPortRecord(EngineGlobals* globals, PortRecord* record) {
    NewPortRecord(globals, static_cast<PortGraphics*>(globals->offscreenContext), record);
}

void NewPortRecordForContext(EngineGlobals* globals, PortGraphics* context, PortRecord* record) {
    NewPortRecord(globals, context, record);
}

// Also frees the clip list, which NewPortRecord leaves unset: whoever attaches one hands it over
// to the record. The pointers are nulled afterwards, so the record no longer refers to what was
// freed.
void DisposePortRecord(PortRecord* record) {
    if (!record) return;
    record->bracketStack = DisposeMemoryIfAny(record->bracketStack);
    DisposeRectList(static_cast<RectList*>(record->updateList));
    DisposeRectList(static_cast<RectList*>(record->secondList));
    DisposeRectList(static_cast<RectList*>(record->clipList));
    record->updateList = nullptr;
    record->secondList = nullptr;
    record->clipList = nullptr;
    record->currentFont = nullptr;
}

PortGraphics* PortContext(const PortRecord* record) {
    return record ? static_cast<PortGraphics*>(record->context) : nullptr;
}

PortGraphics* NewBitmapContext(const Rect& rect) {
    // Only the size matters, not the position: left 5 and right 15 give the same width of 10 as
    // left 0 and right 10.
    const std::int64_t width = rect.right - rect.left;
    const std::int64_t height = rect.bottom - rect.top;
    // Checked in 64 bits, before the casts to int below could cut a large size down to a plausible
    // one.
    if (width <= 0 || height <= 0 || width > kLargestBitmapSide || height > kLargestBitmapSide)
        return nullptr;
    auto image = std::make_unique<QImage>(static_cast<int>(width), static_cast<int>(height),
                                          QImage::Format_ARGB32_Premultiplied);
    // A size within the limits can still need too much memory; QImage reports that by being null,
    // not by throwing.
    if (image->isNull()) return nullptr;
    // A new QImage has uninitialised pixels, so without the fill the context would start with
    // arbitrary contents.
    image->fill(Qt::transparent);
    auto* graphics = new PortGraphics;
    graphics->bitmap = std::move(image);
    graphics->height = static_cast<double>(height);
    return graphics;
}

// Null is accepted, as delete ignores it. Brackets on the context must be closed first, because a
// painter kept for them still points at its bitmap.
void ReleaseBitmapContext(PortGraphics* context) {
    delete context;
}

void DefaultPortResolution(const Document* doc, PortRecord* record) {
    if (!doc || !record) return;
    // The two axes are decided separately. NewPortRecord sets both to 72, so a fresh record is
    // left as it is; only an axis later set to 0 changes.
    if (record->resolutionH == 0) record->resolutionH = static_cast<std::int16_t>(doc->layoutResolution);
    if (record->resolutionV == 0) record->resolutionV = static_cast<std::int16_t>(doc->layoutResolution);
}

// ---- Colours -------------------------------------------------------------------------------

PortColor CGColorFromColor(const Color& color) {
    return {Component(color.red), Component(color.green), Component(color.blue), 1.0};
}

// Alpha stays 1, so the result is opaque: white turns into black. The caret uses this to stand out
// when the document has no caret colour.
PortColor InverseCGColorFromColor(const Color& color) {
    return {1.0 - Component(color.red), 1.0 - Component(color.green), 1.0 - Component(color.blue), 1.0};
}

Color ColorFromCGColor(const PortColor& color) {
    return {FromComponent(color.red), FromComponent(color.green), FromComponent(color.blue), 0};
}

void SetHighlightFill(const PortColor& color) {
    Highlight().fill = color;
}

void SetHighlightStroke(const PortColor& color) {
    Highlight().stroke = color;
}

void SetHighlightLineWidth(double width) {
    Highlight().lineWidth = width;
}

// A colour passed here counts as set, even a transparent one; only ClearHighlightColors brings
// back the unset state.
void SetHighlightColors(const PortColor& fill, const PortColor& stroke, double width) {
    SetHighlightFill(fill);
    SetHighlightStroke(stroke);
    SetHighlightLineWidth(width);
}

std::optional<PortColor> GetHighlightFill() {
    return Highlight().fill;
}

std::optional<PortColor> GetHighlightStroke() {
    return Highlight().stroke;
}

double GetHighlightLineWidth() {
    return Highlight().lineWidth;
}

void ClearHighlightColors() {
    Highlight() = HighlightColors{};
}

// ---- Clock and system ----------------------------------------------------------------------

std::int64_t TickCount() {
    const std::uint64_t micro = KVClock::Now();
    // The divisor is worked out first, as clock units per sixtieth of a second; the outer division
    // then drops the unfinished tick.
    return static_cast<std::int64_t>(micro / (KVClock::kTicksPerSecond / kTicksPerSecond60));
}

bool CaretBlinkDue(Document* doc) {
    const std::int64_t now = TickCount();
    // With a caret time of 100, a call at tick 133 answers false and one at 134 answers true.
    if (now - doc->caretTime < kCaretBlinkTicks) return false;
    // One phase serves all documents, so a blink due in one of them also changes what
    // CaretBlinkPhase tells the others.
    BlinkPhase() ^= 1;
    // Set to now, not moved on by 34, so a late call makes one flip and does not catch up on
    // missed ones.
    doc->caretTime = now;
    return true;
}

int CaretBlinkPhase() {
    return BlinkPhase();
}

std::int64_t ParseSystemVersion(const char* release) {
    if (!release) return 0;
    char* end = nullptr;
    const long major = std::strtol(release, &end, 10);
    // strtol leaves end at the start when it finds no digits, which tells "no number" apart from a
    // real 0.
    if (end == release || major < 0) return 0;
    long minor = 0;
    if (*end == '.') {
        const char* start = end + 1;
        minor = std::strtol(start, &end, 10);
        // A dot without a usable number after it, as in "6.", keeps the major version and takes 0
        // as the minor.
        if (end == start || minor < 0) minor = 0;
    }
    // The minor is capped at 16 bits so that it cannot spill into the major above it.
    // "6.1.0-18-amd64" gives (6 << 16) | 1 = 393217.
    return (static_cast<std::int64_t>(std::min(major, 0x7FFFL)) << 16) | std::min(minor, 0xFFFFL);
}

std::int64_t SystemVersion() {
    // The static runs uname once, at the first call; a failure is remembered too, as 0, and not
    // tried again.
    static const std::int64_t version = [] {
        struct utsname name {};
        return uname(&name) == 0 ? ParseSystemVersion(name.release) : 0;
    }();
    return version;
}

std::int16_t SystemDirection() {
    return 1;
}

}  // namespace TextEngine
