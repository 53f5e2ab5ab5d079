#pragma once
// The engine's format records: character styles, paragraph formats (with tab stops), fonts and
// colours. Each distinct format is stored once per document in its tables; runs name records by
// index. A partial format is a record plus a mask of the same size (a field is meant when its
// mask bytes are nonzero). Layouts are fixed: the document stream and the comparison sets depend
// on the field order and sizes.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstddef>
#include <cstdint>

namespace TextEngine {

struct Document;
struct RunWalker;
struct StyleRecord;
struct ParagraphRecord;
struct FontRecord;

// Engine colour: 16-bit components, the fourth always 0.
struct Color {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    std::uint16_t reserved = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color kWhite{0xFFFF, 0xFFFF, 0xFFFF, 0};

// Style procedures (the 17 slots of a style record). Each gets the locked document.
using StyleInitProc = void (*)(Document* doc, StyleRecord* style, const FontRecord* font);
using StyleInstallFontProc = void (*)(Document* doc, StyleRecord* style, const FontRecord* font);
// Measures count characters into count + 1 positions (and a class word per character when
// classes is not null); answers the number of characters measured.
using StyleMeasureProc = std::int64_t (*)(Document* doc, RunWalker* walker, const char16_t* chars,
                                          std::int64_t count, Fixed extra, float* positions,
                                          std::uint16_t* classes, std::int16_t rtlVerb,
                                          std::int64_t textOffset, std::int16_t scaledVerb,
                                          std::uint16_t endFlag);
using StyleValueProc = std::int64_t (*)(Document* doc, RunWalker* walker, std::int64_t verb, void* data);
// Class bits of the character at index, masked.
using StyleCharInfoProc = std::uint32_t (*)(Document* doc, RunWalker* walker, const char16_t* chars,
                                            std::int64_t textOffset, std::int64_t count, std::int64_t index,
                                            std::uint32_t mask);
// Draws count characters of a run at the pen position; positions are those measured.
using StyleDrawProc = void (*)(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                               const float* positions, void* lineState);
using StyleMessageProc = void (*)(Document* doc, StyleRecord* style, std::int64_t verb, void* data);
using StyleChangeProc = void (*)(Document* doc, const StyleRecord* oldStyle, const StyleRecord* newStyle,
                                 const StyleRecord* mask);
using StyleTextProc = std::int64_t (*)(Document* doc, StyleRecord* style, std::int64_t verb,
                                       std::int64_t start, std::int64_t end, void* data);
using StyleCheckInsertionProc = std::int64_t (*)(Document* doc, StyleRecord* style, std::int64_t offset);
// Bytes to characters and back; answers the count written to out.
using StyleConvertProc = std::int64_t (*)(Document* doc, StyleRecord* style, const void* in,
                                          std::int64_t inCount, void* out, std::int64_t outRoom,
                                          std::int64_t verb);

// X(name, type) of the 17 style procedure slots, in record order (the record's bytes depend on it).
#define TE_STYLE_PROCS(X)                                                              \
    X(init, StyleInitProc) /* ascent, descent, leading, drawing bits */                \
    X(installFont, StyleInstallFontProc)                                               \
    X(measure, StyleMeasureProc)                                                       \
    X(value, StyleValueProc) /* answers 0 by default */                                \
    X(charInfo, StyleCharInfoProc)                                                     \
    X(draw, StyleDrawProc)                                                             \
    X(message, StyleMessageProc) /* verb 14 at document creation, 10 before removal */ \
    X(broadcast, StyleMessageProc)                                                     \
    X(changed, StyleChangeProc)                                                        \
    X(prepareSave, StyleMessageProc)                                                   \
    X(customText0, StyleTextProc)                                                      \
    X(customText1, StyleTextProc)                                                      \
    X(checkInsertion, StyleCheckInsertionProc)                                         \
    X(portProc, StyleValueProc)                                                        \
    X(customText2, StyleTextProc)                                                      \
    X(bytesToChars, StyleConvertProc)                                                  \
    X(charsToBytes, StyleConvertProc)

// A procedure slot as a record field (for the paragraph procedures below too).
#define TE_PROC_FIELD(name, type) type name = nullptr;
struct StyleProcs {
    TE_STYLE_PROCS(TE_PROC_FIELD)
};
static_assert(sizeof(StyleProcs) == 17 * sizeof(void*));

// Every style procedure doing nothing and answering 0, for the slots whose owner gives no
// behaviour of its own.
StyleProcs NoOpStyleProcs();

// Gives every null slot of procs the procedure of defaults in the same slot.
void FillMissingProcs(StyleProcs* procs, const StyleProcs& defaults);

inline constexpr int kStyleSlotCount = 32;

// Style slots with a meaning (slot k+1 holds style bit k).
enum StyleSlot : int {
    kSlotBold = 1,
    kSlotItalic = 2,
    kSlotUnderline = 3,
    kSlotUnderlineKindA = 8,
    kSlotUnderlineKindB = 9,
    kSlotUnderlineKindC = 10,
    kSlotHidden = 11,
    kSlotStrikeThrough = 12,
    kSlotSuperscript = 13,
    kSlotSubscript = 14,
    kSlotAllCaps = 16,
    kSlotAllLower = 17,
    kSlotSmallCaps = 18,
    kSlotUnderlineKindD = 19,
    kSlotRelativeSize = 21,
    kSlotLinkStyle = 22,
    kSlotRelativeSizeB = 24,
    kSlotBlinking = 25,
    kSlotCustomStyle = 29,
    kSlotAdornmentStyle = 30,
    kSlotTagNumber = 31,
};

// One character format.
struct StyleRecord {
    std::int16_t fontIndex = 0;                      // -1 reads as 0
    std::int16_t styleValues[kStyleSlotCount] = {};  // index = slot - 1
    std::int16_t charUnitsMinusOne = 0;
    std::int16_t styleReserved1 = 0;
    std::int16_t ascent = 0;
    std::int16_t descent = 0;
    std::int16_t leading = 0;
    std::int16_t shiftInPercent = 0;
    std::int16_t styleReserved2 = 0;
    std::int16_t styleReserved3 = 0;
    std::int16_t styleReserved4 = 0;  // not streamed
    std::int16_t styleReserved5 = 0;
    Color textColor{};
    Color backColor = kWhite;
    std::int64_t classFlags = 0;
    std::int64_t namedStyleId = 0;
    std::int64_t styleSheetIndex = 0;
    std::int64_t smallCapsStyleIndex = 0;
    std::int64_t drawingStyleBits = 0;
    std::int64_t styleReserved6 = 0;  // not streamed
    std::int64_t styleReserved7 = 0;
    std::int64_t pointSize = 0x000C0000;  // 16.16 in the low 32 bits
    std::int64_t styleReserved8 = 0;      // 8..11: distances scaled with the document
    std::int64_t styleReserved9 = 0;
    std::int64_t styleReserved10 = 0;
    std::int64_t styleReserved11 = 0;
    std::int64_t styleReserved12 = 0;
    std::int64_t styleReserved13 = 0;
    std::int64_t procValue1 = 0;  // the port's font identifier
    std::int64_t procValue2 = 0;
    std::int64_t styleReserved14 = 0;
    std::int64_t styleReserved15 = 0;
    std::int64_t styleReserved16 = 0;
    std::int64_t styleReserved17 = 0;
    std::int64_t styleReserved18 = 0;
    std::int64_t styleReserved19 = 0;
    std::int64_t styleReserved20 = 0;
    std::int64_t styleReserved21 = 0;
    std::int64_t styleReserved22 = 0;
    std::int64_t styleReserved23 = 0;
    MemoryRef embedRef = nullptr;
    std::int64_t styleReserved24 = 0;
    StyleProcs procs{};
    std::int64_t recordFlags = 0;  // kRecordNamed
    std::int64_t useCount = 0;     // runs and other references naming the record

    std::int16_t Slot(int slot) const { return styleValues[slot - 1]; }
    void SetSlot(int slot, std::int16_t value) { styleValues[slot - 1] = value; }
};
static_assert(sizeof(StyleRecord) == 480);
static_assert(offsetof(StyleRecord, classFlags) == 104);

// Record flags of style and paragraph records.
inline constexpr std::int64_t kRecordNamed = 0x2;

// Style class flags.
enum StyleClass : std::int64_t {
    kClassNotHighlighted = 0x01,
    kClassMeasuredWhole = 0x04,
    kClassUnbreakable = 0x08,
    kClassLineSegmentA = 0x20,  // passed to line segments (with 0x4000)
    kClassSelectionUnit = 0x40,
    kClassNotParagraphBreak = 0x100,  // a paragraph-break character of this style ends no paragraph
    kClassCustomText01 = 0x200,
    kClassFontValue4 = 0x400,
    kClassCustomText2 = 0x800,
    kClassDecoration = 0x1000,
    kClassNoCaseMapping = 0x2000,
    kClassRightToLeft = 0x4000,
    kClassNotStreamed = 0x80000,
    kClassEmbedA = 0x100000,
    kClassEmbedB = 0x200000,
};

struct TabStop {
    std::int64_t kind = 0;  // 0 no stop, 1 left, 2 centre, 3 right, 4 decimal
    std::int64_t leader = 0;
    std::int64_t position = 0;
    std::int64_t refValue = 0;
    friend bool operator==(const TabStop&, const TabStop&) = default;
};

inline constexpr int kMaxTabStops = 32;

// Paragraph procedures (the 7 slots of a paragraph record).
using ParagraphValueProc = std::int64_t (*)(Document* doc, ParagraphRecord* paragraph, std::int64_t verb,
                                            void* data);
// Next tab position after x; outTabIndex gets the stop's number with bit 0x8000, or 0.
using TabPositionProc = std::int64_t (*)(Document* doc, RunWalker* walker, std::int64_t x,
                                         std::int64_t lineOrigin, const char16_t* chars, std::int64_t count,
                                         const float* positions, std::int64_t* outTabIndex);
using TabDrawProc = void (*)(Document* doc, RunWalker* walker, const void* lineRecord, void* lineState);
using ParagraphMessageProc = void (*)(Document* doc, ParagraphRecord* paragraph, std::int64_t verb,
                                      void* data);
using TabsChangedProc = void (*)(Document* doc, const ParagraphRecord* oldRecord,
                                 const ParagraphRecord* newRecord, std::int64_t givenStops);
using NamedParagraphChangedProc = void (*)(Document* doc, const ParagraphRecord* named,
                                           const ParagraphRecord* derived, const ParagraphRecord* mask);

// X(name, type) of the 7 paragraph procedure slots, in record order.
#define TE_PARAGRAPH_PROCS(X)                            \
    X(first, ParagraphValueProc) /* the application's */ \
    X(tabPosition, TabPositionProc)                      \
    X(tabDraw, TabDrawProc)                              \
    X(message, ParagraphMessageProc)                     \
    X(broadcast, ParagraphMessageProc)                   \
    X(tabsChanged, TabsChangedProc)                      \
    X(namedChanged, NamedParagraphChangedProc)

struct ParagraphProcs {
    TE_PARAGRAPH_PROCS(TE_PROC_FIELD)
};
#undef TE_PROC_FIELD
static_assert(sizeof(ParagraphProcs) == 7 * sizeof(void*));

// Every paragraph procedure doing nothing and answering 0.
ParagraphProcs NoOpParagraphProcs();

// Gives every null slot of procs the procedure of defaults in the same slot.
void FillMissingProcs(ParagraphProcs* procs, const ParagraphProcs& defaults);

// One paragraph format.
struct ParagraphRecord {
    std::int16_t alignment = 0;  // 0 left, 1 centre, 2 right, 3 justified (4, 5 act as left)
    std::int16_t paragraphReserved1 = 0;
    std::uint16_t paragraphFlags = 0;  // 0x1 keep with next, 0x4 page break before, 0x200 not streamed
    std::int16_t paragraphReserved2 = 0;
    std::int16_t paragraphReserved3 = 0;
    std::int16_t paragraphReserved4 = 0;
    std::int16_t paragraphReserved5 = 0;
    std::int16_t tabCount = 0;
    TabStop tabs[kMaxTabStops] = {};
    std::int64_t namedParagraphStyleId = 0;
    std::int64_t styleSheetIndex = 0;
    std::int64_t defaultTabSpacing = 24;
    std::int64_t leftIndent = 0;
    std::int64_t rightIndent = 0;  // from the right edge of the page area
    std::int64_t firstIndent = 0;
    std::int64_t lineSpacing = 0;  // 16.16 factor, 0 = single
    std::int64_t leading = 0;
    std::int64_t paragraphReserved6 = 0;
    std::int64_t paragraphReserved7 = 0;
    std::int64_t spaceBefore = 0;
    std::int64_t paragraphReserved8 = 0;  // space after
    std::int64_t paragraphReserved9 = 0;
    std::int64_t paragraphReserved10 = 0;
    std::int64_t paragraphReserved11 = 0;
    std::int64_t paragraphReserved12 = 0;
    std::int64_t paragraphReserved13 = 0;  // an application value (pointer-sized)
    std::int64_t paragraphReserved14 = 0;
    std::int64_t paragraphReserved15 = 0;
    std::int64_t paragraphReserved16 = 0;
    std::int64_t paragraphReserved17 = 0;
    std::int64_t paragraphReserved18 = 0;
    std::int64_t paragraphReserved19 = 0;
    std::int64_t paragraphReserved20 = 0;
    std::int64_t paragraphReserved21 = 0;
    std::int64_t paragraphReserved22 = 0;
    std::int64_t paragraphReserved23 = 0;
    std::int64_t paragraphReserved24 = 0;
    ParagraphProcs procs{};
    std::int64_t recordFlags = 0;
    std::int64_t useCount = 0;
};
static_assert(sizeof(ParagraphRecord) == 1336);

inline constexpr int kFontNameUnits = 65;
inline constexpr int kFontNameMaxLength = 62;

// One font: two UTF-16 names (counted: a length unit then up to 62 units; or zero-terminated when
// fontFlags bit 0 / bit 6 says so).
struct FontRecord {
    std::uint16_t name[kFontNameUnits] = {};
    std::uint16_t altName[kFontNameUnits] = {};
    std::uint16_t fontFlags = 0;
    std::int16_t fontValue1 = 0;
    std::int16_t fontValue2 = 0;
    std::int16_t fontValue3 = 0;
    std::int16_t fontValue4 = 0;  // nonzero: class flag 0x400; negative also 0x4000 (right to left)
    std::int16_t fontValue5 = 0;
    std::int16_t fontValue6 = 0;           // the port keeps the font class here; not streamed
    std::int64_t platformValues[11] = {};  // [0] the character-set code
};
static_assert(sizeof(FontRecord) == 368);

enum FontFlag : std::uint16_t {
    kFontNameTerminated = 0x0001,
    kFontPrepared = 0x0004,
    kFontAltNameReported = 0x0020,
    kFontAltNameTerminated = 0x0040,
    kFontNotStreamed = 0x0080,
};

}  // namespace TextEngine
