#pragma once
// The Linux drawing port's non-drawing services: the values it gives the engine globals at
// start, port records (one per graphics context the engine draws into), colour conversion, the
// selection highlight colours, the caret blink clock and the system's version and direction.
// Main thread only.

#include "engine/core/TEGeometry.h"
#include "engine/draw/TEPortRecord.h"
#include "engine/format/TERecords.h"

#include <cstdint>
#include <optional>

namespace TextEngine {

struct Document;
struct EngineGlobals;
struct PortGraphics;  // engine/port/detail/TEPortGraphics.h

// A platform colour: red, green, blue and alpha from 0 to 1 (device RGB).
struct PortColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    friend bool operator==(const PortColor&, const PortColor&) = default;
};

// ---- Start and stop ------------------------------------------------------------------------

// Fills the port values of the globals (sizes, special characters, default font flags and page
// colour, system version), makes the default port record and the offscreen context (10 x 10
// bitmaps) and the empty shape, and starts the line cache. A failing allocation stops the port
// again and raises -108. (The port's hook and style procedures come with the engine's defaults.)
void PortStart(EngineGlobals* globals);
// Stops the line cache and releases what PortStart made (and the globals' further reference).
void PortStop(EngineGlobals* globals);

// The default style's port procedures: init, font installation, measuring, character classes.
void InstallPortStyleProcs(StyleProcs* procs);

// ---- Port records --------------------------------------------------------------------------

inline constexpr std::int16_t kPortResolution = 72;
inline constexpr std::int16_t kBracketRecordSize = 16;
inline constexpr std::int16_t kBracketGrowBy = 4;

// Clears the record and sets it up for context (not owned; may be null): the context twice, an
// empty drawing bracket stack, the globals' default page colour, two empty rectangle lists,
// value -1 and a resolution of 72 x 72.
void NewPortRecord(EngineGlobals* globals, PortGraphics* context, PortRecord* record);
// A record for the globals' offscreen context.
void NewOffscreenPortRecord(EngineGlobals* globals, PortRecord* record);
// A record the text objects use to draw into a context of theirs.
void NewPortRecordForContext(EngineGlobals* globals, PortGraphics* context, PortRecord* record);
// Disposes the bracket stack and the rectangle lists and drops the current font entry. The
// context is not released (its owner does that).
void DisposePortRecord(PortRecord* record);
// The record's context; null for a null record.
PortGraphics* PortContext(const PortRecord* record);
// A device-RGB bitmap context of the rectangle's width and height (8 bits a component, alpha
// first, premultiplied), cleared to transparent; null when the size is not positive or too
// large, or the pixels cannot be had. Released with ReleaseBitmapContext.
PortGraphics* NewBitmapContext(const Rect& rect);
void ReleaseBitmapContext(PortGraphics* context);
// A record whose resolution is 0 takes the document's layout resolution.
void DefaultPortResolution(const Document* doc, PortRecord* record);

// ---- Colours -------------------------------------------------------------------------------

// Components divided by 65,535, alpha 1.
PortColor CGColorFromColor(const Color& color);
// The same with each component replaced by 1 minus it.
PortColor InverseCGColorFromColor(const Color& color);
// Components times 0xFFFF, truncated (clamped to 0..1 first); the fourth field 0.
Color ColorFromCGColor(const PortColor& color);

// The selection highlight: none and width 0 until the application sets them.
void SetHighlightFill(const PortColor& color);
void SetHighlightStroke(const PortColor& color);
void SetHighlightLineWidth(double width);
void SetHighlightColors(const PortColor& fill, const PortColor& stroke, double width);
std::optional<PortColor> GetHighlightFill();
std::optional<PortColor> GetHighlightStroke();
double GetHighlightLineWidth();
// Forgets the highlight colours (at stop, and for tests).
void ClearHighlightColors();

// ---- Clock and system ----------------------------------------------------------------------

inline constexpr std::int64_t kCaretBlinkTicks = 34;  // ticks of 1/60 s
inline constexpr std::int64_t kTicksPerSecond60 = 60;

// The present time in ticks of 1/60 s (from the application clock, KVClock).
std::int64_t TickCount();
// False while fewer than 34 ticks have passed since the document's caret time; otherwise flips
// the process-wide blink phase, sets the caret time to now and answers true.
bool CaretBlinkDue(Document* doc);
// The process-wide blink phase (0 or 1), flipped by every due blink.
int CaretBlinkPhase();

// The kernel's version (major and minor of the release) as (major << 16) | minor, read once.
std::int64_t SystemVersion();
// Parses a release string such as "6.1.0-18-amd64"; 0 when it has no leading number.
std::int64_t ParseSystemVersion(const char* release);
// 1: left to right.
std::int16_t SystemDirection();

}  // namespace TextEngine
