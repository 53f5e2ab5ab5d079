#pragma once
// The port's font entries and the default style procedures that install fonts and compute a
// style's measurements. A style's font is looked up once per family, exact 16.16 size and traits
// and kept for the life of the process; installing a style's font makes it the process-wide
// current font entry, which measuring and drawing use. Main thread only.

#include "engine/core/TEGeometry.h"
#include "engine/format/TERecords.h"
#include "engine/port/TEPort.h"

#include <cstdint>
#include <memory>
#include <string>

namespace TextEngine {

struct Document;
class FontFace;
struct FontRequest;

// The current font: the face at the style's size, the text colour and the style's font
// identifier (procValue1).
struct PortFontEntry {
    std::shared_ptr<const FontFace> font;
    PortColor textColor{0, 0, 0, 1};
    std::int64_t identifier = 0;
};

// The process-wide current entry (its font is null until a font was installed).
PortFontEntry& CurrentFontEntry();
// Empties the saved entries and the current entry (the port's stop; tests).
void ResetFontEntries();
// Empties the font dictionary as well (tests).
void ResetFontDictionary();
// Drops every face, entry and family class resolved while the application's font table answered
// otherwise (faces registered or cleared since): a name resolves as the table answers now.
void ForgetFontsOfAnEarlierTable();
// Number of fonts the dictionary has made (tests).
std::size_t FontDictionarySize();

// The font record's name as UTF-8 (either name form; lengths cut to the record's room).
std::string FontRecordName(const FontRecord& font);
// The style's traits: 1 when its italic slot is set, plus 2 when its bold slot is set.
int StyleTraits(const StyleRecord& style);
// The style's 16.16 point size (12 points when 0).
Fixed StylePointSize(const StyleRecord& style);
// The document's scale factor as a multiplier (1 when none).
double ScaleMultiplier(const Document* doc);

// Makes the style's font the current font entry and the document port's current font. A
// positive identifier with a named font reuses the current entry or a saved entry of that
// identifier when it holds the same font (family, exact size, traits); otherwise the font is
// looked up, and an entry made for a positive identifier is saved. A font that cannot be had
// leaves the current entry as it was.
void PortInstallFont(Document* doc, StyleRecord* style, const FontRecord* font);
// How many fonts the port has installed so far: a drawer that installed a style's font and sees
// the same count later knows it is still the current one.
std::uint64_t PortFontInstalls();
// The face for the record's name at the style's exact size and traits, from the dictionary or
// made and stored (created is set then; may be null). Null when no file serves the name.
std::shared_ptr<const FontFace> LookupFont(Document* doc, const FontRecord* font, const StyleRecord* style,
                                           bool* created);
// The request for a family and traits.
FontRequest MakeFontDescriptor(const std::string& family, int traits);

// Measures of the current font, rounded as the engine keeps them.
struct FontMetricsRecord {
    std::int64_t ascent = 0;
    std::int64_t descent = 0;
    std::int64_t boundsWidth = 0;
    std::int64_t leading = 0;
};
enum class ScaledMetrics : bool { kUnscaled = false, kScaled = true };
// Ascent and descent rounded (the screenplay face's descent makes the line exactly its rounded
// height), the bounding box width truncated, leading rounded; scaled: at the size times the
// document's scale factor. All 0 without a current font.
void FontMetrics(Document* doc, FontMetricsRecord* out, ScaledMetrics scaled);
// The current font at its size, times the document's scale factor when scaled; null without one.
std::shared_ptr<const FontFace> ScaledStyleFont(const Document* doc, const PortFontEntry& entry, bool scaled);

// The default first style procedure: drawing bits, font, ascent, descent, leading, class flags,
// superscript and subscript, the underline extra.
void StyleInit(Document* doc, StyleRecord* style, const FontRecord* font);
// StyleInit's arithmetic over given font metrics (everything but installing the font).
void ApplyStyleMetrics(const Document* doc, StyleRecord* style, const FontRecord* font,
                       const FontMetricsRecord& metrics);

// Installs the font of a temporary copy of the style; styleOut (may be null) receives the copy.
// No caller passes a merge verb, and the port merges nothing: the verb is accepted and ignored.
void StyleInstallFont(Document* doc, StyleRecord* style, const FontRecord* font, StyleRecord* styleOut,
                      std::int64_t mergeVerb);
// The default second style procedure: StyleInstallFont without merge or copy.
void InstallStyleFont(Document* doc, StyleRecord* style, const FontRecord* font);

// The default initFontProc: clears font flag 0x20, character set 3 when 0, at most 63 name units
// (the rest zeroed), flag 0x04 set and 0x02, 0x08 cleared, then the family's class in
// fontValue6.
void PrepareFontRecord(Document* doc, FontRecord* font);

}  // namespace TextEngine
