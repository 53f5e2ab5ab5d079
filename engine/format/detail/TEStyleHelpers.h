#pragma once
// Small routines shared by the engine's areas and its document reader: UTF-16 strings for font
// and style names (zero-terminated and length-prefixed forms), stored 8-bit or UTF-16 text to
// engine characters and back, a style's point size, record defaults, and character-class runs.
// The style values the drawing port also needs are in TEStyleValues.h.

#include "engine/format/TERecords.h"
#include "engine/format/TEStyleValues.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct EngineGlobals;
struct LineRecord;
struct TextBlock;

// ---- Wide strings --------------------------------------------------------------------------

// Copies at most min(count, size - 1) units, stopping after a copied 0, and terminates; size 1
// stores only the terminator; null pointers or a zero size or count do nothing. Answers
// destination.
char16_t* CopyWideStringBounded(char16_t* destination, std::int64_t size, const char16_t* source,
                                std::int64_t count);
std::int64_t WideStringLength(const char16_t* string);        // units before the terminating 0
std::int64_t WideStringLengthOrZero(const char16_t* string);  // null answers 0
std::int64_t WideStringByteLength(const char16_t* string);    // units before the terminator times 2
// size < 2: copies exactly one unit and answers 1; otherwise units up to and including a 0, at
// most 2 units when size is 2 and 3 otherwise; answers the count copied. destination null copies
// in place (counts only).
std::int64_t CopyWideCharacter(const char16_t* source, char16_t* destination, std::int64_t size);
// Zero-terminated to length-prefixed (the length's low byte in unit 0), and back. destination
// may equal source.
void MakeLengthPrefixed(char16_t* destination, const char16_t* source);
void MakeZeroTerminated(char16_t* destination, const char16_t* source);
// Converts each name still zero-terminated (font flags 0x01, 0x40) to the counted form (at most
// 62 units) and clears its flag.
void FixFontNames(FontRecord* font);

// ---- Stored text ---------------------------------------------------------------------------

inline constexpr char16_t kByteOrderMark = 0xFEFF;
inline constexpr char16_t kSwappedByteOrderMark = 0xFFFE;
inline constexpr std::int64_t kNoFontEncoding = 0xFFFFF00;

// Stored bytes to engine characters (out may alias bytes: the 8-bit path converts from the last
// byte to the first). An even count starting with a byte-order mark is UTF-16 already (copied;
// the count is byteCount / 2); else each byte becomes one character in the font's single-byte
// encoding (font null: Latin-1). Answers the character count (0 for 8-bit text without out).
std::int64_t BytesToChars(const std::uint8_t* bytes, char16_t* out, std::int64_t byteCount,
                          const FontRecord* font);
// The style's bytes-to-characters conversion of byteCount bytes into out (byteCount units of
// room), or BytesToChars through font when the style brings none of its own (no procedure, or
// the do-nothing default). Answers the characters made, within 0 to byteCount.
std::int64_t StyleBytesToChars(Document* doc, StyleRecord* style, const FontRecord* font,
                               const std::uint8_t* bytes, std::int64_t byteCount, char16_t* out);
// Engine characters to one byte each, skipping (and not counting) a leading byte-order mark;
// after a 0xFEFF mark each byte is the high byte. Answers the byte count.
std::int64_t CharsToBytes(const char16_t* chars, std::uint8_t* out, std::int64_t count);
// Removes a leading byte-order mark and swaps the bytes of every unit when asked or when the mark
// was 0xFEFF read natively. Answers the new count.
enum class SwapBytes : bool { kNo = false, kYes = true };
std::int64_t NormalizeStoredChars(char16_t* chars, std::int64_t count, SwapBytes swap);

// ---- Style values --------------------------------------------------------------------------

// The style's whole point size, scaled by a relative size (slot 21, or 12 with slot 24).
std::int64_t EffectivePointSize(const Document* ignored, const StyleRecord* style);

// Defaults of new records.
void SetStyleDefaults(const EngineGlobals* ignored, StyleRecord* style);
void SetParagraphDefaults(const EngineGlobals* globals, ParagraphRecord* paragraph);

// ---- Characters ----------------------------------------------------------------------------

// How often character occurs in the block's text.
std::int64_t CountCharInBlock(const TextBlock* block, char16_t character);

struct RunWalker;
// Length of the leading run of characters of the first character's class (mask 0x100000 of the
// walker's style's character-information procedure); outClass gets that class (may be null).
std::int64_t SameClassRunLength(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t count,
                                std::uint32_t* outClass);

}  // namespace TextEngine
